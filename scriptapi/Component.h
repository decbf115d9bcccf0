#pragma once

#include "platform/brisol/Type.h"
#include "scriptapi/Object.h"
#include "scriptapi/TypedComponentAccess.h"

#include <cstdint>

namespace OrvexEngine
{

class GameObject;
class Transform;

// Whether a message must find a receiver. The engine treats every value alike.
enum class SendMessageOptions : int32_t
{
    RequireReceiver = 0,
    DontRequireReceiver = 1,
};

// The script base of everything attached to a game object. Most members
// forward to the game object; each of those fetches it first and raises
// NullReferenceException when the component's native object is gone.
class Component : public Object, public ComponentTypedAccess<Component>
{
    BRISOL_CLASS(Component, Object)

public:
    Ref<Transform> get_transform();
    Ref<GameObject> get_gameObject();
    // By class name; null when the game object has none.
    Ref<Component> GetComponent(Ref<brisol::String> type);
    // Writes the first component of the type (or null) into the word just
    // before the given address (GetComponent<T>'s result slot).
    void GetComponentFastPath(Ref<brisol::Type> type, brisol::IntPtr oneFurtherThanResultValue);
    // Fills the list with the game object's components of the type, inactive ones included.
    void GetComponentsForListInternal(Ref<brisol::Type> searchType, Ref<brisol::Object> resultList);
    void GetComponents(Ref<brisol::Type> type, Ref<brisol::Object> results);
    using ComponentTypedAccess<Component>::GetComponent;
    using ComponentTypedAccess<Component>::GetComponentInChildren;
    using ComponentTypedAccess<Component>::GetComponentInParent;
    using ComponentTypedAccess<Component>::GetComponents;
    using ComponentTypedAccess<Component>::GetComponentsInChildren;
    using ComponentTypedAccess<Component>::GetComponentsInParent;

    Ref<Component> GetComponent(Ref<brisol::Type> type);
    Ref<Component> GetComponentInChildren(Ref<brisol::Type> type, bool includeInactive);
    Ref<Component> GetComponentInChildren(Ref<brisol::Type> type);
    Ref<brisol::Array> GetComponentsInChildren(Ref<brisol::Type> type, bool includeInactive);
    Ref<brisol::Array> GetComponentsInChildren(Ref<brisol::Type> type);
    Ref<Component> GetComponentInParent(Ref<brisol::Type> type);
    Ref<brisol::Array> GetComponentsInParent(Ref<brisol::Type> type, bool includeInactive);
    Ref<brisol::Array> GetComponentsInParent(Ref<brisol::Type> type);
    Ref<brisol::Array> GetComponents(Ref<brisol::Type> type);
    Ref<brisol::String> get_tag();
    void set_tag(Ref<brisol::String> value);
    bool CompareTag(Ref<brisol::String> tag);

    // Calls the method of that name on every script component of the game
    // object (and its ancestors, or its whole subtree).
    void SendMessageUpwards(Ref<brisol::String> methodName, Ref<brisol::Object> value,
                            SendMessageOptions options);
    void SendMessageUpwards(Ref<brisol::String> methodName, Ref<brisol::Object> value);
    void SendMessageUpwards(Ref<brisol::String> methodName);
    void SendMessageUpwards(Ref<brisol::String> methodName, SendMessageOptions options);
    void SendMessage(Ref<brisol::String> methodName, Ref<brisol::Object> value, SendMessageOptions options);
    void SendMessage(Ref<brisol::String> methodName, Ref<brisol::Object> value);
    void SendMessage(Ref<brisol::String> methodName);
    void SendMessage(Ref<brisol::String> methodName, SendMessageOptions options);
    void BroadcastMessage(Ref<brisol::String> methodName, Ref<brisol::Object> parameter,
                          SendMessageOptions options);
    void BroadcastMessage(Ref<brisol::String> methodName, Ref<brisol::Object> parameter);
    void BroadcastMessage(Ref<brisol::String> methodName);
    void BroadcastMessage(Ref<brisol::String> methodName, SendMessageOptions options);
};

} // namespace OrvexEngine

BRISOL_ENUM(OrvexEngine::SendMessageOptions)
