/*
 * Checks how a matrix stack behaves at its two limits, first alone and then through the helpers
 * that push and pop the world, view and projection matrices of the device together. The x
 * translation serves as a tag in these tests, so a value read back tells which matrix it came
 * from. The device tests set matrices on a recording device, push or pop, and read the device
 * again. The stacks behind the helpers outlive a test, so the fixture pops them to depth one
 * before it takes the device away.
 */
#include "Runtime/Camera/MatrixStack.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gmock/gmock.h>

namespace
{
using ::testing::ElementsAre;

Matrix4x4f Translation(float x)
{
    Matrix4x4f matrix;
    matrix.Get(0, 3) = x;
    return matrix;
}

// Index 12 is column 3, row 0 when columns are stored one after another (3 * 4 + 0), the element
// that Translation writes.
float TranslationOf(const float* matrix)
{
    return matrix[12];
}

TEST(MatrixStackTest, FifteenPushesFitAndTheSixteenthIsRefused)
{
    LogCapture log;
    MatrixStack stack;
    for (int i = 1; i <= 15; ++i)
        stack.Push(Translation(static_cast<float>(i)));
    // A new stack already has depth one, so fifteen pushes give 16.
    EXPECT_EQ(stack.GetDepth(), 16);
    EXPECT_TRUE(log.Take().empty());

    stack.Push(Translation(99.0f));
    EXPECT_EQ(stack.GetDepth(), 16);
    EXPECT_THAT(log.TakeMessages(), ElementsAre("Matrix stack full depth reached"));
    // Each pop uncovers the matrix saved by the matching push, newest first.
    for (int i = 15; i >= 1; --i)
    {
        // A push fills the current slot and then moves up: the fifteenth fills slot 14, so the
        // first pop shows 15, and the refused 99 must not appear.
        stack.Pop();
        EXPECT_EQ(stack.GetTop().Get(0, 3), static_cast<float>(i));
    }
    EXPECT_EQ(stack.GetDepth(), 1);
}

TEST(MatrixStackTest, APopAtTheBottomKeepsDepthOneAndItsSlot)
{
    LogCapture log;
    MatrixStack stack;
    stack.Pop();
    EXPECT_EQ(stack.GetDepth(), 1);
    EXPECT_EQ(stack.GetTop().Get(0, 0), 1.0f);
    EXPECT_EQ(stack.GetTop().Get(0, 3), 0.0f);
    EXPECT_THAT(log.TakeMessages(), ElementsAre("Matrix stack empty"));
}

class DeviceMatrixStackTest : public ::testing::Test
{
protected:
    void SetUp() override { SetGfxDevice(&device); }
    void TearDown() override
    {
        // The helpers move the three stacks together, so the world depth speaks for the others.
        // The device must still be set here, because a pop writes to it.
        while (GetWorldMatrixStack().GetDepth() > 1)
            PopDeviceMatrices();
        SetGfxDevice(nullptr);
    }

    RecordingGfxDevice device;
};

TEST_F(DeviceMatrixStackTest, APopRestoresWhatThePushSavedOnEachStack)
{
    // A view change resets the world matrix on the device, so the view comes first.
    device.SetViewMatrix(Translation(2.0f).GetPtr());
    device.SetWorldMatrix(Translation(1.0f).GetPtr());
    device.SetProjectionMatrix(Translation(3.0f).GetPtr());
    PushDeviceMatrices();
    // Tenfold values make a pop that restored nothing show up as 20, 10 or 30.
    device.SetViewMatrix(Translation(20.0f).GetPtr());
    device.SetWorldMatrix(Translation(10.0f).GetPtr());
    device.SetProjectionMatrix(Translation(30.0f).GetPtr());

    PopDeviceMatrices();
    EXPECT_EQ(TranslationOf(device.GetWorldMatrix()), 1.0f);
    EXPECT_EQ(TranslationOf(device.GetViewMatrix()), 2.0f);
    EXPECT_EQ(TranslationOf(device.GetProjectionMatrix()), 3.0f);
}

TEST_F(DeviceMatrixStackTest, APopAtDepthOneReportsForEveryStackAndStillSetsTheDevice)
{
    device.SetWorldMatrix(Translation(5.0f).GetPtr());
    LogCapture log;
    PopDeviceMatrices();
    EXPECT_THAT(log.TakeMessages(),
                ElementsAre("Matrix stack empty", "Matrix stack empty", "Matrix stack empty"));
    // Slot 0 of the world stack: whatever the bottom push saved, never the device's 5.
    EXPECT_EQ(TranslationOf(device.GetWorldMatrix()), TranslationOf(GetWorldMatrixStack().GetTop().GetPtr()));
    // The 5 was set without a push, so finding it here would mean the pop had left the device
    // alone.
    EXPECT_NE(TranslationOf(device.GetWorldMatrix()), 5.0f);
}

TEST_F(DeviceMatrixStackTest, TheSixteenthPushReportsForEveryStack)
{
    LogCapture log;
    for (int i = 0; i < 15; ++i)
        PushDeviceMatrices();
    EXPECT_TRUE(log.Take().empty());
    PushDeviceMatrices();
    EXPECT_THAT(log.TakeMessages(), ElementsAre("Matrix stack full depth reached",
                                                "Matrix stack full depth reached",
                                                "Matrix stack full depth reached"));
}
} // namespace
