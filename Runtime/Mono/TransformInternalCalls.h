/*
 * Declares the functions through which scripts reach a native transform. Each takes the script
 * object first; getters and conversions write through their last pointer, and setters read through
 * theirs, so the caller owns the storage in both directions. Objects come back as
 * ScriptingObjectRef, and a yes or no comes back as a 32-bit integer.
 */
#pragma once

// The native side of OrvexEngine.Transform's internal calls: position,
// rotation and scale in local and world space, the hierarchy, and points and
// directions between the spaces. Records cross by address.

#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>

// Used only by pointer here, so forward declarations are enough and the math headers stay out.
struct Quaternionf;
struct Vector3f;

namespace TransformInternalCalls
{

void INTERNAL_get_position(brisol::Object* self, Vector3f* value);
void INTERNAL_set_position(brisol::Object* self, const Vector3f* value);
void INTERNAL_get_localPosition(brisol::Object* self, Vector3f* value);
void INTERNAL_set_localPosition(brisol::Object* self, const Vector3f* value);
// Both angle functions use the ZXY order, so they have to change together.
void INTERNAL_get_localEulerAngles(brisol::Object* self, Vector3f* value);
void INTERNAL_set_localEulerAngles(brisol::Object* self, const Vector3f* value);
void INTERNAL_get_rotation(brisol::Object* self, Quaternionf* value);
void INTERNAL_set_rotation(brisol::Object* self, const Quaternionf* value);
void INTERNAL_get_localRotation(brisol::Object* self, Quaternionf* value);
void INTERNAL_set_localRotation(brisol::Object* self, const Quaternionf* value);
void INTERNAL_get_localScale(brisol::Object* self, Vector3f* value);
void INTERNAL_set_localScale(brisol::Object* self, const Vector3f* value);
// Has no setter, unlike the local scale.
void INTERNAL_get_lossyScale(brisol::Object* self, Vector3f* value);
ScriptingObjectRef get_parentInternal(brisol::Object* self);
// Keeps the world position. Null, or an object that is not a transform, leaves it without a
// parent.
void set_parentInternal(brisol::Object* self, brisol::Object* parent);
// Both write 16 floats, column by column.
void INTERNAL_get_worldToLocalMatrix(brisol::Object* self, float* value);
void INTERNAL_get_localToWorldMatrix(brisol::Object* self, float* value);
void INTERNAL_CALL_TransformPoint(brisol::Object* self, const Vector3f* position, Vector3f* result);
void INTERNAL_CALL_InverseTransformPoint(brisol::Object* self, const Vector3f* position, Vector3f* result);
void INTERNAL_CALL_TransformDirection(brisol::Object* self, const Vector3f* direction, Vector3f* result);
void INTERNAL_CALL_InverseTransformDirection(brisol::Object* self, const Vector3f* direction, Vector3f* result);
// The angle is in radians about a world-space axis.
void INTERNAL_CALL_RotateAround(brisol::Object* self, const Vector3f* axis, float angle);
// Does nothing when the axis is almost zero; otherwise the axis is normalized first.
void INTERNAL_CALL_RotateAroundLocal(brisol::Object* self, const Vector3f* axis, float angle);
// Leaves the rotation unchanged when the target coincides with the transform's position.
void INTERNAL_CALL_LookAt(brisol::Object* self, const Vector3f* worldPosition, const Vector3f* worldUp);
int32_t get_childCount(brisol::Object* self);
// Raises a script exception for an index below zero or not below the child count.
ScriptingObjectRef GetChild(brisol::Object* self, int32_t index);
ScriptingObjectRef Find(brisol::Object* self, brisol::String* name);
int32_t IsChildOf(brisol::Object* self, brisol::Object* parent);

} // namespace TransformInternalCalls
