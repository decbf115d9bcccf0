/*
 * Checks the command table by itself and then the writer's use of it. Lookup by id and the rules
 * that flags and group sizes must keep are tested over the table. After that, commands are written
 * to a growable recording with matching and mismatching groups, where Finish and IsComplete report
 * whether what was written agrees with the entry for that id.
 */
#include "Runtime/GfxDevice/Threaded/GfxCommandRecord.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandTable.h"
#include "Runtime/Jobs/BlockingRingStream.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
TEST(GfxCommandTable, HoldsEveryIdButTheUnusedOnes)
{
    const std::set<uint32_t> unused = {10002, 10092, 10107, 10108, 10109, 10110, 10111, 10112, 10118,
                                       10119, 10120, 10121, 10122, 10123, 10124, 10125, 10126, 10148};
    // The loop runs one id past each end of the table, so 10000 and 10164 check that lookup
    // outside the range gives null.
    for (uint32_t id = 10000; id <= 10164; ++id)
    {
        const bool expected = id >= 10001 && id <= 10163 && unused.count(id) == 0;
        const GfxCommandSpec* spec = FindGfxCommand(id);
        EXPECT_EQ(spec != nullptr, expected) << id;
        if (spec != nullptr)
        {
            EXPECT_EQ(spec->id, id);
        }
    }
}

TEST(GfxCommandTable, EveryCommandTheClientWaitsForIsAnsweredAndEveryGroupIsWholeWords)
{
    size_t count = 0;
    const GfxCommandSpec* table = GetGfxCommandTable(count);
    for (size_t i = 0; i < count; ++i)
    {
        const GfxCommandSpec& spec = table[i];
        if (spec.Has(kGfxCommandWaits))
        {
            // A wait without a reply blocks the main thread for ever, and a
            // waiting writer must have published what the worker is to read.
            EXPECT_TRUE(spec.Has(kGfxCommandReplies)) << spec.operation;
            EXPECT_TRUE(spec.Has(kGfxCommandPublishes)) << spec.operation;
        }
        for (int g = 0; g < spec.groupCount; ++g)
        {
            // Words are the unit of the stream, so a group of, say, 6 bytes would leave whatever
            // follows it off the word grid.
            EXPECT_EQ(spec.groups[g].bytes % 4, 0) << spec.operation << " group " << g;
            // Only fixed groups must have a size here; groups of other kinds may state 0 bytes.
            if (spec.groups[g].kind == GfxGroupKind::kFixed)
            {
                EXPECT_GT(spec.groups[g].bytes, 0) << spec.operation << " group " << g;
            }
        }
    }
}

struct LayoutCase
{
    const char* name;
    uint32_t id;
    // Members written into the first fixed group, in words.
    int words;
    bool matches;
};

class GfxCommandLayout : public testing::TestWithParam<LayoutCase>
{
};

// A client writing a group the worker will not read the same way corrupts
// the stream at the ring's end: it is reported at the writer.
TEST_P(GfxCommandLayout, AGroupOfAnotherSizeThanTheTablesIsReported)
{
    BlockingRingStream recording;
    ASSERT_TRUE(recording.Create(kRingStreamGrowable, 0));
    GfxCommandWriter writer(recording);
    LogCapture log;
    GfxCommandOut out(writer, GetParam().id);
    GfxGroupWriter group = out.Group();
    for (int i = 0; i < GetParam().words; ++i)
        group.Put(uint32_t(i));
    // Both answers are needed: Finish judges the command as a whole and IsComplete the group.
    // Seven words, 28 bytes, satisfy command 10004, while six leave its group short.
    EXPECT_EQ(out.Finish() && group.IsComplete(), GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(Commands, GfxCommandLayout,
                         testing::Values(LayoutCase{"ClearOfSevenWords", 10004, 7, true},
                                         LayoutCase{"ClearOfSixWords", 10004, 6, false},
                                         LayoutCase{"ViewportOfFourWords", 10023, 4, true},
                                         LayoutCase{"ViewportOfFiveWords", 10023, 5, false},
                                         LayoutCase{"BareCommandGivenAGroup", 10068, 1, false}),
                         [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

TEST(GfxCommandLayout, AStencilStateLeftWithoutItsReferenceIsReported)
{
    BlockingRingStream recording;
    ASSERT_TRUE(recording.Create(kRingStreamGrowable, 0));
    GfxCommandWriter writer(recording);
    LogCapture log;
    GfxCommandOut out(writer, 10015);
    // The writer's address merely serves as some pointer to store. The command is finished after
    // this one group, which leaves out the reference that its entry also asks for.
    out.Group().PutRef(&writer);
    EXPECT_FALSE(out.Finish());
    EXPECT_EQ(log.TakeMessages(),
              std::vector<std::string>{"Threaded device command does not match its table entry"});
}
} // namespace
