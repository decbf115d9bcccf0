/*
 * Pairs the script-side names of the asset-bundle calls with their native functions in one macro
 * list, which RegisterAssetBundleInternalCalls expands to fill the internal-call table.
 */
#pragma once

// The internal calls of the asset-bundle classes: X(name, native function),
// as in Runtime/Mono/InternalCallList.h.

#include "Runtime/AssetBundles/AssetBundleInternalCalls.h"

// Entries follow each other without a separator, so the X passed in must bring its own semicolon
// or comma. With the registering X, the Unload entry becomes
// RegisterInternalCall("OrvexEngine.AssetBundle::Unload", AssetBundleInternalCalls::Unload); as a
// statement. A new call needs its function declared in AssetBundleInternalCalls.h and an entry
// here, with a backslash on each line but the last.
#define ORVEX_ASSET_BUNDLE_INTERNAL_CALLS(X)                                                                 \
    X("OrvexEngine.AssetBundle::LoadFromFile", AssetBundleInternalCalls::LoadFromFile)                       \
    X("OrvexEngine.AssetBundle::LoadAsset_Internal", AssetBundleInternalCalls::LoadAsset_Internal)           \
    X("OrvexEngine.AssetBundle::LoadAssetAsync_Internal", AssetBundleInternalCalls::LoadAssetAsync_Internal) \
    X("OrvexEngine.AssetBundle::Unload", AssetBundleInternalCalls::Unload)                                   \
    X("OrvexEngine.AssetBundleRequest::get_asset", AssetBundleInternalCalls::AssetBundleRequest_get_asset)   \
    X("OrvexEngine.AssetBundleRequest::get_allAssets",                                                       \
      AssetBundleInternalCalls::AssetBundleRequest_get_allAssets)                                            \
    X("OrvexEngine.AssetBundleCreateRequest::get_assetBundle",                                               \
      AssetBundleInternalCalls::AssetBundleCreateRequest_get_assetBundle)                                    \
    X("OrvexEngine.AssetBundleCreateRequest::DisableCompatibilityChecks",                                    \
      AssetBundleInternalCalls::AssetBundleCreateRequest_DisableCompatibilityChecks)

// Adds them to the internal-call table; start-up calls it with the player's own.
void RegisterAssetBundleInternalCalls();
