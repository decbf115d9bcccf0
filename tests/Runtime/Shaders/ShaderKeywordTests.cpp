/*
 * Checks the process-wide keyword table, which gives each keyword name an index, and the 128-bit
 * sets built from those indices. Built-in names take 0 to 31 and new names follow in the order
 * they are first asked for, until the limit refuses them with -1. The table is static state shared
 * by the tests, so the fixture rebuilds it around each one. CachedIndex remembers an index across
 * calls and has to notice when the table behind it was replaced, also while other threads use it.
 */
#include "Runtime/Modules/InitCleanup.h"
#include "Runtime/Modules/ModuleCallbacks.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/Shaderform/SubProgramRecord.h"
#include "tests/Runtime/Shaders/Shaderform/SubProgramRecordWriter.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Gives each test a table holding just the built-ins. The logged-once messages are cleared as
// well, because a refusal logged by an earlier test would otherwise stay silent in the next.
class ShaderKeywordTable : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The logged-once set is built at runtime start-up.
        RunStartupCallbacks();
        ShaderKeywords::Destroy();
        ShaderKeywords::Create();
        ClearLoggedOnceMessages();
    }
    void TearDown() override { ShaderKeywords::Destroy(); }
};

TEST_F(ShaderKeywordTable, KeywordStringSetsOnlyTheNamedBits)
{
    ShaderKeywordSet set;
    // Bit 100 is set beforehand to show that parsing replaces the set's contents instead of adding
    // to them. Repeated, leading and trailing spaces produce no keywords.
    set.Enable(100);
    ShaderKeywords::ParseKeywordString("  FOG_EXP   SPOT ", set);
    ShaderKeywordSet expected;
    expected.Enable(21);
    expected.Enable(0);
    EXPECT_EQ(set, expected);
    ShaderKeywords::ParseKeywordString("", set);
    EXPECT_TRUE(set.IsEmpty());
}

// Asking for an unknown name registers it, and asking again returns the same index without using
// another slot: 32 built-ins and two new names make 34.
TEST_F(ShaderKeywordTable, NewNamesFollowTheBuiltins)
{
    EXPECT_EQ(ShaderKeywords::GetIndex("ETC1_EXTERNAL_ALPHA"), 31);
    EXPECT_EQ(ShaderKeywords::GetIndex("_MY_FIRST_KEYWORD"), 32);
    EXPECT_EQ(ShaderKeywords::GetIndex("_MY_FIRST_KEYWORD"), 32);
    EXPECT_EQ(ShaderKeywords::GetIndex("_MY_SECOND_KEYWORD"), 33);
    EXPECT_EQ(ShaderKeywords::Count(), 34);
}

TEST_F(ShaderKeywordTable, BeyondTheLimitNamesAreReportedOnceAndSetNoBit)
{
    LogCapture log;
    // Fills the 96 slots left after the built-ins, indices 32 to 127.
    for (int i = ShaderKeywords::Count(); i < ShaderKeywordSet::kMaxKeywords; ++i)
        ShaderKeywords::GetIndex(("_FILL_" + std::to_string(i)).c_str());
    ASSERT_EQ(ShaderKeywords::Count(), 128);

    for (int attempt = 0; attempt < 3; ++attempt)
        EXPECT_EQ(ShaderKeywords::GetIndex("_ONE_TOO_MANY"), -1);
    ShaderKeywordSet set;
    // A refused name must not stop the parse: SPOT after it still sets bit 0. This is also the
    // fourth request for the refused name, yet a single message is expected.
    ShaderKeywords::ParseKeywordString("_ONE_TOO_MANY SPOT", set);
    EXPECT_EQ(ShaderKeywords::Count(), 128);

    ShaderKeywordSet expected;
    expected.Enable(0);
    EXPECT_EQ(set, expected);
    const std::vector<std::string> messages = log.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_THAT(messages[0],
                ::testing::StartsWith("Maximum number (128) of shader keywords exceeded, keyword "
                                      "_ONE_TOO_MANY will be ignored.\nYou will have to delete some "
                                      "shaders or make them use less keywords.\nKeywords used in project "
                                      "now: DIRECTIONAL DIRECTIONAL_COOKIE"));
}

// Of the 4000 names, 96 fit and 3904 are refused. Were the whole table listed with every refusal,
// a small record could produce a huge log.
TEST_F(ShaderKeywordTable, ARecordOfThousandsOfNewNamesLogsInProportionToItsSize)
{
    std::vector<std::string> names;
    for (int i = 0; i < 4000; ++i)
        names.push_back("_CRAFTED_KEYWORD_" + std::to_string(i));
    RecordWriter record = RecordStart(5, names, "abc");
    record.Word(0).Word(0).Word(1).String("").Word(0).Word(0).Word(0);

    // The second round repeats the first on a rebuilt table, so the same number of messages and
    // the full listing have to appear again.
    for (int tableBuilt = 0; tableBuilt < 2; ++tableBuilt)
    {
        SCOPED_TRACE(tableBuilt);
        LogCapture log;
        ASSERT_NE(Shaderform::DecodeSubProgramRecord(record.bytes), nullptr);
        ASSERT_EQ(ShaderKeywords::Count(), 128);
        const std::vector<std::string> messages = log.TakeMessages();
        // Each refused name once; the whole table only with the first of them.
        ASSERT_EQ(messages.size(), names.size() - 96);
        EXPECT_THAT(messages[0], ::testing::HasSubstr("Keywords used in project now: DIRECTIONAL"));
        size_t logged = 0;
        for (const std::string& message : messages)
            logged += message.size();
        // The first message carries the table listing and is left out; the remaining ones together
        // must stay below four times the record's size.
        EXPECT_LT(logged - messages[0].size(), 4 * record.bytes.size());
        EXPECT_EQ(messages.back(),
                  "Maximum number (128) of shader keywords exceeded, keyword _CRAFTED_KEYWORD_3999 "
                  "will be ignored.");
        // A table built afresh that fills up again lists itself again.
        ShaderKeywords::Destroy();
        ShaderKeywords::Create();
        ClearLoggedOnceMessages();
    }
}

// Checks that racing registrations of one name end in one index, whichever thread comes first.
TEST_F(ShaderKeywordTable, ThreadsRegisteringTheSameNamesAgree)
{
    constexpr int kThreads = 4;
    constexpr int kNames = 40;
    // Each thread writes only its own row, and the rows are read after the joins, so the results
    // need no lock.
    std::vector<std::vector<int>> indices(kThreads, std::vector<int>(kNames));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [t, &indices]
            {
                for (int n = 0; n < kNames; ++n)
                {
                    // Threads start at names 0, 10, 20 and 30 and wrap around, so they register
                    // the same names in different orders at the same time.
                    const int which = (n + t * 10) % kNames;
                    indices[t][which] =
                        ShaderKeywords::GetIndex(("_THREADED_" + std::to_string(which)).c_str());
                }
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int n = 0; n < kNames; ++n)
    {
        for (int t = 1; t < kThreads; ++t)
            EXPECT_EQ(indices[t][n], indices[0][n]);
    }
    // 32 + 40 = 72: no name was registered twice by competing threads.
    EXPECT_EQ(ShaderKeywords::Count(), ShaderKeywords::kBuiltinKeywordCount + kNames);
}

// A kept index belongs to the table that gave it: a table built again
// numbers its names in the order they come, and a name refused for the
// limit is asked again (and registered once there is room).
TEST_F(ShaderKeywordTable, AKeptIndexIsLookedUpAgainInARebuiltTable)
{
    // Constructing the object registers nothing. "_KEPT_FIRST" therefore takes 32, and the name
    // gets 33 only at the first Get.
    const ShaderKeywords::CachedIndex kept("_KEPT_SECOND");
    ShaderKeywords::GetIndex("_KEPT_FIRST");
    EXPECT_EQ(kept.Get(), 33);
    EXPECT_EQ(kept.Get(), 33);

    ShaderKeywords::Destroy();
    // There is no Create here: the lookup itself brings a table into being. The kept name is now
    // asked for first, so the two numbers swap.
    EXPECT_EQ(kept.Get(), 32) << "a destroyed table's indices no longer hold";
    EXPECT_EQ(ShaderKeywords::GetIndex("_KEPT_FIRST"), 33);

    ShaderKeywords::Destroy();
    ShaderKeywords::Create();
    EXPECT_EQ(kept.Get(), 32) << "a new table numbers the name afresh";

    const ShaderKeywords::CachedIndex builtin("SPOT");
    EXPECT_EQ(builtin.Get(), 0);

    ShaderKeywords::Destroy();
    ShaderKeywords::Create();
    // Fills the table, so that the next name is refused.
    for (int i = ShaderKeywords::Count(); i < ShaderKeywordSet::kMaxKeywords; ++i)
        ShaderKeywords::GetIndex(("_FILL_" + std::to_string(i)).c_str());
    const ShaderKeywords::CachedIndex late("_KEPT_LATE");
    EXPECT_EQ(late.Get(), -1);
    ShaderKeywords::Destroy();
    ShaderKeywords::Create();
    // Had -1 been remembered like a valid index, the name would stay refused although the new
    // table has room.
    EXPECT_EQ(late.Get(), 32) << "a refused name is not kept";
}

// Tables torn down and built again while other threads use the kept
// index: a thread only ever sees an index the name had in some table, and
// once the table stops changing the kept index is the table's own.
TEST_F(ShaderKeywordTable, AKeptIndexStaysTheTablesOwnWhileThreadsUseItAcrossRebuilds)
{
    // One object is shared by the four workers and the rebuilding thread, so its remembered index
    // is read and refreshed concurrently.
    static const ShaderKeywords::CachedIndex kept("_CHURNED");
    constexpr int kThreads = 4;
    constexpr int kRebuilds = 5000;
    std::atomic<bool> stop{false};
    // Workers only count unexpected values; the check itself is made on the main thread after they
    // have finished.
    std::atomic<int> strayIndices{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            [&]
            {
                while (!stop.load(std::memory_order_relaxed))
                {
                    const int index = kept.Get();
                    // Named right after the built-ins, or after the one
                    // name a rebuild may register first.
                    if (index != ShaderKeywords::kBuiltinKeywordCount &&
                        index != ShaderKeywords::kBuiltinKeywordCount + 1)
                        strayIndices.fetch_add(1, std::memory_order_relaxed);
                }
            });
    for (int rebuild = 0; rebuild < kRebuilds; ++rebuild)
    {
        ShaderKeywords::Destroy();
        ShaderKeywords::Create();
        // Every second rebuild registers another name, which can push "_CHURNED" from 32 to 33. An
        // index kept from the previous table would then be wrong, not right by coincidence.
        if (rebuild % 2 == 1)
            ShaderKeywords::GetIndex("_CHURN_FIRST");
        // Only this thread rebuilds: between rebuilds the table's numbering holds.
        const int own = ShaderKeywords::GetIndex("_CHURNED");
        EXPECT_EQ(kept.Get(), own) << "rebuild " << rebuild;
    }
    // Relaxed order is enough for the flag, since it publishes no other data and the joins order
    // the final reads.
    stop.store(true, std::memory_order_relaxed);
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(strayIndices.load(), 0);
    EXPECT_EQ(kept.Get(), ShaderKeywords::GetIndex("_CHURNED"));
}

// A refused keyword has index -1, so out-of-range indices do reach a set. They must be ignored,
// because using them would touch memory outside its words.
TEST(ShaderKeywordSets, IndicesOutsideTheSetAreSkipped)
{
    ShaderKeywordSet set;
    set.Enable(-1);
    set.Enable(128);
    set.Enable(1000);
    EXPECT_TRUE(set.IsEmpty());
    set.Enable(127);
    // 127 = 3 * 32 + 31, the top bit of the last word.
    EXPECT_EQ(set.words[3], 0x80000000u);
    EXPECT_FALSE(set.IsEnabled(-1));
}

TEST(ShaderModule, StartupBuildsTheKeywordTableAndShutdownFreesIt)
{
    // Works without the fixture, so a table left by an earlier test is removed first; otherwise
    // the count could include its names.
    ShaderKeywords::Destroy();
    RunModuleCreationCallbacks();
    EXPECT_EQ(ShaderKeywords::Count(), ShaderKeywords::kBuiltinKeywordCount);
    ShaderKeywords::GetIndex("_MODULE_KEYWORD");
    RunModuleDestructionCallbacks();
    RunModuleCreationCallbacks();
    // "_MODULE_KEYWORD" raised the count to 33. Being back at the built-in count shows that
    // shutdown dropped the old table and startup built a new one.
    EXPECT_EQ(ShaderKeywords::Count(), ShaderKeywords::kBuiltinKeywordCount);
}
} // namespace
