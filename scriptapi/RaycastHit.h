#pragma once

#include "scriptapi/Collider.h"
#include "scriptapi/Vector3.h"

#include <cstdint>

namespace OrvexEngine
{

// OrvexEngine.RaycastHit: filled by the physics module; the collider is set
// only on a hit.
struct RaycastHit
{
    BRISOL_CLASS(RaycastHit, void)

public:
    Vector3 m_Point;
    Vector3 m_Normal;
    int32_t m_FaceID = 0;
    float m_Distance = 0.0f;
    float m_UV[2] = {0.0f, 0.0f};
    Ref<Collider> m_Collider;

    Vector3 get_point() const { return m_Point; }
    Vector3 get_normal() const { return m_Normal; }
    float get_distance() const { return m_Distance; }
    Ref<Collider> get_collider() const { return m_Collider; }
};

} // namespace OrvexEngine
