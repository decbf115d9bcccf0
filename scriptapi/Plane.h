#pragma once

#include "scriptapi/Ray.h"

namespace OrvexEngine
{

// OrvexEngine.Plane: a unit normal and the signed distance from the origin.
struct Plane
{
    BRISOL_CLASS(Plane, void)

public:
    Vector3 m_Normal;
    float m_Distance = 0.0f;

    Plane() = default;
    // The distance uses the normal as given, before it is normalised.
    Plane(Vector3 inNormal, Vector3 inPoint)
        : m_Normal(Vector3::Normalize(inNormal)), m_Distance(-Vector3::Dot(inNormal, inPoint))
    {
    }

    Vector3 get_normal() const { return m_Normal; }
    float get_distance() const { return m_Distance; }
    // The distance along the ray to the plane; false (enter 0) for a ray
    // parallel to it, false (enter negative) for a plane behind it.
    bool Raycast(Ray ray, float& enter) const;
};

static_assert(sizeof(Plane) == 16);

} // namespace OrvexEngine
