// The next-piece selection: planned ids first, then a drawn sequence, then a
// weighted draw among the definitions of the table that pass the pacing
// rules (turn and hazard spacing, hazard runs, turn balance, zone timing,
// live forks, the environment-switch fork and the transition start).
#include "game/data/GameConfig.h"
#include "game/gameplay/Environment.h"
#include "game/services/StateRegistry.h"
#include "game/track/PieceSequences.h"
#include "game/track/RunQueries.h"
#include "game/track/TrackGenerator.h"
#include "game/track/TrackKeys.h"
#include "game/track/TrackPiece.h"
#include "platform/brisol/ArraySlots.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Random.h"

namespace Game
{
namespace
{
constexpr int32_t kSwitchForkId = 55;
constexpr int32_t kSpecialForkId = 68;

// The pacing state of one selection. An Allowed flag opens a kind of piece and a Due flag demands
// it: Passes turns down candidates that do not fit a due flag, so two due flags that no single
// piece can meet would leave nothing to draw.
struct Flags
{
    bool turnAllowed = false;
    bool hazardAllowed = false;
    bool entryAllowed = false;
    bool exitAllowed = false;
    bool leftAllowed = false;
    bool rightAllowed = false;
    bool transitionDue = false;
    bool switchForkDue = false;
    bool turnDue = false;
    bool hazardDue = false;
    bool exitDue = false;
    // Set while an environment switch is pending. Outside zone 0 it makes the exit due, unless the
    // last piece already has role 7.
    bool stayInSection = false;
};

RunnerState Runner()
{
    RunnerState runner;
    if (!RunQueries::ReadRunner(runner))
        brisol::RaiseNullReference();
    return runner;
}

EnvironmentDefinition& CurrentEnvironment()
{
    const Ref<EnvironmentManager> manager = EnvironmentManager::Instance();
    if (manager.IsNull() || manager->current.IsNull())
        brisol::RaiseNullReference();
    return *manager->current;
}

// Used for the log line alone; a missing piece or name becomes an empty text.
Ref<brisol::String> PieceName(const Ref<TrackPiece>& piece)
{
    const Ref<brisol::String> name = IsPresent(piece) ? piece->get_name() : Ref<brisol::String>();
    return name.IsNull() ? brisol::NewStringFromUTF8("") : name;
}

// Tells whether candidate c may follow piece p, whose definition is d. Each test can only reject
// and none changes any state, so a candidate must get past all of them.
bool Passes(const TrackGenerator& g, const PieceDefinition& c, const PieceDefinition& d, const TrackPiece& p,
            const Flags& f, bool multiplierOrLongBoost, bool boosted, bool switchForkSwitch)
{
    const PieceDefinition* cp = &c;
    const bool fork = c.Fork;
    const bool turn = TrackGenerator::IsTurnOrFork(cp);
    if (!c.Trait(kTraitDrawable) || (!c.Trait(kTraitDrawableWhileBoosted) && multiplierOrLongBoost) ||
        c.Environment != d.Environment)
        return false;
    // A piece that carries a value other than -1 is not followed by a fork.
    if (p.CarriedValue != -1 && fork)
        return false;
    // The limit on live forks does not hold for the switch fork or for forks with the special
    // trait.
    if (!c.Trait(kTraitSpecialFork) && fork && c.Id != kSwitchForkId && g.LiveForks >= g.MaxLiveForks)
        return false;
    // Within a zone any role may follow until a role 7 piece has been laid; after that the same
    // zone is closed. Changing zone takes either a role 6 candidate while entry is allowed, or a
    // zone 0 candidate right after role 7.
    if (c.Zone == d.Zone ? d.Role == 7 : !((c.Role == 6 && f.entryAllowed) || (c.Zone == 0 && d.Role == 7)))
        return false;
    if (c.Id == kSpecialForkId && (p.DistanceSinceSpecial < g.SpecialForkSpacing || boosted))
        return false;
    if ((!f.entryAllowed && c.Role == 6) || (!f.exitAllowed && c.Role == 7))
        return false;
    // Roles 2 and 3 never pass the draw: a due exit wants role 7, and without one they are
    // rejected here.
    if (f.exitDue ? c.Role != 7 : (c.Role == 2 || c.Role == 3))
        return false;
    if (c.Difficulty > g.Level || (!f.turnAllowed && turn))
        return false;
    // A fork needs both sides open, so it is rejected here and again by the right-hand test.
    if (!f.leftAllowed && (c.TurnLeft || fork || c.BendLeft))
        return false;
    // Side 1 rules out a plain left turn, but only while right is open. With right blocked,
    // applying both rules would leave no plain turn at all.
    if (!f.rightAllowed ? (c.TurnRight || fork || c.BendRight) : (p.Side == 1 && c.TurnLeft && !fork))
        return false;
    if (f.leftAllowed && p.Side == -1 && c.TurnRight && !fork)
        return false;
    const bool hazard = TrackGenerator::IsHazard(cp);
    if (!f.hazardAllowed && hazard)
        return false;
    if (f.transitionDue)
    {
        if (c.Role != 4)
            return false;
    }
    else if (c.Role == 4 || (f.turnDue && !turn) || (f.hazardDue && !hazard) ||
             (f.switchForkDue && c.Id != kSwitchForkId))
        return false;
    // The switch fork is never an ordinary candidate; it passes only when it is due.
    return c.Id != kSwitchForkId || (f.switchForkDue && switchForkSwitch);
}
} // namespace

bool TrackGenerator::TakePlanned(IdList& plannedIds, int32_t& id)
{
    while (plannedIds.get_Count() > 0)
    {
        // The id is removed before it is checked, so an unknown one cannot be met again and the
        // loop ends.
        id = plannedIds.get_Item(0);
        plannedIds.RemoveAt(0);
        if (Definitions->ContainsKey(id))
            return true;
        // A piece the table lacks would have no model or waypoints and
        // misalign everything laid after it.
        Logger().WarningFormat("Planned piece {0} is not in this environment's table; left out", id);
    }
    return false;
}

// Returns the id of the piece to lay after the given one. plannedIds is the caller's list and is
// changed here: ids are taken from its front, and a script or sequence may append more, which
// later calls then serve before any draw.
int32_t TrackGenerator::ChooseNextPieces(Ref<TrackPiece> piece, Ref<IdList> plannedIds, int32_t turnBalance)
{
    if (piece.IsNull() || plannedIds.IsNull())
        brisol::RaiseNullReference();
    int32_t planned = kNoPieceId;
    if (TakePlanned(*plannedIds, planned))
        return planned;
    if (IsPresent(ScriptedSource) && !ScriptedSource->PieceIds.IsNull() &&
        ScriptedSource->PieceIds->get_Count() > 0)
    {
        // Reached only once the plan has run out, so as long as a source is present its whole list
        // is appended again each time and the script repeats.
        plannedIds->AddRange(ScriptedSource->PieceIds);
        if (TakePlanned(*plannedIds, planned))
            return planned;
    }
    const TrackPiece& p = *piece;
    if (p.Definition.IsNull())
        brisol::RaiseNullReference();
    const PieceDefinition& d = *p.Definition;
    Flags f;

    f.hazardAllowed =
        HazardsEnabled && p.DistanceSinceTurn >= HazardAfterTurnDistance && p.HazardRunLength < MaxHazardRun;
    // Soon after a hazard another one is let through by chance. With CloseHazardChance at 0.3 a
    // draw above 300 blocks it, so about three in ten pass.
    if (p.DistanceSinceHazard<HazardCloseDistance&& static_cast<float>(OrvexEngine::Random::Range(1, 1000))>
            CloseHazardChance *
        1000.0f)
        f.hazardAllowed = false;
    if (IsTurnOrFork(&d))
        f.hazardAllowed = false;

    f.turnAllowed = TurnsEnabled && p.DistanceSinceTurn >= MinTurnSpacing;
    if (IsHazard(&d))
        f.turnAllowed = f.turnAllowed && TurnAfterHazard;
    // After a bend a turn has to wait for the longer TurnDueDistance, except in environment 2.
    if (IsBend(&d) && GetCurrentEnvironment() != 2 && p.DistanceSinceTurn < TurnDueDistance)
        f.turnAllowed = false;

    const EnvironmentDefinition& env = CurrentEnvironment();
    const float z = p.DistanceSinceZoneChange;
    f.entryAllowed = d.Zone == 0 && z > env.distance1;
    f.exitAllowed = (d.Zone == 1 && z > env.distance3) || (d.Zone == 2 && z > env.distance5) ||
                    (d.Zone == 9 && z > env.distance7);

    const RunnerState runner = Runner();
    const Ref<EnvironmentSwitcher> transition = EnvironmentSwitcher::Instance();
    if (!transition.IsNull() && transition->get_SwitchPending() && !runner.IsLongBoost &&
        EnvironmentSwitcher::IsIdle())
    {
        // Before this distance a pending switch changes nothing unless the runner has a distance
        // multiplier, which then opens the exit.
        if (p.SegmentDistance < EnvironmentSwitcher::GetKindValue())
        {
            f.stayInSection = runner.HasDistanceMultiplier;
            f.exitAllowed = f.exitAllowed || f.stayInSection;
        }
        else if (d.Zone != 0)
        {
            // The transition piece is asked for from zone 0 only, so any other zone has to be left
            // first.
            f.stayInSection = true;
            f.exitAllowed = true;
        }
        else
        {
            const Ref<StateRegistry> registry = StateRegistry::Instance();
            if (registry.IsNull())
                brisol::RaiseNullReference();
            f.transitionDue = z > registry->TransitionZoneGap;
        }
    }

    // At a balance of 3 left is closed, at -3 right is closed, and in between both are open; the
    // two are never closed together.
    f.leftAllowed = turnBalance < 3;
    f.rightAllowed = turnBalance > -3;

    const bool switchForkSwitch = GameConfig::GetBool(TrackKeys::kSwitchForkSwitch, true);
    if (EnvironmentSwitcher::IsIdle())
    {
        if (d.Zone == 0 && !f.entryAllowed)
        {
            f.turnDue = f.turnAllowed && p.DistanceSinceTurn >= TurnDueDistance;
            f.hazardDue = f.hazardAllowed && p.DistanceSinceHazard >= HazardDueDistance;
            const Ref<EnvironmentManager> manager = EnvironmentManager::Instance();
            if (p.SegmentDistance >= SwitchForkSpacing && p.DistanceSinceTurn > MinTurnSpacing &&
                !runner.HasDistanceMultiplier && !runner.IsLongBoost && p.CarriedValue == -1 &&
                !manager.IsNull() && manager->AvailableCount() >= 2)
                f.switchForkDue = switchForkSwitch;
            if (f.switchForkDue)
            {
                f.turnDue = f.hazardDue = false;
                // Passes rejects a fork when turns or either side are closed, so all three are
                // opened for the due switch fork, whatever the turn balance says.
                f.turnAllowed = f.leftAllowed = f.rightAllowed = true;
            }
            // With both set a candidate would have to be a turn and a hazard at once, so a coin
            // toss drops one.
            if (f.turnDue && f.hazardDue)
            {
                if (OrvexEngine::Random::Range(0, 2) == 0)
                    f.turnDue = false;
                else
                    f.hazardDue = false;
            }
        }
        if (plannedIds->get_Count() == 0 && TurnsEnabled && HazardsEnabled && d.Zone != 9 &&
            !runner.CurrentPiece.IsNull() && OrvexEngine::Random::get_value() < SequenceChance)
        {
            const Ref<PieceDefinition> standing = runner.CurrentPiece->Definition;
            if (standing.IsNull())
                brisol::RaiseNullReference();
            // The pieces of a sequence do not go through Passes. TakePlanned checks just that the
            // table holds them, and the rest of the sequence stays in plannedIds for the next
            // calls.
            PieceSequences::PickRandom(GetCurrentEnvironment(), standing->Zone, Level, plannedIds);
            if (TakePlanned(*plannedIds, planned))
                return planned;
        }
    }

    // The exit ranks last: any other due flag puts it off to a later piece. In zone 1 with
    // distance3 at 100 and distance4 at 200, an exit may be drawn beyond 100 and is forced beyond
    // 200.
    if (f.turnDue || f.hazardDue || f.switchForkDue || f.transitionDue || !f.exitAllowed)
        f.exitDue = false;
    else
        f.exitDue = (d.Zone == 0 && z > env.distance2) ||
                    (d.Zone == 1 && z > env.distance4) || (d.Zone == 2 && z > env.distance6) ||
                    (d.Zone != 0 && f.stayInSection && d.Role != 7);

    const bool multiplierOrLongBoost = runner.HasDistanceMultiplier || runner.IsLongBoost;
    brisol::Array* buffer = CandidateBuffer.Get();
    const size_t slots = buffer == nullptr ? 0 : buffer->GetLength();
    size_t count = 0;
    float total = 0.0f;
    Definitions->ForEach(
        [&](int32_t, const Ref<PieceDefinition>& candidate)
        {
            if (candidate.IsNull())
                brisol::RaiseNullReference();
            // Candidates beyond the buffer's length are left out. The total sums only the stored
            // ones, so the draw below matches the buffer.
            if (count < slots &&
                Passes(*this, *candidate, d, p, f, multiplierOrLongBoost, runner.IsBoosted, switchForkSwitch))
            {
                brisol::ArraySlots<Ref<PieceDefinition>>::Set(buffer, count++, candidate);
                total += candidate->Weight;
            }
        });
    if (count == 0)
    {
        Logger().WarningFormat(
            "No next piece after {0}: turn {1} hazard {2} {3} entry {4} exit {5} switch fork {6} "
            "turn due {7} hazard due {8} transition {9} exit due {10} level {11}",
            PieceName(piece), f.turnAllowed, f.hazardAllowed, true, f.entryAllowed, f.exitAllowed,
            f.switchForkDue, f.turnDue, f.hazardDue, f.transitionDue, f.exitDue, Level);
        // With no candidate the last piece's own id is returned, so the track goes on with a
        // repeat.
        return p.PieceId;
    }
    auto at = [&](size_t i) { return brisol::ArraySlots<Ref<PieceDefinition>>::Get(buffer, i); };
    // Walks the weights until the draw falls inside one. With weights 1, 2, 1 and a draw of 2.5
    // the first leaves 1.5, which is below 2, so the second is picked. If rounding carries the
    // draw past the last weight, index 0 stays picked.
    float r = OrvexEngine::Random::Range(0.0f, total);
    size_t picked = 0;
    bool found = false;
    for (size_t i = 0; i < count && !found; ++i)
    {
        const float weight = at(i)->Weight;
        if (r < weight)
        {
            picked = i;
            found = true;
        }
        else
            r -= weight;
    }
    // Avoids laying the same piece twice in a row. The last candidate overwrites the repeated one
    // and the new draw leaves out the last slot: from A, B, C with A repeated the buffer becomes
    // C, B, C and slot 0 or 1 is taken. This second draw ignores the weights. A sole candidate is
    // kept even if it repeats.
    if (count >= 2 && at(picked)->Id == p.PieceId)
    {
        if (at(count - 1)->Id != p.PieceId)
            brisol::ArraySlots<Ref<PieceDefinition>>::Set(buffer, picked, at(count - 1));
        picked = static_cast<size_t>(OrvexEngine::Random::Range(0, static_cast<int32_t>(count) - 1));
    }
    return at(picked)->Id;
}

} // namespace Game
