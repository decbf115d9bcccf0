/*
 * Turns a container from the track pool into one placed piece, and later cuts it out of the chain
 * and sends it back. CreateObject runs Reset, Setup, SetupRenderers and ApplyLayer in that order;
 * Setup finds the definition, loads the model and takes the waypoints from its layout.
 * ReleaseChain gathers the linked pieces and calls ReleaseAlone on them, while OnDespawned clears
 * what a returning piece still holds. The serial counter and the two layer numbers are shared by
 * all pieces.
 */
#include "game/track/TrackPiece.h"

#include "game/objects/PieceVariantSet.h"
#include "game/objects/RunStatistics.h"
#include "game/services/GameplayQueries.h"
#include "game/track/RunQueries.h"
#include "game/track/TrackGenerator.h"
#include "game/track/TrackMarker.h"
#include "platform/brisol/New.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/LayerMask.h"
#include "scriptapi/Object.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

namespace Game
{
using OrvexEngine::Transform;

namespace
{
// Holds the number given last, not the next one: CreateObject raises it before use, so the first
// piece is named Piece_1 and get_NextSerial then returns 1.
int32_t s_NextSerial = 0;
// Below zero until InitLayers has run, and ApplyLayer then leaves renderers where they are.
int32_t s_EnteredLayer = -1;
int32_t s_DefaultLayer = -1;
constexpr char kEnteredLayerName[] = "EnteredTrack";
constexpr char kDefaultLayerName[] = "Default";

// Asks the engine, not just the reference, so a destroyed object that is still referenced answers
// false too; IsNull alone would let it through.
template <typename T>
bool Alive(const Ref<T>& object)
{
    return OrvexEngine::Object::op_Implicit(object);
}

template <typename T>
void EnsureList(Ref<T>& list)
{
    if (list.IsNull())
        list = brisol::New<T>();
}
} // namespace

BRISOL_REGISTER(TrackPiece, "Bilm", "Game")
void TrackPiece::Bind(brisol::ClassBuilder<TrackPiece>& c)
{
    c.Field("PieceId", &TrackPiece::PieceId);
    c.Field("SerialNumber", &TrackPiece::SerialNumber);
    c.Field("Definition", &TrackPiece::Definition);
    c.Field("Side", &TrackPiece::Side);
    c.Field("DistanceSinceTurn", &TrackPiece::DistanceSinceTurn);
    c.Field("DistanceSinceHazard", &TrackPiece::DistanceSinceHazard);
    c.Field("HazardRunLength", &TrackPiece::HazardRunLength);
    c.Field("DistanceSinceZoneChange", &TrackPiece::DistanceSinceZoneChange);
    c.Field("DistanceSinceSpecial", &TrackPiece::DistanceSinceSpecial);
    c.Field("SegmentDistance", &TrackPiece::SegmentDistance);
    c.Field("CarriedValue", &TrackPiece::CarriedValue);
    c.Field("Next", &TrackPiece::Next);
    c.Field("Branch", &TrackPiece::Branch);
    c.Field("Previous", &TrackPiece::Previous);
    c.Field("PlannedIds", &TrackPiece::PlannedIds);
    c.Field("Length", &TrackPiece::Length);
    c.Field("Waypoints", &TrackPiece::Waypoints);
    c.Field("BranchWaypoints", &TrackPiece::BranchWaypoints);
    c.Field("PathLength", &TrackPiece::PathLength);
    c.Field("BranchPathLength", &TrackPiece::BranchPathLength);
    c.Field("PathDirty", &TrackPiece::PathDirty);
    c.Field("Renderers", &TrackPiece::Renderers);
    c.Field("LayerRenderers", &TrackPiece::LayerRenderers);
    c.Field("RendererGroups", &TrackPiece::RendererGroups);
    c.Field("FixedRenderers", &TrackPiece::FixedRenderers);
    c.Field("FixedLayerRenderers", &TrackPiece::FixedLayerRenderers);
    c.Field("NearMaterials", &TrackPiece::NearMaterials);
    c.Method<&TrackPiece::Awake>("Awake");
    c.Method<&TrackPiece::OnDespawned>("OnDespawned");
    c.Method<&TrackPiece::UpdateVisibility>("UpdateVisibility");
    c.Method<&TrackPiece::SetVisible>("SetVisible");
    c.Method<&TrackPiece::Show>("Show");
    // The engine's every-frame message.
    c.Method<&TrackPiece::UpdateMaterialsByDistance>("Update");
}

GameLogger& TrackPiece::Logger()
{
    static GameLogger logger("TrackPiece");
    return logger;
}

int32_t TrackPiece::get_NextSerial()
{
    return s_NextSerial;
}

void TrackPiece::ctor()
{
    PooledObject::ctor();
    Pickups = brisol::New<PickupList>();
}

void TrackPiece::Awake()
{
    Logger();
}

Ref<OrvexEngine::GameObject> TrackPiece::CreateObject(int32_t id)
{
    Ref<ScriptLibs::SpawnPool> pool = FindSpawnPool(kTrackPoolName);
    Ref<TrackGenerator> generator = TrackGenerator::Instance();
    Ref<Transform> container;
    if (pool.IsNull() || !Alive(generator) ||
        !pool->get_Prefabs()->TryGetValue(brisol::NewStringFromUTF8(kContainerPrefabName), container))
        return nullptr;
    if (pool->prefabPools.IsNull() || pool->prefabPools->get_Count() == 0)
        return nullptr;
    Ref<Transform> instance =
        pool->Spawn(container, OrvexEngine::Vector3{}, OrvexEngine::Quaternion::identity, false);
    if (!Alive(instance))
        return nullptr;
    Ref<TrackPiece> piece = instance->GetComponent<TrackPiece>();
    if (piece.IsNull())
        return nullptr;
    // Reset has to come before Setup: it wipes PieceId, which Setup then writes for the new use.
    piece->Reset();
    piece->Setup(id);
    piece->Pool = pool;
    piece->PrefabPool = pool->GetPrefabPool(container);
    piece->PlannedIds = nullptr;
    // The model's renderers first, so the layer goes to this model's own.
    piece->SetupRenderers();
    piece->ApplyLayer(false);
    piece->SerialNumber = ++s_NextSerial;
    instance->get_gameObject()->set_name(
        brisol::NewStringFromUTF8((kObjectNamePrefix + std::to_string(piece->SerialNumber)).c_str()));
    return instance->get_gameObject();
}

Ref<TrackPiece> TrackPiece::Create(int32_t id)
{
    Ref<OrvexEngine::GameObject> object = CreateObject(id);
    return object.IsNull() ? nullptr : object->GetComponent<TrackPiece>();
}

// Puts the state of the last use back to starting values but leaves ForkCounted alone, since Setup
// still needs it to count down a fork left over from that use.
void TrackPiece::Reset()
{
    PieceId = kNoPieceId;
    SerialNumber = -1;
    Previous = nullptr;
    Next = nullptr;
    Branch = nullptr;
    PlannedIds = nullptr;
    VariantSets = nullptr;
    IsScriptedPiece = false;
    VisibleState = 0;
    ProtectedState = 0;
    DistanceSinceTurn = DistanceSinceHazard = DistanceSinceZoneChange = DistanceSinceBonus = 0.0f;
    DistanceSinceGem = DistanceSinceToken = DistanceSinceRing = DistanceSinceSpecial = 0.0f;
    HazardRunLength = 0;
    RingIndex = 0;
    RingParam = 0.5f;
    RingLane = 1;
    RingJump = -1.0f;
    SegmentDistance = 0.0f;
    CarriedValue = -1;
    UsesBranchPath = false;
    // A reused piece builds its path anew.
    ResetPath();
    EnsureList(Pickups);
    EnsureList(Waypoints);
    EnsureList(BranchWaypoints);
}

// Returns nothing on failure: without a model or a layout it logs and stops before the waypoints
// are taken over, and CreateObject still numbers and returns the piece.
void TrackPiece::Setup(int32_t id)
{
    PieceId = id;
    Ref<TrackGenerator> generator = TrackGenerator::Instance();
    if (Alive(generator))
    {
        Definition = generator->GetPieceDefinition(id);
        // Takes back the count of an earlier setup before a new one is made, so a fork set up
        // twice in a row stays counted once, and a former fork that now gets another definition is
        // no longer counted.
        ReleaseForkCount();
        if (TrackGenerator::IsFork(Definition.Get()))
        {
            generator->LiveForks += 1;
            ForkCounted = true;
        }
    }
    const PieceDefinition* d = Definition.Get();
    // The traits are tested independently, so a hazard with both a jump gap and a block records 0
    // and 2. A hazard that is also a turn does not reach RecordPiece.
    if (TrackGenerator::IsHazard(d))
    {
        if (d->Trait(kTraitJumpGap))
            RunStatistics::RecordSpecialPiece(0);
        if (d->Trait(kTraitSlide))
            RunStatistics::RecordSpecialPiece(1);
        if (d->Trait(kTraitBlock))
            RunStatistics::RecordSpecialPiece(2);
        if (TrackGenerator::HasTrait5Or6(d))
            RunStatistics::RecordSpecialPiece(3);
    }
    else if (TrackGenerator::IsTurnOrFork(d))
        RunStatistics::RecordPiece();
    DespawnPickups();
    DespawnModels();
    Previous = nullptr;

    Ref<brisol::String> modelName = d == nullptr ? nullptr : TrackGenerator::ChooseModelName(Definition);
    if (modelName.IsNull() || modelName->ToUTF8().empty())
    {
        Logger().ErrorFormat("Piece {0} has no model to show", id);
        return;
    }
    const Ref<brisol::String> resolved = ResolvedModelName(modelName);
    Ref<OrvexEngine::GameObject> model = LoadModel(resolved);
    if (model.IsNull())
    {
        Logger().WarningFormat("The model {0} could not be loaded", resolved);
        return;
    }
    IsScriptedPiece = (PieceId == 8);
    // A switch fork offers a fresh target and side at each use of its model,
    // once the model stands under this piece.
    if (const Ref<TrackMarker> marker = model->GetComponentInChildren<TrackMarker>(true); !marker.IsNull())
        marker->Setup();
    // A layout on an active object wins; the second search, which takes in inactive objects as
    // well, runs only when the first finds none.
    Ref<PieceLayout> layout = model->GetComponentInChildren<PieceLayout>(false);
    if (layout.IsNull())
        layout = model->GetComponentInChildren<PieceLayout>(true);
    Layout = layout;
    if (layout.IsNull())
    {
        Logger().Warning("No piece layout in the model of " + get_gameObject()->get_name()->ToUTF8());
        return;
    }
    // The lists are shared with the layout, not copied, so a change made through the piece shows
    // in the layout too. Where the layout has none, EnsureList gives the piece an empty list of
    // its own.
    Waypoints = layout->Waypoints;
    BranchWaypoints = layout->BranchWaypoints;
    EnsureList(Waypoints);
    EnsureList(BranchWaypoints);
    Length = layout->PathLength;
    if (Waypoints->get_Count() < 2)
        Logger().ErrorFormat("The model {0} has fewer than two waypoints", model->get_name());
}

void TrackPiece::InitLayers()
{
    s_EnteredLayer = OrvexEngine::LayerMask::NameToLayer(brisol::NewStringFromUTF8(kEnteredLayerName));
    s_DefaultLayer = OrvexEngine::LayerMask::NameToLayer(brisol::NewStringFromUTF8(kDefaultLayerName));
}

int32_t TrackPiece::get_EnteredLayer()
{
    return s_EnteredLayer;
}

int32_t TrackPiece::get_DefaultLayer()
{
    return s_DefaultLayer;
}

// Successors get ApplyLayer, not SetLayers, so entering reaches one step ahead: if A leads to B
// and C, and B to D, then A, B and C move while D keeps its layer.
void TrackPiece::SetLayers(bool entered)
{
    ApplyLayer(entered);
    if (!entered)
        return;
    if (Alive(Next))
        Next->ApplyLayer(true);
    if (Alive(Branch))
        Branch->ApplyLayer(true);
}

namespace
{
void MoveToLayer(const Ref<TrackPiece::RendererList>& renderers, int32_t layer)
{
    if (renderers.IsNull())
        return;
    for (int32_t i = 0; i < renderers->get_Count(); ++i)
        if (Alive(renderers->get_Item(i)))
            renderers->get_Item(i)->get_gameObject()->set_layer(layer);
}
} // namespace

// Special zone pieces keep their layers. On a transition piece the first two renderer groups move
// along with Renderers; a third group is not visited, and a single one ends the loop by the count
// check.
void TrackPiece::ApplyLayer(bool entered)
{
    if (HasTrait(kTraitSpecialZone))
        return;
    const int32_t layer = entered ? s_EnteredLayer : s_DefaultLayer;
    if (layer < 0)
        return;
    if (HasTrait(kTraitTransition) && !RendererGroups.IsNull())
        for (int32_t group = 0; group < 2 && group < RendererGroups->get_Count(); ++group)
            MoveToLayer(RendererGroups->get_Item(group), layer);
    MoveToLayer(Renderers, layer);
}

// Searched on the first call and kept, inactive sets included. An empty result is kept as well, so
// a call made before the model stands would hide its sets until VariantSets is cleared, as Reset
// does.
Ref<TrackPiece::VariantSetList> TrackPiece::GetVariantSets()
{
    if (VariantSets.IsNull())
    {
        VariantSets = brisol::New<VariantSetList>();
        get_transform()->GetComponentsInChildren<PieceVariantSet>(true, VariantSets);
    }
    return VariantSets;
}

void TrackPiece::CachePosition()
{
    Position = get_transform()->get_position();
}

// Drops the list along with its pickups, so a second call returns at once and Pickups stays null
// until a list is made again.
void TrackPiece::DespawnPickups()
{
    if (Pickups.IsNull())
        return;
    for (int32_t i = 0; i < Pickups->get_Count(); ++i)
    {
        Ref<PooledPickup> pickup = Pickups->get_Item(i);
        if (Alive(pickup))
            pickup->Despawn();
    }
    Pickups = nullptr;
}

void TrackPiece::ReleaseContent()
{
    DespawnPickups();
    DespawnModels();
    Previous = nullptr;
}

// The flag falls before the generator is asked, so calls from both ReleaseAlone and OnDespawned
// count one fork down once, and a missing generator still leaves the piece uncounted.
void TrackPiece::ReleaseForkCount()
{
    if (!ForkCounted)
        return;
    ForkCounted = false;
    Ref<TrackGenerator> generator = TrackGenerator::Instance();
    if (Alive(generator))
        generator->CountForkDown();
}

void TrackPiece::ReleaseChain()
{
    // Every piece after this one, depth first, each after those spawned
    // after it; walked without recursion, so a long chain cannot exhaust the
    // stack, and each piece once, so links that loop back cannot hold it.
    std::vector<Ref<TrackPiece>> order;
    // All links are gathered before the first release because ReleaseAlone cuts Next and Branch.
    // Branch is pushed first so that Next is popped first: if A has Next B and Branch D, and B has
    // Next C, the order is A, B, C, D and the release runs D, C, B, A.
    std::vector<Ref<TrackPiece>> pending{Ref<TrackPiece>(this)};
    std::unordered_set<const TrackPiece*> seen;
    while (!pending.empty())
    {
        const Ref<TrackPiece> piece = pending.back();
        pending.pop_back();
        if (!seen.insert(piece.Get()).second)
            continue;
        order.push_back(piece);
        if (Alive(piece->Branch))
            pending.push_back(piece->Branch);
        if (Alive(piece->Next))
            pending.push_back(piece->Next);
    }
    // A despawn handler of one piece may destroy another one not reached
    // yet: that one is gone already, and the rest are still released.
    for (auto piece = order.rbegin(); piece != order.rend(); ++piece)
        if (Alive(*piece))
            (*piece)->ReleaseAlone();
}

// The links are cut before Despawn, so if OnDespawned runs from it on the controller's start
// piece, the controller receives null instead of a piece from the chain being released.
void TrackPiece::ReleaseAlone()
{
    Next = nullptr;
    Branch = nullptr;
    ReleaseForkCount();
    ReleaseContent();
    Despawn();
    ResetPath();
}

void TrackPiece::OnDespawned()
{
    // A passed fork going back to the pool is one of the fork's leavings.
    ReleaseForkCount();
    Previous = nullptr;
    // The controller's first piece of the track moves on to the next one.
    if (const Ref<OrvexEngine::MonoBehaviour> controller = RunQueries::Controller(); !controller.IsNull())
    {
        const Ref<brisol::Object> first = GameplayQueries::Member(controller, "get_StartPiece");
        // Next has to be handed over here, before it is cleared below, or the controller would
        // lose its start piece although the track goes on.
        if (first.Get() == static_cast<brisol::Object*>(this))
            RunQueries::SetController("set_StartPiece", Ref<brisol::Object>(Next.Get()));
    }
    PlannedIds = nullptr;
    Next = nullptr;
    Branch = nullptr;
    VisibleState = 0;
    ProtectedState = 0;
    IsScriptedPiece = false;
    DespawnPickups();
    ResetPath();
    Pool = nullptr;
}

bool TrackPiece::IsFork() const
{
    return TrackGenerator::IsFork(Definition.Get());
}

bool TrackPiece::HasAnyOfThreeTraits() const
{
    return TrackGenerator::IsTurnOrFork(Definition.Get());
}

bool TrackPiece::IsHazard() const
{
    return TrackGenerator::IsHazard(Definition.Get());
}

bool TrackPiece::HasTrait(int32_t trait) const
{
    return TrackGenerator::HasTrait(Definition.Get(), trait);
}

// The floor of 0.0001 holds up to 100 units from the origin, and beyond that the tolerance grows
// with distance. At 50 units the scaled value 0.00005 loses to the floor; at 5000 units the result
// is 0.005.
float ChainingTolerance(const OrvexEngine::Vector3& position)
{
    return std::max(1e-4f, 1e-6f * position.get_magnitude());
}

} // namespace Game
