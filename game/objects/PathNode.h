#pragma once

// PathNode: one point of a smooth path through a track piece. Nodes chain
// into a list; between two linked nodes the path is a cubic Bezier curve
// whose inner control points are the nodes' tangents taken as points in the
// nodes' own frames, so rotating or scaling a node turns its handles.

#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Vector3.h"

namespace Game
{
class PathNode : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(PathNode, OrvexEngine::MonoBehaviour)

public:
    using Vector3 = OrvexEngine::Vector3;

    void ctor();

    static Vector3 GetPosition(const brisol::Ref<PathNode>& node);
    static Vector3 GetOutControlPoint(const brisol::Ref<PathNode>& node);
    static Vector3 GetInControlPoint(const brisol::Ref<PathNode>& node);

    static Vector3 BezierPoint(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t);
    static float BezierPoint1D(float a, float b, float c, float d, float t);
    static Vector3 BezierDerivative(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t);
    static float BezierDerivative1D(float a, float b, float c, float d, float t);

    // On the segment from the node to its next one; a node without a next
    // node answers its own position for both.
    static Vector3 GetPoint(const brisol::Ref<PathNode>& node, float t);
    static Vector3 GetTangent(const brisol::Ref<PathNode>& node, float t);
    // On the segment from a to b, whatever their links.
    static Vector3 GetPointBetween(const brisol::Ref<PathNode>& a, const brisol::Ref<PathNode>& b, float t);
    static Vector3 GetTangentBetween(const brisol::Ref<PathNode>& a, const brisol::Ref<PathNode>& b, float t);

    static void Link(const brisol::Ref<PathNode>& a, const brisol::Ref<PathNode>& b);
    void SetNext(const brisol::Ref<PathNode>& next);
    // A new node 3 units along the out tangent, same rotation and parent,
    // linked after this one and carrying its tangents.
    brisol::Ref<PathNode> CreateNext();
    // Rescale the tangent to the distance to that neighbour over pi.
    void UpdateOutHandle();
    void UpdateInHandle();

    brisol::Ref<PathNode> Next;
    brisol::Ref<PathNode> Prev;
    Vector3 OutTangent;
    Vector3 InTangent;
    bool ShowHandles = true;
    bool ShowCurve = true;
};
} // namespace Game
