/*
 * Checks when a UTF16String owns its units and when it only points at somebody else's, through
 * converting, copying, assigning and borrowing. Ownership is also measured from outside: the live
 * allocation count of the string's memory label is taken at the start and must return to the same
 * number.
 */
#include "Runtime/Strings/UTF16String.h"

#include "Runtime/Allocator/MemoryManager.h"

#include <gtest/gtest.h>

namespace
{
size_t LiveUTF16Blocks()
{
    return GetMemoryLabelManager().AllocatorForLabel(kMemUTF16String)->AllocationCount();
}

TEST(UTF16String, ConvertsUtf8AndOwnsTheResult)
{
    const UTF16String empty("");
    EXPECT_EQ(empty.text(), nullptr);
    EXPECT_EQ(empty.length(), 0u);
    EXPECT_FALSE(empty.owns());

    const size_t before = LiveUTF16Blocks();
    {
        // C3 A9 decodes to (0x03 << 6) | 0x29 = 0xE9, a single unit in one new block.
        const UTF16String accented("\xC3\xA9");
        EXPECT_EQ(accented.length(), 1u);
        EXPECT_TRUE(accented.owns());
        EXPECT_EQ(accented.text()[0], u'\u00E9');
        EXPECT_EQ(LiveUTF16Blocks(), before + 1);

        const UTF16String pair("x\xF0\x9F\x98\x80");
        EXPECT_EQ(std::u16string_view(pair), u"x\U0001F600");
    }
    EXPECT_EQ(LiveUTF16Blocks(), before);
}

TEST(UTF16String, IllegalUtf8GivesAnEmptyText)
{
    const UTF16String broken("ab\xC0\xAF");
    EXPECT_EQ(broken.length(), 0u);
}

TEST(UTF16String, CopiesOwnTheirUnitsWhateverTheSource)
{
    const char16_t scriptCharacters[] = u"borrowed";
    UTF16String borrowed;
    borrowed.BorrowCharacters(scriptCharacters, 8);
    EXPECT_FALSE(borrowed.owns());
    EXPECT_EQ(borrowed.text(), scriptCharacters);

    const UTF16String copy(borrowed);
    EXPECT_TRUE(copy.owns());
    EXPECT_NE(copy.text(), scriptCharacters);
    EXPECT_EQ(std::u16string_view(copy), u"borrowed");

    UTF16String assigned("old text");
    assigned = UTF16String();
    EXPECT_EQ(assigned.text(), nullptr);
    EXPECT_FALSE(assigned.owns());
}

TEST(UTF16String, SelfAssignmentKeepsTheText)
{
    UTF16String text("still here");
    const UTF16String& alias = text;
    // Source and target are one object here, so an assignment that released its buffer before
    // reading the source would lose the text.
    text = alias;
    EXPECT_EQ(std::u16string_view(text), u"still here");
}

TEST(UTF16String, BorrowingReleasesAnOwnedBuffer)
{
    const size_t before = LiveUTF16Blocks();
    UTF16String text("owned");
    // A null pointer gives length 0 although 4 is passed. The count is compared while the string
    // is still alive, so the borrowing itself has to release the block.
    text.BorrowCharacters(nullptr, 4);
    EXPECT_EQ(text.length(), 0u);
    EXPECT_EQ(LiveUTF16Blocks(), before);
    const char16_t units[] = u"xy";
    text.BorrowCharacters(units, 0);
    EXPECT_EQ(text.text(), nullptr) << "a zero-length script string is the empty text";
}
} // namespace
