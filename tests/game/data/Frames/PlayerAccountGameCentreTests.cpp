#include "Runtime/Mono/NativeSendMessageQueue.h"
#include "game/pluginbridges/gamecentre/GameCenterManager.h"
#include "game/services/PlayerAccount.h"
#include "platform/foundation/EngineHooks.h"
#include "tests/game/ScopedGameCentre.h"
#include "tests/game/data/Frames/DownloadFrameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using brisol::Ref;
using Game::PlayerAccount;

// The account on a player whose game-centre answers arrive through the
// engine's message queue, one frame after the stand-in gives them. A login
// that went out stored the ids it carried and moved the login time.
class PlayerAccountGameCentreTest : public DownloadFrameTest
{
protected:
    // The hooks are shared by the whole program, so the old ones are kept for TearDown. The queue
    // has to be hooked in and the manager has to exist before an account starts, or the answers
    // would have no way to reach it.
    void SetUp() override
    {
        DownloadFrameTest::SetUp();
        m_SavedHooks = foundation::GetEngineHooks();
        foundation::EngineHooks hooks;
        hooks.sendMessage = QueueNativeSendMessage;
        foundation::SetEngineHooks(hooks);
        Make("Plugins")->AddComponent<Game::GameCenterManager>();
    }
    void TearDown() override
    {
        foundation::SetEngineHooks(m_SavedHooks);
        DownloadFrameTest::TearDown();
    }

    // A new account, started a minute after it was made, so a login shows
    // in its login time.
    Ref<PlayerAccount> StartAccount()
    {
        Ref<PlayerAccount> account = Make("Account")->AddComponent<PlayerAccount>();
        createdAt = Now();
        Advance(60);
        Frame(0.02);
        return account;
    }
    // Two frames, because one answer can lead to the next request: the sign-in is followed by
    // loading the friends, whose answer needs a frame of its own.
    void AnswersArrive()
    {
        Frame(0.02);
        Frame(0.02);
    }
    bool LoggedInWith(const Ref<PlayerAccount>& account, const std::string& gameCentreId)
    {
        // A null id becomes "(null)", which keeps a login sent without an id apart from a new
        // account, whose stored id is empty but not null.
        const std::string stored =
            account->StoredGameCenterId.IsNull() ? "(null)" : account->StoredGameCenterId->ToUTF8();
        EXPECT_EQ(stored, gameCentreId);
        return account->LastLoginTime > createdAt && stored == gameCentreId;
    }
    // No login body was built: the stored id is still the new account's.
    static bool NoLoginYet(const Ref<PlayerAccount>& account)
    {
        return !account->StoredGameCenterId.IsNull() && account->StoredGameCenterId->ToUTF8().empty();
    }

    ScopedGameCentre gameCentre;
    brisol::DateTime createdAt{};

private:
    foundation::EngineHooks m_SavedHooks;
};

TEST_F(PlayerAccountGameCentreTest, ASignedInPlayerLogsInWithTheIdsOnceTheFriendsHaveLoaded)
{
    gameCentre.SignIn("G:7", "Ann");
    // The digit after the id decides here: G:8 with 1 is expected among the friends, G:9 with 0 is
    // not.
    gamecentre::Control("player", "G:8 1 Bob");
    gamecentre::Control("player", "G:9 0 Cy");
    const Ref<PlayerAccount> account = StartAccount();
    EXPECT_EQ(account->GameCenterId->ToUTF8(), "G:7");
    EXPECT_EQ(account->GameCenterAlias->ToUTF8(), "Ann");
    AnswersArrive();
    EXPECT_TRUE(LoggedInWith(account, "G:7"));
    ASSERT_FALSE(account->Friends.IsNull());
    ASSERT_EQ(account->Friends->get_Count(), 1);
    EXPECT_EQ(account->Friends->get_Item(0)->playerId->ToUTF8(), "G:8");
}

TEST_F(PlayerAccountGameCentreTest, ThePlayerSigningInLaterContinuesTheLogin)
{
    // The service is there but nobody is signed in, so the account has to hold its login back.
    gameCentre.SetAvailable(true);
    const Ref<PlayerAccount> account = StartAccount();
    AnswersArrive();
    EXPECT_TRUE(NoLoginYet(account)) << "waits for the sign-in";
    EXPECT_TRUE(account->GameCenterId.IsNull());
    gamecentre::Control("authenticate", "Ann G:7");
    AnswersArrive();
    EXPECT_TRUE(LoggedInWith(account, "G:7"));
    ASSERT_FALSE(account->Friends.IsNull());
    // A load that finds no friends gives an empty list; a failed load leaves the list null, as the
    // refusal test below expects.
    EXPECT_EQ(account->Friends->get_Count(), 0);
}

// Every way the game centre can let the login down still sends it, without
// the ids it could not get.
TEST_F(PlayerAccountGameCentreTest, ARefusalOrAFailedFriendsLoadStillSendsTheLogin)
{
    {
        SCOPED_TRACE("the sign-in refused");
        gameCentre.SetAvailable(true);
        const Ref<PlayerAccount> account = StartAccount();
        gamecentre::Control("deny", "The requested operation has been cancelled.");
        AnswersArrive();
        EXPECT_TRUE(LoggedInWith(account, "(null)"));
        // Switched off, the first account no longer hears the game centre, so the second case's
        // sign-in reaches the new account alone.
        account->set_enabled(false);
    }
    {
        SCOPED_TRACE("the friends not loaded");
        // Clears the refusal of the first case, which would otherwise still apply to the sign-in
        // below.
        gamecentre::ResetStandIn();
        gameCentre.SignIn("G:7", "Ann");
        gamecentre::Control("fail", "friends No network");
        const Ref<PlayerAccount> account = StartAccount();
        AnswersArrive();
        EXPECT_TRUE(LoggedInWith(account, "G:7"));
        EXPECT_TRUE(account->Friends.IsNull());
    }
}

TEST_F(PlayerAccountGameCentreTest, WithoutTheServiceTheLoginGoesOutAtStart)
{
    // No AnswersArrive here: the single frame inside StartAccount is enough, since there is no
    // answer to wait for.
    const Ref<PlayerAccount> account = StartAccount();
    EXPECT_TRUE(LoggedInWith(account, "(null)"));
    EXPECT_TRUE(account->GameCenterId.IsNull());
}

TEST_F(PlayerAccountGameCentreTest, ADisabledAccountDoesNotHearTheSignIn)
{
    gameCentre.SetAvailable(true);
    const Ref<PlayerAccount> account = StartAccount();
    // Disabled after its start, while it was waiting; the sign-in that follows must neither set
    // the id nor send the login.
    account->set_enabled(false);
    gamecentre::Control("authenticate", "Ann G:7");
    AnswersArrive();
    EXPECT_TRUE(NoLoginYet(account));
    EXPECT_TRUE(account->GameCenterId.IsNull());
}

// The login body lists the friends by their game-centre ids, in order.
TEST_F(PlayerAccountGameCentreTest, TheLoginBodyListsTheFriendsIds)
{
    const Ref<PlayerAccount> account = StartAccount();
    struct Case
    {
        const char* players;
        const char* listed;
    };
    // The expected text includes both brackets, so an extra, missing or reordered friend fails the
    // search. The second player has no alias and is listed all the same.
    for (const Case& c : {Case{"[]", "\"friends\":[]"},
                          Case{"[{\"playerId\":\"G:8\",\"alias\":\"Bob\"},{\"playerId\":\"G:2\"}]",
                               "\"friends\":[{\"id\":\"G:8\"},{\"id\":\"G:2\"}]"}})
    {
        const std::string body =
            account->BuildLoginBody(Text("device"), Text(""), Text("G:7"), Text("Ann"),
                                    Game::GameCenterPlayer::ListFromJson(Text(c.players)));
        EXPECT_NE(body.find(c.listed), std::string::npos) << body;
    }
}
} // namespace
