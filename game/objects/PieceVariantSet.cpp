/*
 * Chooses one arrangement of props for a track piece, takes the props from a shared pool, bends
 * the piece's path nodes to suit and sometimes adds a bonus gem. GetVariant draws the arrangement
 * on first need and keeps it in ChosenIndex, so Spawn and the pickup queries agree on it in
 * whichever order they are called. Spawned then carries the props through activation and the
 * reached and passed messages. OnDisable drops the choice but keeps the props; Teardown gives them
 * back to the pool, after which Spawn can fill the list again.
 */
#include "game/objects/PieceVariantSet.h"

#include "game/gameplay/Environment.h"
#include "game/gameplay/RunnerState.h"
#include "game/track/PlacementTuning.h"
#include "game/track/RunQueries.h"
#include "game/track/TrackGenerator.h"
#include "game/track/TrackPiece.h"
#include "platform/brisol/ClassStatics.h"
#include "scriptapi/Mathf.h"
#include "scriptapi/Random.h"
#include "scriptlibs/pool/PoolManager.h"

#include <vector>

namespace Game
{
namespace
{
using OrvexEngine::Vector3;
using ScriptLibs::PoolManager;
using ScriptLibs::SpawnPool;

// Shared by every set, so neighbouring pieces avoid repeating each other's draw. It starts at 0,
// so a first draw of 0 already counts as a repeat.
brisol::ClassStatic<int32_t> s_LastRoll(0);

// Path nodes placed from two end points sit this far above them, and so
// does the bonus pickup above its spot.
const Vector3 kNodeLift(0.0f, 2.0f, 0.0f);
const Vector3 kBonusLift(0.0f, 2.0f, 0.0f);
// The bonus of an arrangement is a gem.
constexpr int32_t kBonusKind = 5;
// Bounds of the bonus chance as fractions: at least 1 in 20, at most 1 in 5.
constexpr float kLeastBonusChance = 0.05f;
constexpr float kMostBonusChance = 0.2f;
// Stands in for the generator's own spacing when there is no generator.
constexpr float kDefaultSpecialForkSpacing = 900.0f;

// Looked up afresh at each call. The result is null when no pool has that name, so callers test it
// before use.
Ref<SpawnPool> PropsPool()
{
    Ref<SpawnPool> pool;
    (*PoolManager::Pools)->TryGetValue(brisol::NewStringFromUTF8(PieceVariantSet::kPropsPoolName), pool);
    return pool;
}

int32_t CountOf(const Ref<PieceVariant::TransformList>& list)
{
    return list.IsNull() ? 0 : list->get_Count();
}

// Copies position and rotation only; the target keeps its parent and scale.
void PlaceOn(const Ref<OrvexEngine::Transform>& target, const Ref<OrvexEngine::Transform>& at)
{
    target->set_position(at->get_position());
    target->set_rotation(at->get_rotation());
}
} // namespace

// Lists start empty rather than null, so an arrangement with nothing filled in can be counted and
// walked. PathStart and PathEnd stay unset until given.
void PieceVariant::ctor()
{
    Markers = brisol::New<TransformList>();
    Prefabs = brisol::New<GameObjectList>();
    PathPoints = brisol::New<TransformList>();
    BonusSpots = brisol::New<TransformList>();
    PickupOffsets = brisol::New<brisol::List<float>>();
}

Ref<OrvexEngine::Transform> PieceVariant::GetMarker(int32_t index)
{
    return Markers->get_Item(index);
}

void PieceVariantSet::ctor()
{
    Variants = brisol::New<brisol::List<Ref<PieceVariant>>>();
}

int32_t& PieceVariantSet::LastRoll()
{
    return *s_LastRoll;
}

// On a special-zone piece the count of special sequences takes the place of the track's level, so
// an arrangement's MinLevel is measured on a different scale there. Without a generator the level
// is 0, which leaves only arrangements with a MinLevel of 0 or less.
int32_t PieceVariantSet::CurrentLevel()
{
    const Ref<TrackPiece> piece = GetComponentInParent<TrackPiece>();
    if (IsPresent(piece) && !piece->Definition.IsNull() && piece->Definition->Trait(kTraitSpecialZone))
        return RunQueries::SpecialSequenceCount();
    const Ref<TrackGenerator> generator = TrackGenerator::Instance();
    return IsPresent(generator) ? generator->Level : 0;
}

void PieceVariantSet::ChooseVariant()
{
    const int32_t level = CurrentLevel();
    // Holds indices into Variants, while the roll is an index into this list. With MinLevel values
    // 0, 3 and 1 at level 1 it becomes {0, 2}; a roll of 1 then sets ChosenIndex to 2 and LastRoll
    // to 1.
    std::vector<int32_t> eligible;
    for (int32_t i = 0; i < Variants->get_Count(); ++i)
        if (!Variants->get_Item(i).IsNull() && Variants->get_Item(i)->MinLevel <= level)
            eligible.push_back(i);
    // ChosenIndex is left as it was, so a set without a choice still has none and GetVariant
    // returns null.
    if (eligible.empty())
    {
        Logger().Warning("No prop arrangement is allowed at this level");
        return;
    }
    const int32_t count = static_cast<int32_t>(eligible.size());
    int32_t roll = OrvexEngine::Random::Range(0, count);
    // A repeat is redrawn once and the second result stands, even if it is the same again. With
    // two eligible arrangements this lowers the chance of a repeat from 1 in 2 to 1 in 4; with
    // one, both draws give 0.
    if (roll == LastRoll())
        roll = OrvexEngine::Random::Range(0, count);
    ChosenIndex = eligible[static_cast<size_t>(roll)];
    LastRoll() = roll;
}

// A negative ChosenIndex means no choice yet. The second test catches a draw that found nothing
// eligible, so callers must be ready for null.
Ref<PieceVariant> PieceVariantSet::GetVariant()
{
    if (ChosenIndex < 0)
        ChooseVariant();
    if (ChosenIndex < 0)
        return nullptr;
    return Variants->get_Item(ChosenIndex);
}

int32_t PieceVariantSet::GetPickupMode()
{
    const Ref<PieceVariant> variant = GetVariant();
    return variant.IsNull() ? 1 : variant->PickupMode;
}

// Never null. The list returned is the arrangement's own, so changing it would change the
// arrangement; the empty one is made new for each call.
Ref<brisol::List<float>> PieceVariantSet::GetPickupOffsets()
{
    const Ref<PieceVariant> variant = GetVariant();
    if (variant.IsNull() || variant->PickupOffsets.IsNull())
        return brisol::New<brisol::List<float>>();
    return variant->PickupOffsets;
}

void PieceVariantSet::Spawn(bool deferActivation)
{
    // Props already held block a second spawn. An empty list doesn't, so a set whose earlier
    // attempt produced no props tries again.
    if ((!Spawned.IsNull() && Spawned->get_Count() > 0) || Variants->get_Count() == 0)
        return;
    Spawned = brisol::New<PieceVariant::GameObjectList>();
    const Ref<PieceVariant> variant = GetVariant();
    if (variant.IsNull())
        return;
    Markers = variant->Markers;
    for (int32_t i = 0; i < CountOf(Markers); ++i)
    {
        const Ref<SpawnPool> pool = PropsPool();
        // A prefab list shorter than the markers yields null for the rest, and each such marker is
        // skipped with a warning instead of ending the loop.
        const Ref<OrvexEngine::GameObject> prefab =
            i < variant->Prefabs->get_Count() ? variant->Prefabs->get_Item(i) : nullptr;
        if (!IsPresent(pool) || !IsPresent(prefab))
        {
            Logger().Warning("A prop of an arrangement has no pool or prefab");
            continue;
        }
        const Ref<OrvexEngine::Transform> prop = pool->Spawn(prefab->get_transform(), deferActivation);
        if (!IsPresent(prop))
            continue;
        Spawned->Add(prop->get_gameObject());
        PlaceOn(prop, variant->GetMarker(i));
    }
    // An arrangement without path nodes has nothing more to place.
    if (ShapePathNodes(variant))
        PlaceBonusPickup(variant);
}

// Each special sequence adds 0.01 to the base before clamping. With a base of 0.05, 3 sequences
// would give 0.08, and 20 would give 0.25, cut to 0.2.
float PieceVariantSet::BonusChance(int32_t specialSequences)
{
    return OrvexEngine::Mathf::Clamp(PlacementTuning::BonusBaseChance() + 0.01f * static_cast<float>(specialSequences),
                                     kLeastBonusChance, kMostBonusChance);
}

void PieceVariantSet::PlaceBonusPickup(const Ref<PieceVariant>& variant)
{
    if (RunQueries::ControllerBool("get_BonusPlaced") || CountOf(variant->BonusSpots) == 0)
        return;
    const Ref<TrackGenerator> generator = TrackGenerator::Instance();
    const float spacing = IsPresent(generator) ? generator->SpecialForkSpacing : kDefaultSpecialForkSpacing;
    // The distance must exceed the spacing: with the default of 900, exactly 900 still places
    // nothing. The random draw comes after these tests, so it is made only when a bonus is
    // possible.
    if (!(RunQueries::ControllerFloat("get_Distance") > spacing))
        return;
    if (!(OrvexEngine::Random::get_value() < BonusChance(RunQueries::SpecialSequenceCount())))
        return;
    const Ref<OrvexEngine::Transform> spot =
        variant->BonusSpots->get_Item(OrvexEngine::Random::Range(0, variant->BonusSpots->get_Count()));
    // A lost spot places nothing rather than a gem at the origin.
    const Ref<PooledPickup> gem = IsPresent(spot) ? PooledPickup::Spawn(kBonusKind) : nullptr;
    if (gem.IsNull())
    {
        Logger().Warning("An arrangement's bonus pickup could not be placed");
        return;
    }
    // The piece two levels up releases the pickup with itself.
    const Ref<OrvexEngine::Transform> parent = get_transform()->get_parent();
    const Ref<OrvexEngine::Transform> grandparent = IsPresent(parent) ? parent->get_parent() : nullptr;
    const Ref<TrackPiece> piece = IsPresent(grandparent) ? grandparent->GetComponent<TrackPiece>() : nullptr;
    if (IsPresent(piece))
    {
        if (piece->Pickups.IsNull())
            piece->Pickups = brisol::New<TrackPiece::PickupList>();
        piece->Pickups->Add(gem);
    }
    const Ref<OrvexEngine::Transform> placed = gem->get_transform();
    placed->set_rotation(spot->get_rotation());
    placed->set_position(spot->get_position() + kBonusLift);
    // Turns the gem half round from the spot's heading, so it has to follow set_rotation, which
    // would overwrite the turn.
    placed->Rotate(0.0f, 180.0f, 0.0f);
    // Set only once the gem is in place, so an attempt that failed above leaves the run's bonus
    // open for a later piece.
    RunQueries::SetController("set_BonusPlaced", true);
}

// Lays the chain of path nodes over the arrangement's points, reusing nodes found under the set,
// inactive ones included, and creating more when the points outnumber them. Without points, the
// first two nodes go to PathStart and PathEnd instead, if there are that many and both ends are
// present.
bool PieceVariantSet::ShapePathNodes(const Ref<PieceVariant>& variant)
{
    Ref<brisol::List<Ref<PathNode>>> nodes = brisol::New<brisol::List<Ref<PathNode>>>();
    get_transform()->GetComponentsInChildren<PathNode>(true, nodes);
    if (nodes->get_Count() == 0)
        return false;
    const int32_t points = CountOf(variant->PathPoints);
    Ref<PathNode> previous;
    for (int32_t i = 0; i < points; ++i)
    {
        // At least one node exists here, so index 0 takes a found node and previous is set before
        // CreateNext can be needed. With 2 nodes and 3 points, the third node is created from the
        // second.
        const Ref<PathNode> node = i < nodes->get_Count() ? nodes->get_Item(i) : previous->CreateNext();
        if (i > 0)
            PathNode::Link(previous, node);
        PlaceOn(node->get_transform(), variant->PathPoints->get_Item(i));
        node->OutTangent = Vector3(0.0f, 0.0f, 1.0f);
        node->InTangent = Vector3(0.0f, 0.0f, -1.0f);
        // A segment's handles are updated only when both of its nodes have been placed, so the
        // first node has no incoming update and the last no outgoing one.
        if (!previous.IsNull())
        {
            previous->UpdateOutHandle();
            node->UpdateInHandle();
        }
        previous = node;
    }
    // Cuts the chain after the last point: with 4 nodes and 3 points, the fourth node is no longer
    // reached from the third.
    if (!previous.IsNull())
        previous->Next = nullptr;
    else if (nodes->get_Count() >= 2 && IsPresent(variant->PathStart) && IsPresent(variant->PathEnd))
    {
        nodes->get_Item(0)->get_transform()->set_position(variant->PathStart->get_position() + kNodeLift);
        nodes->get_Item(1)->get_transform()->set_position(variant->PathEnd->get_position() + kNodeLift);
    }
    FirstPathNode = nodes->get_Item(0);
    return true;
}

namespace
{
// Props destroyed with their piece hear nothing.
void Broadcast(const Ref<PieceVariant::GameObjectList>& props, const char* message)
{
    if (props.IsNull())
        return;
    for (int32_t i = 0; i < props->get_Count(); ++i)
    {
        const Ref<OrvexEngine::GameObject> prop = props->get_Item(i);
        if (!IsPresent(prop))
            continue;
        prop->BroadcastMessage(brisol::NewStringFromUTF8(message), OrvexEngine::SendMessageOptions::DontRequireReceiver);
    }
}
} // namespace

void PieceVariantSet::ActivateProps()
{
    // Without SpawnOnActivate, only props that were spawned earlier are activated here.
    if (SpawnOnActivate)
        Spawn(false);
    if (Spawned.IsNull())
        return;
    RunnerState runner;
    RunQueries::ReadRunner(runner);
    // During a boost the props may have been spawned above, but they are neither switched on nor
    // told of the activation.
    if (runner.IsBoosted)
        return;
    for (int32_t i = 0; i < Spawned->get_Count(); ++i)
    {
        const Ref<OrvexEngine::GameObject> prop = Spawned->get_Item(i);
        if (!IsPresent(prop))
            continue;
        // Props spawned with deferred activation may still be inactive; they are switched on
        // before the message so that their scripts can receive it.
        if (!prop->get_activeSelf())
            prop->SetActiveRecursively(true);
        prop->BroadcastMessage(brisol::NewStringFromUTF8(kActivatedMessage),
                               OrvexEngine::SendMessageOptions::DontRequireReceiver);
    }
}

void PieceVariantSet::BroadcastFirst()
{
    Broadcast(Spawned, kReachedMessage);
}

void PieceVariantSet::BroadcastSecond()
{
    Broadcast(Spawned, kPassedMessage);
}

void PieceVariantSet::OnDisable()
{
    TrackPieceListener::OnDisable();
    // Makes the next GetVariant draw again, at the level that holds by then.
    ChosenIndex = -1;
    if (Markers.IsNull() || Spawned.IsNull())
        return;
    for (int32_t i = 0; i < Markers->get_Count() && i < Spawned->get_Count(); ++i)
        if (IsPresent(Markers->get_Item(i)) && IsPresent(Spawned->get_Item(i)))
            PlaceOn(Spawned->get_Item(i)->get_transform(), Markers->get_Item(i));
}

// Props already destroyed are skipped, and without a pool none are returned, but the list is
// dropped in either case. That empties the set for the next Spawn.
void PieceVariantSet::Teardown()
{
    TrackPieceListener::Teardown();
    if (Spawned.IsNull())
        return;
    const Ref<SpawnPool> pool = PropsPool();
    for (int32_t i = 0; i < Spawned->get_Count(); ++i)
        if (IsPresent(pool) && IsPresent(Spawned->get_Item(i)))
            pool->Despawn(Spawned->get_Item(i)->get_transform());
    Spawned->Clear();
    Spawned = nullptr;
}

void PieceVariantSet::TeardownUnder(Ref<OrvexEngine::GameObject> model)
{
    // Every piece release passes here: the live runner, not a scene search.
    if (!IsPresent(model) || !IsPresent(PlayerCharacter::get_Instance()))
        return;
    Ref<brisol::List<Ref<PieceVariantSet>>> sets = brisol::New<brisol::List<Ref<PieceVariantSet>>>();
    // Inactive children are searched too, so a set that is already switched off still gives up its
    // props.
    model->get_transform()->GetComponentsInChildren<PieceVariantSet>(true, sets);
    for (int32_t i = 0; i < sets->get_Count(); ++i)
        sets->get_Item(i)->Teardown();
}

BRISOL_REGISTER(PieceVariant, "Bilm", "Game")
void PieceVariant::Bind(brisol::ClassBuilder<PieceVariant>& c)
{
    // Edited with its piece: the set's arrangements are stored in the model.
    c.Flags(brisol::kClassSerializable);
    c.Field("Markers", &PieceVariant::Markers);
    c.Field("Prefabs", &PieceVariant::Prefabs);
    c.Field("PathStart", &PieceVariant::PathStart);
    c.Field("PathEnd", &PieceVariant::PathEnd);
    c.Field("PathPoints", &PieceVariant::PathPoints);
    c.Field("BonusSpots", &PieceVariant::BonusSpots);
    c.Field("MinLevel", &PieceVariant::MinLevel);
    c.Field("PickupMode", &PieceVariant::PickupMode);
    c.Field("PickupOffsets", &PieceVariant::PickupOffsets);
}

BRISOL_REGISTER(PieceVariantSet, "Bilm", "Game")
void PieceVariantSet::Bind(brisol::ClassBuilder<PieceVariantSet>& c)
{
    c.Field("Variants", &PieceVariantSet::Variants);
    c.Field("SpawnOnActivate", &PieceVariantSet::SpawnOnActivate);
    c.Field("SecondFlag", &PieceVariantSet::SecondFlag);
    c.Field("Spawned", &PieceVariantSet::Spawned);
    c.Field("Markers", &PieceVariantSet::Markers);
    c.Field("ChosenIndex", &PieceVariantSet::ChosenIndex);
    c.Field("FirstPathNode", &PieceVariantSet::FirstPathNode);
    c.Method<&PieceVariantSet::OnDisable>("OnDisable");
}

} // namespace Game
