#pragma once

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Geometry/Plane.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"

#include <cstdint>
#include <vector>

// A fixed-capacity list of convex polygons stored one after another. Clipping
// works on the stack, so the capacity is fixed: what does not fit is refused.
class ConvexPolygonList
{
public:
    static constexpr int kMaxPolygons = 128;
    static constexpr int kMaxVertices = 256;
    // A polygon's vertex count is one byte.
    static constexpr int kMaxVerticesPerPolygon = 255;

    void Clear()
    {
        m_PolygonCount = 0;
        m_VertexCount = 0;
    }
    // False, and the list unchanged, when the polygon does not fit.
    bool AddPolygon(const Vector3f* vertices, int count);

    int GetPolygonCount() const { return m_PolygonCount; }
    int GetVertexCount() const { return m_VertexCount; }

    // Calls visit(vertices, count) for each polygon in order.
    template <typename Visitor>
    void ForEachPolygon(Visitor&& visit) const
    {
        int first = 0;
        for (int i = 0; i < m_PolygonCount; ++i)
        {
            visit(m_Vertices + first, static_cast<int>(m_PolygonSizes[i]));
            first += m_PolygonSizes[i];
        }
    }

private:
    uint8_t m_PolygonSizes[kMaxPolygons];
    Vector3f m_Vertices[kMaxVertices];
    int m_PolygonCount = 0;
    int m_VertexCount = 0;
};

// Where clipping planes cut polygon edges; the caller uses them to close the cut.
struct CapPoints
{
    static constexpr int kCapacity = 255;

    Vector3f points[kCapacity];
    int count = 0;

    // False, and nothing stored, when full.
    bool Add(const Vector3f& point)
    {
        if (count >= kCapacity)
            return false;
        points[count++] = point;
        return true;
    }
};

// Sutherland-Hodgman: keeps the part of a convex polygon on the plane's positive
// side. At most outCapacity vertices are written (a convex polygon needs
// vertexCount + 1); every cut point is also added to caps. A polygon of fewer
// than three vertices yields none. Returns whether any vertex remains.
bool ClipPolygonAgainstPlane(int vertexCount, const Vector3f* vertices, const Plane& plane, int& outCount,
                             Vector3f* outVertices, int outCapacity, CapPoints& caps);

// The points of the frustum clipped by the box, each followed by where a ray from
// it against the direction leaves the box: the hull that a directional light's
// shadow casters must lie in. Appends nothing when the frustum misses the box.
void CalculateFocusedHull(const Vector3f corners[8], const Vector3f& direction, const MinMaxAABB& box,
                          std::vector<Vector3f>& out);

// Grows bounds (which the caller initialises) by the polygons, clipped by the
// plane and projected by m with a perspective divide; x and y stay within -1..1.
void ProjectPolygonsToBounds(const ConvexPolygonList& polygons, const Plane& plane, const Matrix4x4f& m,
                             MinMaxAABB& bounds);
