#include "tests/platform/texkit/KitFixture.h"

#include "platform/texkit/KitPackage.h"

using namespace texkit;

namespace
{
// Two packages whose identifiers clash with each other's.
const std::string kFirst = "graph A\n"
                           "  input 1 $outputsize int2 1 1\n"
                           "  output 10 colour\n"
                           "    fill 1 0 0 1\n"
                           "end\n";
const std::string kSecond = "graph B\n"
                            "  input 1 $outputsize int2 2 2\n"
                            "  input 2 tint float4 0 1 0 1\n"
                            "  output 10 colour\n"
                            "    fill @tint @tint.1 @tint.2 @tint.3\n"
                            "end\n";

class TexkitLinker : public KitFixture
{
protected:
    int PushBoth()
    {
        const int first = Push(kFirst);
        return first != kKitOk ? first : Push(kSecond);
    }
};
} // namespace

TEST_F(TexkitLinker, RenumbersEveryClashingIdentifierAboveAllInUseAndTellsTheCallback)
{
    ASSERT_EQ(PushBoth(), kKitOk);
    EXPECT_EQ(s_Renumberings,
              (std::vector<Renumbering>{{kRenumberedOutput, 10, 11}, {kRenumberedInput, 1, 12}}));
    // The same package again: every identifier of the second copy is new.
    s_Renumberings.clear();
    ASSERT_EQ(PushBoth(), kKitOk);
    EXPECT_EQ(s_Renumberings, (std::vector<Renumbering>{{kRenumberedOutput, 10, 13},
                                                        {kRenumberedInput, 1, 14},
                                                        {kRenumberedOutput, 10, 15},
                                                        {kRenumberedInput, 1, 16},
                                                        {kRenumberedInput, 2, 17}}));
    // The renumbered output of the last copy computes with its own graph's inputs.
    const uint32_t output = Shuffle(15);
    EXPECT_EQ(output, 18u);
    ASSERT_EQ(LinkerHandleSelectOutputs(m_Handle, kSelectOne, output), kKitOk);
    LinkAndInit();
    ASSERT_EQ(Compute(output), kKitOk);
    ASSERT_EQ(m_Outputs.size(), 1u);
    EXPECT_EQ(m_Outputs[0].result.width, 4);
    EXPECT_EQ(std::vector<uint8_t>(m_Outputs[0].pixels.begin(), m_Outputs[0].pixels.begin() + 4),
              (std::vector<uint8_t>{0, 255, 0, 255}));
}

TEST_F(TexkitLinker, RefusesWhatItCannotLink)
{
    EXPECT_EQ(Push("graph A\n"), kKitBadPackage);
    EXPECT_EQ(Push("select 3\n"), kKitBadPackage);
    const void* bytes = nullptr;
    size_t count = 0;
    EXPECT_EQ(LinkerHandleLink(m_Handle, &bytes, &count), kKitNothingSelected) << "nothing pushed";
    ASSERT_EQ(PushBoth(), kKitOk);
    EXPECT_EQ(LinkerHandleSelectOutputs(m_Handle, kSelectOne, 99), kKitUnknownIdentifier);
    EXPECT_EQ(LinkerHandleSelectOutputs(m_Handle, 3, 10), kKitBadArgument);
    const int32_t values[4] = {1, 1, 0, 0};
    EXPECT_EQ(LinkerHandleFixInput(m_Handle, 99, values), kKitUnknownIdentifier);

    ChannelDescription description{};
    for (uint32_t c = 0; c < 4; ++c)
        description.channels[c] = {10, c, 0, 1};
    uint32_t id = 0;
    for (uint32_t format : {2u, 5u, 12u})
        EXPECT_EQ(LinkerHandleCreateShuffledOutput(m_Handle, description, format, 0, 2, &id),
                  kKitBadArgument);
    description.channels[3].source = 12; // an input, not an output
    EXPECT_EQ(LinkerHandleCreateShuffledOutput(m_Handle, description, 0, 0, 2, &id), kKitUnknownIdentifier);
    description.channels[3] = {10, 4, 0, 1};
    EXPECT_EQ(LinkerHandleCreateShuffledOutput(m_Handle, description, 0, 0, 2, &id), kKitBadArgument);
}

TEST_F(TexkitLinker, SelectedOutputsBringTheirShufflesAndNoSelectionLinksEverything)
{
    ASSERT_EQ(PushBoth(), kKitOk);
    const uint32_t ofA = Shuffle(10);
    const uint32_t ofB = Shuffle(11);
    ASSERT_EQ(LinkerHandleSelectOutputs(m_Handle, kSelectOne, 10), kKitOk);
    LinkAndInit();
    EXPECT_EQ(Compute(ofA), kKitOk);
    EXPECT_EQ(Compute(ofB), kKitUnknownIdentifier) << "B's output was not selected";
    EXPECT_EQ(m_Linked.find("graph B"), std::string::npos) << m_Linked;

    // Unselected again: every graph output links (not the shuffles).
    ASSERT_EQ(LinkerHandleSelectOutputs(m_Handle, kUnselectAll, 0), kKitOk);
    EngineHandleRelease(m_Engine);
    m_Engine = nullptr;
    LinkAndInit();
    EXPECT_EQ(Compute(10), kKitOk);
    EXPECT_EQ(Compute(11), kKitOk);
    EXPECT_EQ(Compute(ofA), kKitUnknownIdentifier);
}

TEST_F(TexkitLinker, LinksOnlyTheSelectedGraphsAndTurnsFixedInputsIntoConstants)
{
    ASSERT_EQ(PushBoth(), kKitOk);
    const int32_t size[4] = {3, 0, 0, 0};
    ASSERT_EQ(LinkerHandleFixInput(m_Handle, 12, size), kKitOk); // B's "$outputsize"
    EXPECT_EQ(LinkerHandleFixInput(m_Handle, 12, size), kKitUnknownIdentifier);
    const uint32_t output = Shuffle(11);
    ASSERT_EQ(LinkerHandleSelectOutputs(m_Handle, kSelectOne, output), kKitOk);
    LinkAndInit();

    // Only B's tint is left to set.
    InputDescription description;
    ASSERT_EQ(EngineHandleGetInputDesc(m_Engine, 0, &description), kKitOk);
    EXPECT_EQ(description.identifier, 2u);
    EXPECT_EQ(description.type, kInputFloat4);
    EXPECT_EQ(description.value[1], 1.0f);
    EXPECT_EQ(EngineHandleGetInputDesc(m_Engine, 1, &description), kKitUnknownIdentifier);

    ASSERT_EQ(Compute(output), kKitOk);
    ASSERT_EQ(m_Outputs.size(), 1u);
    EXPECT_EQ(m_Outputs[0].result.width, 8);
    EXPECT_EQ(m_Outputs[0].result.height, 1);
    EXPECT_EQ(m_Linked.find("graph A"), std::string::npos) << m_Linked;
}
