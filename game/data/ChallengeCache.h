#pragma once

// The challenges the publisher's server sends for this player, split into
// main and event challenges, with the ids of main challenges already
// rewarded and of event challenges counted as completed; kept in a
// digest-wrapped file under the persistent data path. Server updates go by
// the reply's status: 200 replaces the lists, 204 empties the main side.

#include "game/data/ChallengeDefinition.h"
#include "game/data/GameLogger.h"
#include "game/data/JsonTree.h"
#include "game/data/ProfileRecords.h"
#include "platform/brisol/List.h"
#include "scriptapi/MonoBehaviour.h"

#include <cstdint>
#include <string>

namespace Game
{
class ChallengeCache : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(ChallengeCache, OrvexEngine::MonoBehaviour)

public:
    using ChallengeList = brisol::List<Ref<ChallengeDefinition>>;
    using IdList = brisol::List<int32_t>;
    using CounterList = brisol::List<Ref<ChallengeProgressRecord>>;

    // Files above this many bytes are not read.
    static constexpr int64_t kMaxFileBytes = 2097152;
    // The granted list's reading stops once it went past this many entries.
    static constexpr int32_t kMaxGrantedEntries = 10000;

    void ctor();
    void Awake();

    // Both let the player account decide on a refresh first.
    Ref<ChallengeList> get_MainChallenges();
    Ref<IdList> get_GrantedMainIds();
    Ref<ChallengeList> get_EventChallenges() { return EventChallenges; }
    Ref<IdList> get_CompletedEventIds() { return CompletedEventIds; }
    static int32_t get_MainCount();
    static int32_t get_EventCount();
    static bool get_HasExpired();

    void ApplyServerChallenges(const Ref<JsonList>& challenges, int32_t status);
    void Load();
    // The file's text, once it exists and is short enough.
    void ReadFileText(const Ref<brisol::String>& text);
    void Save();
    void PruneByDates();
    void Clear();
    static void ResetFile();
    bool HasMainChallenge(int32_t id);
    bool AnyMainExpired();
    void UpdateExpiredFlag();
    void Request();
    void OnRequestReply(const Ref<brisol::Object>& transfer, bool succeeded,
                        const Ref<brisol::Object>& reply);
    // The reply's document, once the transfer succeeded.
    void ApplyRequestReply(const Ref<JsonObject>& document);
    static Ref<ChallengeDefinition> ParseChallenge(const Ref<brisol::Object>& value);
    void Merge(const Ref<ChallengeList>& existing, const Ref<ChallengeList>& downloaded,
               const Ref<IdList>& ids, bool eventFlag);
    void ReportProgress(int32_t statistic, int32_t goalKind, int32_t selector, int32_t amount);
    void GrantCompleted();
    static void GrantReward(ChallengeReward kind, int32_t amount);
    void GrantById(int32_t id);
    // The live profile model's counters as server progress of the main
    // challenges.
    void ApplyServerCounters();
    // Each counter's progress into the first goal of every challenge of its
    // id.
    static void CopyServerProgress(const Ref<ChallengeList>& challenges, const Ref<CounterList>& counters);

    static std::string FilePath();
    static GameLogger& Logger();

    Ref<ChallengeList> MainChallenges;
    Ref<ChallengeList> EventChallenges;
    Ref<IdList> CompletedEventIds;
    Ref<IdList> GrantedMainIds;

private:
    void ReadData(const Ref<JsonObject>& data);
    void UpdateCounts(bool events);
};
} // namespace Game
