/*
 * Decides after a load whether the player record (id 1) comes from older content and repairs what
 * no longer fits. The three IsSaved checks only read the record and the version texts.
 * MigrateEnvironment and MigrateBundleCache act on the first two checks, and each ends in Save
 * once it has changed something. A missing record makes every check answer false, so neither
 * migration runs then.
 */
#include "game/common/SaveNames.h"
#include "game/data/BundleManager.h"
#include "game/data/BundleVersion.h"
#include "game/services/StateRegistry.h"

#include <algorithm>

namespace Game
{
namespace
{
// Negative: a below b, 0 equal, positive above; missing parts count as 0.
int ComparePartByPart(const std::vector<int32_t>& a, const std::vector<int32_t>& b)
{
    // Runs to the longer list, so 1.9 equals 1.9.0 while 1.9 is below 1.9.1.
    for (size_t index = 0; index < std::max(a.size(), b.size()); ++index)
    {
        const int32_t left = index < a.size() ? a[index] : 0;
        const int32_t right = index < b.size() ? b[index] : 0;
        if (left != right)
            return left < right ? -1 : 1;
    }
    return 0;
}

std::string SavedVersionText(const StateRecord& record)
{
    if (record.SavedVersionMajor == -1 && record.SavedVersionMinor == -1)
        return kDefaultSavedVersion;
    return std::to_string(record.SavedVersionMajor) + "." + std::to_string(record.SavedVersionMinor);
}
} // namespace

bool StateRegistry::IsSavedVersionOlder()
{
    const Ref<StateRecord> record = FindRecord(1);
    // The content version is the bundle manager's: a registry without one
    // (a scene of its own) has nothing to compare with.
    if (record.IsNull() || BundleManager::get_Instance().IsNull())
        return false;
    const std::string saved = SavedVersionText(*record);
    const std::string content = brisol::StringToUTF8(BundleManager::GetAppVersionText().Get());
    const auto savedParts = VersionParts(saved);
    const auto contentParts = VersionParts(content);
    // A text that does not parse counts as not older, so that check never triggers a migration by
    // itself.
    if (!savedParts || !contentParts)
    {
        Logger().Warning("The saved version " + saved + " and the content version " + content +
                         " do not compare: nothing is migrated");
        return false;
    }
    return ComparePartByPart(*savedParts, *contentParts) < 0;
}

bool StateRegistry::IsSavedVersionSpecific()
{
    const Ref<StateRecord> record = FindRecord(1);
    if (record.IsNull() || GetBundleVersion() != kPromoRefreshRunningVersion)
        return false;
    // Matched as exact text with all three parts, unlike the numeric comparison in
    // IsSavedVersionOlder.
    const std::string saved = std::to_string(record->SavedVersionMajor) + "." +
                              std::to_string(record->SavedVersionMinor) + "." +
                              std::to_string(record->SavedVersionBuild);
    return saved == kPromoRefreshSavedVersion;
}

bool StateRegistry::IsSavedBuildOlder()
{
    const Ref<StateRecord> record = FindRecord(1);
    const auto running = VersionParts(GetBundleVersion());
    // The size check guards the access to the third part: a running version 1.4 gives false, 1.4.7
    // with saved build 6 gives true.
    return !record.IsNull() && running && running->size() >= 3 && record->SavedVersionBuild < (*running)[2];
}

void StateRegistry::MigrateEnvironment()
{
    if (!IsSavedVersionOlder())
        return;
    // No null check is needed: IsSavedVersionOlder is true only when the record exists.
    FindRecord(1)->CurrentEnvironment = 1;
    Save();
}

void StateRegistry::MigrateBundleCache()
{
    if (!IsSavedVersionOlder() && !IsSavedVersionSpecific())
        return;
    // The manager can still be null here, because IsSavedVersionSpecific does not ask for one.
    if (const Ref<BundleManager> manager = BundleManager::get_Instance(); !manager.IsNull())
        manager->versionTable->InvalidatePromoBundle();
    Save();
}
} // namespace Game
