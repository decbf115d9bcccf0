/*
 * Runs an asynchronous load operation from start to end on the calling thread, converting the
 * archive first only when it can't be read in place.
 */
#include "Runtime/AssetBundles/AssetBundleLoadFromFile.h"

#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleLoadFromStreamAsyncOperation.h"

AssetBundle* LoadAssetBundleFromFile(const std::string& path, uint32_t crc, uint64_t offset)
{
    auto* operation = new AssetBundleLoadFromFileAsyncOperation(path, offset);
    operation->SetExpectedCRC(crc);
    if (operation->OpenArchive(path, offset) == 1)
        operation->ConvertFile();
    operation->Complete();
    // The ID must be read before Release, which may delete the operation.
    Object* object = FindLiveObject(operation->GetResultInstanceID());
    operation->Release();
    return object != nullptr && object->IsDerivedFrom(ClassID::AssetBundle)
               ? static_cast<AssetBundle*>(object)
               : nullptr;
}
