#pragma once

// Collects the widgets below it and draws them with one draw call per
// material. Once a frame, in LateUpdate, it finds what changed (moved,
// shown, hidden, re-coloured or re-filled widgets, a moved clip area),
// culls against its clip area, rebuilds the geometry that needs it and
// refills only the draw calls whose material is affected.

#include "scriptapi/Bounds.h"
#include "scriptapi/Camera.h"
#include "scriptapi/Material.h"
#include "scriptapi/Matrix4x4.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Transform.h"
#include "scriptapi/Vector2.h"
#include "scriptapi/Vector3.h"
#include "scriptapi/Vector4.h"
#include "toolkit/GrowableList.h"
#include "toolkit/UIDrawCall.h"
#include "toolkit/UIWidget.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Toolkit
{

enum class PanelInspectMode : int32_t
{
    Hidden = 0,
    Basic = 1,
    DrawCallObjects = 2,
};

class UIPanel : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UIPanel, OrvexEngine::MonoBehaviour)

public:
    void ctor();

    brisol::Ref<OrvexEngine::Transform> get_transformCache();
    bool get_changed() const { return changed; }
    PanelInspectMode get_inspectMode() const { return inspectMode; }
    void set_inspectMode(PanelInspectMode value);
    ClipMode get_clipMode() const { return clipMode; }
    void set_clipMode(ClipMode value);
    OrvexEngine::Vector4 get_clipArea() const { return clipArea; }
    void set_clipArea(OrvexEngine::Vector4 value);
    OrvexEngine::Vector2 get_clipFeather() const { return clipFeather; }
    void set_clipFeather(OrvexEngine::Vector2 value);
    brisol::Ref<GrowableList<brisol::Ref<UIWidget>>> get_widgets() { return widgets; }
    brisol::Ref<GrowableList<brisol::Ref<UIDrawCall>>> get_drawCalls();

    void RegisterWidget(brisol::Ref<UIWidget> widget);
    bool UnregisterWidget(brisol::Ref<UIWidget> widget);
    void MarkMaterialChanged(brisol::Ref<OrvexEngine::Material> material, bool resort);
    bool WatchesTransform(const brisol::Ref<OrvexEngine::Transform>& transform);
    brisol::Ref<UINode> NodeFor(const brisol::Ref<OrvexEngine::Transform>& transform);

    bool ShowsPoint(OrvexEngine::Vector3 worldPosition);
    bool ShowsWidget(const brisol::Ref<UIWidget>& widget);
    bool ShowsCorners(OrvexEngine::Vector3 a, OrvexEngine::Vector3 b, OrvexEngine::Vector3 c,
                      OrvexEngine::Vector3 d);
    brisol::Ref<UIDrawCall> DrawCallFor(const brisol::Ref<OrvexEngine::Material>& material, bool create);
    OrvexEngine::Vector3 ConstrainOffset(OrvexEngine::Vector2 contentMin, OrvexEngine::Vector2 contentMax);
    // Moves the target by the offset that brings `bounds` (the target's
    // content in the panel's space) inside the clip area, at once or by a
    // real-time spring; false when it is inside already.
    bool KeepInsideClip(const brisol::Ref<OrvexEngine::Transform>& target, OrvexEngine::Bounds& bounds,
                        bool immediate);
    void ForceRefresh();

    static brisol::Ref<UIPanel> Locate(brisol::Ref<OrvexEngine::Transform> transform, bool create = true);
    static void SetLayerRecursive(const brisol::Ref<OrvexEngine::Transform>& transform, int32_t layer);

    void Start();
    void OnEnable();
    void OnDisable();
    void LateUpdate();

    bool withNormals;
    bool depthPrepass;
    bool staticWidgets;
    PanelInspectMode inspectMode;
    ClipMode clipMode;
    OrvexEngine::Vector4 clipArea;
    OrvexEngine::Vector2 clipFeather;
    brisol::Ref<GrowableList<brisol::Ref<UIWidget>>> widgets;
    brisol::Ref<GrowableList<brisol::Ref<OrvexEngine::Material>>> changedMaterials;
    brisol::Ref<GrowableList<brisol::Ref<UIDrawCall>>> drawCalls;
    brisol::Ref<GrowableList<OrvexEngine::Vector3>> vertices;
    brisol::Ref<GrowableList<OrvexEngine::Vector3>> normals;
    brisol::Ref<GrowableList<OrvexEngine::Vector4>> tangents;
    brisol::Ref<GrowableList<OrvexEngine::Vector2>> uvs;
    brisol::Ref<GrowableList<OrvexEngine::Color32>> colors;
    brisol::Ref<OrvexEngine::Transform> transformCache;
    brisol::Ref<OrvexEngine::Camera> uiCamera;
    int32_t layer;
    bool depthChanged;
    bool forceVisibility;
    bool changed;
    bool widgetsAdded;
    bool widgetsRemoved;
    float matrixTime;
    OrvexEngine::Matrix4x4 worldToLocal;
    OrvexEngine::Vector2 clipMin;
    OrvexEngine::Vector2 clipMax;
    bool rebuildAll;
    float cullTime;
    bool wasCulling;

private:
    brisol::Ref<UINode> TrackTransform(brisol::Ref<OrvexEngine::Transform> transform);
    void UntrackTransform(brisol::Ref<OrvexEngine::Transform> transform);
    void RemoveNode(int32_t transformID);
    void AddChangedMaterial(const brisol::Ref<OrvexEngine::Material>& material);
    void RefreshMatrix();
    void DetectChanges();
    int32_t ResolveChangeFlag(const brisol::Ref<UINode>& node);
    void RebuildWidgets();
    void FillDrawCall(const brisol::Ref<OrvexEngine::Material>& material);
    void SyncDrawCalls();
    void FindUICamera();

    // The nodes in insertion order, and by their transform's instance id.
    std::vector<brisol::Ref<UINode>> m_Nodes;
    std::unordered_map<int32_t, brisol::Ref<UINode>> m_NodeByTransform;
};

} // namespace Toolkit

BRISOL_ENUM(Toolkit::PanelInspectMode)
