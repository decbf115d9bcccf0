// One bonus pickup in the middle of a piece's path: a gem or a token when
// their gaps have passed, else one of the bonus kinds that entered the draw,
// floating above the path and facing back along it.

#include "game/track/PlacementTuning.h"
#include "game/track/RunQueries.h"
#include "game/track/TrackPiece.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/New.h"
#include "scriptapi/Mathf.h"
#include "scriptapi/Object.h"
#include "scriptapi/Random.h"

#include <vector>

namespace Game
{
using OrvexEngine::Random;
using OrvexEngine::Vector3;

namespace
{
// These numbers are the kinds given to PooledPickup::Spawn, so they must agree with the pool's
// numbering.
constexpr int32_t kCoinBag = 6;
constexpr int32_t kMagnet = 3;
constexpr int32_t kBoost = 4;
constexpr int32_t kGuard = 7;
constexpr int32_t kScoreBonus = 9;
constexpr int32_t kGem = 5;
constexpr int32_t kToken = 10;
// The special zone's bonuses hang out of sight above the path.
constexpr float kSpecialZoneHeight = 100.0f;
// The model stands this far above the pickup's own floor.
constexpr float kModelLift = 0.15f;

// One value for all pieces, added to the tuning's gem gap; at 0 the tuning's gap applies
// unchanged.
brisol::ClassStatic<float> s_ExtraGemSpacing(0.0f);

bool Alive(const Ref<TrackPiece>& piece)
{
    return OrvexEngine::Object::op_Implicit(piece);
}

// The pieces before the special zone's exit hold no gems, tokens or bonus.
bool OnExitPiece(const RunnerState& runner)
{
    return Alive(runner.CurrentPiece) && (runner.CurrentPiece->PieceId == 283 || runner.CurrentPiece->PieceId == 284);
}
} // namespace

float& TrackPiece::ExtraGemSpacing()
{
    // Returned by reference, so a caller can change the shared spacing through it.
    return *s_ExtraGemSpacing;
}

void TrackPiece::PlaceAtPathMiddle(const Ref<PooledPickup>& pickup, const PointList& path, float height)
{
    // Five points give index 2, four also give 2, and one gives 0. The path must not be empty,
    // which PlaceBonusPickup checks before it calls.
    const size_t middle = path.size() / 2;
    Ref<OrvexEngine::Transform> placed = pickup->get_transform();
    placed->set_position(path[middle] + Vector3::up * height);
    pickup->SetVisible(true);
    // Lowers the model by the height the pickup was raised, less the lift: a height of 1 gives a
    // local y of -0.85.
    pickup->SetModelLocalPosition(Vector3(0.0f, kModelLift - height, 0.0f));
    // A path of one point has no point behind the middle, so the pickup keeps its rotation rather
    // than normalizing a zero vector.
    const size_t behind = path.size() > 1 ? middle - 1 : 0;
    if (behind != middle)
        placed->set_forward(Vector3::Normalize(path[behind] - path[middle]));
}

bool TrackPiece::BonusRefused(const RunTuning& tuning, const RunnerState& runner, bool tutorial) const
{
    // Jumped pillars on the next piece don't count during the tutorial, while a slide or a jump
    // gap there does.
    const bool nextRefuses = Alive(Next) && (Next->HasTrait(kTraitSlide) || Next->HasTrait(kTraitJumpGap) ||
                                             (!tutorial && Next->HasTrait(kTraitJumpedPillars)));
    // Reads Pickups without a null check, so the list has to exist before this is called. The
    // enabled flag and the BonusChance test stand ahead of every draw, so a BonusChance of zero
    // stops gems and tokens as well.
    return DistanceSinceTurn < tuning.BonusTurnGap || HasAnyOfThreeTraits() || HasTrait(kTraitLevelFacing) ||
           nextRefuses || HasTrait(kTraitPillars) || HasTrait(kTraitSpecialZone) || HasTrait(kTraitSlide) ||
           runner.IsBoosted || !Alive(Previous) || Previous->HasTrait(kTraitSlide) ||
           Pickups->get_Count() > 0 || !tuning.BonusEnabled ||
           !(tuning.BonusChance > OrvexEngine::Mathf::Epsilon);
}

bool TrackPiece::PlaceBonusPickup()
{
    if (Pickups.IsNull())
        Pickups = brisol::New<PickupList>();
    if (PathPoints.empty())
        return false;
    const RunTuning& tuning = PlacementTuning::Run();
    RunnerState runner;
    RunQueries::ReadRunner(runner);
    const bool tutorial = RunQueries::ControllerBool("get_IsTutorial");
    if (BonusRefused(tuning, runner, tutorial))
        return false;

    std::vector<int32_t> candidates;
    // Each kind rolls on its own, so several or none may enter. The rolls are spent even when a
    // gem or token is chosen afterwards, so moving them would change the random sequence.
    const auto offer = [&](int32_t kind, float chance) {
        if (chance > Random::get_value())
            candidates.push_back(kind);
    };
    offer(kCoinBag, tuning.CoinBagChance);
    offer(kMagnet, tuning.MagnetChance);
    if (!runner.HasDistanceMultiplier)
    {
        offer(kBoost, tuning.BoostChance);
        offer(kGuard, tuning.GuardChance);
    }
    offer(kScoreBonus, tuning.ScoreBonusChance);

    const bool excluded = tutorial || HasTrait(kTraitSpecialZone) || OnExitPiece(runner);
    int32_t kind = -1;
    // Gems are tried first and a token only when the gem fails. The roll comes first in each
    // condition, so it is used up even if the gap then refuses.
    if (Random::get_value() < PlacementTuning::GemChance() &&
        DistanceSinceGem > tuning.GemGap + ExtraGemSpacing() && !excluded)
    {
        DistanceSinceGem = 0.0f;
        kind = kGem;
    }
    else if (Random::get_value() < tuning.TokenChance && DistanceSinceToken > tuning.TokenGap &&
             PlacementTuning::TokenAllowed(tuning.TokenLimit) && !excluded)
    {
        DistanceSinceToken = 0.0f;
        kind = kToken;
    }
    else
    {
        // An empty draw returns before the BonusChance roll is made. Leaving here resets no
        // distance, so the gaps keep their progress.
        if (candidates.empty() || !(Random::get_value() < tuning.BonusChance) ||
            HasTrait(kTraitSpecialZone) || !(DistanceSinceBonus > tuning.BonusGap) || OnExitPiece(runner))
            return false;
        // The upper bound is exclusive: three candidates give index 0, 1 or 2, with equal odds
        // whatever their own chances were.
        kind = candidates[static_cast<size_t>(Random::Range(0, static_cast<int32_t>(candidates.size())))];
        DistanceSinceBonus = 0.0f;
    }

    const Ref<PooledPickup> pickup = PooledPickup::Spawn(kind);
    // The distance of the chosen kind has been reset by now, so a failed spawn starts its gap
    // again too.
    if (pickup.IsNull())
    {
        Logger().WarningFormat("No bonus of kind {0} could be spawned", kind);
        return false;
    }
    PlaceAtPathMiddle(pickup, PathPoints,
                      HasTrait(kTraitSpecialZone) ? kSpecialZoneHeight : tuning.BonusHeight);
    // Once listed, this pickup makes BonusRefused turn down a second bonus here, and
    // RingLineRefused turn down coins outside a special zone.
    Pickups->Add(pickup);
    return true;
}

} // namespace Game
