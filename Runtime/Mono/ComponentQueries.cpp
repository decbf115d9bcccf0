#include "Runtime/Mono/ComponentQueries.h"

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingMethodSearch.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Transform/Transform.h"
#include "Runtime/Utilities/dynamic_array.h"
#include "platform/brisol/Array.h"
#include "platform/brisol/Type.h"

#include <atomic>
#include <vector>

namespace
{

constexpr size_t kFirstMatchCapacity = 10;

using ComponentList = dynamic_array<Component*>;

// The class of type objects, once a lookup has needed it: the fast path
// reads it without a guard or a call. Null before, which no object's class is.
constinit std::atomic<const brisol::Class*> g_TypeClass{nullptr};

// The class a type object stands for when it is of the exact type class (as
// every type object the script side hands over is); otherwise null.
ScriptingClassPtr ExactTypeObjectClass(brisol::Object* type)
{
    if (type != nullptr && type->GetClass() == g_TypeClass.load(std::memory_order_relaxed))
        return static_cast<brisol::Type*>(type)->GetRepresentedClass();
    return nullptr;
}

// A type object's class, without a cast's walk for the usual exact class.
ScriptingClassPtr TypeObjectClass(brisol::Object* type)
{
    // Stored once: a store on every lookup would keep the shared line moving
    // between the threads that look up.
    if (g_TypeClass.load(std::memory_order_relaxed) == nullptr)
        g_TypeClass.store(brisol::Type::StaticClass(), std::memory_order_relaxed);
    if (ScriptingClassPtr klass = ExactTypeObjectClass(type))
        return klass;
    return ScriptingTypeObjectGetClass(type);
}

bool IsGenericParameter(ScriptingClassPtr klass)
{
    const ScriptingTypeKind kind = ScriptingClassGetTypeKind(klass);
    return kind == ScriptingTypeKind::kVar || kind == ScriptingTypeKind::kMVar;
}

bool Matches(const ComponentTypeMatch& match, const GameObject::ComponentPair& pair)
{
    if (match.kind == ComponentMatchKind::kNativeClass)
        return IsClassDerivedFrom(pair.classID, match.classID);
    if (match.kind == ComponentMatchKind::kScriptClass && pair.classID != ClassID::MonoBehaviour)
        return false;
    ScriptingClassPtr klass = GetComponentScriptClass(*pair.component, pair.classID);
    return klass != nullptr &&
           ScriptingClassIsSubclassOf(klass, match.klass, match.kind == ComponentMatchKind::kInterface);
}

class ComponentSearch
{
public:
    ComponentSearch(const ComponentTypeMatch& match, bool single, ComponentList& found)
        : m_Match(match), m_Single(single), m_Found(found)
    {
    }

    // True once a single search has its answer.
    bool Search(const GameObject& gameObject)
    {
        for (const GameObject::ComponentPair& pair : gameObject.GetComponentContainer())
        {
            if (!Matches(m_Match, pair))
                continue;
            m_Found.push_back(pair.component);
            if (m_Single)
                return true;
        }
        return false;
    }

    // Each object before its children, children in order; an object that is
    // not searched hides its subtree. The path lives in an explicit stack, so
    // no depth of hierarchy deepens the call stack.
    void SearchDescendants(GameObject& start, bool includeInactive)
    {
        if (Search(start))
            return;
        std::vector<Transform*> pending;
        PushChildren(start, pending);
        while (!pending.empty())
        {
            GameObject* gameObject = pending.back()->GetGameObjectPtr();
            pending.pop_back();
            if (gameObject == nullptr || !(includeInactive || gameObject->IsSelfActive()))
                continue;
            if (Search(*gameObject))
                return;
            PushChildren(*gameObject, pending);
        }
    }

    void SearchAncestors(GameObject& start, bool includeInactive)
    {
        for (GameObject* gameObject = &start; gameObject != nullptr; gameObject = ParentOf(*gameObject))
        {
            if (!includeInactive && !gameObject->IsActiveInHierarchy())
                continue;
            if (Search(*gameObject))
                return;
        }
    }

private:
    static void PushChildren(const GameObject& gameObject, std::vector<Transform*>& pending)
    {
        const Transform* transform = gameObject.QueryTransform();
        if (transform == nullptr)
            return;
        for (size_t index = transform->GetChildrenCount(); index-- > 0;)
            pending.push_back(&transform->GetChild(index));
    }

    static GameObject* ParentOf(const GameObject& gameObject)
    {
        const Transform* transform = gameObject.QueryTransform();
        Transform* parent = transform == nullptr ? nullptr : transform->GetParent();
        return parent == nullptr ? nullptr : parent->GetGameObjectPtr();
    }

    const ComponentTypeMatch& m_Match;
    bool m_Single;
    ComponentList& m_Found;
};

ScriptingClassPtr ResultElementClass(const ComponentQuery& query)
{
    if (query.typedResult)
        return query.type;
    return GetCoreScriptingClasses()->component;
}

template <typename Value>
Value& ListField(brisol::Object* list, const char* name)
{
    ScriptingFieldPtr field = ScriptingClassGetFieldFromName(ScriptingObjectGetClass(list), name);
    return *reinterpret_cast<Value*>(reinterpret_cast<char*>(list) + ScriptingFieldGetOffset(field));
}

// Only a list of references that accept every match may receive them: any
// other object would have its memory overwritten or hold the wrong type.
void CheckResultList(brisol::Object* list, const std::vector<ScriptingObjectRef>& matches)
{
    ScriptingClassPtr listClass = ScriptingObjectGetClass(list);
    ScriptingClassPtr elementClass = ScriptingClassGetElementClass(listClass);
    if (!ScriptingClassIsGenericList(listClass) || elementClass == nullptr ||
        ScriptingClassIsValueType(elementClass))
        RaiseArgumentException("The result list must be a List of components, not %s.",
                               ScriptingClassGetName(listClass));
    for (const ScriptingObjectRef& match : matches)
    {
        if (!match.IsNull() && !ScriptingObjectIsInstanceOf(match.Get(), elementClass))
            RaiseArgumentException("A %s cannot be stored in the result list of %s.",
                                   ScriptingClassGetName(ScriptingObjectGetClass(match.Get())),
                                   ScriptingClassGetName(elementClass));
    }
}

// Elements 0 to n-1 become the matches, the rest of the element array null;
// a shorter array is replaced by one of exactly n elements.
void FillResultList(brisol::Object* list, ScriptingClassPtr elementClass,
                    const std::vector<ScriptingObjectRef>& matches)
{
    CheckResultList(list, matches);
    auto& items = ListField<ScriptingArrayRef>(list, "_items");
    if (items.IsNull() || ScriptingArrayGetLength(items.Get()) < matches.size())
        items = ScriptingArrayNew(elementClass, matches.size());
    brisol::Array* array = items.Get();
    const size_t length = ScriptingArrayGetLength(array);
    for (size_t index = 0; index < length; ++index)
        array->SetObject(index, index < matches.size() ? matches[index].Get() : nullptr);
    ListField<int32_t>(list, "_size") = static_cast<int32_t>(matches.size());
    ++ListField<int32_t>(list, "_version");
}

} // namespace

ComponentTypeMatch ClassifyComponentType(ScriptingClassPtr type)
{
    ComponentTypeMatch match;
    match.klass = type;
    const MonoManager* manager = GetMonoManager();
    const int32_t classID =
        manager == nullptr || type == nullptr ? -1 : manager->ClassIDForScriptingClass(type);
    if (classID != -1)
    {
        match.kind = ComponentMatchKind::kNativeClass;
        match.classID = classID;
    }
    else if (type != nullptr && !ScriptingClassIsInterface(type) && !IsGenericParameter(type))
        match.kind = ComponentMatchKind::kScriptClass;
    else
        match.kind = ComponentMatchKind::kInterface;
    return match;
}

ScriptingClassPtr GetComponentScriptClass(const Component& component, int32_t classID)
{
    if (classID == ClassID::MonoBehaviour)
        return ScriptingObjectGetClass(static_cast<brisol::Object*>(component.GetCachedScriptingObject()));
    const MonoManager* manager = GetMonoManager();
    return manager == nullptr ? nullptr : manager->GetScriptingClassForClassID(classID);
}

ScriptingObjectRef FindComponentsByType(const ComponentQuery& query)
{
    if (query.type == nullptr)
        RaiseArgumentException("Type cannot be null.");
    const ComponentTypeMatch match = ClassifyComponentType(query.type);
    ComponentList found(kMemTempAlloc);
    found.reserve(kFirstMatchCapacity);
    ComponentSearch search(match, query.single, found);
    if (!query.recursive)
        search.Search(*query.gameObject);
    else if (query.direction == kComponentQueryAncestors)
        search.SearchAncestors(*query.gameObject, query.includeInactive);
    else
        search.SearchDescendants(*query.gameObject, query.includeInactive);

    if (query.single)
        return found.empty() ? nullptr : ScriptingWrapperFor(found[0]);

    std::vector<ScriptingObjectRef> matches;
    matches.reserve(found.size());
    for (Component* component : found)
        matches.push_back(ScriptingWrapperFor(component));
    ScriptingClassPtr elementClass = ResultElementClass(query);
    if (query.resultList != nullptr)
    {
        FillResultList(query.resultList, elementClass, matches);
        return nullptr;
    }
    ScriptingArrayRef array = ScriptingArrayNew(elementClass, matches.size());
    for (size_t index = 0; index < matches.size() && !array.IsNull(); ++index)
        array->SetObject(index, matches[index].Get());
    return array;
}

namespace
{

// The first component of exactly the class, or null: ids four at a time,
// one compare each with no end test between them, so the handful of
// components a game object has takes a step or two. A match is the exception
// for each id looked at, so the misses run straight through.
[[gnu::always_inline]] inline const GameObject::ComponentPair*
FindPairWithClassID(const GameObject::Container& components, int32_t classID)
{
    const GameObject::ComponentPair* pair = components.begin();
    size_t left = components.size();
    for (; left >= 4; left -= 4, pair += 4)
    {
        if (pair[0].classID == classID) [[unlikely]]
            return pair;
        if (pair[1].classID == classID) [[unlikely]]
            return pair + 1;
        if (pair[2].classID == classID) [[unlikely]]
            return pair + 2;
        if (pair[3].classID == classID) [[unlikely]]
            return pair + 3;
    }
    // The last ids, up to three, without a loop.
    if (left == 0)
        return nullptr;
    if (pair[0].classID == classID)
        return pair;
    if (left == 1)
        return nullptr;
    if (pair[1].classID == classID)
        return pair + 1;
    if (left == 2 || pair[2].classID != classID)
        return nullptr;
    return pair + 2;
}

// The first component of a native class or one derived from it. A class no
// other derives from is found by comparing ids, the test a derived class
// needs being a table look-up per component.
Component* FindComponentOfNativeClass(const GameObject& gameObject, NativeClassOfScript native)
{
    if (!native.matchesExactly)
        return gameObject.QueryComponentDerivedFrom(native.classID);
    const GameObject::ComponentPair* pair =
        FindPairWithClassID(gameObject.GetComponentContainer(), native.classID);
    return pair == nullptr ? nullptr : pair->component;
}

} // namespace

namespace
{

// GetComponentByType's answer as a counted reference handed to the caller:
// the result slot takes it without a second count.
brisol::Object* TakeComponentByType(GameObject& gameObject, ScriptingClassPtr type)
{
    const MonoManager* manager = GetMonoManager();
    const NativeClassOfScript native =
        manager == nullptr ? NativeClassOfScript{} : manager->NativeClassForScriptingClass(type);
    if (native.classID != -1)
    {
        Component* component = FindComponentOfNativeClass(gameObject, native);
        if (component == nullptr)
            return nullptr;
        // The cached script object first: the main thread that asks is the
        // only one that cuts the link of a component in a scene.
        if (auto* cached = static_cast<brisol::Object*>(component->GetCachedScriptingObject()))
        {
            cached->Retain();
            return cached;
        }
        return ScriptingWrapperFor(component).Detach();
    }
    ComponentQuery query;
    query.gameObject = &gameObject;
    query.type = type;
    query.single = true;
    query.includeInactive = true;
    query.typedResult = true;
    return FindComponentsByType(query).Detach();
}

GameObject* ReceiverGameObject(::Object& native, ComponentReceiver receiverKind)
{
    return receiverKind == ComponentReceiver::kGameObject
               ? static_cast<GameObject*>(&native)
               : static_cast<Component*>(&native)->GetGameObjectPtr();
}

// The receiver is the wrapper's own `this`, a component's or a game object's
// script object: its link words are read without a cast's walk.
::Object* ReceiverNativeObject(brisol::Object* receiver)
{
    return receiver == nullptr ? nullptr : static_cast<EngineScriptObject*>(receiver)->m_NativeObjectPtr;
}

// The counted reference the caller keeps just before the address it passes.
ScriptingObjectRef& ResultSlotEndingAt(brisol::IntPtr end)
{
    return *(static_cast<ScriptingObjectRef*>(end.value) - 1);
}

[[gnu::noinline]] brisol::Object* TakeThroughResultSlot(brisol::Object* receiver,
                                                        ComponentReceiver receiverKind, brisol::Object* type,
                                                        brisol::IntPtr end)
{
    ScriptingObjectRef& slot = ResultSlotEndingAt(end);
    // The slot is null from here, so a raise leaves null; what it held is
    // released on the way out, as it may be the last count of the receiver or
    // the type this call still reads.
    ScriptingObjectRef held;
    held.Swap(slot);
    ::Object* native = ReceiverNativeObject(receiver);
    if (native == nullptr)
        RaiseNullReferenceForObject(receiver);
    GameObject* gameObject = ReceiverGameObject(*native, receiverKind);
    if (gameObject == nullptr)
        return nullptr;
    brisol::Object* found = TakeComponentByType(*gameObject, TypeObjectClass(type));
    slot = ScriptingObjectRef::Adopt(found);
    return found;
}

// Whether the lookup can take the common case, answered without a call: a
// live receiver on a game object and a class that mirrors a native class no
// other derives from (known from an earlier lookup). Anything else takes the
// whole way.
[[gnu::always_inline]] inline bool FindsByClassID(brisol::Object* receiver, ComponentReceiver receiverKind,
                                                  brisol::Object* type, GameObject*& gameObject,
                                                  int32_t& classID)
{
    ::Object* native = ReceiverNativeObject(receiver);
    if (native == nullptr) [[unlikely]]
        return false;
    gameObject = ReceiverGameObject(*native, receiverKind);
    ScriptingClassPtr klass = ExactTypeObjectClass(type);
    const MonoManager* manager = GetMonoManager();
    if (gameObject == nullptr || klass == nullptr || manager == nullptr) [[unlikely]]
        return false;
    return manager->GetClassIDTable().RemembersExactNativeClass(*klass, classID);
}

} // namespace

ScriptingObjectRef GetComponentByType(GameObject& gameObject, ScriptingClassPtr type)
{
    return ScriptingObjectRef::Adopt(TakeComponentByType(gameObject, type));
}

template <ComponentReceiver receiverKind>
brisol::Object* GetComponentThroughResultSlot(brisol::Object* receiver, brisol::Object* type,
                                              brisol::IntPtr end)
{
    GameObject* gameObject = nullptr;
    int32_t classID = -1;
    if (!FindsByClassID(receiver, receiverKind, type, gameObject, classID)) [[unlikely]]
        return TakeThroughResultSlot(receiver, receiverKind, type, end);
    const GameObject::ComponentPair* pair = FindPairWithClassID(gameObject->GetComponentContainer(), classID);
    // The slot is reachable by name from any native caller, which may hand it
    // over holding a reference: the answer replaces it, and what it held is
    // released once the receiver and the type are no longer read.
    if (pair == nullptr)
    {
        ResultSlotEndingAt(end) = nullptr;
        return nullptr;
    }
    auto* cached = static_cast<brisol::Object*>(pair->component->GetCachedScriptingObject());
    if (cached == nullptr) [[unlikely]]
        return TakeThroughResultSlot(receiver, receiverKind, type, end);
    cached->Retain();
    ResultSlotEndingAt(end) = ScriptingObjectRef::Adopt(cached);
    return cached;
}

template brisol::Object* GetComponentThroughResultSlot<ComponentReceiver::kGameObject>(brisol::Object*,
                                                                                       brisol::Object*,
                                                                                       brisol::IntPtr);
template brisol::Object* GetComponentThroughResultSlot<ComponentReceiver::kComponent>(brisol::Object*,
                                                                                      brisol::Object*,
                                                                                      brisol::IntPtr);
