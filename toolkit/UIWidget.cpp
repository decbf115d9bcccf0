/*
 * Ties a widget to the panel it is drawn by and keeps its geometry up to date. AttachToPanel finds
 * and registers with a panel once the widget is enabled, active and has a material; material and
 * texture changes unregister first and attach again afterwards. Setters that alter the look raise
 * the changed flag, which RebuildGeometry consumes to refill the geometry that AppendToBuffers
 * later copies out. UINode sits beside this, remembering a transform's last local pose and
 * visibility so that movement can be detected by comparison.
 */
#include "toolkit/UIWidget.h"

#include "platform/brisol/New.h"
#include "scriptapi/Application.h"
#include "scriptapi/Debug.h"
#include "scriptapi/Mathf.h"
#include "toolkit/ToolkitLiterals.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UITools.h"

#include <cmath>

BRISOL_REGISTER_ENUM(Toolkit::Pivot, "Bilm", "", "Pivot")
{
    c.Value("TopLeft", Toolkit::Pivot::TopLeft);
    c.Value("Top", Toolkit::Pivot::Top);
    c.Value("TopRight", Toolkit::Pivot::TopRight);
    c.Value("Left", Toolkit::Pivot::Left);
    c.Value("Center", Toolkit::Pivot::Center);
    c.Value("Right", Toolkit::Pivot::Right);
    c.Value("BottomLeft", Toolkit::Pivot::BottomLeft);
    c.Value("Bottom", Toolkit::Pivot::Bottom);
    c.Value("BottomRight", Toolkit::Pivot::BottomRight);
}

namespace Toolkit
{

using brisol::Ref;
using OrvexEngine::Color;
using OrvexEngine::Material;
using OrvexEngine::Mathf;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

BRISOL_REGISTER(UIWidget, "Bilm", "")
void UIWidget::Bind(brisol::ClassBuilder<UIWidget>& c)
{
    c.Field("material", &UIWidget::material);
    c.Field("texture", &UIWidget::texture);
    c.Field("color", &UIWidget::color);
    c.Field("pivot", &UIWidget::pivot);
    c.Field("depth", &UIWidget::depth);
    c.Field("transformCache", &UIWidget::transformCache);
    c.Field("panel", &UIWidget::panel);
    c.Field("changed", &UIWidget::changed);
    c.Field("visibleState", &UIWidget::visibleState);
    c.Field("geometry", &UIWidget::geometry);
    c.Method<&UIWidget::OnEnable>("OnEnable");
    c.Method<&UIWidget::Start>("Start");
    c.Method<&UIWidget::Update>("Update");
    c.Method<&UIWidget::OnDisable>("OnDisable");
    c.Method<&UIWidget::OnDestroy>("OnDestroy");
}

void UIWidget::ctor()
{
    color = Color(1.0f, 1.0f, 1.0f, 1.0f);
    pivot = Pivot::Center;
    // Makes the first RebuildGeometry fill the geometry.
    changed = true;
    visibleState = -1;
    geometry = brisol::New<UIGeometry>();
}

Ref<Material> UIWidget::get_material()
{
    return material;
}

void UIWidget::LeavePanel()
{
    if (panel)
        panel->UnregisterWidget(Ref<UIWidget>(this));
    panel = nullptr;
}

// Unregisters while the old material is still in place, then swaps it. The remembered texture is
// cleared so that get_mainTexture takes it from the new material. A null value leaves the widget
// without a panel.
void UIWidget::set_material(Ref<Material> value)
{
    if (material == value)
        return;
    if (material && panel)
        panel->UnregisterWidget(Ref<UIWidget>(this));
    panel = nullptr;
    material = std::move(value);
    texture = nullptr;
    if (material)
        AttachToPanel();
}

// A getter with side effects. The material's own texture wins and is remembered; if the material
// has none, the remembered texture is written into it, leaving the panel before the change and
// joining again after it. Without a material the remembered texture is returned.
Ref<OrvexEngine::Texture> UIWidget::get_mainTexture()
{
    Ref<Material> current = get_material();
    if (!current)
        return texture;
    if (Ref<OrvexEngine::Texture> main = current->get_mainTexture())
        texture = main;
    else if (texture)
    {
        LeavePanel();
        current->set_mainTexture(texture);
        if (get_enabled())
            AttachToPanel();
    }
    return texture;
}

void UIWidget::set_mainTexture(Ref<OrvexEngine::Texture> value)
{
    if (get_mainTexture() == value)
        return;
    LeavePanel();
    // Remembered even when there is no material to put it on.
    texture = value;
    if (material)
    {
        material->set_mainTexture(value);
        if (get_enabled())
            AttachToPanel();
    }
}

void UIWidget::MarkChanged()
{
    changed = true;
    // In play mode raising the flag is enough. Outside it the widget is also registered again and
    // its layer matched straight away.
    if (OrvexEngine::Application::get_isPlaying())
        return;
    if (panel && get_enabled() && UITools::GetActive(get_gameObject()) && get_material())
    {
        panel->RegisterWidget(Ref<UIWidget>(this));
        SyncLayer();
    }
}

// Treats the local scale as a size in pixels and moves the widget so that its edges fall on whole
// pixels.
void UIWidget::SnapToPixels()
{
    Ref<OrvexEngine::Transform> transform = get_transformCache();
    const Vector3 scale = transform->get_localScale();
    const float sx = Mathf::Round(scale.x);
    const float sy = Mathf::Round(scale.y);
    Vector3 position = transform->get_localPosition();
    position.z = Mathf::Round(position.z);
    // Zero and negative sizes never count as odd, so they take plain rounding.
    const auto odd = [](float value) { return value > 0.0f && std::fmod(value, 2.0f) == 1.0f; };
    const bool centredX = pivot == Pivot::Top || pivot == Pivot::Center || pivot == Pivot::Bottom;
    const bool centredY = pivot == Pivot::Left || pivot == Pivot::Center || pivot == Pivot::Right;
    // An odd size around a centred pivot needs its centre on a half pixel. A width of 5 at x =
    // 10.2 moves to 10.5, with edges at 8 and 13; a width of 4 moves to 10, with edges at 8 and
    // 12.
    position.x = odd(sx) && centredX ? Mathf::Floor(position.x) + 0.5f : Mathf::Round(position.x);
    position.y = odd(sy) && centredY ? Mathf::Ceil(position.y) - 0.5f : Mathf::Round(position.y);
    transform->set_localPosition(position);
    transform->set_localScale(Vector3(sx, sy, 1.0f));
}

Vector2 UIWidget::get_pivotShift()
{
    static constexpr float kShiftX[] = {0.0f, -0.5f, -1.0f};
    static constexpr float kShiftY[] = {0.0f, 0.5f, 1.0f};
    // Pivot values run row by row in a 3 by 3 grid: the remainder picks the column and the
    // quotient the row. Value 5 is column 2, row 1, giving (-1, 0.5). The range check keeps the
    // table lookups in bounds.
    const int32_t value = static_cast<int32_t>(pivot);
    if (value < 0 || value > 8)
        return Vector2(0.0f, 0.0f);
    return Vector2(kShiftX[value % 3], kShiftY[value / 3]);
}

Vector2 UIWidget::get_sizeScale()
{
    return Vector2(1.0f, 1.0f);
}

bool UIWidget::get_keepsMaterial()
{
    // With false, OnEnable and OnDisable drop the material, and so does VerifyParent when the
    // widget has left its panel.
    return false;
}

void UIWidget::set_color(Color value)
{
    // Setting the same colour again must not cost a rebuild. set_alpha comes through here and
    // gains the same check.
    if (color.r == value.r && color.g == value.g && color.b == value.b && color.a == value.a)
        return;
    color = value;
    changed = true;
}

void UIWidget::set_alpha(float value)
{
    Color next = color;
    next.a = value;
    set_color(next);
}

void UIWidget::set_pivot(Pivot value)
{
    if (pivot == value)
        return;
    pivot = value;
    changed = true;
}

void UIWidget::set_depth(int32_t value)
{
    if (depth == value)
        return;
    depth = value;
    // Depth does not raise the changed flag; the panel is told through the material instead.
    if (panel)
        panel->MarkMaterialChanged(get_material(), true);
}

Ref<OrvexEngine::Transform> UIWidget::get_transformCache()
{
    if (!transformCache)
        transformCache = get_transform();
    return transformCache;
}

Ref<UIPanel> UIWidget::get_panel()
{
    // Reading the panel may attach the widget. The result is still null if the conditions in
    // AttachToPanel are not met or no panel is found.
    if (!panel)
        AttachToPanel();
    return panel;
}

void UIWidget::set_panel(Ref<UIPanel> value)
{
    // Only stores the reference, without registering with the new panel or unregistering from the
    // old one.
    panel = std::move(value);
}

// Sorts lower depths first. Comparing instead of subtracting avoids overflow with extreme depths.
int32_t UIWidget::CompareByDepth(const Ref<UIWidget>& a, const Ref<UIWidget>& b)
{
    if (a->depth > b->depth)
        return 1;
    return a->depth < b->depth ? -1 : 0;
}

void UIWidget::AttachToPanel()
{
    if (panel || !get_enabled() || !UITools::GetActive(get_gameObject()) || !get_material())
        return;
    panel = UIPanel::Locate(get_transformCache());
    if (panel)
    {
        SyncLayer();
        panel->RegisterWidget(Ref<UIWidget>(this));
        // Geometry is stored in panel space, so what was built for an earlier panel has to be
        // refilled.
        changed = true;
    }
}

// The panel's layer wins. The warning appears only on a mismatch, which the assignment then
// removes, so it does not repeat every frame.
void UIWidget::SyncLayer()
{
    if (!panel)
        return;
    const int32_t panelLayer = panel->get_gameObject()->get_layer();
    Ref<OrvexEngine::GameObject> owner = get_gameObject();
    if (owner->get_layer() == panelLayer)
        return;
    OrvexEngine::Debug::LogWarning(brisol::NewStringFromUTF8(Literals::kLayerMismatchWarning),
                                   Ref<brisol::Object>(this));
    owner->set_layer(panelLayer);
}

void UIWidget::VerifyParent()
{
    if (!panel)
        return;
    Ref<OrvexEngine::Transform> parent = get_transformCache()->get_parent();
    Ref<OrvexEngine::Transform> panelTransform = panel->get_transformCache();
    // Climbs from the parent until it meets the panel's own transform or runs out of parents. An
    // ancestor that the panel does not watch means the widget has been moved elsewhere.
    for (; parent && parent != panelTransform; parent = parent->get_parent())
    {
        if (!panel->WatchesTransform(parent))
        {
            // Comes before panel is cleared, because set_material needs it to unregister.
            if (!get_keepsMaterial())
                set_material(nullptr);
            panel = nullptr;
            AttachToPanel();
            return;
        }
    }
}

// Returns true only when the geometry was refilled, even if it came out empty. A mere move
// transforms the existing vertices again but returns false.
bool UIWidget::RebuildGeometry(const OrvexEngine::Matrix4x4& worldToPanel, bool parentMoved, bool /*normals*/)
{
    if (!get_material())
        return false;
    // OnWidgetRefresh stands first so that it runs on every call, even when changed is already
    // set.
    if (OnWidgetRefresh() || changed)
    {
        // Cleared before filling, so a change raised during FillGeometry is kept for the next
        // call.
        changed = false;
        geometry->Clear();
        FillGeometry(*geometry->vertices, *geometry->uvs, *geometry->colors);
        if (geometry->get_hasVertices())
        {
            const Vector2 shift = get_pivotShift();
            const Vector2 size = get_sizeScale();
            // The pivot shift is in local units and so precedes the transform, which goes from
            // local to world to panel space.
            geometry->ApplyPivotShift(Vector3(shift.x * size.x, shift.y * size.y, 0.0f));
            geometry->ApplyTransform(worldToPanel * get_transformCache()->get_localToWorldMatrix());
        }
        return true;
    }
    if (geometry->get_hasVertices() && parentMoved)
        geometry->ApplyTransform(worldToPanel * get_transformCache()->get_localToWorldMatrix());
    return false;
}

void UIWidget::AppendToBuffers(GrowableList<Vector3>& vertices, GrowableList<Vector2>& uvs,
                               GrowableList<OrvexEngine::Color32>& colors, GrowableList<Vector3>* normals,
                               GrowableList<OrvexEngine::Vector4>* tangents)
{
    geometry->AppendToBuffers(vertices, uvs, colors, normals, tangents);
}

void UIWidget::OnEnable()
{
    // Starts afresh after every enabling; the panel is found again by Start or by a later Update.
    changed = true;
    if (!get_keepsMaterial())
        material = nullptr;
    panel = nullptr;
}

void UIWidget::Start()
{
    // Runs before attaching, so that a material it assigns is there when AttachToPanel asks for
    // one.
    OnWidgetStart();
    AttachToPanel();
}

void UIWidget::Update()
{
    SyncLayer();
    // Tries again each frame, which covers a material or panel that turns up late.
    if (!panel)
        AttachToPanel();
    Ref<OrvexEngine::Transform> transform = get_transformCache();
    const Vector3 scale = transform->get_localScale();
    if (scale.z != 1.0f)
        transform->set_localScale(Vector3(scale.x, scale.y, 1.0f));
}

void UIWidget::OnDisable()
{
    if (get_keepsMaterial())
    {
        if (panel)
            panel->UnregisterWidget(Ref<UIWidget>(this));
    }
    else
        set_material(nullptr);
    // set_material returns early when the material is already null, so the panel is cleared here
    // for both branches.
    panel = nullptr;
}

void UIWidget::OnDestroy()
{
    LeavePanel();
}

BRISOL_REGISTER(UINode, "Bilm", "")
void UINode::Bind(brisol::ClassBuilder<UINode>& c)
{
    c.Field("visibleState", &UINode::visibleState);
    c.Field("nodeTransform", &UINode::nodeTransform);
    c.Field("widget", &UINode::widget);
    c.Field("wasVisible", &UINode::wasVisible);
    c.Field("lastPosition", &UINode::lastPosition);
    c.Field("lastRotation", &UINode::lastRotation);
    c.Field("lastScale", &UINode::lastScale);
    c.Field("changeFlag", &UINode::changeFlag);
    c.Field("nodeObject", &UINode::nodeObject);
}

// Needs a non-null transform. Its current local pose becomes the baseline for the first
// HasChanged.
void UINode::ctor(Ref<OrvexEngine::Transform> transform)
{
    visibleState = -1;
    changeFlag = -1;
    nodeTransform = transform;
    lastPosition = transform->get_localPosition();
    lastRotation = transform->get_localRotation();
    lastScale = transform->get_localScale();
    nodeObject = transform->get_gameObject();
}

int32_t UINode::get_visibleState()
{
    // The widget's value takes precedence, and the setter writes to the same place, so the node's
    // own field matters only without a widget.
    return widget ? widget->visibleState : visibleState;
}

void UINode::set_visibleState(int32_t value)
{
    if (widget)
        widget->visibleState = value;
    else
        visibleState = value;
}

// Reports a change of visibility or local pose since the last reported one, and stores the new
// state only when it returns true. Moves made while hidden are ignored, since becoming visible
// counts as a change by itself.
bool UINode::HasChanged()
{
    // A widget with an alpha of 0.001 or less counts as hidden, although it is enabled and active.
    const bool visible =
        UITools::GetActive(nodeObject) && (!widget || (widget->get_enabled() && widget->color.a > 0.001f));
    if (!visible && !wasVisible)
        return false;
    if (visible == wasVisible)
    {
        const Vector3 position = nodeTransform->get_localPosition();
        const OrvexEngine::Quaternion rotation = nodeTransform->get_localRotation();
        const Vector3 scale = nodeTransform->get_localScale();
        if (position == lastPosition && scale == lastScale && rotation == lastRotation)
            return false;
    }
    wasVisible = visible;
    lastPosition = nodeTransform->get_localPosition();
    lastRotation = nodeTransform->get_localRotation();
    lastScale = nodeTransform->get_localScale();
    return true;
}

} // namespace Toolkit
