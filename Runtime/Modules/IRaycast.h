#pragma once

#include "Runtime/Geometry/Ray.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Modules/ModuleInterfaces.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>

class Collider;
class GameObject;

// How a scene query treats trigger shapes.
enum QueryTriggerInteraction : int32_t
{
    kQueryTriggerUseGlobal = 0, // the physics manager's queries-hit-triggers setting decides
    kQueryTriggerIgnore = 1,
    kQueryTriggerCollide = 2,
};

// One hit of a ray. Scripts see the same layout with the collider as its
// script object; on this 64-bit build the pointer makes it 48 bytes.
struct RaycastHit
{
    Vector3f point;
    Vector3f normal;
    int32_t faceIndex;      // the mesh's own triangle for a triangle-mesh shape, else -1
    float distance;         // from the ray's origin
    float barycentricU;
    float barycentricV;
    Collider* collider;
};

// One segment of a batched query (the particle system's world collision).
struct ParticleRay
{
    int32_t rayIndex;
    Vector3f start;
    Vector3f end;
    float radius; // carried for the caller; the test ignores it
};

// At most one per segment: the closest hit from start to end.
struct ParticleRayHit
{
    int32_t rayIndex;
    Vector3f point;
    Vector3f normal;
    int32_t colliderInstanceID;
    int32_t bodyInstanceID; // the collider's rigid body, or the collider's own id without one
};

// The scene queries the physics module answers for cameras, flares and
// particles. The module publishes its implementation with SetIRaycast when it
// starts its kit and clears it at kit shutdown; without one GetIRaycast()
// answers null and nothing is hit.
class IRaycast
{
public:
    virtual ~IRaycast() = default;

    // The closest hit of each segment among up to shapeCapacity shapes (static
    // ones, moving ones too with includeDynamic) near the segments; answers the
    // number of hits appended.
    virtual int BatchIntersect(const dynamic_array<ParticleRay>& rays, dynamic_array<ParticleRayHit>& hits,
                               uint32_t layerMask, bool includeDynamic, int shapeCapacity,
                               QueryTriggerInteraction triggerHandling, bool acceptStartInside) = 0;
    // The closest hit within maxDistance; ray.direction is unit length.
    virtual bool Raycast(const Ray& ray, float maxDistance, uint32_t layerMask,
                         QueryTriggerInteraction triggerHandling, RaycastHit& hit) = 0;
    // Every hit within maxDistance, nearest first, appended to hits.
    virtual void RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                            QueryTriggerInteraction triggerHandling, dynamic_array<RaycastHit>& hits) = 0;
    // The game object a hit reports: the collider's rigid body's, else the
    // collider's own; null for a hit without a collider.
    virtual GameObject* GetHitOwner(const RaycastHit& hit) = 0;
};
