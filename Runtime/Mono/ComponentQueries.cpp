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

#include <vector>

namespace
{

constexpr size_t kFirstMatchCapacity = 10;

using ComponentList = dynamic_array<Component*>;

// A type object's class, without a cast's walk for the usual exact class.
ScriptingClassPtr TypeObjectClass(brisol::Object* type)
{
    static const brisol::Class* const typeClass = brisol::Type::StaticClass();
    if (type != nullptr && type->GetClass() == typeClass)
        return static_cast<brisol::Type*>(type)->GetRepresentedClass();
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

// The first component of a native class or one derived from it. A class no
// other derives from is found by comparing ids, the test a derived class
// needs being a table look-up per component.
Component* FindComponentOfNativeClass(const GameObject& gameObject, NativeClassOfScript native)
{
    if (!native.matchesExactly)
        return gameObject.QueryComponentDerivedFrom(native.classID);
    for (const GameObject::ComponentPair& pair : gameObject.GetComponentContainer())
    {
        if (pair.classID == native.classID)
            return pair.component;
    }
    return nullptr;
}

} // namespace

ScriptingObjectRef GetComponentByType(GameObject& gameObject, ScriptingClassPtr type)
{
    const MonoManager* manager = GetMonoManager();
    const NativeClassOfScript native =
        manager == nullptr ? NativeClassOfScript{} : manager->NativeClassForScriptingClass(type);
    if (native.classID != -1)
    {
        Component* component = FindComponentOfNativeClass(gameObject, native);
        // The cached script object first: the main thread that asks is the
        // only one that cuts the link of a component in a scene.
        if (component != nullptr && component->GetCachedScriptingObject() != nullptr)
            return ScriptingObjectRef(static_cast<brisol::Object*>(component->GetCachedScriptingObject()));
        return ScriptingWrapperFor(component);
    }
    ComponentQuery query;
    query.gameObject = &gameObject;
    query.type = type;
    query.single = true;
    query.includeInactive = true;
    query.typedResult = true;
    return FindComponentsByType(query);
}

brisol::Object* GetComponentThroughResultSlot(brisol::Object* receiver, ComponentReceiver receiverKind,
                                              brisol::Object* type, brisol::IntPtr end)
{
    ScriptingObjectRef& slot = *(static_cast<ScriptingObjectRef*>(end.value) - 1);
    slot = nullptr;
    // The receiver is the wrapper's own `this`, a component's or a game
    // object's script object: its link words are read without a cast's walk.
    ::Object* native =
        receiver == nullptr ? nullptr : static_cast<EngineScriptObject*>(receiver)->m_NativeObjectPtr;
    if (native == nullptr)
        RaiseNullReferenceForObject(receiver);
    GameObject* gameObject = receiverKind == ComponentReceiver::kGameObject
                                 ? static_cast<GameObject*>(native)
                                 : static_cast<Component*>(native)->GetGameObjectPtr();
    if (gameObject != nullptr)
        slot = GetComponentByType(*gameObject, TypeObjectClass(type));
    return slot.Get();
}
