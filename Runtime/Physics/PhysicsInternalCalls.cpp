/*
 * Serves the physics calls made from scripts: it converts the arguments, forwards to a component
 * or to the raycast interface, and converts the result back. Instance calls resolve the script
 * object afresh each time and keep nothing between calls. Vectors, rotations and bounds cross by
 * pointer, and booleans cross as int32_t through the ScriptingBool conversions. Both ray queries
 * normalise the direction first and copy native hits into the script layout last.
 */
#include "Runtime/Physics/PhysicsInternalCalls.h"

#include "Runtime/Modules/IRaycast.h"
#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/SphereCollider.h"

namespace
{
// Compared with the length itself, not its square.
constexpr float kShortestDirection = 1e-5f;

// The unit direction, or false for one too short to point anywhere.
bool UnitDirection(const Vector3f& direction, Vector3f& unit)
{
    const float length = Magnitude(direction);
    // Written as a negated greater-than so that a NaN length is refused too; a plain <= test would
    // let it through. For example, (0, 0, 5) has length 5 and gives (0, 0, 1), while (0, 0,
    // 0.000001) is refused and leaves unit unwritten.
    if (!(length > kShortestDirection))
        return false;
    unit = direction / length;
    return true;
}

// Copies a native hit field by field and swaps the native collider for its script wrapper. It
// writes every field of ScriptingRaycastHit, so a field added there needs a line here. The two
// barycentric values travel in textureCoordinate.
void FillScriptHit(const RaycastHit& hit, ScriptingRaycastHit& out)
{
    out.point = hit.point;
    out.normal = hit.normal;
    out.faceIndex = hit.faceIndex;
    out.distance = hit.distance;
    out.textureCoordinate = Vector2f(hit.barycentricU, hit.barycentricV);
    out.collider = ScriptingWrapperFor(hit.collider);
}
} // namespace

namespace PhysicsInternalCalls
{
// Collects native hits in a temporary array first, because the script array's size must be known
// when it is created. A missing raycast interface or a too-short direction leaves that array
// empty, so the script gets an array of length zero rather than null.
ScriptingArrayRef Physics_RaycastAll(const Vector3f* origin, const Vector3f* direction, float maxDistance,
                                     int32_t layerMask, int32_t triggerInteraction)
{
    ScriptingClassPtr hitClass = GetScriptingClassOptional("OrvexEngine.dll", "OrvexEngine", "RaycastHit");
    dynamic_array<RaycastHit> hits(kMemTempAlloc);
    Vector3f unit;
    IRaycast* queries = GetIRaycast();
    if (queries != nullptr && UnitDirection(*direction, unit))
        queries->RaycastAll(Ray{*origin, unit}, maxDistance, static_cast<uint32_t>(layerMask),
                            static_cast<QueryTriggerInteraction>(triggerInteraction), hits);
    // The hits keep the order the query delivered them in. If no array could be created, the null
    // reference goes back before any element is addressed.
    ScriptingArrayRef array = ScriptingArrayNew(hitClass, hits.size());
    if (array.Get() == nullptr)
        return array;
    for (size_t i = 0; i < hits.size(); ++i)
        FillScriptHit(hits[i], *static_cast<ScriptingRaycastHit*>(ScriptingArrayGetElementAddress(array.Get(), i)));
    return array;
}

// Returns whether something was hit, as a script boolean, and fills hit only in that case. On a
// miss the collider is null and the other fields keep whatever the caller had in them.
int32_t Physics_Internal_Raycast(const Vector3f* origin, const Vector3f* direction, ScriptingRaycastHit* hit,
                                 float maxDistance, int32_t layerMask, int32_t triggerInteraction)
{
    // Cleared before the early returns, so that no path out of a miss leaves a collider from an
    // earlier query.
    hit->collider = nullptr;
    Vector3f unit;
    IRaycast* queries = GetIRaycast();
    if (queries == nullptr || !UnitDirection(*direction, unit))
        return ScriptingBoolFromNative(false);
    // The query writes to a native local, since the script struct has a different layout and holds
    // a script reference.
    RaycastHit found{};
    if (!queries->Raycast(Ray{*origin, unit}, maxDistance, static_cast<uint32_t>(layerMask),
                          static_cast<QueryTriggerInteraction>(triggerInteraction), found))
        return ScriptingBoolFromNative(false);
    FillScriptHit(found, *hit);
    return ScriptingBoolFromNative(true);
}

void Rigidbody_MovePosition(brisol::Object* self, const Vector3f* position)
{
    ScriptingObjectToNative<Rigidbody>(self)->MovePosition(*position);
}

void Rigidbody_MoveRotation(brisol::Object* self, const Quaternionf* rotation)
{
    ScriptingObjectToNative<Rigidbody>(self)->MoveRotation(*rotation);
}

int32_t Collider_get_enabled(brisol::Object* self)
{
    return ScriptingBoolFromNative(ScriptingObjectToNative<Collider>(self)->GetEnabled());
}

void Collider_set_enabled(brisol::Object* self, int32_t enabled)
{
    ScriptingObjectToNative<Collider>(self)->SetEnabled(ScriptingBoolToNative(enabled));
}

ScriptingObjectRef Collider_get_attachedRigidbody(brisol::Object* self)
{
    return ScriptingWrapperFor(ScriptingObjectToNative<Collider>(self)->GetAttachedRigidbody());
}

void Collider_set_isTrigger(brisol::Object* self, int32_t trigger)
{
    ScriptingObjectToNative<Collider>(self)->SetIsTrigger(ScriptingBoolToNative(trigger));
}

ScriptingObjectRef Collider_get_material(brisol::Object* self)
{
    return ScriptingWrapperFor(ScriptingObjectToNative<Collider>(self)->GetMaterial());
}

void Collider_set_material(brisol::Object* self, brisol::Object* material)
{
    // The two objects resolve differently: self must be a live collider, while the material may be
    // null or destroyed and then becomes an empty PPtr, which selects the default material.
    Collider& collider = *ScriptingObjectToNative<Collider>(self);
    collider.SetMaterial(PPtr<PhysicMaterial>(ScriptingObjectToNativeOrNull<PhysicMaterial>(material)));
}

void Collider_get_bounds(brisol::Object* self, AABB* bounds)
{
    // GetBounds writes straight into the caller's box as centre and extents, not as minimum and
    // maximum corners.
    ScriptingObjectToNative<Collider>(self)->GetBounds(bounds->m_Center, bounds->m_Extent);
}

void BoxCollider_get_center(brisol::Object* self, Vector3f* center)
{
    *center = ScriptingObjectToNative<BoxCollider>(self)->GetCenter();
}

void BoxCollider_set_center(brisol::Object* self, const Vector3f* center)
{
    ScriptingObjectToNative<BoxCollider>(self)->SetCenter(*center);
}

void BoxCollider_get_size(brisol::Object* self, Vector3f* size)
{
    *size = ScriptingObjectToNative<BoxCollider>(self)->GetSize();
}

void BoxCollider_set_size(brisol::Object* self, const Vector3f* size)
{
    ScriptingObjectToNative<BoxCollider>(self)->SetSize(*size);
}

void SphereCollider_get_center(brisol::Object* self, Vector3f* center)
{
    *center = ScriptingObjectToNative<SphereCollider>(self)->GetCenter();
}

void SphereCollider_set_center(brisol::Object* self, const Vector3f* center)
{
    ScriptingObjectToNative<SphereCollider>(self)->SetCenter(*center);
}

void SphereCollider_set_radius(brisol::Object* self, float radius)
{
    ScriptingObjectToNative<SphereCollider>(self)->SetRadius(radius);
}
} // namespace PhysicsInternalCalls
