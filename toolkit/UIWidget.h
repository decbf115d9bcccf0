#pragma once

// The base of every drawable element: it finds and registers with the panel
// above it, keeps its object on the panel's layer, says when it must be
// redrawn, shifts its quads by its pivot and takes them into the panel's
// space. Subclasses only fill quads, in widget-local units with the
// rectangle from (0, 0) to (w, -h), (w, h) being `sizeScale`.
//
// UINode is the panel's record of one transform below it, with which the
// panel notices moves, scales, rotations and visibility changes.

#include "scriptapi/Color.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Material.h"
#include "scriptapi/Matrix4x4.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Quaternion.h"
#include "scriptapi/Texture.h"
#include "scriptapi/Transform.h"
#include "scriptapi/Vector2.h"
#include "toolkit/UIGeometry.h"

#include <cstdint>

namespace Toolkit
{

class UIPanel;

enum class Pivot : int32_t
{
    TopLeft = 0,
    Top = 1,
    TopRight = 2,
    Left = 3,
    Center = 4,
    Right = 5,
    BottomLeft = 6,
    Bottom = 7,
    BottomRight = 8,
};

class UIWidget : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UIWidget, OrvexEngine::MonoBehaviour)

public:
    void ctor();

    virtual brisol::Ref<OrvexEngine::Material> get_material();
    virtual void set_material(brisol::Ref<OrvexEngine::Material> value);
    virtual brisol::Ref<OrvexEngine::Texture> get_mainTexture();
    virtual void set_mainTexture(brisol::Ref<OrvexEngine::Texture> value);
    virtual void MarkChanged();
    virtual void SnapToPixels();
    virtual OrvexEngine::Vector2 get_pivotShift();
    virtual OrvexEngine::Vector2 get_sizeScale();
    virtual bool get_keepsMaterial();
    virtual void OnWidgetStart() {}
    virtual bool OnWidgetRefresh() { return false; }
    virtual void FillGeometry(GrowableList<OrvexEngine::Vector3>&, GrowableList<OrvexEngine::Vector2>&,
                              GrowableList<OrvexEngine::Color32>&)
    {
    }

    OrvexEngine::Color get_color() const { return color; }
    void set_color(OrvexEngine::Color value);
    float get_alpha() const { return color.a; }
    void set_alpha(float value);
    Pivot get_pivot() const { return pivot; }
    void set_pivot(Pivot value);
    int32_t get_depth() const { return depth; }
    void set_depth(int32_t value);
    brisol::Ref<OrvexEngine::Transform> get_transformCache();
    brisol::Ref<UIPanel> get_panel();
    void set_panel(brisol::Ref<UIPanel> value);
    int32_t get_visibleState() const { return visibleState; }
    void set_visibleState(int32_t value) { visibleState = value; }

    static int32_t CompareByDepth(const brisol::Ref<UIWidget>& a, const brisol::Ref<UIWidget>& b);
    void AttachToPanel();
    void SyncLayer();
    void VerifyParent();
    bool RebuildGeometry(const OrvexEngine::Matrix4x4& worldToPanel, bool parentMoved, bool normals);
    void AppendToBuffers(GrowableList<OrvexEngine::Vector3>& vertices,
                         GrowableList<OrvexEngine::Vector2>& uvs, GrowableList<OrvexEngine::Color32>& colors,
                         GrowableList<OrvexEngine::Vector3>* normals,
                         GrowableList<OrvexEngine::Vector4>* tangents);

    void OnEnable();
    void Start();
    void Update();
    void OnDisable();
    void OnDestroy();

    brisol::Ref<OrvexEngine::Material> material;
    brisol::Ref<OrvexEngine::Texture> texture;
    OrvexEngine::Color color;
    Pivot pivot;
    int32_t depth;
    brisol::Ref<OrvexEngine::Transform> transformCache;
    brisol::Ref<UIPanel> panel;
    bool changed;
    int32_t visibleState;
    brisol::Ref<UIGeometry> geometry;

private:
    void LeavePanel();
};

class UINode : public brisol::Object
{
    BRISOL_CLASS(UINode, brisol::Object)

public:
    void ctor(brisol::Ref<OrvexEngine::Transform> transform);

    int32_t get_visibleState();
    void set_visibleState(int32_t value);
    bool HasChanged();

    int32_t visibleState;
    brisol::Ref<OrvexEngine::Transform> nodeTransform;
    brisol::Ref<UIWidget> widget;
    bool wasVisible;
    OrvexEngine::Vector3 lastPosition;
    OrvexEngine::Quaternion lastRotation;
    OrvexEngine::Vector3 lastScale;
    int32_t changeFlag;
    brisol::Ref<OrvexEngine::GameObject> nodeObject;
};

} // namespace Toolkit

BRISOL_ENUM(Toolkit::Pivot)
