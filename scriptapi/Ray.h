#pragma once

#include "scriptapi/Vector3.h"

namespace OrvexEngine
{

// OrvexEngine.Ray: origin then direction, 24 bytes; crosses to the engine by
// address. Native ray queries normalise the direction themselves.
struct Ray
{
    BRISOL_CLASS(Ray, void)

public:
    Vector3 origin;
    Vector3 direction;

    Ray() = default;
    constexpr Ray(Vector3 inOrigin, Vector3 inDirection) : origin(inOrigin), direction(inDirection) {}

    Vector3 get_origin() const { return origin; }
    Vector3 get_direction() const { return direction; }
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
