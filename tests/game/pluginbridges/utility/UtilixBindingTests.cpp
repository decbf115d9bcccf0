/*
 * Follows an alert from the script call to the answer: UtilixBinding shows it, PressAlertButton
 * queues the pressed title through the hooks that UtilityMessagesScope installs, and the next
 * Frame hands it to UtilixManager, whose event calls the AlertListener. The review prompt is
 * checked only as a recorded request, with no answer. The fixture sets up scope, manager and
 * handler in that order and ends the scope before the base fixture.
 */
#include "game/pluginbridges/utility/UtilixBinding.h"
#include "game/pluginbridges/utility/UtilixManager.h"
#include "platform/brisol/Delegate.h"
#include "platform/foundation/AlertCenter.h"
#include "tests/game/data/Frames/GameFrameFixture.h"
#include "tests/game/pluginbridges/utility/UtilityMessages.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{
using brisol::Ref;
using Game::AlertButtonHandler;
using Game::UtilixBinding;
using Game::UtilixManager;

// What a screen does around its alert: it listens to the button event and
// stops listening once answered.
class AlertListener : public brisol::Object
{
    BRISOL_CLASS(AlertListener, brisol::Object)

public:
    void OnPressed(Ref<brisol::String> title) { pressed.push_back(brisol::StringToUTF8(title.Get())); }
    std::vector<std::string> pressed;
};
BRISOL_REGISTER(AlertListener, "Tests", "Tests")
void AlertListener::Bind(brisol::ClassBuilder<AlertListener>& c)
{
    c.Method<&AlertListener::OnPressed>("OnPressed");
}

class UtilixBindingTest : public GameFrameTest
{
protected:
    void SetUp() override
    {
        GameFrameTest::SetUp();
        // The scope swaps the engine hooks as soon as it is built. Being optional, it can start
        // here, after the base set-up, instead of with the fixture object.
        m_Messages.emplace();
        // The name is part of the contract: queued messages find their receiver by the object name
        // "UtilixManager".
        Make("UtilixManager")->AddComponent<UtilixManager>();
        listener = brisol::New<AlertListener>();
        // Kept in the fixture, so that a test can later remove the very delegate that was added.
        handler = brisol::MakeDelegate<AlertButtonHandler, &AlertListener::OnPressed>(listener);
        UtilixManager::add_AlertButtonClicked(handler);
    }
    void TearDown() override
    {
        // Puts the hooks back before the base fixture takes its own set-up down.
        m_Messages.reset();
        GameFrameTest::TearDown();
    }

    std::optional<UtilityMessagesScope> m_Messages;
    Ref<AlertListener> listener;
    Ref<AlertButtonHandler> handler;
};

// The alert carries the caller's texts (an empty title makes no button); the
// pressed title reaches the listeners during the next frame, not at the press.
TEST_F(UtilixBindingTest, APressedButtonsTitleReachesTheListenersInTheNextFrame)
{
    UtilixBinding::ShowAlertWithButtons(Text("Leave?"), Text("Open the page"), Text("Open"), Text(""));
    const foundation::AlertView* shown = foundation::GetShownAlert();
    // Stops the test here when no alert is up, as the checks below read through the pointer.
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->title, "Leave?");
    EXPECT_EQ(shown->message, "Open the page");
    EXPECT_EQ(shown->buttons, std::vector<std::string>{"Open"});

    ASSERT_TRUE(foundation::PressAlertButton("Open"));
    // Pressing only queues the title; the listener is called while the frame below runs.
    EXPECT_TRUE(listener->pressed.empty());
    Frame(0.02);
    EXPECT_EQ(listener->pressed, std::vector<std::string>{"Open"});

    UtilixManager::remove_AlertButtonClicked(handler);
    // Both titles are given this time, so the alert has two buttons and "Yes" can be pressed.
    UtilixBinding::ShowAlertWithButtons(Text("Again"), Text(""), Text("No"), Text("Yes"));
    ASSERT_TRUE(foundation::PressAlertButton("Yes"));
    Frame(0.02);
    // Still only the first alert's title: "Yes" was delivered after the handler had been removed.
    EXPECT_EQ(listener->pressed, std::vector<std::string>{"Open"});
}

TEST_F(UtilixBindingTest, TheReviewPromptIsAskedWithTheCallersTextsAndItsLineBreaks)
{
    UtilixBinding::AskForReviewLocalized(5, 24, Text("Enjoying it?"), Text("Rate us\\nThanks"),
                                         Text("store://bilm"), Text("Later"), Text("Rate"), Text("Never"));
    // Looks at the request as it was handed over, not at a prompt on screen, so a single call is
    // enough even with a launch count of 5.
    ASSERT_EQ(foundation::GetReviewRequests().size(), 1u);
    const foundation::ReviewRequest& asked = foundation::GetReviewRequests().front();
    EXPECT_EQ(asked.launchCount, 5);
    EXPECT_EQ(asked.hoursBetweenPrompts, 24);
    // The caller's backslash and n have become one real line break.
    EXPECT_EQ(asked.message, "Rate us\nThanks");
    EXPECT_EQ(asked.storeUrl, "store://bilm");
    // The button texts were passed as later, rate, never. All three differ, so any two that
    // changed places would be noticed.
    EXPECT_EQ((std::vector<std::string>{asked.remindMeLater, asked.yesRateIt, asked.dontAskAgain}),
              (std::vector<std::string>{"Later", "Rate", "Never"}));
}
} // namespace
