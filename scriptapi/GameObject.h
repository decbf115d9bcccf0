#pragma once

// OrvexEngine.GameObject: the script object of an engine game object. Almost
// every member is an internal call; the script side adds the constructors,
// the message overloads, AddComponent and the typed component lookups.

#include "platform/brisol/Array.h"
#include "platform/brisol/List.h"
#include "platform/brisol/Type.h"
#include "scriptapi/Component.h"
#include "scriptapi/Object.h"
#include "scriptapi/TypedComponentAccess.h"

namespace OrvexEngine
{

class Transform;

class GameObject : public Object
{
    BRISOL_CLASS(GameObject, Object)

public:
    void ctor(Ref<brisol::String> name);
    void ctor();

    Ref<Component> GetComponent(Ref<brisol::Type> type);
    Ref<Component> GetComponentInChildren(Ref<brisol::Type> type, bool includeInactive);
    Ref<Component> GetComponentInChildren(Ref<brisol::Type> type) { return GetComponentInChildren(type, false); }
    Ref<Component> GetComponentInParent(Ref<brisol::Type> type);
    Ref<brisol::Array> GetComponents(Ref<brisol::Type> type);
    Ref<brisol::Array> GetComponentsInChildren(Ref<brisol::Type> type, bool includeInactive);
    Ref<brisol::Array> GetComponentsInChildren(Ref<brisol::Type> type) { return GetComponentsInChildren(type, false); }
    Ref<brisol::Array> GetComponentsInParent(Ref<brisol::Type> type, bool includeInactive);
    Ref<brisol::Array> GetComponentsInParent(Ref<brisol::Type> type) { return GetComponentsInParent(type, false); }
    // The search behind the array and list lookups: an array, or null when
    // the list was filled.
    Ref<brisol::Object> GetComponentsInternal(Ref<brisol::Type> type, bool useSearchTypeAsArrayReturnType,
                                              bool recursive, bool includeInactive, bool reverse,
                                              Ref<brisol::Object> resultList);

    template <typename T>
    Ref<T> GetComponent()
    {
        static InternalCall<brisol::Object*(brisol::Object*, brisol::Object*, brisol::IntPtr)> icall{
            "OrvexEngine.GameObject::GetComponentFastPath(System.Type,System.IntPtr)"};
        return GetComponentFastPath<T>(icall, this);
    }
    template <typename T>
    Ref<T> GetComponentInChildren(bool includeInactive)
    {
        return CastTo<T>(GetComponentInChildren(Ref<brisol::Type>(TypeObjectOf<T>()), includeInactive));
    }
    template <typename T>
    Ref<T> GetComponentInChildren()
    {
        return GetComponentInChildren<T>(false);
    }
    template <typename T>
    Ref<brisol::Array> GetComponents()
    {
        return TypedSearch<T>(false, true, false, nullptr);
    }
    template <typename T>
    Ref<brisol::Array> GetComponentsInChildren(bool includeInactive)
    {
        return TypedSearch<T>(true, includeInactive, false, nullptr);
    }
    template <typename T>
    Ref<brisol::Array> GetComponentsInChildren()
    {
        return GetComponentsInChildren<T>(false);
    }
    template <typename T>
    void GetComponentsInChildren(bool includeInactive, Ref<brisol::List<Ref<T>>> results)
    {
        TypedSearch<T>(true, includeInactive, false, results);
    }
    template <typename T>
    void GetComponentsInChildren(Ref<brisol::List<Ref<T>>> results)
    {
        GetComponentsInChildren<T>(false, results);
    }
    template <typename T>
    Ref<brisol::Array> GetComponentsInParent(bool includeInactive)
    {
        return TypedSearch<T>(true, includeInactive, true, nullptr);
    }
    template <typename T>
    void GetComponentsInParent(bool includeInactive, Ref<brisol::List<Ref<T>>> results)
    {
        TypedSearch<T>(true, includeInactive, true, results);
    }

    Ref<Transform> get_transform();
    int32_t get_layer();
    void set_layer(int32_t value);
    bool get_active();
    void set_active(bool value);
    void SetActive(bool value);
    bool get_activeSelf();
    void SetActiveRecursively(bool state);
    Ref<brisol::String> get_tag();
    void set_tag(Ref<brisol::String> value);
    static Ref<brisol::Array> FindGameObjectsWithTag(Ref<brisol::String> tag);
    static Ref<GameObject> Find(Ref<brisol::String> name);

    void SendMessage(Ref<brisol::String> methodName, Ref<brisol::Object> value, SendMessageOptions options);
    void SendMessage(Ref<brisol::String> methodName, Ref<brisol::Object> value);
    void SendMessage(Ref<brisol::String> methodName);
    void SendMessage(Ref<brisol::String> methodName, SendMessageOptions options);
    void BroadcastMessage(Ref<brisol::String> methodName, Ref<brisol::Object> parameter,
                          SendMessageOptions options);
    void BroadcastMessage(Ref<brisol::String> methodName, SendMessageOptions options);

    Ref<Component> AddComponent(Ref<brisol::Type> componentType);
    template <typename T>
    Ref<T> AddComponent()
    {
        return CastTo<T>(AddComponent(Ref<brisol::Type>(TypeObjectOf<T>())));
    }
    Ref<Component> Internal_AddComponentWithType(Ref<brisol::Type> componentType);

    Ref<GameObject> get_gameObject() { return Ref<GameObject>(this); }

    static void Internal_CreateGameObject(Ref<GameObject> mono, Ref<brisol::String> name);

private:
    // The typed array and list lookups: the search type as the array's
    // element class, the answer cast to an array of T.
    template <typename T>
    Ref<brisol::Array> TypedSearch(bool recursive, bool includeInactive, bool reverse, Ref<brisol::Object> results)
    {
        Ref<brisol::Object> found =
            GetComponentsInternal(Ref<brisol::Type>(TypeObjectOf<T>()), true, recursive, includeInactive, reverse,
                                  std::move(results));
        return CastToArrayOf(found, brisol::ClassOf<T>());
    }
};

} // namespace OrvexEngine
