/*
 * Checks where a ConstantString keeps its text. Texts from the common buffer are pointed at
 * directly, while others get one heap block shared by reference count among the copies. The
 * fixture's RecordingAllocator shows both sides: Requests lists the allocations made, and
 * LiveBlockCount tells whether the block has been given back. Each test has its own allocator, so
 * its counts start at zero.
 */
#include "Runtime/Strings/ConstantString.h"

#include "Runtime/Strings/CommonStringTable.h"
#include "Runtime/Strings/CommonStrings.h"
#include "tests/support/RecordingAllocator.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace
{
class ConstantStringTest : public ::testing::Test
{
protected:
    RecordingAllocator allocator;
};

TEST_F(ConstantStringTest, CommonTextsPointIntoTheBufferAndAllocateNothing)
{
    const std::string name = "m_Name";
    // The text comes from a std::string outside the buffer, so it has to be found by its
    // characters.
    ConstantString s(name.c_str(), allocator.Label());
    EXPECT_EQ(s.c_str(), TypeTreeCommonStrings + 427);
    EXPECT_TRUE(s.IsCommon());

    s.Create(TypeTreeCommonStrings + 1, allocator.Label());
    EXPECT_EQ(s.c_str(), TypeTreeCommonStrings + 1) << "a pointer into the buffer is kept as it is";

    s.Create("", allocator.Label());
    EXPECT_EQ(s.c_str(), GetCommonEmptyString());
    s.Create(nullptr, allocator.Label());
    EXPECT_EQ(s.c_str(), GetCommonEmptyString());
    EXPECT_TRUE(allocator.Requests().empty());
}

TEST_F(ConstantStringTest, OtherTextsAreCopiedOnceAndSharedUntilTheLastCopyGoes)
{
    ConstantString original("Main Camera", allocator.Label());
    ASSERT_EQ(allocator.Requests().size(), 1u);
    // 11 characters and the terminator need 12 bytes; the block may be larger.
    EXPECT_GE(allocator.Requests()[0].size, std::strlen("Main Camera") + 1);
    EXPECT_EQ(allocator.Requests()[0].alignment, 16u);
    EXPECT_FALSE(original.IsCommon());
    EXPECT_STREQ(original.c_str(), "Main Camera");

    {
        ConstantString copy(original);
        ConstantString assigned;
        assigned = original;
        EXPECT_EQ(copy.c_str(), original.c_str());
        EXPECT_EQ(assigned.c_str(), original.c_str());
        original.Reset();
        EXPECT_EQ(original.c_str(), GetCommonEmptyString());
        // The original has let go, but copy and assigned still hold the block.
        EXPECT_EQ(allocator.LiveBlockCount(), 1u);
        EXPECT_STREQ(copy.c_str(), "Main Camera");
    }
    EXPECT_EQ(allocator.LiveBlockCount(), 0u);
    // Copying, assigning and resetting made no further request.
    EXPECT_EQ(allocator.Requests().size(), 1u);
}

TEST_F(ConstantStringTest, ATextWithACommonHashButOtherCharactersGetsAHeapCopy)
{
    ASSERT_EQ(CommonStringTable::Hash("j^t"), CommonStringTable::Hash("int"));
    ConstantString s("j^t", allocator.Label());
    EXPECT_FALSE(s.IsCommon());
    EXPECT_STREQ(s.c_str(), "j^t");
    EXPECT_EQ(allocator.LiveBlockCount(), 1u);
}

TEST_F(ConstantStringTest, RecreatingFromItsOwnTextKeepsTheText)
{
    ConstantString s("Directional Light", allocator.Label());
    // The source text lies in the block the string itself holds, so that block must not be
    // released before the text has been taken over.
    s.Create(s.c_str(), allocator.Label());
    EXPECT_STREQ(s.c_str(), "Directional Light");
    EXPECT_EQ(allocator.LiveBlockCount(), 1u);
}

// More live copies than a 16-bit count can hold must not free the text.
TEST_F(ConstantStringTest, ManyReferencesDoNotWrapTheCount)
{
    constexpr size_t kCopies = 70000;
    {
        ConstantString original("Enemy (Clone)", allocator.Label());
        // With the original there are 70001 references. A 16-bit count would hold 70001 - 65536 =
        // 4465 and reach zero long before the last copy went.
        std::vector<ConstantString> copies(kCopies, original);
        original.Reset();
        copies.resize(1);
        EXPECT_EQ(allocator.LiveBlockCount(), 1u);
        EXPECT_STREQ(copies[0].c_str(), "Enemy (Clone)");

        // Goes past the 16-bit range a second time, starting from the one surviving copy.
        std::vector<ConstantString> more(kCopies, copies[0]);
        copies.clear();
        more.resize(1);
        EXPECT_EQ(allocator.LiveBlockCount(), 1u);
        EXPECT_STREQ(more[0].c_str(), "Enemy (Clone)");
    }
    EXPECT_EQ(allocator.LiveBlockCount(), 0u);
}

TEST_F(ConstantStringTest, CopiesMayBeMadeAndDroppedOnAnyThread)
{
    ConstantString shared("Shared Name", allocator.Label());
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back(
            [&shared]
            {
                for (int i = 0; i < 20000; ++i)
                {
                    ConstantString copy(shared);
                    ConstantString other;
                    // Each pass takes two extra references and drops them. A lost count update
                    // between the threads would free the block early or keep it alive after the
                    // final Reset.
                    other = copy;
                }
            });
    }
    // All threads must be done before shared is reset, since they copy from it by reference.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(allocator.LiveBlockCount(), 1u);
    EXPECT_STREQ(shared.c_str(), "Shared Name");
    shared.Reset();
    EXPECT_EQ(allocator.LiveBlockCount(), 0u);
}

TEST(ConstantString, ComparesByText)
{
    EXPECT_TRUE(ConstantString() == "");
    EXPECT_TRUE(ConstantString("size", kMemString) == "size");
    // Two separate heap copies with different addresses, so equality has to compare the
    // characters.
    EXPECT_TRUE(ConstantString("A Rock", kMemString) == ConstantString("A Rock", kMemString));
    EXPECT_FALSE(ConstantString("A Rock", kMemString) == ConstantString("A Stone", kMemString));
}
} // namespace
