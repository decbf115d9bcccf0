/*
 * Checks the table that maps script classes to class IDs, with -1 as the answer for a class it
 * does not hold. The first test runs the plain lookup over made-up addresses at several table
 * sizes. The second runs the cached lookup over real classes, with two tables that compete for the
 * same cached answer.
 */
#include "Runtime/Mono/ScriptClassIDTable.h"

#include "platform/brisol/String.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Addresses only: the table never looks inside a class.
ScriptingClassPtr ClassAt(std::vector<char>& storage, size_t index)
{
    // Entries are 16 bytes apart, so index 3 is storage.data() + 48 and no two indexes share an
    // address.
    return reinterpret_cast<ScriptingClassPtr>(storage.data() + index * 16);
}

TEST(ScriptClassIDTable, FindsEveryClassOnceWithTheFirstPairWinning)
{
    for (size_t count : {size_t{0}, size_t{1}, size_t{3}, size_t{1000}})
    {
        SCOPED_TRACE(count);
        // The two extra slots give addresses that are not put in the table, for the lookups that
        // must fail. They also keep the storage non-empty when count is 0.
        std::vector<char> storage((count + 2) * 16);
        std::vector<std::pair<ScriptingClassPtr, int32_t>> pairs;
        for (size_t index = 0; index < count; ++index)
            pairs.emplace_back(ClassAt(storage, index), static_cast<int32_t>(index) + 100);
        // Later pairs of a class already there, and null classes, change nothing.
        for (size_t index = 0; index < count; index += 7)
            pairs.emplace_back(ClassAt(storage, index), -5);
        pairs.emplace_back(nullptr, 42);

        ScriptClassIDTable table;
        EXPECT_EQ(table.Find(ClassAt(storage, 0)), -1);
        table.Build(pairs);
        for (size_t index = 0; index < count; ++index)
            ASSERT_EQ(table.Find(ClassAt(storage, index)), static_cast<int32_t>(index) + 100) << index;
        EXPECT_EQ(table.Find(ClassAt(storage, count)), -1);
        EXPECT_EQ(table.Find(ClassAt(storage, count + 1)), -1);
        EXPECT_EQ(table.Find(nullptr), -1);

        table.Clear();
        if (count > 0)
        {
            EXPECT_EQ(table.Find(ClassAt(storage, 0)), -1);
        }
    }
}

// The cached lookup keeps its answer in the class itself, so real classes.
TEST(ScriptClassIDTable, ACachedAnswerHoldsOnlyForTheTableAndTheBuildThatGaveIt)
{
    const ScriptingClassPtr text = brisol::String::StaticClass();
    const ScriptingClassPtr object = brisol::Object::StaticClass();
    ScriptClassIDTable first;
    ScriptClassIDTable second;
    EXPECT_EQ(first.FindNativeClassCached(text).classID, -1) << "a table never built holds nothing";
    first.Build({{text, 100}});
    second.Build({{text, 200}, {object, 300}});

    // Asked twice, the second answer is the cached one.
    for (int ask = 0; ask < 2; ++ask)
        EXPECT_EQ(first.FindNativeClassCached(text).classID, 100) << ask;
    for (int ask = 0; ask < 2; ++ask)
        EXPECT_EQ(second.FindNativeClassCached(text).classID, 200) << ask;
    // The first table's miss for this class must not become the second table's answer, which is
    // 300.
    EXPECT_EQ(first.FindNativeClassCached(object).classID, -1);
    EXPECT_EQ(second.FindNativeClassCached(object).classID, 300);
    EXPECT_EQ(second.FindNativeClassCached(object).matchesExactly,
              second.FindNativeClass(object).matchesExactly);

    // Building again must make older answers invalid, so the result is 101 and not 100. Clear must
    // likewise drop the 101 that was just given.
    first.Build({{text, 101}});
    EXPECT_EQ(first.FindNativeClassCached(text).classID, 101);
    first.Clear();
    EXPECT_EQ(first.FindNativeClassCached(text).classID, -1);
    EXPECT_EQ(first.FindNativeClassCached(nullptr).classID, -1);
}
} // namespace
