/*
 * Checks that a reference-counted object is destroyed once, by whichever owner releases last.
 * Objects are built in memory taken under a label, begin with a count of 1 and are released with
 * that same label. The payload's destructor raises a shared counter, which each test resets before
 * it creates an object.
 */
#include "Runtime/Utilities/ThreadSharedObject.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <thread>
#include <vector>

namespace
{
// Atomic because the last release, and so the destructor, may run on any of the worker threads.
std::atomic<int> s_Destroyed{0};

class SharedPayload : public ThreadSharedObject
{
public:
    ~SharedPayload() override { s_Destroyed.fetch_add(1); }
    int values[16] = {};
};

// Another base in front makes the shared part sit away from the allocation's
// start.
struct Unrelated
{
    virtual ~Unrelated() = default;
    long padding[3] = {};
};

class SharedWithTwoBases : public Unrelated, public SharedPayload
{
};

// Allocation and construction are separate steps, because Release both destroys the object and
// frees its memory under the label; a plain delete must not be used.
template <typename T>
T* CreateUnder(MemLabelId label)
{
    void* memory = NewWithLabel(sizeof(T), label, alignof(T), "", __LINE__);
    return new (memory) T();
}
} // namespace

TEST(ThreadSharedObject, CreatorsSingleReleaseDestroysAndFrees)
{
    s_Destroyed = 0;
    SharedPayload* object = CreateUnder<SharedPayload>(kMemTexture);
    EXPECT_EQ(object->GetRefCount(), 1);
    object->Release(kMemTexture);
    EXPECT_EQ(s_Destroyed.load(), 1);
}

TEST(ThreadSharedObject, LastOfSeveralOwnersDestroys)
{
    s_Destroyed = 0;
    SharedWithTwoBases* object = CreateUnder<SharedWithTwoBases>(kMemShader);
    // The conversion to the base moves the address past Unrelated, so Release is called on a
    // pointer that is not the one the allocation returned.
    ThreadSharedObject& shared = *object;
    shared.AddRef();
    shared.AddRef();
    shared.Release(kMemShader);
    shared.Release(kMemShader);
    EXPECT_EQ(s_Destroyed.load(), 0);
    EXPECT_EQ(shared.GetRefCount(), 1);
    shared.Release(kMemShader);
    EXPECT_EQ(s_Destroyed.load(), 1) << "freed from its real start, so the sanitizer build sees no bad free";
}

TEST(ThreadSharedObject, OwnersOnManyThreadsDestroyExactlyOnce)
{
    constexpr int kThreads = 4;
    constexpr int kRounds = 200;
    for (int round = 0; round < kRounds; ++round)
    {
        s_Destroyed = 0;
        SharedPayload* object = CreateUnder<SharedPayload>(kMemTexture);
        // Starts at 1 because the creator already holds one reference; three more make one for
        // each of the four threads.
        for (int i = 1; i < kThreads; ++i)
            object->AddRef();

        std::vector<std::thread> owners;
        for (int i = 0; i < kThreads; ++i)
            owners.emplace_back([object] { object->Release(kMemTexture); });
        for (std::thread& owner : owners)
            owner.join();
        ASSERT_EQ(s_Destroyed.load(), 1) << "round " << round;
    }
}
