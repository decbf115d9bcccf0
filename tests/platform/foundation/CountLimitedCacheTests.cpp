/*
 * Drives a string-to-int cache past its count limit: a successful read makes an entry recent
 * again, and the stalest entry goes first.
 */
#include "platform/foundation/CountLimitedCache.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Cache = foundation::CountLimitedCache<std::string, int>;

TEST(CountLimitedCache, EvictsTheLeastRecentlyUsedBeyondTheLimit)
{
    Cache cache(2);
    cache.Set("a", 1);
    cache.Set("b", 2);
    EXPECT_EQ(cache.Get("a"), 1); // "b" is now the oldest use
    cache.Set("c", 3);
    EXPECT_EQ(cache.GetCount(), 2u);
    EXPECT_FALSE(cache.Get("b"));
    EXPECT_EQ(cache.Get("a"), 1);
    EXPECT_EQ(cache.Get("c"), 3);
    cache.Set("a", 10); // replacing counts once
    EXPECT_EQ(cache.GetCount(), 2u);
    EXPECT_EQ(cache.Get("a"), 10);
}

TEST(CountLimitedCache, ALowerLimitEvictsAtOnceAndZeroMeansNoLimit)
{
    Cache cache;
    for (int i = 0; i < 100; ++i)
        cache.Set(std::to_string(i), i);
    EXPECT_EQ(cache.GetCount(), 100u);
    // The loop's writes age in order and nothing is read in between, so the cut from 100 entries
    // to 3 leaves "97", "98" and "99"; "96" is the youngest one lost.
    cache.SetCountLimit(3);
    EXPECT_EQ(cache.GetCount(), 3u);
    EXPECT_EQ(cache.Get("99"), 99);
    EXPECT_FALSE(cache.Get("96"));
    cache.Remove("99");
    EXPECT_FALSE(cache.Get("99"));
    cache.RemoveAll();
    EXPECT_EQ(cache.GetCount(), 0u);
}
} // namespace
