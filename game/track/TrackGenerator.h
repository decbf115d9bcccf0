#pragma once

// TrackGenerator: the scene component that owns the piece table of the
// current environment and the pacing tuning of the track. It answers which
// definition an id has, which id comes next (ChooseNextPieces) and which
// model a piece of a definition shows, and carries the predicates the game
// uses to tell turns, forks, bends and hazards apart.

#include "game/data/GameLogger.h"
#include "game/track/EnvironmentRows.h"
#include "game/track/PieceDefinition.h"
#include "platform/brisol/Array.h"
#include "scriptapi/MonoBehaviour.h"

namespace Game
{
class TrackPiece;
class ScriptedTrack;

class TrackGenerator : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(TrackGenerator, OrvexEngine::MonoBehaviour)

public:
    using DefinitionMap = brisol::Dictionary<int32_t, Ref<PieceDefinition>>;
    using IdList = brisol::List<int32_t>;

    static Ref<TrackGenerator> Instance();
    static GameLogger& Logger();

    void ctor();
    void Awake();
    void SetInstance();
    void Init();
    static int32_t GetCurrentEnvironment();
    void BuildPieceTable(int32_t environment);
    void ResetCandidateBuffer();
    void AddTransitionTable();
    void AddSpecialZoneTable();
    void AddFallbackPiece();
    void BuildEnvironment0Table();
    void BuildEnvironment1Table();
    void BuildEnvironment2Table();
    void BuildEnvironment3Table();
    void BuildEnvironment4Table();
    Ref<PieceDefinition> GetPieceDefinition(int32_t id);
    Ref<IdList> GetAllPieceIds();
    void RemovePieces(Ref<IdList> ids);
    static Ref<brisol::String> ChooseModelName(Ref<PieceDefinition> definition);
    int32_t ChooseNextPieces(Ref<TrackPiece> piece, Ref<IdList> plannedIds, int32_t turnBalance);

    // A fork piece left the track: one less live fork, never below none, so
    // that a fork counted down twice cannot let forks pile up.
    void CountForkDown();

    // Registers a definition under its id; a second one of an id is logged
    // and left out, so one bad row costs that row only.
    void Register(Ref<PieceDefinition> definition);

    static bool IsTurnOrFork(const PieceDefinition* d);
    static bool IsHazard(const PieceDefinition* d);
    static bool IsBend(const PieceDefinition* d);
    static bool GoesLeft(const PieceDefinition* d);
    static bool IsBendLeft(const PieceDefinition* d);
    static bool GoesRight(const PieceDefinition* d);
    static bool IsBendRight(const PieceDefinition* d);
    static bool IsFork(const PieceDefinition* d);
    static bool HasTrait(const PieceDefinition* d, int32_t trait);
    static bool HasTrait5Or6(const PieceDefinition* d);

    Ref<ScriptedTrack> ScriptedSource;
    Ref<IdList> PlannedList;
    Ref<DefinitionMap> Definitions;
    Ref<brisol::ArrayOf<PieceDefinition>> CandidateBuffer;
    int32_t LiveForks = 0;
    int32_t MaxLiveForks = 1;
    float MinTurnSpacing = 30.0f;
    float TurnDueDistance = 60.0f;
    float HazardCloseDistance = 20.0f;
    float HazardDueDistance = 40.0f;
    float HazardAfterTurnDistance = 5.0f;
    float SpecialForkSpacing = 900.0f;
    float SwitchForkSpacing = 900.0f;
    float SequenceChance = 0.0f;
    bool TurnsEnabled = false;
    bool HazardsEnabled = false;
    int32_t Level = 0;
    bool TurnAfterHazard = false;
    int32_t MaxHazardRun = 2;
    float CloseHazardChance = 0.0f;
    float SpecialSpeedEnd = 2000.0f;
    float SpecialSpeedStart = 100.0f;

private:
    // The first planned id the table defines, dropping (with a warning) the
    // ones before it that it lacks; false when the list runs dry.
    bool TakePlanned(IdList& plannedIds, int32_t& id);
    void BuildRows(const std::vector<PieceRow>& rows, int32_t environment, const char* specialWeightKey);
};

// Inline: the selection asks both of every row on every draw.
inline bool TrackGenerator::IsTurnOrFork(const PieceDefinition* d)
{
    return d != nullptr && (d->TurnLeft || d->TurnRight || d->Fork);
}

inline bool TrackGenerator::IsHazard(const PieceDefinition* d)
{
    if (d == nullptr)
        return false;
    const auto& t = d->Traits;
    return t[1] || t[0] || t[4] || t[5] || t[6] || t[14] || t[17] || t[16] || t[3] || t[2];
}

} // namespace Game
