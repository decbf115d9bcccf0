/*
 * Exposes the plane's fields and getters to scripts and intersects a ray with the plane by solving
 * the plane equation for the ray parameter.
 */
#include "scriptapi/Plane.h"

#include "scriptapi/Mathf.h"

namespace OrvexEngine
{

BRISOL_REGISTER(Plane, "OrvexEngine", "OrvexEngine")
void Plane::Bind(brisol::ClassBuilder<Plane>& c)
{
    c.Field("m_Normal", &Plane::m_Normal);
    c.Field("m_Distance", &Plane::m_Distance);
    c.Method<&Plane::get_normal>("get_normal");
    c.Method<&Plane::get_distance>("get_distance");
}

bool Plane::Raycast(Ray ray, float& enter) const
{
    const float vdot = Vector3::Dot(ray.m_Direction, m_Normal);
    const float ndot = -Vector3::Dot(ray.m_Origin, m_Normal) - m_Distance;
    if (Mathf::Approximately(vdot, 0.0f))
    {
        enter = 0.0f;
        return false;
    }
    // Origin (0,5,0), direction (0,-1,0), normal (0,1,0) and distance 0 give vdot -1, ndot -5 and
    // enter 5. Direction (0,-2,0) gives 2.5, because enter counts in lengths of the direction. A
    // ray that starts on the plane gets 0 and false.
    enter = ndot / vdot;
    return enter > 0.0f;
}

} // namespace OrvexEngine
