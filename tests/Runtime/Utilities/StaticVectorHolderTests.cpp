/*
 * Checks when a holder creates its array and when the array goes away. With true as the fifth
 * argument the holder registers one callback entry, and Get() stays null until the registry runs
 * its start-up pass; with false the array exists right after construction and the registry stays
 * empty.
 */
#include "Runtime/Utilities/StaticVectorHolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// Counts its destructions, so a test sees the elements go with the array.
struct Counted
{
    static inline int destroyed = 0;
    ~Counted() { ++destroyed; }
};

TEST(StaticVectorHolder, MadeByTheStartUpPassAndGoneWithItsElementsAtCleanup)
{
    auto registry = std::make_unique<InitCleanupRegistry>();
    StaticVectorHolder<Counted> holder("Plugins", "GfxDevice", kMemDefault, 16, true, 0, *registry);
    EXPECT_EQ(holder.Get(), nullptr) << "nothing before the start-up pass";
    ASSERT_EQ(registry->Count(), 1);

    registry->RunStartupCallbacks();
    ASSERT_NE(holder.Get(), nullptr);
    holder.Get()->resize_with_value(3);
    // Reset after the resize, because growing the array may itself destroy temporary elements;
    // from here on only the cleanup is counted.
    Counted::destroyed = 0;

    registry->RunCleanupCallbacks();
    EXPECT_EQ(Counted::destroyed, 3);
    EXPECT_EQ(holder.Get(), nullptr);
    registry->RunCleanupCallbacks();
    EXPECT_EQ(Counted::destroyed, 3) << "a second cleanup finds nothing to free";
}

TEST(StaticVectorHolder, MadeAtOnceItNeedsNoRegistryAndKeepsCutNames)
{
    auto registry = std::make_unique<InitCleanupRegistry>();
    const std::string longName(40, 'n');
    // Static, as such holders are: its array stays reachable for the process.
    static StaticVectorHolder<int> holder(longName.c_str(), nullptr, kMemDefault, 16, false, 0, *registry);
    ASSERT_NE(holder.Get(), nullptr);
    holder.Get()->push_back(7);
    EXPECT_EQ(registry->Count(), 0);
    // Of the 40 characters given, the first 31 are kept. A null area reads back as an empty
    // string.
    EXPECT_EQ(std::string(holder.Name()), longName.substr(0, 31));
    EXPECT_EQ(std::string(holder.Area()), "");
}
} // namespace
