#pragma once

#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/TransferBase.h"
#include "Runtime/Strings/EngineString.h"

#include <cstdint>
#include <vector>

// One vertex moved by a blend-shape frame: offsets added to vertex `index`.
struct BlendShapeVertex
{
    Vector3f vertex = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f normal = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f tangent = Vector3f(0.0f, 0.0f, 0.0f);
    uint32_t index = 0;

    static const char* GetTypeString() { return "BlendShapeVertex"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// One frame: a run of blend-shape vertices.
struct MeshBlendShape
{
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    bool hasNormals = false;
    bool hasTangents = false;

    static const char* GetTypeString() { return "MeshBlendShape"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// A named sequence of frames, each reached at its full weight.
struct MeshBlendShapeChannel
{
    EngineString name;
    uint32_t nameHash = 0; // stored, never recomputed on reading
    int32_t frameIndex = 0;
    int32_t frameCount = 0;

    static const char* GetTypeString() { return "MeshBlendShapeChannel"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

struct BlendShapeData
{
    std::vector<BlendShapeVertex> vertices;
    std::vector<MeshBlendShape> shapes;
    std::vector<MeshBlendShapeChannel> channels;
    std::vector<float> fullWeights; // one per frame, indexed like `shapes`

    void Clear();

    static const char* GetTypeString() { return "BlendShapeData"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// Where the blended vertices come from and go to. Positions are at offset 0 of
// every vertex.
struct BlendShapeApplyContext
{
    const uint8_t* source = nullptr;
    uint32_t stride = 0;
    uint32_t vertexCount = 0;
    bool hasNormals = false;
    uint32_t normalOffset = 0;
    bool hasTangents = false;
    uint32_t tangentOffset = 0;
    const float* weights = nullptr; // one per active channel
    uint32_t channelCount = 0;
    const BlendShapeData* data = nullptr;
};

// The empty string for an index outside the channels.
const char* GetBlendShapeChannelName(const BlendShapeData& data, int32_t index);
int32_t GetBlendShapeIndexByName(const BlendShapeData& data, const char* name);
int32_t GetBlendShapeIndexByNameHash(const BlendShapeData& data, uint32_t hash);
// Copies the source vertices to `destination` and adds every weighted
// channel's frames. Frames, vertex runs and vertex indices outside the data are
// skipped.
void ApplyBlendShapes(const BlendShapeApplyContext& context, uint8_t* destination);

template <class TransferFunction>
void BlendShapeVertex::Transfer(TransferFunction& transfer)
{
    constexpr uint32_t kMetaVector = 0x200000;
    transfer.Transfer(vertex, "vertex", kMetaVector);
    transfer.Transfer(normal, "normal", kMetaVector);
    transfer.Transfer(tangent, "tangent", kMetaVector);
    TRANSFER(index);
}

template <class TransferFunction>
void MeshBlendShape::Transfer(TransferFunction& transfer)
{
    TRANSFER(firstVertex);
    TRANSFER(vertexCount);
    TRANSFER(hasNormals);
    TRANSFER(hasTangents);
    transfer.Align();
}

template <class TransferFunction>
void MeshBlendShapeChannel::Transfer(TransferFunction& transfer)
{
    TRANSFER(name);
    TRANSFER(nameHash);
    TRANSFER(frameIndex);
    TRANSFER(frameCount);
}

template <class TransferFunction>
void BlendShapeData::Transfer(TransferFunction& transfer)
{
    TRANSFER(vertices);
    TRANSFER(shapes);
    TRANSFER(channels);
    TRANSFER(fullWeights);
}
