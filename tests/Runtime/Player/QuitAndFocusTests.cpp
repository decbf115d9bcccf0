/*
 * Drives the player's quit and focus entry points against a one-object scene and checks which
 * script messages come out and whether the quit goes ahead. A listener component routes both
 * messages to one handler, which logs them in a global list and, when a flag asks for it,
 * interferes with the quit from inside the message. The fixture clears that shared state and adds
 * the listener before each test. The tests install just the managers they need, because an empty
 * slot in the manager table is itself one of the tested conditions.
 */
#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Player/PlayerClassList.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/PlayerState.h"
#include "tests/support/HierarchyTestFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> g_Heard;
// Both switches are read by Hear while a quit message is being delivered. They are globals because
// the handler is a plain function with no access to the fixture.
bool g_ClearQuitFlag = false;
bool g_DestroyInputManager = false;

void Hear(Object*, int messageID, MessageData& data)
{
    // A bool argument becomes part of the entry, so losing focus is logged as "OnApplicationFocus
    // false", while the quit message is logged by its name alone.
    std::string entry = GetMessageHandler().GetMessageName(messageID);
    if (data.type == kMessageDataBool)
        entry += data.value != 0 ? " true" : " false";
    // Logged before the switches act, so the message counts as heard even when the handler then
    // cancels the quit or destroys the manager.
    g_Heard.push_back(entry);
    // A script that does not want the player to quit yet.
    if (messageID == kOnApplicationQuit.messageID && g_ClearQuitFlag)
        GetInputManager()->SetShouldQuit(false);
    // A script that takes the input manager down while the player quits.
    if (messageID == kOnApplicationQuit.messageID && g_DestroyInputManager)
        DestroyObjectByInstanceID(GetInputManager()->GetInstanceID());
}

// Has no behaviour of its own; it exists so that an object in the scene has handlers for the two
// messages.
class ApplicationListener : public Component
{
    ORVEX_DECLARE_CLASS(ApplicationListener, Component, 243, false)
public:
    ApplicationListener(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    static void InitializeClass()
    {
        RegisterMessageHandler(kClassID, kOnApplicationQuit, &Hear, kOnApplicationQuit.parameterType);
        RegisterMessageHandler(kClassID, kOnApplicationFocus, &Hear, kOnApplicationFocus.parameterType);
    }
};

class QuitAndFocus : public HierarchyTest
{
protected:
    void RegisterExtraClasses() override
    {
        RegisterPlayerClasses();
        RegisterEngineClassOf<ApplicationListener>();
    }
    void SetUp() override
    {
        HierarchyTest::SetUp();
        InitManagerTableClasses();
        g_Heard.clear();
        g_ClearQuitFlag = false;
        g_DestroyInputManager = false;
        GameObject& listener = MakeObject("Listener", Listener::kNone);
        listener.AddComponentInternal(&Produce<ApplicationListener>());
    }
    void TearDown() override
    {
        // Empties every slot, so no manager installed by one test is found by the next.
        for (int32_t slot = 0; slot < kManagerCount; ++slot)
            SetManagerInTable(slot, nullptr);
        HierarchyTest::TearDown();
    }
    template <class T>
    T& Install(int32_t slot)
    {
        // The manager is reset to its defaults before it enters the table, so nothing can reach it
        // there half set up. The reference lets a test go on configuring it.
        T& manager = Produce<T>();
        manager.Reset();
        SetManagerInTable(slot, &manager);
        return manager;
    }
};

TEST_F(QuitAndFocus, AScriptClearingTheQuitFlagKeepsThePlayerRunningUnlessTheQuitIsForced)
{
    Install<PlayerSettings>(kPlayerSettings);
    InputManager& input = Install<InputManager>(kInputManager);
    // The second row is the forced quit: the script still clears the flag, but the answer stays
    // true.
    const struct
    {
        bool scriptCancels;
        bool force;
        bool quits;
    } cases[] = {{true, false, false}, {true, true, true}, {false, false, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "cancels " << c.scriptCancels << " force " << c.force);
        g_Heard.clear();
        g_ClearQuitFlag = c.scriptCancels;
        // Starting from false means that the quit in the last row cannot come from a true left
        // over by an earlier one; the call has to raise the flag itself.
        input.SetShouldQuit(false);
        EXPECT_EQ(PrepareApplicationQuit(c.force), c.quits);
        // One message in each case, so forcing a quit overrules the scripts but still tells them.
        EXPECT_EQ(g_Heard, std::vector<std::string>{"OnApplicationQuit"});
    }
}

TEST_F(QuitAndFocus, ACancelledShutdownLeavesTheEngineRunningAndUnpaused)
{
    Install<PlayerSettings>(kPlayerSettings);
    Install<InputManager>(kInputManager);
    g_ClearQuitFlag = true;
    EXPECT_FALSE(PlayerCleanup(false));
    EXPECT_EQ(GetPlayerState().pauseState, 0);
    EXPECT_TRUE(IsManagerLoaded(kPlayerSettings));
    EXPECT_TRUE(IsManagerLoaded(kInputManager));
}

TEST_F(QuitAndFocus, AScriptDestroyingTheInputManagerDuringTheQuitDoesNotStopIt)
{
    Install<PlayerSettings>(kPlayerSettings);
    Install<InputManager>(kInputManager);
    // The manager holding the quit flag disappears in the middle of the call. With no flag left to
    // read, the quit must count as accepted.
    g_DestroyInputManager = true;
    EXPECT_TRUE(PrepareApplicationQuit(false));
    EXPECT_FALSE(IsManagerLoaded(kInputManager));
}

TEST_F(QuitAndFocus, BeforeThePlayerSettingsExistTheQuitAsksNoScript)
{
    // Neither manager is installed here, yet the listener is in the scene, so an empty log means
    // that no message was sent.
    EXPECT_TRUE(PrepareApplicationQuit(false));
    EXPECT_TRUE(g_Heard.empty());
}

TEST_F(QuitAndFocus, OnlyDataOfEnginesNewerThanTheLegacyFocusVersionHearsFocusChanges)
{
    // The boundary lies between 3.0.0, which hears nothing, and 3.0.1, which hears both changes.
    const struct
    {
        const char* builtBy; // null: no build settings yet
        std::vector<std::string> heard;
    } cases[] = {
        {nullptr, {}},
        {"1.6.0", {}},
        {"3.0.0", {}},
        {"3.0.1", {"OnApplicationFocus false", "OnApplicationFocus true"}},
        {"5.3.5d1", {"OnApplicationFocus false", "OnApplicationFocus true"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.builtBy != nullptr ? c.builtBy : "none");
        g_Heard.clear();
        // Drops the build settings of the previous case; the null case depends on the slot being
        // empty.
        SetManagerInTable(kBuildSettings, nullptr);
        if (c.builtBy != nullptr)
        {
            BuildSettings& build = Install<BuildSettings>(kBuildSettings);
            build.m_Version = c.builtBy;
            // Runs after the version is assigned, so anything derived from it on load belongs to
            // this case.
            build.AwakeFromLoad(kDidLoadFromDisk);
        }
        SetPlayerFocusState(false);
        SetPlayerFocusState(true);
        EXPECT_EQ(g_Heard, c.heard);
    }
}
} // namespace
