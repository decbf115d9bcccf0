/*
 * Registers with the brisol runtime the script-side engine types and the Game classes and enums
 * that the serialization tests use. Each Bind function gives the runtime the names and member
 * pointers through which script fields can be reached, along with flags, interfaces and methods
 * where a class has them. The wrapper types with a native handle also create and release that
 * handle here. WithCallbacks records its serialization callbacks in a static list that the fixture
 * empties before each test.
 */
#include "ScriptFieldTestClasses.h"

#include "Runtime/Math/Gradient.h"
#include "Runtime/Mono/AnimationCurveInternalCalls.h"
#include "Runtime/Mono/RectOffsetInternalCalls.h"

#include <utility>

namespace OrvexEngine
{

// The second argument is the assembly name: "OrvexEngine" here and "Bilm" for the game types match
// the two .dll names the fixture gives to MonoManager. The third is the namespace.
BRISOL_REGISTER(Object, "OrvexEngine", "OrvexEngine")
void Object::Bind(brisol::ClassBuilder<Object>& c)
{
    // Both fields are registered with the private flag, unlike the plain x and y of the vectors
    // below.
    c.Field("m_InstanceID", &Object::m_InstanceID, brisol::kFieldPrivate);
    c.Field("m_NativeObjectPtr", &Object::m_NativeObjectPtr, brisol::kFieldPrivate);
}
// An empty Bind still has a purpose: the registration makes the class known under its name, though
// it adds no fields of its own.
BRISOL_REGISTER(Component, "OrvexEngine", "OrvexEngine")
void Component::Bind(brisol::ClassBuilder<Component>&) {}
BRISOL_REGISTER(Transform, "OrvexEngine", "OrvexEngine")
void Transform::Bind(brisol::ClassBuilder<Transform>&) {}
BRISOL_REGISTER(GameObject, "OrvexEngine", "OrvexEngine")
void GameObject::Bind(brisol::ClassBuilder<GameObject>&) {}
BRISOL_REGISTER(Behaviour, "OrvexEngine", "OrvexEngine")
void Behaviour::Bind(brisol::ClassBuilder<Behaviour>&) {}
BRISOL_REGISTER(MonoBehaviour, "OrvexEngine", "OrvexEngine")
void MonoBehaviour::Bind(brisol::ClassBuilder<MonoBehaviour>&) {}
BRISOL_REGISTER(ScriptableObject, "OrvexEngine", "OrvexEngine")
void ScriptableObject::Bind(brisol::ClassBuilder<ScriptableObject>&) {}
BRISOL_REGISTER(SerializeField, "OrvexEngine", "OrvexEngine")
void SerializeField::Bind(brisol::ClassBuilder<SerializeField>&) {}
BRISOL_REGISTER(SerializePrivateVariables, "OrvexEngine", "OrvexEngine")
void SerializePrivateVariables::Bind(brisol::ClassBuilder<SerializePrivateVariables>&) {}
BRISOL_REGISTER(AnimationCurve, "OrvexEngine", "OrvexEngine")
void AnimationCurve::Bind(brisol::ClassBuilder<AnimationCurve>& c)
{
    c.Field("m_NativeHandle", &AnimationCurve::m_NativeHandle, brisol::kFieldPrivate);
}
// Creation goes through the internal call, and Finalize pairs it with Cleanup, so the handle's
// lifetime follows the script object's.
void AnimationCurve::ctor()
{
    AnimationCurveInternalCalls::Init(this, nullptr);
}
void AnimationCurve::Finalize()
{
    AnimationCurveInternalCalls::Cleanup(this);
}
BRISOL_REGISTER(Gradient, "OrvexEngine", "OrvexEngine")
void Gradient::Bind(brisol::ClassBuilder<Gradient>& c)
{
    c.Field("m_NativeHandle", &Gradient::m_NativeHandle, brisol::kFieldPrivate);
}
void Gradient::ctor()
{
    // The leading colons matter: inside this member function a bare Gradient would name the script
    // class and not the native one.
    m_NativeHandle = new ::Gradient();
}
void Gradient::Finalize()
{
    // Sets the handle to null before deleting, so a second Finalize would delete a null pointer,
    // which does nothing. The cast gives delete the native type, so that its destructor runs.
    delete static_cast<::Gradient*>(std::exchange(m_NativeHandle, nullptr));
}
BRISOL_REGISTER(RectOffset, "OrvexEngine", "OrvexEngine")
void RectOffset::Bind(brisol::ClassBuilder<RectOffset>& c)
{
    c.Field("m_NativeHandle", &RectOffset::m_NativeHandle, brisol::kFieldPrivate);
}
void RectOffset::ctor()
{
    // Like AnimationCurve, and unlike Gradient, this type leaves both creation and release of the
    // native part to its internal calls.
    RectOffsetInternalCalls::Init(this);
}
void RectOffset::Finalize()
{
    RectOffsetInternalCalls::Cleanup(this);
}
BRISOL_REGISTER(ISerializationCallbackReceiver, "OrvexEngine", "OrvexEngine")
void ISerializationCallbackReceiver::Bind(brisol::ClassBuilder<ISerializationCallbackReceiver>& c)
{
    // WithCallbacks registers its own methods under the same two names, so the strings here and
    // there have to agree.
    c.Method<&ISerializationCallbackReceiver::OnBeforeSerialize>("OnBeforeSerialize");
    c.Method<&ISerializationCallbackReceiver::OnAfterDeserialize>("OnAfterDeserialize");
}

BRISOL_REGISTER(Vector2, "OrvexEngine", "OrvexEngine")
void Vector2::Bind(brisol::ClassBuilder<Vector2>& c)
{
    // Vector3 uses the names x and y as well. SafeReadTests reads a stored Vector2 into a Vector3
    // and expects those two to arrive while z keeps its value, so renaming one side would break
    // that match.
    c.Field("x", &Vector2::x).Field("y", &Vector2::y);
}
BRISOL_REGISTER(Vector3, "OrvexEngine", "OrvexEngine")
void Vector3::Bind(brisol::ClassBuilder<Vector3>& c)
{
    c.Field("x", &Vector3::x).Field("y", &Vector3::y).Field("z", &Vector3::z);
}
BRISOL_REGISTER(Vector4, "OrvexEngine", "OrvexEngine")
void Vector4::Bind(brisol::ClassBuilder<Vector4>& c)
{
    c.Field("x", &Vector4::x).Field("y", &Vector4::y).Field("z", &Vector4::z).Field("w", &Vector4::w);
}
BRISOL_REGISTER(Rect, "OrvexEngine", "OrvexEngine")
void Rect::Bind(brisol::ClassBuilder<Rect>& c)
{
    // The rectangle is registered as a position and a size, not as two corners.
    c.Field("x", &Rect::x).Field("y", &Rect::y).Field("width", &Rect::width).Field("height", &Rect::height);
}
BRISOL_REGISTER(Quaternion, "OrvexEngine", "OrvexEngine")
void Quaternion::Bind(brisol::ClassBuilder<Quaternion>& c)
{
    c.Field("x", &Quaternion::x)
        .Field("y", &Quaternion::y)
        .Field("z", &Quaternion::z)
        .Field("w", &Quaternion::w);
}
BRISOL_REGISTER(Matrix4x4, "OrvexEngine", "OrvexEngine")
void Matrix4x4::Bind(brisol::ClassBuilder<Matrix4x4>& c)
{
    // The first digit runs fastest: m00, m10, m20, m30, then m01. An element's place is the second
    // digit times four plus the first, so m21 is at 1 * 4 + 2 = 6, counting from zero. Listing
    // m00, m01, m02 instead would transpose the order.
    c.Field("m00", &Matrix4x4::m00).Field("m10", &Matrix4x4::m10).Field("m20", &Matrix4x4::m20);
    c.Field("m30", &Matrix4x4::m30).Field("m01", &Matrix4x4::m01).Field("m11", &Matrix4x4::m11);
    c.Field("m21", &Matrix4x4::m21).Field("m31", &Matrix4x4::m31).Field("m02", &Matrix4x4::m02);
    c.Field("m12", &Matrix4x4::m12).Field("m22", &Matrix4x4::m22).Field("m32", &Matrix4x4::m32);
    c.Field("m03", &Matrix4x4::m03).Field("m13", &Matrix4x4::m13).Field("m23", &Matrix4x4::m23);
    c.Field("m33", &Matrix4x4::m33);
}
BRISOL_REGISTER(Bounds, "OrvexEngine", "OrvexEngine")
void Bounds::Bind(brisol::ClassBuilder<Bounds>& c)
{
    // Despite the m_ prefix these two are registered without the private flag, in contrast to
    // m_Mask in LayerMask.
    c.Field("m_Center", &Bounds::m_Center).Field("m_Extents", &Bounds::m_Extents);
}
BRISOL_REGISTER(Color, "OrvexEngine", "OrvexEngine")
void Color::Bind(brisol::ClassBuilder<Color>& c)
{
    c.Field("r", &Color::r).Field("g", &Color::g).Field("b", &Color::b).Field("a", &Color::a);
}
BRISOL_REGISTER(Color32, "OrvexEngine", "OrvexEngine")
void Color32::Bind(brisol::ClassBuilder<Color32>& c)
{
    // The field names are the same as those of Color, so the class, not the names, tells the two
    // apart.
    c.Field("r", &Color32::r).Field("g", &Color32::g).Field("b", &Color32::b).Field("a", &Color32::a);
}
BRISOL_REGISTER(LayerMask, "OrvexEngine", "OrvexEngine")
void LayerMask::Bind(brisol::ClassBuilder<LayerMask>& c)
{
    c.Field("m_Mask", &LayerMask::m_Mask, brisol::kFieldPrivate);
}

} // namespace OrvexEngine

// The enums are registered before namespace Game is opened, so the type is written with its
// qualifier and the plain name is passed separately as the last argument.
BRISOL_REGISTER_ENUM(Game::ByteEnum, "Bilm", "Game", "ByteEnum")
{
    // The string and the enumerator are given separately and nothing in this list ties them
    // together, so both need changing when a value is renamed.
    c.Value("Zero", Game::ByteEnum::Zero);
    c.Value("Three", Game::ByteEnum::Three);
}
BRISOL_REGISTER_ENUM(Game::IntEnum, "Bilm", "Game", "IntEnum")
{
    c.Value("Zero", Game::IntEnum::Zero);
    c.Value("Big", Game::IntEnum::Big);
}
BRISOL_REGISTER_ENUM(Game::LongEnum, "Bilm", "Game", "LongEnum")
{
    c.Value("Zero", Game::LongEnum::Zero);
}
BRISOL_REGISTER_ENUM(Game::ShortEnum, "Bilm", "Game", "ShortEnum")
{
    c.Value("Zero", Game::ShortEnum::Zero);
}

namespace Game
{

BRISOL_REGISTER(Pair, "Bilm", "Game")
void Pair::Bind(brisol::ClassBuilder<Pair>& c)
{
    // Pair, Outer and Inner set this flag, while StreamExample, EveryKind and WithCallbacks do
    // not. It is set class by class, so a new data type of this sort needs its own call.
    c.Flags(brisol::kClassSerializable);
    c.Field("a", &Pair::a).Field("b", &Pair::b);
}
BRISOL_REGISTER(Outer, "Bilm", "Game")
void Outer::Bind(brisol::ClassBuilder<Outer>& c)
{
    c.Flags(brisol::kClassSerializable);
    c.Field("pair", &Outer::pair).Field("c", &Outer::c);
}
BRISOL_REGISTER(Inner, "Bilm", "Game")
void Inner::Bind(brisol::ClassBuilder<Inner>& c)
{
    c.Flags(brisol::kClassSerializable);
    c.Field("number", &Inner::number).Field("label", &Inner::label).Field("target", &Inner::target);
}

BRISOL_REGISTER(StreamExample, "Bilm", "Game")
void StreamExample::Bind(brisol::ClassBuilder<StreamExample>& c)
{
    c.Field("flag", &StreamExample::flag).Field("small", &StreamExample::small);
    c.Field("text", &StreamExample::text).Field("values", &StreamExample::values);
}

// EVERY_KIND_FIELD(flag) becomes c.Field("flag", &EveryKind::flag); so the registered name cannot
// drift from the member's name. The semicolon is part of the macro, which is why the uses below
// have none. It relies on a builder named c being in scope.
#define EVERY_KIND_FIELD(name) c.Field(#name, &EveryKind::name);
BRISOL_REGISTER(EveryKind, "Bilm", "Game")
void EveryKind::Bind(brisol::ClassBuilder<EveryKind>& c){
    // The growing indentation has no meaning; the whole list is a flat run of statements. A member
    // added to EveryKind needs an entry here to be registered, and nothing in this function
    // reports one that was left out.
    EVERY_KIND_FIELD(flag) EVERY_KIND_FIELD(letter) EVERY_KIND_FIELD(tiny) EVERY_KIND_FIELD(
        octet) EVERY_KIND_FIELD(small) EVERY_KIND_FIELD(smallUnsigned) EVERY_KIND_FIELD(number)
        EVERY_KIND_FIELD(numberUnsigned) EVERY_KIND_FIELD(big) EVERY_KIND_FIELD(bigUnsigned) EVERY_KIND_FIELD(
            single) EVERY_KIND_FIELD(twice) EVERY_KIND_FIELD(text) EVERY_KIND_FIELD(v2) EVERY_KIND_FIELD(v3)
            EVERY_KIND_FIELD(v4) EVERY_KIND_FIELD(rect) EVERY_KIND_FIELD(rotation) EVERY_KIND_FIELD(matrix)
                EVERY_KIND_FIELD(bounds) EVERY_KIND_FIELD(color) EVERY_KIND_FIELD(color32) EVERY_KIND_FIELD(
                    mask) EVERY_KIND_FIELD(byteEnum) EVERY_KIND_FIELD(intEnum) EVERY_KIND_FIELD(target)
                    EVERY_KIND_FIELD(owner) EVERY_KIND_FIELD(inner) EVERY_KIND_FIELD(pair)
                        EVERY_KIND_FIELD(outer) EVERY_KIND_FIELD(flags) EVERY_KIND_FIELD(letters)
                            EVERY_KIND_FIELD(tinies) EVERY_KIND_FIELD(octets) EVERY_KIND_FIELD(smalls)
                                EVERY_KIND_FIELD(numbers) EVERY_KIND_FIELD(bigs) EVERY_KIND_FIELD(singles)
                                    EVERY_KIND_FIELD(twices) EVERY_KIND_FIELD(texts) EVERY_KIND_FIELD(points)
                                        EVERY_KIND_FIELD(matrices) EVERY_KIND_FIELD(boxes)
                                            EVERY_KIND_FIELD(colors) EVERY_KIND_FIELD(colors32)
                                                EVERY_KIND_FIELD(masks) EVERY_KIND_FIELD(byteEnums)
                                                    EVERY_KIND_FIELD(intEnums) EVERY_KIND_FIELD(targets)
                                                        EVERY_KIND_FIELD(inners) EVERY_KIND_FIELD(pairs)
                                                            EVERY_KIND_FIELD(octetList)
                                                                EVERY_KIND_FIELD(numberList)
                                                                    EVERY_KIND_FIELD(textList)
                                                                        EVERY_KIND_FIELD(targetList)
                                                                            EVERY_KIND_FIELD(innerList)}
#undef EVERY_KIND_FIELD

BRISOL_REGISTER(WithCallbacks, "Bilm",
                "Game") void WithCallbacks::Bind(brisol::ClassBuilder<WithCallbacks>& c)
{
    // Declares that the class implements the receiver interface; the two callbacks are still
    // registered by name below.
    c.Interface<OrvexEngine::ISerializationCallbackReceiver>();
    c.Field("first", &WithCallbacks::first).Field("last", &WithCallbacks::last);
    c.Method<&WithCallbacks::OnBeforeSerialize>("OnBeforeSerialize");
    c.Method<&WithCallbacks::OnAfterDeserialize>("OnAfterDeserialize");
}

void WithCallbacks::OnBeforeSerialize()
{
    // Records the value before it is overwritten. With first = 1 the entry is "before first=1",
    // and a second call on the same instance gives "before first=100".
    s_Calls.push_back("before first=" + std::to_string(first));
    // The change makes the callback's timing visible: 100 in the written data shows that it ran
    // before the field was read. The instance keeps the 100 after the write.
    first = 100;
}

void WithCallbacks::OnAfterDeserialize()
{
    // Names the field that Bind registers last, so the entry shows whether it was already filled
    // in when the callback ran; a call made too early would record the old value.
    s_Calls.push_back("after last=" + std::to_string(last));
}

} // namespace Game
