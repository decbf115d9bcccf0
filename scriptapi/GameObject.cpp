/*
 * Forwards the script-side game object's methods to the engine. A typical method keeps a static
 * InternalCall built from the full script signature, passes raw pointers and 0/1 integers, and
 * casts the result to the type its caller expects. The three array queries meet in
 * GetComponentsInternal and differ only in their flags, while the shorter message overloads fill
 * in defaults and end in the longest one. No state is kept here beyond the call objects; the game
 * object's data is read from and written to the engine each time.
 */
#include "scriptapi/GameObject.h"

#include "Runtime/Mono/ScriptingAPI.h"
#include "scriptapi/InternalCall.h"
#include "scriptapi/Transform.h"

namespace OrvexEngine
{

namespace
{

using ObjectQuery = InternalCall<ScriptingObjectRef(brisol::Object*, brisol::Object*)>;

} // namespace

BRISOL_REGISTER(GameObject, "OrvexEngine", "OrvexEngine")
void GameObject::Bind(brisol::ClassBuilder<GameObject>& c)
{
    // The cast selects one overload; the bare name would be ambiguous as a template argument
    // because ctor is overloaded.
    c.Method<static_cast<void (GameObject::*)(Ref<brisol::String>)>(&GameObject::ctor)>(".ctor");
    c.Method<static_cast<Ref<Component> (GameObject::*)(Ref<brisol::Type>)>(&GameObject::GetComponent)>(
        "GetComponent");
    c.Method<static_cast<Ref<Component> (GameObject::*)(Ref<brisol::Type>, bool)>(
        &GameObject::GetComponentInChildren)>("GetComponentInChildren");
    // Enters a second overload under the same script name. The parameter lists tell the two apart,
    // so a new overload needs its own entry here.
    c.Method<static_cast<Ref<Component> (GameObject::*)(Ref<brisol::Type>)>(&GameObject::GetComponentInChildren)>(
        "GetComponentInChildren");
    // Works without a cast because the name has a single overload. Adding another would make this
    // line ambiguous.
    c.Method<&GameObject::GetComponentInParent>("GetComponentInParent");
    c.Method<static_cast<Ref<brisol::Array> (GameObject::*)(Ref<brisol::Type>)>(&GameObject::GetComponents)>(
        "GetComponents");
    c.Method<static_cast<Ref<brisol::Array> (GameObject::*)(Ref<brisol::Type>, bool)>(
        &GameObject::GetComponentsInChildren)>("GetComponentsInChildren");
    c.Method<static_cast<Ref<brisol::Array> (GameObject::*)(Ref<brisol::Type>)>(
        &GameObject::GetComponentsInChildren)>("GetComponentsInChildren");
    c.Method<static_cast<Ref<brisol::Array> (GameObject::*)(Ref<brisol::Type>, bool)>(
        &GameObject::GetComponentsInParent)>("GetComponentsInParent");
    c.Method<static_cast<Ref<brisol::Array> (GameObject::*)(Ref<brisol::Type>)>(
        &GameObject::GetComponentsInParent)>("GetComponentsInParent");
    c.Method<&GameObject::GetComponentsInternal>("GetComponentsInternal");
    c.Method<&GameObject::get_transform>("get_transform");
    c.Method<&GameObject::get_layer>("get_layer");
    c.Method<&GameObject::set_layer>("set_layer");
    c.Method<&GameObject::get_active>("get_active");
    c.Method<&GameObject::set_active>("set_active");
    c.Method<&GameObject::SetActive>("SetActive");
    c.Method<&GameObject::get_activeSelf>("get_activeSelf");
    c.Method<&GameObject::SetActiveRecursively>("SetActiveRecursively");
    c.Method<&GameObject::get_tag>("get_tag");
    c.Method<&GameObject::set_tag>("set_tag");
    c.Method<&GameObject::FindGameObjectsWithTag>("FindGameObjectsWithTag");
    c.Method<&GameObject::Find>("Find");
    c.Method<static_cast<void (GameObject::*)(Ref<brisol::String>, Ref<brisol::Object>, SendMessageOptions)>(
        &GameObject::SendMessage)>("SendMessage");
    c.Method<static_cast<void (GameObject::*)(Ref<brisol::String>, Ref<brisol::Object>)>(&GameObject::SendMessage)>(
        "SendMessage");
    c.Method<static_cast<void (GameObject::*)(Ref<brisol::String>)>(&GameObject::SendMessage)>("SendMessage");
    c.Method<static_cast<void (GameObject::*)(Ref<brisol::String>, SendMessageOptions)>(&GameObject::SendMessage)>(
        "SendMessage");
    c.Method<static_cast<void (GameObject::*)(Ref<brisol::String>, Ref<brisol::Object>, SendMessageOptions)>(
        &GameObject::BroadcastMessage)>("BroadcastMessage");
    c.Method<static_cast<void (GameObject::*)(Ref<brisol::String>, SendMessageOptions)>(
        &GameObject::BroadcastMessage)>("BroadcastMessage");
    c.Method<static_cast<Ref<Component> (GameObject::*)(Ref<brisol::Type>)>(&GameObject::AddComponent)>(
        "AddComponent");
    c.Method<&GameObject::Internal_AddComponentWithType>("Internal_AddComponentWithType");
    c.Method<&GameObject::get_gameObject>("get_gameObject");
    c.Method<&GameObject::Internal_CreateGameObject>("Internal_CreateGameObject");
}

void GameObject::ctor(Ref<brisol::String> name)
{
    // The script object already exists at this point; the call hands it to the engine together
    // with the name. The name is moved because it is not used again.
    Internal_CreateGameObject(Ref<GameObject>(this), std::move(name));
}

void GameObject::ctor()
{
    // Passes null, not an empty string, so an object without a name stays distinguishable from one
    // with an empty name.
    Internal_CreateGameObject(Ref<GameObject>(this), nullptr);
}

void GameObject::Internal_CreateGameObject(Ref<GameObject> mono, Ref<brisol::String> name)
{
    // A function-local static is built once, on the first call, and reused afterwards; the
    // language makes that first construction thread-safe. The text names the engine function by
    // its full signature, so it must change together with the engine's side, parameter types
    // included.
    static InternalCall<void(brisol::Object*, brisol::String*)> icall{
        "OrvexEngine.GameObject::Internal_CreateGameObject(OrvexEngine.GameObject,System.String)"};
    // The by-value parameters hold their references until the call returns, so the raw pointers
    // stay valid for its duration.
    icall(mono.Get(), name.Get());
}

Ref<Component> GameObject::GetComponent(Ref<brisol::Type> type)
{
    // The text lists only System.Type although two arguments are passed: for an instance method
    // the receiver goes first and is not part of the signature text.
    static ObjectQuery icall{"OrvexEngine.GameObject::GetComponent(System.Type)"};
    return CastTo<Component>(icall(this, type.Get()));
}

Ref<Component> GameObject::GetComponentInChildren(Ref<brisol::Type> type, bool includeInactive)
{
    // The flag is System.Boolean in the text but int32_t in the C++ signature. It is passed as
    // exactly 0 or 1, which fixes both its size and its value.
    static InternalCall<ScriptingObjectRef(brisol::Object*, brisol::Object*, int32_t)> icall{
        "OrvexEngine.GameObject::GetComponentInChildren(System.Type,System.Boolean)"};
    return CastTo<Component>(icall(this, type.Get(), includeInactive ? 1 : 0));
}

Ref<Component> GameObject::GetComponentInParent(Ref<brisol::Type> type)
{
    static ObjectQuery icall{"OrvexEngine.GameObject::GetComponentInParent(System.Type)"};
    return CastTo<Component>(icall(this, type.Get()));
}

Ref<brisol::Array> GameObject::GetComponents(Ref<brisol::Type> type)
{
    // The flags mean no recursion, inactive included, and no reversal, so this lookup does not
    // filter by active state and gives its caller no say in it. The array is not requested in the
    // search type, and the result is cast to an array of Component.
    return CastToArrayOf(GetComponentsInternal(type, false, false, true, false, nullptr), Component::StaticClass());
}

Ref<brisol::Array> GameObject::GetComponentsInChildren(Ref<brisol::Type> type, bool includeInactive)
{
    // Recursion is on, and the caller's choice about inactive objects is passed through instead of
    // the fixed true in GetComponents.
    return CastToArrayOf(GetComponentsInternal(type, false, true, includeInactive, false, nullptr),
                         Component::StaticClass());
}

Ref<brisol::Array> GameObject::GetComponentsInParent(Ref<brisol::Type> type, bool includeInactive)
{
    // Differs from the child search only in the reverse flag, which is true here; that flag alone
    // turns the search towards the parents.
    return CastToArrayOf(GetComponentsInternal(type, false, true, includeInactive, true, nullptr),
                         Component::StaticClass());
}

// Four bools follow each other, so swapped arguments compile without complaint; check the order at
// each call. The array queries above pass null for resultList and use the returned object instead.
Ref<brisol::Object> GameObject::GetComponentsInternal(Ref<brisol::Type> type, bool useSearchTypeAsArrayReturnType,
                                                      bool recursive, bool includeInactive, bool reverse,
                                                      Ref<brisol::Object> resultList)
{
    // The two adjacent literals are joined into one signature, so there must be no space or
    // missing comma where they meet.
    static InternalCall<ScriptingObjectRef(brisol::Object*, brisol::Object*, int32_t, int32_t, int32_t, int32_t,
                                           brisol::Object*)>
        icall{"OrvexEngine.GameObject::GetComponentsInternal(System.Type,System.Boolean,System.Boolean,"
              "System.Boolean,System.Boolean,System.Object)"};
    return icall(this, type.Get(), useSearchTypeAsArrayReturnType ? 1 : 0, recursive ? 1 : 0,
                 includeInactive ? 1 : 0, reverse ? 1 : 0, resultList.Get());
}

Ref<Transform> GameObject::get_transform()
{
    // Asks the engine on each call and stores nothing, so code that needs the transform repeatedly
    // does better to keep the result.
    static InternalCall<ScriptingObjectRef(brisol::Object*)> icall{"OrvexEngine.GameObject::get_transform()"};
    return CastTo<Transform>(icall(this));
}

int32_t GameObject::get_layer()
{
    static InternalCall<int32_t(brisol::Object*)> icall{"OrvexEngine.GameObject::get_layer()"};
    return icall(this);
}

void GameObject::set_layer(int32_t value)
{
    // The value is passed on as it is; no range check happens on this side.
    static InternalCall<void(brisol::Object*, int32_t)> icall{"OrvexEngine.GameObject::set_layer(System.Int32)"};
    icall(this, value);
}

bool GameObject::get_active()
{
    static InternalCall<int32_t(brisol::Object*)> icall{"OrvexEngine.GameObject::get_active()"};
    // The engine answers with an integer, and any non-zero value counts as true.
    return icall(this) != 0;
}

void GameObject::set_active(bool value)
{
    static InternalCall<void(brisol::Object*, int32_t)> icall{
        "OrvexEngine.GameObject::set_active(System.Boolean)"};
    icall(this, value ? 1 : 0);
}

void GameObject::SetActive(bool value)
{
    // Same shape as set_active but a different engine function, so the two texts must not be
    // merged or exchanged.
    static InternalCall<void(brisol::Object*, int32_t)> icall{"OrvexEngine.GameObject::SetActive(System.Boolean)"};
    icall(this, value ? 1 : 0);
}

bool GameObject::get_activeSelf()
{
    static InternalCall<int32_t(brisol::Object*)> icall{"OrvexEngine.GameObject::get_activeSelf()"};
    return icall(this) != 0;
}

void GameObject::SetActiveRecursively(bool state)
{
    // The walk over the hierarchy happens behind this single call; there is no loop on the script
    // side.
    static InternalCall<void(brisol::Object*, int32_t)> icall{
        "OrvexEngine.GameObject::SetActiveRecursively(System.Boolean)"};
    icall(this, state ? 1 : 0);
}

Ref<brisol::String> GameObject::get_tag()
{
    static InternalCall<ScriptingStringRef(brisol::Object*)> icall{"OrvexEngine.GameObject::get_tag()"};
    // Needs no CastTo: the engine's type for this result is already a string reference, which
    // converts on return.
    return icall(this);
}

void GameObject::set_tag(Ref<brisol::String> value)
{
    static InternalCall<void(brisol::Object*, brisol::String*)> icall{
        "OrvexEngine.GameObject::set_tag(System.String)"};
    icall(this, value.Get());
}

Ref<brisol::Array> GameObject::FindGameObjectsWithTag(Ref<brisol::String> tag)
{
    // The search belongs to no particular object, so there is no receiver and the tag is the only
    // argument. The array is returned as the engine made it, without the element cast used for
    // components.
    static InternalCall<ScriptingArrayRef(brisol::String*)> icall{
        "OrvexEngine.GameObject::FindGameObjectsWithTag(System.String)"};
    return icall(tag.Get());
}

Ref<GameObject> GameObject::Find(Ref<brisol::String> name)
{
    static InternalCall<ScriptingObjectRef(brisol::String*)> icall{"OrvexEngine.GameObject::Find(System.String)"};
    // The engine returns a plain object reference, hence the cast, which the array version above
    // does without.
    return CastTo<GameObject>(icall(name.Get()));
}

void GameObject::SendMessage(Ref<brisol::String> methodName, Ref<brisol::Object> value, SendMessageOptions options)
{
    // The options travel as the enum type itself, not converted to an integer as the bools are.
    // This overload is the only SendMessage that reaches the engine.
    static InternalCall<void(brisol::Object*, brisol::String*, brisol::Object*, SendMessageOptions)> icall{
        "OrvexEngine.GameObject::SendMessage(System.String,System.Object,OrvexEngine.SendMessageOptions)"};
    icall(this, methodName.Get(), value.Get(), options);
}

void GameObject::SendMessage(Ref<brisol::String> methodName, Ref<brisol::Object> value)
{
    // Leaving out the options means RequireReceiver; a caller who wants anything else has to pass
    // them.
    SendMessage(std::move(methodName), std::move(value), SendMessageOptions::RequireReceiver);
}

void GameObject::SendMessage(Ref<brisol::String> methodName)
{
    // Null stands for the missing value, so the engine gets the same arguments as from a caller
    // who passed null explicitly.
    SendMessage(std::move(methodName), nullptr, SendMessageOptions::RequireReceiver);
}

void GameObject::SendMessage(Ref<brisol::String> methodName, SendMessageOptions options)
{
    // The options take the second position here, so they must be moved to the third and null put
    // in the gap for the value.
    SendMessage(std::move(methodName), nullptr, options);
}

void GameObject::BroadcastMessage(Ref<brisol::String> methodName, Ref<brisol::Object> parameter,
                                  SendMessageOptions options)
{
    // Has the same argument layout as SendMessage, so only the name in this text decides which of
    // the two the engine runs.
    static InternalCall<void(brisol::Object*, brisol::String*, brisol::Object*, SendMessageOptions)> icall{
        "OrvexEngine.GameObject::BroadcastMessage(System.String,System.Object,OrvexEngine.SendMessageOptions)"};
    icall(this, methodName.Get(), parameter.Get(), options);
}

void GameObject::BroadcastMessage(Ref<brisol::String> methodName, SendMessageOptions options)
{
    // The extra null also selects the three-argument overload; without it this method would call
    // itself.
    BroadcastMessage(std::move(methodName), nullptr, options);
}

Ref<Component> GameObject::AddComponent(Ref<brisol::Type> componentType)
{
    // Adds no check of its own; the type goes to the internal method unchanged.
    return Internal_AddComponentWithType(std::move(componentType));
}

Ref<Component> GameObject::Internal_AddComponentWithType(Ref<brisol::Type> componentType)
{
    // ObjectQuery fits by shape only: unlike the lookups that share it, this call changes the
    // object.
    static ObjectQuery icall{"OrvexEngine.GameObject::Internal_AddComponentWithType(System.Type)"};
    return CastTo<Component>(icall(this, componentType.Get()));
}

} // namespace OrvexEngine
