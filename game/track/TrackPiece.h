#pragma once

// TrackPiece: a piece of the running track as the next-piece selection reads
// it: its id and definition, the side of a fork it lies on, the track length
// counters carried from piece to piece, the value a switch fork hands on,
// and its neighbours in the chain.

#include "game/track/PieceDefinition.h"
#include "game/track/MaterialSet.h"
#include "game/track/PieceModelRegistry.h"
#include "platform/brisol/Enumerator.h"
#include "platform/brisol/List.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Renderer.h"
#include "scriptapi/Transform.h"
#include "scriptapi/Vector3.h"

#include <vector>

namespace Game
{

class TrackPiece : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(TrackPiece, OrvexEngine::MonoBehaviour)

public:
    int32_t PieceId = kNoPieceId;
    Ref<PieceDefinition> Definition;
    // +1 the main successor of a fork, -1 its branch, 0 elsewhere.
    int32_t Side = 0;
    float DistanceSinceTurn = 0.0f;
    float DistanceSinceHazard = 0.0f;
    int32_t HazardRunLength = 0;
    float DistanceSinceZoneChange = 0.0f;
    float DistanceSinceSpecial = 0.0f;
    float SegmentDistance = 0.0f;
    // The environment a switch fork's exit leads to; -1 for none.
    int32_t CarriedValue = -1;
    Ref<TrackPiece> Next;
    Ref<TrackPiece> Previous;

    // The path the runner follows and coins are laid along, from the
    // layout's waypoints (PiecePath.cpp). The main path is finished only once
    // Next exists: its end bends toward Next's second waypoint.
    using TransformList = brisol::List<Ref<OrvexEngine::Transform>>;
    Ref<TransformList> Waypoints;
    Ref<TransformList> BranchWaypoints;
    std::vector<OrvexEngine::Vector3> PathPoints;
    std::vector<OrvexEngine::Vector3> BranchPathPoints;
    float PathLength = 0.0f;
    float BranchPathLength = 0.0f;
    bool PathDirty = true;

    void ResetPath();
    void BuildPath();
    // The middle path point of a three-point path, else the piece's origin.
    OrvexEngine::Vector3 GetMidPoint();
    bool IsNearNextTurn(OrvexEngine::Vector3 point);
    // Turns or forks.
    bool HasAnyOfThreeTraits() const;

    // The models of the current environment's variants (PieceModelRegistry.cpp).
    using ModelRecordList = brisol::List<Ref<ModelRecord>>;
    static Ref<ModelRecordList> ModelRecords();
    static Ref<brisol::String> TryGetModelName(Ref<brisol::String> variant);
    static Ref<OrvexEngine::GameObject> ResolveModel(Ref<brisol::String> name, Ref<brisol::String>& path);
    static Ref<brisol::String> ModelPath(Ref<brisol::String> name);
    static void BuildModelRegistry();
    // The same, one variant a frame.
    static Ref<brisol::IEnumerator> BuildModelRegistryAsync();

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
    bool IsVisible();
    static bool AnyVisible(const Ref<RendererList>& list);
    static void StripRenderers(Ref<OrvexEngine::GameObject> object);
    // The controller's set of that kind; null without a controller.
    static Ref<MaterialSet> GetMaterialSet(MaterialSetKind kind);
    // The controller's device tier; 0 without a controller.
    static int32_t GetDeviceTier();

private:
    bool UsesSpline() const;
    MaterialSetKind SetKind(bool near) const;
    void BuildSplinePath();
};

} // namespace Game
