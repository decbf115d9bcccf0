#include "Runtime/Resources/ResourcesInternalCalls.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Loading/LoadOperation.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Modules/ISubstanceSystem.h"
#include "Runtime/Mono/ComponentQueries.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Mono/ScriptingObjectHelpers.h"
#include "Runtime/Resources/AsyncOperationInternalCalls.h"
#include "Runtime/Resources/ResourceManager.h"
#include "Runtime/Resources/ResourcesInternalCallList.h"

#include <algorithm>

namespace
{
ScriptingObjectRef LoadResource(const ResourceManager& manager, std::string path, ScriptingClassPtr type)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    const ResourceManager::Range range = manager.FindResources(path);
    for (auto entry = range.first; entry != range.second; ++entry)
    {
        const int32_t instanceID = entry->second.GetInstanceID();
        Object* asset = PPtrDereference(instanceID);
        if (asset == nullptr)
            continue;
        manager.PreloadDependencies(instanceID);
        ScriptingObjectRef scriptObject = ScriptingWrapperFor(asset);
        if (scriptObject.Get() != nullptr && ScriptingObjectIsInstanceOf(scriptObject.Get(), type))
            return scriptObject;
        if (asset->IsDerivedFrom(ClassID::GameObject))
        {
            ScriptingObjectRef component = GetComponentByType(static_cast<GameObject&>(*asset), type);
            if (component.Get() != nullptr)
                return component;
        }
    }
    return nullptr;
}

// The entries of the path, then what each of them depends on.
void CollectResourceInstanceIDs(const ResourceManager& manager, std::string path, dynamic_array<int32_t>& output)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    const ResourceManager::Range range = manager.FindResources(path);
    std::vector<int32_t> entries;
    for (auto entry = range.first; entry != range.second; ++entry)
        entries.push_back(entry->second.GetInstanceID());
    for (int32_t instanceID : entries)
        output.push_back(instanceID);
    for (const ResourceManager::Dependency& dependency : manager.m_DependentAssets)
    {
        if (std::find(entries.begin(), entries.end(), dependency.m_Object.GetInstanceID()) == entries.end())
            continue;
        for (const PPtr<Object>& needed : dependency.m_Dependencies)
            output.push_back(needed.GetInstanceID());
    }
}
} // namespace

namespace ResourcesInternalCalls
{

ScriptingObjectRef Load(brisol::String* path, brisol::Object* type)
{
    if (type == nullptr)
        RaiseNullException("(null)");
    const ResourceManager* manager = GetResourceManager();
    if (manager == nullptr)
        return nullptr;
    ScriptingObjectRef loaded = LoadResource(*manager, ScriptingStringToUTF8(path), ScriptingTypeObjectGetClass(type));
    // Procedural materials the load woke are generated before the script sees them.
    if (ISubstanceSystem* substances = GetSubstanceSystem())
        substances->WaitForCompletion();
    return loaded;
}

ScriptingObjectRef LoadAsyncInternal(brisol::String* path, brisol::Object* type)
{
    if (type == nullptr)
        RaiseNullException("(null)");
    auto* operation = new LoadOperation();
    if (const ResourceManager* manager = GetResourceManager())
        CollectResourceInstanceIDs(*manager, ScriptingStringToUTF8(path), operation->GetInstanceIDs());
    GetPreloadManager().AddToQueue(operation);
    return NewScriptAsyncOperation(operation, GetCoreScriptingClasses()->resourceRequest);
}

ScriptingArrayRef FindObjectsOfTypeAll(brisol::Object* type)
{
    return FindAllObjectsOfType(type, 2);
}

void UnloadAsset(brisol::Object* asset)
{
    UnloadAssetSingle(ScriptingObjectToNativeOrNull<Object>(asset));
}

void ScriptableObject_Internal_CreateScriptableObject(brisol::Object* self)
{
    CreateScriptableObjectFromScript(self);
}

ScriptingObjectRef ScriptableObject_CreateInstance(brisol::String* className)
{
    return CreateScriptableObjectFromName(ScriptingStringToUTF8(className).c_str());
}

ScriptingObjectRef ScriptableObject_CreateInstanceFromType(brisol::Object* type)
{
    return CreateScriptableObjectFromType(type, true);
}

} // namespace ResourcesInternalCalls

void RegisterResourcesInternalCalls()
{
#define ORVEX_REGISTER_RESOURCES_INTERNAL_CALL(name, function) RegisterInternalCall(name, function);
    ORVEX_RESOURCES_INTERNAL_CALLS(ORVEX_REGISTER_RESOURCES_INTERNAL_CALL)
#undef ORVEX_REGISTER_RESOURCES_INTERNAL_CALL
}
