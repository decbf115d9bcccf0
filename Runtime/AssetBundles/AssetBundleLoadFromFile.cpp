#include "Runtime/AssetBundles/AssetBundleLoadFromFile.h"

#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleLoadFromAsyncOperation.h"

AssetBundle* LoadAssetBundleFromFile(const std::string& path, uint32_t crc, uint64_t offset)
{
    auto* operation = new AssetBundleLoadFromAsyncOperation(path);
    operation->SetExpectedCRC(crc);
    const int opened = operation->OpenArchive(path, offset);
    if (opened == 1)
        operation->SetResult(AssetBundleLoadFromAsyncOperation::kResultDecompressFailed, nullptr);
    operation->Complete();
    Object* object = FindLiveObject(operation->GetResultInstanceID());
    operation->Release();
    return object != nullptr && object->IsDerivedFrom(ClassID::AssetBundle) ? static_cast<AssetBundle*>(object)
                                                                            : nullptr;
}
