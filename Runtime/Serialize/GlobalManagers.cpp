/*
 * Fills the manager table from serialized files in two steps. LoadFirstGlobalManagers loads a
 * short fixed list and stops at the first failure. LoadRemainingGlobalManagers loads the slots
 * chosen by a mask, then the assets that the preload object lists. Both clear the error text on
 * entry, and an empty text on return means success.
 */
#include "Runtime/Serialize/GlobalManagers.h"

#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/PreloadData.h"
#include "Runtime/Utilities/FormatString.h"

namespace
{
// Loaded in this order, so an error names the earliest entry that failed.
constexpr int32_t kFirstStepIndices[] = {kPlayerSettings,   kInputManager,    kBuildSettings,
                                         kGraphicsSettings, kQualitySettings, kRuntimeInitializeOnLoadManager};

Object* LoadObjectOfFile(const char* path, int64_t localID)
{
    return PPtrDereference(GetPersistentManager().GetInstanceIDFromPathAndLocalID(path, localID));
}

// Null unless the object is of the slot's class: typed getters cast the
// slot's object blindly.
Object* LoadManager(const char* managersPath, int32_t index)
{
    // Local ids in the managers file start at 1: slot 0 is object 1, slot 4 is object 5.
    Object* manager = LoadObjectOfFile(managersPath, index + 1);
    return manager != nullptr && manager->IsDerivedFrom(GetManagerTable().expectedClassIDs[index]) ? manager
                                                                                                   : nullptr;
}
} // namespace

void LoadFirstGlobalManagers(std::string& error, const char* managersPath)
{
    error.clear();
    for (int32_t index : kFirstStepIndices)
    {
        Object* manager = LoadManager(managersPath, index);
        // Stored before the check, so a failed slot holds null rather than an earlier pointer.
        SetManagerInTable(index, manager);
        if (manager == nullptr)
        {
            error = FormatString("Failed to load %s (internal index #%i).\r\nMost likely data file is corrupted, or "
                                 "built with mismatching\r\neditor and platform support versions.",
                                 GetManagerClassName(index), index);
            return;
        }
    }
}

void LoadRemainingGlobalManagers(std::string& error, const char* managersPath, const char* assetsPath, int32_t mask)
{
    error.clear();
    for (int32_t index = 0; index < kGlobalManagerCount; ++index)
    {
        // A mask of 5 picks slots 0 and 2. A slot whose expected class is -1 is skipped and keeps
        // its content. A manager that fails to load here leaves null in its slot without setting
        // the error.
        if ((mask & (1 << index)) != 0 && GetManagerTable().expectedClassIDs[index] != -1)
            SetManagerInTable(index, LoadManager(managersPath, index));
    }

    Object* preloadObject = LoadObjectOfFile(assetsPath, 1);
    // The class check is what permits the static_cast below.
    if (preloadObject == nullptr || !preloadObject->IsDerivedFrom(ClassID::PreloadData))
    {
        error = "PreloadData is missing. It should always be there.";
        return;
    }
    dynamic_array<int32_t> assets(kMemTempAlloc);
    static_cast<PreloadData*>(preloadObject)->GetAssetInstanceIDs(assets);
    PersistentManager& manager = GetPersistentManager();
    ReadProgress progress;
    // The listed assets are read before the rest of their file is requested by ReadWholeFile.
    manager.ReadObjectListThreaded(assets.data(), assets.size(), progress);
    if (manager.ReadWholeFile(assetsPath) != 0)
    {
        error = "PlayerInitEngineGraphics: Loading game manager assets failed";
        return;
    }
    // Reached only when everything above succeeded; both error paths return without raising the
    // floor.
    manager.RaiseInstanceIDFloor();
}
