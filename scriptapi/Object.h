#pragma once

// OrvexEngine.Object: the script base of every engine object scripts see.
// A reference outlives the native object behind it; once that is gone the
// reference equals null and tests false, though the runtime still holds it.

#include "Runtime/Mono/EngineScriptObject.h"
#include "platform/brisol/ClassOf.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"
#include "platform/brisol/Type.h"
#include "scriptapi/Quaternion.h"
#include "scriptapi/ScriptCast.h"
#include "scriptapi/Vector3.h"

#include <cstdint>

namespace OrvexEngine
{

using brisol::Ref;

class Object : public EngineScriptObject
{
    BRISOL_CLASS(Object, brisol::Object)

public:
    // Equal when both are null or their instance ids are equal; a reference
    // whose native object is gone equals null. Reads the two fields only.
    static bool CompareBaseObjects(Ref<Object> lhs, Ref<Object> rhs);
    // Raises NullReferenceException for null.
    static bool IsNativeObjectAlive(Ref<Object> o);
    static bool op_Equality(Ref<Object> x, Ref<Object> y) { return CompareBaseObjects(x, y); }
    static bool op_Inequality(Ref<Object> x, Ref<Object> y) { return !CompareBaseObjects(x, y); }
    // The truth test.
    static bool op_Implicit(Ref<Object> exists);

    // Anything that is no engine object counts as null.
    bool Equals(Ref<brisol::Object> other);
    int32_t GetHashCode() const { return m_InstanceID; }
    int32_t GetInstanceID() const { return m_InstanceID; }
    brisol::IntPtr GetNativeObjectPtr() const { return brisol::IntPtr{m_NativeObjectPtr}; }

    static void CheckNullArgument(Ref<brisol::Object> arg, Ref<brisol::String> message);

    static Ref<Object> Instantiate(Ref<Object> original);
    static Ref<Object> Instantiate(Ref<Object> original, Vector3 position, Quaternion rotation);
    template <typename T>
    static Ref<T> Instantiate(Ref<T> original);

    static Ref<Object> Internal_CloneSingle(Ref<Object> data);
    static Ref<Object> Internal_InstantiateSingle(Ref<Object> data, Vector3 pos, Quaternion rot);

    static void Destroy(Ref<Object> obj, float t);
    static void Destroy(Ref<Object> obj) { Destroy(obj, 0.0f); }
    static void DestroyObject(Ref<Object> obj, float t);
    static void DestroyObject(Ref<Object> obj) { DestroyObject(obj, 0.0f); }
    static void DestroyImmediate(Ref<Object> obj, bool allowDestroyingAssets);
    static void DestroyImmediate(Ref<Object> obj) { DestroyImmediate(obj, false); }

    // The live scene objects of the type (game objects active in the
    // hierarchy, components on them, scriptable objects), as an array of the
    // type; null, with an error, for a type that is no engine object class.
    static Ref<brisol::Array> FindObjectsOfType(Ref<brisol::Type> type);
    static Ref<brisol::Array> FindSceneObjectsOfType(Ref<brisol::Type> type);
    // The same with assets; objects hidden from listings are left out.
    static Ref<brisol::Array> FindObjectsOfTypeIncludingAssets(Ref<brisol::Type> type);
    // The first of FindObjectsOfType; null when there is none.
    static Ref<Object> FindObjectOfType(Ref<brisol::Type> type);
    template <typename T>
    static Ref<T> FindObjectOfType();
    template <typename T>
    static Ref<brisol::Array> FindObjectsOfType();

    Ref<brisol::String> get_name();
    void set_name(Ref<brisol::String> value);
    int32_t get_hideFlags();
    void set_hideFlags(int32_t value);
    static void DontDestroyOnLoad(Ref<Object> target);
    Ref<brisol::String> ToString();
    static bool DoesObjectWithInstanceIDExist(int32_t instanceID);
};

// A reference to a missing engine object was used.
class MissingObjectException : public brisol::SystemException
{
    BRISOL_CLASS(MissingObjectException, brisol::SystemException)

public:
    static constexpr int32_t kInvalidPointerResult = static_cast<int32_t>(0x80004003u);

    void ctor();
    void ctor(Ref<brisol::String> message);

    int32_t get_HResult() const { return m_HResult; }

private:
    int32_t m_HResult = 0;
};

template <typename T>
Ref<T> Object::Instantiate(Ref<T> original)
{
    return CastTo<T>(Instantiate(Ref<Object>(original)));
}

template <typename T>
Ref<T> Object::FindObjectOfType()
{
    return CastTo<T>(FindObjectOfType(brisol::TypeOf<T>()));
}

template <typename T>
Ref<brisol::Array> Object::FindObjectsOfType()
{
    return ConvertObjectsTo(FindObjectsOfType(brisol::TypeOf<T>()), brisol::ClassOf<T>());
}

} // namespace OrvexEngine
