#pragma once

// The native side of the physics classes' internal calls. Instance calls
// resolve the component of the script object they are called on; a null or
// destroyed one raises NullReferenceException. Rays whose direction is no
// longer than 1e-5 hit nothing without asking the kit.

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>

// OrvexEngine.RaycastHit as scripts hold it: the hit with its collider as a
// script object, set only on a hit.
struct ScriptingRaycastHit
{
    Vector3f point;
    Vector3f normal;
    int32_t faceIndex;
    float distance;
    Vector2f textureCoordinate;
    brisol::Ref<brisol::Object> collider;
};

namespace PhysicsInternalCalls
{
// An array of OrvexEngine.RaycastHit, nearest first.
ScriptingArrayRef Physics_RaycastAll(const Vector3f* origin, const Vector3f* direction, float maxDistance,
                                     int32_t layerMask, int32_t triggerInteraction);
int32_t Physics_Internal_Raycast(const Vector3f* origin, const Vector3f* direction, ScriptingRaycastHit* hit,
                                 float maxDistance, int32_t layerMask, int32_t triggerInteraction);

void Rigidbody_MovePosition(brisol::Object* self, const Vector3f* position);
void Rigidbody_MoveRotation(brisol::Object* self, const Quaternionf* rotation);

int32_t Collider_get_enabled(brisol::Object* self);
void Collider_set_enabled(brisol::Object* self, int32_t enabled);
ScriptingObjectRef Collider_get_attachedRigidbody(brisol::Object* self);
void Collider_set_isTrigger(brisol::Object* self, int32_t trigger);
// The material set, or null for the default one.
ScriptingObjectRef Collider_get_material(brisol::Object* self);
// Null or destroyed: the default material.
void Collider_set_material(brisol::Object* self, brisol::Object* material);
// Centre, then extents.
void Collider_get_bounds(brisol::Object* self, AABB* bounds);

void BoxCollider_get_center(brisol::Object* self, Vector3f* center);
void BoxCollider_set_center(brisol::Object* self, const Vector3f* center);
void BoxCollider_get_size(brisol::Object* self, Vector3f* size);
void BoxCollider_set_size(brisol::Object* self, const Vector3f* size);

void SphereCollider_get_center(brisol::Object* self, Vector3f* center);
void SphereCollider_set_center(brisol::Object* self, const Vector3f* center);
void SphereCollider_set_radius(brisol::Object* self, float radius);
} // namespace PhysicsInternalCalls
