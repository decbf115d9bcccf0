/*
 * Checks a registry of startup and cleanup function pairs, each with an order and a user pointer.
 * Startup runs waiting records from the lowest order up and remembers which have run; cleanup goes
 * from the highest order down and keeps no such memory. A startup function may register more
 * records while a pass is under way. The recording callbacks turn their user pointer back into a
 * Named and append its name to s_Events, which the tests compare.
 */
#include "Runtime/Modules/InitCleanup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

namespace
{
std::vector<std::string> s_Events;

struct Named
{
    std::string name;
};

// userData must point at a Named that is still alive when the pass runs, since the cast from void*
// checks nothing.
void Startup(void* userData)
{
    s_Events.push_back("start " + static_cast<Named*>(userData)->name);
}

void Cleanup(void* userData)
{
    s_Events.push_back("clean " + static_cast<Named*>(userData)->name);
}

class InitCleanupTest : public ::testing::Test
{
protected:
    void SetUp() override { s_Events.clear(); }
    // The table is large; keep it off the stack.
    std::unique_ptr<InitCleanupRegistry> registry = std::make_unique<InitCleanupRegistry>();
};
} // namespace

TEST_F(InitCleanupTest, StartsInAscendingOrderAndCleansUpInReverse)
{
    Named five{"5"}, minusOne{"-1"}, big{"1000"}, negative{"-70000"};
    registry->Register(&Startup, &Cleanup, 5, &five);
    registry->Register(&Startup, &Cleanup, -1, &minusOne);
    registry->Register(&Startup, &Cleanup, 1000, &big);
    registry->Register(&Startup, &Cleanup, -70000, &negative);

    registry->RunStartupCallbacks();
    EXPECT_THAT(s_Events, ElementsAre("start -70000", "start -1", "start 5", "start 1000"));

    s_Events.clear();
    registry->RunCleanupCallbacks();
    EXPECT_THAT(s_Events, ElementsAre("clean 1000", "clean 5", "clean -1", "clean -70000"));
}

TEST_F(InitCleanupTest, SecondStartupPassRunsOnlyRecordsThatHaveNotRun)
{
    Named first{"first"}, late{"late"}, early{"early"};
    registry->Register(&Startup, &Cleanup, 0, &first);
    registry->RunStartupCallbacks();

    registry->Register(&Startup, &Cleanup, 3, &late);
    registry->Register(&Startup, &Cleanup, -3, &early);
    // The first record's order, 0, lies between the new ones, yet it is not repeated. The new
    // records are sorted between themselves, -3 before 3.
    registry->RunStartupCallbacks();
    EXPECT_THAT(s_Events, ElementsAre("start first", "start early", "start late"));
}

namespace
{
InitCleanupRegistry* s_RegistryUnderStartup = nullptr;
// Static, because its record is added inside a callback and used after that callback has returned.
Named s_Appended{"appended"};

void StartupThatRegisters(void* userData)
{
    Startup(userData);
    s_RegistryUnderStartup->Register(&Startup, &Cleanup, -100, &s_Appended);
}
} // namespace

TEST_F(InitCleanupTest, RecordRegisteredDuringStartupRunsInTheSamePass)
{
    s_RegistryUnderStartup = registry.get();
    Named parent{"parent"}, other{"other"};
    registry->Register(&StartupThatRegisters, &Cleanup, 1, &parent);
    registry->Register(&Startup, &Cleanup, 2, &other);

    // The added record's order, -100, is below both others, but it runs after those already
    // waiting: 1, 2, then -100.
    registry->RunStartupCallbacks();
    EXPECT_THAT(s_Events, ElementsAre("start parent", "start other", "start appended"));
    EXPECT_EQ(registry->Count(), 3);
}

TEST_F(InitCleanupTest, CleanupRunsWithoutStartupAndNullFunctionsAreSkipped)
{
    Named onlyCleanup{"only cleanup"}, onlyStartup{"only startup"};
    registry->Register(nullptr, &Cleanup, 0, &onlyCleanup);
    registry->Register(&Startup, nullptr, 1, &onlyStartup);

    // No startup has run, yet the cleanup is called; the record without a cleanup function is
    // passed over.
    registry->RunCleanupCallbacks();
    EXPECT_THAT(s_Events, ElementsAre("clean only cleanup"));

    s_Events.clear();
    registry->RunStartupCallbacks();
    registry->RunCleanupCallbacks();
    // Cleanup is not marked as done, so another pass calls the same function again.
    registry->RunCleanupCallbacks();
    EXPECT_THAT(s_Events, ElementsAre("start only startup", "clean only cleanup", "clean only cleanup"));
}

TEST_F(InitCleanupTest, EqualOrdersAllRun)
{
    Named a{"a"}, b{"b"}, c{"c"};
    registry->Register(&Startup, nullptr, 7, &a);
    registry->Register(&Startup, nullptr, 7, &b);
    registry->Register(&Startup, nullptr, 7, &c);
    registry->RunStartupCallbacks();
    // Records with equal orders may run in any sequence, so the check ignores it.
    EXPECT_THAT(s_Events, UnorderedElementsAre("start a", "start b", "start c"));
}

TEST(InitCleanupDeathTest, RegistrationBeyondTheTableStopsTheProcess)
{
    auto registry = std::make_unique<InitCleanupRegistry>();
    // Records with null functions still take up a place, so this fills the table exactly.
    for (int i = 0; i < InitCleanupRegistry::kMaxRecords; ++i)
        registry->Register(nullptr, nullptr, i, nullptr);
    EXPECT_EQ(registry->Count(), InitCleanupRegistry::kMaxRecords);
    // EXPECT_DEATH runs the call in a child process and matches the text against its stderr, so
    // the test process itself goes on.
    EXPECT_DEATH(registry->Register(nullptr, nullptr, 0, nullptr), "Increase kMaxRecords");
}
