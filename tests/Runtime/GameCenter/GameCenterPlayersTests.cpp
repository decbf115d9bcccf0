/*
 * Covers sign-in, the user's image, the callback queue, and the loading of users and friends.
 * Sign-in is tried with the player already known, with the framework absent, and through both
 * forms of the framework's call. User and friend loads share one pattern: clear the list, set each
 * entry with a default image, replace the images as photos arrive, then queue one trigger.
 * Selectors switched through Control() choose which framework method the layer finds, and the size
 * of an image tells a photo from the default.
 */
#include "platform/foundation/DeviceProfile.h"
#include "tests/Runtime/GameCenter/GameCenterFixture.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace
{
using testing::ElementsAre;
using testing::IsEmpty;

// The size serves as a fingerprint: 16x16 is a photo from the service and 76x76 is the default
// image. A script object with no native texture behind it gives "none".
std::string TextureSize(const ScriptingObjectRef& texture)
{
    auto* native = static_cast<::Texture2D*>(ScriptingObjectGetNativePtr(texture.Get()));
    return native == nullptr ? "none" : std::to_string(native->GetDataWidth()) + "x" + std::to_string(native->GetDataHeight());
}

TEST_F(GameCenterTest, AnAuthenticatedPlayerIsAnsweredBeforeTheCallReturnsAndNothingIsQueued)
{
    // The player is known to the service before the layer asks, so the answer is already recorded
    // when the call returns, with no Drain() or frame in between.
    Control("authenticate", "Runner G:1");
    GameCenterAuthenticate();
    EXPECT_THAT(Calls(), ElementsAre("AuthenticateCallbackWrapper(1)"));
    EXPECT_THAT(Settle(), IsEmpty()) << "no framework traffic and no queued answer";
}

TEST_F(GameCenterTest, WithoutTheFrameworkAuthenticationAnswersZeroAtOnceAndTheImageIsTheDefault)
{
    // The framework is loaded once per process: the child starts afresh.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In the "threadsafe" style the child runs the test program again up to this statement, so it
    // has its own SetUp(), and the changed device profile ends with it. The child exits with 0
    // only if the four checks hold, and it prints each one so that a failure shows which was
    // wrong. Loading users or achievements without the framework gives no answer at all, while
    // authentication answers 0.
    EXPECT_EXIT(
        {
            foundation::DeviceProfile profile = foundation::GetDeviceProfile();
            profile.gameKit = false;
            foundation::SetDeviceProfile(profile);
            Control("authenticate", "Runner G:1");
            GameCenterAuthenticate();
            const bool answeredAtOnce = Calls() == std::vector<std::string>{"AuthenticateCallbackWrapper(0)"};
            const bool defaultImage = TextureSize(GameCenterGetUserImage()) == "76x76";
            const bool nothingElse = !GameCenterIsAuthenticated() && GameCenterGetUserName().empty() &&
                                     GameCenterGetUserID().empty() && !GameCenterIsUnderage();
            GameCenterLoadUsers({"G:1"});
            GameCenterLoadAchievements();
            const bool noAnswers = Settle().empty();
            std::fprintf(stderr, "answered %d image %d quiet %d none %d\n", answeredAtOnce, defaultImage,
                         nothingElse, noAnswers);
            std::exit(answeredAtOnce && defaultImage && nothingElse && noAnswers ? 0 : 1);
        },
        testing::ExitedWithCode(0), "answered 1 image 1 quiet 1 none 1");
}

// One way through sign-in: which form of the call exists, what then happens at the service, and
// what the script should see.
struct SignInCase
{
    const char* name;
    // True leaves the handler method in place. False hides it, so the layer has to use the
    // completion form.
    bool handlerSelector;
    const char* verb;
    const char* arguments;
    const char* answer;
    // The size of the user image afterwards, which is the default unless sign-in succeeded.
    const char* image;
};

TEST_F(GameCenterTest, SignInEndsInOneQueuedAnswerThroughEitherFrameworkForm)
{
    // Closing the view is tried with the handler alone, because the completion form opens no view.
    const SignInCase cases[] = {
        {"handler, signed in", true, "authenticate", "Runner G:1", "AuthenticateCallbackWrapper(1)", "16x16"},
        {"completion, signed in", false, "authenticate", "Runner G:1", "AuthenticateCallbackWrapper(1)", "16x16"},
        {"handler, denied", true, "deny", "offline", "AuthenticateCallbackWrapper(0)", "76x76"},
        {"completion, denied", false, "deny", "offline", "AuthenticateCallbackWrapper(0)", "76x76"},
        {"handler, closed", true, "close", "", "AuthenticateCallbackWrapper(0)", "76x76"},
    };
    for (const SignInCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A signed-in player or a hidden selector would carry over to the next case, so both the
        // service and the layer start again.
        gamecentre::ResetStandIn();
        ResetGameCenterState();
        Control("available", "1");
        if (!c.handlerSelector)
            Control("selector", "setAuthenticateHandler: 0");
        GameCenterAuthenticate();
        Drain();
        EXPECT_THAT(Calls(), IsEmpty());
        // Only the handler form is shown the service's sign-in view.
        EXPECT_EQ(foundation::GetOpenModalCount(), c.handlerSelector ? 1 : 0);
        // Sign-in is still undecided up to here. This command settles it, and the Drain() below
        // carries the result to the layer, which closes the view but only queues the answer.
        Control(c.verb, c.arguments);
        Drain();
        EXPECT_THAT(Calls(), IsEmpty()) << "the answer waits for the frame";
        EXPECT_EQ(foundation::GetOpenModalCount(), 0);
        Frames(1);
        EXPECT_THAT(Calls(), ElementsAre(c.answer));
        EXPECT_EQ(TextureSize(GameCenterGetUserImage()), c.image);
        // Further frames would bring out a second queued answer if there were one.
        Frames(3);
        EXPECT_THAT(Calls(), IsEmpty());
    }
}

TEST_F(GameCenterTest, TheUserImageIsKeptOnlyWhileAuthenticated)
{
    // Both references are held while they are compared, so the second texture can't be given the
    // address of a freed first one.
    const ScriptingObjectRef first = GameCenterGetUserImage();
    const ScriptingObjectRef second = GameCenterGetUserImage();
    EXPECT_EQ(TextureSize(first), "76x76");
    EXPECT_NE(first.Get(), second.Get()) << "not authenticated: a new default each time";
    SignIn();
    // Once signed in, repeated calls return the same texture object.
    EXPECT_EQ(GameCenterGetUserImage().Get(), GameCenterGetUserImage().Get());
    EXPECT_EQ(GameCenterGetUserName(), "Runner");
    EXPECT_EQ(GameCenterGetUserID(), "G:1");
}

TEST_F(GameCenterTest, QueuedAnswersReachScriptsOneAFrameOldestFirstAndMayQueueAgain)
{
    QueueGameCenterCallback("ProgressCallbackWrapper", 1);
    QueueGameCenterCallback("ScoreCallbackWrapper", 0);
    // Queued without a number, so the script method is called with no argument.
    QueueGameCenterCallback("TriggerUsersCallbackWrapper");
    Frames(1);
    EXPECT_THAT(Calls(), ElementsAre("ProgressCallbackWrapper(1)"));
    Frames(1);
    EXPECT_THAT(Calls(), ElementsAre("ScoreCallbackWrapper(0)"));
    Frames(1);
    EXPECT_THAT(Calls(), ElementsAre("TriggerUsersCallbackWrapper()"));

    // Delivered under the queue's lock: queueing from inside must not block.
    QueueGameCenterCallback("QueueAgain", 1);
    // Already waiting when QueueAgain(1) runs, so it is delivered ahead of the QueueAgain(0)
    // queued from inside that call. Three calls fill three frames, and the fourth frame finds
    // nothing more.
    QueueGameCenterCallback("ScoreCallbackWrapper", 1);
    Frames(4);
    EXPECT_THAT(Calls(), ElementsAre("QueueAgain(1)", "ScoreCallbackWrapper(1)", "QueueAgain(0)"));
}

struct UsersCase
{
    const char* name;
    // Whether the framework offers the newer method of loading friends. Without it, the layer has
    // to learn in another way who is a friend.
    bool friendPlayersSelector;
    bool photoFails;
    // The image expected in the second round of calls, after the photos have been answered.
    const char* image;
};

TEST_F(GameCenterTest, TwoUsersAreClearedSetAndPicturedThenTriggeredOnce)
{
    const UsersCase cases[] = {
        {"friends by the newer load", true, false, "16x16"},
        {"friends by the player's own flag", false, false, "16x16"},
        {"photos fail", true, true, "76x76"},
    };
    for (const UsersCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Control("selector", std::string("loadFriendPlayersWithCompletionHandler: ") +
                                (c.friendPlayersSelector ? "1" : "0"));
        // The word "photo" names the operation, and "no photo" is the error text.
        Control(c.photoFails ? "fail" : "succeed", c.photoFails ? "photo no photo" : "photo");
        // The id, the friend flag and the alias, which the script gets in the order Ann|G:2|0.
        // Each pass adds the same players again, and the list still has two.
        Control("player", "G:2 0 Ann");
        Control("player", "G:3 1 Bob");
        SignIn();
        // The service doesn't know the third id. It is left out and takes no index, so the list is
        // cleared for 2 and not for 3.
        GameCenterLoadUsers({"G:2", "G:3", "G:unknown"});
        Drain();
        const std::string image = c.image;
        // Users are set at once with the default image and don't wait for photos. A failed photo
        // still makes its SetUserImage call, with the default again, unlike a failed achievement
        // image, which makes none.
        EXPECT_THAT(Calls(), ElementsAre("ClearUsers(2)", "SetUser(Ann|G:2|0|76x76, 0)", "SetUser(Bob|G:3|1|76x76, 1)",
                                         "SetUserImage(" + image + ", 0)", "SetUserImage(" + image + ", 1)"));
        Frames(3);
        EXPECT_THAT(Calls(), ElementsAre("TriggerUsersCallbackWrapper()"));
    }
}

TEST_F(GameCenterTest, InterleavedUserLoadsTriggerOnceEachWhenTheirOwnPhotosAreIn)
{
    Control("player", "G:2 0 Ann");
    Control("player", "G:3 0 Bob");
    Control("player", "G:4 0 Cid");
    SignIn();
    Control("hold", "1");
    GameCenterLoadUsers({"G:2", "G:3"});
    GameCenterLoadUsers({"G:4"});
    Drain();
    Calls();
    // The second load's one photo arrives between the first load's two.
    Control("answer", "photo G:2");
    Control("answer", "photo G:4");
    // Both calls carry index 0 because an index counts within its own load: one is G:2 in the
    // first load, the other G:4 in the second.
    EXPECT_THAT(Settle(), ElementsAre("SetUserImage(16x16, 0)", "SetUserImage(16x16, 0)",
                                      "TriggerUsersCallbackWrapper()"))
        << "the second load is complete, the first is not";
    Control("answer", "photo G:3");
    Drain();
    // Taken before the frame to separate the image call, made while completions run, from the
    // queued trigger.
    const std::vector<std::string> beforeLast = Calls();
    Frames(1);
    EXPECT_THAT(Calls(), ElementsAre("TriggerUsersCallbackWrapper()"));
    EXPECT_THAT(beforeLast, ElementsAre("SetUserImage(16x16, 1)"));
    Frames(3);
    EXPECT_THAT(Calls(), IsEmpty()) << "each load triggered once";
}

TEST_F(GameCenterTest, FriendsNeedASignedInPlayerAndNoFriendsTriggerAtOnce)
{
    // Nobody is signed in, so the 0 is given inside the call and nothing is queued.
    GameCenterLoadFriends();
    EXPECT_THAT(Calls(), ElementsAre("FriendsCallbackWrapper(0)"));
    EXPECT_THAT(Settle(), IsEmpty());

    // The older load hands over ids, and an empty id list only triggers.
    const struct
    {
        bool friendPlayers;
        // The calls expected while completions run, before a frame has delivered anything.
        std::vector<std::string> immediate;
    } cases[] = {{true, {"ClearFriends(0)"}}, {false, {}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.friendPlayers ? "friend players" : "friend ids");
        Control("selector", std::string("loadFriendPlayersWithCompletionHandler: ") + (c.friendPlayers ? "1" : "0"));
        SignIn();
        GameCenterLoadFriends();
        Drain();
        EXPECT_EQ(Calls(), c.immediate);
        Frames(1);
        EXPECT_THAT(Calls(), ElementsAre("TriggerFriendsCallbackWrapper(1)"));
    }
    // The last case left the newer load switched off, so this friend is found through the older
    // load by id. The full sequence of clear, set, image and trigger then appears for one entry.
    Control("player", "G:5 1 Dee");
    GameCenterLoadFriends();
    EXPECT_THAT(Settle(), ElementsAre("ClearFriends(1)", "SetFriends(Dee|G:5|1|76x76, 0)",
                                      "SetFriendImage(16x16, 0)", "TriggerFriendsCallbackWrapper(1)"));
}

TEST_F(GameCenterTest, UsersTheServiceCannotFindOnlyTrigger)
{
    SignIn();
    // With no user found, the list is not even cleared. An empty request ends in the same way, so
    // a script waiting for the trigger gets it in both cases.
    GameCenterLoadUsers({"G:nobody"});
    EXPECT_THAT(Settle(), ElementsAre("TriggerUsersCallbackWrapper()"));
    GameCenterLoadUsers({});
    EXPECT_THAT(Settle(), ElementsAre("TriggerUsersCallbackWrapper()"));
}
} // namespace
