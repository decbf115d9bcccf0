/*
 * Measures a piece model and stores the result on its layout component: the ordered waypoints, the
 * path length, the mesh counts, the radius and the protected nodes. Bake runs the whole pass; it
 * collects the waypoints before it sums the path, and calls Measure for the counts and the radius.
 * The waypoints and measurements come from the root passed in, while the protected nodes and the
 * animation cleanup work on the component's own object.
 */
#include "game/track/PieceLayout.h"

#include "game/gameplay/Environment.h"
#include "game/track/TrackKeys.h"
#include "game/objects/PathNode.h"
#include "game/track/TrackMarker.h"
#include "platform/brisol/New.h"
#include "scriptapi/Animation.h"
#include "scriptapi/Bounds.h"
#include "scriptapi/Debug.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Mesh.h"
#include "scriptapi/MeshFilter.h"
#include "scriptapi/Renderer.h"

#include <algorithm>
#include <cctype>

namespace Game
{
namespace
{
std::string Lowered(std::string text)
{
    // The unsigned parameter matters: tolower is undefined for negative values, which bytes of
    // non-ASCII names can be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string NameOf(const Ref<OrvexEngine::Object>& object)
{
    // The object itself must not be null; only a missing name is turned into an empty text.
    const Ref<brisol::String> name = object->get_name();
    return name.IsNull() ? std::string() : name->ToUTF8();
}

// Walks the node and everything below it, parents before children. A node counts only if its name
// holds the fragment and it carries the marker component; its children are searched either way.
template <typename Marker>
void CollectMarkers(const Ref<OrvexEngine::Transform>& node, const std::string& fragment, bool ignoreCase,
                    const Ref<PieceLayout::TransformList>& target)
{
    const std::string name = NameOf(node);
    const bool named = ignoreCase ? Lowered(name).find(Lowered(fragment)) != std::string::npos
                                  : name.find(fragment) != std::string::npos;
    if (named && !node->GetComponent<Marker>().IsNull())
        target->Add(node);
    for (int32_t i = 0; i < node->get_childCount(); ++i)
        CollectMarkers<Marker>(node->GetChild(i), fragment, ignoreCase, target);
}

template <typename T>
Ref<brisol::List<Ref<T>>> ComponentsUnder(const Ref<OrvexEngine::GameObject>& root)
{
    Ref<brisol::List<Ref<T>>> found = brisol::New<brisol::List<Ref<T>>>();
    root->get_transform()->GetComponentsInChildren<T>(true, found);
    return found;
}
} // namespace

// The two marker types bind no members. Their presence on a node is all that CollectMarkers asks
// for.
BRISOL_REGISTER(ProtectedObjectMarker, "Bilm", "Game")
void ProtectedObjectMarker::Bind(brisol::ClassBuilder<ProtectedObjectMarker>&) {}
BRISOL_REGISTER(ProtectedMarker, "Bilm", "Game")
void ProtectedMarker::Bind(brisol::ClassBuilder<ProtectedMarker>&) {}

BRISOL_REGISTER(PieceLayout, "Bilm", "Game")
void PieceLayout::Bind(brisol::ClassBuilder<PieceLayout>& c)
{
    c.Field("Waypoints", &PieceLayout::Waypoints);
    c.Field("BranchWaypoints", &PieceLayout::BranchWaypoints);
    c.Field("ProtectedObjects", &PieceLayout::ProtectedObjects);
    c.Field("ProtectedMarkers", &PieceLayout::ProtectedMarkers);
    c.Field("PathLength", &PieceLayout::PathLength);
    c.Field("Radius", &PieceLayout::Radius);
    c.Field("VertexCount", &PieceLayout::VertexCount);
    c.Field("TriangleCount", &PieceLayout::TriangleCount);
    c.Field("PickupStartOffset", &PieceLayout::PickupStartOffset);
    c.Field("CameraOffsets", &PieceLayout::CameraOffsets);
    c.Field("CameraRailStart", &PieceLayout::CameraRailStart);
    c.Method<&PieceLayout::get_Radius>("get_Radius");
}

GameLogger& PieceLayout::Logger()
{
    static GameLogger logger("PieceLayout");
    return logger;
}

// Adds the children named prefix plus a, b, c and so on, in letter order whatever their order in
// the model. The first gap ends the search: with a, b and d present only a and b are added. One
// container gives at most 26.
void PieceLayout::CollectLettered(const Ref<OrvexEngine::Transform>& container, const std::string& prefix,
                                  const Ref<TransformList>& target)
{
    for (char letter = 'a'; letter <= 'z'; ++letter)
    {
        const Ref<OrvexEngine::Transform> child =
            container->Find(brisol::NewStringFromUTF8((prefix + letter).c_str()));
        if (child.IsNull())
            return;
        target->Add(child);
    }
}

void PieceLayout::Bake(Ref<OrvexEngine::GameObject> root)
{
    const std::string rootName = NameOf(root);
    Logger().Info("Baking the layout of " + rootName);
    if (Waypoints.IsNull())
        Waypoints = brisol::New<TransformList>();
    // Emptied first, so that a second bake does not add the same waypoints again.
    Waypoints->Clear();
    const Ref<OrvexEngine::Transform> top = root->get_transform();
    // The second container's waypoints follow the first's in the same list, and its letters start
    // again at a. The order of the two names therefore sets the order of the path.
    for (const char* name : {TrackKeys::kWaypointContainer, TrackKeys::kSecondWaypointContainer})
    {
        if (const Ref<OrvexEngine::Transform> container = FindChildRecursive(top, name); !container.IsNull())
            CollectLettered(container, TrackKeys::kWaypointPrefix, Waypoints);
    }
    // A model without a branch container leaves BranchWaypoints as it was.
    if (const Ref<OrvexEngine::Transform> branch = FindChildRecursive(top, TrackKeys::kBranchContainer);
        !branch.IsNull())
    {
        if (BranchWaypoints.IsNull())
            BranchWaypoints = brisol::New<TransformList>();
        BranchWaypoints->Clear();
        CollectLettered(branch, TrackKeys::kWaypointPrefix, BranchWaypoints);
    }
    Measure(root);
    // The sum of straight steps between neighbouring main waypoints; the branch is not included.
    // Points at 0, 10 and 25 along one axis give 10 + 15 = 25, and fewer than two points give 0.
    PathLength = 0.0f;
    for (int32_t i = 1; i < Waypoints->get_Count(); ++i)
    {
        const OrvexEngine::Vector3 step =
            Waypoints->get_Item(i)->get_position() - Waypoints->get_Item(i - 1)->get_position();
        // The limit is on the squared length, so it means points closer than 0.00001. The waypoint
        // is reported but stays in the list.
        if (OrvexEngine::Vector3::SqrMagnitude(step) < 1e-10f)
            Logger().Error("Duplicated waypoint in " + NameOf(get_gameObject()));
        PathLength += step.get_magnitude();
    }
    ProtectedObjects = brisol::New<TransformList>();
    ProtectedMarkers = brisol::New<TransformList>();
    // Object markers are matched by name without regard to case, the other markers with exact
    // case.
    CollectMarkers<ProtectedObjectMarker>(get_transform(), TrackKeys::kProtectedFragment, true,
                                          ProtectedObjects);
    CollectMarkers<ProtectedMarker>(get_transform(), TrackKeys::kProtectedFragment, false, ProtectedMarkers);
    // Animation components without clips only cost updates.
    const Ref<brisol::List<Ref<OrvexEngine::Animation>>> animations =
        ComponentsUnder<OrvexEngine::Animation>(get_gameObject());
    // The components were gathered into a separate list, so destroying one does not shift the
    // entries still to be visited.
    for (int32_t i = 0; i < animations->get_Count(); ++i)
    {
        const Ref<OrvexEngine::Animation> animation = animations->get_Item(i);
        if (animation->GetClipCount() == 0)
            OrvexEngine::Object::DestroyImmediate(animation);
    }
}

// Can be run again on its own, as the counts restart at 0 and the radius is overwritten.
void PieceLayout::Measure(Ref<OrvexEngine::GameObject> root)
{
    VertexCount = 0;
    TriangleCount = 0;
    const Ref<brisol::List<Ref<OrvexEngine::MeshFilter>>> filters =
        ComponentsUnder<OrvexEngine::MeshFilter>(root);
    for (int32_t i = 0; i < filters->get_Count(); ++i)
    {
        const Ref<OrvexEngine::MeshFilter> filter = filters->get_Item(i);
        if (!IsPresent(filter) || NameOf(filter).find(TrackKeys::kUncountedFragment) != std::string::npos)
            continue;
        const Ref<OrvexEngine::Mesh> mesh = filter->get_sharedMesh();
        if (mesh.IsNull())
            continue;
        // Counted per filter: a mesh shared by two filters adds its vertices and triangles twice.
        VertexCount += mesh->get_vertexCount();
        // The array holds three indices per triangle, so 36 entries make 12 triangles.
        TriangleCount += static_cast<int32_t>(mesh->get_triangles()->GetLength() / 3);
    }
    // Empty bounds at the origin until the first renderer.
    OrvexEngine::Bounds bounds(OrvexEngine::Vector3(0.0f, 0.0f, 0.0f),
                               OrvexEngine::Vector3(0.0f, 0.0f, 0.0f));
    bool started = false;
    const Ref<brisol::List<Ref<OrvexEngine::Renderer>>> renderers =
        ComponentsUnder<OrvexEngine::Renderer>(root);
    for (int32_t i = 0; i < renderers->get_Count(); ++i)
    {
        const Ref<OrvexEngine::Renderer> renderer = renderers->get_Item(i);
        if (!IsPresent(renderer) || NameOf(renderer).find(TrackKeys::kUnboundedFragment) != std::string::npos)
            continue;
        const OrvexEngine::Bounds b = renderer->get_bounds();
        // The first renderer replaces the starting bounds. Growing them instead would always pull
        // the origin into the box, even for a model that lies away from it.
        if (!started)
            bounds = b;
        else
        {
            bounds.Encapsulate(b.get_min());
            bounds.Encapsulate(b.center);
            bounds.Encapsulate(b.get_max());
        }
        started = true;
    }
    // The larger distance from the origin, not from the box centre, of the minimum and maximum
    // corners. Corners at (-3, 0, -4) and (6, 0, 8) lie 5 and 10 away, so the radius is 10.
    // Without any renderer it is 0.
    Radius = std::max(bounds.get_max().get_magnitude(), bounds.get_min().get_magnitude());
    // Too large a radius is only logged; the value is kept as measured.
    if (Radius > kRadiusWarning)
        OrvexEngine::Debug::LogWarning(brisol::NewStringFromUTF8(
            ("Piece model " + NameOf(root) + " reaches past the view walk's reach: radius " +
             std::to_string(Radius))
                .c_str()));
}

} // namespace Game
