#include "tests/platform/texkit/KitFixture.h"

#include "platform/texkit/KitPackage.h"
#include "platform/texkit/KitRender.h"

#include <cstring>

using namespace texkit;

namespace
{
class TexkitEngine : public KitFixture
{
protected:
    std::vector<uint8_t> Texel(size_t output, size_t offset) const
    {
        const std::vector<uint8_t>& pixels = m_Outputs.at(output).pixels;
        return std::vector<uint8_t>(pixels.begin() + static_cast<long>(offset * 4),
                                    pixels.begin() + static_cast<long>(offset * 4 + 4));
    }
};

using Bytes = std::vector<uint8_t>;
} // namespace

TEST_F(TexkitEngine, PaintsRowsFromTheBottomWithTheMipChainBelow)
{
    // 4 x 2 checker of two cells a side, multiplied by a horizontal ramp in red.
    ASSERT_EQ(Push("graph G\n"
                   "  input 1 $outputsize int2 2 1\n"
                   "  output 2 o\n"
                   "    checker 2 1 1 1 1 0 0 0 1\n"
                   "    gradient horizontal 0 1 1 1 1 1 1 1\n"
                   "end\n"),
              kKitOk);
    const uint32_t output = Shuffle(2, nullptr, true);
    ASSERT_EQ(LinkerHandleSelectOutputs(m_Handle, kSelectOne, output), kKitOk);
    LinkAndInit();
    ASSERT_EQ(Compute(output), kKitOk);
    ASSERT_EQ(m_Outputs.size(), 1u);
    const OutputResult& result = m_Outputs[0].result;
    EXPECT_EQ(result.output, output);
    EXPECT_EQ(result.width, 4);
    EXPECT_EQ(result.height, 2);
    EXPECT_EQ(result.format, 0);
    EXPECT_EQ(result.mipCount, 3);
    ASSERT_EQ(result.size, (8u + 2u + 1u) * 4u);
    EXPECT_EQ(Texel(0, 0), (Bytes{32, 255, 255, 255})); // u = 1/8: red 0.125
    EXPECT_EQ(Texel(0, 1), (Bytes{96, 255, 255, 255}));
    EXPECT_EQ(Texel(0, 2), (Bytes{0, 0, 0, 255}));
    EXPECT_EQ(Texel(0, 4), (Bytes{0, 0, 0, 255})); // row 1 starts with the other cell
    EXPECT_EQ(Texel(0, 6), (Bytes{159, 255, 255, 255}));
    EXPECT_EQ(Texel(0, 8), (Bytes{32, 128, 128, 255})); // level 1: the 2 x 2 block's mean
    EXPECT_EQ(Texel(0, 9), (Bytes{96, 128, 128, 255}));
    EXPECT_EQ(Texel(0, 10), (Bytes{64, 128, 128, 255})); // level 2: the two of level 1

    // The same picture as painting the output directly.
    Package package;
    PackageError error;
    ASSERT_TRUE(ParsePackage(m_Linked, package, error));
    const std::vector<float> colours =
        PaintOutput(package.graphs[0].outputs[0], DefaultInputValues(package.graphs[0]), {}, 4, 2);
    for (size_t i = 0; i < colours.size(); ++i)
        EXPECT_EQ(m_Outputs[0].pixels[i], QuantizeChannel(colours[i])) << i;
}

TEST_F(TexkitEngine, ShufflesChannelsIntoTheirSlotsThroughLevels)
{
    ASSERT_EQ(Push("graph G\n  input 1 $outputsize int2 0 0\n  output 2 o\n    fill 0.2 0.4 0.6 0.8\nend\n"),
              kKitOk);
    const uint32_t route[4] = {1, 2, 3, 0};
    const uint32_t routed = Shuffle(2, route);
    ChannelDescription inverted{};
    for (uint32_t c = 0; c < 4; ++c)
        inverted.channels[c] = {2, c, 1.0f, 0.0f};
    inverted.levels = 1;
    uint32_t invertedId = 0;
    ASSERT_EQ(LinkerHandleCreateShuffledOutput(m_Handle, inverted, 0, 0, 2, &invertedId), kKitOk);
    ASSERT_EQ(LinkerHandleSelectOutputs(m_Handle, kSelectOne, routed), kKitOk);
    ASSERT_EQ(LinkerHandleSelectOutputs(m_Handle, kSelectOne, invertedId), kKitOk);
    LinkAndInit();
    const uint32_t both[2] = {routed, invertedId};
    ASSERT_EQ(EngineHandlePushOutputs(m_Engine, kOutputsByIdentifier, both, 2, 0), kKitOk);
    ASSERT_EQ(EngineHandleStart(m_Engine, 0), kKitOk);
    ASSERT_EQ(m_Outputs.size(), 2u);
    EXPECT_EQ(m_Outputs[0].pixels, (Bytes{204, 51, 102, 153}));
    EXPECT_EQ(m_Outputs[1].pixels, (Bytes{204, 153, 102, 51}));
    EXPECT_EQ(m_Outputs[0].result.mipCount, 1);
}

TEST_F(TexkitEngine, PushedInputsChangeTheNextComputationOnly)
{
    ASSERT_EQ(Push("graph G\n"
                   "  input 1 $outputsize int2 3 3\n"
                   "  input 2 $randomseed int 1\n"
                   "  input 3 tint float4 1 1 1 1\n"
                   "  output 4 o\n"
                   "    noise 4 0 0 0 1 1 1 1 1\n"
                   "    fill @tint @tint.1 @tint.2 1\n"
                   "end\n"),
              kKitOk);
    const uint32_t output = Shuffle(4);
    ASSERT_EQ(LinkerHandleSelectOutputs(m_Handle, kSelectOne, output), kKitOk);
    LinkAndInit();
    ASSERT_EQ(Compute(output), kKitOk);

    const int32_t seed = 2;
    const float tint[4] = {1, 0, 1, 1};
    EXPECT_EQ(EngineHandlePushInput(m_Engine, kPushValue, 1, kInputFloat1, &seed, 0), kKitBadInputType);
    EXPECT_EQ(EngineHandlePushInput(m_Engine, kPushValue, 3, kInputFloat1, &seed, 0), kKitUnknownIdentifier);
    EXPECT_EQ(EngineHandlePushInput(m_Engine, kPushHint, 2, kInputFloat4, nullptr, 0), kKitOk);
    ASSERT_EQ(Compute(output), kKitOk); // the hint changed nothing
    ASSERT_EQ(EngineHandlePushInput(m_Engine, kPushValue, 2, kInputFloat4, tint, 0), kKitOk);
    ASSERT_EQ(Compute(output), kKitOk);
    ASSERT_EQ(EngineHandlePushInput(m_Engine, kPushValue, 1, kInputInt1, &seed, 0), kKitOk);
    ASSERT_EQ(Compute(output), kKitOk);
    ASSERT_EQ(m_Outputs.size(), 4u);

    EXPECT_EQ(m_Outputs[1].pixels, m_Outputs[0].pixels);
    for (size_t t = 0; t < 64; ++t)
    {
        EXPECT_EQ(m_Outputs[2].pixels[t * 4], m_Outputs[0].pixels[t * 4]) << t;
        EXPECT_EQ(m_Outputs[2].pixels[t * 4 + 1], 0) << t;
    }
    EXPECT_NE(m_Outputs[3].pixels, m_Outputs[2].pixels); // another seed, another grain
    InputDescription description;
    ASSERT_EQ(EngineHandleGetInputDesc(m_Engine, 1, &description), kKitOk);
    EXPECT_EQ(description.value[0], 2.0f);
}

TEST_F(TexkitEngine, SyncTellsPendingComputedAndIdleAndAFailedAllocationDeliversNothing)
{
    ASSERT_EQ(Push("graph G\n  input 1 $outputsize int2 1 1\n  output 2 o\n    fill 1 1 1 1\nend\n"), kKitOk);
    const uint32_t output = Shuffle(2);
    ASSERT_EQ(LinkerHandleSelectOutputs(m_Handle, kSelectOne, output), kKitOk);
    LinkAndInit();
    uint32_t state = 0;
    ASSERT_EQ(EngineHandleSync(m_Engine, 0, &state), kKitOk);
    EXPECT_EQ(state, kSyncIdle);
    const uint32_t twice[2] = {output, output};
    ASSERT_EQ(EngineHandlePushOutputs(m_Engine, kOutputsByIdentifier, twice, 2, 0), kKitOk);
    const uint32_t unknown = 99;
    EXPECT_EQ(EngineHandlePushOutputs(m_Engine, kOutputsByIdentifier, &unknown, 1, 0), kKitUnknownIdentifier);
    ASSERT_EQ(EngineHandleSync(m_Engine, 0, &state), kKitOk);
    EXPECT_EQ(state, kSyncPending);
    ASSERT_EQ(EngineHandleStart(m_Engine, 0), kKitOk);
    EXPECT_EQ(m_Outputs.size(), 1u); // queued twice, computed once
    ASSERT_EQ(EngineHandleSync(m_Engine, 0, &state), kKitOk);
    EXPECT_EQ(state, kSyncComputed);
    ASSERT_EQ(EngineHandleSync(m_Engine, 0, &state), kKitOk);
    EXPECT_EQ(state, kSyncIdle);

    s_FailAllocations = true;
    EXPECT_EQ(Compute(output), kKitOutOfMemory);
    EXPECT_EQ(m_Outputs.size(), 1u);

    uint8_t record[kResourceRecordSize] = {};
    std::memset(record + 4, 1, 32);
    record[4] = record[6] = 9;
    ASSERT_EQ(EngineHandleSwitchResources(m_Engine, true, record), kKitOk);
    int processors = 0;
    ASSERT_EQ(EngineHandleGetProcessorsInUse(m_Engine, &processors), kKitOk);
    EXPECT_EQ(processors, 2);
}

TEST_F(TexkitEngine, AnImageInputIsStretchedOverItsLayerOnceItHasPixels)
{
    ASSERT_EQ(Push("graph G\n"
                   "  input 1 $outputsize int2 2 1\n"
                   "  input 3 picture image\n"
                   "  output 2 o\n"
                   "    image @picture\n"
                   "end\n"),
              kKitOk);
    const uint32_t output = Shuffle(2);
    ASSERT_EQ(LinkerHandleSelectOutputs(m_Handle, kSelectOne, output), kKitOk);
    LinkAndInit();

    // Nothing pushed yet: the layer paints transparent black.
    ASSERT_EQ(Compute(output), kKitOk);
    ASSERT_EQ(m_Outputs.size(), 1u);
    EXPECT_EQ(m_Outputs[0].pixels, Bytes(4 * 2 * 4, 0));

    // 2 x 2, top row first, rows 12 bytes apart.
    const uint8_t a[4] = {10, 20, 30, 40}, b[4] = {50, 60, 70, 80}, c[4] = {1, 2, 3, 4}, d[4] = {5, 6, 7, 8};
    uint8_t rows[24] = {};
    std::memcpy(rows, a, 4);
    std::memcpy(rows + 4, b, 4);
    std::memcpy(rows + 12, c, 4);
    std::memcpy(rows + 16, d, 4);
    ImageDescriptor picture;
    picture.width = 2;
    picture.height = 2;
    picture.rowBytes = 12;
    picture.pixels = rows;
    ImageDescriptor wrongFormat = picture;
    wrongFormat.format = 1;
    ImageDescriptor shortRows = picture;
    shortRows.rowBytes = 4;
    EXPECT_EQ(EngineHandlePushInput(m_Engine, kPushValue, 1, kInputImage, &wrongFormat, 0), kKitBadArgument);
    EXPECT_EQ(EngineHandlePushInput(m_Engine, kPushValue, 1, kInputImage, &shortRows, 0), kKitBadArgument);
    EXPECT_EQ(EngineHandlePushInput(m_Engine, kPushValue, 1, kInputFloat4, &picture, 0), kKitBadInputType);
    ASSERT_EQ(EngineHandlePushInput(m_Engine, kPushValue, 1, kInputImage, &picture, 0), kKitOk);
    std::memset(rows, 0xEE, sizeof(rows)); // the kit keeps its own copy

    ASSERT_EQ(Compute(output), kKitOk);
    ASSERT_EQ(m_Outputs.size(), 2u);
    // The output's rows count from the bottom: the picture's last row first.
    const Bytes expected[8] = {Bytes(c, c + 4), Bytes(c, c + 4), Bytes(d, d + 4), Bytes(d, d + 4),
                               Bytes(a, a + 4), Bytes(a, a + 4), Bytes(b, b + 4), Bytes(b, b + 4)};
    for (size_t t = 0; t < 8; ++t)
        EXPECT_EQ(Texel(1, t), expected[t]) << "texel " << t;
}
