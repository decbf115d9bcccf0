#include "Runtime/Mono/NativeSendMessageQueue.h"
#include "tests/game/pluginbridges/utility/UtilixFrameFixture.h"

#include <gtest/gtest.h>

namespace
{
using Strings = std::vector<std::string>;

// What the prompt's answer text splits into decides the event: one part
// the one-text event, two the two-text one, any other count none.
TEST_F(UtilixFrameTest, APromptsAnswerRaisesTheEventOfItsFieldCount)
{
    const std::string huge(100000, 'z');
    const std::pair<std::string, std::string> cases[] = {
        {"a|||b", "texts [a] [b]"},
        {"|||", "texts [] []"},
        {"word", "text [word]"},
        {"", "text []"},
        {"a|||b|||c", ""},
        {"||||||", ""},
        {"a||b", "text [a||b]"},
        {"a||||b", "texts [a] [|b]"},
        {huge + "|||" + huge, "texts [" + huge + "] [" + huge + "]"},
    };
    for (const auto& [entered, expected] : cases)
    {
        listener->heard.clear();
        QueueNativeSendMessage("UtilixManager", "alertPromptEnteredText", entered.c_str());
        Deliver();
        EXPECT_EQ(listener->heard, expected.empty() ? Strings{} : Strings{expected}) << entered.substr(0, 20);
    }
}

// From the prompt on screen to the event: the fields are filled by index,
// OK answers "%@|||%@", and the player is paused meanwhile.
TEST_F(UtilixFrameTest, TwoFilledFieldsArriveAsTheTwoTextsOfTheNextFrame)
{
    Game::UtilixBinding::ShowPromptWithTwoFields(Text("Sign in"), Text(""), Text("name"), Text("password"),
                                                 false);
    EXPECT_EQ(Pauses(), std::vector<bool>{true});
    ASSERT_TRUE(Drive("fill", "0 ana"));
    ASSERT_TRUE(Drive("fill", "1 s3cret|||x"));
    ASSERT_TRUE(Drive("press", "OK"));
    EXPECT_EQ(Pauses(), (std::vector<bool>{true, false}));
    EXPECT_TRUE(listener->heard.empty());
    Deliver();
    EXPECT_TRUE(listener->heard.empty()) << "a field holding the separator makes three parts";

    Game::UtilixBinding::ShowPromptWithOneField(Text("Name"), Text(""), Text(""), true);
    ASSERT_TRUE(Drive("press", "Cancel"));
    Game::UtilixBinding::ShowPromptWithTwoFields(Text("Sign in"), Text(""), Text("name"), Text("password"),
                                                 false);
    ASSERT_TRUE(Drive("fill", "0 ana"));
    ASSERT_TRUE(Drive("fill", "1 s3cret"));
    ASSERT_TRUE(Drive("press", "OK"));
    Deliver();
    EXPECT_EQ(listener->heard, (Strings{"prompt cancelled", "texts [ana] [s3cret]"}));
}

TEST_F(UtilixFrameTest, AMailSheetClosedBySendingAnswersTheDismissalFirst)
{
    Game::UtilixBinding::ShowMailComposer(Text("ana@bilm.example"), Text("Hi"), Text("Body"), false);
    ASSERT_TRUE(Drive("close", "Sent"));
    Game::UtilixBinding::ShowSMSComposerWithBody(Text("Play"));
    ASSERT_TRUE(Drive("close", "Cancelled"));
    Deliver();
    EXPECT_EQ(listener->heard, (Strings{"dismissing", "mail Sent", "dismissing", "sms Cancelled"}));
}

// The notification's text reaches subscribers as an object, or as null for
// a text that is no JSON object; nothing is decoded without a subscriber.
TEST_F(UtilixFrameTest, ANotificationArrivesAsItsObjectOrNull)
{
    const std::pair<const char*, const char*> cases[] = {
        {R"({"alert":"Run!"})", "notification alert=Run!"},
        {"", "notification null"},
        {"[1,2]", "notification null"},
    };
    for (const auto& [json, expected] : cases)
    {
        listener->heard.clear();
        QueueNativeSendMessage("UtilixManager", "remoteNotificationWasReceived", json);
        Deliver();
        EXPECT_EQ(listener->heard, Strings{expected}) << json;
    }
}

TEST_F(UtilixFrameTest, AHandlerAddedOnceAndRemovedTwiceIsGoneAndTheOthersStay)
{
    const auto other = brisol::New<UtilityTests::UtilixListener>();
    const auto handler =
        brisol::MakeDelegate<Game::UtilixNoticeHandler, &UtilityTests::UtilixListener::OnPromptCancelled>(
            other);
    Game::UtilixManager::add_PromptCancelled(handler);
    Game::UtilixManager::remove_PromptCancelled(handler);
    Game::UtilixManager::remove_PromptCancelled(handler);
    QueueNativeSendMessage("UtilixManager", "alertPromptCancelled", "");
    Deliver();
    EXPECT_TRUE(other->heard.empty());
    EXPECT_EQ(listener->heard, Strings{"prompt cancelled"});
}

// The component names its object and keeps it across scene loads, so the
// native half's messages always find it.
TEST_F(UtilixFrameTest, TheManagerNamesItsObjectOnAwaking)
{
    const auto renamed = Make("Plugins")->AddComponent<Game::UtilixManager>();
    EXPECT_EQ(Utf8(renamed->get_gameObject()->get_name()), "UtilixManager");
}
} // namespace
