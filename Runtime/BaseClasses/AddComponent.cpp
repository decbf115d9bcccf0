/*
 * Adds native and script components to game objects in two phases. FindComponentsToAdd checks the
 * class and, recursively, its requirements without creating anything, and builds a list in which
 * requirements come before the class that needs them. AddComponent then runs
 * CreateAndAttachComponent over that list and returns the last result, which is the component
 * asked for. The functions that take names resolve each one to a native or script class and end in
 * AddComponent. Callbacks during creation can destroy the new component, so its instance id is
 * used to check that it is still alive.
 */
#include "Runtime/BaseClasses/AddComponent.h"

#include "Runtime/BaseClasses/ComponentRequirements.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Utilities/FormatString.h"

#include <cstring>

namespace
{
// Hide flag of a prefab generated on import; it may only be changed there.
constexpr uint32_t kHideFlagGeneratedPrefab = 8;
constexpr const char kEngineNamespacePrefix[] = "OrvexEngine.";

void SetError(std::string* error, const std::string& message)
{
    if (error != nullptr)
        *error = message;
}

// A class id without type information counts as not abstract, so this test alone does not prove
// that a class exists.
bool IsAbstractClass(int32_t classID)
{
    const ClassRTTI* rtti = ClassIDToRTTI(classID);
    return rtti != nullptr && rtti->isAbstract;
}

// Classes already decided on are not attached yet, so a requirement they will meet has to be
// looked for here as well as on the game object.
bool PendingDerivesFrom(const dynamic_array<ComponentToAdd>& pending, int32_t classID)
{
    for (const ComponentToAdd& candidate : pending)
    {
        if (IsClassDerivedFrom(candidate.classID, classID))
            return true;
    }
    return false;
}

// The first pending class that derives from a class conflicting with classID.
int32_t FindPendingConflict(const dynamic_array<ComponentToAdd>& pending, int32_t classID)
{
    for (int32_t conflicting : GetConflictingComponents(classID))
    {
        for (const ComponentToAdd& candidate : pending)
        {
            // The result is the entry of the conflict list, which may be a base class of the
            // pending one that matched. The error text therefore names that entry.
            if (IsClassDerivedFrom(candidate.classID, conflicting))
                return conflicting;
        }
    }
    return kNoClassID;
}

// A requirement not yet met: it must be instantiable and addable itself.
bool AddRequirement(GameObject& gameObject, const ComponentToAdd& required,
                    dynamic_array<ComponentToAdd>& creation, dynamic_array<ComponentToAdd>& pending,
                    std::string* error)
{
    // The instantiable check comes first because its message lists concrete classes to choose
    // from. FindComponentsToAdd would also refuse an abstract class, but without naming
    // alternatives.
    return CheckRequiredClassInstantiable(gameObject, required.classID, error) &&
           FindComponentsToAdd(gameObject, required.classID, required.scriptClass, creation, pending, error);
}

// Only a live object: a callback may destroy the component it is handed.
bool StillExists(int32_t instanceID)
{
    return FindLiveObject(instanceID) != nullptr;
}
} // namespace

bool CheckRequiredClassInstantiable(GameObject& gameObject, int32_t classID, std::string* error)
{
    if (!IsAbstractClass(classID))
        return true;
    dynamic_array<int32_t> concrete;
    CollectDerivedClassIDs(classID, concrete, true);
    std::string choices;
    // Quotes and joins the names, so two candidates A and B read as 'A' or 'B' in the message.
    for (int32_t candidate : concrete)
    {
        if (!choices.empty())
            choices += " or ";
        choices += std::string("'") + ClassIDToName(candidate) + "'";
    }
    SetError(error,
             FormatString("Adding component failed. Add required component of type %s to the game object "
                          "'%s' first.",
                          choices.c_str(), gameObject.GetName()));
    return false;
}

bool FindComponentsToAdd(GameObject& gameObject, int32_t classID, ScriptingClassPtr scriptClass,
                         dynamic_array<ComponentToAdd>& creation, dynamic_array<ComponentToAdd>& pending,
                         std::string* error)
{
    const char* className = ClassIDToName(classID);
    const char* gameObjectName = gameObject.GetName();
    if (gameObject.IsDestroying())
    {
        SetError(error, "Can't add component to object that is being destroyed.");
        return false;
    }
    if (!IsClassDerivedFrom(classID, ClassID::Component))
    {
        SetError(error,
                 FormatString("Can't add component because '%s' is not derived from Component.", className));
        return false;
    }
    const dynamic_array<int32_t>& conflicts = GetConflictingComponents(classID);
    // This covers components already attached. Classes that are only planned are not on the game
    // object yet and are tested separately below.
    if (Component* existing = gameObject.FindConflictingComponent(conflicts))
    {
        SetError(error,
                 FormatString("Can't add component '%s' to %s because it conflicts with the existing '%s' "
                              "derived component!",
                              className, gameObjectName, existing->GetClassName()));
        return false;
    }
    const int32_t pendingConflict = FindPendingConflict(pending, classID);
    if (pendingConflict != kNoClassID)
    {
        SetError(error,
                 FormatString("Can't add component '%s' to %s because it conflicts with the '%s' derived "
                              "component!",
                              className, gameObjectName, ClassIDToName(pendingConflict)));
        return false;
    }
    // The first component of a class passes whatever the multiple inclusion rule says. The rule
    // decides only once the game object has one that derives from the class.
    if (gameObject.CountComponentsDerivedFrom(classID) != 0 && !DoesComponentAllowMultipleInclusion(classID))
    {
        SetError(error,
                 FormatString("Can't add component '%s' to %s because such a component is already added to "
                              "the game object!",
                              className, gameObjectName));
        return false;
    }
    // Both conditions are needed for a refusal: a game object that has the flag but is not
    // persistent can still be changed.
    if (gameObject.IsPersistent() && (gameObject.GetHideFlags() & kHideFlagGeneratedPrefab) != 0)
    {
        SetError(error,
                 FormatString("Can't add component '%s' to %s because the game object is a generated prefab "
                              "and can only be modified through an AssetPostprocessor.",
                              className, gameObjectName));
        return false;
    }
    // Reached for the class the caller asked for. An abstract requirement has already been refused
    // in AddRequirement.
    if (IsAbstractClass(classID))
    {
        SetError(error,
                 FormatString("Cannot add component of type '%s' because it is abstract. Add component of "
                              "type that is derived from '%s' instead.",
                              className, className));
        return false;
    }

    // For a class other than MonoBehaviour the script class is dropped here, which also skips the
    // script rules further down.
    const ComponentToAdd entry{classID, classID == ClassID::MonoBehaviour ? scriptClass : nullptr};
    // Recorded before the requirements are examined, so the recursive calls test their conflicts
    // against this class too, and a requirement it already meets is not planned again.
    pending.push_back(entry);
    // A requirement is met by an attached component or by a pending class that derives from it.
    // Only the remaining ones are checked and planned.
    for (int32_t required : GetRequiredComponents(classID))
    {
        if (gameObject.QueryComponentDerivedFrom(required) != nullptr ||
            PendingDerivesFrom(pending, required))
            continue;
        if (!AddRequirement(gameObject, ComponentToAdd{required, nullptr}, creation, pending, error))
            return false;
    }
    ScriptComponentRules* rules = GetScriptComponentRules();
    if (entry.scriptClass != nullptr && rules != nullptr)
    {
        // The script's own requirements come after the native ones. The rules receive the pending
        // list, which by now holds this class and the native requirements just planned.
        dynamic_array<ComponentToAdd> required(kMemTempAlloc);
        if (!rules->CheckScriptComponent(gameObject, entry.scriptClass, pending, required, error))
            return false;
        for (const ComponentToAdd& requirement : required)
        {
            if (!AddRequirement(gameObject, requirement, creation, pending, error))
                return false;
        }
    }
    // Added only after its requirements, so creation order is the reverse of the dependency. If A
    // requires B and B requires C, pending becomes A, B, C while creation becomes C, B, A. On a
    // refusal both lists may be partly filled and must not be used.
    creation.push_back(entry);
    return true;
}

Component* CreateAndAttachComponent(GameObject& gameObject, int32_t classID, ScriptingClassPtr scriptClass,
                                    std::string* error)
{
    // The query is for the exact class, so an attached RectTransform does not stop a Transform
    // here. EnsureUniqueTransform deals with the pair after attaching.
    if (classID == ClassID::Transform &&
        gameObject.QueryComponentByExactClassID(ClassID::Transform) != nullptr)
    {
        SetError(error, FormatString("Can't add a %s component because one is already added.", "Transform"));
        return nullptr;
    }
    Object* produced = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
    if (produced == nullptr)
    {
        SetError(error, FormatString("Can't add component because the component '%s' can't be produced.",
                                     ClassIDToName(classID)));
        return nullptr;
    }
    // The cast is unchecked: the class id must derive from Component. FindComponentsToAdd
    // guarantees this for AddComponent, while a direct caller has to see to it.
    Component* component = static_cast<Component*>(produced);
    // Kept apart from the pointer because, once the component is attached, a callback may destroy
    // it, and the id can still be looked up without touching freed memory.
    const int32_t instanceID = component->GetInstanceID();
    component->Reset();
    gameObject.AddComponentInternal(component);
    if (!StillExists(instanceID))
        return nullptr;
    ScriptComponentRules* rules = GetScriptComponentRules();
    if (classID == ClassID::MonoBehaviour && scriptClass != nullptr && rules != nullptr)
    {
        // The script is set after attaching and before the second Reset, so that Reset already
        // runs on a component that has its script.
        rules->SetComponentScript(*component, scriptClass);
        if (!StillExists(instanceID))
            return nullptr;
    }
    // Unlike the first call, this Reset runs with the component attached to its game object.
    component->Reset();
    component->ResetAfterAdd();
    if (classID == ClassID::Transform || classID == ClassID::RectTransform)
    {
        // The first argument is true for a Transform and false for a RectTransform.
        gameObject.EnsureUniqueTransform(classID == ClassID::Transform, true);
        // The step may have merged the new transform away.
        if (!StillExists(instanceID))
            return nullptr;
    }
    // The message goes out before AwakeFromLoad, so its receivers see a component that is attached
    // and reset but not yet awake.
    MessageData data = MessageData::FromObject(component, ClassID::Component);
    gameObject.SendMessage(kOnDidAddComponent, data);
    if (!StillExists(instanceID))
        return nullptr;
    component->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    // Awaking can destroy the component too, so the pointer is returned only after one last
    // lookup.
    return StillExists(instanceID) ? component : nullptr;
}

Component* AddComponent(GameObject& gameObject, int32_t classID, ScriptingClassPtr scriptClass,
                        std::string* error)
{
    dynamic_array<ComponentToAdd> creation;
    dynamic_array<ComponentToAdd> pending;
    // A refusal ends here, before the first component is created, with the reason already in the
    // error text.
    if (!FindComponentsToAdd(gameObject, classID, scriptClass, creation, pending, error) || creation.empty())
        return nullptr;
    Component* created = nullptr;
    // The class asked for was appended last, so after the loop the variable holds its component
    // and not one of the requirements.
    for (const ComponentToAdd& toCreate : creation)
    {
        std::string creationError;
        created =
            CreateAndAttachComponent(gameObject, toCreate.classID, toCreate.scriptClass, &creationError);
        // Appended, not assigned. After a successful step the text is empty and the append changes
        // nothing.
        if (error != nullptr)
            *error += creationError;
        // A requirement that could not be made leaves the class that needs it
        // without it: stop rather than add a component whose rules are broken.
        if (created == nullptr)
            return nullptr;
    }
    return created;
}

Component* AddComponentByName(GameObject& gameObject, const char* className, std::string* error)
{
    // The array size counts the terminating zero, so 12 characters are compared and skipped:
    // "OrvexEngine.Light" becomes "Light". The name must not be null.
    if (std::strncmp(className, kEngineNamespacePrefix, sizeof(kEngineNamespacePrefix) - 1) == 0)
        className += sizeof(kEngineNamespacePrefix) - 1;
    const int32_t classID = ClassNameToClassID(className);
    if (classID != kNoClassID && IsClassDerivedFrom(classID, ClassID::Component))
        return AddComponent(gameObject, classID, nullptr, error);
    ScriptComponentRules* rules = GetScriptComponentRules();
    // Also tried when the name is a native class that is not a component, because a script may
    // carry the same name.
    if (ScriptingClassPtr scriptClass = rules != nullptr ? rules->FindScriptClassByName(className) : nullptr)
        return AddComponent(gameObject, ClassID::MonoBehaviour, scriptClass, error);
    // Neither lookup gave a component: the text tells an unknown name from a native class that is
    // not a component.
    if (classID == kNoClassID)
        SetError(error, FormatString("Can't add component because class '%s' doesn't exist!", className));
    else
        SetError(error,
                 FormatString("Can't add component because '%s' is not derived from Component.", className));
    return nullptr;
}

void AddComponentsByName(GameObject& gameObject, std::initializer_list<const char*> classNames)
{
    for (const char* className : classNames)
    {
        // A fresh string for each name keeps one failure's text out of the next report.
        std::string error;
        if (AddComponentByName(gameObject, className, &error) == nullptr)
            ReportLogMessage(error.c_str(), 0, "", 0, kLogModeError, gameObject.GetInstanceID());
    }
}

GameObject* CreateGameObjectWithHideFlags(const char* name, bool activate, uint32_t hideFlags,
                                          std::initializer_list<const char*> classNames)
{
    GameObject* gameObject = static_cast<GameObject*>(
        Object::Produce(ClassID::GameObject, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->SetHideFlags(hideFlags);
    gameObject->Reset();
    gameObject->SetName(name);
    gameObject->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    if (activate)
        gameObject->Activate();
    // A component that cannot be added is only logged, so the returned game object may lack some
    // of the named ones.
    AddComponentsByName(*gameObject, classNames);
    return gameObject;
}

GameObject* CreateGameObject(const char* name, std::initializer_list<const char*> classNames)
{
    return CreateGameObjectWithHideFlags(name, true, 0, classNames);
}
