/*
 * Follows application notices from the call that raises them to the frame that delivers them. A
 * notice only sets a flag; ProcessDeferredApplicationEvents, called directly or through the player
 * loop, takes the flags and sends pause messages to a listener component. The listener and the
 * loop hooks write to one shared log, so its order is the order of delivery. Flags and log outlive
 * a test, so the fixture empties both.
 */
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Player/DeferredApplicationEvents.h"
#include "Runtime/Player/PlayerClassList.h"
#include "Runtime/Player/PlayerEntryPoints.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Player/TimeManager.h"
#include "tests/support/HierarchyTestFixture.h"

#include "platform/foundation/Clock.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> g_Heard;
// Lets a test act from inside the delivery, for example by raising another notice; empty means
// that the message is only logged.
std::function<void(bool)> g_OnPause;

void HearPause(Object*, int, MessageData& data)
{
    g_Heard.push_back(data.value != 0 ? "OnApplicationPause true" : "OnApplicationPause false");
    if (g_OnPause)
        g_OnPause(data.value != 0);
}

class PauseListener : public Component
{
    ORVEX_DECLARE_CLASS(PauseListener, Component, 245, false)
public:
    PauseListener(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    // Ties the pause message to HearPause for this class, so a GameObject with the component is
    // enough to hear it.
    static void InitializeClass()
    {
        RegisterMessageHandler(kClassID, kOnApplicationPause, &HearPause, kOnApplicationPause.parameterType);
    }
};

class DeferredApplicationEvents : public HierarchyTest
{
protected:
    void RegisterExtraClasses() override
    {
        RegisterPlayerClasses();
        RegisterEngineClassOf<PauseListener>();
    }
    void SetUp() override
    {
        HierarchyTest::SetUp();
        g_Heard.clear();
        g_OnPause = nullptr;
        GameObject& listener = MakeObject("Listener", Listener::kNone);
        // The object has no listener of the fixture's own kind; PauseListener is the component
        // that fills the log.
        listener.AddComponentInternal(&Produce<PauseListener>());
        // Nothing left over from another test.
        ProcessDeferredApplicationEvents();
        g_Heard.clear();
    }
    void TearDown() override
    {
        // Cleared before the flush: the callback may refer to locals of the finished test, and a
        // pause still pending would call it.
        g_OnPause = nullptr;
        ProcessDeferredApplicationEvents();
        HierarchyTest::TearDown();
    }
};

// Notices act as flags and not as a queue. Two pauses are heard once, and a resume followed by a
// pause is still heard as pause, then resume, because delivery has a fixed order.
TEST_F(DeferredApplicationEvents, PauseNoticesReachScriptsOncePerFrameWillPauseFirst)
{
    const struct
    {
        std::vector<void (*)()> notices;
        std::vector<std::string> heard;
    } cases[] = {
        {{NotifyWillPause, NotifyWillPause}, {"OnApplicationPause true"}},
        {{NotifyWillPause, NotifyWillResume}, {"OnApplicationPause true", "OnApplicationPause false"}},
        {{NotifyWillResume, NotifyWillPause}, {"OnApplicationPause true", "OnApplicationPause false"}},
        {{NotifyWillResume, NotifyWillResume, NotifyWillResume}, {"OnApplicationPause false"}},
        {{}, {}},
    };
    for (const auto& c : cases)
    {
        g_Heard.clear();
        for (void (*notice)() : c.notices)
            notice();
        EXPECT_TRUE(g_Heard.empty()) << "nothing is delivered before the frame";
        ProcessDeferredApplicationEvents();
        EXPECT_EQ(g_Heard, c.heard) << c.notices.size() << " notices";
        g_Heard.clear();
        // A second frame without new notices must stay silent, which shows that delivery cleared
        // the flags.
        ProcessDeferredApplicationEvents();
        EXPECT_TRUE(g_Heard.empty()) << "a delivered event is not delivered again";
    }
}

TEST_F(DeferredApplicationEvents, APauseRaisedByItsOwnListenerWaitsForTheNextFrame)
{
    int raised = 0;
    g_OnPause = [&raised](bool paused)
    {
        // Raises a second pause only on the first one heard. Without the counter each delivery
        // would raise another, and the flag would never come to rest.
        if (paused && raised++ == 0)
            NotifyWillPause();
    };
    NotifyWillPause();
    ProcessDeferredApplicationEvents();
    EXPECT_EQ(g_Heard, std::vector<std::string>{"OnApplicationPause true"});
    // The notice raised during delivery is still set afterwards: its flag was cleared before the
    // listener ran, not after, and the same pass didn't deliver it again.
    EXPECT_TRUE(IsDeferredApplicationEventSet(kDeferredWillPause)) << "kept, not lost";
    ProcessDeferredApplicationEvents();
    EXPECT_EQ(g_Heard, (std::vector<std::string>{"OnApplicationPause true", "OnApplicationPause true"}));
}

TEST_F(DeferredApplicationEvents, EveryNoticeSetsItsFlagUntilTheFrameTakesIt)
{
    const struct
    {
        void (*notice)();
        DeferredApplicationEvent flag;
    } cases[] = {
        {NotifyBannerWasClicked, kDeferredBannerWasClicked},
        {NotifyBannerWasLoaded, kDeferredBannerWasLoaded},
        {NotifyBannerFailedToLoad, kDeferredBannerFailedToLoad},
        {NotifyInterstitialWasLoaded, kDeferredInterstitialWasLoaded},
        {NotifyInterstitialWasViewed, kDeferredInterstitialWasViewed},
        {NotifyWillPause, kDeferredWillPause},
        {NotifyWillResume, kDeferredWillResume},
        {UpdateDisplayList, kDeferredDisplaysUpdated},
    };
    for (const auto& c : cases)
    {
        c.notice();
        // Goes through all flags and not just the expected one, so a notice that sets a
        // neighbour's flag as well fails too.
        for (int flag = 0; flag < kDeferredApplicationEventCount; ++flag)
            EXPECT_EQ(IsDeferredApplicationEventSet(static_cast<DeferredApplicationEvent>(flag)),
                      flag == c.flag)
                << "notice of flag " << c.flag << ", flag " << flag;
        ProcessDeferredApplicationEvents();
        EXPECT_FALSE(IsDeferredApplicationEventSet(c.flag));
    }
}

TEST_F(DeferredApplicationEvents, ThePlayerLoopDeliversThemAfterTheStartOfFrameDelayedCalls)
{
    InitManagerTableClasses();
    foundation::SetClockVirtual(true);
    TimeManager& time = Produce<TimeManager>();
    SetManagerInTable(kTimeManager, &time);
    // Static, so the lambdas below can use it without a capture.
    static std::vector<std::string>* log = &g_Heard;
    GetPlayerLoopHookTable().PhysicsEmptyHook = [] { log->push_back("time stopped hook"); };
    GetPlayerLoopHookTable().DirectorPrepareFrame = [] { log->push_back("director prepare hook"); };
    // A time scale of zero makes the loop call PhysicsEmptyHook, which marks a point before the
    // delivery; the director hook marks one after it. The pause must land between the two.
    time.SetTimeScale(0.0f);
    NotifyWillPause();
    PlayerLoop(true, false);
    EXPECT_EQ(g_Heard, (std::vector<std::string>{"time stopped hook", "OnApplicationPause true",
                                                 "director prepare hook"}));
    // The hooks and the clock are global: left in place, they would change the frames of later
    // tests.
    GetPlayerLoopHookTable() = PlayerLoopHookTable();
    SetManagerInTable(kTimeManager, nullptr);
    foundation::SetClockVirtual(false);
}
} // namespace
