/*
 * Checks when a RuntimeStatic builds and destroys its object in each construction mode, and that
 * threads racing for the first use get the same object. Holders are given the fixture's
 * InitCleanupRegistry, whose start-up and cleanup callbacks the tests run by hand to move through
 * the phases. Tracked counts constructions and destructions in plain globals, so it suits the
 * single-threaded tests; SlowToBuild counts in an atomic for the threaded one.
 */
#include "Runtime/Modules/RuntimeStatic.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
int s_Constructed = 0;
int s_Destructed = 0;

struct Tracked
{
    Tracked() { ++s_Constructed; }
    ~Tracked() { ++s_Destructed; }
    int value = 42;
};

class RuntimeStaticTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s_Constructed = 0;
        s_Destructed = 0;
    }
    // A registry for each test keeps its callbacks away from holders of other tests. As a fixture
    // member it also outlives the holders, which are locals of the test bodies.
    std::unique_ptr<InitCleanupRegistry> registry = std::make_unique<InitCleanupRegistry>();
};
} // namespace

TEST_F(RuntimeStaticTest, ConstructedAtInitializationAndGoneAfterCleanup)
{
    RuntimeStatic<Tracked> holder(kMemUtility, 16, "Area", "Object", kRuntimeStaticConstructAtInitialization,
                                  0, *registry);
    // Making the holder only arranges the construction; Get reports null until start-up runs and
    // never builds the object itself.
    EXPECT_EQ(holder.Get(), nullptr);

    registry->RunStartupCallbacks();
    ASSERT_NE(holder.Get(), nullptr);
    EXPECT_EQ(holder.Get()->value, 42);

    registry->RunCleanupCallbacks();
    EXPECT_EQ(holder.Get(), nullptr);
    EXPECT_EQ(s_Constructed, 1);
    EXPECT_EQ(s_Destructed, 1);
}

TEST_F(RuntimeStaticTest, ConstructIsIdempotentAndDestroyBeforeConstructionIsHarmless)
{
    RuntimeStatic<Tracked> holder(kMemUtility, 16, nullptr, nullptr, kRuntimeStaticConstructOnFirstUse, 0,
                                  *registry);
    // With nothing built yet, Destroy must not run a destructor on the empty storage.
    holder.Destroy();
    EXPECT_EQ(s_Destructed, 0);

    holder.Construct();
    Tracked* first = holder.Get();
    // A second Construct keeps the existing object: same address, and still one construction.
    holder.Construct();
    EXPECT_EQ(holder.Get(), first);
    EXPECT_EQ(s_Constructed, 1);

    holder.Destroy();
    holder.Destroy();
    EXPECT_EQ(s_Destructed, 1);
}

TEST_F(RuntimeStaticTest, EachModeConstructsAtItsOwnMoment)
{
    RuntimeStatic<Tracked> now(kMemUtility, 16, nullptr, nullptr, kRuntimeStaticConstructNow, 0, *registry);
    RuntimeStatic<Tracked> onFirstUse(kMemUtility, 16, nullptr, nullptr, kRuntimeStaticConstructOnFirstUse, 0,
                                      *registry);
    EXPECT_NE(now.Get(), nullptr);
    EXPECT_EQ(onFirstUse.Get(), nullptr);

    registry->RunStartupCallbacks();
    EXPECT_EQ(onFirstUse.Get(), nullptr) << "start-up leaves first-use statics alone";
    EXPECT_EQ(onFirstUse.EnsureConstructed().value, 42);

    // Cleanup destroys the objects of both modes. The totals of two also show that start-up did
    // not build the "now" object a second time.
    registry->RunCleanupCallbacks();
    EXPECT_EQ(now.Get(), nullptr);
    EXPECT_EQ(onFirstUse.Get(), nullptr);
    EXPECT_EQ(s_Constructed, 2);
    EXPECT_EQ(s_Destructed, 2);
}

TEST_F(RuntimeStaticTest, NamesAreCutToThirtyOneCharacters)
{
    // 40 characters go in and the first 31 come out. A null name, as passed for the object here,
    // reads back as an empty string.
    const std::string forty(40, 'n');
    RuntimeStatic<Tracked> holder(kMemUtility, 16, forty.c_str(), nullptr, kRuntimeStaticConstructOnFirstUse,
                                  0, *registry);
    EXPECT_EQ(std::string(holder.AreaName()), forty.substr(0, 31));
    EXPECT_EQ(std::string(holder.ObjectName()), "");
}

TEST_F(RuntimeStaticTest, ObjectHonoursTheHoldersAlignment)
{
    RuntimeStatic<Tracked> holder(kMemUtility, 64, nullptr, nullptr, kRuntimeStaticConstructNow, 0,
                                  *registry);
    // Tracked holds a single int and needs far less than 64 by itself, so the alignment has to
    // come from the holder's argument.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(holder.Get()) % 64, 0u);
    // This test never runs the cleanup callbacks, so it destroys the object itself.
    holder.Destroy();
}

namespace
{
std::atomic<int> s_SlowConstructions{0};

// Stays in its constructor a while, so that other first users arrive while it
// is being built.
struct SlowToBuild
{
    SlowToBuild()
    {
        // Atomic because a holder that failed to keep threads apart would run this constructor on
        // several at once, and the count must still be right to show it.
        s_SlowConstructions.fetch_add(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
};
} // namespace

TEST_F(RuntimeStaticTest, FirstUsersOnSeveralThreadsShareOneObject)
{
    constexpr int kRounds = 20;
    constexpr int kThreads = 4;
    for (int round = 0; round < kRounds; ++round)
    {
        s_SlowConstructions.store(0);
        RuntimeStatic<SlowToBuild> holder(kMemUtility, 16, nullptr, nullptr,
                                          kRuntimeStaticConstructOnFirstUse, 0, *registry);
        // A starting gate: each thread adds one and spins until all four have arrived, so that
        // their EnsureConstructed calls overlap. Without it the first thread could finish before
        // the others start.
        std::atomic<int> arrived{0};
        // Each thread writes just its own element, and the test reads them after the joins, so the
        // array needs no lock.
        SlowToBuild* seen[kThreads] = {};
        std::vector<std::thread> users;
        for (int i = 0; i < kThreads; ++i)
        {
            users.emplace_back(
                [&, i]
                {
                    arrived.fetch_add(1);
                    while (arrived.load() < kThreads)
                        std::this_thread::yield();
                    seen[i] = &holder.EnsureConstructed();
                });
        }
        for (std::thread& user : users)
            user.join();

        ASSERT_EQ(s_SlowConstructions.load(), 1) << "round " << round;
        for (SlowToBuild* object : seen)
            EXPECT_EQ(object, holder.Get());
        // The holder goes out of scope with each round, so its object is destroyed before that.
        holder.Destroy();
    }
}
