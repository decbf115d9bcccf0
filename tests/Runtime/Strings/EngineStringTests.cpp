/*
 * Checks a string that keeps up to 10 characters in place and longer text in a heap block under
 * its memory label. Construction and reserve size the block from the length, while growth also
 * takes at least twice the old capacity. The capacities follow from blocks in multiples of 16
 * bytes with one byte kept for the terminator. Further tests cover sources that overlap the string
 * itself, comparison, editing, length limits and the allocator that serves the blocks.
 */
#include "Runtime/Strings/EngineString.h"

#include "Runtime/Allocator/MemoryManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
// Live blocks of the allocator that serves a label, to see that a string's
// blocks come and go under its own label.
size_t LiveBlocksOf(MemLabelId label)
{
    // Blocks of other users may be counted as well, so tests compare with a count taken beforehand
    // instead of expecting an absolute number.
    return GetMemoryLabelManager().AllocatorForLabel(label)->AllocationCount();
}

// Repeats the alphabet, so shifted or cut text shows up as a mismatch.
std::string Text(size_t length)
{
    std::string text;
    for (size_t i = 0; i < length; ++i)
        text.push_back(static_cast<char>('a' + i % 26));
    return text;
}

TEST(EngineString, ConstructionPicksTheFormAndTheBlockSizeFromTheLength)
{
    struct Case
    {
        size_t length;
        bool isShort;
        size_t capacity;
    };
    // Heap capacity is length + 1 rounded up to 16, minus 1. For 15 that is 16 - 1 = 15; for 16 it
    // is 32 - 1 = 31, because the terminator no longer fits the smaller block.
    const Case cases[] = {{0, true, 10},   {10, true, 10},  {11, false, 15}, {15, false, 15},
                          {16, false, 31}, {31, false, 31}, {32, false, 47}, {100, false, 111}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.length);
        const std::string text = Text(c.length);
        const EngineString s(text.data(), text.size());
        EXPECT_EQ(s.IsShort(), c.isShort);
        EXPECT_EQ(s.capacity(), c.capacity);
        EXPECT_EQ(std::string(s.c_str()), text) << "0-terminated";
    }
}

TEST(EngineString, AppendGrowsToAtLeastTwiceTheCapacity)
{
    struct Case
    {
        size_t startLength;
        size_t appended;
        size_t capacity;
    };
    // The larger of twice the old capacity and the needed length is then rounded like a
    // constructed length. For 10 + 30 that is max(20, 40) = 40, and 41 bytes round up to a 48-byte
    // block.
    const Case cases[] = {
        {15, 1, 31},  // max(2 × 15, 16) = 30 → a 32-byte block
        {10, 1, 31},  // leaving the short form: max(20, 11)
        {5, 5, 10},   // still fits in place
        {31, 1, 63},  // doubling
        {15, 40, 63}, // more than double: max(30, 55) = 55 → a 64-byte block
        {10, 30, 47}, // short to heap, more than double
        {20, 11, 31}, // exactly fills the capacity: no growth
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.startLength << " + " << c.appended);
        const std::string start = Text(c.startLength), added = Text(c.appended);
        EngineString s(start.data(), start.size());
        s.Append(added.data(), added.size());
        EXPECT_EQ(s.capacity(), c.capacity);
        EXPECT_EQ(std::string(s.c_str()), start + added);
    }
}

TEST(EngineString, AssignmentsThatFitKeepTheForm)
{
    EngineString s(Text(20).c_str());
    const char* block = s.data();
    // Five characters would fit in place, but assignment does not give up a block that is large
    // enough.
    s = "abcde";
    EXPECT_FALSE(s.IsShort());
    EXPECT_EQ(s.data(), block);
    EXPECT_EQ(s.size(), 5u);
    EXPECT_STREQ(s.c_str(), "abcde");

    s.AssignBytes(Text(40).data(), 40);
    EXPECT_EQ(s.capacity(), 63u) << "max(2 × 31, 40)";
}

TEST(EngineString, ReserveChangesTheCapacityBothWays)
{
    struct Case
    {
        const char* name;
        size_t startLength;
        size_t keptLength;
        size_t requested;
        bool isShort;
        size_t capacity;
    };
    // The target is the larger of the request and the current length. Keeping 8 characters and
    // asking for 3 gives 8, which fits in place; keeping 40 and asking for 0 gives 40, so a
    // 48-byte block.
    const Case cases[] = {
        {"heap text that fits moves back in place", 20, 8, 3, true, 10},
        {"short string grows to the rounded block", 5, 5, 20, false, 31},
        {"the length wins over a smaller request", 40, 40, 0, false, 47},
        {"heap shrinks to the rounded block", 100, 20, 0, false, 31},
        {"short request on a short string", 5, 5, 10, true, 10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string text = Text(c.startLength);
        TempString s(text.data(), text.size());
        s.resize(c.keptLength);
        s.reserve(c.requested);
        EXPECT_EQ(s.IsShort(), c.isShort);
        EXPECT_EQ(s.capacity(), c.capacity);
        EXPECT_EQ(std::string(s.c_str()), text.substr(0, c.keptLength));
    }
}

TEST(EngineString, ReserveToTheCurrentCapacityKeepsTheBlock)
{
    EngineString s(Text(20).c_str());
    const char* block = s.data();
    // 25 rounds up to a capacity of 31, which the string already has, so there is nothing to
    // reallocate.
    s.reserve(25);
    EXPECT_EQ(s.data(), block);
}

TEST(EngineString, ResizeAppendsFillOrCuts)
{
    EngineString s("abc");
    s.resize(14, 'x');
    EXPECT_STREQ(s.c_str(), "abcxxxxxxxxxxx");
    // Growth by resize doubles as well: max(20, 14) = 20 gives a 32-byte block, where 14 alone
    // would need just 16 bytes.
    EXPECT_EQ(s.capacity(), 31u);
    s.resize(2);
    EXPECT_STREQ(s.c_str(), "ab");
    EXPECT_EQ(s.capacity(), 31u) << "shrinking only cuts";
}

TEST(EngineString, OperationsWhoseSourceIsTheStringItself)
{
    EngineString grow("0123456789");
    // The source is the in-place text, which has to be read before the switch to the heap form
    // overwrites it.
    grow.Append(grow.data(), grow.size());
    EXPECT_STREQ(grow.c_str(), "01234567890123456789") << "appending itself while leaving the short form";

    // Starting long and cutting leaves spare capacity, so the append copies within one block
    // instead of moving to a new one.
    EngineString inPlace(Text(30).c_str());
    inPlace.resize(10);
    inPlace.Append(inPlace.data() + 2, 5);
    EXPECT_STREQ(inPlace.c_str(), "abcdefghijcdefg");

    EngineString overlap("abcdefghij");
    // Source positions 3 to 7 overlap target positions 0 to 4, so the copy must allow for overlap.
    overlap.AssignBytes(overlap.data() + 3, 5);
    EXPECT_STREQ(overlap.c_str(), "defgh");

    EngineString insert(Text(40).c_str());
    insert.resize(6);
    // Shifting the tail by three moves "bcdef" to position 4, where the source's last character
    // was. Reading the source after the shift would insert "cdb" instead of "cde".
    insert.insert(1, std::string_view(insert.data() + 2, 3));
    EXPECT_STREQ(insert.c_str(), "acdebcdef") << "the shifted tail must not corrupt the inserted text";
}

TEST(EngineString, ReplaceInsertAndEraseEdit)
{
    struct Case
    {
        const char* start;
        size_t position;
        size_t count;
        const char* with;
        const char* expected;
    };
    // Position 5 of "hello" is its end and still valid. A count of 100 is cut to the six
    // characters that remain.
    const Case cases[] = {
        {"hello world", 6, 5, "there", "hello there"},
        {"hello", 5, 0, ", a much longer world", "hello, a much longer world"},
        {"hello", 0, 0, ">> ", ">> hello"},
        {"hello world", 5, 100, "", "hello"},
        {"a long text on the heap", 2, 5, "", "a text on the heap"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.start);
        EngineString s(c.start);
        s.replace(c.position, c.count, c.with);
        EXPECT_STREQ(s.c_str(), c.expected);
        EXPECT_EQ(s.size(), std::strlen(c.expected));
    }
    EngineString s("abc");
    // The length is 3, so position 3 would be the end and 4 is the first one out of range.
    EXPECT_THROW(s.replace(4, 0, "x"), std::out_of_range);
    s.insert(1, 12, '-');
    EXPECT_STREQ(s.c_str(), "a------------bc");
}

TEST(EngineString, StringEqualsComparesLengthsThenBytesUpToAZero)
{
    EngineString heap(Text(20).c_str());
    // Assigning a short text keeps the heap form, which lets equal text be compared across the two
    // forms.
    heap = "abc";
    ASSERT_FALSE(heap.IsShort());

    struct Case
    {
        EngineString a, b;
        bool equal;
    };
    // Lengths are compared first, then bytes up to the first zero. Two five-byte strings that
    // differ only behind the zero are equal, while "ab" with length 2 is not equal to either.
    const Case cases[] = {
        {EngineString("abc"), EngineString("abd"), false},
        {EngineString("abc"), heap, true},
        {EngineString("ab\0xy", 5), EngineString("ab\0zz", 5), true},
        {EngineString("ab\0xy", 5), EngineString("ab", 2), false},
        {EngineString(""), EngineString(), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.a.data(), c.a.size()) + " / " + std::string(c.b.data(), c.b.size()));
        EXPECT_EQ(StringEquals(c.a, c.b), c.equal);
        EXPECT_EQ(c.a == c.b, c.equal);
    }
    EXPECT_TRUE(TempString("abc") == EngineString("abc"));
}

TEST(EngineString, OrderIsBytewiseWithTheShorterFirst)
{
    EXPECT_LT(EngineString("ab"), EngineString("abc"));
    EXPECT_LT(EngineString("abc"), EngineString("b"));
    EXPECT_LT(EngineString("Z"), EngineString("a"));
    EXPECT_LT(EngineString("a"), EngineString("\xff")) << "bytes compare unsigned";
}

TEST(EngineString, FormatCutsLongOutputAtTheBuffer)
{
    EXPECT_STREQ(TempString::Format("%s-%03d", "id", 7).c_str(), "id-007");
    const std::string longText = Text(12000);
    const TempString cut = TempString::Format("%s", longText.c_str());
    // 10239 characters and the terminator make 10240 bytes.
    EXPECT_EQ(cut.size(), 10239u);
    EXPECT_EQ(std::string(cut.c_str()), longText.substr(0, 10239));
}

TEST(EngineString, LengthsBeyondTheLargestAreLengthErrors)
{
    EngineString s("keep");
    EXPECT_THROW(s.reserve(EngineString::kMaxLength + 1), std::length_error);
    EXPECT_THROW(s.resize(EngineString::kMaxLength + 1), std::length_error);
    // The length has to be refused before any byte of the source is read, and adding it to the
    // current size must not wrap past the check.
    EXPECT_THROW(s.Append("x", EngineString::npos), std::length_error);
    EXPECT_THROW(s.append(EngineString::npos, 'x'), std::length_error);
    // None of the refused calls may leave the string changed.
    EXPECT_STREQ(s.c_str(), "keep");
}

TEST(EngineString, HeapBlocksLiveUnderTheStringsLabel)
{
    const size_t stringBefore = LiveBlocksOf(kMemString);
    {
        EngineString shortText("0123456789");
        EXPECT_EQ(LiveBlocksOf(kMemString), stringBefore) << "up to 10 characters need no heap";
        EngineString longText("0123456789a");
        EXPECT_EQ(LiveBlocksOf(kMemString), stringBefore + 1);
        EngineString moved(std::move(longText));
        EXPECT_EQ(LiveBlocksOf(kMemString), stringBefore + 1) << "moving hands the block over";
        // 11 + 40 characters exceed the capacity of 15, so a second block is allocated; the count
        // stays the same only if the first one is returned.
        moved.Append(Text(40).data(), 40);
        EXPECT_EQ(LiveBlocksOf(kMemString), stringBefore + 1) << "growth frees the old block";
    }
    // The moved-from string is destroyed here too and must not free the block it handed over.
    EXPECT_EQ(LiveBlocksOf(kMemString), stringBefore);

    // 30 characters are too long for the in-place form, so there is a block whose origin can be
    // checked.
    TempString temp(Text(30).c_str());
    EXPECT_TRUE(GetMemoryLabelManager().AllocatorForLabel(kMemTempAlloc)->Contains(temp.data()))
        << "a temporary string's block comes from the temporary allocator";
}

TEST(EngineString, SearchAndSubstrings)
{
    const EngineString path("Assets/Textures/stone.png");
    EXPECT_EQ(path.find('/'), 6u);
    // The search from the end finds the second slash; the first is at 6.
    EXPECT_EQ(path.rfind('/'), 15u);
    EXPECT_EQ(path.find("stone"), 16u);
    EXPECT_EQ(path.find("wood"), EngineString::npos);
    EXPECT_EQ(path.substr(16), "stone.png");
    EXPECT_EQ(path.substr(0, 6) + "/" + EngineString("x"), "Assets/x");
}
} // namespace
