/*
 * Makes and frees skin records as single blocks holding header, bone matrices and blend weights,
 * so the matrix and weight pointers die with the record.
 */
#include "Runtime/Meshes/Skinning/SkinMeshInfo.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Jobs/JobQueue.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Meshes/SharedMeshData.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr size_t kBlockAlignment = 64;
} // namespace

SkinMeshInfo* SkinMeshInfo::Allocate(int32_t boneCount, int32_t channelCount)
{
    // Clamping comes before the cast, which would turn a negative count into a huge size.
    const size_t matrices = static_cast<size_t>(std::max(boneCount, 1)) * sizeof(Matrix4x4f);
    const size_t weights = static_cast<size_t>(std::max(channelCount, 0)) * sizeof(float);
    void* block = AllocateWithLabel(kSkinMeshInfoHeaderSize + matrices + weights, kBlockAlignment, kMemTempJobAlloc,
                                    kAllocateOptionNone, __FILE__, __LINE__);
    if (block == nullptr)
        return nullptr;
    // Only the header is zeroed; matrices and weights are undefined until filled.
    memset(block, 0, kSkinMeshInfoHeaderSize);
    auto* info = static_cast<SkinMeshInfo*>(block);
    info->releaseAfterSkinning = true;
    info->boneMatrices = reinterpret_cast<Matrix4x4f*>(static_cast<uint8_t*>(block) + kSkinMeshInfoHeaderSize);
    info->blendWeights = reinterpret_cast<float*>(static_cast<uint8_t*>(block) + kSkinMeshInfoHeaderSize + matrices);
    return info;
}

void SkinMeshInfo::Release(SkinMeshInfo* info)
{
    if (info == nullptr)
        return;
    // The bone job may still be writing into this block, so the wait precedes the free.
    CompleteJobFence(info->boneMatrixFence);
    if (info->sharedData != nullptr)
        info->sharedData->Release();
    FreeWithLabel(info, kMemTempJobAlloc);
}
