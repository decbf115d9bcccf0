#include "Runtime/Player/PlayerStartup.h"

#include "Runtime/Archive/PlayerDataArchive.h"
#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/PersistentManagerInterface.h"
#include "Runtime/Files/AsyncReadManager.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Logging/Console.h"
#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/Modules/ModuleCallbacks.h"
#include "Runtime/PlatformEntry/ScreenManager.h"
#include "Runtime/PlatformEntry/ScreenshotCapture.h"
#include "Runtime/Player/PlayerClassList.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Player/PlayerState.h"
#include "Runtime/Serialize/GlobalManagers.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Transform/RuntimeSceneManager.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"

namespace
{
// Bit 16 of the flags word: objects the engine keeps out of scenes and saves.
constexpr uint32_t kDontSaveHideFlag = 1u << (16 - Object::kHideFlagsShift);

bool IsHidden(const Object& object)
{
    return (object.GetHideFlags() & kDontSaveHideFlag) != 0;
}

// The live objects of the class (and its subclasses) at this moment, by id:
// each is looked up again just before it goes, so objects taken down with an
// earlier one are skipped.
dynamic_array<int32_t> LiveIDs(int32_t classID)
{
    dynamic_array<int32_t> ids(kMemTempAlloc);
    FindInstanceIDsOfClassID(classID, ids, true);
    return ids;
}

void DestroySceneGameObjects(bool skipHidden)
{
    for (int32_t id : LiveIDs(ClassID::GameObject))
    {
        Object* object = FindLiveObject(id);
        if (object != nullptr && !object->IsPersistent() && !(skipHidden && IsHidden(*object)))
            DestroyObjectWithChecks(object, false);
    }
}

void DeleteObjectsOutsideManagers(bool skipHidden)
{
    for (int32_t id : LiveIDs(ClassID::Object))
    {
        Object* object = FindLiveObject(id);
        if (object != nullptr && !object->IsDerivedFrom(ClassID::GameManager) &&
            !(skipHidden && IsHidden(*object)))
            DeleteObjectInternal(object);
    }
}
// Scripts changed which orientations autorotation may use: the shell rotates
// to one of them now.
void TellShellOrientationsChanged()
{
    if (void (*attempt)() = GetPlayerState().shell.attemptRotationToDeviceOrientation)
        attempt();
}
} // namespace

bool InitializeEngine()
{
    InitializeObjectTables();
    RegisterEngineClasses();
    RegisterPlayerClasses();
    BuildClassDerivationMatrix();
    if (GetAsyncReadManager() == nullptr)
        CreateAsyncReadManager();
    RunModuleCreationCallbacks();
    RegisterMessageIdentifiers();
    InitializeMessageHandlers();
    InitManagerTableClasses();
    RunClassInitCallbacks();
    BuildMessageHandlerTable();
    RunClassPostInitCallbacks();
    CreateScreenManager();
    GetScreenManager()->SetOrientationsChangedCallback(&TellShellOrientationsChanged);
    return true;
}

bool PlayerInitEngineNoGraphics(const std::string& dataPath, const std::string&)
{
    SetCurrentDirectoryPath(dataPath.c_str());
    InitPersistentManager();
    if (!InitializeEngine())
    {
        PrintConsole("PlayerInitEngineNoGraphics: InitializeEngine failed\n");
        return false;
    }
    MountPlayerDataArchive(*GetFileSystem(), dataPath.c_str(),
                           (dataPath + "/" + kPlayerDataArchiveName).c_str());
    if (!FileExists((dataPath + "/" + kGlobalManagersFileName).c_str()))
    {
        PrintConsole("No GlobalGameManagers file was found, quitting player!\n");
        return false;
    }
    std::string error;
    LoadFirstGlobalManagers(error, kGlobalManagersFileName);
    if (!error.empty())
    {
        PrintConsole("PlayerInitEngineNoGraphics settings: %s\n", error.c_str());
        return false;
    }
    GetGlobalCallbacks().initializedEngineNoGraphics.Invoke();
    return true;
}

void LoadFirstScene()
{
    GetRuntimeSceneManager().CreateEmptyActiveScene();
    if (TimeManager* time = GetTimeManager())
        time->ResetTime(true);
}

void CleanupAllObjects()
{
    GetGlobalCallbacks().cleanupEngine.Invoke();
    DestroySceneGameObjects(true);
    DestroySceneGameObjects(false);
    LockObjectMutex();
    DeleteObjectsOutsideManagers(true);
    GetGlobalCallbacks().cleanupEngineLate.Invoke();
    DeleteObjectsOutsideManagers(false);
    // Slot 0, the player settings, stays to the end: the other managers may
    // read it while they go.
    for (int32_t index = kManagerCount - 1; index >= 1; --index)
    {
        Object* manager = GetManagerByIndex(index);
        if (manager == nullptr)
            continue;
        if (PersistentManagerInterface* persistent = GetPersistentManagerInterface())
            persistent->MakeObjectUnpersistent(manager->GetInstanceID(), 0);
        SetManagerInTable(index, nullptr);
        DeleteObjectInternal(manager);
    }
    Object* playerSettings = GetManagerByIndex(kPlayerSettings);
    for (int32_t id : LiveIDs(ClassID::Object))
    {
        Object* object = FindLiveObject(id);
        if (object != playerSettings)
            DeleteObjectInternal(object);
    }
    SetManagerInTable(kPlayerSettings, nullptr);
    DeleteObjectInternal(playerSettings);
    UnlockObjectMutex();
}

void CleanupEngine()
{
    WaitForScreenshotWriter();
    CleanupAllObjects();
    RunClassCleanupCallbacks();
    RunModuleDestructionCallbacks();
    CleanupMessageHandlers();
    CleanupMessageIdentifiers();
    CleanupObjectTables();
    CleanupPersistentManager();
    DestroyAsyncReadManager();
    ReleaseScreenManager();
}
