/*
 * Expands particles into transformed copies of meshes in two phases. SetupMeshParticles takes
 * references on the mesh data, fixes one output layout for all meshes and counts the sections,
 * whose totals size the output. WriteMeshParticles then works from that setup and repeats the same
 * seed-based mesh choice and the same section limit, so both phases must change together.
 * ReleaseParticleMeshSetup ends the setup's life and may run only after the writing, which reads
 * vertices straight from the referenced data.
 */
#include "Runtime/Particles/Rendering/ParticleMeshGeometry.h"

#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/PortableMath.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/SharedMeshData.h"
#include "Runtime/Meshes/VertexChannels.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleColorMath.h"
#include "Runtime/Particles/Rendering/ParticleSystemRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{

// Bits in the numbering of channelMask, into which SetupMeshParticles merges them unchanged.
constexpr uint32_t kNormalsAndTangents = 0x82;
constexpr uint32_t kNormalsOnly = 0x02;

// A channel in any other format counts as absent, because the writer copies channel bytes directly
// into floats.
uint8_t FloatDimension(const VertexData& data, int channel)
{
    const ChannelInfo& info = data.GetChannel(channel);
    return info.format == kChannelFormatFloat ? info.dimension : 0;
}

// Places the channel at the current offset, then advances it. Position, normal and colour land at
// 0, 12 and 24, and the first coordinates at 28. With four components in each of the four
// coordinate channels the tangent starts at 92, which still fits the 8-bit offset.
void PutChannel(VertexChannelLayout& layout, int channel, uint8_t format, uint8_t dimension, uint32_t& offset)
{
    layout.channels[channel] = {0, static_cast<uint8_t>(offset), format, dimension};
    offset += GetChannelFormatSize(format) * dimension;
}

// What one vertex writer needs of a mesh: each channel's place, or none.
struct MeshChannels
{
    // Borrowed from the setup's record, whose reference keeps the data alive.
    const VertexData* data;
    // False makes the writer substitute a value: a zero normal, opaque white or a zero tangent.
    bool normals, colors, tangents;
    uint8_t uvDimension[4];
};

Quaternionf ParticleRotation(const ParticleBuffer& p, size_t i)
{
    if (p.Uses3DRotation())
        return EulerToQuaternion(Vector3f(p.rotationX[i], p.rotationY[i], p.rotation[i]));
    // Kept when the particle has no axis or one too short to normalise.
    Vector3f axis(0.0f, 1.0f, 0.0f);
    if (p.UsesAxisOfRotation() && Magnitude(p.axisOfRotation[i]) > 0.00001f)
        axis = Normalize(p.axisOfRotation[i]);
    // Builds the quaternion from the unit axis and half the angle: a rotation of pi about y gives
    // (0, 1, 0, 0).
    const float half = 0.5f * p.rotation[i];
    const float s = PortableMath::Sin(half);
    return Quaternionf(axis.x * s, axis.y * s, axis.z * s, PortableMath::Cos(half));
}

} // namespace

void SetupMeshParticles(const ParticleSystemRenderer& renderer, const ParticleBuffer& particles,
                        ParticleMeshSetup& setup)
{
    // Overwrites the records without releasing them, so the setup must hold no references on
    // entry.
    setup = ParticleMeshSetup();
    ParticleMeshChoice choice;
    for (int slot = 0; slot < kMaxParticleMeshes; ++slot)
    {
        const Mesh* mesh = renderer.GetResolvedMesh(slot);
        // Stops at the first gap instead of skipping it: with slots 0 and 2 filled, only slot 0 is
        // used. The records stay contiguous, so the result of ChooseParticleMesh indexes them
        // directly.
        if (mesh == nullptr || mesh->GetVertexCount() == 0)
            break;
        ParticleMeshSetup::MeshRecord& record = setup.meshes[slot];
        const std::vector<uint16_t>& indices = renderer.GetMeshIndices(slot);
        // Borrows the vector's storage, which has to stay unchanged until the indices have been
        // written.
        record.indices = indices.data();
        record.indexCount = static_cast<uint32_t>(indices.size());
        record.data = mesh->AcquireSharedMeshData();
        // Counted from the acquired data, the same data the writer reads.
        record.vertexCount = record.data->m_VertexData.GetVertexCount();
        for (int uv = 0; uv < 4; ++uv)
        {
            record.uvDimension[uv] = FloatDimension(record.data->m_VertexData, kShaderChannelTexCoord0 + uv);
            if (record.uvDimension[uv] == 0)
                continue;
            setup.uvDimension[uv] = std::max(setup.uvDimension[uv], record.uvDimension[uv]);
            // Highest channel in use plus one: a mesh with channels 0 and 2 gives 3, and channel 1
            // is then filled with defaults.
            setup.uvChannelCount = std::max(setup.uvChannelCount, uv + 1);
        }
        setup.largestVertexCount = std::max(setup.largestVertexCount, record.vertexCount);
        choice.vertexCount[slot] = record.vertexCount;
        choice.indexCount[slot] = record.indexCount;
        setup.meshCount = ++choice.meshCount;
    }
    // No reference has been taken at this point, and the stride stays 0.
    if (setup.meshCount == 0)
        return;
    setup.sections = ComputeParticleMeshSections(choice, particles.randomSeed.data(), particles.Count());

    const VertexData& first = setup.meshes[0].data->m_VertexData;
    // Only the first mesh decides. Tangents without normals are dropped, and later meshes lacking
    // these channels get zeros.
    if (FloatDimension(first, kShaderChannelTangent) >= 4 && FloatDimension(first, kShaderChannelNormal) >= 3)
        setup.normalTangentMask = kNormalsAndTangents;
    else if (FloatDimension(first, kShaderChannelNormal) >= 3)
        setup.normalTangentMask = kNormalsOnly;
    // Channels in channel order: position, normal, colour, coordinates, tangent.
    uint32_t offset = 0;
    setup.channelMask = (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | setup.normalTangentMask;
    PutChannel(setup.layout, kShaderChannelVertex, kChannelFormatFloat, 3, offset);
    if ((setup.normalTangentMask & kNormalsOnly) != 0)
        PutChannel(setup.layout, kShaderChannelNormal, kChannelFormatFloat, 3, offset);
    PutChannel(setup.layout, kShaderChannelColor, kChannelFormatUNorm8, 4, offset);
    for (int uv = 0; uv < setup.uvChannelCount; ++uv)
    {
        // A channel no mesh has still holds the default two zeros.
        const uint8_t dimension = setup.uvDimension[uv] != 0 ? setup.uvDimension[uv] : 2;
        setup.uvDimension[uv] = dimension;
        setup.channelMask |= 1u << (kShaderChannelTexCoord0 + uv);
        PutChannel(setup.layout, kShaderChannelTexCoord0 + uv, kChannelFormatFloat, dimension, offset);
    }
    if ((setup.normalTangentMask & (1u << kShaderChannelTangent)) != 0)
        PutChannel(setup.layout, kShaderChannelTangent, kChannelFormatFloat, 4, offset);
    // With normals, one two-component coordinate channel and tangents the stride is 12 + 12 + 4 +
    // 8 + 16 = 52 bytes.
    setup.vertexStride = offset;
}

void ReleaseParticleMeshSetup(ParticleMeshSetup& setup)
{
    // Visits every slot whatever meshCount says; the null written after each release makes a
    // second call do nothing.
    for (ParticleMeshSetup::MeshRecord& record : setup.meshes)
    {
        if (record.data != nullptr)
            record.data->Release();
        record.data = nullptr;
    }
    setup.meshCount = 0;
}

// Sections are recomputed instead of taken from the setup, since a reordered buffer moves the
// points where the mesh sizes add up to the limit. Callers must draw with the returned sections.
ParticleMeshSections WriteMeshParticles(const ParticleMeshSetup& setup, const ParticleRenderParams& params,
                                        const ParticleRendererSettings& settings, const ParticleBuffer& particles,
                                        const ParticleRenderArrays& arrays, uint8_t* vertices,
                                        uint32_t vertexRoom, uint16_t* indices, uint32_t indexRoom)
{
    ParticleMeshSections written;
    MeshChannels channels[kMaxParticleMeshes];
    for (int m = 0; m < setup.meshCount; ++m)
    {
        const VertexData& data = setup.meshes[m].data->m_VertexData;
        channels[m] = {&data, FloatDimension(data, kShaderChannelNormal) >= 3,
                       data.GetChannel(kShaderChannelColor).format == kChannelFormatUNorm8 &&
                           data.GetChannel(kShaderChannelColor).dimension == 4,
                       FloatDimension(data, kShaderChannelTangent) >= 4,
                       {}};
        // These are the mesh's own dimensions, 0 for none, whereas setup.uvDimension holds what
        // the output has room for.
        std::memcpy(channels[m].uvDimension, setup.meshes[m].uvDimension, 4);
    }
    const bool withNormals = (setup.normalTangentMask & kNormalsOnly) != 0;
    const bool withTangents = (setup.normalTangentMask & (1u << kShaderChannelTangent)) != 0;
    const VertexChannelLayout& layout = setup.layout;
    uint32_t vertex = 0;
    uint32_t index = 0;
    uint32_t sectionBase = 0;
    // Stores running totals, not sizes, and restarts the index base for the next section.
    const auto closeSection = [&](size_t end) {
        const int k = written.count++;
        written.particleEnd[k] = static_cast<int32_t>(end);
        written.vertexEnd[k] = static_cast<int32_t>(vertex);
        written.indexEnd[k] = static_cast<int32_t>(index);
        sectionBase = 0;
    };
    size_t p = 0;
    for (; p < particles.Count(); ++p)
    {
        {
            // The same seed and mesh count as in the setup, so each particle gets the mesh that
            // was counted for it.
            const int m = ChooseParticleMesh(setup.meshCount, particles.randomSeed[p]);
            const ParticleMeshSetup::MeshRecord& mesh = setup.meshes[m];
            // Reaching the limit exactly also ends the section: with 256-vertex meshes it closes
            // after 127 particles, at 32,512 vertices, because one more would make 32,768.
            if (sectionBase + mesh.vertexCount >= kMeshParticleSectionVertices)
            {
                closeSection(p);
                // The last section is already closed, so this returns directly and particle p is
                // dropped.
                if (written.count == kMaxMeshParticleSections)
                    return written;
            }
            // Checked for the whole mesh before anything is written, so no particle is left half
            // done; the close after the loop then covers just the particles written.
            if (vertex + mesh.vertexCount > vertexRoom || index + mesh.indexCount > indexRoom)
                break;
            const MeshChannels& source = channels[m];
            const float size = arrays.size[p];
            Matrix4x4f placed;
            placed.SetQV(particles.position[p], ParticleRotation(particles, p));
            // Taken before the scale is applied, so normals and tangents are turned but not
            // stretched.
            const Matrix3x3f turn(placed);
            const Vector3f scale = size * params.renderScale;
            Matrix4x4f scaled = placed;
            // Scales columns, which stretches along the mesh's own axes before the rotation.
            for (int row = 0; row < 3; ++row)
            {
                scaled.Get(row, 0) *= scale.x;
                scaled.Get(row, 1) *= scale.y;
                scaled.Get(row, 2) *= scale.z;
            }
            // In mesh space, before the scale: the displacement grows with the size squared.
            const Vector3f pivot = size * Vector3f(settings.pivot.x, -settings.pivot.z, settings.pivot.y);
            const uint32_t particleColor = arrays.color[p].GetUInt32();
            float sheetU = 0, sheetV = 0, blend = 0;
            bool sheet = params.sheetEnabled;
            int column = 0, row = 0;
            if (sheet)
            {
                // At position 0.7 of 8 frames g is 5.6: frame 5 with a blend of 0.6, which on a
                // sheet four tiles wide is column 1, row 1.
                const float g = arrays.sheetPosition[p] * params.sheetFrameCount;
                const int frame = static_cast<int>(g);
                blend = g - static_cast<float>(frame);
                column = frame % params.sheetTilesX;
                row = frame / params.sheetTilesX;
            }
            for (uint32_t v = 0; v < mesh.vertexCount; ++v, ++vertex)
            {
                uint8_t* out = vertices + size_t(vertex) * setup.vertexStride;
                const VertexData& data = *source.data;
                Vector3f position;
                std::memcpy(&position, data.ChannelData(kShaderChannelVertex, v), sizeof(position));
                // The pivot is added first so that it is scaled and turned along with the vertex.
                const Vector3f world = scaled.MultiplyPoint3(position + pivot);
                std::memcpy(out + layout.channels[kShaderChannelVertex].offset, &world, sizeof(world));
                if (withNormals)
                {
                    Vector3f normal(0, 0, 0);
                    if (source.normals)
                        std::memcpy(&normal, data.ChannelData(kShaderChannelNormal, v), sizeof(normal));
                    normal = turn.MultiplyVector3(normal);
                    std::memcpy(out + layout.channels[kShaderChannelNormal].offset, &normal, sizeof(normal));
                }
                uint32_t meshColor = kOpaqueWhiteRGBA32;
                if (source.colors)
                    std::memcpy(&meshColor, data.ChannelData(kShaderChannelColor, v), sizeof(meshColor));
                const uint32_t color = Modulate(particleColor, meshColor);
                std::memcpy(out + layout.channels[kShaderChannelColor].offset, &color, sizeof(color));
                for (int uv = 0; uv < setup.uvChannelCount; ++uv)
                {
                    // Zeros fill whatever the mesh lacks compared with the output channel.
                    float values[4] = {0, 0, 0, 0};
                    const int channel = kShaderChannelTexCoord0 + uv;
                    const uint8_t have = source.uvDimension[uv];
                    if (have > 0)
                        std::memcpy(values, data.ChannelData(channel, v), sizeof(float) * std::min<uint8_t>(have, 4));
                    if (sheet)
                    {
                        sheetU = (values[0] + float(column)) * params.sheetStepU;
                        // Rows count down from the top of the texture: with a step of 0.5, row 1
                        // and v 0.25 this gives 0.125 + 1 - 0.5 - 0.5 = 0.125. Every coordinate
                        // channel is remapped in this way, not just the first.
                        sheetV = values[1] * params.sheetStepV + 1.0f - params.sheetStepV -
                                 float(row) * params.sheetStepV;
                        values[0] = sheetU;
                        values[1] = sheetV;
                        // The blend weight goes only to meshes that carry a third component
                        // themselves, even if another mesh widened the output.
                        values[2] = have >= 3 ? blend : 0.0f;
                        values[3] = 0.0f;
                    }
                    std::memcpy(out + layout.channels[channel].offset, values, sizeof(float) * setup.uvDimension[uv]);
                }
                if (withTangents)
                {
                    float tangent[4] = {0, 0, 0, 0};
                    if (source.tangents)
                        std::memcpy(tangent, data.ChannelData(kShaderChannelTangent, v), sizeof(tangent));
                    const Vector3f turned = turn.MultiplyVector3(Vector3f(tangent[0], tangent[1], tangent[2]));
                    // The fourth component is not part of the direction, so it passes through
                    // unturned.
                    const float written[4] = {turned.x, turned.y, turned.z, tangent[3]};
                    std::memcpy(out + layout.channels[kShaderChannelTangent].offset, written, sizeof(written));
                }
            }
            // Rebases the mesh's indices onto the section's first vertex, which is what keeps them
            // within 16 bits.
            for (uint32_t t = 0; t < mesh.indexCount; ++t)
                indices[index++] = static_cast<uint16_t>(sectionBase + mesh.indices[t]);
            sectionBase += mesh.vertexCount;
        }
    }
    // Also reached after running out of room. An empty buffer yields one section whose ends are
    // all 0.
    closeSection(p);
    return written;
}
