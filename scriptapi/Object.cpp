/*
 * Implements the script base of engine objects with two kinds of method. Comparison and truth
 * tests are answered here from the reference, the instance id and the native pointer, without an
 * engine call. Cloning, destroying, searching, naming and flags go to the engine through a
 * function-local static InternalCall, constructed on the method's first run and named by a managed
 * signature string. The C++ argument types and that string describe the same entry, so they have
 * to change together.
 */
#include "scriptapi/Object.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Mono/ScriptingAPI.h"
#include "platform/brisol/Ref.h"
#include "scriptapi/InternalCall.h"

namespace OrvexEngine
{

namespace
{

// What the internal calls hand back is an engine object's script object.
Ref<Object> AsObject(const ScriptingObjectRef& result)
{
    return CastTo<Object>(result);
}

} // namespace

BRISOL_REGISTER(Object, "OrvexEngine", "OrvexEngine")
void Object::Bind(brisol::ClassBuilder<Object>& c)
{
    c.Field("m_InstanceID", &Object::m_InstanceID, brisol::kFieldPrivate);
    c.Field("m_NativeObjectPtr", &Object::m_NativeObjectPtr, brisol::kFieldPrivate);
    c.Method<&Object::CompareBaseObjects>("CompareBaseObjects");
    c.Method<&Object::IsNativeObjectAlive>("IsNativeObjectAlive");
    c.Method<&Object::op_Equality>("op_Equality");
    c.Method<&Object::op_Inequality>("op_Inequality");
    c.Method<&Object::op_Implicit>("op_Implicit");
    c.Method<&Object::Equals>("Equals");
    c.Method<&Object::GetHashCode>("GetHashCode");
    c.Method<&Object::GetInstanceID>("GetInstanceID");
    c.Method<&Object::GetNativeObjectPtr>("GetNativeObjectPtr");
    c.Method<&Object::CheckNullArgument>("CheckNullArgument");
    // Overloads share one script name, so the cast picks the C++ overload by its signature;
    // without it the address of the member would be ambiguous.
    c.Method<static_cast<Ref<Object> (*)(Ref<Object>)>(&Object::Instantiate)>("Instantiate");
    c.Method<static_cast<Ref<Object> (*)(Ref<Object>, Vector3, Quaternion)>(&Object::Instantiate)>("Instantiate");
    c.Method<&Object::Internal_CloneSingle>("Internal_CloneSingle");
    c.Method<&Object::Internal_InstantiateSingle>("Internal_InstantiateSingle");
    c.Method<static_cast<void (*)(Ref<Object>, float)>(&Object::Destroy)>("Destroy");
    c.Method<static_cast<void (*)(Ref<Object>)>(&Object::Destroy)>("Destroy");
    c.Method<static_cast<void (*)(Ref<Object>, float)>(&Object::DestroyObject)>("DestroyObject");
    c.Method<static_cast<void (*)(Ref<Object>)>(&Object::DestroyObject)>("DestroyObject");
    c.Method<static_cast<void (*)(Ref<Object>, bool)>(&Object::DestroyImmediate)>("DestroyImmediate");
    c.Method<static_cast<void (*)(Ref<Object>)>(&Object::DestroyImmediate)>("DestroyImmediate");
    c.Method<static_cast<Ref<brisol::Array> (*)(Ref<brisol::Type>)>(&Object::FindObjectsOfType)>(
        "FindObjectsOfType");
    c.Method<&Object::FindSceneObjectsOfType>("FindSceneObjectsOfType");
    c.Method<&Object::FindObjectsOfTypeIncludingAssets>("FindObjectsOfTypeIncludingAssets");
    c.Method<static_cast<Ref<Object> (*)(Ref<brisol::Type>)>(&Object::FindObjectOfType)>("FindObjectOfType");
    c.Method<&Object::get_name>("get_name");
    c.Method<&Object::set_name>("set_name");
    c.Method<&Object::get_hideFlags>("get_hideFlags");
    c.Method<&Object::set_hideFlags>("set_hideFlags");
    c.Method<&Object::DontDestroyOnLoad>("DontDestroyOnLoad");
    c.Method<&Object::ToString>("ToString");
    c.Method<&Object::DoesObjectWithInstanceIDExist>("DoesObjectWithInstanceIDExist");
}

// Two references to destroyed objects with ids 12 and 15 both equal null but not each other,
// because with neither reference null only the ids count. Equality is therefore not transitive
// once native objects are gone.
bool Object::CompareBaseObjects(Ref<Object> lhs, Ref<Object> rhs)
{
    const bool lhsNull = lhs.IsNull();
    const bool rhsNull = rhs.IsNull();
    if (lhsNull && rhsNull)
        return true;
    // The both-null case has already returned, so lhs is a real reference here and can be
    // dereferenced by the liveness test. The branch below relies on the same for rhs.
    if (rhsNull)
        return !IsNativeObjectAlive(lhs);
    if (lhsNull)
        return !IsNativeObjectAlive(rhs);
    return lhs.Get()->m_InstanceID == rhs.Get()->m_InstanceID;
}

// Dereferences its argument without testing it, so callers that may hold null check first, as
// CompareBaseObjects and op_Implicit do.
bool Object::IsNativeObjectAlive(Ref<Object> o)
{
    return o->m_NativeObjectPtr != nullptr;
}

bool Object::op_Implicit(Ref<Object> exists)
{
    // The null test has to come first: the short circuit keeps a null reference from reaching
    // IsNativeObjectAlive, which would raise.
    return !exists.IsNull() && IsNativeObjectAlive(exists);
}

// Since a foreign object is compared as null, a reference whose native object is gone answers true
// for one, while a live reference answers false.
bool Object::Equals(Ref<brisol::Object> other)
{
    return CompareBaseObjects(Ref<Object>(this), brisol::RefCast<Object>(other));
}

// Catches null references only. A reference whose native object is gone is not null by this test
// and passes through to whatever the caller does next.
void Object::CheckNullArgument(Ref<brisol::Object> arg, Ref<brisol::String> message)
{
    if (arg.IsNull())
        brisol::Raise<brisol::ArgumentException>(brisol::StringToUTF8(message.Get()).c_str());
}

namespace
{
// The message of Instantiate with nothing to copy.
constexpr const char* kInstantiateNullMessage = "The Object you want to instantiate is null.";
} // namespace

Ref<Object> Object::Instantiate(Ref<Object> original)
{
    // The check runs before the engine call, so a null original surfaces as an ArgumentException
    // carrying this message. The message string is created on every call, even when nothing is
    // raised.
    CheckNullArgument(original, brisol::NewStringFromUTF8(kInstantiateNullMessage));
    return Internal_CloneSingle(original);
}

Ref<Object> Object::Instantiate(Ref<Object> original, Vector3 position, Quaternion rotation)
{
    CheckNullArgument(original, brisol::NewStringFromUTF8(kInstantiateNullMessage));
    return Internal_InstantiateSingle(original, position, rotation);
}

Ref<Object> Object::Internal_CloneSingle(Ref<Object> data)
{
    static InternalCall<ScriptingObjectRef(brisol::Object*)> icall{
        "OrvexEngine.Object::Internal_CloneSingle(OrvexEngine.Object)"};
    return AsObject(icall(data.Get()));
}

// The engine entry takes position and rotation by address, as the & in its signature shows. The
// pointers refer to this method's own by-value copies and so are valid only until it returns.
Ref<Object> Object::Internal_InstantiateSingle(Ref<Object> data, Vector3 pos, Quaternion rot)
{
    static InternalCall<ScriptingObjectRef(brisol::Object*, const Vector3*, const Quaternion*)> icall{
        "OrvexEngine.Object::INTERNAL_CALL_Internal_InstantiateSingle(OrvexEngine.Object,OrvexEngine.Vector3&,"
        "OrvexEngine.Quaternion&)"};
    return AsObject(icall(data.Get(), &pos, &rot));
}

// The overload without a time arrives here with t = 0.0. The reference is passed on as it is, with
// no null or liveness test on this side.
void Object::Destroy(Ref<Object> obj, float t)
{
    static InternalCall<void(brisol::Object*, float)> icall{
        "OrvexEngine.Object::Destroy(OrvexEngine.Object,System.Single)"};
    icall(obj.Get(), t);
}

void Object::DestroyObject(Ref<Object> obj, float t)
{
    static InternalCall<void(brisol::Object*, float)> icall{
        "OrvexEngine.Object::DestroyObject(OrvexEngine.Object,System.Single)"};
    icall(obj.Get(), t);
}

void Object::DestroyImmediate(Ref<Object> obj, bool allowDestroyingAssets)
{
    static InternalCall<void(brisol::Object*, int32_t)> icall{
        "OrvexEngine.Object::DestroyImmediate(OrvexEngine.Object,System.Boolean)"};
    // The flag crosses as an int32 of 1 or 0, matching the call's declared argument type. The
    // one-argument overload passes false and so sends 0.
    icall(obj.Get(), allowDestroyingAssets ? 1 : 0);
}

Ref<brisol::Array> Object::FindObjectsOfType(Ref<brisol::Type> type)
{
    static InternalCall<ScriptingArrayRef(brisol::Object*)> icall{
        "OrvexEngine.Object::FindObjectsOfType(System.Type)"};
    return icall(type.Get());
}

Ref<brisol::Array> Object::FindSceneObjectsOfType(Ref<brisol::Type> type)
{
    static InternalCall<ScriptingArrayRef(brisol::Object*)> icall{
        "OrvexEngine.Object::FindSceneObjectsOfType(System.Type)"};
    return icall(type.Get());
}

Ref<brisol::Array> Object::FindObjectsOfTypeIncludingAssets(Ref<brisol::Type> type)
{
    static InternalCall<ScriptingArrayRef(brisol::Object*)> icall{
        "OrvexEngine.Object::FindObjectsOfTypeIncludingAssets(System.Type)"};
    return icall(type.Get());
}

// Runs the full search and takes element 0, so it costs as much as FindObjectsOfType; avoid
// calling it repeatedly where the result can be kept.
Ref<Object> Object::FindObjectOfType(Ref<brisol::Type> type)
{
    Ref<brisol::Array> found = FindObjectsOfType(std::move(type));
    // A null array and an empty one mean different things: null comes from a type that is no
    // engine object class and raises, while length 0 means nothing was found and yields null.
    if (found.IsNull())
        brisol::RaiseNullReference();
    if (found->GetLength() == 0)
        return nullptr;
    return CastTo<Object>(found->GetObject(0));
}

Ref<brisol::String> Object::get_name()
{
    static InternalCall<ScriptingStringRef(brisol::Object*)> icall{"OrvexEngine.Object::get_name()"};
    return icall(this);
}

void Object::set_name(Ref<brisol::String> value)
{
    static InternalCall<void(brisol::Object*, brisol::String*)> icall{
        "OrvexEngine.Object::set_name(System.String)"};
    icall(this, value.Get());
}

int32_t Object::get_hideFlags()
{
    static InternalCall<int32_t(brisol::Object*)> icall{"OrvexEngine.Object::get_hideFlags()"};
    return icall(this);
}

void Object::set_hideFlags(int32_t value)
{
    static InternalCall<void(brisol::Object*, int32_t)> icall{
        "OrvexEngine.Object::set_hideFlags(OrvexEngine.HideFlags)"};
    icall(this, value);
}

void Object::DontDestroyOnLoad(Ref<Object> target)
{
    static InternalCall<void(brisol::Object*)> icall{
        "OrvexEngine.Object::DontDestroyOnLoad(OrvexEngine.Object)"};
    icall(target.Get());
}

Ref<brisol::String> Object::ToString()
{
    static InternalCall<ScriptingStringRef(brisol::Object*)> icall{"OrvexEngine.Object::ToString()"};
    return icall(this);
}

// Takes an id instead of a reference, so it can be asked about an object the caller holds no
// reference to. Any nonzero answer from the engine counts as true.
bool Object::DoesObjectWithInstanceIDExist(int32_t instanceID)
{
    static InternalCall<int32_t(int32_t)> icall{
        "OrvexEngine.Object::DoesObjectWithInstanceIDExist(System.Int32)"};
    return icall(instanceID) != 0;
}

BRISOL_REGISTER(MissingObjectException, "OrvexEngine", "OrvexEngine")
void MissingObjectException::Bind(brisol::ClassBuilder<MissingObjectException>& c)
{
    // Only the constructor taking a message is bound; the cast selects it from the two.
    c.Method<static_cast<void (MissingObjectException::*)(Ref<brisol::String>)>(&MissingObjectException::ctor)>(
        ".ctor");
    c.Method<&MissingObjectException::get_HResult>("get_HResult");
}

// The result code field starts at 0, so both constructors must set it for get_HResult to report
// kInvalidPointerResult, which reads as -2147467261 when signed.
void MissingObjectException::ctor()
{
    m_Message = brisol::NewStringFromUTF8("Object reference not set to an instance of an object.");
    m_HResult = kInvalidPointerResult;
}

void MissingObjectException::ctor(Ref<brisol::String> message)
{
    m_Message = std::move(message);
    m_HResult = kInvalidPointerResult;
}

} // namespace OrvexEngine
