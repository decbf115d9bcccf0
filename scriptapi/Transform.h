#pragma once

// OrvexEngine.Transform: the script object of a transform. Positions,
// rotations and scales cross to the engine by address; the direction axes,
// Translate, Rotate and the Euler angles of the world rotation are computed
// here from the engine's answers, in the order their arithmetic is observed.

#include "platform/brisol/Enumerator.h"
#include "scriptapi/Component.h"
#include "scriptapi/Matrix4x4.h"
#include "scriptapi/Quaternion.h"
#include "scriptapi/Vector3.h"

#include <cstdint>

namespace OrvexEngine
{

enum class Space : int32_t
{
    World = 0,
    Self = 1,
};

class Transform : public Component
{
    BRISOL_CLASS(Transform, Component)

public:
    Vector3 get_position();
    void set_position(Vector3 value);
    Vector3 get_localPosition();
    void set_localPosition(Vector3 value);
    Vector3 get_localEulerAngles();
    void set_localEulerAngles(Vector3 value);
    Quaternion get_rotation();
    void set_rotation(Quaternion value);
    Quaternion get_localRotation();
    void set_localRotation(Quaternion value);
    Vector3 get_localScale();
    void set_localScale(Vector3 value);
    Vector3 get_lossyScale();
    Matrix4x4 get_worldToLocalMatrix();
    Matrix4x4 get_localToWorldMatrix();

    // Degrees, of the world rotation.
    Vector3 get_eulerAngles() { return get_rotation().get_eulerAngles(); }
    void set_eulerAngles(Vector3 value) { set_rotation(Quaternion::Euler(value)); }
    Vector3 get_right() { return get_rotation() * Vector3(1.0f, 0.0f, 0.0f); }
    Vector3 get_up() { return get_rotation() * Vector3(0.0f, 1.0f, 0.0f); }
    Vector3 get_forward() { return get_rotation() * Vector3(0.0f, 0.0f, 1.0f); }
    void set_forward(Vector3 value) { set_rotation(Quaternion::LookRotation(value, Vector3::up)); }

    Ref<Transform> get_parent();
    // Keeps the world position, rotation and scale; null detaches.
    void set_parent(Ref<Transform> parent);
    int32_t get_childCount();
    int32_t GetChildCount();
    // OrvexException "Transform child out of bounds" outside 0..count - 1.
    Ref<Transform> GetChild(int32_t index);
    // A relative path of child names joined by "/"; null when nothing matches.
    Ref<Transform> Find(Ref<brisol::String> name);
    Ref<Transform> FindChildPath(Ref<brisol::String> name) { return Find(name); }
    // True for the parent itself too.
    bool IsChildOf(Ref<Transform> parent);

    Vector3 TransformDirection(Vector3 direction);
    Vector3 TransformDirection(float x, float y, float z) { return TransformDirection(Vector3(x, y, z)); }
    Vector3 InverseTransformDirection(Vector3 direction);
    Vector3 InverseTransformDirection(float x, float y, float z)
    {
        return InverseTransformDirection(Vector3(x, y, z));
    }
    Vector3 TransformPoint(Vector3 position);
    Vector3 TransformPoint(float x, float y, float z) { return TransformPoint(Vector3(x, y, z)); }
    Vector3 InverseTransformPoint(Vector3 position);
    Vector3 InverseTransformPoint(float x, float y, float z)
    {
        return InverseTransformPoint(Vector3(x, y, z));
    }

    void Translate(Vector3 translation, Space relativeTo);
    void Translate(Vector3 translation) { Translate(translation, Space::Self); }
    void Translate(float x, float y, float z, Space relativeTo) { Translate(Vector3(x, y, z), relativeTo); }
    void Translate(float x, float y, float z) { Translate(Vector3(x, y, z), Space::Self); }

    // Degrees.
    void Rotate(Vector3 eulerAngles, Space relativeTo);
    void Rotate(Vector3 eulerAngles) { Rotate(eulerAngles, Space::Self); }
    void Rotate(float x, float y, float z, Space relativeTo) { Rotate(Vector3(x, y, z), relativeTo); }
    void Rotate(float x, float y, float z) { Rotate(Vector3(x, y, z), Space::Self); }
    // About the world axis through point, in degrees.
    void RotateAround(Vector3 point, Vector3 axis, float angle);
    // Radians, about a world axis through the own position.
    void RotateAround(Vector3 axis, float angle);
    // Radians, about a local axis; an axis of squared length 0.00001 or less
    // changes nothing.
    void RotateAroundLocal(Vector3 axis, float angle);
    void RotateAroundInternal(Vector3 axis, float angle);

    void LookAt(Vector3 worldPosition, Vector3 worldUp);
    void LookAt(Vector3 worldPosition) { LookAt(worldPosition, Vector3::up); }
    // A null or destroyed target changes nothing.
    void LookAt(Ref<Transform> target, Vector3 worldUp);
    void LookAt(Ref<Transform> target) { LookAt(target, Vector3::up); }

    Ref<brisol::IEnumerator> GetEnumerator();
};

// Walks the owner's children as they are at each step: no snapshot, so
// children added or removed meanwhile change where it stops.
class TransformChildEnumerator : public brisol::IEnumerator
{
    BRISOL_CLASS(TransformChildEnumerator, brisol::IEnumerator)

public:
    void ctor(Ref<Transform> owner);

    bool MoveNext() override;
    Ref<brisol::Object> get_Current() override;
    void Reset() override { index = -1; }

    Ref<Transform> owner;
    int32_t index;
};

} // namespace OrvexEngine

BRISOL_ENUM(OrvexEngine::Space)
