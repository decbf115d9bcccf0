/*
 * Drives one account through its version check, its login and refresh timing, its login body and
 * the server's replies. Time is the fixture's virtual clock, so limits can be tested to the second
 * or the tick. Building a login body also writes to the index file, and later bodies depend on
 * what it holds, as does a second account made afterwards.
 */
#include "game/common/GameNames.h"
#include "game/data/ChallengeCache.h"
#include "game/data/ContentManager.h"
#include "game/data/ServiceRegistry.h"
#include "game/data/GameConfig.h"
#include "game/data/JsonText.h"
#include "game/data/SaveDigest.h"
#include "game/services/PlayerAccount.h"
#include "tests/game/data/Frames/DownloadFrameFixture.h"
#include "tests/game/data/RecordTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace
{
using brisol::Ref;
using Game::PlayerAccount;
using testing::HasSubstr;

class PlayerAccountTest : public DownloadFrameTest
{
protected:
    // Messages logged while the account is made are dropped, so tests that count errors see their
    // own.
    void SetUp() override
    {
        DownloadFrameTest::SetUp();
        account = Make("Account")->AddComponent<PlayerAccount>();
        m_Log.Take();
    }

    // Asking has an effect: a body that says a new day also records it, so a second call at the
    // same time answers false.
    bool NewDay()
    {
        const std::string body =
            account->BuildLoginBody(Text("device"), Text(""), Ref<brisol::String>(), Ref<brisol::String>(),
                                    Ref<PlayerAccount::FriendList>());
        EXPECT_NE(Game::JsonText::Deserialize(Text(body).Get()).Get(), nullptr) << body;
        return body.find("\"newDay\":true") != std::string::npos;
    }

    Ref<PlayerAccount> account;
};

TEST_F(PlayerAccountTest, VersionsCompareByWholePartsAndALargerBundlePartIsCurrent)
{
    struct Case
    {
        const char* bundle;
        const char* server;
        bool current;
    };
    // The parts are compared as numbers from the left, as many as the bundle has. 1.2 against
    // 1.2.5 is equal in both its parts and so current; 2.0 beats 1.5 on the first part although 0
    // is below 5; 1.9 is behind 1.10 because 9 is less than 10.
    for (const Case& c : {Case{"1.2", "1.2.5", true}, Case{"2.0", "1.5", true}, Case{"1.9", "1.10", false},
                          Case{"1.10", "1.9", true}, Case{"1.2", "1.3", false}, Case{"1.4.2", "1.4.2", true}})
    {
        // Start from the other answer, so a comparison that is skipped shows.
        UseBundleVersion("1.0");
        account->ServerVersion = Text(c.current ? "2.0" : "1.0");
        account->CheckVersion();
        UseBundleVersion(c.bundle);
        account->ServerVersion = Text(c.server);
        account->CheckVersion();
        EXPECT_EQ(PlayerAccount::get_VersionCurrent(), c.current) << c.bundle << " against " << c.server;
    }
    EXPECT_THAT(MessagesOfType(kLogTypeError), testing::IsEmpty());
}

TEST_F(PlayerAccountTest, VersionsThatDoNotCompareLogAnErrorAndKeepTheFlag)
{
    // The bundle 1.2.3 needs three server parts: "1.2" has too few, and the "x" in "1.x.3" is no
    // number. The flag is set to false first, so an answer of true would show.
    for (const char* server : {"1.2", "1.x.3"})
    {
        UseBundleVersion("1.0");
        account->ServerVersion = Text("2.0");
        account->CheckVersion();
        ASSERT_FALSE(PlayerAccount::get_VersionCurrent());
        m_Log.Take();
        UseBundleVersion("1.2.3");
        account->ServerVersion = Text(server);
        account->CheckVersion();
        EXPECT_FALSE(PlayerAccount::get_VersionCurrent()) << server;
        EXPECT_EQ(MessagesOfType(kLogTypeError).size(), 1u) << server;
    }
}

TEST_F(PlayerAccountTest, ALoginIsStaleOnlyPastFiveMinutes)
{
    // 300000 milliseconds are exactly five minutes and still fresh; one tick more is stale.
    account->LastLoginTime = Now().AddMilliseconds(-300000);
    EXPECT_FALSE(account->IsLoginStale());
    account->LastLoginTime = account->LastLoginTime.AddTicks(-1);
    EXPECT_TRUE(account->IsLoginStale());
}

TEST_F(PlayerAccountTest, RefreshesOutsideARunComeEverFurtherApart)
{
    account->RequestRefresh();
    std::vector<int> minutesBetween;
    brisol::DateTime last = account->LastRefreshTime;
    // Each wait is twice the one before, counted from the last refresh, so the refreshes fall at
    // minutes 5, 15, 35, 75, 155 and 315. The 320 checks reach just past the sixth.
    for (int minute = 1; minute <= 320; ++minute)
    {
        Advance(60);
        account->CheckRefresh();
        if (account->LastRefreshTime != last)
        {
            minutesBetween.push_back(
                static_cast<int>(account->LastRefreshTime.Subtract(last).get_TotalMinutes()));
            last = account->LastRefreshTime;
        }
    }
    EXPECT_THAT(minutesBetween, testing::ElementsAre(5, 10, 20, 40, 80, 160));
}

TEST_F(PlayerAccountTest, AnUnansweredRequestHoldsBackRefreshesButNotLogins)
{
    // Without a signing text no request goes out, so nothing is pending; the same call after the
    // text is set leaves one waiting.
    account->SendLogin();
    EXPECT_FALSE(PlayerAccount::get_RequestPending());
    Game::GameConfig::SetString(Game::kRequestSigningKey, "shared", 3);
    account->SendLogin();
    EXPECT_TRUE(PlayerAccount::get_RequestPending());
    // No reply arrives: the wish stays, nothing more is sent.
    const brisol::DateTime lastRefresh = account->LastRefreshTime;
    // An hour is far past the first five-minute wait, so the pending request alone holds the
    // refresh back.
    Advance(3600);
    account->CheckRefresh();
    EXPECT_EQ(account->LastRefreshTime, lastRefresh);
    EXPECT_TRUE(account->RefreshWanted);
    account->SendRelogin();
    EXPECT_EQ(account->LastLoginTime, Now());
}

TEST_F(PlayerAccountTest, TheFirstLoginIsANewDayTheSecondOnlyADayLater)
{
    EXPECT_TRUE(NewDay());
    EXPECT_FALSE(NewDay());
    // A new day needs more than 86400 seconds since the recorded one: exactly that many is still
    // false, one second more is true. The false answer in between did not move the recorded time,
    // or the extra second would not be enough.
    Advance(86400);
    EXPECT_FALSE(NewDay());
    Advance(1);
    EXPECT_TRUE(NewDay());
    // The index file holds the day in a valid envelope.
    Ref<Game::JsonObject> index = RecordOf(ReadFile(PlayerAccount::IndexPath()));
    ASSERT_FALSE(index.IsNull());
    EXPECT_TRUE(Game::SaveDigest::Verify(index));
}

TEST_F(PlayerAccountTest, TheServerIdIsKeptInTheIndexForTheNextLogin)
{
    account->SetServerId(Text(""));
    EXPECT_TRUE(account->ServerId->ToUTF8().empty());
    account->SetServerId(Text("p-17"));
    // A second account was never given the id itself, so finding it in its body shows that it came
    // from the index file.
    Ref<PlayerAccount> next = Make("NextAccount")->AddComponent<PlayerAccount>();
    const std::string body = next->BuildLoginBody(Text("device"), Text(""), Ref<brisol::String>(),
                                                  Ref<brisol::String>(), Ref<PlayerAccount::FriendList>());
    EXPECT_THAT(body, HasSubstr("\"p-17\""));
}

TEST_F(PlayerAccountTest, ReplySectionsReachTheCachesOnlyWithTheirStatusAndACurrentVersion)
{
    Ref<OrvexEngine::GameObject> content = Make("Content");
    Ref<Game::ChallengeCache> challenges = content->AddComponent<Game::ChallengeCache>();
    Game::ServiceRegistry::Register("Game.ContentManager", content->AddComponent<Game::ContentManager>());
    // The challenge began a day ago and ends in a day, so it is running now and its dates are no
    // reason to leave it out.
    const std::string list = "[{\"id\": 4, \"goals\": [{\"value\": 1, \"target\": 5}], \"end\": \"" +
                             Now().AddDays(1).ToString() + "\", \"start\": \"" +
                             Now().AddDays(-1).ToString() + "\"}]";
    // Without a status the caches take 400: nothing replaced.
    account->ApplyLoginDocument(RecordOf("{\"challenges\": " + list + ", \"extras\": \" True \"}"));
    EXPECT_EQ(challenges->MainChallenges->get_Count(), 0);
    // The flag is taken even from a reply without a status, and " True " counts as true despite
    // its blanks and capital letter.
    EXPECT_TRUE(account->get_ServerFlag());
    // A newer server version keeps the challenges out.
    account->ApplyLoginDocument(
        RecordOf("{\"status\": 200, \"version\": \"9.0\", \"challenges\": " + list + "}"));
    EXPECT_FALSE(PlayerAccount::get_VersionCurrent());
    EXPECT_EQ(challenges->MainChallenges->get_Count(), 0);
    // Version 1.3 is not ahead of the running one, so the flag turns back to current within this
    // same reply and its challenges are let in.
    account->ApplyRefreshDocument(
        RecordOf("{\"status\": 200, \"version\": \"1.3\", \"challenges\": " + list + "}"));
    EXPECT_TRUE(PlayerAccount::get_VersionCurrent());
    EXPECT_EQ(challenges->MainChallenges->get_Count(), 1);
}
} // namespace
