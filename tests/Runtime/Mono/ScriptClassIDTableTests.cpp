#include "Runtime/Mono/ScriptClassIDTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Addresses only: the table never looks inside a class.
ScriptingClassPtr ClassAt(std::vector<char>& storage, size_t index)
{
    return reinterpret_cast<ScriptingClassPtr>(storage.data() + index * 16);
}

TEST(ScriptClassIDTable, FindsEveryClassOnceWithTheFirstPairWinning)
{
    for (size_t count : {size_t{0}, size_t{1}, size_t{3}, size_t{1000}})
    {
        SCOPED_TRACE(count);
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
            EXPECT_EQ(table.Find(ClassAt(storage, 0)), -1);
    }
}
} // namespace
