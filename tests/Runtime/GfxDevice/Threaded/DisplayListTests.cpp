/*
 * Records display lists through a client device, calls them and compares what reaches a recording
 * device behind it, with and without a render thread. A recording is itself played when it ends,
 * so its commands show up once before any Call. CallsSoFar waits for the stream to drain and
 * returns what is new, and Keep hands a list to TearDown for destruction. The shader value that
 * changes between calls is a world matrix, patched from the sheet passed to the call.
 */
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/Threaded/DisplayListRecording.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClientFactory.h"
#include "Runtime/GfxDevice/Threaded/ThreadedDisplayList.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int32_t kRenderer = 11;

// Notes the world matrices it is given among the other calls.
class ListRecordingDevice : public RecordingGfxDevice
{
public:
    using RecordingGfxDevice::RecordingGfxDevice;
    void SetWorldMatrix(const float matrix[16]) override
    {
        // Elements 0 and 12 identify a matrix in the log: Warp with 3 gives SetWorldMatrix(3, 7),
        // the identity gives SetWorldMatrix(1, 0).
        Record("SetWorldMatrix", matrix[0], matrix[12]);
        RecordingGfxDevice::SetWorldMatrix(matrix);
    }
    // Lets the fixture reach the device that the factory made during the client's creation; it
    // does not own it.
    static inline ListRecordingDevice* s_Last = nullptr;
};

GfxDevice* MakeDevice(int32_t renderer, bool)
{
    ListRecordingDevice::s_Last = new ListRecordingDevice(renderer);
    return ListRecordingDevice::s_Last;
}

std::string Draw(int vertexCount)
{
    return "DrawNullGeometry(0, " + std::to_string(vertexCount) + ", 1)";
}

// Each case runs with a render thread (flags 1) and without one (flags 0).
class DisplayLists : public testing::TestWithParam<uint32_t>
{
protected:
    void SetUp() override
    {
        SetRealGfxDeviceFactory(kRenderer, &MakeDevice);
        device.reset(static_cast<GfxDeviceClient*>(CreateGfxDeviceClientOrDirect(kRenderer, GetParam())));
        ASSERT_NE(device, nullptr);
        SetGfxDevice(device.get());
        real = ListRecordingDevice::s_Last;
        real->calls.clear();
    }
    void TearDown() override
    {
        // Lists go before the device, and the device before the globals that point at it are
        // cleared.
        for (ThreadedDisplayList*& list : lists)
            ThreadedDisplayList::Destroy(list);
        device.reset();
        SetGfxDevice(nullptr);
        SetRealGfxDevice(nullptr);
        SetRealGfxDeviceFactory(kRenderer, nullptr);
        SetGfxThreadingMode(0);
    }

    // Everything recorded so far has reached the real device.
    std::vector<std::string> CallsSoFar()
    {
        // Finishing comes first because calls may still wait for the render thread. It is logged
        // by the real device as the last call, which pop_back removes.
        device->FinishRendering();
        std::vector<std::string> calls = real->calls;
        calls.pop_back();
        real->calls.clear();
        return calls;
    }
    ThreadedDisplayList* Keep(GfxDisplayList* list)
    {
        // The list is destroyed in TearDown, so a test that destroys its list itself must not pass
        // it here.
        lists.push_back(static_cast<ThreadedDisplayList*>(list));
        return lists.back();
    }

    ScopedGraphicsCaps caps;
    LogCapture log;
    std::unique_ptr<GfxDeviceClient> device;
    ListRecordingDevice* real = nullptr;
    std::vector<ThreadedDisplayList*> lists;
};

// A world matrix whose first and thirteenth floats say which value it is.
struct Warp
{
    const FastPropertyName name{"_Warp"};
    float matrix[16] = {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 7, 0, 0, 1};

    void Put(ShaderPropertySheet& sheet, float first)
    {
        // Changes the member as well as the sheet, so a recording made afterwards holds the same
        // first value.
        matrix[0] = first;
        sheet.SetMatrix(name, matrix);
    }
};

// A list that sets the sheet's world matrix and draws three vertices. A
// builder of shader values would note where it wrote the matrix in the
// recording, as this one does.
ThreadedDisplayList* RecordWarpedDraw(GfxDeviceClient& device, Warp& warp, const ShaderPropertySheet& sheet)
{
    device.BeginRecording();
    DisplayListRecording* recording = device.GetRecording();
    // The matrix follows the command's id.
    const uint32_t matrixAt = uint32_t(recording->GetPosition() + 4);
    device.SetWorldMatrix(warp.matrix);
    // No stored offset (-1), so each call looks _Warp up by name in its sheet and plays the result
    // in place of the recorded matrix.
    recording->GetPatches().kinds[kPatchMatrix].push_back({-1, warp.name.index, matrixAt, 0, 0});
    device.DrawNullGeometry(kPrimitiveTriangles, 3, 1);
    GfxDisplayList* made = nullptr;
    EXPECT_TRUE(device.EndRecording(&made, &sheet));
    EXPECT_EQ(device.GetRecording(), nullptr);
    return static_cast<ThreadedDisplayList*>(made);
}

TEST_P(DisplayLists, EveryCallReplaysTheCommandsWithTheSheetsValueOfTheTime)
{
    Warp warp;
    ShaderPropertySheet sheet(kMemShader);
    warp.Put(sheet, 2);
    ThreadedDisplayList* list = Keep(RecordWarpedDraw(*device, warp, sheet));
    ASSERT_NE(list, nullptr);

    // Each call must take the sheet's value at once: 4 is put before the call with 3 is known to
    // have played.
    warp.Put(sheet, 3);
    list->Call(&sheet);
    warp.Put(sheet, 4);
    list->Call(&sheet);
    // A sheet without _Warp gives the identity, not the recorded 2, hence SetWorldMatrix(1, 0).
    ShaderPropertySheet empty(kMemShader);
    list->Call(&empty);

    EXPECT_EQ(CallsSoFar(),
              (std::vector<std::string>{"SetWorldMatrix(2, 7)", Draw(3), "SetWorldMatrix(3, 7)", Draw(3),
                                        "SetWorldMatrix(4, 7)", Draw(3), "SetWorldMatrix(1, 0)", Draw(3)}));
    // The worker has let go of every call's reference.
    EXPECT_EQ(list->GetRefCount(), 1);
    EXPECT_TRUE(log.TakeMessages().empty());
}

TEST_P(DisplayLists, AListCalledInsideARecordingReadsTheOuterCallsSheet)
{
    Warp warp;
    ShaderPropertySheet sheet(kMemShader);
    warp.Put(sheet, 2);
    ThreadedDisplayList* inner = Keep(RecordWarpedDraw(*device, warp, sheet));
    ASSERT_NE(inner, nullptr);
    device->BeginRecording();
    // Becomes a command of the outer list. The 2 is then logged twice, when inner and when outer
    // finish recording, and 5 comes from the sheet given to outer's call.
    inner->Call(&sheet);
    GfxDisplayList* outer = nullptr;
    ASSERT_TRUE(device->EndRecording(&outer, &sheet));
    Keep(outer);

    warp.Put(sheet, 5);
    outer->Call(&sheet);
    EXPECT_EQ(CallsSoFar(), (std::vector<std::string>{"SetWorldMatrix(2, 7)", Draw(3), "SetWorldMatrix(2, 7)",
                                                      Draw(3), "SetWorldMatrix(5, 7)", Draw(3)}));
}

// The caller may let go of a list while its calls still wait in the stream.
TEST_P(DisplayLists, ACallStillToPlayKeepsItsListAlive)
{
    Warp warp;
    ShaderPropertySheet sheet(kMemShader);
    warp.Put(sheet, 2);
    ThreadedDisplayList* list = RecordWarpedDraw(*device, warp, sheet);
    ASSERT_NE(list, nullptr);
    warp.Put(sheet, 6);
    list->Call(&sheet);
    // Gives up the caller's reference before the stream is known to be drained; the waiting call
    // must hold its own.
    ThreadedDisplayList::Destroy(list);
    EXPECT_EQ(CallsSoFar(), (std::vector<std::string>{"SetWorldMatrix(2, 7)", Draw(3), "SetWorldMatrix(6, 7)",
                                                      Draw(3)}));
}

TEST_P(DisplayLists, ARecordingThatUploadsATexturePlaysOnceAndGivesNoList)
{
    const uint8_t pixels[16] = {1, 2, 3, 4};
    device->BeginRecording();
    device->DrawNullGeometry(kPrimitiveTriangles, 3, 1);
    device->UploadTexture2D(5, 2, pixels, sizeof(pixels), 2, 2, 4, 1, 0, 0, 0);
    GfxDisplayList* made = nullptr;
    // No list is made, but the two recorded commands still reach the device, as the calls below
    // show.
    EXPECT_FALSE(device->EndRecording(&made, nullptr));
    EXPECT_EQ(made, nullptr);
    const std::vector<std::string> calls = CallsSoFar();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], Draw(3));
    // A match at position 0 checks only the start of the text; 16 is the byte count of the 2 by 2
    // image.
    EXPECT_EQ(calls[1].rfind("UploadTexture2D(5, 2, 16, 2, 2", 0), 0u) << calls[1];

    // The next recording starts clean.
    device->BeginRecording();
    device->DrawNullGeometry(kPrimitiveTriangles, 6, 1);
    EXPECT_TRUE(device->EndRecording(&made, nullptr));
    Keep(made);
    EXPECT_EQ(CallsSoFar(), std::vector<std::string>{Draw(6)});
}

// List k calls list k - 1, then draws k vertices.
TEST_P(DisplayLists, CallsNestFourDeepAndAFifthLevelIsRefused)
{
    ThreadedDisplayList* previous = nullptr;
    for (int k = 1; k <= 5; ++k)
    {
        device->BeginRecording();
        if (previous != nullptr)
            previous->Call(nullptr);
        device->DrawNullGeometry(kPrimitiveTriangles, k, 1);
        GfxDisplayList* made = nullptr;
        ASSERT_TRUE(device->EndRecording(&made, nullptr));
        previous = Keep(made);
    }
    // Every list also played as its recording ended; those calls and whatever was logged are
    // dropped here.
    CallsSoFar();
    log.Take();

    // lists[3] is list 4: it reaches 3, 2 and 1 before drawing, so the draws come out innermost
    // first.
    lists[3]->Call(nullptr);
    EXPECT_EQ(CallsSoFar(), (std::vector<std::string>{Draw(1), Draw(2), Draw(3), Draw(4)}));
    EXPECT_TRUE(log.TakeMessages().empty());

    // List 5 puts list 1 at the fifth level. Only that one is skipped, so Draw(1) is missing while
    // the rest and the later Clear still play.
    lists[4]->Call(nullptr);
    const float color[4] = {};
    device->Clear(1, color, 1.0f, 0);
    EXPECT_EQ(CallsSoFar(), (std::vector<std::string>{Draw(2), Draw(3), Draw(4), Draw(5), "Clear(1, 1, 0)"}));
    EXPECT_EQ(log.TakeMessages(),
              std::vector<std::string>{
                  "Display list calls nest deeper than 4 levels: the innermost is not played"});
    // However often the lists played, each called one keeps the caller's
    // reference and the one of the list that calls it.
    std::vector<int> references;
    for (ThreadedDisplayList* list : lists)
        references.push_back(list->GetRefCount());
    EXPECT_EQ(references, (std::vector<int>{2, 2, 2, 2, 1}));
}

TEST_P(DisplayLists, ARecordingBegunInsideARecordingIsRefusedAndTheOuterGoesOn)
{
    device->BeginRecording();
    device->DrawNullGeometry(kPrimitiveTriangles, 1, 1);
    device->BeginRecording();
    EXPECT_EQ(log.TakeMessages(),
              std::vector<std::string>{"BeginRecording called while a display list is being recorded"});
    device->DrawNullGeometry(kPrimitiveTriangles, 2, 1);
    GfxDisplayList* inner = nullptr;
    // The refused begin still needs its own end: this one closes it, gives no list and leaves the
    // outer recording open. The draw with 2 vertices therefore belongs to the outer list.
    EXPECT_FALSE(device->EndRecording(&inner, nullptr));
    EXPECT_EQ(inner, nullptr);
    EXPECT_TRUE(device->IsRecording());
    device->DrawNullGeometry(kPrimitiveTriangles, 3, 1);
    GfxDisplayList* outer = nullptr;
    ASSERT_TRUE(device->EndRecording(&outer, nullptr));
    Keep(outer)->Call(nullptr);
    EXPECT_EQ(CallsSoFar(), (std::vector<std::string>{Draw(1), Draw(2), Draw(3), Draw(1), Draw(2), Draw(3)}));
}

TEST_P(DisplayLists, ACallLeavesTheStencilReferenceTheRecordingSet)
{
    device->BeginRecording();
    device->SetStencilRefOnly(5);
    GfxDisplayList* made = nullptr;
    ASSERT_TRUE(device->EndRecording(&made, nullptr));
    // Without this the 5 could be left over from playing the recording; now only the call can
    // bring it back.
    device->SetStencilRefOnly(1);
    Keep(made)->Call(nullptr);
    // Used for its wait alone, so the real device has the value before it is read.
    CallsSoFar();
    EXPECT_EQ(real->GetStencilRef(), 5);
    EXPECT_EQ(device->GetStencilRef(), 5);
}

INSTANTIATE_TEST_SUITE_P(Flags, DisplayLists, testing::Values(0u, 1u),
                         [](const testing::TestParamInfo<uint32_t>& info) {
                             return info.param == 1 ? std::string("Threaded") : std::string("WithoutThread");
                         });
} // namespace
