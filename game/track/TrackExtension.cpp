// Growing the track: the next id (from this piece's queue or the
// generator's draw), its lead-ins and exits, each new piece aligned on its
// predecessor's exit with the counters carried on, and the predecessor
// filled with its coin line.

#include "game/gameplay/Environment.h"
#include "game/track/PlacementTuning.h"
#include "game/objects/PieceVariantSet.h"
#include "game/track/PieceSequences.h"
#include "game/track/RunQueries.h"
#include "game/track/TrackGenerator.h"
#include "game/track/TrackMarker.h"
#include "game/track/TrackPiece.h"
#include "platform/brisol/New.h"
#include "scriptapi/Object.h"
#include "scriptapi/Random.h"

namespace Game
{
using OrvexEngine::Transform;
using OrvexEngine::Vector3;

namespace
{
// Laying this piece restarts SegmentDistance and arms the turn hint, and the marker in its model
// decides which exit carries a target environment.
constexpr int32_t kSwitchForkId = 55;
constexpr int32_t kSwitchEndId = 281;
// As a SpecialBranchPieceId this id means that nothing is laid after a special continuation;
// SpawnExits tests for it before spawning.
constexpr int32_t kNoContinuationId = 69;

bool Alive(const Ref<TrackPiece>& piece)
{
    return OrvexEngine::Object::op_Implicit(piece);
}

// An id the current table lacks would come without model or waypoints and
// misplace every piece after it: it is left out with a warning.
bool Defined(TrackGenerator& generator, int32_t id, const char* what)
{
    if (!generator.GetPieceDefinition(id).IsNull())
        return true;
    TrackPiece::Logger().WarningFormat("The {0} id {1} is not in the current table; left out", what, id);
    return false;
}

// A queue is eaten from the front as its pieces are laid. The follow-up ids belong to a definition
// that every piece of that id shares, so each piece gets its own copy; queueing the definition's
// list itself would empty it for later pieces.
Ref<TrackPiece::IdList> CopyOf(const Ref<TrackPiece::IdList>& ids)
{
    Ref<TrackPiece::IdList> copy = brisol::New<TrackPiece::IdList>();
    for (int32_t i = 0; i < ids->get_Count(); ++i)
        copy->Add(ids->get_Item(i));
    return copy;
}

// A null list and an empty one count the same, so no piece is given an empty queue, which
// ExtendTrack would report with a warning.
bool HasEntries(const Ref<TrackPiece::IdList>& ids)
{
    return !ids.IsNull() && ids->get_Count() > 0;
}
} // namespace

// Lays what comes after this piece. A queue in PlannedIds goes first and uses the Next exit
// whatever branch says; without one the generator draws an id, whose lead-ins, run or exits are
// then laid or queued. With a scripted source the branch exit is not extended at all. The
// plannedIds argument is separate from the PlannedIds member and is only passed on to the draw.
void TrackPiece::ExtendTrack(bool branch, Ref<IdList> plannedIds, int32_t turnBalance)
{
    Ref<TrackGenerator> generator = TrackGenerator::Instance();
    if (!OrvexEngine::Object::op_Implicit(generator))
        return;
    if (!generator->ScriptedSource.IsNull() && branch)
        return;
    if (!PlannedIds.IsNull())
    {
        // The queue travels along the track: this piece lays the first id and hands the rest to
        // the piece it made. With 283 283 283, this piece lays one and passes on two, the next
        // lays one and passes on one, and the last 283 gets no queue, so the draw takes over after
        // it.
        Ref<IdList> queue = PlannedIds;
        PlannedIds = nullptr;
        // Only the front of the queue is checked here. An unknown id further back is dropped when
        // it reaches the front on a later piece.
        while (queue->get_Count() > 0 && !Defined(*generator, queue->get_Item(0), "planned"))
            queue->RemoveAt(0);
        if (queue->get_Count() > 0)
        {
            Ref<TrackPiece> created = SpawnNext(queue->get_Item(0), false);
            // The laid id must leave the queue before the hand-over, or the new piece would lay
            // the same id again.
            queue->RemoveAt(0);
            if (!created.IsNull() && queue->get_Count() > 0)
                created->PlannedIds = queue;
            return;
        }
        // Reached when the queue was empty or held only unknown ids. The code then goes on to a
        // normal draw, so the track still grows.
        Logger().Warning(get_gameObject()->get_name()->ToUTF8() + " had an empty queue of planned pieces");
    }

    const int32_t id = generator->ChooseNextPieces(Ref<TrackPiece>(this), plannedIds, turnBalance);
    Ref<PieceDefinition> chosen = generator->GetPieceDefinition(id);
    if (chosen.IsNull())
    {
        Logger().ErrorFormat("Piece {0}: {1}", id, "no definition in the current table");
        return;
    }
    // The piece that the next one attaches to. It moves forward with each lead-in, so a definition
    // with lead-ins 73 73 and id 70 gives this piece, 73, 73, 70 in a row.
    Ref<TrackPiece> last(this);
    for (int32_t i = 0; !chosen->LeadInIds.IsNull() && i < chosen->LeadInIds->get_Count(); ++i)
    {
        const int32_t leadIn = chosen->LeadInIds->get_Item(i);
        if (!Defined(*generator, leadIn, "lead-in"))
            continue;
        Ref<TrackPiece> spawned = last->SpawnNext(leadIn, false);
        if (spawned.IsNull())
        {
            // Giving up here leaves the lead-ins laid so far in place, but the chosen piece is not
            // laid without its full approach.
            Logger().ErrorFormat("Piece {0}: {1}", leadIn, "could not be spawned");
            return;
        }
        last = spawned;
    }
    Ref<TrackPiece> created = last->SpawnNext(id, branch);
    if (created.IsNull())
    {
        Logger().ErrorFormat("Piece {0}: {1}", id, "could not be spawned");
        return;
    }
    // Role 1 opens a run: the chosen piece is laid now, its middles and its end are only queued,
    // and later ExtendTrack calls lay them one by one. SpawnExits is skipped, since the queue
    // already says what follows.
    if (chosen->Role == 1)
    {
        // The upper bound of Range is exclusive, hence the + 1: a minimum of 2 and a maximum of 4
        // give Range(2, 5), so 2, 3 or 4 middles. Even with no middles the queue holds the end
        // piece.
        const int32_t count = OrvexEngine::Random::Range(chosen->RunMinCount, chosen->RunMaxCount + 1);
        Ref<IdList> run = brisol::New<IdList>();
        for (int32_t i = 0; i < count; ++i)
            run->Add(chosen->RunMiddleId);
        run->Add(chosen->RunEndId);
        created->PlannedIds = run;
        return;
    }
    SpawnExits(created, *chosen);
}

// Settles what follows a freshly laid piece; the first matching case wins, so their order matters.
// The traits are read from the piece's own Definition, the ids to lay from chosen. Forks get both
// exits at once, while follow-ups of a plain piece are only queued.
void TrackPiece::SpawnExits(const Ref<TrackPiece>& created, const PieceDefinition& chosen)
{
    const PieceDefinition* d = created->Definition.Get();
    Ref<TrackGenerator> generator = TrackGenerator::Instance();
    // With a scripted source this case is passed over and the piece is judged by the fork and
    // follow-up cases below.
    if (TrackGenerator::HasTrait(d, kTraitSpecialContinuation) && generator->ScriptedSource.IsNull())
    {
        if (chosen.SpecialBranchPieceId != kNoContinuationId)
            created->SpawnNext(chosen.SpecialBranchPieceId, false);
        return;
    }
    if (TrackGenerator::HasTrait(d, kTraitSpecialFork))
    {
        // The two exits differ here: the special piece goes on Next and the ordinary branch piece
        // on Branch. The special piece did not come through ExtendTrack's draw, so its own
        // follow-ups have to be queued on it by hand.
        Ref<TrackPiece> special = created->SpawnNext(chosen.SpecialBranchPieceId, false);
        Ref<PieceDefinition> specialDefinition = generator->GetPieceDefinition(chosen.SpecialBranchPieceId);
        if (!special.IsNull() && !specialDefinition.IsNull() && HasEntries(specialDefinition->FollowUpIds))
            special->PlannedIds = CopyOf(specialDefinition->FollowUpIds);
        created->SpawnNext(chosen.BranchPieceId, true);
        return;
    }
    if (!TrackGenerator::IsFork(d))
    {
        if (HasEntries(chosen.FollowUpIds))
            created->PlannedIds = CopyOf(chosen.FollowUpIds);
        return;
    }
    // A plain fork gets two separate pieces of the same id, one at each exit.
    created->SpawnNext(chosen.BranchPieceId, false);
    created->SpawnNext(chosen.BranchPieceId, true);
}

// Makes one piece and attaches it to the chosen exit. The order matters: the new piece must be
// linked and in place before this piece's path is built towards it, and before a coin line can be
// handed on through Next. If Create fails, the links and counters of this piece stay as they were.
Ref<TrackPiece> TrackPiece::SpawnNext(int32_t id, bool branch)
{
    Ref<TrackPiece> created = Create(id);
    if (created.IsNull())
        return nullptr;
    LinkAndAlign(created, branch);
    Ref<PieceDefinition> definition = TrackGenerator::Instance()->GetPieceDefinition(id);
    // The definition may be null; the zone, segment and special counters are then not carried.
    CarryCounters(created, definition.Get());
    CarryTargetEnvironment(branch, created);

    RunnerState runner;
    RunQueries::ReadRunner(runner);
    const bool tutorial = RunQueries::ControllerBool("get_IsTutorial");
    if (!branch)
    {
        // With its successor in place this piece's path can bend into it;
        // the run's first piece, which has no predecessor, needs it too.
        BuildPath();
        // FinishBehind reads the predecessor's counters without testing, so the first piece is
        // left out. Running it for the Next exit only also keeps a fork, which spawns twice, from
        // being filled twice.
        if (Alive(Previous))
            FinishBehind(runner, tutorial);
    }
    created->TutorialMarked = false;
    if (tutorial)
        AdvanceTutorial(created);
    return created;
}

// Fills this piece once it has a neighbour on both sides. The distances are measured up to this
// piece's start: a predecessor at 40 with length 10 gives 50. Previous must be alive.
void TrackPiece::FinishBehind(const RunnerState& runner, bool tutorial)
{
    const bool standing = Alive(runner.CurrentPiece);
    // While held, the bonus, gem and token distances keep their present values, so the stretch
    // does not count towards them. The ring distance below is carried on regardless.
    const bool held = standing && (tutorial || runner.CurrentPiece->PieceId == 283 || runner.CurrentPiece->PieceId == 284);
    if (!held)
    {
        DistanceSinceBonus = Previous->DistanceSinceBonus + Previous->Length;
        DistanceSinceGem = Previous->DistanceSinceGem + Previous->Length;
        DistanceSinceToken = Previous->DistanceSinceToken + Previous->Length;
    }
    DistanceSinceRing = Previous->DistanceSinceRing + Previous->Length;
    PlaceBonusPickup();
    const Ref<VariantSetList> sets = GetVariantSets();
    for (int32_t i = 0; i < sets->get_Count(); ++i)
        if (IsPresent(sets->get_Item(i)) && !sets->get_Item(i)->SpawnOnActivate)
            sets->get_Item(i)->Spawn(true);
    // In the tutorial no pattern is chosen, so a coin line still running is closed by the other
    // case.
    if (!tutorial && ChooseRingPattern())
    {
        // The line goes on by copying its state to the next piece, until the index reaches the
        // maximum: with a maximum of 5, index 4 is still handed on and index 5 is not.
        if (RingIndex < PlacementTuning::Run().RingCountMax && Alive(Next))
        {
            Next->RingIndex = RingIndex;
            Next->RingLane = RingLane;
            Next->RingParam = RingParam;
            Next->RingJump = RingJump;
        }
    }
    else if (RingIndex >= 1)
    {
        // The line has ended, so the ring distance restarts at the predecessor. This piece then
        // gets 0 plus the predecessor's length, the same sum as above, and the ring state goes
        // back to its starting values.
        Previous->DistanceSinceRing = 0.0f;
        DistanceSinceRing = Previous->Length;
        RingIndex = 0;
        RingLane = 1;
        RingParam = 0.5f;
    }
}

// Runs once for each piece laid in the tutorial. An empty planned list is refilled with the next
// step's sequence; otherwise the new piece is marked and may trigger the coin lines or the boost.
void TrackPiece::AdvanceTutorial(const Ref<TrackPiece>& created)
{
    // The sequences the tutorial's steps 0 to 6 lay, in step order.
    constexpr int32_t kStepSequences[] = {11, 12, 13, 15, 14, 16, 17};
    constexpr int32_t kLastStep = 6;
    constexpr int32_t kCoinStep = 5;
    constexpr int32_t kCoinStepPieces = 10;
    constexpr float kCoinStepGap = 60.0f;
    constexpr int32_t kBoostStep = 1;
    constexpr int32_t kBoostPiece = 86;
    constexpr int32_t kBoostKind = 4;

    const int32_t pieces = RunQueries::ControllerInt("get_TutorialPieceCount") + 1;
    RunQueries::SetController("set_TutorialPieceCount", pieces);
    const int32_t step = RunQueries::ControllerInt("get_TutorialStep");
    Ref<TrackGenerator> generator = TrackGenerator::Instance();
    if (generator->PlannedList.IsNull())
        generator->PlannedList = brisol::New<IdList>();
    if (generator->PlannedList->get_Count() == 0)
    {
        // Guards the array, which has entries for steps 0 to 6. After the last sequence the stored
        // step is 7, and nothing more is appended.
        if (step < 0 || step > kLastStep)
            return;
        PieceSequences::AppendSequence(kStepSequences[step], generator->PlannedList);
        // The stored step is now one ahead of the sequence being laid: step 0 appends sequence 11
        // and stores 1, so the boost test for step 1 applies to sequence 11 and the coin test for
        // step 5 to sequence 14.
        RunQueries::SetController("set_TutorialStep", step + 1);
        RunQueries::SetController("set_TutorialPieceCount", 0);
        return;
    }
    created->TutorialMarked = true;
    if (step == kCoinStep && Alive(Previous) && pieces >= kCoinStepPieces)
    {
        // A reference to the run's shared tuning, so the gap and the enabled rings stay in force
        // after this call.
        RunTuning& tuning = PlacementTuning::Run();
        tuning.RingGap = kCoinStepGap;
        // The tutorial's coin lines: the lane each of its pieces shows them in.
        struct CoinPiece
        {
            int32_t id;
            int32_t lane;
        };
        constexpr CoinPiece kCoinPieces[] = {{6, 0}, {5, 2}, {20, 0}, {21, 2}, {63, 0}};
        for (const CoinPiece& coins : kCoinPieces)
            if (Previous->PieceId == coins.id)
            {
                tuning.RingsEnabled = true;
                Previous->PlaceRingPickups(coins.lane);
            }
    }
    // The boost is set at the middle of the predecessor's path, so that path must already have
    // points.
    if (step == kBoostStep && created->PieceId == kBoostPiece && Alive(Previous) && !Previous->PathPoints.empty())
    {
        const Ref<PooledPickup> boost = PooledPickup::Spawn(kBoostKind);
        if (boost.IsNull())
            return;
        PlaceAtPathMiddle(boost, Previous->PathPoints,
                          HasTrait(kTraitSpecialZone) ? 0.0f : PlacementTuning::Run().BonusHeight);
        boost->SetActiveState(true);
        if (Pickups.IsNull())
            Pickups = brisol::New<PickupList>();
        Pickups->Add(boost);
    }
}

// Joins the new piece's first waypoint to the last waypoint of the exit. With the exit at z 30 and
// the first waypoint at z 2, the piece moves by 28 and then turns about the point at z 30. Moving
// first makes the joint the pivot, so the turn cannot pull the ends apart. An exit without
// waypoints leaves the piece linked but unmoved.
void TrackPiece::LinkAndAlign(const Ref<TrackPiece>& created, bool branch)
{
    (branch ? Branch : Next) = created;
    created->Side = Side;
    // A fork comes here once per exit, and on the first call the other exit may still be empty, so
    // each side is tested before it is set.
    if (IsFork())
    {
        if (Alive(Next))
            Next->Side = 1;
        if (Alive(Branch))
            Branch->Side = -1;
    }
    created->Previous = Ref<TrackPiece>(this);

    const Ref<PieceLayout::TransformList>& exit = branch ? BranchWaypoints : Waypoints;
    if (!exit.IsNull() && exit->get_Count() > 0)
    {
        Ref<Transform> end = exit->get_Item(exit->get_Count() - 1);
        const Vector3 exitPosition = end->get_position();
        const bool hasWaypoints = !created->Waypoints.IsNull() && created->Waypoints->get_Count() > 0;
        const Vector3 start = hasWaypoints ? created->Waypoints->get_Item(0)->get_position() : Vector3{};
        Ref<Transform> moved = created->get_transform();
        moved->set_position(moved->get_position() + (exitPosition - start));
        // The three-argument turn takes degrees, as the exit's yaw is.
        moved->RotateAround(exitPosition, Vector3::up, end->get_eulerAngles().y);
    }
    created->CachePosition();
}

// Gives the new piece its counters, measured to its own end: its length added to this piece's
// value, or 0 where the piece itself is the event counted. A value of 40 and a length of 10 give
// 50.
void TrackPiece::CarryCounters(const Ref<TrackPiece>& created, const PieceDefinition* definition) const
{
    const float length = created->Length;
    if (created->PieceId == kSwitchEndId)
        created->SegmentDistance = 0.0f;
    created->DistanceSinceTurn = created->HasAnyOfThreeTraits() ? 0.0f : length + DistanceSinceTurn;
    if (created->IsHazard())
    {
        created->DistanceSinceHazard = 0.0f;
        created->HazardRunLength = 0;
    }
    else
        created->DistanceSinceHazard = length + DistanceSinceHazard;
    if (definition != nullptr)
    {
        created->DistanceSinceZoneChange =
            (definition->Role == 6 || definition->Role == 7) ? 0.0f : length + DistanceSinceZoneChange;
        if (definition->Id == kSwitchForkId)
        {
            created->SegmentDistance = 0.0f;
            // A fork laid ahead arms the run's turn hint, which waits for
            // the runner to come near it.
            RunQueries::SetController("set_TurnHintArmed", true);
        }
        else
        {
            RunnerState runner;
            const bool standing = RunQueries::ReadRunner(runner) && Alive(runner.CurrentPiece);
            // While the runner is held on these pieces, or this piece has no predecessor, the new
            // piece's SegmentDistance is left as it is.
            const bool held = standing && (!Alive(Previous) || runner.CurrentPiece->PieceId == 283 ||
                                           runner.CurrentPiece->PieceId == 284);
            if (!held)
                created->SegmentDistance = length + SegmentDistance;
        }
        const int32_t id = definition->Id;
        created->DistanceSinceSpecial =
            (id == 68 || id == 70 || id == 71) ? 0.0f : length + DistanceSinceSpecial;
    }
    // Counts the hazards that directly precede a hazard. Three in a row after a plain piece get 0,
    // 1 and 2, which is why the value is zeroed above first.
    if (created->IsHazard() && IsHazard())
        created->HazardRunLength = HazardRunLength + 1;
}

// Hands the target environment along the track. Ordinary pieces pass on the value they carry until
// the switch end piece clears it to -1; the switch fork sets it anew from its marker.
void TrackPiece::CarryTargetEnvironment(bool branch, const Ref<TrackPiece>& newPiece)
{
    if (PieceId != kSwitchForkId)
    {
        newPiece->CarriedValue = newPiece->PieceId == kSwitchEndId ? -1 : CarriedValue;
        return;
    }
    bool flag = true;
    int32_t value = -1;
    Ref<TrackMarker> marker = get_gameObject()->GetComponentInChildren<TrackMarker>(true);
    if (marker.IsNull())
        Logger().WarningFormat("Piece {0}: {1}", PieceId, "has no track marker");
    else
    {
        flag = marker->Flag;
        value = marker->TargetEnvironment;
    }
    // Just one exit gets the target: Next when the flag is true, Branch when it is false. The
    // other gets -1, as do both when there is no marker.
    newPiece->CarriedValue = flag != branch ? value : -1;
}

} // namespace Game
