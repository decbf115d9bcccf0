#include "scriptapi/Component.h"

#include "Runtime/Mono/ScriptingAPI.h"
#include "scriptapi/InternalCall.h"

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
} // namespace

BRISOL_REGISTER(Component, "OrvexEngine", "OrvexEngine")
void Component::Bind(brisol::ClassBuilder<Component>& c)
{
    using Self = Component;
    c.Method<static_cast<Ref<Component> (Self::*)(Ref<String>)>(&Self::GetComponent)>("GetComponent");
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
