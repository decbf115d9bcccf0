/*
 * Runs one skin record on the CPU, directly or as a job. It waits for the bone matrices, applies
 * active blend shapes into a temporary copy of the source vertices, then skins that copy, or the
 * source itself, into the output. With neither bones nor active channels the source is simply
 * copied.
 */
#include "Runtime/Allocator/Memory.h"
#include "Runtime/Jobs/JobQueue.h"
#include "Runtime/Meshes/BlendShapeData.h"
#include "Runtime/Meshes/Skinning/SkinMeshInfo.h"
#include "Runtime/Meshes/Skinning/SkinStreams.h"

#include <cstring>

namespace
{
SkinStreams StreamsOf(const SkinMeshInfo& info, const uint8_t* input)
{
    SkinStreams streams;
    streams.matrices = info.boneMatrices;
    streams.boneCount = info.boneCount;
    streams.influences = info.influences;
    // A value such as 0 or 3 becomes 4, and the influences are then read as four-bone records.
    streams.bonesPerVertex = info.bonesPerVertex == 1 || info.bonesPerVertex == 2 ? info.bonesPerVertex : 4;
    streams.input = input;
    streams.output = info.outVertices;
    streams.stride = info.inStride;
    streams.vertexCount = info.vertexCount;
    streams.hasNormals = info.hasNormals;
    streams.hasTangents = info.hasTangents;
    streams.normalOffset = info.normalOffset;
    streams.tangentOffset = info.tangentOffset;
    return streams;
}

} // namespace

void SkinMesh(SkinMeshInfo& info)
{
    // A job may still be writing the matrices.
    CompleteJobFence(info.boneMatrixFence);
    if (info.outVertices == nullptr || info.vertexCount <= 0 || info.inStride <= 0)
        return;
    // Both factors are widened first, so the product is not taken in int32.
    const size_t bytes = static_cast<size_t>(info.inStride) * static_cast<size_t>(info.vertexCount);
    if (info.boneCount == 0 && info.activeChannelCount == 0)
    {
        memcpy(info.outVertices, info.inVertices, bytes);
        return;
    }
    const uint8_t* input = info.inVertices;
    uint8_t* blended = nullptr;
    // Shapes come before bones, which then move the blended vertices. Channels without shape data
    // leave the source as input.
    if (info.activeChannelCount > 0 && info.blendShapes != nullptr)
    {
        blended = static_cast<uint8_t*>(
            AllocateWithLabel(bytes, 16, kMemTempAlloc, kAllocateOptionNone, __FILE__, __LINE__));
        if (blended == nullptr)
            return;
        BlendShapeApplyContext context;
        context.source = info.inVertices;
        context.stride = static_cast<uint32_t>(info.inStride);
        context.vertexCount = static_cast<uint32_t>(info.vertexCount);
        context.hasNormals = info.hasNormals;
        context.normalOffset = static_cast<uint32_t>(info.normalOffset);
        context.hasTangents = info.hasTangents;
        context.tangentOffset = static_cast<uint32_t>(info.tangentOffset);
        context.weights = info.blendWeights;
        context.channelCount = static_cast<uint32_t>(info.activeChannelCount);
        context.data = info.blendShapes;
        ApplyBlendShapes(context, blended);
        input = blended;
    }
    if (info.boneCount == 0)
    {
        memcpy(info.outVertices, input, bytes);
    }
    else
    {
        const SkinStreams streams = StreamsOf(info, input);
        // A refusal comes before any output is written, so the portable skin starts from untouched
        // streams.
        if (!SkinVectorized(streams))
            SkinPortable(streams);
    }
    FreeWithLabel(blended, kMemTempAlloc);
}

void SkinJob(void* userData)
{
    SkinMeshInfo& info = *static_cast<SkinMeshInfo*>(userData);
    // Without a mapped output the record keeps the outVertices it came with.
    if (info.outputs.data[0] != nullptr)
        info.outVertices = static_cast<uint8_t*>(info.outputs.data[0]);
    SkinMesh(info);
    // The record, its matrices and its weights are gone after this.
    if (info.releaseAfterSkinning)
        SkinMeshInfo::Release(&info);
}
