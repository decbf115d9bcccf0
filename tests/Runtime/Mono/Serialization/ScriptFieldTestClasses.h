/*
 * Declares the script classes, value structs and enums that the serialization tests create, fill,
 * write and read back. The OrvexEngine half gives the base classes, attributes, handle classes and
 * structs; the Game half builds classes on them whose fields are the test data. Each class and
 * struct names itself and its base in BRISOL_CLASS, with void as the base of a struct. The structs
 * have no initializers of their own, so EveryKind zeroes such fields with {}. Field order matters,
 * because the tests expect names and bytes in that order.
 */
#pragma once

// Script classes for the script-field serialization tests: stand-ins for the
// engine assembly's classes ("OrvexEngine") and game classes
// ("Bilm") with a field of every kind.

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Mono/EngineScriptObject.h"
#include "Runtime/Mono/InternalCallConventions.h"
#include "platform/brisol/Array.h"
#include "platform/brisol/List.h"
#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"

#include <string>
#include <vector>

namespace OrvexEngine
{
using brisol::Ref;

// The macro names brisol::Object as the base, although the C++ base is EngineScriptObject. The
// handle classes below do the same with ScriptingHandleObject, so the two bases need not agree.
class Object : public EngineScriptObject
{
    BRISOL_CLASS(Object, brisol::Object)
};
class Component : public Object
{
    BRISOL_CLASS(Component, Object)
};
// As a field it is a reference and not a nested object: the type tree shows PPtr<$Transform>, a
// file id of 4 bytes and a path id of 8, 12 in all.
class Transform : public Component
{
    BRISOL_CLASS(Transform, Component)
};
class GameObject : public Object
{
    BRISOL_CLASS(GameObject, Object)
};
class Behaviour : public Component
{
    BRISOL_CLASS(Behaviour, Component)
};
class MonoBehaviour : public Behaviour
{
    BRISOL_CLASS(MonoBehaviour, Behaviour)
};
class ScriptableObject : public Object
{
    BRISOL_CLASS(ScriptableObject, Object)
};
// Put on a single field in Bind. A private field that carries it is serialized like a public one.
class SerializeField : public brisol::Object
{
    BRISOL_CLASS(SerializeField, brisol::Object)
};
// Put on a whole class, it brings in the private fields which that class itself declares, but not
// those of its base.
class SerializePrivateVariables : public brisol::Object
{
    BRISOL_CLASS(SerializePrivateVariables, brisol::Object)
};
// The handle classes whose fields are stored in their native value's form;
// each makes its native value in its constructor, as the engine's do.
class AnimationCurve : public ScriptingHandleObject
{
    BRISOL_CLASS(AnimationCurve, brisol::Object)
public:
    void ctor();
    void Finalize();
};
class Gradient : public ScriptingHandleObject
{
    BRISOL_CLASS(Gradient, brisol::Object)
public:
    void ctor();
    void Finalize();
};
class RectOffset : public ScriptingHandleObject
{
    BRISOL_CLASS(RectOffset, brisol::Object)
public:
    void ctor();
    void Finalize();
};
class ISerializationCallbackReceiver : public brisol::Interface
{
    BRISOL_CLASS(ISerializationCallbackReceiver, brisol::Interface)

public:
    virtual void OnBeforeSerialize() = 0;
    virtual void OnAfterDeserialize() = 0;
};

struct Vector2
{
    BRISOL_CLASS(Vector2, void)
public:
    float x, y;
};
// Must stay assignable from a list of three floats, which is how MakePlainRun in the stream tests
// fills it.
struct Vector3
{
    BRISOL_CLASS(Vector3, void)
public:
    float x, y, z;
};
struct Vector4
{
    BRISOL_CLASS(Vector4, void)
public:
    float x, y, z, w;
};
struct Rect
{
    BRISOL_CLASS(Rect, void)
public:
    float x, y, width, height;
};
struct Quaternion
{
    BRISOL_CLASS(Quaternion, void)
public:
    float x, y, z, w;
};
// Column by column: m<row><column>.
struct Matrix4x4
{
    BRISOL_CLASS(Matrix4x4, void)
public:
    // In memory m01 is the fifth float, at byte 16, but the stream goes row by row and holds it
    // second, at byte 4. The matrix therefore can't be copied as one block of 64 bytes.
    float m00, m10, m20, m30, m01, m11, m21, m31, m02, m12, m22, m32, m03, m13, m23, m33;
};
struct Bounds
{
    BRISOL_CLASS(Bounds, void)
public:
    Vector3 m_Center, m_Extents;
};
struct Color
{
    BRISOL_CLASS(Color, void)
public:
    float r, g, b, a;
};
struct Color32
{
    BRISOL_CLASS(Color32, void)
public:
    // Four separate bytes here, yet a single unsigned int named rgba in the type tree, which has
    // no node for one channel.
    uint8_t r, g, b, a;
};
struct LayerMask
{
    BRISOL_CLASS(LayerMask, void)
public:
    int32_t m_Mask;
};

} // namespace OrvexEngine

namespace Game
{
using brisol::ArrayOf;
using brisol::List;
using brisol::Ref;
using brisol::String;

enum class ByteEnum : uint8_t
{
    Zero,
    Three = 3
};
enum class IntEnum : int32_t
{
    Zero,
    // Too large for 16 bits, so a value cut to two bytes would show: 70000 would become 4464.
    Big = 70000
};
// An enum of 8 bytes is not supported as a field: it is reported in the log and left out of the
// stream.
enum class LongEnum : int64_t
{
    Zero
};
// Refused in the same way, although a plain int16_t field is served.
enum class ShortEnum : int16_t
{
    Zero
};

} // namespace Game

BRISOL_ENUM(Game::ByteEnum)
BRISOL_ENUM(Game::IntEnum)
BRISOL_ENUM(Game::LongEnum)
BRISOL_ENUM(Game::ShortEnum)

namespace Game
{

// [Serializable] structures, one inside the other.
struct Pair
{
    BRISOL_CLASS(Pair, void)
public:
    float a;
    int32_t b;
};
struct Outer
{
    BRISOL_CLASS(Outer, void)
public:
    // The 8 bytes of pair and then c make 12, the same size as a reference, so size alone can't
    // tell the two apart.
    Pair pair;
    int32_t c;
};

// A [Serializable] class whose constructor sets a value.
class Inner : public brisol::Object
{
    BRISOL_CLASS(Inner, brisol::Object)
public:
    // The initializer gives 0 and ctor sets 11, so 11 in a new object tells that its ctor ran.
    void ctor() { number = 11; }
    int32_t number = 0;
    Ref<String> label;
    Ref<OrvexEngine::Transform> target;
};

// The example of the stream form: true, 5, "abc", {7}.
class StreamExample : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(StreamExample, OrvexEngine::MonoBehaviour)
public:
    bool flag = false;
    int16_t small = 0;
    Ref<String> text;
    Ref<ArrayOf<int32_t>> values;
};

// A field of every kind, and arrays and lists of them.
class EveryKind : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(EveryKind, OrvexEngine::MonoBehaviour)
public:
    bool flag = false;
    char16_t letter = 0;
    int8_t tiny = 0;
    uint8_t octet = 0;
    int16_t small = 0;
    uint16_t smallUnsigned = 0;
    int32_t number = 0;
    uint32_t numberUnsigned = 0;
    int64_t big = 0;
    uint64_t bigUnsigned = 0;
    float single = 0;
    double twice = 0;
    Ref<String> text;
    OrvexEngine::Vector2 v2{};
    OrvexEngine::Vector3 v3{};
    OrvexEngine::Vector4 v4{};
    OrvexEngine::Rect rect{};
    OrvexEngine::Quaternion rotation{};
    OrvexEngine::Matrix4x4 matrix{};
    OrvexEngine::Bounds bounds{};
    OrvexEngine::Color color{};
    OrvexEngine::Color32 color32{};
    OrvexEngine::LayerMask mask{};
    ByteEnum byteEnum = ByteEnum::Zero;
    IntEnum intEnum = IntEnum::Zero;
    Ref<OrvexEngine::Transform> target;
    Ref<OrvexEngine::GameObject> owner;
    // Null at first. Generating the type tree leaves an object here, so that step changes the
    // instance it is given.
    Ref<Inner> inner;
    Pair pair{};
    Outer outer{};
    Ref<ArrayOf<bool>> flags;
    Ref<ArrayOf<char16_t>> letters;
    Ref<ArrayOf<int8_t>> tinies;
    Ref<ArrayOf<uint8_t>> octets;
    Ref<ArrayOf<int16_t>> smalls;
    Ref<ArrayOf<int32_t>> numbers;
    Ref<ArrayOf<int64_t>> bigs;
    Ref<ArrayOf<float>> singles;
    Ref<ArrayOf<double>> twices;
    Ref<ArrayOf<Ref<String>>> texts;
    Ref<ArrayOf<OrvexEngine::Vector3>> points;
    Ref<ArrayOf<OrvexEngine::Matrix4x4>> matrices;
    Ref<ArrayOf<OrvexEngine::Bounds>> boxes;
    Ref<ArrayOf<OrvexEngine::Color>> colors;
    Ref<ArrayOf<OrvexEngine::Color32>> colors32;
    Ref<ArrayOf<OrvexEngine::LayerMask>> masks;
    Ref<ArrayOf<ByteEnum>> byteEnums;
    Ref<ArrayOf<IntEnum>> intEnums;
    Ref<ArrayOf<Ref<OrvexEngine::Transform>>> targets;
    Ref<ArrayOf<Ref<Inner>>> inners;
    Ref<ArrayOf<Pair>> pairs;
    // The type tree describes a list like an array, as a vector with a size and data.
    Ref<List<uint8_t>> octetList;
    Ref<List<int32_t>> numberList;
    Ref<List<Ref<String>>> textList;
    Ref<List<Ref<OrvexEngine::Transform>>> targetList;
    Ref<List<Ref<Inner>>> innerList;
};

// OnBeforeSerialize and OnAfterDeserialize record when they ran among the
// field reads and writes.
class WithCallbacks : public OrvexEngine::MonoBehaviour, public OrvexEngine::ISerializationCallbackReceiver
{
    BRISOL_CLASS(WithCallbacks, OrvexEngine::MonoBehaviour)
public:
    void OnBeforeSerialize() override;
    void OnAfterDeserialize() override;
    int32_t first = 0;
    int32_t last = 0;
    // Shared by all instances and kept from one test to the next in the same process, so a test
    // that compares it must start from known content. Being inline, it is one object even when
    // several test files include this header.
    static inline std::vector<std::string> s_Calls;
};

} // namespace Game
