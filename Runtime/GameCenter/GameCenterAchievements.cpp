// Achievement descriptions with their images, the player's achievements and
// their cache, progress reports that only raise an achievement, and reset.

#include "Runtime/GameCenter/GameCenterCallbacks.h"
#include "Runtime/GameCenter/GameCenterPlatform.h"
#include "Runtime/GameCenter/GameCenterState.h"
#include "Runtime/GameCenter/GameCenterRecordFields.h"
#include "Runtime/GameCenter/ScriptRecord.h"
#include "platform/brisol/Array.h"
#include "platform/foundation/SystemLog.h"

#include <atomic>
#include <memory>

namespace kit = gamecentre::kit;
namespace field = GameCenterRecordFields;

namespace
{
// One description load's image count, so interleaved loads each trigger once.
struct ImageCount
{
    // Both photo-free and failed answers advance done, so the total is reached even when images
    // are missing.
    explicit ImageCount(size_t total) : total(total) {}
    const size_t total;
    std::atomic<size_t> done{0};
};

void FillAchievement(ScriptRecordWriter writer, const kit::Achievement& achievement)
{
    writer.SetString(field::kIdentifier, achievement.identifier);
    writer.SetDouble(field::kPercentCompleted, achievement.percentComplete);
    writer.SetInt(field::kCompleted, achievement.Completed() ? 1 : 0);
    writer.SetInt(field::kHidden, achievement.hidden ? 1 : 0);
    // The cast drops the fraction: 1300000000.7 is stored as 1300000000.
    writer.SetInt(field::kLastReportedDate, static_cast<int32_t>(achievement.lastReportedDate));
}

void ReportSingleAchievement(const kit::Achievement& achievement)
{
    kit::ReportAchievement(achievement, [](kit::Error error) {
        QueueGameCenterCallback("ProgressCallbackWrapper", error ? 0 : 1);
    });
}

// Decides under the lock whether the report raises anything and sends it after the lock is gone.
// With 40 cached, 60 is stored and sent; 40 or 30 sends nothing and queues 0, as does any value
// once 100 is cached.
void ReportProgressWithCache(const std::string& identifier, double progress)
{
    // A copy, so the framework call works on a snapshot and needs no lock.
    std::optional<kit::Achievement> report;
    {
        GameCenterStateLock state;
        // For an unknown identifier operator[] inserts an empty reference; the test below sees it
        // and fills it in before the lock goes.
        kit::AchievementRef& cached = state->achievementCache[identifier];
        if (!cached)
        {
            cached = std::make_shared<kit::Achievement>();
            cached->identifier = identifier;
            cached->percentComplete = progress;
            cached->showsCompletionBanner = state->completionBanner;
            report = *cached;
        }
        else if (cached->percentComplete < 100.0 && progress > cached->percentComplete)
        {
            cached->showsCompletionBanner = state->completionBanner;
            cached->percentComplete = progress;
            report = *cached;
        }
    }
    if (report)
        ReportSingleAchievement(*report);
    else
        QueueGameCenterCallback("ProgressCallbackWrapper", 0);
}

// Makes the loaded list the whole cache: old entries go first, and of two with the same identifier
// the later one stays. The references must not be empty, since each is dereferenced for its key.
void ReplaceCache(const std::vector<kit::AchievementRef>& achievements)
{
    GameCenterStateLock state;
    state->achievementCache.clear();
    for (const kit::AchievementRef& achievement : achievements)
        state->achievementCache[achievement->identifier] = achievement;
    // Set for an empty list too, so a player without achievements does not cause a new load at
    // each report.
    state->haveAchievementCache = true;
}
} // namespace

void GameCenterLoadAchievementDescriptions()
{
    if (!GameCenterHasClass("GKAchievementDescription"))
        return;
    kit::LoadDescriptions([](std::optional<std::vector<kit::Description>> descriptions, kit::Error error) {
        if (error || !descriptions)
        {
            foundation::SystemLog("Failed to load achievement descriptions %s\n", error.value_or("").c_str());
            // Both go through the queue, so the clear with 0 reaches scripts one delivery before
            // the trigger.
            QueueGameCenterCallback("ClearAchievementDescriptions", 0);
            QueueGameCenterCallback("TriggerAchievementDescriptionCallback");
            return;
        }
        const size_t total = descriptions->size();
        // Sent at once and first, so scripts have the count before the indexed calls below.
        InvokeGameCenterCallback("ClearAchievementDescriptions", static_cast<int32_t>(total));
        // With no image to wait for, no completion would ever fire the trigger.
        if (total == 0)
        {
            QueueGameCenterCallback("TriggerAchievementDescriptionCallback");
            return;
        }
        // Shared by the image completions, which can outlast this function; the last one to go
        // frees it.
        auto count = std::make_shared<ImageCount>(total);
        for (size_t i = 0; i < total; ++i)
        {
            const kit::Description& description = (*descriptions)[i];
            const int32_t index = static_cast<int32_t>(i);
            ScriptRecord record(field::kAchievementDescriptionData);
            ScriptRecordWriter writer = record.Writer();
            writer.SetString(field::kIdentifier, description.identifier);
            writer.SetString(field::kTitle, description.title);
            writer.SetObject(field::kImage, nullptr);
            writer.SetString(field::kAchievedDescription, description.achievedDescription);
            writer.SetString(field::kUnachievedDescription, description.unachievedDescription);
            writer.SetInt(field::kHidden, description.hidden ? 1 : 0);
            writer.SetInt(field::kPoints, description.maximumPoints);
            if (record.Valid())
                InvokeGameCenterCallback("SetAchievementDescription", record.Address(), index);
            // Requested even when the record was not valid, since the count expects one answer per
            // description.
            kit::LoadDescriptionImage(description.identifier, [index, count](kit::ImageRef image, kit::Error error) {
                if (!error)
                    InvokeGameCenterCallback("SetAchievementDescriptionImage",
                                             CreateTextureFromImage(image).Get(), index);
                // fetch_add returns the value before the addition: of three answers the last gets
                // 2, and 2 + 1 matches the total, so exactly one answer triggers. Counting after
                // the image call keeps the trigger behind the images.
                if (count->done.fetch_add(1) + 1 == count->total)
                    QueueGameCenterCallback("TriggerAchievementDescriptionCallback");
            });
        }
    });
}

void GameCenterLoadAchievements()
{
    if (!GameCenterHasClass("GKAchievement"))
        return;
    kit::LoadAchievements([](std::optional<std::vector<kit::AchievementRef>> achievements, kit::Error error) {
        ScriptingArrayRef records;
        if (error || !achievements)
        {
            foundation::SystemLog("Failed to load achievements %s\n", error.value_or("").c_str());
            records = NewRecordArray(field::kAchievementData, 0);
        }
        else
        {
            records = NewRecordArray(field::kAchievementData, achievements->size());
            // Done whether or not the array could be made, so later reports can rely on the cache.
            ReplaceCache(*achievements);
            for (size_t i = 0; i < achievements->size(); ++i)
            {
                const kit::Achievement& achievement = *(*achievements)[i];
                foundation::SystemLog("Nr %d: %s - %d - %.0f\n", static_cast<int>(i), achievement.identifier.c_str(),
                                      achievement.Completed() ? 1 : 0, achievement.lastReportedDate);
                if (records)
                    FillAchievement(RecordElement(*records, i), achievement);
            }
        }
        // Called directly because a queued call carries only an integer; a failed load hands over
        // the array made with length 0.
        InvokeGameCenterCallback("AchievementCallbackWrapper", records.Get());
    });
}

void GameCenterReportProgress(const std::string& identifier, double progress)
{
    if (!GameCenterHasClass("GKAchievement"))
        return;
    // The temporary lock ends with this condition, so ReportProgressWithCache can take it itself.
    if (GameCenterStateLock()->haveAchievementCache)
    {
        ReportProgressWithCache(identifier, progress);
        return;
    }
    // The identifier is captured by value: the caller's string may be gone when the answer comes.
    kit::LoadAchievements([identifier, progress](std::optional<std::vector<kit::AchievementRef>> achievements,
                                                 kit::Error error) {
        if (error || !achievements)
            return;
        // Checked again because another load may have filled the cache meanwhile. If an entry
        // there was already raised from 40 to 60, this older list would put 40 back.
        if (!GameCenterStateLock()->haveAchievementCache)
            ReplaceCache(*achievements);
        ReportProgressWithCache(identifier, progress);
    });
}

void GameCenterResetAllAchievements()
{
    if (!GameCenterHasClass("GKAchievement"))
        return;
    kit::ResetAchievements([](kit::Error error) {
        QueueGameCenterCallback("TriggerResetAchievementCallback", error ? 0 : 1);
    });
}

// Takes effect with the next report that is sent; the flag is copied into the achievement then.
void GameCenterShowDefaultAchievementBanner(bool show)
{
    GameCenterStateLock()->completionBanner = show;
}
