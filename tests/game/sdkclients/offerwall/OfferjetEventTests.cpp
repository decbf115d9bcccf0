#include "tests/game/sdkclients/offerwall/OfferwallFrameFixture.h"

#include "game/sdkclients/offerwall/OfferjetEvent.h"
#include "platform/foundation/SystemLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using brisol::Ref;
using Game::OfferjetEvent;
using Game::OfferjetEventRequest;

// What the game hears of an event, a line per call; it may drop the event
// from inside a call, as a screen closing on an answer would.
class RecordingListener : public brisol::Object, public Game::OfferjetEventListener
{
    BRISOL_CLASS(RecordingListener, brisol::Object)

public:
    void SendEventSucceeded(Ref<OfferjetEvent>, bool available) override
    {
        heard.push_back(available ? "sent with content" : "sent without content");
        // Lets go of the event while the event is still making this call. In tests that leave the
        // field null this does nothing.
        dropped = nullptr;
    }
    void SendEventFailed(Ref<OfferjetEvent>, Ref<brisol::String> error) override
    {
        // A null error gets a text of its own, so it cannot be mistaken for an empty one, which
        // would read "failed ".
        heard.push_back(error ? "failed " + error->ToUTF8() : "failed, no error");
    }
    void ContentIsReady(Ref<OfferjetEvent>, int32_t status) override
    {
        heard.push_back("ready " + std::to_string(status));
    }
    void ContentDidAppear(Ref<OfferjetEvent>) override { heard.push_back("appeared"); }
    void ContentDidDisappear(Ref<OfferjetEvent>) override { heard.push_back("disappeared"); }
    void DidRequestAction(Ref<OfferjetEvent>, Ref<OfferjetEventRequest> request) override
    {
        heard.push_back("request");
        // Kept beyond the call, so that a test can read the request and complete it later.
        lastRequest = request;
    }

    std::vector<std::string> heard;
    Ref<OfferjetEventRequest> lastRequest;
    Ref<OfferjetEvent> dropped;
};
BRISOL_REGISTER(RecordingListener, "Tests", "Tests")
void RecordingListener::Bind(brisol::ClassBuilder<RecordingListener>& c)
{
    c.Interface<Game::OfferjetEventListener>();
}

// Each test starts with a connected plugin and one registered event, with nothing heard yet.
class OfferjetEventTest : public OfferwallFrameTest
{
protected:
    void SetUp() override
    {
        OfferwallFrameTest::SetUp();
        MakePlugin();
        listener = brisol::New<RecordingListener>();
        Game::OfferjetPlugin::RequestOfferjetConnect(Text("app"), Text("secret"));
        event = brisol::New<OfferjetEvent>(Text("level_end"), Ref<Game::OfferjetEventListener>(listener));
        // Delivers the answer to the connect now, so it does not mix with the answers a test
        // sends.
        Frame(0.02);
        // Takes out what the setup logged, so that error counts in the tests cover only their own
        // answers.
        m_Log.Take();
        // Copied as plain text, so it can still address the event after a test has dropped its
        // reference.
        guid = event->GetGuid()->ToUTF8();
    }

    Ref<RecordingListener> listener;
    Ref<OfferjetEvent> event;
    std::string guid;
};

TEST_F(OfferjetEventTest, SendAnswersSetContentAvailableAndShowClearsBothFlags)
{
    Answer("SendEventCompleteWithContent", guid);
    EXPECT_TRUE(event->IsContentAvailable());
    Answer("SendEventComplete", guid);
    EXPECT_FALSE(event->IsContentAvailable());
    // The text is the GUID alone, without an error part, and the listener gets a null error.
    Answer("SendEventFail", guid);

    ASSERT_TRUE(Drive("content", guid));
    event->Send();
    Frame(0.02);
    EXPECT_TRUE(event->IsContentAvailable());
    EXPECT_TRUE(event->IsContentReady());
    event->Show();
    // The flags are checked before any frame runs: Show clears them itself and does not wait for
    // the content to appear.
    EXPECT_FALSE(event->IsContentAvailable());
    EXPECT_FALSE(event->IsContentReady());
    Frame(0.02);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"sent with content", "sent without content",
                                                         "failed, no error", "sent with content", "ready 1",
                                                         "appeared"}));
    EXPECT_EQ(Pauses(), std::vector<bool>{true}) << "the content pauses the player while it is up";
    ASSERT_TRUE(Drive("dismiss"));
    Frame(0.02);
    EXPECT_EQ(listener->heard.back(), "disappeared");
    // The recorded list is never cleared here, so the pause and its release are both in it.
    EXPECT_EQ(Pauses(), (std::vector<bool>{true, false}));
}

TEST_F(OfferjetEventTest, ContentIsReadyNeedsExactlyTwoParts)
{
    // Three parts are one too many, and the next text has two parts but an unknown GUID. Neither
    // reaches the listener.
    Answer("ContentIsReady", guid + ",7,8");
    Answer("ContentIsReady", "someone-else,7");
    EXPECT_TRUE(listener->heard.empty());
    Answer("ContentIsReady", guid + ",7");
    EXPECT_EQ(listener->heard, std::vector<std::string>{"ready 7"});
}

// An unparsable type reads as 0; the request carries the event's GUID, so
// completing it completes the event's open native request.
TEST_F(OfferjetEventTest, ARequestReadsItsPartsAndCompletesTheEventsOpenRequest)
{
    // Three parts where four are needed: one error is logged and no request is made.
    Answer("DidRequestAction", guid + ",x,gem");
    EXPECT_EQ(MessagesOfType(kLogTypeError).size(), 1u);
    EXPECT_TRUE(listener->heard.empty());

    // The parts are GUID, type, identifier and quantity. "x" is no number, so the type is 0, while
    // "5" is read as 5.
    Answer("DidRequestAction", guid + ",x,i,5");
    ASSERT_TRUE(listener->lastRequest);
    EXPECT_EQ(listener->lastRequest->type, 0);
    EXPECT_EQ(listener->lastRequest->quantity, 5);
    EXPECT_EQ(listener->lastRequest->identifier->ToUTF8(), "i");
    EXPECT_EQ(listener->lastRequest->guid->ToUTF8(), guid);

    ASSERT_TRUE(Drive("request", guid + ",2,coin,3"));
    Frame(0.02);
    ASSERT_TRUE(offerwall::GetPluginState().events.at(guid).hasOpenRequest);
    listener->lastRequest->Completed();
    EXPECT_FALSE(offerwall::GetPluginState().events.at(guid).hasOpenRequest);
}

// A listener that lets go of the event while hearing it does not free the
// event under the step that is calling it.
TEST_F(OfferjetEventTest, AListenerDroppingTheEventMidCallIsSafe)
{
    listener->dropped = event;
    // The name is read while the test still holds the event, to compare with what the registry
    // returns later.
    const std::string name = event->GetName()->ToUTF8();
    // From here the listener's reference is the only one on the test's side, and it goes during
    // the answer below.
    event = nullptr;
    Answer("SendEventComplete", guid);
    EXPECT_EQ(listener->heard, std::vector<std::string>{"sent without content"});
    // The registry keeps the event for the rest of the process.
    ASSERT_TRUE(Game::OfferjetPlugin::FindEvent(Text(guid)));
    EXPECT_EQ(Game::OfferjetPlugin::FindEvent(Text(guid))->GetName()->ToUTF8(), name);
}

TEST_F(OfferjetEventTest, AnEventWithoutAListenerStillKeepsItsFlags)
{
    // Built with a parameter and a null listener. The answers must set both flags without anyone
    // to call, and the parameter must still reach the native side.
    const Ref<OfferjetEvent> silent = brisol::New<OfferjetEvent>(Text("quiet"), Text("p"), nullptr);
    Answer("SendEventCompleteWithContent", silent->GetGuid()->ToUTF8());
    Answer("ContentIsReady", silent->GetGuid()->ToUTF8() + ",2");
    EXPECT_TRUE(silent->IsContentAvailable());
    EXPECT_TRUE(silent->IsContentReady());
    EXPECT_EQ(offerwall::GetPluginState().events.at(silent->GetGuid()->ToUTF8()).parameter, "p");
}
} // namespace
