// The restore: the server profile, as downloaded, copied into the player
// record and what the game keeps beside it, then saved.

#include "game/data/RemoteInitManager.h"

#include "game/data/BundleVersion.h"
#include "game/data/ChallengeCache.h"
#include "game/data/ContentManager.h"
#include "game/data/ProfileTransfer.h"
#include "game/data/ServiceRegistry.h"
#include "game/screens/PrizePickScreen.h"
#include "game/screens/StatusBar.h"
#include "game/screens/UIManager.h"
#include "game/services/StateRegistry.h"
#include "scriptapi/PlayerPrefs.h"

namespace Game
{
using ProfileTransfer::CopyList;
using ProfileTransfer::CopyTable;

namespace
{
// Asks the engine's own conversion to bool instead of testing the pointer, before a screen reached
// through UIManager is used.
bool Present(OrvexEngine::Object* object)
{
    return OrvexEngine::Object::op_Implicit(Ref<OrvexEngine::Object>(object));
}
} // namespace

// Handlers and answer flag come first, so the question is closed even when a missing profile or
// registry ends the method early. After that the order matters: the record is filled, the steps
// that read it follow, and the save comes last to cover them all.
void RemoteInitManager::OnRestoreAccepted()
{
    SubscribeAnswers(false);
    RestoreAnswered = true;
    const Ref<StateRegistry> registry = StateRegistry::Instance();
    if (ServerProfile.IsNull() || registry.IsNull())
        return;
    const Ref<StateRecord> record = registry->GetPlayerRecord();
    RestoreRecord(*record);
    // Needs the progress table that RestoreRecord has just filled, and runs before the challenge
    // slots are rebuilt.
    ContentManager::ApplyObjectiveProgress(record);
    RestoreShared(registry);
    // An upload adds the bundle version to the names once its bonus was given, so finding it here
    // means the bonus must not be given again. The flag is raised here but not lowered.
    if (ProfileTransfer::HoldsVersion(ServerProfile->Names, GetBundleVersion()))
        set_VersionBonusGiven(true);
    // The slots are refilled from the restored objectives.
    record->ChallengeSlots->Clear();
    record->UpdateChallengeSlots();
    const Ref<UIManager> manager = *UIManager::Instance;
    if (!manager.IsNull() && Present(manager->statusBar.Get()))
        manager->statusBar->RefreshCounters();
    registry->Save();
}

// Plain assignment, not a merge: the server's number wins even when it is lower. With 900 local
// coins and 300 in the profile, the record ends with 300.
void RemoteInitManager::RestoreRecord(StateRecord& record) const
{
    const ConfigModel& profile = *ServerProfile;
    record.BestRunCoins = profile.BestRunCoins;
    record.BestRunTally = profile.BestRunTally;
    record.BestRunGems = profile.BestRunGems;
    record.BestScore = profile.BestScore;
    record.LifetimeCoins = profile.LifetimeCoins;
    record.LifetimeRunTally = profile.LifetimeRunTally;
    record.LifetimeRunGems = profile.LifetimeRunGems;
    record.HintsSeen = profile.HintsSeen;
    record.Coins = profile.Coins;
    record.Gems = profile.Gems;
    record.RemoteNumber = profile.RemoteNumber;
    record.RunsCompleted = profile.RunsCompleted;
    record.RemoteFlag = profile.RemoteFlag;

    CopyList(profile.UpgradeLevels, record.UpgradeLevels);
    CopyList(profile.BoostedUpgrades, record.BoostedUpgrades);
    CopyList(profile.UnlockedUpgrades, record.UnlockedUpgrades);
    CopyList(profile.CompletedObjectives, record.CompletedObjectives);
    CopyList(profile.AchievedRewards, record.AchievedRewards);
    CopyList(profile.OwnedPowerUps, record.OwnedPowerUps);
    CopyList(profile.BoostedPowerUps, record.BoostedPowerUps);
    CopyList(profile.ConsumableCounts, record.ConsumableCounts);

    // The record may come without this table, and CopyTable needs a target to fill.
    if (record.StatTable.IsNull())
        record.StatTable = brisol::New<StateRecord::StatTableMap>();
    // The two sides keep different value types, so each table passes a converter: profile rows
    // become record rows, and fractional progress becomes whole numbers. ProfileRow and
    // ProfileProgress do the reverse for the upload.
    CopyTable(profile.StatTable, record.StatTable, &ProfileTransfer::RecordRow);
    CopyTable(profile.ObjectiveProgress, record.ObjectiveProgress, &ProfileTransfer::WholeProgress);

    CopyList(profile.ClaimedRewards, record.ClaimedRewards);
    // The one list here whose name differs between profile and record.
    CopyList(profile.RecordListC, record.MarkedIds);
}

void RemoteInitManager::RestoreShared(const Ref<StateRegistry>& registry) const
{
    const ConfigModel& profile = *ServerProfile;
    // Characters the server knows as unlocked become unlocked here; none is
    // locked again.
    if (profile.CharacterIds->get_Count() > 0 && !registry->Characters.IsNull())
    {
        for (const Ref<CharacterDefinition>& character : *registry->Characters)
        {
            if (!character.IsNull() && profile.CharacterIds->Contains(character->id))
                character->unlocked = true;
        }
    }
    // An empty server list skips the lookup, so the warning appears only when there was something
    // to restore.
    if (profile.CachedContentIds->get_Count() > 0)
    {
        const Ref<ContentManager> content = ServiceRegistry::Find<ContentManager>();
        if (content.IsNull() || content->DownloadCache.IsNull())
            Logger().Warning("No challenge cache to restore the completed event challenges into");
        else
        {
            const Ref<ChallengeCache::IdList> completed = content->DownloadCache->get_CompletedEventIds();
            for (int32_t index = 0; index < profile.CachedContentIds->get_Count(); ++index)
                completed->Add(profile.CachedContentIds->get_Item(index));
        }
    }

    const auto& keys = ProfileTransfer::PreferenceKeys();
    // Matched to the keys by position: PrefsNumberA goes under the first key, PrefsNumberB under
    // the second. CollectShared reads in the same order, so a change to the keys has to be made in
    // both places, and there may be no more keys than values.
    const int32_t values[] = {profile.PrefsNumberA, profile.PrefsNumberB, profile.PrefsNumberC};
    for (size_t index = 0; index < keys.size(); ++index)
        OrvexEngine::PlayerPrefs::SetInt(brisol::NewStringFromUTF8(keys[index]), values[index]);
    OrvexEngine::PlayerPrefs::Save();
    // The game controller reads its switches from the preferences at each
    // run's start; the prize screen keeps its first pick and reads it again.
    const Ref<UIManager> manager = *UIManager::Instance;
    // Has to follow the SetInt calls above, because the flag is read back from the preferences
    // they wrote.
    if (!manager.IsNull() && Present(manager->screen12.Get()))
        manager->screen12->LoadFirstPickFlag();
}
} // namespace Game
