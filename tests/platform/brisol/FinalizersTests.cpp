/*
 * Checks that objects with a finalizer outlive their last outside reference until
 * RunPendingFinalizers runs on the main thread. NativeResource registers itself when constructed,
 * and its finalizer writes to the shared g_Log, which the tests read after draining the queue.
 * Collector and queue outlast a single test, so the fixture empties both beforehand.
 */
#include "platform/brisol/Collector.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/Finalizers.h"
#include "platform/brisol/Registration.h"

#include "Runtime/Threads/Thread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace brisol::testing
{
namespace
{

// Records, in order, the names of the finalizers that ran and on which thread.
struct FinalizerLog
{
    // Both vectors grow together, so an index names the same finalizer run in each.
    std::vector<std::string> names;
    std::vector<bool> onMainThread;
};
FinalizerLog g_Log;

class NativeResource : public Object
{
    BRISOL_CLASS(NativeResource, Object)

public:
    void ctor(std::string resourceName, bool raise)
    {
        name = std::move(resourceName);
        raiseInFinalizer = raise;
        // The registration holds a reference of its own, which keeps the object alive after the
        // last outside Ref goes, until it is finalized or suppressed.
        RegisterForFinalize(this);
    }
    void Finalize()
    {
        // Logged before the raise below, so a failing finalizer still leaves its name.
        g_Log.names.push_back(name);
        g_Log.onMainThread.push_back(pthread_equal(GetCurrentThreadID(), GetMainThreadID()) != 0);
        if (raiseInFinalizer)
            Raise<InvalidOperationException>("finalizer failed");
    }

    std::string name;
    bool raiseInFinalizer = false;
    Ref<Object> partner;
};

BRISOL_REGISTER(NativeResource, "FinalizerTests", "Tests")
void NativeResource::Bind(ClassBuilder<NativeResource>& c)
{
    c.Field("partner", &NativeResource::partner);
    // PlainObject binds no Finalize, and its registration is refused.
    c.Method<&NativeResource::Finalize>("Finalize");
}

class PlainObject : public Object
{
    BRISOL_CLASS(PlainObject, Object)
};

BRISOL_REGISTER(PlainObject, "FinalizerTests", "Tests")
void PlainObject::Bind(ClassBuilder<PlainObject>&) {}

class FinalizerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The order matters: collecting can queue finalizers for leftover cycles, draining runs
        // them, and the log is cleared last because that drain may have added names.
        CollectGarbage();
        RunPendingFinalizers();
        g_Log = {};
    }
};

// Made on another thread, or made here (counted biased to this thread) and
// let go of on another: either way the finalizer waits for the main thread's
// drain and runs once.
TEST_F(FinalizerTest, RunsOnTheMainThreadFromTheQueueNotAtTheLastRelease)
{
    for (const bool madeHere : {false, true})
    {
        SCOPED_TRACE(madeHere ? "made here" : "made on another thread");
        g_Log = {};
        Object* address = nullptr;
        Ref<NativeResource> handedOver;
        if (madeHere)
            handedOver = New<NativeResource>(std::string("texture"), false);
        std::thread(
            [&address, moved = std::move(handedOver)]() mutable
            {
                // In the first round the moved Ref is null and the object is made on this thread;
                // in the second it takes over the one made outside. The lambda is mutable so that
                // its capture can be moved from.
                Ref<NativeResource> resource =
                    moved.IsNull() ? New<NativeResource>(std::string("texture"), false) : std::move(moved);
                // Kept only to ask about registration later. The object may be gone by then, so
                // the pointer must not be dereferenced.
                address = resource.Get();
                EXPECT_TRUE(IsRegisteredForFinalize(address));
                // Dropped here, on another thread.
            })
            .join();
        EXPECT_TRUE(g_Log.names.empty());
        EXPECT_EQ(GetPendingFinalizerCount(), 1u);

        // Starts at 1 so that the expected 0 can only come from the call, which must run nothing
        // away from the main thread.
        size_t ranOffMain = 1;
        std::thread([&ranOffMain] { ranOffMain = RunPendingFinalizers(); }).join();
        EXPECT_EQ(ranOffMain, 0u);

        EXPECT_EQ(RunPendingFinalizers(), 1u);
        EXPECT_EQ(g_Log.names, std::vector<std::string>{"texture"});
        EXPECT_EQ(g_Log.onMainThread, std::vector<bool>{true});
        EXPECT_FALSE(IsRegisteredForFinalize(address));
        EXPECT_EQ(RunPendingFinalizers(), 0u) << "a finalizer runs once";
    }
}

TEST_F(FinalizerTest, ObjectsStillReferencedAreNotFinalized)
{
    Ref<NativeResource> kept = New<NativeResource>(std::string("kept"), false);
    EXPECT_EQ(RunPendingFinalizers(), 0u);
    EXPECT_EQ(CollectGarbage(), 0u);
    EXPECT_EQ(RunPendingFinalizers(), 0u);
    EXPECT_TRUE(g_Log.names.empty());
    // Without this, dropping the Ref at the end of the test would leave a finalizer queued for
    // whatever runs next.
    SuppressFinalize(kept.Get());
}

TEST_F(FinalizerTest, GarbageCycleIsFinalizedFirstThenFreed)
{
    {
        // When the block ends, the two objects are held only by each other and by their
        // registrations.
        Ref<NativeResource> a = New<NativeResource>(std::string("a"), false);
        Ref<NativeResource> b = New<NativeResource>(std::string("b"), false);
        a->partner = b;
        b->partner = a;
    }
    // Both wait for their finalizers; nothing is freed yet.
    EXPECT_EQ(CollectGarbage(), 0u);
    EXPECT_EQ(RunPendingFinalizers(), 2u);
    std::vector<std::string> names = g_Log.names;
    // The test does not depend on which of the two is finalized first.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
    // With the finalizers done, the next collection frees both objects and counts them.
    EXPECT_EQ(CollectGarbage(), 2u);
}

TEST_F(FinalizerTest, SuppressedObjectsAreFreedAtTheirLastReleaseWithoutFinalizer)
{
    Ref<NativeResource> resource = New<NativeResource>(std::string("disposed"), false);
    EXPECT_EQ(resource->GetRefCount(), 2) << "the registration holds one reference";
    SuppressFinalize(resource.Get());
    EXPECT_EQ(resource->GetRefCount(), 1);
    resource = nullptr;
    EXPECT_EQ(RunPendingFinalizers(), 0u);
    EXPECT_TRUE(g_Log.names.empty());
}

TEST_F(FinalizerTest, ARaisingFinalizerIsLoggedAndTheNextOneStillRuns)
{
    // Each unnamed object is dropped at the end of its statement, so they queue in this order. The
    // one that raises still counts as run, giving 2.
    New<NativeResource>(std::string("first"), true);
    New<NativeResource>(std::string("second"), false);
    EXPECT_EQ(RunPendingFinalizers(), 2u);
    EXPECT_EQ(g_Log.names, (std::vector<std::string>{"first", "second"}));
}

TEST_F(FinalizerTest, ClassesWithoutFinalizerCannotRegister)
{
    Ref<PlainObject> plain = New<PlainObject>();
    EXPECT_FALSE(RegisterForFinalize(plain.Get()));
    EXPECT_FALSE(RegisterForFinalize(nullptr));
    // The refused registration must not leave an extra reference behind.
    EXPECT_EQ(plain->GetRefCount(), 1);
}

} // namespace
} // namespace brisol::testing
