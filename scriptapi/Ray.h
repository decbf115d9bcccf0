#pragma once

#include "scriptapi/Vector3.h"

namespace OrvexEngine
{

// OrvexEngine.Ray: origin then direction, 24 bytes.
struct Ray
{
    BRISOL_CLASS(Ray, void)

public:
    Vector3 m_Origin;
    Vector3 m_Direction;

    Ray() = default;
    Ray(Vector3 origin, Vector3 direction) : m_Origin(origin), m_Direction(direction) {}

    Vector3 get_origin() const { return m_Origin; }
    Vector3 get_direction() const { return m_Direction; }
    Vector3 GetPoint(float distance) const { return m_Origin + m_Direction * distance; }
    // "Ray(origin (x, y, z), direction (x, y, z))", two decimals each.
    brisol::Ref<brisol::String> ToString() const;
};

static_assert(sizeof(Ray) == 24);

// How a scene query treats trigger shapes; the values are the engine's.
enum class QueryTriggerInteraction : int32_t
{
    UseGlobal = 0,
    Ignore = 1,
    Collide = 2,
};

} // namespace OrvexEngine

BRISOL_ENUM(OrvexEngine::QueryTriggerInteraction)
