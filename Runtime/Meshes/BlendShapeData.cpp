/*
 * Blends weighted vertex offsets into a copy of a mesh's vertices, and finds channels by name or
 * hash. ApplyBlendShapes copies the source, then turns each channel's weight into factors for one
 * or two neighbouring frames, which AddFrame adds vertex by vertex. Offsets accumulate in the
 * destination, so channels that move the same vertex add up, and the copy has to come first.
 */
#include "Runtime/Meshes/BlendShapeData.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr float kMinimumWeight = 0.0001f;

void AddOffset(uint8_t* vertex, uint32_t offset, const Vector3f& delta, float factor)
{
    // Goes through a local array because a vertex's bytes need not be aligned for float access.
    float value[3];
    memcpy(value, vertex + offset, sizeof(value));
    value[0] += factor * delta.x;
    value[1] += factor * delta.y;
    value[2] += factor * delta.z;
    memcpy(vertex + offset, value, sizeof(value));
}

void AddFrame(const BlendShapeApplyContext& context, uint32_t frame, float factor, uint8_t* destination)
{
    // Written as a negated comparison so that a NaN factor is dropped too, along with negative
    // ones.
    if (!(factor > kMinimumWeight))
        return;
    // Caps a frame at its full offsets, which is what holds the last frame when a weight lies
    // beyond it.
    factor = std::min(factor, 1.0f);
    const BlendShapeData& data = *context.data;
    if (frame >= data.shapes.size())
        return;
    const MeshBlendShape& shape = data.shapes[frame];
    const bool normals = context.hasNormals && shape.hasNormals;
    // Tangents move only together with normals: a frame or mesh without normals leaves the
    // tangents as copied.
    const bool tangents = normals && context.hasTangents && shape.hasTangents;
    // Summed in 64 bits so a huge firstVertex plus vertexCount cannot wrap around and pass the
    // bound.
    const uint64_t end =
        std::min<uint64_t>(uint64_t{shape.firstVertex} + shape.vertexCount, data.vertices.size());
    for (uint64_t i = shape.firstVertex; i < end; ++i)
    {
        const BlendShapeVertex& moved = data.vertices[i];
        if (moved.index >= context.vertexCount)
            continue;
        uint8_t* vertex = destination + size_t{moved.index} * context.stride;
        AddOffset(vertex, 0, moved.vertex, factor);
        if (normals)
            AddOffset(vertex, context.normalOffset, moved.normal, factor);
        if (tangents)
            AddOffset(vertex, context.tangentOffset, moved.tangent, factor);
    }
}
} // namespace

void BlendShapeData::Clear()
{
    vertices.clear();
    shapes.clear();
    channels.clear();
    fullWeights.clear();
}

const char* GetBlendShapeChannelName(const BlendShapeData& data, int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= data.channels.size())
        return "";
    return data.channels[static_cast<size_t>(index)].name.c_str();
}

int32_t GetBlendShapeIndexByName(const BlendShapeData& data, const char* name)
{
    // With duplicate names the first channel wins; -1 means none matched.
    for (size_t i = 0; i < data.channels.size(); ++i)
        if (strcmp(data.channels[i].name.c_str(), name) == 0)
            return static_cast<int32_t>(i);
    return -1;
}

int32_t GetBlendShapeIndexByNameHash(const BlendShapeData& data, uint32_t hash)
{
    for (size_t i = 0; i < data.channels.size(); ++i)
        if (data.channels[i].nameHash == hash)
            return static_cast<int32_t>(i);
    return -1;
}

void ApplyBlendShapes(const BlendShapeApplyContext& context, uint8_t* destination)
{
    if (context.vertexCount != 0)
        memcpy(destination, context.source, size_t{context.stride} * context.vertexCount);
    const BlendShapeData& data = *context.data;
    const uint32_t channels =
        std::min<uint32_t>(context.channelCount, static_cast<uint32_t>(data.channels.size()));
    for (uint32_t c = 0; c < channels; ++c)
    {
        const float weight = context.weights[c];
        if (!(weight > kMinimumWeight))
            continue;
        const MeshBlendShapeChannel& channel = data.channels[c];
        // The frame range is checked here against fullWeights; AddFrame checks the same index
        // against shapes, whose length may differ.
        if (channel.frameIndex < 0 || channel.frameCount <= 0 ||
            uint64_t{static_cast<uint32_t>(channel.frameIndex)} + static_cast<uint32_t>(channel.frameCount) >
                data.fullWeights.size())
            continue;
        const float* full = data.fullWeights.data() + channel.frameIndex;
        const uint32_t first = static_cast<uint32_t>(channel.frameIndex);
        const uint32_t frames = static_cast<uint32_t>(channel.frameCount);
        // Below the first full weight the first frame fades in from nothing: weight 25 with a full
        // weight of 50 adds half its offsets.
        if (weight < full[0] || frames == 1)
        {
            AddFrame(context, first, weight / full[0], destination);
            continue;
        }
        // Finds the first frame whose full weight reaches the weight. If none does, k stays on the
        // last frame.
        uint32_t k = frames - 1;
        for (uint32_t i = 1; i < frames; ++i)
            if (full[i] >= weight)
            {
                k = i;
                break;
            }
        // With full weights 50 and 100, weight 75 gives t = 0.5, half of each frame. Weight 120
        // gives t = 1.4: the earlier frame's factor of -0.4 is dropped by AddFrame and the later
        // one is capped at 1.
        const float t = (weight - full[k - 1]) / (full[k] - full[k - 1]);
        AddFrame(context, first + k - 1, 1.0f - t, destination);
        AddFrame(context, first + k, t, destination);
    }
}
