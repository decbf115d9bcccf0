/*
 * Exercises the manager's prompt sequence from the launch's run to its end message: atlas pack,
 * environments, interrupted download, and the return from the background. Fixtures build on one
 * another: preferences are emptied first, a derived SetUp adds parts and services, and Wake then
 * runs the launch's sequence. What that run must see is therefore set before Wake, and what it
 * must not see after it. A later StartPromptSequence raises the stored start count, and a prompt
 * that opens holds the sequence until its answer arrives. Device profile, installed environments
 * and registered services outlive a scene, so they are put back afterwards.
 */
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "game/common/PromptNames.h"
#include "game/common/ScreenNames.h"
#include "game/data/LocalizationService.h"
#include "game/data/GameConfig.h"
#include "game/gameplay/ContentEnvironments.h"
#include "game/gameplay/RunController.h"
#include "game/screens/AtlasPackDownloader.h"
#include "game/screens/AtlasPackPrompt.h"
#include "game/screens/EnvironmentDownloadPanel.h"
#include "game/screens/EnvironmentPackPrompt.h"
#include "game/screens/MessagePopup.h"
#include "game/data/ServiceRegistry.h"
#include "game/sdkclients/platformservices/PlatformServices.h"
#include "game/services/RemoteRequestService.h"
#include "platform/brisol/Boxing.h"
#include "platform/foundation/AlertCenter.h"
#include "scriptapi/Application.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/UserDefaults.h"
#include "scriptapi/PlayerPrefs.h"
#include "tests/game/screens/ScreensFrameFixture.h"
#include "tests/support/ProgramHome.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using brisol::Ref;
using Game::UIManager;

// Counts the prompt sequence's end messages.
class SequenceListener : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(SequenceListener, OrvexEngine::MonoBehaviour)

public:
    // Runs inside the manager's own call when a sequence ends, so with reAsk set the next
    // StartPromptSequence starts before that call has returned. The nested request is interactive,
    // which offers the environments whatever their turn, and names this object as its asker again.
    void OnPromptSequenceFinished()
    {
        // Counted before the nested request: that sequence can end at once and send this message
        // again, and the count must already be past 1 by then to stop a third.
        ++finished;
        // Asks once more from within the answer, as a player's screen may.
        if (finished == 1 && reAsk)
            reAsk->StartPromptSequence(true, false, false, get_gameObject());
    }

    int finished = 0;
    Ref<UIManager> reAsk;
};

BRISOL_REGISTER_NAMED(SequenceListener, "Bilm", "ScreenTests", "SequenceListener")
void SequenceListener::Bind(brisol::ClassBuilder<SequenceListener>& c)
{
    // The manager is handed a GameObject and not this type, so its end message finds the method by
    // this registered name; a different string would leave finished at 0.
    c.Method<&SequenceListener::OnPromptSequenceFinished>("OnPromptSequenceFinished");
    c.Field("reAsk", &SequenceListener::reAsk);
}

// Leaves Wake to the derived fixture or the test, because the first sequence runs during it and
// reads preferences, parts and services that must be in place by then.
class PromptSequenceTest : public ScreensFrameTest
{
protected:
    void SetUp() override
    {
        brisol::RegisterClasses<SequenceListener>();
        ScreensFrameTest::SetUp();
        ClearPreferences();
    }
    void TearDown() override
    {
        ClearPreferences();
        ScreensFrameTest::TearDown();
    }

    static void ClearPreferences()
    {
        foundation::UserDefaults& store = foundation::UserDefaults::Standard();
        for (const auto& [key, value] : store.GetDictionaryRepresentation())
            store.RemoveObject(key);
    }

    // Returns -7 when nothing is stored. The start counts named by the tests are 0 and above, so a
    // launch that never wrote its start cannot pass as count 0.
    static int32_t StoredStarts()
    {
        return OrvexEngine::PlayerPrefs::GetInt(Text(Game::ScreenNames::kPromptStartCountKey), -7);
    }
};

// An absent count behaves like a stored -1: the launch raises it to 0, which is the number checked
// here.
TEST_F(PromptSequenceTest, TheFirstSequenceRunsAtCountZeroAndEndsAtOnce)
{
    Wake(false);

    EXPECT_EQ(StoredStarts(), 0);
    EXPECT_FALSE(UIManager::IsPromptSequenceRunning());
    EXPECT_TRUE(m_Manager->sequenceDone);
    EXPECT_FALSE(m_Manager->firstSequencePending);
}

TEST_F(PromptSequenceTest, TheEndTellsTheAskerOnceAndCountsTheStart)
{
    Wake(false);
    Ref<SequenceListener> listener = Make("Asker")->AddComponent<SequenceListener>();

    // The launch stored 0, so these two starts bring the count to 2. The second passes no asker:
    // had the manager kept the first one, finished would reach 2.
    m_Manager->StartPromptSequence(true, false, true, listener->get_gameObject());
    m_Manager->StartPromptSequence(true, false, true, nullptr);

    EXPECT_EQ(listener->finished, 1);
    EXPECT_EQ(StoredStarts(), 2);
    EXPECT_TRUE(m_Manager->sequenceNotifyTarget.IsNull());
    EXPECT_TRUE(MessagesOfType(kLogTypeError).empty());
}

struct LaunchLanguageCase
{
    std::vector<std::string> deviceLanguages;
    const char* language;
    const char* play;
};

// The scene's localisation service with an English and a French table, on a
// device whose preferred languages the case names; nothing has loaded a table.
class LaunchLanguageTest : public PromptSequenceTest, public ::testing::WithParamInterface<LaunchLanguageCase>
{
protected:
    void SetUp() override
    {
        PromptSequenceTest::SetUp();
        m_SavedProfile = foundation::GetDeviceProfile();
        foundation::DeviceProfile profile = m_SavedProfile;
        profile.languages = GetParam().deviceLanguages;
        foundation::SetDeviceProfile(profile);
        m_Service = Make("Localization")->AddComponent<Game::LocalizationService>();
        m_Service->startingLanguage = Text("English");
        // Filled before Wake, since the launch's sequence is what picks a table. startingLanguage
        // names the table used when no device language matches, as for sv-SE.
        m_Service->languages = brisol::NewArray(OrvexEngine::TextAsset::StaticClass(), 2);
        m_Service->languages->SetObject(0, Table("English", "menu.play = Play\n").Get());
        m_Service->languages->SetObject(1, Table("French", "menu.play = Jouer\n").Get());
    }
    void TearDown() override
    {
        foundation::SetDeviceProfile(m_SavedProfile);
        PromptSequenceTest::TearDown();
    }

    // Builds a native ::TextAsset and returns its scripting wrapper, because the service's array
    // holds the scripting type. The name matters: the tests compare it with the loaded language.
    Ref<OrvexEngine::TextAsset> Table(const char* name, const char* text)
    {
        ::TextAsset* asset = FrameFixture::Make<::TextAsset>();
        asset->SetName(name);
        asset->SetScriptText(text);
        return Ref<OrvexEngine::TextAsset>::FromObject(ScriptingWrapperFor(asset).Get());
    }

    foundation::DeviceProfile m_SavedProfile;
    Ref<Game::LocalizationService> m_Service;
};

// For fr-CA followed by en the first preference wins: the French table matches despite the region,
// and menu.play reads Jouer. sv-SE matches neither table and gets English.
TEST_P(LaunchLanguageTest, TheFirstSequenceAppliesTheDeviceLanguagesTableAndStillEnds)
{
    Wake(false);

    EXPECT_EQ(brisol::StringToUTF8(m_Service->get_LoadedLanguage().Get()), GetParam().language);
    EXPECT_EQ(brisol::StringToUTF8(m_Service->Get(Text("menu.play")).Get()), GetParam().play);
    EXPECT_TRUE(m_Manager->sequenceDone);
    EXPECT_TRUE(MessagesOfType(kLogTypeException).empty());
}

// A project that lacks the re-localising objects' tag: applying the language
// raises. The first sequence must end all the same: while it runs no run can
// pause and the launch's save waits.
TEST_P(LaunchLanguageTest, ALanguageThatFailsToApplyStillEndsTheFirstSequence)
{
    // Swapped in before Wake, so the launch's own sequence meets the failure. Exactly one error
    // must be logged: the failure is reported, and the sequence still goes on to its end.
    SetManagerInTable(kTagManager, FrameFixture::Make<TagManager>());
    Wake(false);

    EXPECT_TRUE(m_Manager->sequenceDone);
    EXPECT_FALSE(Game::UIManager::IsPromptSequenceRunning());
    EXPECT_EQ(MessagesOfType(kLogTypeError).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Devices, LaunchLanguageTest,
                         ::testing::Values(LaunchLanguageCase{{"en-GB"}, "English", "Play"},
                                           LaunchLanguageCase{{"fr-CA", "en"}, "French", "Jouer"},
                                           // No table: the default language's.
                                           LaunchLanguageCase{{"sv-SE"}, "English", "Play"}));

// The downloadable environments, of which the test says how many are
// still to fetch.
class MissingEnvironments : public Game::ContentEnvironments
{
public:
    // The list is returned unchanged on each call, so refusing a prompt does not shrink it and a
    // later sequence finds the same environments missing. An empty list means nothing is left to
    // fetch.
    explicit MissingEnvironments(std::vector<int32_t> missing) : m_Missing(std::move(missing)) {}
    std::vector<int32_t> PendingEnvironments() override { return m_Missing; }
    Ref<brisol::String> GetEntryBundleName(int32_t) override { return brisol::NewStringFromUTF8(""); }
    bool IsBuiltIn(int32_t) override { return false; }
    std::vector<Ref<brisol::String>> DownloadableBundleNames() override { return {}; }
    void FreeUnusedPieceInstances() override {}

private:
    std::vector<int32_t> m_Missing;
};

// The manager with the atlas and environment prompts and the message popup
// among its parts, on a device whose network a test sets.
class PackOfferSequenceTest : public PromptSequenceTest
{
protected:
    void SetUp() override
    {
        PromptSequenceTest::SetUp();
        m_SavedProfile = foundation::GetDeviceProfile();
        // packNeeded is static, so it is cleared before use. The parts go in before any Wake, so
        // that the launch's sequence can find them.
        Game::AtlasPackDownloader::packNeeded = false;
        m_Atlas = AddPart<Game::AtlasPackPrompt>("AtlasPrompt");
        m_Environments = AddPart<Game::EnvironmentPackPrompt>("EnvironmentPrompt");
        m_Message = AddPart<Game::MessagePopup>("Message");
    }
    void TearDown() override
    {
        // The installed environments and packNeeded outlive the scene. Without this a later test's
        // launch could stop at a prompt it never asked for.
        Game::ContentEnvironments::Install(nullptr);
        Game::AtlasPackDownloader::packNeeded = false;
        foundation::SetDeviceProfile(m_SavedProfile);
        PromptSequenceTest::TearDown();
    }

    static void SetOffline(bool offline)
    {
        foundation::DeviceProfile profile = foundation::GetDeviceProfile();
        profile.network = offline ? foundation::NetworkConnection::Offline : foundation::NetworkConnection::LocalArea;
        foundation::SetDeviceProfile(profile);
    }
    static void SetEnvironmentsMissing(bool missing)
    {
        Game::ContentEnvironments::Install(
            std::make_shared<MissingEnvironments>(missing ? std::vector<int32_t>{2, 3} : std::vector<int32_t>{}));
    }
    static void StoreInt(const char* key, int32_t value)
    {
        OrvexEngine::PlayerPrefs::SetInt(Text(key), value);
    }

    template <typename T>
    static bool Shown(const Ref<T>& part)
    {
        return part->get_gameObject()->get_activeSelf();
    }

    foundation::DeviceProfile m_SavedProfile;
    Ref<Game::AtlasPackPrompt> m_Atlas;
    Ref<Game::EnvironmentPackPrompt> m_Environments;
    Ref<Game::MessagePopup> m_Message;
};

// A first launch stores no start count: the sequence runs at 0, which is
// every interval's multiple (the atlas pack's turn) but never the
// environments'.
TEST_F(PackOfferSequenceTest, TheFirstLaunchOffersTheNeededAtlasPackButNeverTheEnvironments)
{
    // Both offers are possible when the launch runs, so the count of 0 alone decides: it is the
    // atlas pack's turn, and the missing environments are passed over even after the refusal.
    Game::AtlasPackDownloader::packNeeded = true;
    SetEnvironmentsMissing(true);
    Wake(true);

    EXPECT_EQ(StoredStarts(), 0);
    EXPECT_TRUE(Shown(m_Atlas));
    EXPECT_TRUE(m_Atlas->offerButtons.IsNull() || m_Atlas->offerButtons->get_activeSelf());
    EXPECT_TRUE(UIManager::IsPromptSequenceRunning());

    // A screen asking meanwhile changes nothing.
    const int32_t step = m_Manager->promptStep;
    // Asks with other arguments than the running sequence has. The count, the step and interactive
    // must stay as they were, or the open prompt's answer would continue a different request.
    m_Manager->StartPromptSequence(true, true, true, nullptr);
    EXPECT_EQ(StoredStarts(), 0);
    EXPECT_EQ(m_Manager->promptStep, step);
    EXPECT_FALSE(m_Manager->interactive);

    m_Atlas->Decline();

    EXPECT_FALSE(Shown(m_Atlas));
    EXPECT_FALSE(Shown(m_Environments));
    EXPECT_FALSE(UIManager::IsPromptSequenceRunning());
    EXPECT_TRUE(m_Manager->sequenceDone);
    EXPECT_FALSE(m_Manager->firstSequencePending);
}

// One request at start count 1. interval goes to promptInterval: 1 is a multiple of 1, so interval
// 1 gives the pack its turn, while INT_MAX does not. declines is the stored number of refusals,
// and 5 exhausts the offer.
struct AtlasTurnCase
{
    const char* name;
    bool packNeeded;
    bool interactive;
    bool contentRequest;
    int32_t interval;
    int32_t declines;
    bool shown;
};

class AtlasTurnTest : public PackOfferSequenceTest, public ::testing::WithParamInterface<AtlasTurnCase>
{
};

// The second sequence (start count 1) with the case's pack state and request.
TEST_P(AtlasTurnTest, TheAtlasPackIsOfferedOnlyWhenNeededAndItsTurnOrAScreenAsks)
{
    const AtlasTurnCase& turn = GetParam();
    StoreInt(Game::PromptNames::kAtlasDeclinesKey, turn.declines);
    Wake(true);
    ASSERT_FALSE(UIManager::IsPromptSequenceRunning());
    // Set after Wake: with packNeeded true during the launch, count 0 would be the pack's turn,
    // and a prompt left open would make the manager ignore the start below.
    Game::AtlasPackDownloader::packNeeded = turn.packNeeded;
    m_Manager->promptInterval = turn.interval;

    m_Manager->StartPromptSequence(turn.interactive, turn.contentRequest, false, nullptr);

    EXPECT_EQ(Shown(m_Atlas), turn.shown);
    EXPECT_EQ(UIManager::IsPromptSequenceRunning(), turn.shown);
}

// NotNeeded and InteractiveRequest both have interval 1, so the turn has come and something else
// holds the prompt back: the pack's state in one, the player's own request in the other.
// IntervalZero must yield no turn; a plain remainder by 0 would be undefined behaviour in C++.
INSTANTIATE_TEST_SUITE_P(
    Starts, AtlasTurnTest,
    ::testing::Values(AtlasTurnCase{"NotNeeded", false, false, true, 1, 0, false},
                      AtlasTurnCase{"InteractiveRequest", true, true, true, 1, 0, false},
                      AtlasTurnCase{"NotItsTurn", true, false, false, INT_MAX, 0, false},
                      AtlasTurnCase{"ItsTurn", true, false, false, 1, 0, true},
                      AtlasTurnCase{"ItsTurnButExhausted", true, false, false, 1, 5, false},
                      // A content screen's request forces it past the refusals.
                      AtlasTurnCase{"ContentRequestForced", true, false, true, INT_MAX, 5, true},
                      AtlasTurnCase{"IntervalZero", true, false, false, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct EnvironmentTurnCase
{
    const char* name;
    // The start count stored before the launch; the test's sequence is the
    // second after it.
    int32_t storedStarts;
    int32_t interval;
    int32_t declines;
    bool interactive;
    bool contentRequest;
    bool offline;
    bool missing;
    bool promptShown;
    bool messageShown;
};

class EnvironmentTurnTest : public PackOfferSequenceTest, public ::testing::WithParamInterface<EnvironmentTurnCase>
{
};

TEST_P(EnvironmentTurnTest, TheEnvironmentsAreOfferedByTheirTurnOrAPlayersRequest)
{
    const EnvironmentTurnCase& turn = GetParam();
    // The launch adds 1 and the tested start another: a stored -1 gives 0 and then 1, a stored 0
    // gives 1 and then 2.
    StoreInt(Game::ScreenNames::kPromptStartCountKey, turn.storedStarts);
    StoreInt(Game::PromptNames::kEnvironmentDeclinesKey, turn.declines);
    Wake(true);
    ASSERT_FALSE(UIManager::IsPromptSequenceRunning());
    SetOffline(turn.offline);
    SetEnvironmentsMissing(turn.missing);
    m_Manager->promptInterval = turn.interval;

    m_Manager->StartPromptSequence(turn.interactive, turn.contentRequest, false, nullptr);

    EXPECT_EQ(StoredStarts(), turn.storedStarts + 2);
    EXPECT_EQ(Shown(m_Environments), turn.promptShown);
    EXPECT_EQ(Shown(m_Message), turn.messageShown);
    // The connection message does not hold the sequence.
    EXPECT_EQ(UIManager::IsPromptSequenceRunning(), turn.promptShown);
}

// At count 1 the offer is made even with interval INT_MAX; at count 2 it depends on the interval,
// so 2 passes and INT_MAX does not. Five refusals silence the offer unless the player asks, as
// InteractiveForcedPastRefusals shows. ContentRequest is silent though interactive, and
// OfflineInteractive gets the message where OfflineQuiet gets nothing.
INSTANTIATE_TEST_SUITE_P(
    Starts, EnvironmentTurnTest,
    ::testing::Values(
        EnvironmentTurnCase{"CountOne", -1, INT_MAX, 0, false, false, false, true, true, false},
        EnvironmentTurnCase{"CountTwoNotItsTurn", 0, INT_MAX, 0, false, false, false, true, false, false},
        EnvironmentTurnCase{"CountTwoItsTurn", 0, 2, 0, false, false, false, true, true, false},
        EnvironmentTurnCase{"ExhaustedAnswersUnseen", -1, INT_MAX, 5, false, false, false, true, false, false},
        EnvironmentTurnCase{"InteractiveForcedPastRefusals", 0, INT_MAX, 5, true, false, false, true, true, false},
        EnvironmentTurnCase{"NothingMissing", -1, INT_MAX, 0, true, false, false, false, false, false},
        EnvironmentTurnCase{"ContentRequest", -1, INT_MAX, 0, true, true, false, true, false, false},
        EnvironmentTurnCase{"OfflineInteractive", -1, INT_MAX, 0, true, false, true, true, false, true},
        EnvironmentTurnCase{"OfflineQuiet", -1, INT_MAX, 0, false, false, true, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The environment prompt's answer continues the sequence to its end.
TEST_F(PackOfferSequenceTest, TheEnvironmentPromptsRefusalEndsTheSequenceAndTellsTheAsker)
{
    Wake(true);
    SetEnvironmentsMissing(true);
    Ref<SequenceListener> listener = Make("Asker")->AddComponent<SequenceListener>();
    m_Manager->StartPromptSequence(false, false, false, listener->get_gameObject());
    ASSERT_TRUE(Shown(m_Environments));
    EXPECT_EQ(listener->finished, 0);

    m_Environments->Decline();

    EXPECT_EQ(listener->finished, 1);
    EXPECT_FALSE(UIManager::IsPromptSequenceRunning());
}

struct ResumeCase
{
    const char* name;
    bool paused;
    bool returnFromOfferWall;
    bool firstSequencePending;
    bool offline;
    bool blockerOpen;
    // The configuration's launch count and hours, 0 when unset.
    int32_t launchCount;
    int32_t hours;
    bool reviewAsked;
    bool sequenceStarted;
};

// A return from the background after the launch's sequence ended, with the
// run controller in the menus and the review texts in the language table.
class ResumeTest : public PromptSequenceTest, public ::testing::WithParamInterface<ResumeCase>
{
protected:
    void SetUp() override
    {
        PromptSequenceTest::SetUp();
        m_SavedProfile = foundation::GetDeviceProfile();
        foundation::ResetAlerts();
        // A set flag makes the next return count as one from the game's own view, so one left by
        // another test would suppress the rating request and the prompts.
        Game::PlatformServices::SkipNextResumePause = false;
        Ref<Game::LocalizationService> service = Make("Localization")->AddComponent<Game::LocalizationService>();
        service->startingLanguage = Text("English");
        service->languages = brisol::NewArray(OrvexEngine::TextAsset::StaticClass(), 1);
        ::TextAsset* table = FrameFixture::Make<::TextAsset>();
        table->SetName("English");
        table->SetScriptText("ui.prompt.review.title = Enjoying Bilm?\n"
                             "ui.prompt.review.message = Rate it\n"
                             "ui.prompt.review.later = Later\n"
                             "ui.prompt.review.rate = Rate now\n"
                             "ui.prompt.review.never = Never\n");
        service->languages->SetObject(0, ScriptingWrapperFor(table).Get());
        Ref<Game::GameController> controller = Make("Controller")->AddComponent<Game::GameController>();
        controller->set_enabled(false);
        Wake(false);
    }
    void TearDown() override
    {
        foundation::ResetAlerts();
        Game::PlatformServices::SkipNextResumePause = false;
        // Drops the configured launch count and hours; otherwise a case run after ConfiguredReview
        // could see 3 and 12 in place of the defaults 5 and 24.
        Game::GameConfig::Reset();
        foundation::SetDeviceProfile(m_SavedProfile);
        PromptSequenceTest::TearDown();
    }

    foundation::DeviceProfile m_SavedProfile;
};

TEST_P(ResumeTest, AReturnAsksForARatingAndRunsThePromptsUnlessItCameBackFromTheGamesOwnView)
{
    const ResumeCase& resume = GetParam();
    ASSERT_FALSE(UIManager::IsPromptSequenceRunning());
    Game::PlatformServices::SkipNextResumePause = resume.returnFromOfferWall;
    m_Manager->firstSequencePending = resume.firstSequencePending;
    foundation::DeviceProfile profile = foundation::GetDeviceProfile();
    profile.network = resume.offline ? foundation::NetworkConnection::Offline : foundation::NetworkConnection::LocalArea;
    foundation::SetDeviceProfile(profile);
    if (resume.blockerOpen)
        m_Manager->AddBlocker(Ref<brisol::Object>(Make("OpenPopup").Get()));
    // 0 leaves the key unset rather than storing a 0, which lets the defaults show in the request.
    if (resume.launchCount != 0)
        Game::GameConfig::SetInt(Game::PromptNames::kReviewLaunchCountKey, resume.launchCount, 5);
    if (resume.hours != 0)
        Game::GameConfig::SetInt(Game::PromptNames::kReviewHoursKey, resume.hours, 5);
    const int32_t starts = StoredStarts();

    m_Manager->OnApplicationPause(resume.paused);

    EXPECT_FALSE(*Game::PlatformServices::SkipNextResumePause) << "a set flag is cleared by the return";
    EXPECT_EQ(StoredStarts(), resume.sequenceStarted ? starts + 1 : starts);
    const std::vector<foundation::ReviewRequest>& requests = foundation::GetReviewRequests();
    ASSERT_EQ(requests.size(), resume.reviewAsked ? 1u : 0u);
    if (!resume.reviewAsked)
        return;
    EXPECT_EQ(requests[0].launchCount, resume.launchCount != 0 ? resume.launchCount : 5);
    EXPECT_EQ(requests[0].hoursBetweenPrompts, resume.hours != 0 ? resume.hours : 24);
    EXPECT_EQ(requests[0].title, "Enjoying Bilm?");
    EXPECT_EQ(requests[0].message, "Rate it");
    EXPECT_EQ(requests[0].remindMeLater, "Later");
    EXPECT_EQ(requests[0].yesRateIt, "Rate now");
    EXPECT_EQ(requests[0].dontAskAgain, "Never");
    EXPECT_NE(requests[0].storeUrl.find(Game::PromptNames::kStoreIdentifier), std::string::npos);
}

// Paused passes true, the call made on going to the background; the other rows return.
// FromTheOfferWall, FirstSequencePending and BlockerOpen each suppress both the rating request and
// the prompts, Offline just the rating request. ConfiguredReview differs from Plain in the 3
// launches and 12 hours the request must carry.
INSTANTIATE_TEST_SUITE_P(
    Returns, ResumeTest,
    ::testing::Values(ResumeCase{"Paused", true, false, false, false, false, 0, 0, false, false},
                      ResumeCase{"FromTheOfferWall", false, true, false, false, false, 0, 0, false, false},
                      ResumeCase{"FirstSequencePending", false, false, true, false, false, 0, 0, false, false},
                      ResumeCase{"Plain", false, false, false, false, false, 0, 0, true, true},
                      ResumeCase{"ConfiguredReview", false, false, false, false, false, 3, 12, true, true},
                      ResumeCase{"Offline", false, false, false, true, false, 0, 0, false, true},
                      // An open popup also keeps the run controller from pausing.
                      ResumeCase{"BlockerOpen", false, false, false, false, true, 0, 0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The server's automatic request runs only for a sequence nobody asked for;
// an online sequence with nothing to fetch refreshes the remote settings.
TEST_F(PackOfferSequenceTest, OnlyAQuietSequenceAllowsTheAutomaticRequestAndNothingMissingRefreshes)
{
    const std::string serviceName = Game::RemoteRequestService::StaticClass()->GetFullName();
    const Ref<Game::RemoteRequestService> service = Make("Requests")->AddComponent<Game::RemoteRequestService>();
    // Registered before Wake because the launch's sequence already uses the service and sets
    // requesting.
    Game::ServiceRegistry::Register(serviceName, Ref<brisol::Object>(service.Get()));
    Wake(true);
    EXPECT_TRUE(service->requesting) << "the launch's sequence found nothing missing";
    Frame(0.02);
    Frame(0.02);

    // Nothing is missing, so each start ends at once and the next one is not ignored. The flag is
    // decided anew on each start: the third sets it, and the fourth shows that a request clears it
    // again.
    const struct
    {
        bool interactive;
        bool contentRequest;
        bool allowed;
    } starts[] = {{true, false, false}, {false, true, false}, {false, false, true}, {true, true, false}};
    for (const auto& start : starts)
    {
        m_Manager->StartPromptSequence(start.interactive, start.contentRequest, false, nullptr);
        EXPECT_EQ(service->automaticRequestAllowed, start.allowed) << start.interactive << start.contentRequest;
    }
    // The registry outlives the scene; a later test must not find this service.
    Game::ServiceRegistry::Register(serviceName, nullptr);
}

struct InterruptedCase
{
    const char* name;
    // The home's file (or folder, ending in a slash) the test writes.
    std::string entry;
    bool missing;
    bool opened;
};

class InterruptedDownloadTest : public PackOfferSequenceTest, public ::testing::WithParamInterface<InterruptedCase>
{
protected:
    void TearDown() override
    {
        // m_Entry is empty if the test stopped before choosing a path, and then nothing is
        // deleted. remove_all takes both the file and the folder form.
        if (!m_Entry.empty())
            std::filesystem::remove_all(m_Entry);
        PackOfferSequenceTest::TearDown();
    }

    std::filesystem::path m_Entry;
};

// The launch's sequence hands an interrupted download (a file named with
// the marker) to the download panel while environments are missing, and
// waits for its answer; a later sequence does not reopen it. The device is
// offline, so the panel only checks the connection meanwhile.
TEST_P(InterruptedDownloadTest, TheLaunchResumesAnInterruptedDownloadThroughThePanel)
{
    const InterruptedCase& interrupted = GetParam();
    // The program's own home holds the persistent data folder.
    if (GetFileSystem() == nullptr)
        CreateFileSystem();
    const std::string home = brisol::StringToUTF8(OrvexEngine::Application::get_persistentDataPath().Get());
    // rfind with position 0 tests for a prefix. This must come before m_Entry is set: TearDown
    // deletes that path, so a home outside the program's folder ends the test with nothing written
    // or removed.
    ASSERT_EQ(home.rfind(ProgramHome(), 0), 0u) << home;
    m_Entry = home + "/" + interrupted.entry;
    // A trailing slash asks for a folder, otherwise a file with some content is written. The
    // ofstream is a temporary, so the file is flushed and closed before Wake looks for it.
    if (interrupted.entry.back() == '/')
        std::filesystem::create_directories(m_Entry);
    else
        std::ofstream(m_Entry) << "part";
    SetOffline(true);
    SetEnvironmentsMissing(interrupted.missing);
    const Ref<Game::EnvironmentDownloadPanel> panel = AddPart<Game::EnvironmentDownloadPanel>("DownloadPanel");
    Wake(true);

    EXPECT_EQ(Shown(panel), interrupted.opened);
    EXPECT_EQ(UIManager::IsPromptSequenceRunning(), interrupted.opened);
    if (!interrupted.opened)
        return;
    EXPECT_EQ(panel->replyTarget, m_Root);

    // The panel's answer, as its notice's dismissal gives it.
    m_Root->SendMessage(Text(Game::ScreenNames::kCloseMessage), brisol::Box<bool>(true));
    EXPECT_FALSE(UIManager::IsPromptSequenceRunning());
    // The marker file is still there. Clearing replyTarget makes a reopening visible, as the panel
    // would have it set again; a quiet offline start shows no prompt either, so the sequence ends
    // at once.
    panel->replyTarget = nullptr;
    m_Manager->StartPromptSequence(false, false, false, nullptr);
    EXPECT_TRUE(panel->replyTarget.IsNull());
    EXPECT_FALSE(UIManager::IsPromptSequenceRunning());
}

// Marker is the row that opens the panel. The others each change one condition: no environments
// missing, the marker on a folder instead of a file, a file name without the marker.
INSTANTIATE_TEST_SUITE_P(
    Homes, InterruptedDownloadTest,
    ::testing::Values(
        InterruptedCase{"Marker", std::string("environment-harbour") + Game::PromptNames::kInterruptedDownloadMarker, true, true},
        InterruptedCase{"NothingMissing", std::string("environment-harbour") + Game::PromptNames::kInterruptedDownloadMarker, false, false},
        InterruptedCase{"FolderNamedWithTheMarker", std::string("cache") + Game::PromptNames::kInterruptedDownloadMarker + "/", true, false},
        InterruptedCase{"NoMarker", "environment-harbour.bundle", true, false}),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace

namespace
{
// An answer that arrives with no sequence running (a notice dismissed twice,
// a download that ends after its prompt was answered) is for no step: it
// must not run the prompts again on its own.
TEST_F(PackOfferSequenceTest, AnAnswerWithNoSequenceRunningStartsNone)
{
    Wake(true);
    SetEnvironmentsMissing(true);
    const Ref<SequenceListener> listener = Make("Asker")->AddComponent<SequenceListener>();
    // Start count 1 offers the environments, and the refusal ends the sequence. They are still
    // missing afterwards, so an answer that wrongly started a sequence would raise the stored
    // count and could show the prompt again.
    m_Manager->StartPromptSequence(false, false, false, listener->get_gameObject());
    ASSERT_TRUE(Shown(m_Environments));
    m_Environments->Decline();
    ASSERT_EQ(listener->finished, 1);
    const int32_t starts = StoredStarts();

    const std::pair<const char*, void (UIManager::*)(bool)> answers[] = {
        {"Close", &UIManager::Close},
        {"OnPromptClosed", &UIManager::OnPromptClosed},
        {"OnPanelClosed", &UIManager::OnPanelClosed},
    };
    for (const auto& [name, answer] : answers)
    {
        SCOPED_TRACE(name);
        (m_Manager.Get()->*answer)(true);
        EXPECT_FALSE(UIManager::IsPromptSequenceRunning());
        EXPECT_FALSE(Shown(m_Environments));
        EXPECT_EQ(StoredStarts(), starts);
    }
}
} // namespace

namespace
{
// A sequence asked for from within the end message of the one before runs
// as any other: it waits at its prompt and tells its asker when it ends.
TEST_F(PackOfferSequenceTest, ASequenceAskedForFromTheLastOnesEndTellsItsAskerToo)
{
    Wake(true);
    SetEnvironmentsMissing(true);
    const Ref<SequenceListener> listener = Make("Asker")->AddComponent<SequenceListener>();
    listener->reAsk = m_Manager;
    m_Manager->StartPromptSequence(false, false, false, listener->get_gameObject());
    ASSERT_TRUE(Shown(m_Environments));
    // This call ends the first sequence, and the listener starts the second inside it. The manager
    // must therefore have finished with the old one before sending the message: a start during a
    // running sequence is ignored, and an asker cleared afterwards would be the new one.
    m_Environments->Decline();
    ASSERT_EQ(listener->finished, 1);
    ASSERT_TRUE(Shown(m_Environments)) << "the second sequence waits at the prompt";
    ASSERT_TRUE(UIManager::IsPromptSequenceRunning());

    // The listener asks again only when finished is 1, so this refusal raises it to 2 and ends the
    // chain.
    m_Environments->Decline();
    EXPECT_EQ(listener->finished, 2);
    EXPECT_FALSE(UIManager::IsPromptSequenceRunning());
}
} // namespace
