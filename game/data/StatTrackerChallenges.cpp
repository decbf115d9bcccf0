/*
 * Checks the challenges that watch a changed statistic and records those that have reached their
 * target. CheckChallenges first walks the shipped achievements, then the main and event challenges
 * of the download cache. Each completion is entered in a list that prevents a second one, added to
 * the player's ClaimedRewards, marked in the save data store and announced by popup.
 * AnyDownloadedChallengeNewlyCompleted later looks up the downloaded challenges in that same
 * ClaimedRewards list.
 */
#include "game/common/GameIds.h"
#include "game/common/GameNames.h"
#include "game/data/ChallengeCache.h"
#include "game/data/ContentManager.h"
#include "game/data/SaveDataStore.h"
#include "game/data/ServiceRegistry.h"
#include "game/data/StatTracker.h"
#include "game/data/LocalizationService.h"
#include "game/data/StateRecord.h"
#include "game/data/RecordFields.h"
#include "game/gameplay/EnvironmentManager.h"
#include "game/gameplay/RunController.h"
#include "game/objects/RunMessagePopup.h"
#include "game/pluginbridges/gamecentre/GameCenterBinding.h"
#include "game/services/AnalyticsFacade.h"
#include "game/sdkclients/platformservices/PlatformServices.h"
#include "game/services/StateRegistry.h"
#include "platform/foundation/InfoDictionary.h"

namespace Game
{
namespace
{
// The statistic a challenge watches is the kind of its first goal; further goals are not looked
// at. A challenge without goals raises here, so the loops below call this before anything else
// reads the first goal.
int32_t GoalIndex(const Ref<ChallengeDefinition>& challenge)
{
    if (challenge->Goals.IsNull() || challenge->Goals->get_Count() == 0)
        brisol::RaiseNullReferenceOnAccess();
    return static_cast<int32_t>(challenge->Goals->get_Item(0)->kind);
}

// The field targetId serves as the amount to reach, not as an identifier. With a count of 30, a
// server progress of 20 and a target of 50 the sum is 50, which is enough. GoalIndex must have
// accepted the challenge before, as the first goal is read unchecked.
bool Reached(const Ref<ChallengeDefinition>& challenge, int32_t serverProgress)
{
    const Ref<ObjectiveDefinition> goal = challenge->Goals->get_Item(0);
    return goal->count + serverProgress >= goal->targetId;
}

// Keeps the list free of duplicates when the same id is completed again before it has been taken
// out.
void AddOnce(const Ref<brisol::List<int32_t>>& list, int32_t id)
{
    if (!list->Contains(id))
        list->Add(id);
}

// Completion kinds of the save data store's marks.
constexpr int32_t kDownloadedMark = 1;
constexpr int32_t kAchievementMark = 2;
constexpr int32_t kEventMark = 8;

void Mark(int32_t id, int32_t kind)
{
    if (const Ref<SaveDataStore> store = ServiceRegistry::Find<SaveDataStore>(); !store.IsNull())
        store->AddMark(id, kind);
}

std::string NameOf(const Ref<ChallengeDefinition>& challenge)
{
    return challenge->Name.IsNull() ? std::string() : challenge->Name->ToUTF8();
}

// The run's message popup tells of the completion; a scene without the
// popup shows nothing.
void ShowCompleted(const char* icon, const char* textKey)
{
    const Ref<RunMessagePopup> popup = RunMessagePopup::Find(kChallengeMessagePopupId);
    if (popup.IsNull())
        return;
    popup->SetIcon(Key(icon));
    popup->Show(LocalizationService::GetOrCreate()->Get(Key(textKey)), false);
}

// A completion in a scene without a current environment (a menu purchase)
// still logs its event, with an empty key.
std::string EnvironmentCharacterKey()
{
    const Ref<EnvironmentManager> environments = EnvironmentManager::Instance();
    if (environments.IsNull() || environments->current.IsNull() || StateRegistry::Instance().IsNull())
        return std::string();
    return StateRegistry::GetEnvironmentCharacterKey();
}

// Game centre hears of an achievement only at the controller's state 3.
bool ReportsToGameCentre()
{
    const Ref<GameController> controller = GameController::get_Instance();
    return !controller.IsNull() && controller->runState == 3;
}

// An achievement worth no points gets no identifier and is not reported, but its popup still
// shows. One with points is always added to the shared identifiers, even when the controller's
// state keeps it from being reported.
void NoteAchievement(const Ref<ChallengeDefinition>& challenge, std::vector<std::string>& reported)
{
    if (challenge->AchievementPoints > 0)
    {
        const std::string identifier =
            foundation::GetInfoString(foundation::GetMainBundleInfo(), "CFBundleIdentifier", "") +
            kAchievementIdSeparator + NameOf(challenge);
        StatTracker::AchievementIds().push_back(identifier);
        ContentManager::Logger().Info("Achievement " + identifier);
        if (ReportsToGameCentre())
        {
            GameCenterBinding::ReportAchievement(identifier, 100.0f);
            // Collected for the caller, which hands all of them to the platform services in one
            // call after its loop.
            reported.push_back(identifier);
            AnalyticsFacade::LogPair(kAchievementDoneEvent, EnvironmentCharacterKey());
        }
    }
    ShowCompleted(kAchievementDoneIcon, kAchievementDoneKey);
}

void NoteDownloaded(const Ref<ChallengeDefinition>& challenge, const char* event, const char* icon,
                    const char* textKey)
{
    AnalyticsFacade::LogTriple(event, NameOf(challenge), EnvironmentCharacterKey());
    ShowCompleted(icon, textKey);
}

void CheckAchievements(int32_t index, const Ref<StateRecord>& record)
{
    std::vector<std::string> reported;
    const Ref<ContentManager::ChallengeList> watching = ContentManager::AchievementsWatching(index);
    if (watching.IsNull())
        return;
    // The position advances by hand because a completed achievement is removed from the list
    // during the walk.
    for (int32_t position = 0; position < watching->get_Count();)
    {
        const Ref<ChallengeDefinition> challenge = watching->get_Item(position);
        // The list was fetched for this index, so an entry whose first goal names another
        // statistic is logged and stepped over without being evaluated.
        if (GoalIndex(challenge) != index)
        {
            ContentManager::Logger().Warning("Achievement under another statistic: " +
                                             challenge->Name->ToUTF8());
            ++position;
            continue;
        }
        // Already achieved in this save, yet still in the watch list, for instance after loading a
        // record; it must not be announced twice.
        if (record->AchievedRewards->Contains(challenge->ChallengeId))
        {
            ++position;
            continue;
        }
        // Progress is brought up to date before the test, since Reached reads the goal's stored
        // count and not the statistic.
        record->UpdateChallengeProgress(challenge, false);
        if (!Reached(challenge, 0))
        {
            ++position;
            continue;
        }
        record->AchievedRewards->Add(challenge->ChallengeId);
        // The next entry slides into this position, so it is not advanced: after removing position
        // 2, the old entry 3 is looked at next. The local reference keeps the challenge alive for
        // the calls below.
        watching->RemoveAt(position);
        Mark(challenge->ChallengeId, kAchievementMark);
        AddOnce(record->ClaimedRewards, challenge->ChallengeId);
        NoteAchievement(challenge, reported);
    }
    // Skipped when nothing was collected, which includes achievements completed outside the
    // reporting state.
    if (!reported.empty())
        PlatformServices::ReportAchievements(reported);
}

// Both lists are walked by position and nothing is removed from them; the id lists of the cache
// are what stops a second completion.
void CheckDownloaded(int32_t index, const Ref<StateRecord>& record, ChallengeCache& cache)
{
    const Ref<ChallengeCache::ChallengeList>& main = cache.MainChallenges;
    for (int32_t position = 0; position < main->get_Count(); ++position)
    {
        const Ref<ChallengeDefinition> challenge = main->get_Item(position);
        // A granted main challenge is left out before its progress is updated, so its count stays
        // as it was at completion.
        if (GoalIndex(challenge) != index || cache.GrantedMainIds->Contains(challenge->ChallengeId))
            continue;
        record->UpdateChallengeProgress(challenge, true);
        if (!Reached(challenge, 0))
            continue;
        cache.GrantedMainIds->Add(challenge->ChallengeId);
        AddOnce(record->ClaimedRewards, challenge->ChallengeId);
        Mark(challenge->ChallengeId, kDownloadedMark);
        NoteDownloaded(challenge, kChallengeDoneEvent, kChallengeDoneIcon, kChallengeDoneKey);
    }
    const Ref<ChallengeCache::ChallengeList>& events = cache.EventChallenges;
    for (int32_t position = 0; position < events->get_Count(); ++position)
    {
        const Ref<ChallengeDefinition> challenge = events->get_Item(position);
        if (GoalIndex(challenge) != index)
            continue;
        // In contrast to the main challenges, an event challenge goes on being updated after its
        // completion; the id is looked up just afterwards, to prevent a second announcement.
        record->UpdateChallengeProgress(challenge, true);
        if (cache.CompletedEventIds->Contains(challenge->ChallengeId) ||
            !Reached(challenge, challenge->Goals->get_Item(0)->savedValue))
            continue;
        // The id is entered before the popup and the analytics event, so the next change of the
        // same statistic finds it completed.
        cache.CompletedEventIds->Add(challenge->ChallengeId);
        AddOnce(record->ClaimedRewards, challenge->ChallengeId);
        Mark(challenge->ChallengeId, kEventMark);
        NoteDownloaded(challenge, kEventChallengeDoneEvent, kEventChallengeDoneIcon, kEventChallengeDoneKey);
    }
}
} // namespace

// Without a player record nothing can progress; without a download cache
// only the shipped achievements do.
void StatTracker::CheckChallenges(int32_t index)
{
    const Ref<StateRegistry> registry = StateRegistry::Instance();
    if (registry.IsNull())
        return;
    const Ref<StateRecord> record = registry->GetPlayerRecord();
    // The achievements come from the content manager's static lists, so they are checked even when
    // no content manager is registered.
    CheckAchievements(index, record);
    if (const Ref<ContentManager> content = ServiceRegistry::Find<ContentManager>();
        !content.IsNull() && !content->DownloadCache.IsNull())
        CheckDownloaded(index, record, *content->DownloadCache);
}
// Only reads: no progress is updated and nothing is completed or taken out of the record. It
// answers false when the content manager, its cache or the registry is absent.
bool StatTracker::AnyDownloadedChallengeNewlyCompleted()
{
    const Ref<ContentManager> content = ServiceRegistry::Find<ContentManager>();
    const Ref<StateRegistry> registry = StateRegistry::Instance();
    if (!content || !content->DownloadCache || !registry)
        return false;
    const Ref<ContentManager::ChallengeList> downloaded = content->GetDownloadedChallenges();
    if (downloaded.IsNull())
        return false;
    const Ref<StateRecord> player = registry->GetPlayerRecord();
    for (int32_t index = 0; index < downloaded->get_Count(); ++index)
    {
        const Ref<ChallengeDefinition> challenge = downloaded->get_Item(index);
        // Completion puts the id into ClaimedRewards, so finding it there means its reward still
        // waits. One hit decides the answer.
        if (!challenge.IsNull() && player->ClaimedRewards->Contains(challenge->ChallengeId))
            return true;
    }
    return false;
}

} // namespace Game
