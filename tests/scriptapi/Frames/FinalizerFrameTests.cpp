#include "tests/support/FrameFixture.h"

#include "platform/brisol/Finalizers.h"
#include "platform/brisol/New.h"
#include "platform/brisol/Registration.h"

#include <gtest/gtest.h>

#include <thread>

namespace FinalizerFrameScripts
{
// A script object holding something native that its finalizer lets go of.
class NativeHandleHolder : public brisol::Object
{
    BRISOL_CLASS(NativeHandleHolder, brisol::Object)

public:
    void Finalize()
    {
        ++finalized;
        next = nullptr;
    }
    static inline int finalized = 0;
    // Another holder that only this one keeps.
    brisol::Ref<NativeHandleHolder> next;
};

BRISOL_REGISTER(NativeHandleHolder, "Bilm", "Game")
void NativeHandleHolder::Bind(brisol::ClassBuilder<NativeHandleHolder>& c)
{
    c.Field("next", &NativeHandleHolder::next);
}
} // namespace FinalizerFrameScripts

namespace
{
using FinalizerFrameScripts::NativeHandleHolder;

class FinalizersOnTheLoop : public FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        // What earlier tests let go of is not this test's.
        brisol::RunPendingFinalizers();
        NativeHandleHolder::finalized = 0;
    }
};

TEST_F(FinalizersOnTheLoop, AnObjectLetGoOfRunsItsFinalizerInTheNextFrame)
{
    brisol::Ref<NativeHandleHolder> kept = brisol::New<NativeHandleHolder>();
    brisol::Ref<NativeHandleHolder> dropped = brisol::New<NativeHandleHolder>();
    ASSERT_TRUE(brisol::IsRegisteredForFinalize(kept.Get()));
    dropped = nullptr;
    EXPECT_EQ(NativeHandleHolder::finalized, 0) << "finalizers wait for the frame's drain";
    Frame(0.02);
    EXPECT_EQ(NativeHandleHolder::finalized, 1);
    Frame(0.02);
    EXPECT_EQ(NativeHandleHolder::finalized, 1)
        << "a finalizer runs once, and a held object is not finalized";
    EXPECT_TRUE(brisol::IsRegisteredForFinalize(kept.Get()));
}

TEST_F(FinalizersOnTheLoop, AnObjectLetGoOfOnAnotherThreadIsFinalizedOnTheMainThreadsFrame)
{
    brisol::Ref<NativeHandleHolder> handed = brisol::New<NativeHandleHolder>();
    std::thread worker([taken = std::move(handed)]() mutable { taken = nullptr; });
    worker.join();
    EXPECT_EQ(NativeHandleHolder::finalized, 0);
    Frame(0.02);
    EXPECT_EQ(NativeHandleHolder::finalized, 1);
}

// A finalizer that lets go of the last reference to another finalizable
// object hands that one to a later drain: every object of the chain is
// finalized once, none is lost.
TEST_F(FinalizersOnTheLoop, AFinalizerLettingGoOfAnotherFinalizableObjectLosesNone)
{
    constexpr int kChain = 3;
    {
        brisol::Ref<NativeHandleHolder> head = brisol::New<NativeHandleHolder>();
        NativeHandleHolder* tail = head.Get();
        for (int link = 1; link < kChain; ++link)
        {
            tail->next = brisol::New<NativeHandleHolder>();
            tail = tail->next.Get();
        }
    }
    for (int frame = 0; frame < kChain + 2 && NativeHandleHolder::finalized < kChain; ++frame)
        Frame(0.02);
    EXPECT_EQ(NativeHandleHolder::finalized, kChain);
    Frame(0.02);
    EXPECT_EQ(NativeHandleHolder::finalized, kChain) << "each is finalized once";
    EXPECT_EQ(brisol::GetPendingFinalizerCount(), 0u);
}

} // namespace
