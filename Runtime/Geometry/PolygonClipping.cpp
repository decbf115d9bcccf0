/*
 * Clips convex polygons against planes, and builds on that to cut a frustum by a box and to bound
 * projected polygons. CalculateFocusedHull runs the frustum's faces through six planes,
 * alternating between two lists, then extends each surviving vertex to the box along the
 * direction. Each cut also leaves points in CapPoints, from which the opened body is closed. A
 * distance of zero counts as inside, so a vertex lying on a plane is kept.
 */
#include "Runtime/Geometry/PolygonClipping.h"

#include "Runtime/Geometry/Intersection.h"

#include <cmath>
#include <utility>

bool ConvexPolygonList::AddPolygon(const Vector3f* vertices, int count)
{
    // All limits are checked before anything is written, which is what leaves the list unchanged
    // on refusal. The limit of 255 also keeps the cast to one byte below lossless.
    if (count < 0 || count > kMaxVerticesPerPolygon || m_PolygonCount >= kMaxPolygons ||
        m_VertexCount + count > kMaxVertices)
        return false;
    for (int i = 0; i < count; ++i)
        m_Vertices[m_VertexCount + i] = vertices[i];
    m_PolygonSizes[m_PolygonCount++] = static_cast<uint8_t>(count);
    m_VertexCount += count;
    return true;
}

// With the square (0,0), (2,0), (2,2), (0,2) and a plane keeping x >= 1, the edges yield the cut
// (1,0), then (2,0), (2,2) and the cut (1,2); the last edge lies outside and adds nothing.
bool ClipPolygonAgainstPlane(int vertexCount, const Vector3f* vertices, const Plane& plane, int& outCount,
                             Vector3f* outVertices, int outCapacity, CapPoints& caps)
{
    outCount = 0;
    if (vertexCount <= 2)
        return false;

    auto emit = [&](const Vector3f& v)
    {
        if (outCount < outCapacity)
            outVertices[outCount++] = v;
    };
    auto emitCut = [&](const Vector3f& from, const Vector3f& to)
    {
        Vector3f cut;
        if (IntersectSegmentPlane(from, to, plane, cut))
        {
            emit(cut);
            caps.Add(cut);
        }
    };

    // Walk each edge start -> end, the last edge closing back to vertex 0.
    bool startOutside = plane.GetDistanceToPoint(vertices[0]) < 0.0f;
    for (int i = 0; i < vertexCount; ++i)
    {
        const Vector3f& start = vertices[i];
        const Vector3f& end = vertices[(i + 1) % vertexCount];
        const bool endOutside = plane.GetDistanceToPoint(end) < 0.0f;
        if (!startOutside && !endOutside)
            emit(end);
        else if (!startOutside && endOutside)
            emitCut(start, end);
        else if (startOutside && !endOutside)
        {
            // The cut goes before the end vertex to keep the polygon's order; start itself is
            // outside and is dropped.
            emitCut(start, end);
            emit(end);
        }
        startOutside = endOutside;
    }
    return outCount > 0;
}

namespace
{
// Where the ray p - s·direction (s >= 0) leaves the box, by the slab method.
bool RayExitFromBox(const Vector3f& p, const Vector3f& direction, const MinMaxAABB& box, float& exit)
{
    // Starting at 0 rather than at a negative value rules out crossings behind p.
    float enter = 0.0f;
    exit = 1e30f;
    for (int axis = 0; axis < 3; ++axis)
    {
        const float c = direction[axis];
        if (c < -1e-10f || c > 1e-10f)
        {
            // For p.x = 2, a box from 0 to 10 and c = 1 the crossings are 2 and -8; swapped, they
            // leave enter at 0 and exit at 2, which is the point x = 0.
            float near = (p[axis] - box.m_Min[axis]) / c;
            float far = (p[axis] - box.m_Max[axis]) / c;
            if (near > far)
                std::swap(near, far);
            enter = std::fmax(enter, near);
            exit = std::fmin(exit, far);
            if (enter > exit)
                return false;
        }
        else if (p[axis] < box.m_Min[axis] || p[axis] > box.m_Max[axis])
        {
            return false;
        }
    }
    return true;
}
} // namespace

void CalculateFocusedHull(const Vector3f corners[8], const Vector3f& direction, const MinMaxAABB& box,
                          std::vector<Vector3f>& out)
{
    const Vector3f& lo = box.m_Min;
    const Vector3f& hi = box.m_Max;
    // Each normal points into the box, so the positive side that the clip keeps is the inside:
    // with lo.y = 2 a point at y = 5 has distance 3.
    const Plane boxPlanes[6] = {Plane(0, 1, 0, -lo.y), Plane(0, -1, 0, hi.y), Plane(1, 0, 0, -lo.x),
                                Plane(-1, 0, 0, hi.x), Plane(0, 0, 1, -lo.z), Plane(0, 0, -1, hi.z)};
    // Every edge of the frustum belongs to two faces, so its cut can enter caps twice and out can
    // hold repeated points.
    static constexpr int kFaces[6][4] = {{0, 1, 2, 3}, {7, 6, 5, 4}, {0, 3, 7, 4},
                                         {1, 5, 6, 2}, {4, 5, 1, 0}, {6, 7, 3, 2}};

    ConvexPolygonList buffers[2];
    for (const auto& face : kFaces)
    {
        const Vector3f quad[4] = {corners[face[0]], corners[face[1]], corners[face[2]], corners[face[3]]};
        buffers[0].AddPolygon(quad, 4);
    }

    int current = 0;
    for (int p = 0; p < 6; ++p)
    {
        const ConvexPolygonList& source = buffers[current];
        ConvexPolygonList& target = buffers[1 - current];
        target.Clear();
        CapPoints caps;
        Vector3f clipped[ConvexPolygonList::kMaxVerticesPerPolygon];
        source.ForEachPolygon(
            [&](const Vector3f* vertices, int count)
            {
                int clippedCount = 0;
                if (ClipPolygonAgainstPlane(count, vertices, boxPlanes[p], clippedCount, clipped,
                                            ConvexPolygonList::kMaxVerticesPerPolygon, caps))
                    target.AddPolygon(clipped, clippedCount);
            });
        // Nothing has been appended to out yet, so a frustum that misses the box leaves it as it
        // was.
        if (target.GetPolygonCount() == 0)
            return;
        // The cut points close the body where this plane sliced it; the last
        // plane's cut needs no closing since no later plane clips it.
        if (p < 5 && caps.count > 0)
            target.AddPolygon(caps.points, caps.count);
        current = 1 - current;
    }

    const ConvexPolygonList& body = buffers[current];
    out.reserve(out.size() + 2 * static_cast<size_t>(body.GetVertexCount()));
    body.ForEachPolygon(
        [&](const Vector3f* vertices, int count)
        {
            for (int i = 0; i < count; ++i)
            {
                const Vector3f& p = vertices[i];
                out.push_back(p);
                float exit;
                // Rounding can leave a clipped vertex just outside the box; it may then go out
                // without an exit point.
                if (RayExitFromBox(p, direction, box, exit))
                    out.push_back(p - direction * exit);
            }
        });
}

void ProjectPolygonsToBounds(const ConvexPolygonList& polygons, const Plane& plane, const Matrix4x4f& m,
                             MinMaxAABB& bounds)
{
    polygons.ForEachPolygon(
        [&](const Vector3f* vertices, int count)
        {
            CapPoints caps;
            Vector3f clipped[ConvexPolygonList::kMaxVerticesPerPolygon + 1];
            int clippedCount = 0;
            ClipPolygonAgainstPlane(count, vertices, plane, clippedCount, clipped,
                                    ConvexPolygonList::kMaxVerticesPerPolygon + 1, caps);
            for (int i = 0; i < clippedCount; ++i)
            {
                const Vector4f p = m.MultiplyVector4(Vector4f(clipped[i], 1.0f));
                // A w too close to zero to divide by contributes the origin instead.
                bounds.Encapsulate(std::fabs(p.w) > 1e-7f ? p.xyz() / p.w : Vector3f::zero);
            }
        });
    bounds.m_Min.x = std::fmax(bounds.m_Min.x, -1.0f);
    bounds.m_Min.y = std::fmax(bounds.m_Min.y, -1.0f);
    bounds.m_Max.x = std::fmin(bounds.m_Max.x, 1.0f);
    bounds.m_Max.y = std::fmin(bounds.m_Max.y, 1.0f);
}
