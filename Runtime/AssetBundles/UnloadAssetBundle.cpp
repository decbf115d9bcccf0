/*
 * Takes a bundle apart so that each step still has what it needs. The bundle leaves the registry
 * first, running loads are drained, and the folder facts and file paths are copied out. Then the
 * loaded objects, the bundle object, its files, the archive mount and the data folder go in that
 * order. A bundle without an archive reader is only unregistered and reported.
 */
#include "Runtime/AssetBundles/UnloadAssetBundle.h"

#include "Runtime/Archive/ArchiveStorageReader.h"
#include "Runtime/Archive/AssetBundleFileSystem.h"
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleManager.h"
#include "Runtime/AssetBundles/AssetBundleMountPoint.h"
#include "Runtime/Caching/Cache.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Serialize/PersistentManager.h"

#include <set>
#include <string>
#include <vector>

namespace
{
// The bundle object itself goes last, on its own.
void DestroyLoadedObjectsOf(const std::string& path, const AssetBundle& bundle)
{
    std::set<int32_t> instanceIDs;
    GetPersistentManager().GetLiveObjectsOfFile(path, instanceIDs);
    instanceIDs.erase(bundle.GetInstanceID());
    // The ids were listed before this lock, so each is looked up again under it and one without a
    // live object is skipped.
    LockObjectMutex();
    for (int32_t instanceID : instanceIDs)
        if (Object* object = FindLiveObject(instanceID))
            DeleteObjectInternal(object);
    UnlockObjectMutex();
}
} // namespace

void UnloadAssetBundle(AssetBundle& bundle, bool unloadAllLoadedObjects)
{
    if (AssetBundleManager* manager = GetAssetBundleManagerPtr())
        manager->Unregister(bundle);
    if (bundle.GetArchiveReader() == nullptr)
    {
        ReportLogMessage("Resource file has already been unloaded.", 0, "", 0, kLogModeError);
        return;
    }
    // A pending asset load may read this bundle's tables, and a pending scene
    // load a streamed-scene bundle's files: let them finish first.
    if (AssetBundle::HasPendingLoads() || bundle.IsStreamedSceneAssetBundle())
        if (PreloadManager* preload = GetPreloadManagerPtr(); preload != nullptr && preload->HasPendingWork())
            preload->WaitForAllAsyncOperationsToComplete();

    // Copied now because the bundle object is gone by the time the folder is given back or
    // deleted.
    const std::string dataFolder = bundle.GetDataFolder();
    const bool dataFolderIsCached = bundle.IsDataFolderCached();
    // The reader must outlive the bundle object: it supplies the paths here and is unmounted and
    // released near the end.
    ArchiveStorageReader* reader = bundle.TakeArchiveReader();
    const std::string mountPoint = ArchiveMountPoint(*reader);
    std::vector<std::string> files;
    // Only serialized files are opened as object files. An entry "CAB-x" in an archive mounted at
    // "archive:/CAB-x/" is listed as "archive:/CAB-x/CAB-x".
    for (const ArchiveNode& node : reader->GetNodes())
        if ((node.flags & kArchiveNodeSerializedFile) != 0)
            files.push_back(mountPoint + std::string(node.path.c_str(), node.path.size()));

    PersistentManager& persistent = GetPersistentManager();
    for (const std::string& file : files)
    {
        if (unloadAllLoadedObjects)
            DestroyLoadedObjectsOf(file, bundle);
        persistent.ForgetFileInRemapper(file);
    }
    persistent.MakeObjectUnpersistent(bundle.GetInstanceID(), 0);
    DeleteSingleObject(&bundle);
    // A second loop, so that every file stays open until the objects and the bundle itself have
    // been dealt with.
    for (const std::string& file : files)
        persistent.CloseFile(file, 0);

    GetAssetBundleFileSystem()->RemoveArchiveStorage(reader);
    reader->Release(kMemFile);
    // A cached folder goes back to the cache, which keeps it; any other
    // folder holds only this bundle's converted data.
    if (!dataFolder.empty() && dataFolderIsCached)
        GetBundleCache().Release(dataFolder);
    else if (!dataFolder.empty())
        DeleteFileOrDirectoryRecursive(dataFolder.c_str());
}
