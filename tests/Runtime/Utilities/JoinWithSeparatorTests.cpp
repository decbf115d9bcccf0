/*
 * Checks that two texts are joined with the separator only when neither is empty, and that a
 * result can serve as the base of the next join.
 */
#include "Runtime/Utilities/JoinWithSeparator.h"

#include <gtest/gtest.h>

#include <string_view>

TEST(JoinWithSeparator, PutsTheSeparatorOnlyBetweenTwoNonEmptyParts)
{
    struct Case
    {
        const char* base;
        const char* separator;
        const char* tail;
        const char* expected;
    };
    const Case cases[] = {
        {"a", ", ", "b", "a, b"},
        {"", ", ", "b", "b"},
        {"a", ", ", "", "a"},
        {"", ", ", "", ""},
        {"a", "", "b", "ab"},
        // Past the in-object capacity on every side.
        {"Assets/Textures", " :: ", "Environment/Desert", "Assets/Textures :: Environment/Desert"},
    };
    for (const Case& c : cases)
    {
        const EngineString joined = JoinWithSeparator(c.base, c.separator, c.tail);
        EXPECT_EQ(std::string_view(joined), c.expected) << c.base << " | " << c.tail;
        // The view compares just size() characters, so the terminator behind them needs a check of
        // its own.
        EXPECT_EQ(joined.c_str()[joined.size()], '\0');
    }
}

TEST(JoinWithSeparator, AcceptsItsResultAsBase)
{
    EngineString path("one");
    // Each join finishes before the assignment replaces path, so the old text can still be read as
    // the base.
    for (const char* part : {"two", "three", "four", "five"})
        path = JoinWithSeparator(path, "/", part);
    EXPECT_EQ(std::string_view(path), "one/two/three/four/five");
}
