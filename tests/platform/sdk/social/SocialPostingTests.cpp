#include "platform/sdk/social/SocialPosting.h"

#include "platform/foundation/EngineHooks.h"
#include "tests/platform/sdk/StandInHooks.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace
{
using Strings = std::vector<std::string>;

class SocialPostingTest : public StandInHooksTest
{
protected:
    void SetUp() override
    {
        StandInHooksTest::SetUp();
        social::Reset();
    }
    void TearDown() override
    {
        social::Reset();
        StandInHooksTest::TearDown();
    }

    static bool Drive(const char* verb, const char* arguments)
    {
        return foundation::DriveStandIn(social::kControlName, verb, arguments);
    }
    // The plugin hands out a C copy that the caller must free, or null when nobody is signed in.
    // The text is moved into a string before the copy is freed, and null becomes "(null)" so that
    // it can be compared like a name.
    static std::string Username()
    {
        char* copy = SocialPostingCopyLoggedInUsername();
        if (copy == nullptr)
            return "(null)";
        std::string name(copy);
        std::free(copy);
        return name;
    }
};

TEST_F(SocialPostingTest, TheSignInPagePausesUntilAnsweredAndStoresTheUser)
{
    SocialPostingShowOauthLoginDialog();
    SocialPostingShowOauthLoginDialog(); // one page at a time
    EXPECT_TRUE(social::GetState().loginPageOpen);
    EXPECT_FALSE(Drive("login", "ok")) << "the page gives no user name of its own";
    EXPECT_FALSE(Drive("post", "answer {}")) << "nothing was posted";
    EXPECT_TRUE(Drive("login", "ok alice"));
    EXPECT_FALSE(Drive("login", "ok alice")) << "the sign-in was answered already";
    // The page was asked for twice but paused once, and the resume comes before the message. The
    // refused answers above left no event.
    EXPECT_EQ(Events(), (Strings{"paused", "resumed", "TwitterManager.twitterLoginSucceeded()"}));
    EXPECT_TRUE(SocialPostingIsLoggedIn());
    EXPECT_EQ(Username(), "alice");

    SocialPostingLogout();
    EXPECT_FALSE(SocialPostingIsLoggedIn());
    EXPECT_EQ(Username(), "(null)");
}

TEST_F(SocialPostingTest, SignInFailuresAnswerWithTheirTextAndCancelOnlyClosesThePage)
{
    // A direct sign-in opens no page, so its failure is the first event, with no pause before it.
    SocialPostingXAuthLogin("bob", "secret-password");
    EXPECT_FALSE(Drive("login", "cancel")) << "a direct sign-in has no page to cancel";
    EXPECT_TRUE(Drive("login", "fail The request timed out."));
    SocialPostingShowOauthLoginDialog();
    EXPECT_TRUE(Drive("login", "cancel"));
    SocialPostingXAuthLogin("bob", "secret-password");
    // A bare "ok" is enough here because the user name came with the call; the page in the test
    // above had to be given one.
    EXPECT_TRUE(Drive("login", "ok"));
    EXPECT_EQ(Events(), (Strings{"TwitterManager.twitterLoginDidFail(The request timed out.)", "paused", "resumed",
                                 "TwitterManager.twitterLoginDidFail(cancelled)",
                                 "TwitterManager.twitterLoginSucceeded()"}));
    EXPECT_EQ(Username(), "bob");
    // The password was passed in twice and must not show up in any log line.
    EXPECT_EQ(AllLogLines().find("secret-password"), std::string::npos);
}

TEST_F(SocialPostingTest, RequestsAndPostsFailAtOnceWhileNobodyIsSignedIn)
{
    TemporaryFolder folder;
    // The picture exists, so the missing sign-in is the one thing that can make the post fail.
    std::ofstream(folder / "shot.png") << "x";
    SocialPostingPerformRequest("get", "statuses/home_timeline.json", nullptr);
    SocialPostingPostStatusUpdate("hello", (folder / "shot.png").c_str());
    EXPECT_EQ(Events(), (Strings{"TwitterManager.twitterRequestDidFail(User is not logged in)",
                                 "TwitterManager.twitterPostDidFail(User is not logged in)"}));
    // Failed work is not kept: nothing is left that a later sign-in or answer could settle.
    EXPECT_TRUE(social::GetState().waitingRequests.empty());
    EXPECT_TRUE(social::GetState().waitingPosts.empty());
}

TEST_F(SocialPostingTest, RequestsWaitInOrderWithTheirPathMethodAndParameterText)
{
    social::SetSignedIn("alice");
    SocialPostingPerformRequest("post", "statuses/update.json", "{\"status\":\"hi\"}");
    SocialPostingPerformRequest("get", "/account/settings.json", "");
    SocialPostingPerformRequest("get", "", "{}");
    // A copy of the queue, so the entries can be checked by index apart from the plugin's own
    // state. The method is put in capitals, and a leading slash is added just where it is missing:
    // an empty path becomes "/", while "/account/settings.json" stays as it is.
    const std::vector<social::Request> waiting = social::GetState().waitingRequests;
    ASSERT_EQ(waiting.size(), 3u);
    EXPECT_EQ(waiting[0].method, "POST");
    EXPECT_EQ(waiting[0].path, "/statuses/update.json");
    EXPECT_EQ(waiting[0].parameters, std::optional<std::string>("{\"status\":\"hi\"}"));
    EXPECT_EQ(waiting[1].path, "/account/settings.json");
    EXPECT_EQ(waiting[1].parameters, std::nullopt) << "an empty text is no parameters";
    EXPECT_EQ(waiting[2].path, "/");
    EXPECT_EQ(waiting[2].parameters, std::optional<std::string>("{}"));

    // Each answer settles one waiting request, so three are taken and the fourth is refused.
    // "answer" with nothing after it still finishes its request, with an empty text.
    EXPECT_TRUE(Drive("request", "answer [1,2]"));
    EXPECT_TRUE(Drive("request", "fail The network connection was lost."));
    EXPECT_TRUE(Drive("request", "answer"));
    EXPECT_FALSE(Drive("request", "answer []"));
    EXPECT_EQ(Events(), (Strings{"TwitterManager.twitterRequestDidFinish([1,2])",
                                 "TwitterManager.twitterRequestDidFail(The network connection was lost.)",
                                 "TwitterManager.twitterRequestDidFinish()"}));
}

TEST_F(SocialPostingTest, APostsAnswerFailsItOnlyWhenItHoldsAnError)
{
    struct Case
    {
        const char* answer;
        std::optional<std::string> failure;
    };
    // An object fails the post when it has the key "error" itself, even with null, which gives the
    // text "null"; an object as its value is given back as JSON. "errors" is another key, and the
    // word inside a string value does not count. An answer that is no object, such as an array or
    // a page of HTML, fails with its whole text, but an empty answer is a success.
    const Case cases[] = {
        {"{\"id_str\":\"1\",\"text\":\"hi\"}", std::nullopt},
        {"", std::nullopt},
        {"{\"error\":\"Status is a duplicate.\"}", "Status is a duplicate."},
        {"{\"error\":{\"code\":187}}", "{\"code\":187}"},
        {"{\"errors\":[{\"code\":89}]}", std::nullopt},
        {"[{\"error\":\"x\"}]", "[{\"error\":\"x\"}]"},
        {"<html>\"error\"</html>", "<html>\"error\"</html>"},
        {"{\"text\":\"no \\\"error\\\" here\"}", std::nullopt},
        {"{\"text\":\"\",\"error\":null}", "null"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(social::PostFailureFromAnswer(c.answer), c.failure) << c.answer;

    TemporaryFolder folder;
    std::ofstream(folder / "shot.png") << "x";
    social::SetSignedIn("alice");
    SocialPostingPostStatusUpdate("one", (folder / "shot.png").c_str());
    SocialPostingPostStatusUpdate("two", (folder / "shot.png").c_str());
    // Two posts wait, so the first answer fails one, the second completes the other and the third
    // finds none.
    EXPECT_TRUE(Drive("post", "answer {\"error\":\"Status is a duplicate.\"}"));
    EXPECT_TRUE(Drive("post", "answer {\"id\":2}"));
    EXPECT_FALSE(Drive("post", "answer {}"));
    EXPECT_EQ(Events(), (Strings{"TwitterManager.twitterPostDidFail(Status is a duplicate.)",
                                 "TwitterManager.twitterPostSucceeded()"}));
}

TEST_F(SocialPostingTest, APostWithoutItsPictureFileIsLoggedAndNeverAnswered)
{
    social::SetSignedIn("alice");
    // Signed in, so the picture is what stops these posts. They are not queued and send no
    // message, and a null path is treated like a missing file.
    SocialPostingPostStatusUpdate("hello", "/no/such/picture.png");
    SocialPostingPostStatusUpdate("hello", nullptr);
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(social::GetState().waitingPosts.empty());
    EXPECT_NE(AllLogLines().find("image file does not exist at path: /no/such/picture.png"), std::string::npos);
}

TEST_F(SocialPostingTest, TheTweetSheetPausesUntilSentOrCancelled)
{
    TemporaryFolder folder;
    std::ofstream(folder / "shot.png") << "x";
    EXPECT_TRUE(SocialPostingIsTweetSheetSupported());
    // Support for the sheet is not enough: the user can tweet once somebody is signed in as well.
    EXPECT_FALSE(SocialPostingUserCanTweet());
    social::SetSignedIn("alice");
    EXPECT_TRUE(SocialPostingUserCanTweet());

    SocialPostingShowTweetComposer("My run", (folder / "shot.png").c_str(), "http://example.invalid/");
    SocialPostingShowTweetComposer("Second", nullptr, nullptr); // one sheet at a time
    ASSERT_TRUE(social::GetState().sheet);
    EXPECT_EQ(social::GetState().sheet->message, "My run");
    EXPECT_EQ(social::GetState().sheet->imagePath, folder / "shot.png");
    EXPECT_EQ(social::GetState().sheet->link, "http://example.invalid/");
    // An unknown word is refused and leaves the sheet open for the "send" that follows.
    EXPECT_FALSE(Drive("sheet", "post"));
    EXPECT_TRUE(Drive("sheet", "send"));
    // A missing picture does not stop the sheet as it stops a post; it opens without one.
    SocialPostingShowTweetComposer("Again", "/missing.png", "");
    EXPECT_EQ(social::GetState().sheet->imagePath, "") << "no picture without its file";
    EXPECT_TRUE(Drive("sheet", "cancel"));
    EXPECT_FALSE(Drive("sheet", "cancel"));
    // The message carries 1 for a sent sheet and 0 for a cancelled one. The second composer call
    // added no pause of its own.
    EXPECT_EQ(Events(), (Strings{"paused", "resumed", "TwitterManager.tweetSheetCompleted(1)", "paused", "resumed",
                                 "TwitterManager.tweetSheetCompleted(0)"}));
}

TEST_F(SocialPostingTest, NoTweetSheetBeforeItsSystemVersion)
{
    // The sign-in below makes the system version the one thing that can rule out tweeting.
    UseSystemVersion("4.3");
    social::SetSignedIn("alice");
    EXPECT_FALSE(SocialPostingIsTweetSheetSupported());
    EXPECT_FALSE(SocialPostingUserCanTweet());
    SocialPostingShowTweetComposer("My run", nullptr, nullptr);
    EXPECT_FALSE(social::GetState().sheet);
    EXPECT_TRUE(Events().empty());
}

TEST_F(SocialPostingTest, TheCredentialsAreKeptButNeverLoggedAndResetForgetsThem)
{
    SocialPostingSetConsumerKey("consumer-key-value");
    SocialPostingSetConsumerSecret("consumer-secret-value");
    // Opens a page so that the reset has a modal view to close.
    SocialPostingShowOauthLoginDialog();
    EXPECT_TRUE(social::GetState().consumerKeySet);
    EXPECT_TRUE(social::ConsumerSecretMatches("consumer-secret-value"));
    // Differs from the stored value in its last letter alone, so a comparison that stops early
    // would wrongly match.
    EXPECT_FALSE(social::ConsumerSecretMatches("consumer-secret-valuf"));
    EXPECT_FALSE(social::ConsumerSecretMatches(nullptr));
    social::Reset();
    EXPECT_EQ(foundation::GetOpenModalCount(), 0) << "the page closed with the reset";
    EXPECT_FALSE(social::GetState().consumerKeySet);
    EXPECT_FALSE(social::ConsumerSecretMatches("consumer-secret-value"));
    // Both values begin with "consumer-", so one search covers the key and the secret.
    EXPECT_EQ(AllLogLines().find("consumer-"), std::string::npos);
}
} // namespace
