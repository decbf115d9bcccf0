/*
 * Evaluates cubic Bezier curves between path nodes, and creates and links those nodes. GetPoint
 * and GetTangent pick the next neighbour, the Between forms gather the four control points, and
 * the one-dimensional functions do the arithmetic for each axis. Positions and tangents are read
 * at each call, so moving a node changes the answers that follow.
 */
#include "game/objects/PathNode.h"

#include "platform/brisol/Ref.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Transform.h"

namespace Game
{
namespace
{
constexpr float kPi = 3.1415927f;
constexpr float kCreatedNodeSpacing = 3.0f;
constexpr char kNodeObjectName[] = "PathNode";

using brisol::Ref;
using OrvexEngine::Vector3;

const PathNode& Checked(const Ref<PathNode>& node)
{
    if (node.IsNull())
        brisol::RaiseNullReferenceOnAccess();
    return *node.Get();
}
} // namespace

BRISOL_REGISTER(PathNode, "Bilm", "Game")
void PathNode::Bind(brisol::ClassBuilder<PathNode>& c)
{
    c.Field("Next", &PathNode::Next);
    c.Field("Prev", &PathNode::Prev);
    c.Field("OutTangent", &PathNode::OutTangent);
    c.Field("InTangent", &PathNode::InTangent);
    c.Field("ShowHandles", &PathNode::ShowHandles);
    c.Field("ShowCurve", &PathNode::ShowCurve);
}

void PathNode::ctor()
{
    OutTangent = Vector3(3.0f, 0.0f, 0.0f);
    InTangent = Vector3(-3.0f, 0.0f, 0.0f);
    ShowHandles = true;
    ShowCurve = true;
}

Vector3 PathNode::GetPosition(const Ref<PathNode>& node)
{
    Checked(node);
    return node->get_transform()->get_position();
}

Vector3 PathNode::GetOutControlPoint(const Ref<PathNode>& node)
{
    return node->get_transform()->TransformPoint(Checked(node).OutTangent);
}

Vector3 PathNode::GetInControlPoint(const Ref<PathNode>& node)
{
    return node->get_transform()->TransformPoint(Checked(node).InTangent);
}

float PathNode::BezierPoint1D(float a, float b, float c, float d, float t)
{
    // The cubic multiplied out in powers of t and nested, giving a at t = 0 and d at t = 1. With a
    // = 0, b = 0, c = 3, d = 3 and t = 0.5 the inner brackets come to 6, then 3, and the result is
    // 1.5. t is not clamped.
    return a + t * (3 * b - 3 * a + t * (3 * c - 6 * b + 3 * a + t * (3 * b + d - 3 * c - a)));
}

float PathNode::BezierDerivative1D(float a, float b, float c, float d, float t)
{
    // Slope of the same cubic, from 3(b - a) at t = 0 to 3(d - c) at t = 1. With a = 0, b = 0, c =
    // 3, d = 3 and t = 0.5 it is 4.5, so the result is not of unit length.
    return (3 * b - 3 * a) + t * ((6 * a - 12 * b + 6 * c) + t * (9 * b + 3 * d - 9 * c - 3 * a));
}

Vector3 PathNode::BezierPoint(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t)
{
    return Vector3(BezierPoint1D(p0.x, p1.x, p2.x, p3.x, t), BezierPoint1D(p0.y, p1.y, p2.y, p3.y, t),
                   BezierPoint1D(p0.z, p1.z, p2.z, p3.z, t));
}

Vector3 PathNode::BezierDerivative(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t)
{
    return Vector3(BezierDerivative1D(p0.x, p1.x, p2.x, p3.x, t),
                   BezierDerivative1D(p0.y, p1.y, p2.y, p3.y, t),
                   BezierDerivative1D(p0.z, p1.z, p2.z, p3.z, t));
}

Vector3 PathNode::GetPoint(const Ref<PathNode>& node, float t)
{
    if (Checked(node).Next.IsNull())
        return GetPosition(node);
    return GetPointBetween(node, node->Next, t);
}

Vector3 PathNode::GetTangent(const Ref<PathNode>& node, float t)
{
    if (Checked(node).Next.IsNull())
        return GetPosition(node);
    return GetTangentBetween(node, node->Next, t);
}

Vector3 PathNode::GetPointBetween(const Ref<PathNode>& a, const Ref<PathNode>& b, float t)
{
    // The curve leaves a by its out handle and enters b by its in handle, so swapping a and b
    // generally gives another curve, not the same one reversed.
    return BezierPoint(GetPosition(a), GetOutControlPoint(a), GetInControlPoint(b), GetPosition(b), t);
}

Vector3 PathNode::GetTangentBetween(const Ref<PathNode>& a, const Ref<PathNode>& b, float t)
{
    return BezierDerivative(GetPosition(a), GetOutControlPoint(a), GetInControlPoint(b), GetPosition(b), t);
}

void PathNode::Link(const Ref<PathNode>& a, const Ref<PathNode>& b)
{
    Checked(a);
    a->SetNext(b);
}

void PathNode::SetNext(const Ref<PathNode>& next)
{
    // Raises before either link is written, so a null next leaves the chain as it was and cannot
    // serve to cut it.
    Checked(next);
    Next = next;
    next->Prev = Ref<PathNode>(this);
}

Ref<PathNode> PathNode::CreateNext()
{
    Ref<OrvexEngine::GameObject> holder =
        brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8(kNodeObjectName));
    Ref<OrvexEngine::Transform> own = get_transform();
    Ref<OrvexEngine::Transform> placed = holder->get_transform();
    // The tangent's length drops out: one of length 6 still places the node 3 units away.
    placed->set_position(own->get_position() + OutTangent.get_normalized() * kCreatedNodeSpacing);
    placed->set_rotation(own->get_rotation());
    placed->set_parent(own->get_parent());
    Ref<PathNode> created = holder->AddComponent<PathNode>();
    SetNext(created);
    created->OutTangent = OutTangent;
    created->InTangent = InTangent;
    return created;
}

void PathNode::UpdateOutHandle()
{
    if (Next.IsNull())
        return;
    const float distance = Vector3::Distance(GetPosition(Ref<PathNode>(this)), GetPosition(Next));
    // Keeps the direction and sets the length in proportion to the gap: nodes 6.28 apart give a
    // handle about 2 long.
    OutTangent = OutTangent.get_normalized() * distance / kPi;
}

// To fit one segment, call this on its far node and UpdateOutHandle on its near one; each changes
// its own node alone.
void PathNode::UpdateInHandle()
{
    if (Prev.IsNull())
        return;
    const float distance = Vector3::Distance(GetPosition(Ref<PathNode>(this)), GetPosition(Prev));
    InTangent = InTangent.get_normalized() * distance / kPi;
}
} // namespace Game
