#pragma once

#include "Runtime/GfxDevice/GfxDeviceAsyncCommand.h"
#include "Runtime/Jobs/JobTypes.h"

#include <cstddef>
#include <cstdint>

class GfxBuffer;
class Matrix4x4f;
class SharedMeshData;
struct BlendShapeData;

// One renderer's skin for one frame: everything a skin job reads, with the
// bone matrices and blend weights in the same block right after the header.
// The device's asynchronous write fills `outputs` with the mapped vertex
// buffer before the job runs.
struct SkinMeshInfo
{
    GfxDeviceAsyncCommand::Outputs outputs;
    int32_t bonesPerVertex;
    const void* influences;
    int32_t boneCount;
    const uint8_t* inVertices;
    uint8_t* outVertices;
    int32_t inStride;
    int32_t outStride;
    int32_t normalOffset;
    int32_t tangentOffset;
    bool hasNormals;
    bool hasTangents;
    int32_t vertexCount;
    Matrix4x4f* boneMatrices;
    float* blendWeights;
    int32_t activeChannelCount;
    const BlendShapeData* blendShapes; // in sharedData
    JobFence boneMatrixFence;
    bool releaseAfterSkinning;
    bool skinOnGPU;
    GfxBuffer* gpuInfluenceBuffer;
    const SharedMeshData* sharedData; // a counted reference while set

    // A zeroed record (release after skinning set) with room for `boneCount`
    // matrices (at least one) and `channelCount` weights, from the job
    // temporary allocator; null when the memory cannot be had.
    static SkinMeshInfo* Allocate(int32_t boneCount, int32_t channelCount);
    // Completes the bone-matrix job, drops the geometry reference, frees the block.
    static void Release(SkinMeshInfo* info);
};

// The matrices start on a 16-byte boundary of the 64-aligned block.
constexpr size_t kSkinMeshInfoHeaderSize = (sizeof(SkinMeshInfo) + 15) & ~static_cast<size_t>(15);
static_assert(kSkinMeshInfoHeaderSize % 16 == 0, "bone matrices follow the header 16-byte aligned");

// The CPU skin of one record: blend shapes, then bones (the vector kernels
// where they take the layout, else the portable skin), into the record's output.
void SkinMesh(SkinMeshInfo& info);
// The job handed to the device: skins into the mapped memory and frees the
// record when it is to be released after skinning.
void SkinJob(void* info);
