/*
 * Bridges script calls to the native bundle code: arguments are turned into native strings,
 * classes and objects, the work is passed on, and results come back as script wrappers. Calls on a
 * bundle resolve the script object to an AssetBundle, while calls on a request resolve it to the
 * native operation it holds. The request getters keep no result of their own and ask the operation
 * again at each read.
 */
#include "Runtime/AssetBundles/AssetBundleInternalCalls.h"

#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleInternalCallList.h"
#include "Runtime/AssetBundles/AssetBundleLoadAssetOperation.h"
#include "Runtime/AssetBundles/AssetBundleLoadFromAsyncOperation.h"
#include "Runtime/AssetBundles/AssetBundleLoadFromFile.h"
#include "Runtime/AssetBundles/UnloadAssetBundle.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Resources/AsyncOperationInternalCalls.h"

#include <vector>

namespace AssetBundleInternalCalls
{

ScriptingObjectRef LoadFromFile(brisol::String* path, uint32_t crc, uint64_t offset)
{
    return ScriptingWrapperFor(LoadAssetBundleFromFile(ScriptingStringToUTF8(path), crc, offset));
}

ScriptingObjectRef LoadAsset_Internal(brisol::Object* self, brisol::String* name, brisol::Object* type)
{
    AssetBundle& bundle = *ScriptingObjectToNative<AssetBundle>(self);
    return ScriptingWrapperFor(
        LoadAssetFromBundle(bundle, ScriptingStringToUTF8(name), ScriptingTypeObjectGetClass(type)));
}

ScriptingObjectRef LoadAssetAsync_Internal(brisol::Object* self, brisol::String* name, brisol::Object* type)
{
    AssetBundle& bundle = *ScriptingObjectToNative<AssetBundle>(self);
    AssetBundleLoadAssetOperation* operation = AssetBundleLoadAssetOperation::Create(
        bundle, ScriptingStringToUTF8(name), ScriptingTypeObjectGetClass(type));
    // The operation may already be finished here, when nothing had to be loaded; the script gets a
    // request object either way.
    return NewScriptAsyncOperation(operation, GetCoreScriptingClasses()->assetBundleRequest);
}

void Unload(brisol::Object* self, int32_t unloadAllLoadedObjects)
{
    UnloadAssetBundle(*ScriptingObjectToNative<AssetBundle>(self),
                      ScriptingBoolToNative(unloadAllLoadedObjects));
}

ScriptingObjectRef AssetBundleRequest_get_asset(brisol::Object* self)
{
    std::vector<Object*> assets;
    // With firstOnly set, the search ends at the first asset of the type, so later entries of the
    // name aren't dereferenced. An unfinished request gives an empty list and so null.
    ScriptingObjectToNativeHandle<AssetBundleLoadAssetOperation>(self)->GetResult(assets, true);
    return assets.empty() ? nullptr : ScriptingWrapperFor(assets.front());
}

ScriptingArrayRef AssetBundleRequest_get_allAssets(brisol::Object* self)
{
    std::vector<Object*> assets;
    ScriptingObjectToNativeHandle<AssetBundleLoadAssetOperation>(self)->GetResult(assets, false);
    // The array's element type is the base object class, whatever type was asked for; an
    // unfinished request gives an empty list.
    return ScriptingArrayFromNativeObjects(GetCoreScriptingClasses()->object, assets);
}

ScriptingObjectRef AssetBundleCreateRequest_get_assetBundle(brisol::Object* self)
{
    auto* operation = ScriptingObjectToNativeHandle<AssetBundleLoadFromAsyncOperation>(self);
    // The operation keeps an instance id rather than a pointer, so a bundle unloaded since then is
    // found missing instead of being read after its destruction. The class check covers an id that
    // leads to another kind of object.
    Object* object = FindLiveObject(operation->GetResultInstanceID());
    return object != nullptr && object->IsDerivedFrom(ClassID::AssetBundle) ? ScriptingWrapperFor(object)
                                                                            : nullptr;
}

void AssetBundleCreateRequest_DisableCompatibilityChecks(brisol::Object* self)
{
    // The checks run while the archive is integrated, in IntegrateArchive and CreateBundleObject,
    // so a call after that no longer changes the outcome.
    ScriptingObjectToNativeHandle<AssetBundleLoadFromAsyncOperation>(self)->SetCompatibilityChecks(false);
}

} // namespace AssetBundleInternalCalls

void RegisterAssetBundleInternalCalls()
{
// The macro ends in a semicolon because the list puts nothing between its entries.
#define ORVEX_REGISTER_ASSET_BUNDLE_INTERNAL_CALL(name, function) RegisterInternalCall(name, function);
    ORVEX_ASSET_BUNDLE_INTERNAL_CALLS(ORVEX_REGISTER_ASSET_BUNDLE_INTERNAL_CALL)
#undef ORVEX_REGISTER_ASSET_BUNDLE_INTERNAL_CALL
}
