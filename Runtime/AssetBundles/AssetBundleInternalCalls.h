#pragma once

// The native side of the scripting API's AssetBundle, AssetBundleRequest and
// AssetBundleCreateRequest classes.

#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>

namespace AssetBundleInternalCalls
{

ScriptingObjectRef LoadFromFile(brisol::String* path, uint32_t crc, uint64_t offset);
ScriptingObjectRef LoadAsset_Internal(brisol::Object* self, brisol::String* name, brisol::Object* type);
// A new AssetBundleRequest holding the operation's first reference.
ScriptingObjectRef LoadAssetAsync_Internal(brisol::Object* self, brisol::String* name, brisol::Object* type);
void Unload(brisol::Object* self, int32_t unloadAllLoadedObjects);

// The request calls raise NullReferenceException "GetRef" without a native operation.
ScriptingObjectRef AssetBundleRequest_get_asset(brisol::Object* self);
ScriptingArrayRef AssetBundleRequest_get_allAssets(brisol::Object* self);
ScriptingObjectRef AssetBundleCreateRequest_get_assetBundle(brisol::Object* self);
void AssetBundleCreateRequest_DisableCompatibilityChecks(brisol::Object* self);

} // namespace AssetBundleInternalCalls
