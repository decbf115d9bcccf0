/*
 * Checks a word that holds a node index and a tag and treats them as one value. ExchangeWithNull
 * empties it whatever it holds, Take empties it only if both parts match, and Attach puts a chain
 * in front as long as the tag is the expected one.
 */
#include "Runtime/Threads/AtomicNode.h"
#include "Runtime/Threads/TaggedWord.h"

#include <gtest/gtest.h>

namespace
{
TEST(TaggedWord, IndexAndTagTravelAsOneWord)
{
    TaggedWord word;
    EXPECT_EQ(word.Load(), (TaggedValue{0, 0}));
    // Large values in both halves show that neither spills into the other.
    word.Store(0xFFFFFFFFu, 0x80000001u);
    EXPECT_EQ(word.LoadIndex(), 0xFFFFFFFFu);
    EXPECT_EQ(word.LoadTag(), 0x80000001u);

    EXPECT_EQ(word.ExchangeWithNull(7), (TaggedValue{0xFFFFFFFFu, 0x80000001u}));
    EXPECT_EQ(word.Load(), (TaggedValue{0, 7}));
}

struct TakeCase
{
    TaggedValue held;
    TaggedValue asked;
    // The index that was removed, or 0 if the word did not match and stayed as it was.
    uint32_t taken;
    TaggedValue after;
};

class TaggedWordTakeTest : public ::testing::TestWithParam<TakeCase>
{
};

TEST_P(TaggedWordTakeTest, TakesOnlyTheExactWordAndRaisesItsTag)
{
    const TakeCase& c = GetParam();
    TaggedWord word;
    word.Store(c.held.index, c.held.tag);
    EXPECT_EQ(word.Take(c.asked.index, c.asked.tag), c.taken);
    EXPECT_EQ(word.Load(), c.after);
}

// Asking for {5, 4} while the word holds it yields 5 and leaves {0, 5}. In the last case the tag
// wraps from 0xFFFFFFFF to 0.
INSTANTIATE_TEST_SUITE_P(Words, TaggedWordTakeTest,
                         ::testing::Values(TakeCase{{5, 4}, {5, 4}, 5, {0, 5}},
                                           TakeCase{{5, 4}, {5, 6}, 0, {5, 4}}, // tag moved on
                                           TakeCase{{5, 4}, {6, 4}, 0, {5, 4}}, // another list
                                           TakeCase{{5, 0xFFFFFFFFu}, {5, 0xFFFFFFFFu}, 5, {0, 0}}));

TEST(TaggedWord, AttachLinksAChainInFrontWhileTheTagHolds)
{
    AtomicNode existing, first, last;
    existing.index = 1;
    first.index = 2;
    last.index = 3;
    first.next = 3;

    TaggedWord word;
    word.Store(existing.index, 9);
    // The old head, 1, becomes the link of last, so the list now runs 2, 3, 1.
    ASSERT_TRUE(word.Attach(&first, &last, 9));
    EXPECT_EQ(word.Load(), (TaggedValue{2, 9})) << "attaching keeps the tag";
    EXPECT_EQ(last.next.load(), 1u);

    AtomicNode late;
    late.index = 4;
    late.next = 0;
    // The word's tag is 9, not 8, so the chain is refused and the list stays unchanged.
    EXPECT_FALSE(word.Attach(&late, &late, 8));
    EXPECT_EQ(word.Load(), (TaggedValue{2, 9}));
    EXPECT_EQ(late.next.load(), 0u);
}
} // namespace
