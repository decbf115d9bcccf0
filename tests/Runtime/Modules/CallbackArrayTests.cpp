/*
 * Checks a fixed-size list of plain function pointers that may change while it is being invoked.
 * Registration appends, removal closes the gap and keeps the order, and an invocation follows the
 * live list, so its position has to move with removals. The callbacks on the test lists receive
 * just an int, so they report through s_Calls and reach the list through a global pointer. The
 * last test uses the process-wide GlobalCallbacks instead.
 */
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Modules/CallbackArray.h"
#include "Runtime/Modules/GlobalCallbacks.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
std::vector<std::string> s_Calls;

// Each N makes a separate function, so each can be registered, found and removed on its own.
template <int N>
void Tagged(int value)
{
    s_Calls.push_back(std::to_string(N) + ":" + std::to_string(value));
}

// The comma fold runs left to right, so for a sequence of 64 Tagged<0> is registered first and
// Tagged<63> last.
template <int... N>
void RegisterMany(CallbackArray<int>& list, std::integer_sequence<int, N...>)
{
    (list.Register(&Tagged<N>), ...);
}

class CallbackArrayTest : public ::testing::Test
{
protected:
    void SetUp() override { s_Calls.clear(); }
    CallbackArray<int> list;
};
} // namespace

TEST_F(CallbackArrayTest, SixtyFifthRegistrationIsReportedOnceAndRefused)
{
    RegisterMany(list, std::make_integer_sequence<int, 64>());
    ASSERT_EQ(list.Count(), 64u);

    bool added = true;
    std::vector<LogCapture::Entry> logged;
    {
        LogCapture log;
        added = list.Register(&Tagged<64>);
        logged = log.Take();
    }

    EXPECT_FALSE(added);
    EXPECT_EQ(list.Count(), 64u);
    EXPECT_FALSE(list.Contains(&Tagged<64>));
    EXPECT_THAT(logged, ElementsAre(LogCapture::Entry{"Callback registration failed. Increase kMaxCallback.",
                                                      kLogTypeError}));

    // The refused function must not have replaced an entry: the calls still run from 0 to 63.
    list.Invoke(1);
    EXPECT_EQ(s_Calls.size(), 64u);
    EXPECT_EQ(s_Calls.front(), "0:1");
    EXPECT_EQ(s_Calls.back(), "63:1");
}

TEST_F(CallbackArrayTest, UnregisterRemovesOnlyTheFirstOccurrenceAndKeepsOrder)
{
    list.Register(&Tagged<1>);
    list.Register(&Tagged<2>);
    list.Register(&Tagged<1>);
    list.Register(&Tagged<3>);

    // From 1, 2, 1, 3 the first 1 goes, which leaves 2, 1, 3.
    list.Unregister(&Tagged<1>);
    list.Invoke(0);
    EXPECT_THAT(s_Calls, ElementsAre("2:0", "1:0", "3:0"));

    list.Unregister(&Tagged<4>);
    EXPECT_EQ(list.Count(), 3u) << "an absent function changes nothing";
}

namespace
{
// Must point at the list before it is invoked, because the callbacks below dereference it.
CallbackArray<int>* s_ListUnderInvocation = nullptr;

void RegistersAnother(int value)
{
    s_Calls.push_back("registers:" + std::to_string(value));
    s_ListUnderInvocation->Unregister(&RegistersAnother);
    s_ListUnderInvocation->Register(&Tagged<9>);
}
} // namespace

TEST_F(CallbackArrayTest, InvocationFollowsChangesMadeByTheCallbacks)
{
    s_ListUnderInvocation = &list;
    list.Register(&RegistersAnother);
    list.Register(&Tagged<1>);

    // The first callback removes itself (Tagged<1> moves into its slot and
    // still runs) and appends Tagged<9>, which runs in this pass too.
    list.Invoke(5);
    EXPECT_THAT(s_Calls, ElementsAre("registers:5", "1:5", "9:5"));

    // The list now holds Tagged<1> and Tagged<9>. RegistersAnother is gone, so a second pass adds
    // nothing.
    s_Calls.clear();
    list.Invoke(6);
    EXPECT_THAT(s_Calls, ElementsAre("1:6", "9:6"));
}

namespace
{
void RemovesTheFirstEntry(int value)
{
    s_Calls.push_back("removes:" + std::to_string(value));
    s_ListUnderInvocation->Unregister(&Tagged<0>);
}

void RemovesTheLastEntry(int value)
{
    s_Calls.push_back("removes last:" + std::to_string(value));
    s_ListUnderInvocation->Unregister(&Tagged<3>);
}
} // namespace

TEST_F(CallbackArrayTest, RemovingOtherEntriesDuringInvocationSkipsOnlyTheRemovedOnes)
{
    s_ListUnderInvocation = &list;
    list.Register(&Tagged<0>);
    list.Register(&RemovesTheFirstEntry);
    list.Register(&Tagged<2>);
    list.Register(&RemovesTheLastEntry);
    list.Register(&Tagged<3>);

    // Removing Tagged<0> from slot 0 while slot 1 runs shifts Tagged<2> into slot 1, so the
    // position has to step back for Tagged<2> to be called. Tagged<3> is removed before its turn
    // and never runs.
    list.Invoke(7);
    EXPECT_THAT(s_Calls, ElementsAre("0:7", "removes:7", "2:7", "removes last:7"));
    EXPECT_EQ(list.Count(), 3u);
}

TEST(GlobalCallbacks, ListsAreEmptyAtLoadAndIndependent)
{
    GlobalCallbacks& callbacks = GetGlobalCallbacks();
    EXPECT_TRUE(callbacks.cleanupAfterSceneLoad.IsEmpty());
    EXPECT_TRUE(callbacks.playerPauseChanged.IsEmpty());
    EXPECT_TRUE(callbacks.meshRenderers.IsEmpty());

    static bool s_Paused = false;
    // Without captures the lambda converts to a function pointer, and it can still use s_Paused
    // because that is static.
    const auto onPause = [](bool paused) { s_Paused = paused; };
    callbacks.playerPauseChanged.Register(onPause);
    EXPECT_TRUE(callbacks.reserved18.IsEmpty());
    EXPECT_TRUE(callbacks.playerShutdown.IsEmpty());
    callbacks.playerPauseChanged.Invoke(true);
    EXPECT_TRUE(s_Paused);
    // The lists are shared by the whole process, so the callback is taken out again before later
    // tests run.
    callbacks.playerPauseChanged.Unregister(onPause);
    EXPECT_TRUE(callbacks.playerPauseChanged.IsEmpty());
}
