// The upload: the player's local progress copied into the live model, which
// is sent to the server signed. The server profile keeps what was downloaded.

#include "game/data/RemoteInitManager.h"

#include "game/common/ServerNames.h"
#include "game/data/BundleVersion.h"
#include "game/data/ChallengeCache.h"
#include "game/data/ContentManager.h"
#include "game/data/GameConfig.h"
#include "game/data/ProfileTransfer.h"
#include "game/data/ServiceRegistry.h"
#include "game/data/SignedRequest.h"
#include "game/data/WebRequestQueue.h"
#include "game/pluginbridges/gamecentre/GameCenterBinding.h"
#include "game/services/StateRegistry.h"
#include "scriptapi/PlayerPrefs.h"

namespace Game
{
using ProfileTransfer::CopyList;
using ProfileTransfer::CopyTable;

namespace
{
// Negative numbers in the record are not sent: the model keeps its own.
void CopyCount(int32_t local, int32_t& model)
{
    // Zero counts as a real value and is copied. A local -1 leaves a model value of 300 as it is,
    // while a local 0 replaces it.
    if (local >= 0)
        model = local;
}

// A null row becomes a default-built record, so the model's table receives no null from here.
Ref<StatRowRecord> ProfileRow(const Ref<StateRecord::StatRow>& row)
{
    return row.IsNull() ? brisol::New<StatRowRecord>() : brisol::New<StatRowRecord>(row);
}

float ProfileProgress(int32_t progress)
{
    return static_cast<float>(progress);
}

// Null both when no content manager is registered and when it has no cache; CollectShared then
// leaves the downloaded event data in the model.
Ref<ChallengeCache> EventCache()
{
    const Ref<ContentManager> content = ServiceRegistry::Find<ContentManager>();
    return content.IsNull() ? nullptr : content->DownloadCache;
}
} // namespace

// Collecting has to finish before SendProfile, which turns the model into JSON at once. Without a
// registry the model is still sent, as it stands. The test on Model also covers both collect
// methods, which use it unchecked.
void RemoteInitManager::UploadProfile()
{
    if (Model.IsNull())
        return;
    if (const Ref<StateRegistry> registry = StateRegistry::Instance(); !registry.IsNull())
    {
        CollectRecord(*registry->GetPlayerRecord());
        CollectShared(registry);
    }
    SendProfile();
}

// The local number replaces the model's even when it is lower, so spent coins reach the server:
// 300 local coins overwrite 900 in the model.
void RemoteInitManager::CollectRecord(StateRecord& record)
{
    ConfigModel& model = *Model;
    CopyCount(record.BestScore, model.BestScore);
    CopyCount(record.BestRunCoins, model.BestRunCoins);
    CopyCount(record.BestRunTally, model.BestRunTally);
    CopyCount(record.BestRunGems, model.BestRunGems);
    CopyCount(record.LifetimeRunTally, model.LifetimeRunTally);
    CopyCount(record.LifetimeCoins, model.LifetimeCoins);
    CopyCount(record.LifetimeRunGems, model.LifetimeRunGems);
    CopyCount(record.Coins, model.Coins);
    CopyCount(record.Gems, model.Gems);
    CopyCount(record.RunsCompleted, model.RunsCompleted);
    CopyCount(record.RemoteNumber, model.RemoteNumber);
    // Raised but never cleared: a false local flag leaves a true one in the model.
    if (record.RemoteFlag)
        model.RemoteFlag = true;
    model.Level = record.GetLevel();
    model.HintsSeen = record.HintsSeen;

    CopyList(record.UpgradeLevels, model.UpgradeLevels);
    CopyList(record.UnlockedUpgrades, model.UnlockedUpgrades);
    CopyList(record.BoostedUpgrades, model.BoostedUpgrades);
    CopyList(record.OwnedPowerUps, model.OwnedPowerUps);
    CopyList(record.BoostedPowerUps, model.BoostedPowerUps);
    CopyList(record.ConsumableCounts, model.ConsumableCounts);
    CopyList(record.CompletedObjectives, model.CompletedObjectives);
    CopyList(record.AchievedRewards, model.AchievedRewards);

    // The converters bring the record's rows and whole-number progress into the model's types.
    CopyTable(record.StatTable, model.StatTable, &ProfileRow);
    CopyTable(record.ObjectiveProgress, model.ObjectiveProgress, &ProfileProgress);

    // Rewards claimed since are claimed on the server too; none claimed
    // locally leaves none there.
    model.ClaimedRewards->Clear();
    CopyList(record.ClaimedRewards, model.ClaimedRewards);
}

void RemoteInitManager::CollectShared(const Ref<StateRegistry>& registry)
{
    ConfigModel& model = *Model;
    if (!registry->Characters.IsNull())
    {
        // Rebuilt from nothing, so the list names exactly the characters unlocked here. Without a
        // local character list, the clearing is skipped and the model's ids stay.
        model.CharacterIds->Clear();
        for (const Ref<CharacterDefinition>& character : *registry->Characters)
        {
            if (!character.IsNull() && character->unlocked)
                model.CharacterIds->Add(character->id);
        }
    }
    if (const Ref<ChallengeCache> cache = EventCache(); !cache.IsNull())
    {
        CopyList(cache->get_CompletedEventIds(), model.CachedContentIds);
        const Ref<ChallengeCache::ChallengeList> challenges = cache->get_EventChallenges();
        // With no event challenges cached, the counters already in the model are kept instead of
        // being emptied.
        if (!challenges.IsNull() && challenges->get_Count() > 0)
        {
            model.ChallengeCounters->Clear();
            for (const Ref<ChallengeDefinition>& challenge : *challenges)
            {
                Ref<ChallengeProgressRecord> counter = brisol::New<ChallengeProgressRecord>();
                counter->ChallengeId = challenge->ChallengeId;
                // The first goal alone supplies the number: goals with counts 12 and 4 send 12. A
                // challenge without goals still gets a counter, with SecondValue left at its
                // default.
                if (!challenge->Goals.IsNull() && challenge->Goals->get_Count() > 0)
                    counter->SecondValue = challenge->Goals->get_Item(0)->count;
                model.ChallengeCounters->Add(counter);
            }
        }
    }
    // Without a signed-in Game Center player the model keeps the id it had.
    if (GameCenterBinding::IsGameCenterAvailable() && GameCenterBinding::IsPlayerAuthenticated())
        model.PlatformPlayerId = GameCenterBinding::PlayerId();

    const auto& keys = ProfileTransfer::PreferenceKeys();
    // Pointers, so that the loop writes into the model's own fields. The order must match the
    // values array in RestoreShared; a preference never set is sent as 0.
    int32_t* numbers[] = {&model.PrefsNumberA, &model.PrefsNumberB, &model.PrefsNumberC};
    for (size_t index = 0; index < keys.size(); ++index)
        *numbers[index] = OrvexEngine::PlayerPrefs::GetInt(brisol::NewStringFromUTF8(keys[index]), 0);

    const std::string version = GetBundleVersion();
    // The test for the version keeps repeated uploads from adding it again. OnRestoreAccepted
    // looks for this entry to learn that the bonus was given.
    if (get_VersionBonusGiven() && !ProfileTransfer::HoldsVersion(model.Names, version))
        model.Names->Add(brisol::NewStringFromUTF8(version.c_str()));
}

// The JSON is taken when the request is built, so later changes to the model are not part of it.
Ref<WebRequest> RemoteInitManager::BuildProfileRequest()
{
    if (Model.IsNull())
        return nullptr;
    const std::string address = GameConfig::GetString(kProfileUploadUrlKey, kProfileUploadUrlDefault);
    // The server's answer changes nothing here: the next upload sends all again.
    return BuildSignedRequest(address, Model->ToJson()->ToUTF8(),
                              [](const Ref<brisol::Object>&, bool, const Ref<brisol::Object>&) {});
}

void RemoteInitManager::SendProfile()
{
    // A null request, as when no signing text is available, means nothing is queued.
    if (const Ref<WebRequest> request = BuildProfileRequest(); !request.IsNull())
        WebRequestQueue::Send(request);
}
} // namespace Game
