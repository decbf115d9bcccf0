/*
 * Checks the memory layout of a skin job's record and the plainest path through the job. One test
 * allocates records for a range of bone and channel counts, compares the addresses of matrices and
 * weights with the start of the block, and writes to both arrays. The other runs the job with
 * neither bones nor shapes and expects the vertices unchanged in the output.
 */
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Meshes/Skinning/SkinMeshInfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace
{
bool AlignedTo(const void* pointer, uintptr_t alignment)
{
    return reinterpret_cast<uintptr_t>(pointer) % alignment == 0;
}

TEST(SkinMeshInfo, OneBlockKeepsTheMatricesSixteenAlignedAfterTheHeader)
{
    for (int32_t bones : {0, 1, 3, 31, 200})
        for (int32_t channels : {0, 1, 5})
        {
            SkinMeshInfo* info = SkinMeshInfo::Allocate(bones, channels);
            ASSERT_NE(info, nullptr);
            EXPECT_TRUE(AlignedTo(info, 64)) << bones << " " << channels;
            EXPECT_TRUE(AlignedTo(info->boneMatrices, 16));
            EXPECT_EQ(reinterpret_cast<uint8_t*>(info->boneMatrices) - reinterpret_cast<uint8_t*>(info),
                      static_cast<ptrdiff_t>(kSkinMeshInfoHeaderSize));
            // One matrix slot is kept even for zero bones, so the weights begin one matrix after
            // boneMatrices for 0 bones as well as for 1.
            EXPECT_EQ(reinterpret_cast<uint8_t*>(info->blendWeights),
                      reinterpret_cast<uint8_t*>(info->boneMatrices + (bones > 0 ? bones : 1)));
            EXPECT_TRUE(info->releaseAfterSkinning);
            EXPECT_EQ(info->outputs.data[0], nullptr);
            // Every matrix and weight of the block can be written.
            for (int32_t b = 0; b < (bones > 0 ? bones : 1); ++b)
                info->boneMatrices[b].SetIdentity();
            for (int32_t c = 0; c < channels; ++c)
                info->blendWeights[c] = 1.0f;
            SkinMeshInfo::Release(info);
        }
}

TEST(SkinMeshInfo, JobWithoutBonesOrShapesCopiesIntoTheMappedOutput)
{
    SkinMeshInfo* info = SkinMeshInfo::Allocate(0, 0);
    ASSERT_NE(info, nullptr);
    const float input[6] = {1, 2, 3, 4, 5, 6};
    float mapped[6] = {};
    info->inVertices = reinterpret_cast<const uint8_t*>(input);
    info->inStride = info->outStride = 12;
    // Two vertices at a stride of 12 bytes fill the 24 bytes of the output exactly.
    info->vertexCount = 2;
    info->outputs.data[0] = mapped;
    info->outputs.size[0] = sizeof(mapped);
    SkinJob(info); // releases the record
    EXPECT_EQ(memcmp(input, mapped, sizeof(mapped)), 0);
}
} // namespace
