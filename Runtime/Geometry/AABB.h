#pragma once

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

#include <limits>

class MinMaxAABB;

// Axis-aligned box as centre and half sizes (extents never negative).
class AABB
{
public:
    Vector3f m_Center;
    Vector3f m_Extent;

    constexpr AABB() = default;
    constexpr AABB(const Vector3f& center, const Vector3f& extent) : m_Center(center), m_Extent(extent) {}
    explicit AABB(const MinMaxAABB& box);

    Vector3f GetMin() const { return m_Center - m_Extent; }
    Vector3f GetMax() const { return m_Center + m_Extent; }

    friend constexpr bool operator==(const AABB&, const AABB&) = default;

    // Centre and extents zero: what bounds queries answer when there is nothing to measure.
    static const AABB zero;
};

inline constexpr AABB AABB::zero(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));

// Axis-aligned box as its two extreme corners. A default box is empty (min at
// +infinity, max at -infinity) so that Encapsulate can grow it from nothing.
class MinMaxAABB
{
public:
    Vector3f m_Min = Vector3f(kInfinity, kInfinity, kInfinity);
    Vector3f m_Max = Vector3f(-kInfinity, -kInfinity, -kInfinity);

    constexpr MinMaxAABB() = default;
    constexpr MinMaxAABB(const Vector3f& min, const Vector3f& max) : m_Min(min), m_Max(max) {}
    explicit MinMaxAABB(const AABB& box) : m_Min(box.GetMin()), m_Max(box.GetMax()) {}

    bool IsValid() const { return m_Min.x <= m_Max.x && m_Min.y <= m_Max.y && m_Min.z <= m_Max.z; }
    Vector3f GetCenter() const { return (m_Min + m_Max) * 0.5f; }
    Vector3f GetExtent() const { return (m_Max - m_Min) * 0.5f; }

    void Encapsulate(const Vector3f& point)
    {
        m_Min = Min(m_Min, point);
        m_Max = Max(m_Max, point);
    }

    friend constexpr bool operator==(const MinMaxAABB&, const MinMaxAABB&) = default;

private:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
};

inline AABB::AABB(const MinMaxAABB& box) : m_Center(box.GetCenter()), m_Extent(box.GetExtent()) {}

// Squared distance from a point to the box; 0 inside.
float AABBSqrDistance(const Vector3f& point, const AABB& box);

// Corner i has +extent on X, Y, Z where bits 0, 1, 2 of i are set.
void GetAABBCorners(const AABB& box, Vector3f corners[8]);
// Corners in ring order: the min face (-,-), (+,-), (+,+), (-,+), then the max face likewise.
void GetMinMaxAABBCorners(const MinMaxAABB& box, Vector3f corners[8]);

// The box that encloses the transformed box (affine part of m).
void TransformAABB(const AABB& box, const Matrix4x4f& m, AABB& out);
// As TransformAABB, but by transforming the eight corners.
void TransformAABBSlow(const AABB& box, const Matrix4x4f& m, AABB& out);
void TransformMinMaxAABB(const MinMaxAABB& box, const Matrix4x4f& m, MinMaxAABB& out);
// Rotate by rotation, then translate by position.
void TransformAABBByQV(const AABB& box, const Vector3f& position, const Quaternionf& rotation, AABB& out);
void InverseTransformAABBByQV(const AABB& box, const Vector3f& position, const Quaternionf& rotation,
                              AABB& out);

bool IsContainedInAABB(const AABB& inner, const AABB& outer);
// Boxes that only touch do not intersect.
bool IntersectAABBAABB(const AABB& a, const AABB& b);
// Boxes that touch intersect.
bool IntersectAABBAABBInclusive(const AABB& a, const AABB& b);
bool IntersectMinMaxAABB(const MinMaxAABB& a, const MinMaxAABB& b);
// On true, overlap is the common box.
bool IntersectionMinMaxAABB(const MinMaxAABB& a, const MinMaxAABB& b, MinMaxAABB& overlap);
