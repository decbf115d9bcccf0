/*
 * Builds and serves the table of piece definitions that the track is drawn from. Awake publishes
 * the instance and Init then fills Definitions: transition rows first, special-zone rows next, the
 * current environment's rows last, and the sequences after them. As Register keeps the first
 * definition of an id, the shared rows win over an environment row with the same id.
 * CandidateBuffer is sized from the table, so BuildPieceTable and RemovePieces renew it once they
 * have changed the entries. The static predicates answer false for a null definition, so callers
 * can pass on a failed lookup.
 */
#include "game/track/TrackGenerator.h"

#include "game/data/GameConfig.h"
#include "game/gameplay/Environment.h"
#include "game/services/StateRegistry.h"
#include "game/track/PieceRowParser.h"
#include "game/track/PieceSequences.h"
#include "game/track/RunQueries.h"
#include "game/track/TrackKeys.h"
#include "game/track/TrackPiece.h"
#include "platform/brisol/ArraySlots.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/New.h"

namespace Game
{
namespace
{
// Set by SetInstance without a test for an earlier one: the generator that wakes last is the one
// Instance returns.
brisol::ClassStatic<Ref<TrackGenerator>> s_Instance;

// Id, zone, role, flags, links, difficulty, weight, lead-ins, follow-ups,
// variants; the environment of each is set when it is built.
const PieceRow kTransitionRows[] = {
    {281, 0, 4, "Trait7", "", 0, 1.0f, "285", "283 283 283", "1"},
    {282, 0, 5, "Trait7 !Trait19", "", 0, 1.0f, "", "286 10 10", "1"},
    {283, 0, 0, "Trait7", "", 0, 1.0f, "", "", "1"},
    {284, 0, 0, "Trait7", "", 0, 1.0f, "", "", "1"},
};
// Runs parallel to kTransitionRows by index, so a row added there needs an entry here at the same
// place. Row 281 takes the current environment, 282 takes -1, and 283 and 284 take 10.
const int32_t kTransitionEnvironments[] = {-2, -1, 10, 10}; // -2: the current one
// Rows 69 and 70 have roles 6 and 7, the two that restart a piece's DistanceSinceZoneChange.
const PieceRow kSpecialZoneRows[] = {
    {69, 9, 6, "Trait11 !Trait19", "", 9, 0.0f, "", "", "1"},
    {70, 9, 7, "Trait11", "", 0, 1.0f, "73 73", "71", "1"},
    {72, 9, 0, "Trait11 Trait13", "branch 71 special 73", 0, 1.0f, "", "", "1"},
    {73, 9, 0, "Trait11", "", 0, 1.0f, "", "", "1"},
};
} // namespace

BRISOL_REGISTER(TrackGenerator, "Bilm", "Game")
void TrackGenerator::Bind(brisol::ClassBuilder<TrackGenerator>& c)
{
    c.Field("ScriptedSource", &TrackGenerator::ScriptedSource);
    c.Field("PlannedList", &TrackGenerator::PlannedList);
    c.Field("Definitions", &TrackGenerator::Definitions);
    c.Field("CandidateBuffer", &TrackGenerator::CandidateBuffer);
    c.Field("LiveForks", &TrackGenerator::LiveForks);
    c.Field("MaxLiveForks", &TrackGenerator::MaxLiveForks);
    c.Field("MinTurnSpacing", &TrackGenerator::MinTurnSpacing);
    c.Field("TurnDueDistance", &TrackGenerator::TurnDueDistance);
    c.Field("HazardCloseDistance", &TrackGenerator::HazardCloseDistance);
    c.Field("HazardDueDistance", &TrackGenerator::HazardDueDistance);
    c.Field("HazardAfterTurnDistance", &TrackGenerator::HazardAfterTurnDistance);
    c.Field("SpecialForkSpacing", &TrackGenerator::SpecialForkSpacing);
    c.Field("SwitchForkSpacing", &TrackGenerator::SwitchForkSpacing);
    c.Field("SequenceChance", &TrackGenerator::SequenceChance);
    c.Field("TurnsEnabled", &TrackGenerator::TurnsEnabled);
    c.Field("HazardsEnabled", &TrackGenerator::HazardsEnabled);
    c.Field("Level", &TrackGenerator::Level);
    c.Field("TurnAfterHazard", &TrackGenerator::TurnAfterHazard);
    c.Field("MaxHazardRun", &TrackGenerator::MaxHazardRun);
    c.Field("CloseHazardChance", &TrackGenerator::CloseHazardChance);
    c.Field("SpecialSpeedEnd", &TrackGenerator::SpecialSpeedEnd);
    c.Field("SpecialSpeedStart", &TrackGenerator::SpecialSpeedStart);
    c.Method<&TrackGenerator::Awake>("Awake");
    c.Method<&TrackGenerator::CountForkDown>("CountForkDown");
}

void TrackGenerator::ctor()
{
    // Starts as an empty list, so it can be read and appended to before anything is planned.
    PlannedList = brisol::New<IdList>();
}

GameLogger& TrackGenerator::Logger()
{
    static GameLogger logger("TrackGenerator");
    return logger;
}

// Holds nothing until a generator has woken, so early callers have to test the result.
Ref<TrackGenerator> TrackGenerator::Instance()
{
    return *s_Instance;
}

void TrackGenerator::Awake()
{
    // Comes before Init so that code reached while the table is being built can already find the
    // generator, though its definitions may still be incomplete.
    SetInstance();
    // The call is made for its side effect: the logger is a function-local static, and this
    // creates it now rather than at the first message.
    Logger();
    Init();
}

void TrackGenerator::SetInstance()
{
    s_Instance = Ref<TrackGenerator>(this);
}

// Starts from a new map, so a repeated call rebuilds the table instead of reporting every row as a
// duplicate. Both shared tables are included unless the configuration turns them off.
void TrackGenerator::Init()
{
    Definitions = brisol::New<DefinitionMap>();
    if (GameConfig::GetBool(TrackKeys::kTransitionTableSwitch, true))
        AddTransitionTable();
    if (GameConfig::GetBool(TrackKeys::kSpecialZoneSwitch, true))
        AddSpecialZoneTable();
    BuildPieceTable(GetCurrentEnvironment());
    PieceSequences::Build();
}

// The manager's current environment decides when there is a manager. Only without one does the
// configured override count, with the player record's environment as its default. A manager
// without a current environment, or neither manager nor registry, raises a null reference.
int32_t TrackGenerator::GetCurrentEnvironment()
{
    const Ref<EnvironmentManager> manager = EnvironmentManager::Instance();
    if (!manager.IsNull())
    {
        if (manager->current.IsNull())
            brisol::RaiseNullReference();
        return manager->current->index;
    }
    const Ref<StateRegistry> registry = StateRegistry::Instance();
    if (registry.IsNull())
        brisol::RaiseNullReference();
    return GameConfig::GetInt(TrackKeys::kEnvironmentOverride,
                              registry->GetPlayerRecord()->CurrentEnvironment);
}

// Adds to Definitions without clearing it. An environment outside 0 to 4 adds no rows, but the
// buffer is still sized for the shared tables.
void TrackGenerator::BuildPieceTable(int32_t environment)
{
    switch (environment)
    {
    case 0:
        BuildEnvironment0Table();
        break;
    case 1:
        BuildEnvironment1Table();
        break;
    case 2:
        BuildEnvironment2Table();
        break;
    case 3:
        BuildEnvironment3Table();
        break;
    case 4:
        BuildEnvironment4Table();
        break;
    default:
        break;
    }
    ResetCandidateBuffer();
}

// One slot per definition, enough even if every piece is a candidate in the same draw. The old
// array is replaced, so its contents are lost.
void TrackGenerator::ResetCandidateBuffer()
{
    CandidateBuffer =
        brisol::NewArray(brisol::ClassOf<PieceDefinition>(), static_cast<size_t>(Definitions->get_Count()));
}

void TrackGenerator::Register(Ref<PieceDefinition> definition)
{
    if (Definitions->ContainsKey(definition->Id))
    {
        Logger().WarningFormat("Piece {0} is defined twice; the second row is left out", definition->Id);
        return;
    }
    Definitions->Add(definition->Id, definition);
}

void TrackGenerator::CountForkDown()
{
    if (LiveForks > 0)
        --LiveForks;
}

void TrackGenerator::AddTransitionTable()
{
    const int32_t current = GetCurrentEnvironment();
    for (size_t i = 0; i < std::size(kTransitionRows); ++i)
    {
        // -2 is replaced here by the environment current at build time; the other values,
        // including -1, are used as they stand.
        const int32_t environment = kTransitionEnvironments[i] == -2 ? current : kTransitionEnvironments[i];
        Ref<PieceDefinition> d = DefinitionFromRow(kTransitionRows[i], -1);
        d->Environment = environment;
        Register(d);
    }
}

void TrackGenerator::AddSpecialZoneTable()
{
    const int32_t current = GetCurrentEnvironment();
    for (const PieceRow& row : kSpecialZoneRows)
    {
        Ref<PieceDefinition> d = DefinitionFromRow(row, -1);
        // Overwrites the -1 passed to the build, so the assignment has to follow
        // DefinitionFromRow.
        d->Environment = current;
        Register(d);
    }
}

void TrackGenerator::AddFallbackPiece()
{
    static const PieceRow fallback = {9, 0, 0, "", "", 0, 0.0f, "", "", "1"};
    Register(DefinitionFromRow(fallback, 1));
}

// Registers an environment's rows, leaving out those that do not apply: "@special" rows without a
// weight key or with the special fork switched off, and "@highTier" rows on a low-tier device, in
// environment 3 only.
void TrackGenerator::BuildRows(const std::vector<PieceRow>& rows, int32_t environment,
                               const char* specialWeightKey)
{
    const bool specialFork =
        specialWeightKey != nullptr && GameConfig::GetBool(TrackKeys::kSpecialForkSwitch, true);
    const bool lowTier = environment == 3 && RunQueries::IsLowTierDevice();
    for (const PieceRow& row : rows)
    {
        const bool special = RowHasFlag(row, "@special");
        if ((special && !specialFork) || (lowTier && RowHasFlag(row, "@highTier")))
            continue;
        Ref<PieceDefinition> d = DefinitionFromRow(row, environment);
        // The configured weight replaces the row's own, which remains the default when the key is
        // not set.
        if (special)
            d->Weight = GameConfig::GetFloat(specialWeightKey, row.Weight);
        Register(d);
    }
}

void TrackGenerator::BuildEnvironment0Table()
{
    // With no weight key, "@special" rows are left out here whatever the switch says.
    BuildRows(Environment0Rows(), 0, nullptr);
}

void TrackGenerator::BuildEnvironment1Table()
{
    BuildRows(Environment1Rows(), 1, TrackKeys::kSpecialForkWeight);
}

void TrackGenerator::BuildEnvironment2Table()
{
    BuildRows(Environment2Rows(), 2, TrackKeys::kSpecialForkWeight2);
}

void TrackGenerator::BuildEnvironment3Table()
{
    BuildRows(Environment3Rows(), 3, TrackKeys::kSpecialForkWeight3);
}

void TrackGenerator::BuildEnvironment4Table()
{
    // Uses the same weight key as environment 1, so one setting tunes both.
    BuildRows(Environment4Rows(), 4, TrackKeys::kSpecialForkWeight);
}

// An id the table lacks gives null, which callers must test for.
Ref<PieceDefinition> TrackGenerator::GetPieceDefinition(int32_t id)
{
    Ref<PieceDefinition> d;
    Definitions->TryGetValue(id, d);
    return d;
}

// Returns a new list, so a caller may pass it to RemovePieces without changing the map while it is
// being walked.
Ref<TrackGenerator::IdList> TrackGenerator::GetAllPieceIds()
{
    Ref<IdList> ids = brisol::New<IdList>();
    Definitions->ForEach([&](int32_t id, const Ref<PieceDefinition>&) { ids->Add(id); });
    return ids;
}

// Unknown and repeated ids are skipped, but a null list raises. The buffer is renewed once at the
// end, not for each removal.
void TrackGenerator::RemovePieces(Ref<IdList> ids)
{
    if (ids.IsNull())
        brisol::RaiseNullReference();
    for (int32_t i = 0; i < ids->get_Count(); ++i)
    {
        if (Definitions->ContainsKey(ids->get_Item(i)))
            Definitions->Remove(ids->get_Item(i));
    }
    ResetCandidateBuffer();
}

Ref<brisol::String> TrackGenerator::ChooseModelName(Ref<PieceDefinition> definition)
{
    if (definition.IsNull() || definition->Variants->get_Count() == 0)
        return nullptr;
    Ref<brisol::String> name;
    // The drawn index is stored on the definition, which all pieces of the id share, so it
    // reflects the latest draw for any of them.
    definition->LastVariantIndex = definition->GetRandomVariant(name);
    return name;
}

bool TrackGenerator::IsBend(const PieceDefinition* d)
{
    return d != nullptr && (d->BendLeft || d->BendRight);
}

// A fork counts as going left and also as going right, since it has an exit on each side. Bends
// are not included and have predicates of their own.
bool TrackGenerator::GoesLeft(const PieceDefinition* d)
{
    return d != nullptr && (d->TurnLeft || d->Fork);
}

bool TrackGenerator::IsBendLeft(const PieceDefinition* d)
{
    return d != nullptr && d->BendLeft;
}

bool TrackGenerator::GoesRight(const PieceDefinition* d)
{
    return d != nullptr && (d->TurnRight || d->Fork);
}

bool TrackGenerator::IsBendRight(const PieceDefinition* d)
{
    return d != nullptr && d->BendRight;
}

bool TrackGenerator::IsFork(const PieceDefinition* d)
{
    return d != nullptr && d->Fork;
}

bool TrackGenerator::HasTrait(const PieceDefinition* d, int32_t trait)
{
    return d != nullptr && d->Trait(trait);
}

bool TrackGenerator::HasTrait5Or6(const PieceDefinition* d)
{
    return d != nullptr && (d->Trait(kTraitLeftLaneOnly) || d->Trait(kTraitRightLaneOnly));
}

} // namespace Game
