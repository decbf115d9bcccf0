/*
 * Gives scripts the position, rotation, scale and hierarchy of a scene node, with the engine
 * holding all of that state. Property accessors and space conversions are thin internal calls that
 * pass vectors, quaternions and matrices by address. Translate, Rotate and the three-argument
 * RotateAround are computed here by reading the current values, combining them and writing them
 * back through those accessors. A child enumerator walks the hierarchy by index, asking its
 * transform for the count and the child at each step, so it keeps no list of its own.
 */
#include "scriptapi/Transform.h"

#include "Runtime/Mono/ScriptingAPI.h"
#include "platform/brisol/New.h"
#include "scriptapi/Debug.h"
#include "scriptapi/InternalCall.h"
#include "scriptapi/InternalCallFronts.h"
#include "scriptapi/RectTransform.h"
#include "scriptapi/ScriptCast.h"

BRISOL_REGISTER_ENUM(OrvexEngine::Space, "OrvexEngine", "OrvexEngine", "Space")
{
    c.Value("World", OrvexEngine::Space::World);
    c.Value("Self", OrvexEngine::Space::Self);
}

namespace OrvexEngine
{

namespace
{

using VectorGet = InternalCall<void(brisol::Object*, Vector3*)>;
using QuaternionGet = InternalCall<void(brisol::Object*, Quaternion*)>;
using MatrixGet = InternalCall<void(brisol::Object*, Matrix4x4*)>;
using VectorConversion = InternalCall<void(brisol::Object*, Vector3*, Vector3*)>;
using AxisRotation = InternalCall<void(brisol::Object*, Vector3*, float)>;

// Radians per degree, as the script side has always multiplied by it.
constexpr float kRotateAroundDegreesToRadians = 0.017453292f;

} // namespace

BRISOL_REGISTER(Transform, "OrvexEngine", "OrvexEngine")
void Transform::Bind(brisol::ClassBuilder<Transform>& c)
{
    // Script names are bound to members here, and the wrappers below reach the engine under names
    // that often differ: get_position calls INTERNAL_get_position, and set_parent calls
    // set_parentInternal.
    c.Method<&Transform::get_position>("get_position");
    c.Method<&Transform::set_position>("set_position");
    c.Method<&Transform::get_localPosition>("get_localPosition");
    c.Method<&Transform::set_localPosition>("set_localPosition");
    c.Method<&Transform::get_eulerAngles>("get_eulerAngles");
    c.Method<&Transform::set_eulerAngles>("set_eulerAngles");
    c.Method<&Transform::get_localEulerAngles>("get_localEulerAngles");
    c.Method<&Transform::set_localEulerAngles>("set_localEulerAngles");
    c.Method<&Transform::get_right>("get_right");
    c.Method<&Transform::get_up>("get_up");
    c.Method<&Transform::get_forward>("get_forward");
    c.Method<&Transform::set_forward>("set_forward");
    c.Method<&Transform::get_rotation>("get_rotation");
    c.Method<&Transform::set_rotation>("set_rotation");
    c.Method<&Transform::get_localRotation>("get_localRotation");
    c.Method<&Transform::set_localRotation>("set_localRotation");
    c.Method<&Transform::get_localScale>("get_localScale");
    c.Method<&Transform::set_localScale>("set_localScale");
    c.Method<&Transform::get_lossyScale>("get_lossyScale");
    c.Method<&Transform::get_worldToLocalMatrix>("get_worldToLocalMatrix");
    c.Method<&Transform::get_localToWorldMatrix>("get_localToWorldMatrix");
    c.Method<&Transform::get_parent>("get_parent");
    c.Method<&Transform::set_parent>("set_parent");
    c.Method<&Transform::get_childCount>("get_childCount");
    c.Method<&Transform::GetChildCount>("GetChildCount");
    c.Method<&Transform::GetChild>("GetChild");
    c.Method<&Transform::Find>("Find");
    c.Method<&Transform::FindChildPath>("FindChildPath");
    c.Method<&Transform::IsChildOf>("IsChildOf");
    // An overloaded name has no single address, so the cast picks the overload by its parameter
    // types; a changed signature must be changed here too.
    c.Method<static_cast<Vector3 (Transform::*)(Vector3)>(&Transform::TransformDirection)>(
        "TransformDirection");
    c.Method<static_cast<Vector3 (Transform::*)(Vector3)>(&Transform::InverseTransformDirection)>(
        "InverseTransformDirection");
    c.Method<static_cast<Vector3 (Transform::*)(Vector3)>(&Transform::TransformPoint)>("TransformPoint");
    c.Method<static_cast<Vector3 (Transform::*)(Vector3)>(&Transform::InverseTransformPoint)>(
        "InverseTransformPoint");
    // Four overloads share one script name and are told apart by their parameters, as with Rotate
    // below.
    c.Method<static_cast<void (Transform::*)(Vector3, Space)>(&Transform::Translate)>("Translate");
    c.Method<static_cast<void (Transform::*)(Vector3)>(&Transform::Translate)>("Translate");
    c.Method<static_cast<void (Transform::*)(float, float, float, Space)>(&Transform::Translate)>("Translate");
    c.Method<static_cast<void (Transform::*)(float, float, float)>(&Transform::Translate)>("Translate");
    c.Method<static_cast<void (Transform::*)(Vector3, Space)>(&Transform::Rotate)>("Rotate");
    c.Method<static_cast<void (Transform::*)(Vector3)>(&Transform::Rotate)>("Rotate");
    c.Method<static_cast<void (Transform::*)(float, float, float, Space)>(&Transform::Rotate)>("Rotate");
    c.Method<static_cast<void (Transform::*)(float, float, float)>(&Transform::Rotate)>("Rotate");
    c.Method<static_cast<void (Transform::*)(Vector3, Vector3, float)>(&Transform::RotateAround)>(
        "RotateAround");
    c.Method<static_cast<void (Transform::*)(Vector3, float)>(&Transform::RotateAround)>("RotateAround");
    c.Method<&Transform::RotateAroundLocal>("RotateAroundLocal");
    c.Method<&Transform::RotateAroundInternal>("RotateAroundInternal");
    c.Method<static_cast<void (Transform::*)(Vector3, Vector3)>(&Transform::LookAt)>("LookAt");
    c.Method<static_cast<void (Transform::*)(Vector3)>(&Transform::LookAt)>("LookAt");
    c.Method<static_cast<void (Transform::*)(Ref<Transform>, Vector3)>(&Transform::LookAt)>("LookAt");
    c.Method<static_cast<void (Transform::*)(Ref<Transform>)>(&Transform::LookAt)>("LookAt");
    c.Method<&Transform::GetEnumerator>("GetEnumerator");
}

Vector3 Transform::get_position()
{
    // The engine writes the vector through the pointer, and InternalGet turns that into a return
    // value.
    static VectorGet icall{"OrvexEngine.Transform::INTERNAL_get_position(OrvexEngine.Vector3&)"};
    return InternalGet<Vector3>(icall, this);
}

void Transform::set_position(Vector3 value)
{
    // The getter's alias fits setters as well, since both take the object and a vector address;
    // only the name in the string decides the direction.
    static VectorGet icall{"OrvexEngine.Transform::INTERNAL_set_position(OrvexEngine.Vector3&)"};
    InternalSet(icall, this, value);
}

Vector3 Transform::get_localPosition()
{
    static VectorGet icall{"OrvexEngine.Transform::INTERNAL_get_localPosition(OrvexEngine.Vector3&)"};
    return InternalGet<Vector3>(icall, this);
}

void Transform::set_localPosition(Vector3 value)
{
    static VectorGet icall{"OrvexEngine.Transform::INTERNAL_set_localPosition(OrvexEngine.Vector3&)"};
    InternalSet(icall, this, value);
}

Vector3 Transform::get_localEulerAngles()
{
    static VectorGet icall{"OrvexEngine.Transform::INTERNAL_get_localEulerAngles(OrvexEngine.Vector3&)"};
    return InternalGet<Vector3>(icall, this);
}

void Transform::set_localEulerAngles(Vector3 value)
{
    static VectorGet icall{"OrvexEngine.Transform::INTERNAL_set_localEulerAngles(OrvexEngine.Vector3&)"};
    InternalSet(icall, this, value);
}

Quaternion Transform::get_rotation()
{
    // The same pattern as the vectors with a Quaternion record. The record type in the alias and
    // the one in the string have to agree, because the engine reads or writes through a bare
    // pointer.
    static QuaternionGet icall{"OrvexEngine.Transform::INTERNAL_get_rotation(OrvexEngine.Quaternion&)"};
    return InternalGet<Quaternion>(icall, this);
}

void Transform::set_rotation(Quaternion value)
{
    static QuaternionGet icall{"OrvexEngine.Transform::INTERNAL_set_rotation(OrvexEngine.Quaternion&)"};
    InternalSet(icall, this, value);
}

Quaternion Transform::get_localRotation()
{
    static QuaternionGet icall{"OrvexEngine.Transform::INTERNAL_get_localRotation(OrvexEngine.Quaternion&)"};
    return InternalGet<Quaternion>(icall, this);
}

void Transform::set_localRotation(Quaternion value)
{
    static QuaternionGet icall{"OrvexEngine.Transform::INTERNAL_set_localRotation(OrvexEngine.Quaternion&)"};
    InternalSet(icall, this, value);
}

Vector3 Transform::get_localScale()
{
    static VectorGet icall{"OrvexEngine.Transform::INTERNAL_get_localScale(OrvexEngine.Vector3&)"};
    return InternalGet<Vector3>(icall, this);
}

void Transform::set_localScale(Vector3 value)
{
    static VectorGet icall{"OrvexEngine.Transform::INTERNAL_set_localScale(OrvexEngine.Vector3&)"};
    InternalSet(icall, this, value);
}

Vector3 Transform::get_lossyScale()
{
    static VectorGet icall{"OrvexEngine.Transform::INTERNAL_get_lossyScale(OrvexEngine.Vector3&)"};
    return InternalGet<Vector3>(icall, this);
}

Matrix4x4 Transform::get_worldToLocalMatrix()
{
    // The matrix is fetched from the engine at every call, so a script that converts many points
    // may want to keep the result in a local.
    static MatrixGet icall{"OrvexEngine.Transform::INTERNAL_get_worldToLocalMatrix(OrvexEngine.Matrix4x4&)"};
    return InternalGet<Matrix4x4>(icall, this);
}

Matrix4x4 Transform::get_localToWorldMatrix()
{
    static MatrixGet icall{"OrvexEngine.Transform::INTERNAL_get_localToWorldMatrix(OrvexEngine.Matrix4x4&)"};
    return InternalGet<Matrix4x4>(icall, this);
}

Ref<Transform> Transform::get_parent()
{
    static InternalCall<ScriptingObjectRef(brisol::Object*)> icall{
        "OrvexEngine.Transform::get_parentInternal()"};
    // The engine hands back a general object reference, which CastTo narrows to a Transform
    // reference.
    return CastTo<Transform>(icall(this));
}

void Transform::set_parent(Ref<Transform> parent)
{
    static InternalCall<void(brisol::Object*, brisol::Object*)> icall{
        "OrvexEngine.Transform::set_parentInternal(OrvexEngine.Transform)"};
    // The property keeps world values, which a layout under a scaled canvas
    // rarely wants.
    if (dynamic_cast<RectTransform*>(this) != nullptr)
        Debug::LogWarning(
            brisol::NewStringFromUTF8(
                "The parent of a RectTransform is being set through the parent property, which keeps "
                "its world position, rotation and scale. Use SetParent with worldPositionStays false "
                "to keep its local values instead."),
            Ref<brisol::Object>(this));
    // Reached for a RectTransform too: the warning informs the script but does not stop the
    // change.
    icall(this, parent.Get());
}

int32_t Transform::get_childCount()
{
    static InternalCall<int32_t(brisol::Object*)> icall{"OrvexEngine.Transform::get_childCount()"};
    return icall(this);
}

int32_t Transform::GetChildCount()
{
    // Has its own engine entry point and does not go through get_childCount.
    static InternalCall<int32_t(brisol::Object*)> icall{"OrvexEngine.Transform::GetChildCount()"};
    return icall(this);
}

Ref<Transform> Transform::GetChild(int32_t index)
{
    static InternalCall<ScriptingObjectRef(brisol::Object*, int32_t)> icall{
        "OrvexEngine.Transform::GetChild(System.Int32)"};
    // The index goes to the engine as given, with no range check on this side.
    return CastTo<Transform>(icall(this, index));
}

Ref<Transform> Transform::Find(Ref<brisol::String> name)
{
    static InternalCall<ScriptingObjectRef(brisol::Object*, brisol::String*)> icall{
        "OrvexEngine.Transform::Find(System.String)"};
    return CastTo<Transform>(icall(this, name.Get()));
}

bool Transform::IsChildOf(Ref<Transform> parent)
{
    static InternalCall<int32_t(brisol::Object*, brisol::Object*)> icall{
        "OrvexEngine.Transform::IsChildOf(OrvexEngine.Transform)"};
    // The engine answers with a 32-bit integer, and any nonzero value becomes true.
    return icall(this, parent.Get()) != 0;
}

Vector3 Transform::TransformDirection(Vector3 direction)
{
    static VectorConversion icall{
        "OrvexEngine.Transform::INTERNAL_CALL_TransformDirection(OrvexEngine.Transform,"
        "OrvexEngine.Vector3&,OrvexEngine.Vector3&)"};
    // The argument is this method's own copy, so passing its address cannot alter the caller's
    // vector. The engine's signature lists the result last, and the cast gives this the type that
    // the call declares.
    return InternalCallWithRecordResult<Vector3>(icall, static_cast<brisol::Object*>(this), &direction);
}

Vector3 Transform::InverseTransformDirection(Vector3 direction)
{
    static VectorConversion icall{"OrvexEngine.Transform::INTERNAL_CALL_InverseTransformDirection("
                                  "OrvexEngine.Transform,OrvexEngine.Vector3&,OrvexEngine.Vector3&)"};
    return InternalCallWithRecordResult<Vector3>(icall, static_cast<brisol::Object*>(this), &direction);
}

Vector3 Transform::TransformPoint(Vector3 position)
{
    static VectorConversion icall{"OrvexEngine.Transform::INTERNAL_CALL_TransformPoint(OrvexEngine.Transform,"
                                  "OrvexEngine.Vector3&,OrvexEngine.Vector3&)"};
    return InternalCallWithRecordResult<Vector3>(icall, static_cast<brisol::Object*>(this), &position);
}

Vector3 Transform::InverseTransformPoint(Vector3 position)
{
    static VectorConversion icall{"OrvexEngine.Transform::INTERNAL_CALL_InverseTransformPoint("
                                  "OrvexEngine.Transform,OrvexEngine.Vector3&,OrvexEngine.Vector3&)"};
    return InternalCallWithRecordResult<Vector3>(icall, static_cast<brisol::Object*>(this), &position);
}

void Transform::Translate(Vector3 translation, Space relativeTo)
{
    // Both branches write the world position; the difference is whether the offset is turned
    // first. In world space, position (1, 2, 3) moved by (0, 0, 5) becomes (1, 2, 8). In own space
    // the offset passes through TransformDirection before it is added. Any value other than World
    // takes the second branch.
    if (relativeTo == Space::World)
        set_position(get_position() + translation);
    else
        set_position(get_position() + TransformDirection(translation));
}

void Transform::Rotate(Vector3 eulerAngles, Space relativeTo)
{
    const Quaternion turn = Quaternion::Euler(eulerAngles);
    // Own-space turns multiply on the right of the local rotation, so they happen about the node's
    // own axes. Any value other than Self is handled as a world turn.
    if (relativeTo == Space::Self)
    {
        set_localRotation(get_localRotation() * turn);
        return;
    }
    // The world turn expressed in the own frame, then applied after the own
    // rotation: evaluated left to right as written.
    const Quaternion rotation = get_rotation();
    // For a unit rotation R and turn T, R * (inverse(R) * T * R) reduces to T * R, which puts the
    // world turn on the left. The longer form rounds differently in floating point, so shortening
    // it can change the last bits of the result.
    set_rotation(rotation * (Quaternion::Inverse(rotation) * turn * rotation));
}

// Moves the node along a circle about the axis through the point, then turns the node itself by
// the same angle. The angle is in degrees.
void Transform::RotateAround(Vector3 point, Vector3 axis, float angle)
{
    const Vector3 position = get_position();
    const Quaternion turn = Quaternion::AngleAxis(angle, axis);
    // Only the offset from the point is turned. With position (3, 0, 0), point (1, 0, 0) and 180
    // degrees about y, the offset (2, 0, 0) becomes (-2, 0, 0) and the new position is (-1, 0, 0),
    // up to rounding.
    const Vector3 offset = turn * (position - point);
    set_position(point + offset);
    // AngleAxis above took degrees, but this call gets radians: 180 degrees arrives as about
    // 3.14159. Without this step the node would move around the point but keep its old
    // orientation.
    RotateAroundInternal(axis, angle * kRotateAroundDegreesToRadians);
}

// Unlike the three-argument overload, this one passes the angle on unconverted and does not
// compute a new position here.
void Transform::RotateAround(Vector3 axis, float angle)
{
    static AxisRotation icall{"OrvexEngine.Transform::INTERNAL_CALL_RotateAround(OrvexEngine.Transform,"
                              "OrvexEngine.Vector3&,System.Single)"};
    icall(this, &axis, angle);
}

void Transform::RotateAroundLocal(Vector3 axis, float angle)
{
    static AxisRotation icall{"OrvexEngine.Transform::INTERNAL_CALL_RotateAroundLocal(OrvexEngine.Transform,"
                              "OrvexEngine.Vector3&,System.Single)"};
    // The angle is passed on as given here too.
    icall(this, &axis, angle);
}

void Transform::RotateAroundInternal(Vector3 axis, float angle)
{
    static AxisRotation icall{
        "OrvexEngine.Transform::INTERNAL_CALL_RotateAroundInternal(OrvexEngine.Transform,"
        "OrvexEngine.Vector3&,System.Single)"};
    // Takes the angle already converted by RotateAround. It is also bound for scripts, and a
    // direct caller gets no conversion.
    icall(this, &axis, angle);
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp)
{
    static InternalCall<void(brisol::Object*, Vector3*, Vector3*)> icall{
        "OrvexEngine.Transform::INTERNAL_CALL_LookAt(OrvexEngine.Transform,OrvexEngine.Vector3&,"
        "OrvexEngine.Vector3&)"};
    // Both vectors are local copies passed by address, and nothing is read back from them.
    icall(this, &worldPosition, &worldUp);
}

void Transform::LookAt(Ref<Transform> target, Vector3 worldUp)
{
    // The truth test comes before the dereference. A target that fails it leaves the transform as
    // it was, with no error. The position is read once, so the node does not follow a target that
    // moves later.
    if (Object::op_Implicit(target))
        LookAt(target->get_position(), worldUp);
}

Ref<brisol::IEnumerator> Transform::GetEnumerator()
{
    // A new enumerator for each call, so nested loops over the same transform keep separate
    // indexes. It holds a reference to this transform for as long as it is in use.
    return brisol::New<TransformChildEnumerator>(Ref<Transform>(this));
}

BRISOL_REGISTER(TransformChildEnumerator, "OrvexEngine", "OrvexEngine")
void TransformChildEnumerator::Bind(brisol::ClassBuilder<TransformChildEnumerator>& c)
{
    // The whole state of a walk is the transform and an index; the children themselves are not
    // stored.
    c.Field("owner", &TransformChildEnumerator::owner, brisol::kFieldPrivate);
    c.Field("index", &TransformChildEnumerator::index, brisol::kFieldPrivate);
    c.Method<&TransformChildEnumerator::MoveNext>("MoveNext");
    c.Method<&TransformChildEnumerator::get_Current>("get_Current");
    c.Method<&TransformChildEnumerator::Reset>("Reset");
}

void TransformChildEnumerator::ctor(Ref<Transform> enumerated)
{
    owner = enumerated;
    // One before the first child, because MoveNext advances before it tests.
    index = -1;
}

bool TransformChildEnumerator::MoveNext()
{
    // With two children the index goes from -1 to 0 and 1, both true, then to 2, which is false
    // and ends the loop. The count is read again at each step, so children added or removed inside
    // the loop change where it ends.
    ++index;
    return index < owner->get_childCount();
}

Ref<brisol::Object> TransformChildEnumerator::get_Current()
{
    // Valid after MoveNext has returned true; until the first MoveNext the index is still -1. The
    // child is fetched at each read, so reading it twice makes two engine calls and can give
    // different children if the order changed in between.
    return owner->GetChild(index);
}

} // namespace OrvexEngine
