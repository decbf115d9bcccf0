/*
 * Widgets enter through RegisterWidget, which hangs them on a tree of nodes mirroring the
 * transforms between widget and panel. Setters and widget calls mostly just leave marks, such as
 * flags and a queue of changed materials, and LateUpdate works these off in a fixed order. It
 * refreshes the matrix, detects movement and visibility, rebuilds geometry, sorts by depth,
 * refills the draw calls of queued materials and finally places them. The node map and the node
 * list describe the same set and must change together. Draw calls live on separate objects that
 * the panel creates and has to destroy itself.
 */
#include "toolkit/UIPanel.h"

#include "platform/brisol/New.h"
#include "scriptapi/Application.h"
#include "scriptapi/Debug.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Screen.h"
#include "scriptapi/Time.h"
#include "toolkit/SpringPosition.h"
#include "toolkit/ToolkitLiterals.h"
#include "toolkit/UICamera.h"
#include "toolkit/UIMath.h"
#include "toolkit/UITools.h"

#include <algorithm>
#include <string>

BRISOL_REGISTER_ENUM(Toolkit::PanelInspectMode, "Bilm", "", "PanelInspectMode")
{
    c.Value("Hidden", Toolkit::PanelInspectMode::Hidden);
    c.Value("Basic", Toolkit::PanelInspectMode::Basic);
    c.Value("DrawCallObjects", Toolkit::PanelInspectMode::DrawCallObjects);
}

namespace Toolkit
{

using brisol::Ref;
using OrvexEngine::Material;
using OrvexEngine::Time;
using OrvexEngine::Transform;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;
using OrvexEngine::Vector4;

namespace
{

// Compared with squared distances, so it stands for a change of about 0.00001 in length.
constexpr float kMinimumDifference = 9.9999994e-11f;
// Culling waits this long after the clip area moves, so scrolling does not
// re-cull every frame.
constexpr float kCullingPause = 0.15f;

// The engine's logging and naming calls here take managed strings, so native text is converted
// first.
Ref<brisol::String> Text(const std::string& utf8)
{
    return brisol::NewStringFromUTF8(utf8.c_str());
}

float SquaredDistance(Vector4 a, Vector4 b)
{
    const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z, w = a.w - b.w;
    return x * x + y * y + z * z + w * w;
}

std::string HierarchyOf(const Ref<OrvexEngine::GameObject>& gameObject)
{
    return UITools::GetHierarchy(gameObject)->ToUTF8();
}

} // namespace

BRISOL_REGISTER(UIPanel, "Bilm", "")
void UIPanel::Bind(brisol::ClassBuilder<UIPanel>& c)
{
    c.Field("withNormals", &UIPanel::withNormals);
    c.Field("depthPrepass", &UIPanel::depthPrepass);
    c.Field("staticWidgets", &UIPanel::staticWidgets);
    c.Field("inspectMode", &UIPanel::inspectMode);
    c.Field("clipMode", &UIPanel::clipMode);
    c.Field("clipArea", &UIPanel::clipArea);
    c.Field("clipFeather", &UIPanel::clipFeather);
    c.Field("widgets", &UIPanel::widgets);
    c.Field("changedMaterials", &UIPanel::changedMaterials);
    c.Field("drawCalls", &UIPanel::drawCalls);
    c.Field("vertices", &UIPanel::vertices);
    c.Field("normals", &UIPanel::normals);
    c.Field("tangents", &UIPanel::tangents);
    c.Field("uvs", &UIPanel::uvs);
    c.Field("colors", &UIPanel::colors);
    c.Field("transformCache", &UIPanel::transformCache);
    c.Field("uiCamera", &UIPanel::uiCamera);
    c.Method<&UIPanel::Start>("Start");
    c.Method<&UIPanel::OnEnable>("OnEnable");
    c.Method<&UIPanel::OnDisable>("OnDisable");
    c.Method<&UIPanel::LateUpdate>("LateUpdate");
}

// Creates the lists that the other methods use without a null check. The layer starts at -1, a
// value that Start or the first LateUpdate replaces with the object's real layer.
void UIPanel::ctor()
{
    inspectMode = PanelInspectMode::Basic;
    clipFeather = Vector2(40.0f, 40.0f);
    widgets = brisol::New<GrowableList<Ref<UIWidget>>>();
    changedMaterials = brisol::New<GrowableList<Ref<Material>>>();
    drawCalls = brisol::New<GrowableList<Ref<UIDrawCall>>>();
    vertices = brisol::New<GrowableList<Vector3>>();
    normals = brisol::New<GrowableList<Vector3>>();
    tangents = brisol::New<GrowableList<Vector4>>();
    uvs = brisol::New<GrowableList<Vector2>>();
    colors = brisol::New<GrowableList<OrvexEngine::Color32>>();
    layer = -1;
    worldToLocal = OrvexEngine::Matrix4x4::identity;
}

Ref<Transform> UIPanel::get_transformCache()
{
    if (!transformCache)
        transformCache = get_transform();
    return transformCache;
}

// Existing draw call objects are switched off, given their new flags and switched on again. Hidden
// and Basic share the same flags, so moving between those two changes nothing but the stored mode.
void UIPanel::set_inspectMode(PanelInspectMode value)
{
    if (inspectMode == value)
        return;
    inspectMode = value;
    const int32_t flags = value == PanelInspectMode::DrawCallObjects ? Literals::kShownDrawCallHideFlags
                                                                     : Literals::kHiddenDrawCallHideFlags;
    Ref<GrowableList<Ref<UIDrawCall>>> calls = get_drawCalls();
    for (int32_t index = 0; index < calls->count; ++index)
    {
        Ref<OrvexEngine::GameObject> owner = calls->get_Item(index)->get_gameObject();
        UITools::SetActiveSelf(owner, false);
        owner->set_hideFlags(flags);
        UITools::SetActiveSelf(owner, true);
    }
}

// A new mode can change the visibility of widgets that did not move, so rebuildAll makes the next
// DetectChanges test them again. The draw calls get the mode at once, without waiting for
// LateUpdate.
void UIPanel::set_clipMode(ClipMode value)
{
    if (clipMode == value)
        return;
    rebuildAll = true;
    clipMode = value;
    SyncDrawCalls();
}

void UIPanel::set_clipArea(Vector4 value)
{
    if (SquaredDistance(value, clipArea) < kMinimumDifference)
        return;
    // The first move sets a time that has practically passed already, so culling goes on. Later
    // moves pause it: one at 10.00 s holds culling off until after 10.15 s, and each further move
    // pushes that end back.
    cullTime = cullTime == 0.0f ? 0.001f : Time::get_realtimeSinceStartup() + kCullingPause;
    rebuildAll = true;
    clipArea = value;
    SyncDrawCalls();
}

// Needs no rebuildAll, because the culling bounds come from clipArea alone and the feather does
// not enter them.
void UIPanel::set_clipFeather(Vector2 value)
{
    const float x = value.x - clipFeather.x, y = value.y - clipFeather.y;
    if (x * x + y * y < kMinimumDifference)
        return;
    clipFeather = value;
    SyncDrawCalls();
}

// Drops entries whose object is gone before handing out the list. It walks backwards so that
// RemoveAt does not shift entries still to be visited. The result is the panel's own list, not a
// copy, and DrawCallFor relies on that when it adds to it.
Ref<GrowableList<Ref<UIDrawCall>>> UIPanel::get_drawCalls()
{
    for (int32_t index = drawCalls->count - 1; index >= 0; --index)
        if (!drawCalls->get_Item(index))
            drawCalls->RemoveAt(index);
    return drawCalls;
}

Ref<UINode> UIPanel::NodeFor(const Ref<Transform>& transform)
{
    if (!transform)
        return nullptr;
    const auto found = m_NodeByTransform.find(transform->GetInstanceID());
    return found == m_NodeByTransform.end() ? nullptr : found->second;
}

bool UIPanel::WatchesTransform(const Ref<Transform>& transform)
{
    return transform == get_transformCache() || NodeFor(transform);
}

// Gives a node to the transform and to each ancestor below the panel, stopping at the first one
// that has a node already. With panel > A > B, tracking B makes nodes for B and A and returns B's;
// a later sibling of B gets one new node and stops at A. The result is null for a transform
// outside the panel and for the panel's own transform.
Ref<UINode> UIPanel::TrackTransform(Ref<Transform> transform)
{
    if (!transform)
        return nullptr;
    const Ref<Transform> own = get_transformCache();
    Ref<UINode> first;
    bool isStart = true;
    for (Ref<Transform> walk = transform; walk && walk != own; walk = walk->get_parent())
    {
        if (Ref<UINode> existing = NodeFor(walk))
        {
            if (isStart)
                first = existing;
            break;
        }
        // A walk that reaches the top without meeting the panel found a
        // transform outside its hierarchy: nothing is tracked.
        Ref<Transform> ancestor = walk->get_parent();
        // The way up is checked before the node is made, so a transform outside the panel leaves
        // no half-built chain behind.
        while (ancestor && ancestor != own && !NodeFor(ancestor))
            ancestor = ancestor->get_parent();
        if (!ancestor)
            return nullptr;
        Ref<UINode> node = brisol::New<UINode>(walk);
        m_Nodes.push_back(node);
        m_NodeByTransform[walk->GetInstanceID()] = node;
        if (isStart)
            first = node;
        isStart = false;
    }
    return first;
}

// Takes the node out of both containers, and an unknown id is ignored. The map entry goes last
// because the list search still reads the node through it.
void UIPanel::RemoveNode(int32_t transformID)
{
    const auto found = m_NodeByTransform.find(transformID);
    if (found == m_NodeByTransform.end())
        return;
    m_Nodes.erase(std::find(m_Nodes.begin(), m_Nodes.end(), found->second));
    m_NodeByTransform.erase(found);
}

// After the transform's own node, ancestors lose theirs as long as they have a single child, since
// that child is the branch just left. For panel > A > B with B as A's only child, both nodes go;
// if A has a second child, A keeps its node. Transform children are counted here, not nodes.
void UIPanel::UntrackTransform(Ref<Transform> transform)
{
    if (!transform)
        return;
    RemoveNode(transform->GetInstanceID());
    const Ref<Transform> own = get_transformCache();
    for (Ref<Transform> parent = transform->get_parent();
         parent && parent != own && NodeFor(parent) && parent->get_childCount() < 2;
         parent = parent->get_parent())
        RemoveNode(parent->GetInstanceID());
}

// Keeps each material in the queue once, so LateUpdate does not fill the same draw call twice in a
// pass.
void UIPanel::AddChangedMaterial(const Ref<Material>& material)
{
    for (int32_t index = 0; index < changedMaterials->count; ++index)
        if (changedMaterials->get_Item(index) == material)
            return;
    changedMaterials->Add(material);
    changed = true;
}

void UIPanel::RegisterWidget(Ref<UIWidget> widget)
{
    Ref<UINode> node = TrackTransform(widget->get_transformCache());
    if (!node)
    {
        const std::string message = std::string(Literals::kNoRootMessagePrefix) +
                                    HierarchyOf(widget->get_gameObject()) + Literals::kNoRootMessageSuffix;
        OrvexEngine::Debug::LogError(Text(message), widget->get_gameObject());
        return;
    }
    // The node is tied to the widget even when the widget is listed already. OnEnable depends on
    // this, because OnDisable clears the nodes but keeps the widget list.
    node->widget = widget;
    if (widgets->Contains(widget))
        return;
    widgets->Add(widget);
    AddChangedMaterial(widget->get_material());
    depthChanged = true;
    widgetsAdded = true;
}

// The node must be read before UntrackTransform removes it, since its state tells whether the
// widget was on show and its material needs a refill. The result is true for any widget that is
// not null, whether it was listed or not.
bool UIPanel::UnregisterWidget(Ref<UIWidget> widget)
{
    if (!widget)
        return false;
    Ref<UINode> node = NodeFor(widget->get_transformCache());
    if (node && node->get_visibleState() == 1)
        AddChangedMaterial(widget->get_material());
    if (node)
        UntrackTransform(widget->get_transformCache());
    widgets->Remove(widget);
    // Lets LateUpdate run once more even if the list is now empty, so that the draw call of the
    // last widget can be removed.
    widgetsRemoved = true;
    return true;
}

// With resort set, the widgets are also sorted by depth again before the next refill, for changes
// that affect drawing order. A null material is ignored, and then no sort is requested either.
void UIPanel::MarkMaterialChanged(Ref<Material> material, bool resort)
{
    if (!material)
        return;
    if (resort)
        depthChanged = true;
    AddChangedMaterial(material);
}

// Calls that read the same time reuse the last result; a time of zero always refreshes. LateUpdate
// calls it first because RebuildWidgets uses worldToLocal without refreshing it.
void UIPanel::RefreshMatrix()
{
    const float now = Time::get_realtimeSinceStartup();
    if (now != 0.0f && now == matrixTime)
        return;
    matrixTime = now;
    worldToLocal = get_transformCache()->get_worldToLocalMatrix();
    if (clipMode == ClipMode::None)
        return;
    Vector2 size(clipArea.z, clipArea.w);
    // A zero width or height means the full pixel size of the camera, or of the screen if there is
    // no camera. With clipArea (0, 0, 400, 0) and 600 pixels of height, the bounds run from (-200,
    // -300) to (200, 300).
    if (size.x == 0.0f)
        size.x = static_cast<float>(uiCamera ? uiCamera->get_pixelWidth() : OrvexEngine::Screen::get_width());
    if (size.y == 0.0f)
        size.y =
            static_cast<float>(uiCamera ? uiCamera->get_pixelHeight() : OrvexEngine::Screen::get_height());
    const Vector2 centre(clipArea.x, clipArea.y);
    clipMin = Vector2(centre.x - size.x / 2.0f, centre.y - size.y / 2.0f);
    clipMax = Vector2(centre.x + size.x / 2.0f, centre.y + size.y / 2.0f);
}

// Points exactly on the edge of the clip area count as shown. Without clipping, every point does.
bool UIPanel::ShowsPoint(Vector3 worldPosition)
{
    if (clipMode == ClipMode::None)
        return true;
    RefreshMatrix();
    const Vector3 local = worldToLocal.MultiplyPoint3x4(worldPosition);
    return !(local.x < clipMin.x || local.y < clipMin.y || local.x > clipMax.x || local.y > clipMax.y);
}

// Compares the box around the four corners, in panel space, with the clip bounds. A rotated shape
// can therefore count as shown when just its box overlaps. Call it with clipping on: without it,
// RefreshMatrix leaves clipMin and clipMax as they were.
bool UIPanel::ShowsCorners(Vector3 a, Vector3 b, Vector3 c, Vector3 d)
{
    RefreshMatrix();
    const Vector3 corners[4] = {worldToLocal.MultiplyPoint3x4(a), worldToLocal.MultiplyPoint3x4(b),
                                worldToLocal.MultiplyPoint3x4(c), worldToLocal.MultiplyPoint3x4(d)};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vector3& corner : corners)
    {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return !(maxX < clipMin.x || maxY < clipMin.y || minX > clipMax.x || minY > clipMax.y);
}

bool UIPanel::ShowsWidget(const Ref<UIWidget>& widget)
{
    if (!widget || !widget->get_enabled() || !UITools::GetActive(widget->get_gameObject()) ||
        widget->get_alpha() < 0.001f)
        return false;
    if (clipMode == ClipMode::None)
        return true;
    // The pivot shift is a fraction of the size and gives the left and top edges. Size (100, 40)
    // with shift (-0.5, 0.5) gives a start of (-50, 20), so the widget covers x from -50 to 50 and
    // y from -20 to 20 before it goes to world space.
    const Vector2 size = widget->get_sizeScale();
    const Vector2 pivotShift = widget->get_pivotShift();
    const Vector2 shift(pivotShift.x * size.x, pivotShift.y * size.y);
    const OrvexEngine::Matrix4x4 toWorld = widget->get_transformCache()->get_localToWorldMatrix();
    return ShowsCorners(toWorld.MultiplyPoint3x4(Vector3(shift.x + size.x, shift.y - size.y, 0.0f)),
                        toWorld.MultiplyPoint3x4(Vector3(shift.x + size.x, shift.y, 0.0f)),
                        toWorld.MultiplyPoint3x4(Vector3(shift.x, shift.y - size.y, 0.0f)),
                        toWorld.MultiplyPoint3x4(Vector3(shift.x, shift.y, 0.0f)));
}

// Marks nodes as moved, then settles each widget's visibility and queues the materials affected.
// In changeFlag, 1 means changed, 0 unchanged, and -1 not known yet because an ancestor may have
// moved.
void UIPanel::DetectChanges()
{
    changed = false;
    const bool cull = Time::get_realtimeSinceStartup() > cullTime;
    bool transformsChanged = false;
    // Static widgets are not checked for movement on each pass, just when a widget was added or
    // culling switched on or off.
    if (!staticWidgets || widgetsAdded || cull != wasCulling)
    {
        // Ids are collected first because RemoveNode erases from the list this loop is walking.
        std::vector<int32_t> removed;
        for (const Ref<UINode>& node : m_Nodes)
        {
            if (!node->nodeTransform)
                removed.push_back(node->nodeTransform.IsNull() ? 0 : node->nodeTransform->GetInstanceID());
            else if (node->HasChanged())
            {
                node->changeFlag = 1;
                transformsChanged = true;
            }
            else
                node->changeFlag = -1;
        }
        for (int32_t transformID : removed)
            RemoveNode(transformID);
    }
    // While culling is paused, widgets count as visible without a test, so all of them must be
    // tested once it resumes.
    if (cull && !wasCulling)
        rebuildAll = true;
    // Nothing here can have altered visibility, so the widget pass is skipped. Flags left at -1 do
    // no harm, as RebuildWidgets looks for 1 and then resets them.
    if (!rebuildAll && !transformsChanged && !forceVisibility)
    {
        wasCulling = cull;
        rebuildAll = false;
        widgetsAdded = false;
        return;
    }
    for (const Ref<UINode>& node : m_Nodes)
    {
        if (!node->widget)
            continue;
        int32_t visible = 1;
        if (cull || transformsChanged)
        {
            if (node->changeFlag == -1)
                node->changeFlag = ResolveChangeFlag(node);
            // With culling on, the clip test runs just for changed nodes or a full rebuild, and
            // other nodes keep their stored state. With culling paused, visible stays 1.
            if (cull)
                visible = rebuildAll || node->changeFlag == 1 ? (ShowsWidget(node->widget) ? 1 : 0)
                                                              : node->get_visibleState();
        }
        // A switch between shown and hidden counts as a change, so the geometry is rebuilt even if
        // the widget did not move. A node with neither kind of change is left alone.
        if (visible != node->get_visibleState())
            node->changeFlag = 1;
        else if (node->changeFlag != 1)
            continue;
        // A widget that was hidden and stays hidden contributes no vertices, so its material needs
        // no refill. One that has just become hidden goes on, so that its draw call is refilled
        // without it.
        if (visible != 1 && node->get_visibleState() == 0)
            continue;
        node->set_visibleState(visible);
        AddChangedMaterial(node->widget->get_material());
    }
    wasCulling = cull;
    rebuildAll = false;
    widgetsAdded = false;
}

// Climbs to the nearest ancestor with a known flag and takes that answer, or 0 if the chain of
// nodes ends first. With A > B > C, A at 1 and the others at -1, asking for C returns 1 and also
// writes 1 to B; the caller stores it in C. Siblings then find the answer without climbing as far.
int32_t UIPanel::ResolveChangeFlag(const Ref<UINode>& node)
{
    if (node->changeFlag != -1)
        return node->changeFlag;
    std::vector<Ref<UINode>> climbed;
    int32_t result = 0;
    for (Ref<Transform> parent = node->nodeTransform->get_parent(); parent; parent = parent->get_parent())
    {
        Ref<UINode> above = NodeFor(parent);
        if (!above)
            break;
        if (above->changeFlag != -1)
        {
            result = above->changeFlag;
            break;
        }
        climbed.push_back(above);
    }
    for (const Ref<UINode>& each : climbed)
        each->changeFlag = result;
    return result;
}

// Queues the material of each visible widget whose geometry was rebuilt, so it must run before
// LateUpdate works through the queue.
void UIPanel::RebuildWidgets()
{
    for (const Ref<UINode>& node : m_Nodes)
    {
        if (node->get_visibleState() == 1 && node->widget &&
            node->widget->RebuildGeometry(worldToLocal, node->changeFlag == 1, withNormals))
            AddChangedMaterial(node->widget->get_material());
    }
    // Flags are cleared after the whole pass. A 1 left behind would count as a new change later,
    // above all with static widgets, whose scan is often skipped.
    for (const Ref<UINode>& node : m_Nodes)
        node->changeFlag = 0;
}

// Gathers the visible widgets of one material into the shared buffers and uploads them as one
// mesh. Widgets are appended in list order, which is why LateUpdate sorts by depth first.
void UIPanel::FillDrawCall(const Ref<Material>& material)
{
    for (int32_t index = widgets->count - 1; index >= 0; --index)
        if (!widgets->get_Item(index))
            widgets->RemoveAt(index);
    // Null tells AppendToBuffers and Upload that normals and tangents are not wanted.
    GrowableList<Vector3>* outNormals = withNormals ? normals.Get() : nullptr;
    GrowableList<Vector4>* outTangents = withNormals ? tangents.Get() : nullptr;
    for (int32_t index = 0; index < widgets->count; ++index)
    {
        const Ref<UIWidget> widget = widgets->get_Item(index);
        if (widget->visibleState != 1 || widget->get_material() != material)
            continue;
        if (NodeFor(widget->get_transformCache()))
            widget->AppendToBuffers(*vertices, *uvs, *colors, outNormals, outTangents);
        else
            OrvexEngine::Debug::LogError(
                Text(std::string(Literals::kNoNodeMessage) + HierarchyOf(widget->get_gameObject())),
                Ref<brisol::Object>(this));
    }
    // With nothing left to draw, the draw call goes away. The lookup passes false so that none is
    // created just to be destroyed.
    if (vertices->count == 0)
    {
        if (Ref<UIDrawCall> existing = DrawCallFor(material, false))
        {
            drawCalls->Remove(existing);
            UITools::DestroyImmediate(existing->get_gameObject());
        }
    }
    else if (Ref<UIDrawCall> drawCall = DrawCallFor(material, true))
    {
        drawCall->set_depthPrepass(depthPrepass);
        drawCall->Upload(*vertices, outNormals, outTangents, *uvs, *colors);
    }
    // The buffers are shared by all materials, so they must be empty before the next call or its
    // mesh would include these vertices.
    vertices->Clear();
    normals->Clear();
    tangents->Clear();
    uvs->Clear();
    colors->Clear();
}

// Returns the existing draw call for the material, which keeps them at one per material. If there
// is none, it makes one when create is set and the material is not null, and returns null
// otherwise.
Ref<UIDrawCall> UIPanel::DrawCallFor(const Ref<Material>& material, bool create)
{
    Ref<GrowableList<Ref<UIDrawCall>>> calls = get_drawCalls();
    for (int32_t index = 0; index < calls->count; ++index)
    {
        Ref<UIDrawCall> drawCall = calls->get_Item(index);
        if (drawCall->material == material)
            return drawCall;
    }
    if (!create || !material)
        return nullptr;
    const std::string name = std::string(Literals::kDrawCallNamePrefix) + material->get_name()->ToUTF8() +
                             Literals::kDrawCallNameSuffix;
    Ref<OrvexEngine::GameObject> owner = brisol::New<OrvexEngine::GameObject>(Text(name));
    // The object now outlives scene loads, so the panel must destroy it: FillDrawCall does so when
    // it has no vertices, and OnDisable does so for the rest.
    OrvexEngine::Object::DontDestroyOnLoad(owner);
    owner->set_layer(get_gameObject()->get_layer());
    Ref<UIDrawCall> drawCall = owner->AddComponent<UIDrawCall>();
    drawCall->material = material;
    calls->Add(drawCall);
    return drawCall;
}

// Hands the clip settings and the panel's placement to each draw call. The clip area goes over as
// centre and half size, with half the screen standing in for a zero: (10, 20, 400, 0) on a screen
// 600 high gives a half size of (200, 300).
void UIPanel::SyncDrawCalls()
{
    Vector2 centre(0.0f, 0.0f);
    Vector2 half(0.0f, 0.0f);
    if (clipMode != ClipMode::None)
    {
        centre = Vector2(clipArea.x, clipArea.y);
        half = Vector2(clipArea.z / 2.0f, clipArea.w / 2.0f);
    }
    if (half.x == 0.0f)
        half.x = static_cast<float>(OrvexEngine::Screen::get_width()) / 2.0f;
    if (half.y == 0.0f)
        half.y = static_cast<float>(OrvexEngine::Screen::get_height()) / 2.0f;
    const Vector3 shifted = UIMath::HalfPixelOffset(Vector3(centre.x, centre.y, 0.0f));
    const Ref<Transform> own = get_transformCache();
    Ref<GrowableList<Ref<UIDrawCall>>> calls = get_drawCalls();
    for (int32_t index = 0; index < calls->count; ++index)
    {
        Ref<UIDrawCall> drawCall = calls->get_Item(index);
        drawCall->set_clipMode(clipMode);
        drawCall->clipArea = Vector4(shifted.x, shifted.y, half.x, half.y);
        drawCall->clipFeather = clipFeather;
        drawCall->set_depthPrepass(depthPrepass);
        Ref<Transform> transform = drawCall->get_transformCache();
        // Geometry is built in panel space but the draw call objects are not children of the
        // panel, so its world position, rotation and scale are copied across. Having no parent,
        // they can take the world scale as their local scale.
        transform->set_position(own->get_position());
        transform->set_rotation(own->get_rotation());
        transform->set_localScale(own->get_lossyScale());
    }
}

Vector3 UIPanel::ConstrainOffset(Vector2 contentMin, Vector2 contentMax)
{
    Vector2 half(clipArea.z / 2.0f, clipArea.w / 2.0f);
    // Soft edges fade the content, so the feather is taken off each side. An area of 400 by 300
    // around the origin with a feather of 40 leaves x from -160 to 160 and y from -110 to 110.
    if (clipMode == ClipMode::SoftEdge)
    {
        half.x -= clipFeather.x;
        half.y -= clipFeather.y;
    }
    const Vector2 areaMin(clipArea.x - half.x, clipArea.y - half.y);
    const Vector2 areaMax(clipArea.x + half.x, clipArea.y + half.y);
    const Vector2 offset = UIMath::FitOffset(contentMin, contentMax, areaMin, areaMax);
    return Vector3(offset.x, offset.y, 0.0f);
}

bool UIPanel::KeepInsideClip(const Ref<Transform>& target, OrvexEngine::Bounds& bounds, bool immediate)
{
    const Vector3 low = bounds.get_min();
    const Vector3 high = bounds.get_max();
    const Vector3 offset = ConstrainOffset(Vector2(low.x, low.y), Vector2(high.x, high.y));
    if (Vector3::Magnitude(offset) == 0.0f)
        return false;
    // The immediate move also shifts the caller's bounds to match, and stops a running spring that
    // would pull the target away again. The spring path leaves the bounds unchanged.
    if (immediate)
    {
        target->set_localPosition(target->get_localPosition() + offset);
        bounds.center = bounds.center + offset;
        if (Ref<SpringPosition> spring = target->GetComponent<SpringPosition>())
            spring->set_enabled(false);
        return true;
    }
    Ref<SpringPosition> spring =
        SpringPosition::Begin(target->get_gameObject(), target->get_localPosition() + offset, 13.0f);
    // The goal was computed from the local position, so the spring has to work in local space too.
    spring->useWorldSpace = false;
    spring->useRealTime = true;
    return true;
}

// Runs the whole update pass before returning, so the draw calls are current without waiting for
// the end of the frame.
void UIPanel::ForceRefresh()
{
    get_gameObject()->SendMessage(Text(Literals::kRefreshMessage),
                                  OrvexEngine::SendMessageOptions::DontRequireReceiver);
    LateUpdate();
}

// Finds the nearest panel, starting with the transform itself. If there is none and create is set,
// one is added to the topmost ancestor: for Root > Window > Label, Root gets it and passes its
// layer down. A transform without a parent gets null, not a new panel.
Ref<UIPanel> UIPanel::Locate(Ref<Transform> transform, bool create)
{
    Ref<Transform> top;
    for (Ref<Transform> walk = transform; walk; walk = walk->get_parent())
    {
        if (Ref<UIPanel> found = walk->GetComponent<UIPanel>())
            return found;
        top = walk;
    }
    if (!create || !top || top == transform)
        return nullptr;
    Ref<UIPanel> made = top->get_gameObject()->AddComponent<UIPanel>();
    SetLayerRecursive(top, top->get_gameObject()->get_layer());
    return made;
}

// Sets the layer of everything below the transform, but not of the transform itself. A child with
// its own panel is skipped along with its whole branch.
void UIPanel::SetLayerRecursive(const Ref<Transform>& transform, int32_t layer)
{
    const int32_t children = transform->get_childCount();
    for (int32_t index = 0; index < children; ++index)
    {
        Ref<Transform> child = transform->GetChild(index);
        if (child->GetComponent<UIPanel>())
            continue;
        child->get_gameObject()->set_layer(layer);
        SetLayerRecursive(child, layer);
    }
}

void UIPanel::FindUICamera()
{
    Ref<UICamera> handler = UICamera::FindForLayer(layer);
    uiCamera = handler ? handler->get_cachedCamera() : UITools::FindCameraForLayer(layer);
}

void UIPanel::Start()
{
    // The layer must be stored first, because FindUICamera searches by it.
    layer = get_gameObject()->get_layer();
    FindUICamera();
}

// Rebuilds the nodes from the kept widget list. As RegisterWidget queues nothing for widgets
// already listed, forceVisibility is what makes the next pass check them.
void UIPanel::OnEnable()
{
    for (int32_t index = 0; index < widgets->count; ++index)
        if (Ref<UIWidget> widget = widgets->get_Item(index))
            RegisterWidget(widget);
    forceVisibility = true;
}

// Destroys the draw calls and forgets the nodes, but leaves the widget list for OnEnable to
// register again.
void UIPanel::OnDisable()
{
    for (int32_t index = drawCalls->count - 1; index >= 0; --index)
        if (Ref<UIDrawCall> drawCall = drawCalls->get_Item(index))
            UITools::DestroyImmediate(drawCall->get_gameObject());
    drawCalls->Clear();
    changedMaterials->Clear();
    m_Nodes.clear();
    m_NodeByTransform.clear();
}

// The order matters: the steps up to the sort fill the material queue and settle the drawing
// order, and the refill then uses both. SyncDrawCalls comes after the refill so that draw calls
// created in this pass are placed as well.
void UIPanel::LateUpdate()
{
    if (widgets->count == 0 && !widgetsRemoved)
        return;
    widgetsRemoved = false;
    RefreshMatrix();
    DetectChanges();
    const int32_t objectLayer = get_gameObject()->get_layer();
    // A layer change can mean another camera, and the widgets and the separate draw call objects
    // must follow to the new layer.
    if (objectLayer != layer)
    {
        layer = objectLayer;
        FindUICamera();
        SetLayerRecursive(get_transformCache(), layer);
        Ref<GrowableList<Ref<UIDrawCall>>> calls = get_drawCalls();
        for (int32_t index = 0; index < calls->count; ++index)
            calls->get_Item(index)->get_gameObject()->set_layer(layer);
    }
    RebuildWidgets();
    if (depthChanged)
    {
        depthChanged = false;
        widgets->Sort(&UIWidget::CompareByDepth);
    }
    for (int32_t index = 0; index < changedMaterials->count; ++index)
        FillDrawCall(changedMaterials->get_Item(index));
    SyncDrawCalls();
    changedMaterials->Clear();
    forceVisibility = false;
}

} // namespace Toolkit
