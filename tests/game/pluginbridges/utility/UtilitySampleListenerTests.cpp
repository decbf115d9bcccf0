/*
 * Checks that UtilitySampleListener adds and removes its handlers as its object is switched on and
 * off, and that it logs only in a development build. Handler counts are read straight from the
 * manager's static events, while log lines come from queued messages that Deliver hands to the
 * manager. The build flag lies in the global settings, so the tests that set it end by putting it
 * to false.
 */
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Mono/NativeSendMessageQueue.h"
#include "game/pluginbridges/utility/UtilitySampleListener.h"
#include "tests/game/pluginbridges/utility/UtilixFrameFixture.h"

#include <gtest/gtest.h>

namespace
{
using Game::UtilixManager;

// Handlers on each of the manager's events, in its event order.
std::vector<int> HandlerCounts()
{
    // Generic because the events differ in handler type. An event nobody listens to has null
    // handlers and counts as 0.
    auto count = [](auto& event)
    {
        const auto handlers = event.GetHandlers();
        return handlers.IsNull() ? 0 : handlers->GetInvocationCount();
    };
    return {count(UtilixManager::AlertButtonClicked),
            count(UtilixManager::DismissingViewController),
            count(UtilixManager::ImagePickerCancelled),
            count(UtilixManager::ImageSavedToDocuments),
            count(UtilixManager::MailComposerFinished),
            count(UtilixManager::SmsComposerFinished),
            count(UtilixManager::PromptCancelled),
            count(UtilixManager::PromptTextEntered),
            count(UtilixManager::PromptTwoTextsEntered),
            count(UtilixManager::RemoteNotificationReceived),
            count(UtilixManager::UrbanAirshipRegistrationSucceeded),
            count(UtilixManager::UrbanAirshipRegistrationFailed)};
}

// Every answer the native half can send, once.
void SendEveryAnswer()
{
    // The order matters, as EventsAreLoggedOnlyInADevelopmentBuild picks its lines by position.
    // "alertPromptEnteredText" comes twice: "ana" is one text, while "ana|||bo" is split at the
    // bars into two.
    const std::pair<const char*, const char*> answers[] = {
        {"alertViewClickedButton", "OK"},
        {"dismissingViewController", ""},
        {"imagePickerDidCancel", ""},
        {"imageSavedToDocuments", "/docs/a.png"},
        {"mailComposerFinishedWithResult", "Sent"},
        {"smsComposerFinishedWithResult", "Failed"},
        {"alertPromptCancelled", ""},
        {"alertPromptEnteredText", "ana"},
        {"alertPromptEnteredText", "ana|||bo"},
        {"remoteNotificationWasReceived", R"({"badge":3})"},
        {"urbanAirshipRegistrationDidSucceed", ""},
        {"urbanAirshipRegistrationDidFail", "offline"},
    };
    for (const auto& [method, text] : answers)
        QueueNativeSendMessage("UtilixManager", method, text);
}

class UtilitySampleListenerTest : public UtilixFrameTest
{
protected:
    void UseDebugBuild(bool debug)
    {
        // Settings are made only when the table has none; otherwise just the flag changes.
        if (GetBuildSettings() == nullptr)
            SetManagerInTable(kBuildSettings, FrameFixture::Make<BuildSettings>());
        GetBuildSettings()->isDebugBuild = debug;
    }
};

TEST_F(UtilitySampleListenerTest, EnablingAgainLeavesOneHandlerOnEachEvent)
{
    // The events may already have handlers, so the test compares with this count instead of with
    // zero.
    const std::vector<int> before = HandlerCounts();
    const auto holder = Make("Watch");
    holder->AddComponent<Game::UtilitySampleListener>();
    holder->SetActive(false);
    EXPECT_EQ(HandlerCounts(), before);
    holder->SetActive(true);
    // Exactly one more on each event: two more would mean that the handler from the first enabling
    // had stayed behind.
    std::vector<int> once = before;
    for (int& count : once)
        ++count;
    EXPECT_EQ(HandlerCounts(), once);
    holder->SetActive(false);
    EXPECT_EQ(HandlerCounts(), before);
}

// A development build writes a line per event (two for the notification's
// one entry); any other build writes none.
TEST_F(UtilitySampleListenerTest, EventsAreLoggedOnlyInADevelopmentBuild)
{
    Make("Watch")->AddComponent<Game::UtilitySampleListener>();
    // The same listener lives through both rounds, so the build flag has to be looked at when an
    // event comes, not when the listener is enabled.
    for (const bool debug : {false, true})
    {
        UseDebugBuild(debug);
        m_Log.Take();
        SendEveryAnswer();
        Deliver();
        const std::vector<std::string> lines = MessagesOfType(kLogTypeLog);
        if (!debug)
        {
            // The message is evaluated only when the check fails, and then there is a first line
            // to show.
            EXPECT_TRUE(lines.empty()) << lines.front();
            continue;
        }
        ASSERT_EQ(lines.size(), 13u);
        EXPECT_NE(lines[0].find("OK"), std::string::npos);
        EXPECT_NE(lines[8].find("ana"), std::string::npos);
        EXPECT_EQ(lines[8].find("bo"), std::string::npos) << "the second text, a password's place, is not logged";
        // Only the length of the second text is logged: "bo" has 2 bytes.
        EXPECT_NE(lines[8].find("second text of 2 bytes"), std::string::npos) << lines[8];
        EXPECT_NE(lines[10].find("badge"), std::string::npos);
        EXPECT_NE(lines[10].find("3"), std::string::npos);
    }
    UseDebugBuild(false);
}

// The manager hands on null for a notification that was no JSON object.
TEST_F(UtilitySampleListenerTest, ANullNotificationIsLoggedWithoutEntries)
{
    Make("Watch")->AddComponent<Game::UtilitySampleListener>();
    UseDebugBuild(true);
    m_Log.Take();
    QueueNativeSendMessage("UtilixManager", "remoteNotificationWasReceived", "not json");
    Deliver();
    // One line for the event and none for entries; a notification such as {"badge":3} would give
    // two.
    EXPECT_EQ(MessagesOfType(kLogTypeLog).size(), 1u);
    UseDebugBuild(false);
}
} // namespace
