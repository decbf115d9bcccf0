/*
 * Tests both directions of the profile exchange between the player's record and the server. A
 * restore copies the received ServerProfile into the record, the challenge cache and the
 * preferences when OnRestoreAccepted is called; an upload copies those into the live Model and
 * then, if a signing text is configured, makes a signed request from it. Most tests set one side,
 * run one direction and compare the other. The save files, preferences and configuration outlive
 * an object, so the fixture and the tests set or clear what they rely on.
 */
#include "game/common/GameNames.h"
#include "game/common/SaveNames.h"
#include "game/common/ServerNames.h"
#include "game/data/ChallengeCache.h"
#include "game/data/CharacterDefinition.h"
#include "game/data/ContentManager.h"
#include "game/data/GameConfig.h"
#include "game/data/JsonText.h"
#include "game/data/ProfileTransfer.h"
#include "game/data/RemoteInitManager.h"
#include "game/data/ServiceRegistry.h"
#include "game/data/WebRequest.h"
#include "game/gameplay/RunController.h"
#include "game/screens/PrizePickScreen.h"
#include "scriptapi/PlayerPrefs.h"
#include "scriptapi/WWWForm.h"
#include "tests/game/GameCentreStandIn.h"
#include "tests/game/data/Frames/DownloadFrameFixture.h"
#include "tests/game/data/RecordTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdio>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace
{
using brisol::Ref;
using Game::ConfigModel;
using Game::RemoteInitManager;
using Game::StateRecord;
using testing::ElementsAre;
using testing::ElementsAreArray;

// Copies a list into a vector that the matchers can compare as a whole. The list must not be null.
std::vector<int32_t> Values(const Ref<brisol::List<int32_t>>& list)
{
    std::vector<int32_t> values;
    for (int32_t index = 0; index < list->get_Count(); ++index)
        values.push_back(list->get_Item(index));
    return values;
}

std::vector<float> Values(const Ref<brisol::List<float>>& list)
{
    std::vector<float> values;
    for (int32_t index = 0; index < list->get_Count(); ++index)
        values.push_back(list->get_Item(index));
    return values;
}

// Changes the list in place, so whoever already holds it sees the new values.
void Fill(const Ref<brisol::List<int32_t>>& list, std::initializer_list<int32_t> values)
{
    list->Clear();
    for (int32_t value : values)
        list->Add(value);
}

// Works the digest out with OpenSSL, apart from the game's own code, so the two can be compared.
// Every byte gives two lower-case digits: 10 becomes "0a", not "a".
std::string Md5Hex(const std::string& text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    std::string hex;
    for (unsigned int index = 0; index < length; ++index)
    {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", digest[index]);
        hex += pair;
    }
    return hex;
}

// The body of a form of text fields, decoded: name=value pairs joined by '&'.
std::string FormField(const Ref<brisol::Object>& form, const std::string& name)
{
    // The cast is unchecked, so the object passed in has to be a WWWForm.
    const Ref<brisol::Array> data = static_cast<OrvexEngine::WWWForm*>(form.Get())->get_data();
    const std::string body(reinterpret_cast<const char*>(data->GetData()), data->GetLength());
    const std::string start = name + "=";
    // Looks at the start of the body alone, so the field has to be the first. Otherwise the text
    // returned names the field and shows the body, and the comparison fails with a readable
    // message.
    if (body.rfind(start, 0) != 0)
        return "<no field " + name + " in " + body + ">";
    std::string decoded;
    // A bare '&' ends the field; one that belongs to the value is written %26 and decoded below.
    // So "a%26b+c&x=1" gives "a&b c".
    for (size_t index = start.size(); index < body.size() && body[index] != '&'; ++index)
    {
        if (body[index] == '+')
            decoded += ' ';
        else if (body[index] == '%' && index + 2 < body.size())
        {
            decoded += static_cast<char>(std::stoi(body.substr(index + 1, 2), nullptr, 16));
            // Skips the two digits; the loop's own step moves past the percent sign's place.
            index += 2;
        }
        else
            decoded += body[index];
    }
    return decoded;
}

// The remote initialisation with a server profile and a live model, the
// player record of the registry and the challenge cache of a registered
// content manager; the running version is 1.4.2.
class ProfileTransferTest : public DownloadFrameTest
{
protected:
    void SetUp() override
    {
        DownloadFrameTest::SetUp();
        remote = Make("Remote")->AddComponent<RemoteInitManager>();
        Ref<OrvexEngine::GameObject> root = Make("Content");
        cache = root->AddComponent<Game::ChallengeCache>();
        Ref<Game::ContentManager> content = root->AddComponent<Game::ContentManager>();
        content->DownloadCache = cache;
        // Registered last, when the content manager already has its cache, so a lookup through the
        // registry finds both.
        Game::ServiceRegistry::Register("Game.ContentManager", content);
        record = registry->GetPlayerRecord();
        // Built from no document, so the live model starts with its default values.
        remote->Model = brisol::New<ConfigModel>(Ref<Game::JsonObject>());
        m_Log.Take();
    }

    // The restore saves and writes preferences: the program's later tests
    // find the home as it was.
    void TearDown() override
    {
        // Both save files go, and with each the copy put aside under the same name with a suffix.
        for (const std::string& path : {registry->GetSavePathA(), registry->GetSavePathB()})
        {
            std::filesystem::remove(path);
            std::filesystem::remove(path + Game::kSaveAsideSuffix);
        }
        // Takes the keys from the code under test, so a preference added there is cleared here
        // too.
        for (const char* key : Game::ProfileTransfer::PreferenceKeys())
            OrvexEngine::PlayerPrefs::DeleteKey(Text(key));
        OrvexEngine::PlayerPrefs::Save();
        DownloadFrameTest::TearDown();
    }

    void ServerSends(const std::string& json)
    {
        // Sets the received profile and nothing else; the record stays as it is until
        // OnRestoreAccepted.
        remote->ServerProfile = RemoteInitManager::CreateModel(Ref<brisol::Object>(RecordOf(json).Get()));
    }

    // The configuration as the game reads it, with the signing text and,
    // when given, the upload address.
    static void Configure(const std::string& signing, const std::string& uploadUrl = "")
    {
        // Writes "key = value" lines. Without an address the upload line is left out, not written
        // empty.
        Game::GameConfig::Sources sources;
        std::string text = std::string(Game::kRequestSigningKey) + " = " + signing + "\n";
        if (!uploadUrl.empty())
            text += std::string(Game::kProfileUploadUrlKey) + " = " + uploadUrl + "\n";
        sources.baseText = text;
        sources.jsonAssetText = "{}";
        Game::GameConfig::LoadFrom(sources);
    }

    // Two unlocked flags of characters 1 and 2 of the registry.
    void TwoCharacters(bool firstUnlocked, bool secondUnlocked)
    {
        // The ids are 31 and 32, at places 0 and 1 of the list; the tests look the characters up
        // by place.
        registry->Characters->Clear();
        for (const auto& [id, unlocked] : {std::pair{31, firstUnlocked}, std::pair{32, secondUnlocked}})
        {
            Ref<Game::CharacterDefinition> character = brisol::New<Game::CharacterDefinition>();
            character->ctor(id);
            character->unlocked = unlocked;
            registry->Characters->Add(character);
        }
    }

    // Reads the request counter by making a request, which uses up a number itself. Between two
    // calls the number therefore grows by 1 when no other request was made, and by 2 when one was.
    static int32_t NextRequestNumber() { return brisol::New<Game::WebRequest>(Text("probe"))->Sequence; }

    Ref<RemoteInitManager> remote;
    Ref<Game::ChallengeCache> cache;
    Ref<StateRecord> record;
};

TEST_F(ProfileTransferTest, ARestoredListReplacesTheLocalOneOnlyWhenTheServerHoldsEntries)
{
    Fill(record->UpgradeLevels, {1, 1, 1, 1, 1, 1});
    Fill(record->BoostedUpgrades, {4});
    Fill(record->MarkedIds, {8, 9});
    // Empty lists leave the local ones alone, while the filled one in the same profile is still
    // taken: each list is decided by itself.
    ServerSends(R"({"upgrades": [], "boostedUpgrades": [], "unlockedUpgrades": [2, 3], "marked": []})");
    remote->OnRestoreAccepted();
    EXPECT_THAT(Values(record->UpgradeLevels), ElementsAre(1, 1, 1, 1, 1, 1));
    EXPECT_THAT(Values(record->BoostedUpgrades), ElementsAre(4));
    EXPECT_THAT(Values(record->UnlockedUpgrades), ElementsAre(2, 3));
    EXPECT_THAT(Values(record->MarkedIds), ElementsAre(8, 9));

    ServerSends(R"({"upgrades": [3, 0, 5], "boostedUpgrades": [6, 6], "marked": [1]})");
    remote->OnRestoreAccepted();
    // Six levels become three: the list is replaced as a whole, not filled in place by place. The
    // repeated 6 in the next list is kept too.
    EXPECT_THAT(Values(record->UpgradeLevels), ElementsAre(3, 0, 5));
    EXPECT_THAT(Values(record->BoostedUpgrades), ElementsAre(6, 6));
    EXPECT_THAT(Values(record->MarkedIds), ElementsAre(1));
}

TEST_F(ProfileTransferTest, RestoredNumbersAreTheServersAndProgressIsTruncatedTowardZero)
{
    // The local coins are above the server's 40 and the local score below its 5100, so neither the
    // higher nor the lower value wins by rule; the server's does.
    record->Coins = 99999;
    record->BestScore = 12;
    ServerSends(R"({"coins": 40, "gems": 3, "bestScore": 5100, "runs": 17, "remoteFlag": true,
                    "progress": {"1": 2.9, "2": -2.9, "3": 1e30, "4": -1e39, "5": 7},
                    "stats": {"2": {"s0": 4.5, "s22": 9}}})");
    remote->OnRestoreAccepted();
    EXPECT_EQ(record->Coins, 40);
    EXPECT_EQ(record->Gems, 3);
    EXPECT_EQ(record->BestScore, 5100) << "the server's, even when lower";
    EXPECT_EQ(record->RunsCompleted, 17);
    EXPECT_TRUE(record->RemoteFlag);

    struct Case
    {
        int32_t key;
        int32_t restored;
    };
    // A number past the whole numbers' range gives the nearest bound.
    const Case cases[] = {{1, 2}, {2, -2}, {3, std::numeric_limits<int32_t>::max()},
                          {4, std::numeric_limits<int32_t>::min()}, {5, 7}};
    EXPECT_EQ(record->ObjectiveProgress->get_Count(), 5);
    for (const Case& c : cases)
        EXPECT_EQ(record->ObjectiveProgress->get_Item(c.key), c.restored) << c.key;

    EXPECT_EQ(record->StatTable->get_Count(), 1);
    // A restored row has its full length whatever the server sent: s0 and s22 land at places 0 and
    // 22, and the places not named are 0.
    std::vector<float> row(StateRecord::PersistentStatCount, 0.0f);
    row[0] = 4.5f;
    row[22] = 9.0f;
    EXPECT_THAT(Values(record->StatTable->get_Item(2)), ElementsAreArray(row));
}

TEST_F(ProfileTransferTest, ARestoreUnlocksCharactersAppendsEventIdsWritesThePreferencesAndSaves)
{
    // Character 31 is unlocked here but missing from the server's list, and 32 is the other way
    // round. The server's 99 matches no character and changes nothing.
    TwoCharacters(true, false);
    Fill(cache->CompletedEventIds, {70});
    ServerSends(R"({"characters": [32, 99], "eventsDone": [71, 72], "prefsA": 2, "prefsB": 1, "prefsC": 4})");
    // Removed first, so that finding the file afterwards shows the restore itself saved.
    std::filesystem::remove(registry->GetSavePathA());

    remote->OnRestoreAccepted();
    EXPECT_TRUE(registry->Characters->get_Item(0)->unlocked) << "flags are never cleared";
    EXPECT_TRUE(registry->Characters->get_Item(1)->unlocked);
    EXPECT_EQ(OrvexEngine::PlayerPrefs::GetInt(Text(Game::GameController::kTutorialStateKey), 0), 2);
    EXPECT_EQ(OrvexEngine::PlayerPrefs::GetInt(Text(Game::PrizePickScreen::kFirstPickKey), 0), 4);
    EXPECT_TRUE(std::filesystem::exists(registry->GetSavePathA()));

    // Event ids are added to the end without a search for those already there, so a second restore
    // of the same profile lists 71 and 72 again.
    remote->OnRestoreAccepted();
    EXPECT_THAT(Values(cache->CompletedEventIds), ElementsAre(70, 71, 72, 71, 72));
}

TEST_F(ProfileTransferTest, TheVersionBonusIsRestoredOnlyWhenTheServerListsTheRunningVersion)
{
    for (const char* names : {R"([])", R"(["1.4.1", null])", R"(["1.4.2"])"})
    {
        // The flag is static and would carry over from one round to the next. The null name in the
        // second list must be passed over without harm.
        RemoteInitManager::set_VersionBonusGiven(false);
        ServerSends(std::string(R"({"versionBonuses": )") + names + "}");
        remote->OnRestoreAccepted();
        EXPECT_EQ(RemoteInitManager::get_VersionBonusGiven(), std::string(names) == R"(["1.4.2"])") << names;
    }
}

TEST_F(ProfileTransferTest, TheUploadSendsNeitherNegativeNumbersNorAFalseFlag)
{
    remote->Model->BestScore = 800;
    remote->Model->Coins = 5;
    remote->Model->RemoteFlag = true;
    // -1 is not sent and leaves the model's 800, but 0 is a proper number and replaces the 5. The
    // false flag likewise leaves the model's true.
    record->BestScore = -1;
    record->Coins = 0;
    record->RemoteFlag = false;
    record->HintsSeen = 3;
    remote->UploadProfile();
    EXPECT_EQ(remote->Model->BestScore, 800);
    EXPECT_EQ(remote->Model->Coins, 0);
    EXPECT_TRUE(remote->Model->RemoteFlag);
    EXPECT_EQ(remote->Model->HintsSeen, 3);
    // The level is asked of the record at upload time through GetLevel, not set by the test.
    EXPECT_EQ(remote->Model->Level, record->GetLevel());

    record->BestScore = 950;
    remote->UploadProfile();
    EXPECT_EQ(remote->Model->BestScore, 950);
}

TEST_F(ProfileTransferTest, TheUploadConvertsTablesAndListsAndEmptiesTheClaimedRewardsWhenNoneAreLocal)
{
    record->ObjectiveProgress->Clear();
    record->ObjectiveProgress->Add(11, 3);
    // A new player's record has no statistic rows until one is asked for.
    record->StatTable = nullptr;
    // Asking for a row makes the missing table and the row. Place 24 exists in the record but lies
    // past the profile's 23 values, so its 6 is not uploaded; place 1 is.
    record->StatRowOf(2)->set_Item(24, 6.0f);
    record->StatRowOf(2)->set_Item(1, 2.5f);
    record->ClaimedRewards->Clear();
    // Two lists empty on the local side with opposite results: the claimed rewards are emptied in
    // the model, while the unlocked upgrades keep their 9.
    Fill(remote->Model->ClaimedRewards, {5, 6});
    Fill(record->UpgradeLevels, {2, 2});
    Fill(remote->Model->UnlockedUpgrades, {9});
    record->UnlockedUpgrades->Clear();
    remote->UploadProfile();

    EXPECT_EQ(remote->Model->ObjectiveProgress->get_Count(), 1);
    EXPECT_FLOAT_EQ(remote->Model->ObjectiveProgress->get_Item(11), 3.0f);
    const std::vector<float> row = Values(remote->Model->StatTable->get_Item(2)->Values);
    ASSERT_EQ(row.size(), 23u) << "the profile's rows hold 23 values";
    EXPECT_FLOAT_EQ(row[1], 2.5f);
    EXPECT_TRUE(remote->Model->ClaimedRewards->get_Count() == 0);
    EXPECT_THAT(Values(remote->Model->UpgradeLevels), ElementsAre(2, 2));
    EXPECT_THAT(Values(remote->Model->UnlockedUpgrades), ElementsAre(9)) << "an empty local list sends nothing";
}

TEST_F(ProfileTransferTest, TheUploadTakesCharactersEventProgressPreferencesAndTheGameCentreId)
{
    TwoCharacters(false, true);
    // Ids the player has not unlocked here. The upload replaces them with the unlocked ones, which
    // leaves 32 alone.
    Fill(remote->Model->CharacterIds, {40, 41});
    Ref<Game::ChallengeDefinition> challenge = brisol::New<Game::ChallengeDefinition>(
        RecordOf(R"({"id": 33, "goals": [{"value": 1, "target": 50}]})"));
    // The count is set after the challenge is made, and it is this 12 that reaches SecondValue;
    // ProgressValue stays 0.
    challenge->Goals->get_Item(0)->count = 12;
    cache->EventChallenges->Add(challenge);
    Fill(cache->CompletedEventIds, {33});
    OrvexEngine::PlayerPrefs::SetInt(Text(Game::GameController::kTutorialStateKey), 2);
    ScopedGameCentre gameCentre;
    gameCentre.SetAvailable(true);

    remote->UploadProfile();
    EXPECT_THAT(Values(remote->Model->CharacterIds), ElementsAre(32));
    ASSERT_EQ(remote->Model->ChallengeCounters->get_Count(), 1);
    EXPECT_EQ(remote->Model->ChallengeCounters->get_Item(0)->ChallengeId, 33);
    EXPECT_EQ(remote->Model->ChallengeCounters->get_Item(0)->SecondValue, 12);
    EXPECT_EQ(remote->Model->ChallengeCounters->get_Item(0)->ProgressValue, 0);
    EXPECT_THAT(Values(remote->Model->CachedContentIds), ElementsAre(33));
    EXPECT_EQ(remote->Model->PrefsNumberA, 2);
    EXPECT_EQ(remote->Model->PlatformPlayerId->ToUTF8(), "") << "nobody is signed in";

    // The player is signed in but the service is withdrawn, so a sign-in alone does not supply the
    // id. Once the service is back the same sign-in counts again, without a second SignIn.
    gameCentre.SignIn("G:77");
    gameCentre.SetAvailable(false);
    remote->UploadProfile();
    EXPECT_EQ(remote->Model->PlatformPlayerId->ToUTF8(), "") << "the service is gone";

    gameCentre.SetAvailable(true);
    remote->UploadProfile();
    EXPECT_EQ(remote->Model->PlatformPlayerId->ToUTF8(), "G:77");
}

TEST_F(ProfileTransferTest, TheRunningVersionJoinsTheNamesOnceAndOnlyWithTheBonusGiven)
{
    // Before the bonus is given the names stay empty. Afterwards two uploads run, so that a name
    // added on each would show as a count of 2.
    remote->UploadProfile();
    EXPECT_EQ(remote->Model->Names->get_Count(), 0);
    RemoteInitManager::set_VersionBonusGiven(true);
    remote->UploadProfile();
    remote->UploadProfile();
    ASSERT_EQ(remote->Model->Names->get_Count(), 1);
    EXPECT_EQ(remote->Model->Names->get_Item(0)->ToUTF8(), "1.4.2");
}

TEST_F(ProfileTransferTest, WithoutASigningTextTheModelChangesAndNothingIsQueued)
{
    record->Coins = 321;
    const int32_t before = NextRequestNumber();
    remote->UploadProfile();
    // The model is filled before the request is considered, so the new coins are there although
    // nothing is sent.
    EXPECT_EQ(remote->Model->Coins, 321);
    EXPECT_EQ(NextRequestNumber(), before + 1) << "no request was made";
    EXPECT_TRUE(remote->BuildProfileRequest().IsNull());
    // A missing signing text is an ordinary state: no warning or error is logged for it.
    EXPECT_TRUE(m_Log.Take().empty());
}

TEST_F(ProfileTransferTest, TheSignedUploadCarriesTheModelAndItsDigestAndNeverLogsTheSigningText)
{
    Configure("s3cret-signing", "https://profiles.bilm.example/up");
    record->Coins = 77;
    const int32_t before = NextRequestNumber();
    remote->UploadProfile();
    EXPECT_EQ(NextRequestNumber(), before + 2) << "one request was made";

    // Builds the request once more to look at it, since UploadProfile hands none back. The model
    // has not changed in between, so its JSON is the same.
    const Ref<Game::WebRequest> request = remote->BuildProfileRequest();
    ASSERT_FALSE(request.IsNull());
    EXPECT_EQ(request->Address->ToUTF8(), "https://profiles.bilm.example/up");
    const std::string json = remote->Model->ToJson()->ToUTF8();
    EXPECT_NE(json.find("\"coins\":77"), std::string::npos) << json;
    EXPECT_EQ(FormField(request->Form, Game::kDigestDataKey), json);
    ASSERT_EQ(request->Headers_->get_Count(), 1);
    // The digest covers the JSON followed directly by the signing text. The order matters, and so
    // does the exact JSON: a change in spacing or key order would give another digest.
    EXPECT_EQ(request->Headers_->get_Item(Text(Game::kRequestDigestHeader))->ToUTF8(),
              Md5Hex(json + "s3cret-signing"));
    // Searches for the start of the signing text, so a message holding a shortened form of it is
    // caught as well.
    for (const LogCapture::Entry& entry : m_Log.Take())
        EXPECT_EQ(entry.message.find("s3cret"), std::string::npos) << entry.message;
}

TEST_F(ProfileTransferTest, WithoutALiveModelTheUploadDoesNothing)
{
    // The signing text is set, so the missing model is the one reason left for making no request.
    Configure("s3cret-signing");
    remote->Model = nullptr;
    const int32_t before = NextRequestNumber();
    remote->UploadProfile();
    EXPECT_EQ(NextRequestNumber(), before + 1);
    EXPECT_TRUE(m_Log.Take().empty());
}
} // namespace
