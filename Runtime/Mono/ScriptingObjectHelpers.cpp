/*
 * Carries out object operations requested by scripts: delayed destruction, lookup by instance id,
 * creation of ScriptableObjects, unloading of single assets, and searches by component name or by
 * type. Native objects are turned into script objects through ScriptingWrapperFor, while script
 * components and ScriptableObjects hand out the instance they hold. Several steps run script code
 * that can destroy the object being worked on, so instance ids are kept across them and looked up
 * again before going on. Refused requests are mostly logged and answered with null.
 */
#include "Runtime/Mono/ScriptingObjectHelpers.h"

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/PersistentManagerInterface.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingClassIDs.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Transform/Transform.h"
#include "Runtime/Utilities/FormatString.h"

#include <string>
#include <vector>

namespace
{
// The count is read again on each pass, so the index stays within the list even when a script
// removes components.
void DisableBehaviours(GameObject& gameObject)
{
    // Disabling calls scripts (OnDisable), which may change the component list.
    for (int index = 0; index < gameObject.GetComponentCount(); ++index)
    {
        Component& component = gameObject.GetComponentAtIndex(index);
        if (component.IsDerivedFrom(ClassID::Behaviour))
            static_cast<Behaviour&>(component).SetEnabled(false);
    }
}

// Disables behaviours at once, ahead of the destruction itself. A behaviour affects only itself; a
// game object affects its own components and those of its direct children, but not grandchildren.
// Other objects are left alone.
void StopBehavioursNow(Object& object)
{
    if (object.IsDerivedFrom(ClassID::Behaviour))
    {
        static_cast<Behaviour&>(object).SetEnabled(false);
        return;
    }
    if (!object.IsDerivedFrom(ClassID::GameObject))
        return;
    auto& gameObject = static_cast<GameObject&>(object);
    const int32_t instanceID = gameObject.GetInstanceID();
    DisableBehaviours(gameObject);
    // One level of children, by id: a script may destroy them meanwhile.
    Transform* transform = gameObject.QueryTransform();
    if (transform == nullptr)
        return;
    dynamic_array<int32_t> children(kMemTempAlloc);
    for (size_t child = 0; child < transform->GetChildrenCount(); ++child)
        children.push_back(transform->GetChild(child).GetGameObject().GetInstanceID());
    for (int32_t childID : children)
    {
        // Each disabled child may have run a script that destroyed the parent, which ends the
        // work. A child that is gone is merely skipped.
        if (FindLiveObject(instanceID) == nullptr)
            return;
        if (Object* child = FindLiveObject(childID))
            DisableBehaviours(static_cast<GameObject&>(*child));
    }
}
// The holder comes without a script; callers must give it one with SetScriptClass or SetScript
// before it is reset or asked for its instance.
MonoBehaviour& NewScriptHolder()
{
    return *static_cast<MonoBehaviour*>(
        Object::Produce(ClassID::MonoBehaviour, 0, kMemBaseObject, kCreateObjectDefault));
}

// Resets and awakes a new ScriptableObject as made from code; its script
// object, or null when its scripts destroyed it meanwhile.
ScriptingObjectRef AwakeScriptableObject(MonoBehaviour& behaviour)
{
    // Taken before any script runs, because the behaviour cannot be asked for its id once
    // destroyed. It is checked twice: before awaking, and before reading the instance, since
    // awaking can run scripts too.
    const int32_t instanceID = behaviour.GetInstanceID();
    behaviour.Reset();
    behaviour.ScriptLevelReset();
    if (FindLiveObject(instanceID) != nullptr)
        behaviour.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    if (FindLiveObject(instanceID) == nullptr)
        return nullptr;
    return ScriptingObjectRef(behaviour.GetInstance());
}

// The format must hold exactly one %s, which receives the class name.
void ReportInstanceRefused(const char* format, const char* className)
{
    ReportLogMessage(FormatString(format, className).c_str(), 0, "", 0, kLogModeError);
}

// Mode 2 takes everything. Mode 0 takes whatever lacks the excluded hide flag, so flags of 3 pass
// while 5 fails (5 & 4 is 4). Any other mode also drops persistent objects and those on inactive
// game objects.
bool IsTakenByMode(Object& object, int mode)
{
    if (mode == 2)
        return true;
    constexpr uint32_t kHideFlagExcluded = 4;
    if ((object.GetHideFlags() & kHideFlagExcluded) != 0)
        return false;
    if (mode == 0)
        return true;
    if (object.IsPersistent())
        return false;
    if (object.IsDerivedFrom(ClassID::GameObject))
        return static_cast<GameObject&>(object).IsActiveInHierarchy();
    // Must come before the component test: a ScriptableObject is held by a MonoBehaviour, which is
    // a component, but needs no game object and would be turned away there.
    if (object.IsDerivedFrom(ClassID::MonoBehaviour) &&
        static_cast<MonoBehaviour&>(object).IsScriptableObjectLike())
        return true;
    if (object.IsDerivedFrom(ClassID::Component))
    {
        GameObject* gameObject = static_cast<Component&>(object).GetGameObjectPtr();
        return gameObject != nullptr && gameObject->IsActiveInHierarchy();
    }
    return true;
}

// The script class of a name: the registered script's, else that of the
// last script component whose full script name it is.
ScriptingClassPtr ScriptClassNamed(GameObject& gameObject, const char* name)
{
    // A registered script decides the answer even when its class is null; the components are then
    // not looked at.
    MonoManager* manager = GetMonoManager();
    if (MonoScript* script = manager != nullptr ? manager->FindScriptByClassName(name) : nullptr)
        return script->GetClass();
    ScriptingClassPtr found = nullptr;
    if (*name == '\0')
        return found;
    // The loop does not stop at a match, so a later component of the same full name replaces an
    // earlier one.
    for (int index = 0; index < gameObject.GetComponentCount(); ++index)
    {
        if (gameObject.GetComponentClassIDAtIndex(index) != ClassID::MonoBehaviour)
            continue;
        auto& behaviour = static_cast<MonoBehaviour&>(gameObject.GetComponentAtIndex(index));
        if (behaviour.GetScriptFullName() == name)
            found = behaviour.GetClass();
    }
    return found;
}
} // namespace

void DestroyDelayed(int32_t instanceID, float delay)
{
    if (!IsWorldPlaying())
    {
        ReportLogMessage(
            "Destroy may not be called from edit mode! Use DestroyImmediate instead.\nAlso think twice "
            "if you really want to destroy something in edit mode. Since this will destroy objects "
            "permanently.",
            0, "", 0, kLogModeError);
        return;
    }
    Object* object = PPtrDereference(instanceID);
    if (object == nullptr)
        return;
    // Written as a negation so that a NaN delay counts as none, like zero and negative values.
    // With a delay of 2.5 nothing is disabled here and the behaviours keep running for now.
    if (!(delay > 0.0f))
    {
        StopBehavioursNow(*object);
        // Disabling ran scripts, which may have destroyed the object already.
        object = FindLiveObject(instanceID);
        if (object == nullptr)
            return;
    }
    DestroyObjectDelayed(object, delay);
}

// Without the threaded flag the id is simply dereferenced. With it, an object already in memory is
// looked up under the object mutex, and only when there is none does the persistent manager read
// it.
ScriptingObjectRef ScriptingObjectForInstanceID(int32_t instanceID, uint32_t transferFlags)
{
    if ((transferFlags & kScriptingObjectThreadedLoad) == 0)
        return ScriptingWrapperFor(PPtrDereference(instanceID));
    if (instanceID == 0)
        return nullptr;
    {
        // The lock spans lookup and wrapping so the object cannot be deleted between them.
        // ScriptingWrapperFor takes the same mutex again, so it has to be one that its owning
        // thread can lock twice.
        LockObjectMutex();
        Object* loaded = FindLiveObject(instanceID);
        ScriptingObjectRef scriptObject = loaded != nullptr ? ScriptingWrapperFor(loaded) : nullptr;
        UnlockObjectMutex();
        // Decided by the native object, not the wrapper: a loaded object without a script object
        // answers null here and is not read again.
        if (loaded != nullptr)
            return scriptObject;
    }
    // Reached with the mutex released, so other threads are not held up while the object is read.
    PersistentManagerInterface* persistent = GetPersistentManagerInterface();
    return persistent != nullptr ? ScriptingWrapperFor(persistent->ReadObject(instanceID)) : nullptr;
}

ScriptingObjectRef GetOrCreateHandleObject(ScriptingHandleRecord& record, ScriptingClassPtr klass)
{
    if (record.scriptObject != 0)
    {
        if (ScriptingObjectRef existing = ScriptingGCHandleGetTarget(record.scriptObject);
            existing.Get() != nullptr)
            return existing;
        // The handle's target is gone, so the old handle is given back before a new one takes its
        // place in the record. Zero marks a record without a handle.
        ScriptingGCHandleFree(record.scriptObject);
        record.scriptObject = 0;
    }
    ScriptingObjectRef object = ScriptingObjectNew(klass);
    // The script object keeps the record's address, so the record must stay where it is for as
    // long as the object may use it. An object of another class is still cached and returned, only
    // without that pointer.
    if (auto* handleObject = dynamic_cast<ScriptingHandleObject*>(object.Get()))
        handleObject->m_NativeHandle = &record;
    record.scriptObject = ScriptingGCHandleNew(object.Get());
    return object;
}

ScriptingObjectRef CreateScriptableObjectFromType(brisol::Object* type, bool awake)
{
    ScriptingClassPtr klass = ScriptingTypeObjectGetClass(type);
    if (klass == nullptr)
        return nullptr;
    // Passing no existing script object is what sets this apart from
    // CreateScriptableObjectFromScript. With awake false, neither the reset nor the awake step
    // runs, and both are left to the caller.
    MonoBehaviour& behaviour = NewScriptHolder();
    behaviour.SetScriptClass(klass, nullptr);
    if (awake)
        return AwakeScriptableObject(behaviour);
    return ScriptingObjectRef(behaviour.GetInstance());
}

ScriptingObjectRef CreateScriptableObjectFromName(const char* className)
{
    MonoManager* manager = GetMonoManager();
    MonoScript* script = manager != nullptr ? manager->FindScriptByClassName(className) : nullptr;
    if (script == nullptr)
    {
        ReportInstanceRefused("Instance of %s couldn't be created because there is no script with that name.",
                              className);
        return nullptr;
    }
    // Checked before the class, so a script of the wrong kind gets this message even when it has
    // no class either.
    if (script->GetScriptType() != 1)
    {
        ReportInstanceRefused(
            "Instance of %s couldn't be created. The the script class needs to derive from ScriptableObject.",
            className);
        return nullptr;
    }
    if (script->GetClass() == nullptr)
    {
        ReportInstanceRefused(
            "Instance of %s couldn't be created. All script needs to successfully compile first!", className);
        return nullptr;
    }
    MonoBehaviour& behaviour = NewScriptHolder();
    behaviour.SetScript(PPtr<MonoScript>(script));
    return AwakeScriptableObject(behaviour);
}

void CreateScriptableObjectFromScript(brisol::Object* scriptObject)
{
    // A non-zero id means a native object already stands behind it, so there is nothing to make.
    // This also keeps a second call from creating another holder.
    if (scriptObject == nullptr || ScriptingObjectGetInstanceID(scriptObject) != 0)
        return;
    ScriptingClassPtr klass = ScriptingObjectGetClass(scriptObject);
    const char* namespaceName = ScriptingClassGetNamespace(klass);
    const char* className = ScriptingClassGetName(klass);
    // For class Item in namespace Game the text starts with "Game.Item must be instantiated" and
    // ends with "instead of new Item."; without a namespace the dot goes too.
    const std::string warning = FormatString(
        "%s%s%s must be instantiated using the ScriptableObject.CreateInstance method instead of new %s.",
        namespaceName, *namespaceName != '\0' ? "." : "", className, className);
    ReportLogMessage(warning.c_str(), 0, "", 0, kLogModeWarning);
    MonoBehaviour& behaviour = NewScriptHolder();
    // The existing script object is handed to the holder, so the reference the script already has
    // becomes the bound one. The result of the awake step is not needed for that reason.
    behaviour.SetScriptClass(klass, scriptObject);
    AwakeScriptableObject(behaviour);
}

void UnloadAssetSingle(Object* object)
{
    if (object == nullptr)
        return;
    if (!object->IsPersistent())
    {
        ReportLogMessage("UnloadAsset can only be used on assets;", 0, "", 0, kLogModeError,
                         object->GetInstanceID());
        return;
    }
    // A ScriptableObject asset is held by a MonoBehaviour and would otherwise be refused below as
    // a component.
    const bool scriptableObject = object->IsDerivedFrom(ClassID::MonoBehaviour) &&
                                  static_cast<MonoBehaviour*>(object)->IsScriptableObjectLike();
    if (object->IsDerivedFrom(ClassID::GameObject) ||
        (object->IsDerivedFrom(ClassID::Component) && !scriptableObject) ||
        object->IsDerivedFrom(ClassID::AssetBundle))
    {
        ReportLogMessage(
            "UnloadAsset may only be used on individual assets and can not be used on GameObject's / "
            "Components or AssetBundles",
            0, "", 0, kLogModeError, object->GetInstanceID());
        return;
    }
    // Its id stays with its file, so the next use reads it again.
    DeleteObjectUnderLock(object);
}

ScriptingObjectRef GetComponentByName(GameObject& gameObject, const char* name)
{
    if (name == nullptr)
        return nullptr;
    const int32_t classID = ClassNameToClassID(name);
    // A native component class settles the search: if the game object has none, the answer is null
    // and no script of that name is tried. Other names, including native classes that are not
    // components, go on to the scripts.
    if (classID != kNoClassID && IsClassDerivedFrom(classID, ClassID::Component))
        return ScriptingWrapperFor(gameObject.QueryComponentDerivedFrom(classID));
    ScriptingClassPtr klass = ScriptClassNamed(gameObject, name);
    if (klass == nullptr)
        return nullptr;
    for (int index = 0; index < gameObject.GetComponentCount(); ++index)
    {
        if (gameObject.GetComponentClassIDAtIndex(index) != ClassID::MonoBehaviour)
            continue;
        brisol::Object* instance =
            static_cast<MonoBehaviour&>(gameObject.GetComponentAtIndex(index)).GetInstance();
        // Returns the first match in component order, and classes derived from the named one count
        // as well. A behaviour without a script object is passed over.
        if (instance != nullptr &&
            ScriptingClassIsSubclassOf(ScriptingObjectGetClass(instance), klass, false))
            return ScriptingObjectRef(instance);
    }
    return nullptr;
}

ScriptingArrayRef FindAllObjectsOfType(brisol::Object* type, int mode)
{
    ScriptingClassPtr klass = ScriptingTypeObjectGetClass(type);
    if (klass == nullptr)
    {
        ReportLogMessage("FindAllObjectsOfType: Invalid Type", 0, "", 0, kLogModeError);
        return nullptr;
    }
    const int32_t classID = GetClassIDForScriptClass(klass);
    // The class id drives the native search, so a type without a registered one cannot be looked
    // up. Both refusals return null, whereas a valid type with no matches gets an array of length
    // zero.
    if (classID == -1 || !IsClassRegistered(classID))
    {
        const std::string text = std::string("FindAllObjectsOfType: The type has to be derived from "
                                             "OrvexEngine.Object. Type is ") +
                                 ScriptingClassGetName(klass) + ".";
        ReportLogMessage(text.c_str(), 0, "", 0, kLogModeError);
        return nullptr;
    }
    dynamic_array<Object*> candidates(kMemTempAlloc);
    FindObjectsOfClassID(classID, candidates, true);
    // Collected first because the array's length must be known when it is made; the references
    // keep the script objects alive until the array holds them.
    std::vector<ScriptingObjectRef> found;
    for (Object* object : candidates)
    {
        if (!IsTakenByMode(*object, mode))
            continue;
        ScriptingObjectRef scriptObject = ScriptingWrapperFor(object);
        // Objects of different script classes can share one class id, so the exact type is checked
        // here. Of five candidates, two refused by mode and one of another class leave an array of
        // two.
        if (scriptObject.Get() != nullptr && ScriptingObjectIsInstanceOf(scriptObject.Get(), klass))
            found.push_back(std::move(scriptObject));
    }
    ScriptingArrayRef result = ScriptingArrayNew(klass, found.size());
    // The array test skips the filling when no array could be made, and null is returned.
    for (size_t index = 0; index < found.size() && result.Get() != nullptr; ++index)
        result->SetObject(index, found[index].Get());
    return result;
}
