#include "Runtime/Resources/UnloadUnusedAssetsOperation.h"

#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Resources/GarbageCollectUnusedAssets.h"
#include "Runtime/Serialize/PersistentManager.h"

UnloadUnusedAssetsOperation* UnloadUnusedAssetsOperation::Create(int32_t mode)
{
    UnloadUnusedAssetsOperation* operation = new UnloadUnusedAssetsOperation(mode);
    GetPreloadManager().AddToQueue(operation);
    return operation;
}

void UnloadUnusedAssetsOperation::Perform()
{
    if (PersistentManager* persistent = GetPersistentManagerPtr())
        persistent->CloseUnusedFiles();
}

void UnloadUnusedAssetsOperation::IntegrateMainThread()
{
    GarbageCollectUnusedAssets(m_Mode);
    SetProgress(1.0f);
}

AsyncOperation* QueueUnusedAssetCollection(int32_t mode)
{
    return UnloadUnusedAssetsOperation::Create(mode);
}
