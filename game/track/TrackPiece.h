#pragma once

// TrackPiece: one placed piece of the running track. A pooled object with
// one model (a prefab variant of its definition), its neighbours in a chain
// that may fork (Next, and Branch behind a fork), the waypoints and path of
// its model, the pickups placed on it, and the track length counters the
// next-piece selection reads. Extending the track (spawning the next piece,
// aligning it on this one's exit, carrying the counters on and filling this
// piece with coins) is a member family of its own file.

#include "game/data/GameLogger.h"
#include "game/gameplay/PooledObject.h"
#include "game/gameplay/PooledPickup.h"
#include "game/track/PieceDefinition.h"
#include "game/track/MaterialSet.h"
#include "game/track/PieceLayout.h"
#include "game/track/PieceModelRegistry.h"
#include "game/track/TrackPieceRunnerLink.h"
#include "platform/brisol/Enumerator.h"
#include "platform/brisol/List.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Renderer.h"
#include "scriptapi/Transform.h"
#include "scriptapi/Vector3.h"

#include <vector>

namespace Game
{
class TrackGenerator;
class PathNode;
class PieceVariantSet;
class RunTuning;
struct RunnerState;

class TrackPiece : public PooledObject
{
    BRISOL_CLASS(TrackPiece, PooledObject)

public:
    using IdList = brisol::List<int32_t>;
    using PointList = std::vector<OrvexEngine::Vector3>;
    using PickupList = brisol::List<Ref<PooledPickup>>;
    using TransformList = PieceLayout::TransformList;

    static constexpr const char* kTrackPoolName = "Track";
    static constexpr const char* kContainerPrefabName = "TrackPiece";
    static constexpr const char* kObjectNamePrefix = "Piece_";
    // Lanes lie this far apart across the path.
    static constexpr float kLaneWidth = 0.85f;

    static GameLogger& Logger();
    static int32_t get_NextSerial();

    // A piece of that id from the track pool, reset, set up and named by
    // its serial number; null when the pool, its container prefab or the
    // track generator is missing.
    static Ref<OrvexEngine::GameObject> CreateObject(int32_t id);
    static Ref<TrackPiece> Create(int32_t id);

    void ctor();
    void Awake();
    void Reset();
    void Setup(int32_t id);
    void CachePosition();
    Ref<PieceLayout> get_Layout() { return Layout; }

    // The layers of entered pieces and of the others, looked up once by name
    // at the controller's start; -1 (no such layer) leaves renderers alone.
    static void InitLayers();
    static int32_t get_EnteredLayer();
    static int32_t get_DefaultLayer();
    // This piece's renderers, and on entering its successors' too.
    void SetLayers(bool entered);
    void ApplyLayer(bool entered);

    // The runner's progress counter; SetProgress tells the progress events
    // (PieceProgress.h).
    int32_t get_ProgressIndex() const { return ProgressIndex; }
    void SetProgressQuiet(int32_t index);
    void SetProgress(int32_t index);
    void NotifyProgress();

    void DespawnPickups();
    void ReleaseContent();
    // Sends this piece and everything spawned after it back to the pool.
    void ReleaseChain();
    // Sends this piece alone back, without its links.
    void ReleaseAlone();
    void OnDespawned();
    // The piece's fork leaves the track: counted down once, however many of
    // the runner's leaving, the passed piece's release and the chain release
    // report it.
    void ReleaseForkCount();

    // Extension.
    void ExtendTrack(bool branch, Ref<IdList> plannedIds, int32_t turnBalance);
    Ref<TrackPiece> SpawnNext(int32_t id, bool branch);
    void CarryTargetEnvironment(bool branch, const Ref<TrackPiece>& newPiece);

    // The prop arrangements of the model, found once per use of the piece.
    using VariantSetList = brisol::List<Ref<PieceVariantSet>>;
    Ref<VariantSetList> GetVariantSets();

    // One bonus pickup at the middle of the path (BonusPlacement.cpp).
    bool PlaceBonusPickup();
    // Put at the path's middle point, raised by the height, its model back
    // on the path, facing back along it.
    static void PlaceAtPathMiddle(const Ref<PooledPickup>& pickup, const PointList& path, float height);
    // Added to the track length a gem needs; the gems collected raise it and
    // the run's reset clears it.
    static float& ExtraGemSpacing();

    // Coin lines: the lane a running line keeps, or the piece's own lane.
    bool ChooseRingPattern();
    bool PlaceRingPickups(int32_t lane);
    Ref<OrvexEngine::GameObject> SpawnRingPickup(float x, float y, float z, float drop, bool marker);
    static int32_t RingKindA();
    static int32_t RingKindB();

    // The visibility walk (PieceVisibility.cpp), run by the controller each
    // frame from the runner's piece with (true, true, 0, false, 0): pieces
    // ahead in reach of the camera are activated, those beyond reach or
    // behind two turns the same way are recorded hidden; an active piece is
    // never deactivated.
    void UpdateVisibility(bool visible, bool rootSide, int32_t turns, bool forceHidden, int32_t depth);
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    // The piece's game object, fetched once: the walk asks every frame.
    const Ref<OrvexEngine::GameObject>& CachedObject()
    {
        if (m_Object.IsNull())
            m_Object = get_gameObject();
        return m_Object;
    }

    bool IsFork() const;
    bool HasAnyOfThreeTraits() const;
    bool IsHazard() const;
    bool HasTrait(int32_t trait) const;
    bool HasTargetEnvironment() const { return CarriedValue != -1; }

    int32_t PieceId = kNoPieceId;
    int32_t SerialNumber = -1;
    bool IsScriptedPiece = false;
    Ref<TrackPiece> Previous;
    Ref<TrackPiece> Next;
    Ref<TrackPiece> Branch;
    bool TutorialMarked = false;
    Ref<PickupList> Pickups;
    PointList PathPoints;
    Ref<PieceLayout::TransformList> Waypoints;
    float PathLength = 0.0f;
    float Length = 0.0f;
    PointList BranchPathPoints;
    Ref<PieceLayout::TransformList> BranchWaypoints;
    float BranchPathLength = 0.0f;
    bool PathDirty = true;
    Ref<PieceLayout> Layout;
    Ref<PieceDefinition> Definition;
    // +1 the main successor of a fork, -1 its branch; copied down the chain.
    int32_t Side = 0;
    Ref<IdList> PlannedIds;
    int32_t VisibleState = 0;
    int32_t ProtectedState = 0;
    float DistanceSinceTurn = 0.0f;
    float DistanceSinceHazard = 0.0f;
    float DistanceSinceZoneChange = 0.0f;
    float DistanceSinceBonus = 0.0f;
    float DistanceSinceGem = 0.0f;
    float DistanceSinceToken = 0.0f;
    float DistanceSinceRing = 0.0f;
    float DistanceSinceSpecial = 0.0f;
    int32_t HazardRunLength = 0;
    int32_t RingIndex = 0;
    float RingParam = 0.5f;
    int32_t RingLane = 1;
    float SegmentDistance = 0.0f;
    // The environment a switch fork's exit leads to, handed down the chain;
    // -1 for none.
    int32_t CarriedValue = -1;
    OrvexEngine::Vector3 Position;
    int32_t ProgressIndex = 0;
    float RingJump = -1.0f;
    // Set while this piece's fork is counted among the generator's live forks.
    bool ForkCounted = false;
    // The runner follows the branch path (written by the runner).
    bool UsesBranchPath = false;
    Ref<VariantSetList> VariantSets;
    // The piece as the runner follows it.
    TrackPieceRunnerLink RunnerLink{this};

    // The path the runner follows and coins are laid along, from the
    // layout's waypoints (PiecePath.cpp). The main path is finished only once
    // Next exists: its end bends toward Next's second waypoint.
    void ResetPath();
    void BuildPath();
    // The middle path point of a three-point path, else the piece's origin.
    OrvexEngine::Vector3 GetMidPoint();
    bool IsNearNextTurn(OrvexEngine::Vector3 point);

    // The models of the current environment's variants (PieceModelRegistry.cpp).
    using ModelRecordList = brisol::List<Ref<ModelRecord>>;
    static Ref<ModelRecordList> ModelRecords();
    static Ref<brisol::String> TryGetModelName(Ref<brisol::String> variant);
    // The name a variant's model is loaded by: as recorded, else from the
    // default folder.
    static Ref<brisol::String> ResolvedModelName(Ref<brisol::String> variant);
    static Ref<OrvexEngine::GameObject> ResolveModel(Ref<brisol::String> name, Ref<brisol::String>& path);
    static Ref<brisol::String> ModelPath(Ref<brisol::String> name);
    static void BuildModelRegistry();
    // The same, one variant a frame.
    static Ref<brisol::IEnumerator> BuildModelRegistryAsync();
    // Every recorded model gets its prefab pool in the model pool, its
    // instances made ahead with the renderers this device does not keep
    // removed; the synchronous form then forgets the records. The coroutine
    // preloads over frames and strips one instance a frame.
    static void PreloadModels();
    static Ref<brisol::IEnumerator> PreloadModelsAsync();

    // The model's renderers sorted by name, and the set they show
    // (PieceRenderers.cpp).
    using RendererList = brisol::List<Ref<OrvexEngine::Renderer>>;
    Ref<RendererList> Renderers;
    Ref<RendererList> LayerRenderers;
    Ref<brisol::List<Ref<RendererList>>> RendererGroups;
    Ref<RendererList> FixedRenderers;
    Ref<RendererList> FixedLayerRenderers;
    bool NearMaterials = false;

    void SetupRenderers();
    void ClearRendererLists();
    void ClassifyRenderer(Ref<OrvexEngine::Renderer> r, Ref<MaterialSet> farSet);
    void ApplyMaterialSet(bool near);
    // Every frame: the near set on the runner's piece and on pieces near
    // enough to the camera, the far set on the others.
    void UpdateMaterialsByDistance();
    bool IsVisible();
    static bool AnyVisible(const Ref<RendererList>& list);
    static void StripRenderers(Ref<OrvexEngine::GameObject> object);
    // The controller's set of that kind; null without a controller.
    static Ref<MaterialSet> GetMaterialSet(MaterialSetKind kind);
    // The controller's device tier; 0 without a controller.
    static int32_t GetDeviceTier();

private:
    Ref<OrvexEngine::GameObject> m_Object;
    // The visibility walk that reached this piece last.
    int32_t m_LastWalk = 0;
    bool UsesSpline() const;
    MaterialSetKind SetKind(bool near) const;
    void BuildSplinePath();
    void LinkAndAlign(const Ref<TrackPiece>& created, bool branch);
    void CarryCounters(const Ref<TrackPiece>& created, const PieceDefinition* definition) const;
    void SpawnExits(const Ref<TrackPiece>& created, const PieceDefinition& chosen);
    // The work on this piece once its successor stands: its path, the
    // counters only a finished piece carries, its bonus, the props its
    // arrangements leave to the track, and its part of a coin line.
    void FinishBehind(const RunnerState& runner, bool tutorial);
    // The tutorial's steps as its pieces are spawned.
    void AdvanceTutorial(const Ref<TrackPiece>& created);
    bool BonusRefused(const RunTuning& tuning, const RunnerState& runner, bool tutorial) const;
    bool RingLineRefused(int32_t lane) const;
    bool WalkPathNodes(const Ref<brisol::List<Ref<PathNode>>>& nodes, int32_t limit);
    bool WalkPath(int32_t lane, int32_t limit, float spacing, bool arcAllowed, const std::vector<float>& jumps);
    // The model's first prop arrangement, which shapes its coin line.
    Ref<PieceVariantSet> FirstVariantSet();
};

// Distance below which a piece counts as standing on its predecessor's exit:
// floats lose precision far from the origin.
float ChainingTolerance(const OrvexEngine::Vector3& position);

} // namespace Game
