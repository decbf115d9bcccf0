#pragma once

// The native side of the value types' internal calls: the vector and
// quaternion math the scripts leave to the engine, and the distance of a
// point to a box. Records cross by address; results go to the last address.

class AABB;
struct Quaternionf;
struct Vector3f;

namespace ValueTypeInternalCalls
{

// t clamped to [0, 1] before interpolating.
void Vector3_INTERNAL_CALL_Slerp(const Vector3f* from, const Vector3f* to, float t, Vector3f* result);
void Quaternion_INTERNAL_CALL_Slerp(const Quaternionf* from, const Quaternionf* to, float t,
                                    Quaternionf* result);
// Angle in degrees; an axis no longer than 1e-6 (or NaN long) gives the identity.
void Quaternion_INTERNAL_CALL_AngleAxis(float angle, const Vector3f* axis, Quaternionf* result);
// Falls back to the turn from +z onto forward; a forward no longer than 1e-5
// logs "Look rotation viewing vector is zero" and gives the identity.
void Quaternion_INTERNAL_CALL_LookRotation(const Vector3f* forward, const Vector3f* up, Quaternionf* result);
// The conjugate; no normalisation.
void Quaternion_INTERNAL_CALL_Inverse(const Quaternionf* rotation, Quaternionf* result);
// Radians, rotation order z, x, y; a quaternion shorter than 1e-5 reads as the identity.
void Quaternion_INTERNAL_CALL_Internal_ToEulerRad(const Quaternionf* rotation, Vector3f* result);
void Quaternion_INTERNAL_CALL_Internal_FromEulerRad(const Vector3f* euler, Quaternionf* result);
// 0 inside the box.
float Bounds_INTERNAL_CALL_Internal_SqrDistance(const AABB* bounds, const Vector3f* point);

} // namespace ValueTypeInternalCalls
