#include "TestClasses.h"

#include "platform/brisol/GCHandle.h"
#include "platform/brisol/New.h"
#include "platform/brisol/ReferenceCounts.h"
#include "platform/brisol/Registration.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace brisol::testing
{
namespace
{

// Targets made here are counted biased to this thread, so the freer's
// release only hands them over; targets made on another thread are counted in
// the shared word alone, so the freer's release frees at once unless the
// reader holds one: both ways the reader's reference must keep it alive.
TEST(GCHandleTest, ATargetReadWhileAnotherThreadFreesItsHandleStaysAliveForTheReader)
{
    constexpr int kRounds = 200;
    constexpr size_t kHandles = 64;
    const size_t handlesBefore = GCHandleCount();

    for (const bool madeElsewhere : {false, true})
    {
        SCOPED_TRACE(madeElsewhere ? "targets made on another thread" : "targets made here");
        for (int round = 0; round < kRounds; ++round)
        {
            std::array<std::atomic<int>, kHandles> destructions{};
            std::vector<GCHandle> handles;
            const auto makeTargets = [&]
            {
                for (size_t i = 0; i < kHandles; ++i)
                {
                    Ref<CountedTarget> target = New<CountedTarget>();
                    target->destructions = &destructions[i];
                    handles.push_back(GCHandleNew(target.Get()));
                }
            };
            if (madeElsewhere)
                std::thread(makeTargets).join();
            else
                makeTargets();
            // From here each handle is its target's only holder.

            std::atomic<bool> start{false};
            // Frees from the back while the reader walks from the front, so
            // the two meet on the same handles.
            std::thread freer(
                [&]
                {
                    while (!start.load())
                        std::this_thread::yield();
                    for (size_t i = kHandles; i-- > 0;)
                        GCHandleFree(handles[i]);
                });

            size_t releasedUnderReader = 0;
            start.store(true);
            for (GCHandle handle : handles)
            {
                Ref<Object> target = GCHandleGetTarget(handle);
                if (target.IsNull())
                    continue;
                // Leaves the freer room to drop the handle's reference meanwhile.
                std::this_thread::yield();
                if (static_cast<CountedTarget*>(target.Get())->destructions->load() != 0)
                    ++releasedUnderReader;
            }
            freer.join();
            // Targets made here whose handle reference the freer dropped go at
            // this thread's next merge.
            MergeQueuedReferenceCounts();

            ASSERT_EQ(releasedUnderReader, 0u) << "round " << round;
            for (size_t i = 0; i < kHandles; ++i)
                ASSERT_EQ(destructions[i].load(), 1) << "round " << round << ", target " << i;
        }
    }
    EXPECT_EQ(GCHandleCount(), handlesBefore);
}

TEST(GCHandleTest, TheTargetIsCountedForItsReader)
{
    Ref<CountedTarget> target = New<CountedTarget>();
    std::atomic<int> destructions{0};
    target->destructions = &destructions;
    const GCHandle handle = GCHandleNew(target.Get());
    target = nullptr;

    Ref<Object> read = GCHandleGetTarget(handle);
    GCHandleFree(handle);
    EXPECT_EQ(destructions.load(), 0) << "the reader's reference keeps it";
    EXPECT_EQ(read->GetRefCount(), 1);
    read = nullptr;
    EXPECT_EQ(destructions.load(), 1);
    EXPECT_TRUE(GCHandleGetTarget(handle).IsNull());
}

TEST(GCHandleTest, AStaleHandleNeverReachesALaterTargetOfItsSlot)
{
    // Far more reuses than the handle's generation bits can count.
    constexpr int kReuses = 1000;
    Ref<CountedTarget> first = New<CountedTarget>();
    const GCHandle stale = GCHandleNew(first.Get());
    GCHandleFree(stale);
    for (int reuse = 0; reuse < kReuses; ++reuse)
    {
        Ref<CountedTarget> target = New<CountedTarget>();
        const GCHandle handle = GCHandleNew(target.Get());
        ASSERT_NE(handle, kNoGCHandle);
        ASSERT_NE(handle, stale) << "reuse " << reuse;
        ASSERT_TRUE(GCHandleGetTarget(stale).IsNull()) << "reuse " << reuse;
        EXPECT_EQ(GCHandleGetTarget(handle).Get(), target.Get());
        GCHandleFree(handle);
    }
}

} // namespace
} // namespace brisol::testing
