#include "scriptapi/Component.h"

#include "Runtime/Mono/ScriptingAPI.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/InternalCall.h"
#include "scriptapi/Transform.h"

BRISOL_REGISTER_ENUM(OrvexEngine::SendMessageOptions, "OrvexEngine", "OrvexEngine", "SendMessageOptions")
{
    c.Value("RequireReceiver", OrvexEngine::SendMessageOptions::RequireReceiver);
    c.Value("DontRequireReceiver", OrvexEngine::SendMessageOptions::DontRequireReceiver);
}

namespace OrvexEngine
{

namespace
{
using String = brisol::String;
using MessageCall = InternalCall<void(brisol::Object*, String*, brisol::Object*, SendMessageOptions)>;
using Type = brisol::Type;

// The component's game object for a forwarding member; none raises.
Ref<GameObject> RequireGameObject(Component& component)
{
    Ref<GameObject> gameObject = component.get_gameObject();
    if (gameObject.IsNull())
        brisol::RaiseNullReference();
    return gameObject;
}
} // namespace

BRISOL_REGISTER(Component, "OrvexEngine", "OrvexEngine")
void Component::Bind(brisol::ClassBuilder<Component>& c)
{
    using Self = Component;
    // get_transform and get_gameObject stay unregistered: their result classes
    // (Transform derives from this class) are not built while this one is.
    c.Method<static_cast<Ref<Component> (Self::*)(Ref<String>)>(&Self::GetComponent)>("GetComponent");
    c.Method<static_cast<Ref<Component> (Self::*)(Ref<Type>)>(&Self::GetComponent)>("GetComponent");
    c.Method<static_cast<Ref<Component> (Self::*)(Ref<Type>, bool)>(&Self::GetComponentInChildren)>(
        "GetComponentInChildren");
    c.Method<static_cast<Ref<Component> (Self::*)(Ref<Type>)>(&Self::GetComponentInChildren)>(
        "GetComponentInChildren");
    c.Method<static_cast<Ref<brisol::Array> (Self::*)(Ref<Type>, bool)>(&Self::GetComponentsInChildren)>(
        "GetComponentsInChildren");
    c.Method<static_cast<Ref<brisol::Array> (Self::*)(Ref<Type>)>(&Self::GetComponentsInChildren)>(
        "GetComponentsInChildren");
    c.Method<static_cast<Ref<Component> (Self::*)(Ref<Type>)>(&Self::GetComponentInParent)>(
        "GetComponentInParent");
    c.Method<static_cast<Ref<brisol::Array> (Self::*)(Ref<Type>, bool)>(&Self::GetComponentsInParent)>(
        "GetComponentsInParent");
    c.Method<static_cast<Ref<brisol::Array> (Self::*)(Ref<Type>)>(&Self::GetComponentsInParent)>(
        "GetComponentsInParent");
    c.Method<static_cast<Ref<brisol::Array> (Self::*)(Ref<Type>)>(&Self::GetComponents)>("GetComponents");
    c.Method<&Self::get_tag>("get_tag");
    c.Method<&Self::set_tag>("set_tag");
    c.Method<&Self::GetComponentFastPath>("GetComponentFastPath");
    c.Method<&Self::GetComponentsForListInternal>("GetComponentsForListInternal");
    c.Method<static_cast<void (Self::*)(Ref<brisol::Type>, Ref<brisol::Object>)>(&Self::GetComponents)>(
        "GetComponents");
    c.Method<&Self::CompareTag>("CompareTag");
    c.Method<static_cast<void (Self::*)(Ref<String>, Ref<brisol::Object>, SendMessageOptions)>(
        &Self::SendMessageUpwards)>("SendMessageUpwards");
    c.Method<static_cast<void (Self::*)(Ref<String>, Ref<brisol::Object>)>(&Self::SendMessageUpwards)>(
        "SendMessageUpwards");
    c.Method<static_cast<void (Self::*)(Ref<String>)>(&Self::SendMessageUpwards)>("SendMessageUpwards");
    c.Method<static_cast<void (Self::*)(Ref<String>, SendMessageOptions)>(&Self::SendMessageUpwards)>(
        "SendMessageUpwards");
    c.Method<static_cast<void (Self::*)(Ref<String>, Ref<brisol::Object>, SendMessageOptions)>(
        &Self::SendMessage)>("SendMessage");
    c.Method<static_cast<void (Self::*)(Ref<String>, Ref<brisol::Object>)>(&Self::SendMessage)>(
        "SendMessage");
    c.Method<static_cast<void (Self::*)(Ref<String>)>(&Self::SendMessage)>("SendMessage");
    c.Method<static_cast<void (Self::*)(Ref<String>, SendMessageOptions)>(&Self::SendMessage)>("SendMessage");
    c.Method<static_cast<void (Self::*)(Ref<String>, Ref<brisol::Object>, SendMessageOptions)>(
        &Self::BroadcastMessage)>("BroadcastMessage");
    c.Method<static_cast<void (Self::*)(Ref<String>, Ref<brisol::Object>)>(&Self::BroadcastMessage)>(
        "BroadcastMessage");
    c.Method<static_cast<void (Self::*)(Ref<String>)>(&Self::BroadcastMessage)>("BroadcastMessage");
    c.Method<static_cast<void (Self::*)(Ref<String>, SendMessageOptions)>(&Self::BroadcastMessage)>(
        "BroadcastMessage");
}

Ref<Transform> Component::get_transform()
{
    static InternalCall<ScriptingObjectRef(brisol::Object*)> icall{"OrvexEngine.Component::get_transform()"};
    return Ref<Transform>::FromObject(icall(this).Get());
}

Ref<GameObject> Component::get_gameObject()
{
    static InternalCall<ScriptingObjectRef(brisol::Object*)> icall{"OrvexEngine.Component::get_gameObject()"};
    return Ref<GameObject>::FromObject(icall(this).Get());
}

Ref<Component> Component::GetComponent(Ref<String> type)
{
    static InternalCall<ScriptingObjectRef(brisol::Object*, String*)> icall{
        "OrvexEngine.Component::GetComponent(System.String)"};
    return Ref<Component>::FromObject(icall(this, type.Get()).Get());
}

void Component::GetComponentFastPath(Ref<brisol::Type> type, brisol::IntPtr oneFurtherThanResultValue)
{
    static InternalCall<brisol::Object*(brisol::Object*, brisol::Object*, brisol::IntPtr)> icall{
        "OrvexEngine.Component::GetComponentFastPath(System.Type,System.IntPtr)"};
    icall(this, type.Get(), oneFurtherThanResultValue);
}

void Component::GetComponentsForListInternal(Ref<brisol::Type> searchType, Ref<brisol::Object> resultList)
{
    static InternalCall<void(brisol::Object*, brisol::Object*, brisol::Object*)> icall{
        "OrvexEngine.Component::GetComponentsForListInternal(System.Type,System.Object)"};
    icall(this, searchType.Get(), resultList.Get());
}

void Component::GetComponents(Ref<brisol::Type> type, Ref<brisol::Object> results)
{
    GetComponentsForListInternal(std::move(type), std::move(results));
}

Ref<Component> Component::GetComponent(Ref<Type> type)
{
    return RequireGameObject(*this)->GetComponent(std::move(type));
}

Ref<Component> Component::GetComponentInChildren(Ref<Type> type, bool includeInactive)
{
    return RequireGameObject(*this)->GetComponentInChildren(std::move(type), includeInactive);
}

Ref<Component> Component::GetComponentInChildren(Ref<Type> type)
{
    return GetComponentInChildren(std::move(type), false);
}

Ref<brisol::Array> Component::GetComponentsInChildren(Ref<Type> type, bool includeInactive)
{
    return RequireGameObject(*this)->GetComponentsInChildren(std::move(type), includeInactive);
}

Ref<brisol::Array> Component::GetComponentsInChildren(Ref<Type> type)
{
    return GetComponentsInChildren(std::move(type), false);
}

Ref<Component> Component::GetComponentInParent(Ref<Type> type)
{
    return RequireGameObject(*this)->GetComponentInParent(std::move(type));
}

Ref<brisol::Array> Component::GetComponentsInParent(Ref<Type> type, bool includeInactive)
{
    return RequireGameObject(*this)->GetComponentsInParent(std::move(type), includeInactive);
}

Ref<brisol::Array> Component::GetComponentsInParent(Ref<Type> type)
{
    return GetComponentsInParent(std::move(type), false);
}

Ref<brisol::Array> Component::GetComponents(Ref<Type> type)
{
    return RequireGameObject(*this)->GetComponents(std::move(type));
}

Ref<String> Component::get_tag()
{
    return RequireGameObject(*this)->get_tag();
}

void Component::set_tag(Ref<String> value)
{
    RequireGameObject(*this)->set_tag(std::move(value));
}

bool Component::CompareTag(Ref<String> tag)
{
    static InternalCall<int32_t(brisol::Object*, String*)> icall{
        "OrvexEngine.Component::CompareTag(System.String)"};
    return icall(this, tag.Get()) != 0;
}

void Component::SendMessageUpwards(Ref<String> methodName, Ref<brisol::Object> value,
                                   SendMessageOptions options)
{
    static MessageCall icall{"OrvexEngine.Component::SendMessageUpwards(System.String,System.Object,"
                             "OrvexEngine.SendMessageOptions)"};
    icall(this, methodName.Get(), value.Get(), options);
}

void Component::SendMessageUpwards(Ref<String> methodName, Ref<brisol::Object> value)
{
    SendMessageUpwards(std::move(methodName), std::move(value), SendMessageOptions::RequireReceiver);
}

void Component::SendMessageUpwards(Ref<String> methodName)
{
    SendMessageUpwards(std::move(methodName), nullptr, SendMessageOptions::RequireReceiver);
}

void Component::SendMessageUpwards(Ref<String> methodName, SendMessageOptions options)
{
    SendMessageUpwards(std::move(methodName), nullptr, options);
}

void Component::SendMessage(Ref<String> methodName, Ref<brisol::Object> value, SendMessageOptions options)
{
    static MessageCall icall{
        "OrvexEngine.Component::SendMessage(System.String,System.Object,OrvexEngine.SendMessageOptions)"};
    icall(this, methodName.Get(), value.Get(), options);
}

void Component::SendMessage(Ref<String> methodName, Ref<brisol::Object> value)
{
    SendMessage(std::move(methodName), std::move(value), SendMessageOptions::RequireReceiver);
}

void Component::SendMessage(Ref<String> methodName)
{
    SendMessage(std::move(methodName), nullptr, SendMessageOptions::RequireReceiver);
}

void Component::SendMessage(Ref<String> methodName, SendMessageOptions options)
{
    SendMessage(std::move(methodName), nullptr, options);
}

void Component::BroadcastMessage(Ref<String> methodName, Ref<brisol::Object> parameter,
                                 SendMessageOptions options)
{
    static MessageCall icall{"OrvexEngine.Component::BroadcastMessage(System.String,System.Object,"
                             "OrvexEngine.SendMessageOptions)"};
    icall(this, methodName.Get(), parameter.Get(), options);
}

void Component::BroadcastMessage(Ref<String> methodName, Ref<brisol::Object> parameter)
{
    BroadcastMessage(std::move(methodName), std::move(parameter), SendMessageOptions::RequireReceiver);
}

void Component::BroadcastMessage(Ref<String> methodName)
{
    BroadcastMessage(std::move(methodName), nullptr, SendMessageOptions::RequireReceiver);
}

void Component::BroadcastMessage(Ref<String> methodName, SendMessageOptions options)
{
    BroadcastMessage(std::move(methodName), nullptr, options);
}

} // namespace OrvexEngine
