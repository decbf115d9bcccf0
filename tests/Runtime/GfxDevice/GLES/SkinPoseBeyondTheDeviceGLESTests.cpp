/*
 * Gives a skin pose more bones than the device can hold and checks that it is refused, that a skin
 * using it leaves its destination alone, and that the same pose object works again afterwards. The
 * destination starts with a marker value and is mapped at the end to see whether anything was
 * written. The log has to hold exactly one message for the refusal and none for the later, small
 * update.
 */
#include "Runtime/GfxDevice/GLES/DataBufferGLES.h"
#include "Runtime/GfxDevice/GLES/DrawBufferGLES.h"
#include "Runtime/GfxDevice/GLES/SkinningMethodsGLES.h"
#include "Runtime/GfxDevice/GLES/SkinningProgramsGLES.h"
#include "Runtime/GfxDevice/GPUSkinPoseBuffer.h"
#include "Runtime/Math/Matrix4x4.h"
#include "tests/Runtime/GfxDevice/GLES/GLESDeviceFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
class SkinPoseBeyondTheDevice : public GLESDeviceOnMesa
{
};

// 100,000 bones (or more than the tallest texture): no uniform array, uniform
// buffer or texture holds them, so the pose is refused with an error and a
// skin with it writes nothing, rather than drawing from storage GL refused to
// make. A pose the device can hold again is taken as before.
TEST_P(SkinPoseBeyondTheDevice, ABoneCountNoWayHoldsIsRefusedAndNothingIsSkinned)
{
    ASSERT_TRUE(caps->hasTransformFeedback);
    // At least 100,000, and always past the texture limit: a limit of 16384 gives 100,000, while
    // 131072 gives 131080.
    const int tooMany = std::max(100000, caps->maxTextureSize + 8);
    std::vector<Matrix4x4f> matrices(static_cast<size_t>(tooMany));
    for (Matrix4x4f& matrix : matrices)
        matrix.SetTranslate(Vector3f(5, 0, 0));
    std::unique_ptr<GPUSkinPoseBuffer> pose(device->CreateGPUSkinPoseBuffer());
    ASSERT_NE(pose, nullptr);
    auto& glesPose = static_cast<SkinPoseBufferGLES&>(*pose);

    LogCapture log;
    device->UpdateSkinPoseBuffer(pose.get(), matrices.data(), tooMany);
    EXPECT_EQ(glesPose.GetMethod(), nullptr);
    const std::vector<std::string> messages = log.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    // The message has to name the refused bone count.
    EXPECT_NE(messages[0].find(std::to_string(tooMany)), std::string::npos) << messages[0];

    // The bone moves x by 5, so a skin that ran would turn the origin into 5; -1 can only be the
    // value uploaded here.
    const float sentinel[3] = {-1.0f, -1.0f, -1.0f};
    const float origin[3] = {0.0f, 0.0f, 0.0f};
    const int32_t bone = 0;
    GfxBuffer* source = device->CreateVertexBuffer();
    GfxBuffer* weights = device->CreateVertexBuffer();
    GfxBuffer* destination = device->CreateVertexBuffer();
    device->UpdateBuffer(source, 0, 0, sizeof(origin), origin, 0);
    device->UpdateBuffer(weights, 0, 0, sizeof(bone), &bone, 0);
    device->UpdateBuffer(destination, 0, 0, sizeof(sentinel), sentinel, 0);
    // The final true ends the batch, so a skin that had been accepted would run now and overwrite
    // the marker.
    device->SkinOnGPU({source, 12}, weights, pose.get(), destination, 1, 1, kGPUSkinPosition, true);
    EXPECT_EQ(device->GetSkinningPrograms()->GetQueuedCount(), 0u);

    DataBufferGLES* data = static_cast<DrawBufferGLES*>(destination)->GetDataBuffer();
    const void* mapped =
        Api().MapBufferRange(data->GetBuffer(), kGLBufferCopyRead, 0, sizeof(sentinel), GL_MAP_READ_BIT);
    ASSERT_NE(mapped, nullptr);
    float x = 0.0f;
    std::memcpy(&x, mapped, sizeof(x));
    Api().UnmapBuffer(data->GetBuffer(), kGLBufferCopyRead);
    EXPECT_FLOAT_EQ(x, -1.0f);

    // Reuses the refused pose with two matrices, so a refusal must not leave the object unusable.
    device->UpdateSkinPoseBuffer(pose.get(), matrices.data(), 2);
    EXPECT_NE(glesPose.GetMethod(), nullptr);
    EXPECT_TRUE(log.Take().empty());
    for (GfxBuffer* buffer : {source, weights, destination})
        device->DeleteBuffer(buffer);
}

INSTANTIATE_TEST_SUITE_P(Levels, SkinPoseBeyondTheDevice, ::testing::Values(2), LevelName);
} // namespace
