#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandIds.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandRecord.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevice/Threaded/GfxStreamHandOver.h"
#include "Runtime/Jobs/BlockingRingStream.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr int32_t kRenderer = 11;

RecordingGfxDevice* g_Real = nullptr;

GfxDevice* MakeDevice(int32_t renderer, bool)
{
    g_Real = new RecordingGfxDevice(renderer);
    return g_Real;
}

// A command whose argument the recording device notes, to tell which stream
// each came from and in which order.
void WriteMarker(GfxCommandWriter& writer, bool value)
{
    GfxCommandOut out(writer, kGfxCmdSetBackfaceFromTransform);
    out.Group().Put(uint32_t(value));
    out.Finish();
}

void WriteSwitch(GfxCommandWriter& writer, BlockingRingStream* stream)
{
    GfxCommandOut out(writer, kGfxCmdSwitchInputStream);
    out.Group().PutRef(stream);
    out.Finish();
    writer.Publish();
}

void WriteReturn(GfxCommandWriter& writer, uint32_t id)
{
    GfxCommandOut out(writer, kGfxCmdReturnToMainStream);
    out.Group().Put(id);
    out.Finish();
    writer.Publish();
}

struct HandOverCase
{
    const char* name;
    bool renderThread;
    uint32_t id;
    bool finished;
};

class StreamHandOver : public testing::TestWithParam<HandOverCase>
{
protected:
    void SetUp() override { SetRealGfxDeviceFactory(kRenderer, &MakeDevice); }
    void TearDown() override
    {
        SetRealGfxDeviceFactory(kRenderer, nullptr);
        SetRealGfxDevice(nullptr);
    }
};

// The main stream hands its reading over to another stream (a null one is
// ignored), which returns it: the commands play in that order, and only a
// render thread of its own reports the stream finished.
TEST_P(StreamHandOver, AnotherStreamIsReadInPlaceOfTheMainOneUntilItReturns)
{
    const HandOverCase& param = GetParam();
    BlockingRingStream mainStream;
    BlockingRingStream handed;
    ASSERT_TRUE(mainStream.Create(kRingStreamThreaded, 4096));
    ASSERT_TRUE(handed.Create(kRingStreamThreaded, 4096));
    AddPendingGfxStream(param.id);
    {
        GfxDeviceWorker worker(&mainStream);
        ASSERT_NE(worker.Start(kRenderer, param.renderThread, false), nullptr);
        GfxCommandWriter main(mainStream);
        GfxCommandWriter other(handed);
        WriteSwitch(main, nullptr);
        WriteMarker(main, true);
        WriteSwitch(main, &handed);
        // Written to the main stream before the handed one has anything: the
        // worker must not read it until the handed stream returns.
        WriteMarker(main, true);
        GfxCommandOut(main, kGfxCmdQuit).Finish();
        WriteMarker(other, false);
        WriteMarker(other, false);
        WriteReturn(other, param.id);
        if (param.renderThread)
            worker.WaitForReply();
        else
            worker.Run();
        EXPECT_EQ(g_Real->calls,
                  (std::vector<std::string>{"SetBackfaceFromTransform(1)", "SetBackfaceFromTransform(0)",
                                            "SetBackfaceFromTransform(0)", "SetBackfaceFromTransform(1)"}));
    }
    EXPECT_EQ(TakeFinishedGfxStream(param.id), param.finished);
    EXPECT_EQ(IsGfxStreamPending(param.id), !param.finished);
    EXPECT_FALSE(TakeFinishedGfxStream(param.id));
}

INSTANTIATE_TEST_SUITE_P(Readers, StreamHandOver,
                         testing::Values(HandOverCase{"RenderThread", true, 71, true},
                                         HandOverCase{"MainThread", false, 72, false}),
                         [](const testing::TestParamInfo<HandOverCase>& info) { return info.param.name; });

// Several streams may wait at once; finishing one leaves the others, and an
// id given twice is finished once per hand-over.
TEST(StreamHandOverLists, FinishingMovesOnlyTheFirstPendingMatch)
{
    AddPendingGfxStream(81);
    AddPendingGfxStream(82);
    AddPendingGfxStream(81);
    FinishPendingGfxStream(81);
    FinishPendingGfxStream(83);
    EXPECT_TRUE(IsGfxStreamPending(81));
    EXPECT_TRUE(IsGfxStreamPending(82));
    EXPECT_FALSE(IsGfxStreamPending(83));
    EXPECT_FALSE(TakeFinishedGfxStream(83));
    EXPECT_TRUE(TakeFinishedGfxStream(81));
    EXPECT_FALSE(TakeFinishedGfxStream(81));
    FinishPendingGfxStream(81);
    FinishPendingGfxStream(82);
    EXPECT_FALSE(IsGfxStreamPending(81));
    EXPECT_TRUE(TakeFinishedGfxStream(81));
    EXPECT_TRUE(TakeFinishedGfxStream(82));
}
} // namespace
