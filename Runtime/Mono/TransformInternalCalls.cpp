/*
 * Carries script calls on a transform over to the native Transform. Each function resolves its
 * script object through Self, calls the matching native method, and writes vectors, quaternions or
 * matrices through the pointer the caller supplied. Most of them only forward; changing the
 * parent, looking at a point, rotating about a local axis and fetching a child also check their
 * input. The file keeps no state of its own beyond two constant limits.
 */
#include "Runtime/Mono/TransformInternalCalls.h"

#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Transform/Transform.h"

#include <cstring>

namespace TransformInternalCalls
{

namespace
{

// An axis of this squared length or less gives no rotation.
constexpr float kMinimumAxisSquaredLength = 0.00001f;
// A direction of this length or less gives no look rotation.
constexpr float kMinimumDirectionLength = 0.00001f;

// The lookup's result is dereferenced at once, so every function here relies on getting a non-null
// pointer from it.
Transform& Self(brisol::Object* self)
{
    return *ScriptingGetNativeTransform(self);
}

// Copies 16 floats, 64 bytes, in the order the matrix stores them; the destination must have room
// for all of them.
void WriteMatrix(const Matrix4x4f& matrix, float* value)
{
    std::memcpy(value, matrix.GetPtr(), sizeof(float) * 16);
}

} // namespace

void INTERNAL_get_position(brisol::Object* self, Vector3f* value)
{
    *value = Self(self).GetPosition();
}

void INTERNAL_set_position(brisol::Object* self, const Vector3f* value)
{
    Self(self).SetPosition(*value);
}

void INTERNAL_get_localPosition(brisol::Object* self, Vector3f* value)
{
    *value = Self(self).GetLocalPosition();
}

void INTERNAL_set_localPosition(brisol::Object* self, const Vector3f* value)
{
    Self(self).SetLocalPosition(*value);
}

// Reads with the same rotation order that the setter uses. If the two orders differed, writing
// back angles just read would turn the transform.
void INTERNAL_get_localEulerAngles(brisol::Object* self, Vector3f* value)
{
    *value = Self(self).GetLocalEulerAngles(kOrderZXY);
}

void INTERNAL_set_localEulerAngles(brisol::Object* self, const Vector3f* value)
{
    Self(self).SetLocalEulerAngles(*value, kOrderZXY);
}

void INTERNAL_get_rotation(brisol::Object* self, Quaternionf* value)
{
    *value = Self(self).GetRotation();
}

// The quaternion is handed on as given; nothing is normalized at this level.
void INTERNAL_set_rotation(brisol::Object* self, const Quaternionf* value)
{
    Self(self).SetRotation(*value);
}

void INTERNAL_get_localRotation(brisol::Object* self, Quaternionf* value)
{
    *value = Self(self).GetLocalRotation();
}

void INTERNAL_set_localRotation(brisol::Object* self, const Quaternionf* value)
{
    Self(self).SetLocalRotation(*value);
}

void INTERNAL_get_localScale(brisol::Object* self, Vector3f* value)
{
    *value = Self(self).GetLocalScale();
}

void INTERNAL_set_localScale(brisol::Object* self, const Vector3f* value)
{
    Self(self).SetLocalScale(*value);
}

void INTERNAL_get_lossyScale(brisol::Object* self, Vector3f* value)
{
    *value = Self(self).GetLossyScale();
}

// The parent pointer goes to the wrapper lookup untested, so a transform without a parent is left
// for that function to answer.
ScriptingObjectRef get_parentInternal(brisol::Object* self)
{
    return ScriptingWrapperFor(Self(self).GetParent());
}

void set_parentInternal(brisol::Object* self, brisol::Object* parent)
{
    Transform& transform = Self(self);
    // Resolved as a general object first, because a script may pass null or a reference whose
    // native object is gone.
    auto* newParent = ScriptingObjectToNativeOrNull<::Object>(parent);
    // The type test has to come before the static_cast, which checks nothing itself. An object
    // that is not a transform is treated like null, so the transform ends up without a parent
    // instead of raising an error.
    transform.SetParent(newParent != nullptr && newParent->IsDerivedFrom(ClassID::Transform)
                            ? static_cast<Transform*>(newParent)
                            : nullptr,
                        Transform::kWorldPositionStays);
}

void INTERNAL_get_worldToLocalMatrix(brisol::Object* self, float* value)
{
    Matrix4x4f matrix;
    // The matrix is filled through the reference and only then copied out to the script's floats.
    Self(self).GetWorldToLocalMatrix(matrix);
    WriteMatrix(matrix, value);
}

void INTERNAL_get_localToWorldMatrix(brisol::Object* self, float* value)
{
    Matrix4x4f matrix;
    Self(self).GetLocalToWorldMatrix(matrix);
    WriteMatrix(matrix, value);
}

void INTERNAL_CALL_TransformPoint(brisol::Object* self, const Vector3f* position, Vector3f* result)
{
    *result = Self(self).TransformPoint(*position);
}

void INTERNAL_CALL_InverseTransformPoint(brisol::Object* self, const Vector3f* position, Vector3f* result)
{
    *result = Self(self).InverseTransformPoint(*position);
}

void INTERNAL_CALL_TransformDirection(brisol::Object* self, const Vector3f* direction, Vector3f* result)
{
    *result = Self(self).TransformDirection(*direction);
}

void INTERNAL_CALL_InverseTransformDirection(brisol::Object* self, const Vector3f* direction,
                                             Vector3f* result)
{
    *result = Self(self).InverseTransformDirection(*direction);
}

void INTERNAL_CALL_RotateAround(brisol::Object* self, const Vector3f* axis, float angle)
{
    Self(self).RotateAround(*axis, angle);
}

void INTERNAL_CALL_RotateAroundLocal(brisol::Object* self, const Vector3f* axis, float angle)
{
    Transform& transform = Self(self);
    // The limit applies to the squared length, so an axis must be longer than about 0.0032. An
    // axis of (0, 0, 2) is turned into (0, 0, 1), while (0.002, 0, 0), with a squared length of
    // 0.000004, leaves the transform as it was. The test also keeps Normalize from dividing by
    // nearly zero.
    if (SqrMagnitude(*axis) > kMinimumAxisSquaredLength)
        transform.RotateAroundLocal(Normalize(*axis), angle);
}

void INTERNAL_CALL_LookAt(brisol::Object* self, const Vector3f* worldPosition, const Vector3f* worldUp)
{
    Transform& transform = Self(self);
    // Points from the transform to the target in world space, which is why the result is set as
    // the world rotation at the end.
    const Vector3f direction = *worldPosition - transform.GetPosition();
    Quaternionf rotation;
    if (!LookRotationToQuaternion(direction, *worldUp, rotation))
    {
        // Target and transform are practically in the same place, so there is no direction to face
        // and the rotation stays unchanged.
        if (Magnitude(direction) <= kMinimumDirectionLength)
            return;
        Matrix3x3f fromTo;
        // Fallback when no rotation can be made from the direction and the up vector together: the
        // turn that takes the forward axis, +z, onto the direction. The up vector plays no part in
        // it, so the roll is whatever that turn gives.
        fromTo.SetFromToRotation(Vector3f(0.0f, 0.0f, 1.0f), Normalize(direction));
        rotation = MatrixToQuaternion(fromTo);
    }
    transform.SetRotation(rotation);
}

int32_t get_childCount(brisol::Object* self)
{
    return static_cast<int32_t>(Self(self).GetChildrenCount());
}

ScriptingObjectRef GetChild(brisol::Object* self, int32_t index)
{
    Transform& transform = Self(self);
    // With three children, 0 to 2 pass and 3 raises. The sign is tested before the index is cast
    // to an unsigned type, and the lookup below relies on the raise not returning.
    if (index < 0 || static_cast<size_t>(index) >= transform.GetChildrenCount())
        RaiseOrvexException("Transform child out of bounds");
    return ScriptingWrapperFor(&transform.GetChild(static_cast<size_t>(index)));
}

ScriptingObjectRef Find(brisol::Object* self, brisol::String* name)
{
    Transform& transform = Self(self);
    // The name is used as a path relative to this transform, and the found pointer goes to the
    // wrapper lookup untested.
    return ScriptingWrapperFor(transform.FindRelativeTransformWithPath(ICallString(name).ToUTF8(), false));
}

int32_t IsChildOf(brisol::Object* self, brisol::Object* parent)
{
    Transform& transform = Self(self);
    return ScriptingBoolFromNative(transform.IsChildOf(*ScriptingGetNativeTransform(parent)));
}

} // namespace TransformInternalCalls
