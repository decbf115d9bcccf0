#pragma once

// The game's challenge content: the objective pool (three active at a time
// in the player record, their completion raising the player's level) and the
// achievements (tracked by the statistic of their first goal), each loaded
// from a shipped challenge table. The lists and the index are class-wide;
// the component is the service other code finds through the registry.

#include "game/data/ChallengeDefinition.h"
#include "game/data/JsonTree.h"
#include "game/data/GameLogger.h"
#include "game/data/GameService.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/List.h"
#include "platform/brisol/String.h"

#include <cstdint>
#include <vector>

namespace Game
{
class ChallengeCache;
class StateRecord;

class ContentManager : public GameService
{
    BRISOL_CLASS(ContentManager, GameService)

public:
    using ChallengeList = brisol::List<Ref<ChallengeDefinition>>;
    using ProgressMap = brisol::Dictionary<int32_t, int32_t>;

    // Finds the download cache on its own game object.
    void Awake();

    // The download cache's operations; without a cache each raises
    // NullReference.
    Ref<ChallengeList> GetDownloadedChallenges();
    void ReportChallengeProgress(int32_t statistic, int32_t goalKind, int32_t selector, int32_t amount);
    void SaveDownloadedChallenges();
    void GrantCompletedChallenges();
    void ApplyServerChallenges(const Ref<JsonList>& challenges, int32_t status);
    void LoadDownloadedChallenges();
    void PruneDownloadedChallenges();
    // Challenge id to first-goal progress of the downloaded challenges; a
    // repeated id raises as the dictionary does.
    void SnapshotDownloadedProgress();
    Ref<ProgressMap> get_ProgressSnapshot() const { return ProgressSnapshot; }
    void set_ProgressSnapshot(Ref<ProgressMap> snapshot) { ProgressSnapshot = std::move(snapshot); }

    // Empties the list and fills it from the table of that resource name;
    // false (after a warning for a missing resource) when the table is
    // missing, fails its digest or holds no list. A row that is no
    // dictionary gives a definition of defaults. With a state registry that
    // holds the player record, rebuilds the achievement index and copies the
    // record's saved progress in.
    static bool LoadChallengeFile(const Ref<ChallengeList>& target, const char* resourceName);
    static bool LoadChallengeText(const Ref<ChallengeList>& target, const Ref<brisol::String>& text);
    // The achievements not yet achieved by the record, grouped by the
    // statistic of their first goal.
    static void BuildAchievementIndex(const Ref<StateRecord>& record);
    // The record's saved progress of each achievement on its first goal.
    static void ApplyObjectiveProgress(const Ref<StateRecord>& record);
    static Ref<ChallengeDefinition> FindObjective(int32_t id);
    // The objectives, in pool order, the player record may take next at
    // that level (exactly that level, or any up to it): not completed, not
    // in a slot, of another category than the excluded ones (and than the
    // record's third slot), playable in the environments there are.
    static Ref<ChallengeList> SelectObjectives(int32_t level, const Ref<ChallengeDefinition>& excludedA,
                                               const Ref<ChallengeDefinition>& excludedB,
                                               const Ref<ChallengeDefinition>& excludedC, bool exact);
    // Writes the list as a challenge table of that file name to the data
    // folder while the game is being built.
    static void SaveChallengeFile(const Ref<ChallengeList>& list, const char* fileName);
    // Stable sort by MinLevel, ascending.
    static void SortByLevel(const Ref<ChallengeList>& list);

    static const Ref<ChallengeList>& Objectives();
    static const Ref<ChallengeList>& Achievements();
    // Empty (null) for a statistic no open achievement watches.
    static Ref<ChallengeList> AchievementsWatching(int32_t statistic);
    static GameLogger& Logger();

    // Achievement ids of objectives completed since the last run's results
    // reported them; the results panel reports and clears them.
    using TextList = brisol::List<Ref<brisol::String>>;
    static Ref<TextList> NewTextList() { return brisol::New<TextList>(); }
    static inline brisol::ClassStatic<Ref<TextList>> pendingAchievements{&ContentManager::NewTextList};

    Ref<ChallengeCache> DownloadCache;
    Ref<ProgressMap> ProgressSnapshot;

private:
    ChallengeCache& Cache();
};
} // namespace Game
