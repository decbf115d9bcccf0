/*
 * Checks where the player loop calls the scripts' mouse-event sender and what happens when that
 * sender raises. A replacement sender in its own image and two neighbouring loop hooks all append
 * to g_Calls, so the order of the entries is the order within the frame. The fixture loads that
 * image ahead of the engine's and installs build settings, whose usesOnMouseEvents flag decides
 * whether the sender is called. Cached core classes have to be released whenever the set of images
 * changes, or a lookup could return a class from an earlier test.
 */
#include "tests/support/FrameFixture.h"

#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "tests/support/LogCapture.h"

#include "platform/brisol/ClassLibrary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The scripts' mouse-event sender as an image of its own that records each
// call among the loop's neighbouring hooks, and can be made to raise.
namespace MouseEventsTest
{
std::vector<std::string> g_Calls;
bool g_Raise = false;

class SendMouseEvents : public brisol::Object
{
    BRISOL_CLASS(SendMouseEvents, brisol::Object)
public:
    static void DoSendMouseEvents(int32_t skipRTCameras)
    {
        // Recorded before the possible raise, so a call that fails still appears in the list.
        g_Calls.push_back("DoSendMouseEvents " + std::to_string(skipRTCameras));
        if (g_Raise)
            brisol::Raise<brisol::ArgumentOutOfRangeException>("pointer");
    }
    static void SetMouseMoved() { g_Calls.push_back("SetMouseMoved"); }
};

BRISOL_REGISTER(SendMouseEvents, "MouseEventsFixture", "OrvexEngine")
void SendMouseEvents::Bind(brisol::ClassBuilder<SendMouseEvents>& c)
{
    c.Method<&SendMouseEvents::DoSendMouseEvents>("DoSendMouseEvents");
    c.Method<&SendMouseEvents::SetMouseMoved>("SetMouseMoved");
}
} // namespace MouseEventsTest

namespace
{
using MouseEventsTest::g_Calls;

class MouseEventsOnTheLoop : public FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        // The fixture's image comes first: its sender stands in for the
        // engine's own, which the engine image holds too.
        GetMonoManager()->SetAssemblyNames({"MouseEventsFixture.dll", "OrvexEngine.dll"});
        GetMonoManager()->AwakeFromLoad(kDidLoadFromDisk);
        // Classes an earlier test looked up were found without this image.
        ReleaseCoreScriptingClasses();
        // Make notes the object for deletion in the base TearDown, which also clears the manager
        // slot and the hook table filled here.
        build = Make<BuildSettings>();
        SetManagerInTable(kBuildSettings, build);
        PlayerLoopHookTable& hooks = GetPlayerLoopHookTable();
        hooks.GUIEvents = [] { g_Calls.push_back("GUIEvents"); };
        hooks.BeforeWindUpdate = [] { g_Calls.push_back("BeforeWindUpdate"); };
        g_Calls.clear();
        MouseEventsTest::g_Raise = false;
    }
    void TearDown() override
    {
        // The cached classes belong to the runtime that the base TearDown shuts down, so they are
        // released first.
        ReleaseCoreScriptingClasses();
        FrameFixture::TearDown();
    }

    BuildSettings* build = nullptr;
};

TEST_F(MouseEventsOnTheLoop, TheSenderRunsOncePerFrameBetweenTheGUIEventsAndTheWindOnlyWhenTheBuildAsks)
{
    Frame(0.02);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"GUIEvents", "BeforeWindUpdate"}))
        << "a build without mouse messages never searches";

    build->usesOnMouseEvents = true;
    g_Calls.clear();
    Frame(0.02);
    Frame(0.02);
    // The trailing 1 is the skipRTCameras argument that the loop passes.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"GUIEvents", "DoSendMouseEvents 1", "BeforeWindUpdate",
                                                 "GUIEvents", "DoSendMouseEvents 1", "BeforeWindUpdate"}));
}

TEST_F(MouseEventsOnTheLoop, AnExceptionOfTheSenderIsLoggedAndTheFrameGoesOn)
{
    build->usesOnMouseEvents = true;
    MouseEventsTest::g_Raise = true;
    LogCapture log;
    Frame(0.02);
    // BeforeWindUpdate after the raising call shows that the exception did not cut the frame
    // short.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"GUIEvents", "DoSendMouseEvents 1", "BeforeWindUpdate"}));
    std::vector<std::string> exceptions;
    for (const LogCapture::Entry& entry : log.Take())
    {
        if (entry.type == kLogTypeException)
            exceptions.push_back(entry.message);
    }
    // Exactly one entry, so the exception is not logged twice. The ASSERT also guards the index
    // below.
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_NE(exceptions[0].find("pointer"), std::string::npos) << exceptions[0];
}
} // namespace
