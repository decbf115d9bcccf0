#include "game/pluginbridges/social/TwitterBinding.h"
#include "game/pluginbridges/social/TwitterManager.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/sdk/social/SocialPosting.h"
#include "tests/game/pluginbridges/PluginBridgeFrameFixture.h"
#include "tests/game/pluginbridges/social/TwitterListener.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace SocialTests
{
namespace
{
using Game::TwitterBinding;
using Game::TwitterManager;
using Strings = std::vector<std::string>;

class TwitterBridgeTest : public PluginBridgeFrameTest
{
protected:
    void SetUp() override
    {
        brisol::RegisterClasses<TwitterListener>();
        PluginBridgeFrameTest::SetUp();
        social::Reset();
        // The list is static and outlives its listeners, so lines of an earlier test would
        // otherwise be counted in this one.
        TwitterListener::heard.clear();
    }
    void TearDown() override
    {
        social::Reset();
        PluginBridgeFrameTest::TearDown();
    }

    // Each call makes a further object with its own handlers, so after two calls one event leaves
    // two lines.
    Ref<TwitterListener> Listen()
    {
        const Ref<TwitterListener> listener = Make("Listener")->AddComponent<TwitterListener>();
        listener->Subscribe();
        return listener;
    }
    static bool Drive(const char* verb, const char* arguments)
    {
        return foundation::DriveStandIn(social::kControlName, verb, arguments);
    }
    // An empty list gives an empty dictionary, not null. The binding treats the two differently:
    // "{}" against no text at all.
    static Ref<TwitterBinding::Parameters> Parameters(std::initializer_list<std::pair<const char*, const char*>> entries)
    {
        Ref<TwitterBinding::Parameters> parameters = brisol::New<TwitterBinding::Parameters>();
        for (const auto& [key, value] : entries)
            parameters->set_Item(Text(key), Text(value));
        return parameters;
    }
};

// Off the phone player the plugin is not there: no call reaches its native
// half, whatever the native half would answer.
TEST_F(TwitterBridgeTest, NoOperationReachesTheNativeHalfOffThePhonePlayer)
{
    TemporaryFolder folder;
    // The picture really exists, so a missing attachment cannot be what keeps the post below from
    // the native half.
    std::ofstream(folder / "shot.png") << "x";
    // Signed in on the native side, so a signed-out refusal cannot explain the empty queues, and a
    // sign-out that got through would show.
    social::SetSignedIn("alice");
    UsePlatform(7);
    EXPECT_FALSE(TwitterBinding::IsLoggedIn());
    EXPECT_EQ(Utf8(TwitterBinding::LoggedInUsername()), "") << "the empty text, not null";
    EXPECT_FALSE(TwitterBinding::IsTweetSheetSupported());
    EXPECT_FALSE(TwitterBinding::UserCanTweet());
    TwitterBinding::Init(Text("key"), Text("secret"));
    TwitterBinding::XAuthLogin(Text("bob"), Text("password"));
    TwitterBinding::ShowOauthLoginDialog();
    TwitterBinding::PostStatusUpdate(Text("hello"));
    TwitterBinding::PostStatusUpdate(Text("hello"), Text((folder / "shot.png").c_str()));
    TwitterBinding::PerformRequest(Text("get"), Text("x.json"), nullptr);
    TwitterBinding::GetHomeTimeline();
    TwitterBinding::ShowTweetComposer(Text("hello"));
    TwitterBinding::Logout();

    // A call that got through would leave its trace in this state, such as a consumer key after
    // Init or a sheet after the composer.
    const social::State state = social::GetState();
    EXPECT_FALSE(state.consumerKeySet);
    EXPECT_FALSE(state.loginWaiting);
    EXPECT_TRUE(state.waitingPosts.empty());
    EXPECT_TRUE(state.waitingRequests.empty());
    EXPECT_FALSE(state.sheet);
    EXPECT_TRUE(state.loggedIn) << "the sign-out did not reach the native half either";
    EXPECT_TRUE(Pauses().empty());
}

TEST_F(TwitterBridgeTest, TheSignInStateAndUserNameComeFromTheNativeHalf)
{
    EXPECT_FALSE(TwitterBinding::IsLoggedIn());
    // With no user the native half answers the text "(null)", which is passed on unchanged; off
    // the phone player the same call gives the empty text.
    EXPECT_EQ(Utf8(TwitterBinding::LoggedInUsername()), "(null)");
    // The first letter lies outside ASCII, so the name also shows that UTF-8 text comes through
    // whole.
    social::SetSignedIn("Ålice");
    EXPECT_TRUE(TwitterBinding::IsLoggedIn());
    EXPECT_EQ(Utf8(TwitterBinding::LoggedInUsername()), "Ålice");
    TwitterBinding::Logout();
    EXPECT_FALSE(TwitterBinding::IsLoggedIn());
}

TEST_F(TwitterBridgeTest, RequestParametersGoAsJsonAndNoneAsNoText)
{
    // Needed before the requests: made while signed out they would fail on their own instead of
    // waiting to be looked at.
    social::SetSignedIn("alice");
    TwitterBinding::PerformRequest(Text("get"), Text("a.json"), nullptr);
    TwitterBinding::PerformRequest(Text("get"), Text("b.json"), Parameters({}));
    TwitterBinding::PerformRequest(Text("post"), Text("c.json"), Parameters({{"q", "runner \"bilm\""}}));
    TwitterBinding::PostStatusUpdate(Text("I ran 500 m"));
    TwitterBinding::GetHomeTimeline();
    // Nothing has been answered yet, so all five calls still wait here, in the order they were
    // made.
    const std::vector<social::Request> requests = social::GetState().waitingRequests;
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(requests[0].parameters, std::nullopt);
    EXPECT_EQ(requests[1].parameters, std::optional<std::string>("{}"));
    // The quotes inside the value are escaped: runner "bilm" travels as "runner \"bilm\"" within
    // the JSON text.
    EXPECT_EQ(requests[2].parameters, std::optional<std::string>("{\"q\":\"runner \\\"bilm\\\"\"}"));
    EXPECT_EQ(requests[3].method, "POST") << "a one-text status update is a request";
    EXPECT_EQ(requests[3].parameters, std::optional<std::string>("{\"status\":\"I ran 500 m\"}"));
    EXPECT_EQ(requests[4].method, "GET");
    EXPECT_EQ(requests[4].parameters, std::nullopt);
}

TEST_F(TwitterBridgeTest, AnswersArriveAsEventsAtTheNextFrame)
{
    Listen();
    TwitterBinding::ShowOauthLoginDialog();
    // Opening the login dialog pauses the player; the matching false comes only once the login is
    // answered.
    EXPECT_EQ(Pauses(), (std::vector<bool>{true}));
    ASSERT_TRUE(Drive("login", "ok alice"));
    EXPECT_TRUE(TwitterListener::heard.empty()) << "not before the frame's drain";
    Deliver();
    TwitterBinding::PerformRequest(Text("get"), Text("account/settings.json"), nullptr);
    ASSERT_TRUE(Drive("request", "answer {\"screen_name\":\"alice\",\"ids\":[1,2.5]}"));
    TwitterBinding::PerformRequest(Text("get"), Text("x.json"), nullptr);
    ASSERT_TRUE(Drive("request", "answer not json"));
    TwitterBinding::PerformRequest(Text("get"), Text("y.json"), nullptr);
    ASSERT_TRUE(Drive("request", "fail The request timed out."));
    Deliver();
    // Text that cannot be decoded still counts as a finished request: the handler gets null, which
    // the listener writes as "null". Only the "fail" command leads to the failure event.
    EXPECT_EQ(TwitterListener::heard,
              (Strings{"login succeeded", "request finished: {\"screen_name\":\"alice\",\"ids\":[1,2.5]}",
                       "request finished: null", "request failed: The request timed out."}));
    EXPECT_EQ(MessagesOfType(kLogTypeError).size(), 1u) << "the unreadable answer is logged";
    // The requests add no pauses; the pair belongs to the login dialog alone.
    EXPECT_EQ(Pauses(), (std::vector<bool>{true, false}));
}

TEST_F(TwitterBridgeTest, PostsWhileSignedOutFailAndThePostsAnswerSaysHowItWent)
{
    TemporaryFolder folder;
    std::ofstream(folder / "shot.png") << "x";
    Listen();
    // This post and the request after it are made while signed out. They need no Drive, as each
    // fails on its own with the same text.
    TwitterBinding::PostStatusUpdate(Text("hi"), Text((folder / "shot.png").c_str()));
    TwitterBinding::PerformRequest(Text("get"), Text("x.json"), nullptr);
    social::SetSignedIn("alice");
    // Now the post waits for its answer. An answer with an "error" entry makes it a failed post
    // with that text; the later {"id":1} has none and makes it succeed.
    TwitterBinding::PostStatusUpdate(Text("hi"), Text((folder / "shot.png").c_str()));
    ASSERT_TRUE(Drive("post", "answer {\"error\":\"Status is a duplicate.\"}"));
    TwitterBinding::PostStatusUpdate(Text("hi again"), Text((folder / "shot.png").c_str()));
    ASSERT_TRUE(Drive("post", "answer {\"id\":1}"));
    Deliver();
    // One Deliver hands on all four answers, in the order in which they arose.
    EXPECT_EQ(TwitterListener::heard,
              (Strings{"post failed: User is not logged in", "request failed: User is not logged in",
                       "post failed: Status is a duplicate.", "post succeeded"}));
}

TEST_F(TwitterBridgeTest, TheTweetSheetIsSentOnlyByExactlyOne)
{
    Listen();
    // Listen has already brought the manager into being, so it can be found by name. Its receiver
    // is then called directly, without queue or frame.
    const Ref<TwitterManager> manager =
        OrvexEngine::GameObject::Find(Text("TwitterManager"))->GetComponent<TwitterManager>();
    ASSERT_TRUE(manager);
    // Only the exact text "1" means sent. "11" and " 1" contain it and "true" means much the same,
    // yet each gives "sheet not sent", as does the empty text.
    for (const char* sent : {"1", "0", "", "11", "true", " 1"})
        manager->tweetSheetCompleted(Text(sent));
    EXPECT_EQ(TwitterListener::heard, (Strings{"sheet sent", "sheet not sent", "sheet not sent", "sheet not sent",
                                               "sheet not sent", "sheet not sent"}));

    TwitterListener::heard.clear();
    TwitterBinding::ShowTweetComposer(Text("My run"), nullptr, Text("http://example.invalid/"));
    EXPECT_EQ(social::GetState().sheet->link, "http://example.invalid/");
    ASSERT_TRUE(Drive("sheet", "cancel"));
    Deliver();
    EXPECT_EQ(TwitterListener::heard, (Strings{"sheet not sent"}));
    // Showing the composer pauses and closing it resumes; the direct calls above left no pauses.
    EXPECT_EQ(Pauses(), (std::vector<bool>{true, false}));
}

TEST_F(TwitterBridgeTest, TheManagerIsMadeOnceAtTheFirstSubscriptionAndHeardOnlyByListeners)
{
    // No manager exists until somebody subscribes. The second listener then uses the one made for
    // the first, so the count stays at 1.
    EXPECT_EQ(CountOf<TwitterManager>(), 0u);
    Listen();
    Listen();
    EXPECT_EQ(CountOf<TwitterManager>(), 1u);
    const Ref<TwitterManager> manager =
        OrvexEngine::GameObject::Find(Text("TwitterManager"))->GetComponent<TwitterManager>();
    ASSERT_TRUE(manager);
    EXPECT_EQ(TwitterListener::heard.size(), 0u);
    manager->twitterLoginDidFail(Text("cancelled"));
    // One message, two subscribed listeners, hence the same line twice.
    EXPECT_EQ(TwitterListener::heard, (Strings{"login failed: cancelled", "login failed: cancelled"}));
}

// With nobody listening for finished requests, an answer is not even decoded.
TEST_F(TwitterBridgeTest, AReceiverWithoutSubscribersDoesNothing)
{
    const Ref<TwitterListener> listener = Listen();
    listener->StopHearingRequests();
    const Ref<TwitterManager> manager =
        OrvexEngine::GameObject::Find(Text("TwitterManager"))->GetComponent<TwitterManager>();
    // Empties the log, so that the last check sees only what the call below writes.
    m_Log.Take();
    // Decoding this text would log an error, as AnswersArriveAsEventsAtTheNextFrame shows, so a
    // log that stays empty proves that decoding was skipped.
    manager->twitterRequestDidFinish(Text("not json"));
    EXPECT_TRUE(TwitterListener::heard.empty());
    EXPECT_TRUE(m_Log.Take().empty());
}
} // namespace
} // namespace SocialTests
