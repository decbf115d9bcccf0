#pragma once

// OrvexEngine.AssetBundle: a loaded asset bundle, its assets loaded by name
// now or in the background, and its unloading.

#include "platform/brisol/Type.h"
#include "scriptapi/AssetBundleRequest.h"
#include "scriptapi/Object.h"

#include <cstdint>

namespace OrvexEngine
{

class AssetBundle : public Object
{
    BRISOL_CLASS(AssetBundle, Object)

public:
    // Null when the file is no loadable bundle; a non-zero crc must match
    // the bundle's data.
    static Ref<AssetBundle> LoadFromFile(Ref<brisol::String> path, uint32_t crc, uint64_t offset);
    static Ref<AssetBundle> LoadFromFile(Ref<brisol::String> path);

    // The first asset of the name that is of the type (any engine object
    // without one); null when none. A null or empty name or a null type
    // raises before anything loads.
    Ref<Object> LoadAsset(Ref<brisol::String> name);
    Ref<Object> LoadAsset(Ref<brisol::String> name, Ref<brisol::Type> type);
    Ref<AssetBundleRequest> LoadAssetAsync(Ref<brisol::String> name, Ref<brisol::Type> type);

    // With true, every object loaded from the bundle is destroyed as well.
    void Unload(bool unloadAllLoadedObjects);

private:
    static void CheckLoadArguments(const Ref<brisol::String>& name, const Ref<brisol::Type>& type);
    Ref<Object> LoadAsset_Internal(Ref<brisol::String> name, Ref<brisol::Type> type);
    Ref<AssetBundleRequest> LoadAssetAsync_Internal(Ref<brisol::String> name, Ref<brisol::Type> type);
};

} // namespace OrvexEngine
