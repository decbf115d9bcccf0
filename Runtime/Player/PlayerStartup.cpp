/*
 * Starts the player, runs the hooks around scene loads and shuts everything down again. Start-up
 * goes in two halves: PlayerInitEngineNoGraphics builds the class registries and loads the first
 * global managers, then PlayerInitEngineGraphics adds the job system, the built-in resources and
 * the remaining managers. InitializeEngine also hands function pointers to the engine's
 * subsystems, so scene loading, skinning and reflection probes call back into functions here.
 * PlayerCleanup asks the scripts first and then takes the engine down through CleanupEngine. Two
 * file-level flags guard the main thread services and the graphics half, and clearing them on
 * cleanup lets the same process start again.
 */
#include "Runtime/Player/PlayerStartup.h"

#include "Runtime/Animation/AnimationClassList.h"
#include "Runtime/Archive/PlayerDataArchive.h"
#include "Runtime/AssetBundles/AssetBundleManager.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/FindGameObjects.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/RenderLoops/RenderLoopInstall.h"
#include "Runtime/Camera/RenderQuality.h"
#include "Runtime/Camera/TemporaryRenderTexturePool.h"
#include "Runtime/BaseClasses/BatchDelete.h"
#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/PersistentManagerInterface.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Modules/InitCleanup.h"
#include "Runtime/Files/AsyncReadManager.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Jobs/JobSystem.h"
#include "Runtime/Logging/Console.h"
#include "Runtime/Audio/AudioClassList.h"
#include "Runtime/Lighting/LightingClassList.h"
#include "Runtime/Networking/NetworkingClassList.h"
#include "Runtime/Lighting/ReflectionProbes.h"
#include "Runtime/Lighting/ShadowQuality.h"
#include "Runtime/Modules/IParticleSystem.h"
#include "Runtime/Particles/ParticlesClassList.h"
#include "Runtime/Physics/PhysicsClassList.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Text/TextClassList.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/GUI/GUIClassList.h"
#include "Runtime/Lines/LinesClassList.h"
#include "Runtime/Meshes/MeshClassList.h"
#include "Runtime/Meshes/Skinning/SkinnedMeshRenderer.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/Modules/IAudio.h"
#include "Runtime/Modules/ModuleCallbacks.h"
#include "Runtime/Mono/MonoClassList.h"
#include "Runtime/Mono/RandomInternalCalls.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/PlatformEntry/PlayerPrefs.h"
#include "Runtime/PlatformEntry/ScreenManager.h"
#include "Runtime/PlatformEntry/ScreenshotCapture.h"
#include "Runtime/PlatformEntry/TouchRecorder.h"
#include "Runtime/Player/HardwareInfoReporter.h"
#include "Runtime/Player/AsyncUploadsFromQuality.h"
#include "Runtime/Player/CameraDisplayQueries.h"
#include "Runtime/Player/PlayerClassList.h"
#include "Runtime/Web/PlatformWebRequest.h"
#include "Runtime/Player/PlayerPause.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/PlayerState.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Player/SupersampledScreenshot.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Runtime/SceneManagement/SceneLoadHooks.h"
#include "Runtime/SceneManagement/SceneLoadRequests.h"
#include "Runtime/Serialize/GlobalManagers.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "Runtime/Shaders/Shaderform/GrabPass.h"
#include "Runtime/Textures/Builtin/BuiltinTextures.h"
#include "Runtime/Textures/Procedural/ProceduralClassList.h"
#include "Runtime/Textures/TextureClasses.h"
#include "Runtime/Transform/RuntimeSceneManager.h"
#include "Runtime/Utilities/EngineLiterals.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/VersionNumber.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "platform/brisol/DateTime.h"
#include "platform/foundation/Clock.h"

#include <cmath>

namespace
{
// The built-in resources ship in the bundle's data folder; the extra ones
// keep their own path.
constexpr const char* kBuiltinResourcesInBundle = "Data/orvex default resources";
// Used both as the name and as the target of its remap in RegisterBuiltinResourcePaths, so these
// resources do not depend on the application path.
constexpr const char* kBuiltinExtraResourcesPath = "Resources/orvex_builtin_extra";

// Bit 16 of the flags word: objects the engine keeps out of scenes and saves.
constexpr uint32_t kDontSaveHideFlag = 1u << (16 - Object::kHideFlagsShift);

// Set by InitializeEngineGraphics and cleared by CleanupEngineGraphics, which makes a repeated
// call of either one harmless.
bool g_GraphicsInitialized = false;

// Hidden objects are left out of the scene lists and survive the first deletion pass of a
// shutdown.
bool IsHidden(const Object& object)
{
    return (object.GetHideFlags() & kDontSaveHideFlag) != 0;
}

// The live objects of the class (and its subclasses) at this moment, by id:
// each is looked up again just before it goes, so objects taken down with an
// earlier one are skipped.
dynamic_array<int32_t> LiveIDs(int32_t classID)
{
    // The list is a snapshot: destroying objects while walking it cannot upset the iteration, and
    // objects created meanwhile are not visited.
    dynamic_array<int32_t> ids(kMemTempAlloc);
    FindInstanceIDsOfClassID(classID, ids, true);
    return ids;
}

// Persistent objects are passed over here, as are ids whose object is already gone.
// CleanupAllObjects calls this twice, first with the visible scene objects and then with every
// live game object, so the second round reaches the hidden ones.
void DestroyGameObjects(const dynamic_array<int32_t>& ids)
{
    for (int32_t id : ids)
    {
        if (Object* object = FindLiveObject(id); object != nullptr && !object->IsPersistent())
            DestroyObjectWithChecks(object, false);
    }
}

// Deletes every live object that is not a manager. With skipHidden true the objects carrying the
// don't-save flag stay as well; the shutdown runs it once each way, so those are still there for
// the late cleanup callbacks that run in between.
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
// Slots 26 down to 1; the player settings of slot 0 stay persistent to the end.
void MakeManagersUnpersistent()
{
    PersistentManagerInterface* persistent = GetPersistentManagerInterface();
    if (persistent == nullptr)
        return;
    // GetManagerByIndex may answer null for a slot, so each one is tested. The managers stay in
    // the table here and only lose their tie to a file; deleting them is a later step of
    // CleanupAllObjects.
    for (int32_t index = kManagerCount - 1; index >= 1; --index)
    {
        if (Object* manager = GetManagerByIndex(index))
            persistent->MakeObjectUnpersistent(manager->GetInstanceID(), 0);
    }
}

// Scripts changed which orientations autorotation may use: the shell rotates
// to one of them now.
void TellShellOrientationsChanged()
{
    // The pointer is read from the player state at each call rather than when the callback is
    // installed, so a shell that registers later is still reached, and with none registered
    // nothing happens.
    if (void (*attempt)() = GetPlayerState().shell.attemptRotationToDeviceOrientation)
        attempt();
}
// What the reflection probes read of each frame.
ReflectionProbeFrame CurrentReflectionProbeFrame()
{
    // Where a manager is not loaded, its field keeps the value ReflectionProbeFrame starts with,
    // so the probes can ask at any point of start-up or shutdown.
    ReflectionProbeFrame frame;
    if (const TimeManager* time = GetTimeManager())
        frame.frameCount = time->GetFrameCount();
    if (const QualitySettings* quality = GetQualitySettingsPtr())
        frame.realtimeProbesEnabled = quality->GetCurrent().realtimeReflectionProbes;
    return frame;
}
// Skinning on the device only where the build asks for it.
bool ReadGPUSkinningSetting()
{
    // Without player settings the answer is false, which leaves skinning off the device.
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings != nullptr && settings->gpuSkinning;
}

void ResetLevelTiming()
{
    if (TimeManager* time = GetTimeManager())
        time->ResetAfterLevelLoad();
}
} // namespace

namespace
{
// Tells whether the services are up. It is a plain bool without locking, so both functions below
// belong on the main thread.
bool g_MainThreadServices = false;
}

void InitMainThreadServices()
{
    if (g_MainThreadServices)
        return;
    // The flag goes up before the work, so a start-up callback that calls back into this function
    // returns at once. The allocator's thread state comes first and the file system second, which
    // means the callbacks run with both in place.
    g_MainThreadServices = true;
    GetMemoryLabelManager().ThreadInitialize(0);
    CreateFileSystem();
    RunStartupCallbacks();
}

void CleanupMainThreadServices()
{
    if (!g_MainThreadServices)
        return;
    g_MainThreadServices = false;
    // The reverse of the start: the clean-up callbacks run while the file system still exists. The
    // flag is already down, so a later InitMainThreadServices sets everything up again.
    RunCleanupCallbacks();
    DestroyFileSystem();
}

int InitializePlatform()
{
    // Nothing of this platform needs setting up before the classes initialise.
    return 1;
}

bool InitializeEngine()
{
    // The object tables come first and the class registrations follow. CleanupEngine takes these
    // down again late, after the objects and the batch delete thread are gone.
    InitializeObjectTables();
    StartBatchDeleteThread();
    RegisterEngineClasses();
    RegisterMonoClasses();
    RegisterPlayerClasses();
    RegisterShaderClasses();
    RegisterTextureClasses();
    RegisterCameraClasses();
    RegisterGUIClasses();
    RegisterMeshClasses();
    RegisterLinesClasses();
    RegisterLightingClasses();
    RegisterAudioClasses();
    RegisterAnimationClasses();
    RegisterParticleClasses();
    RegisterProceduralClasses();
    RegisterPhysicsClasses();
    RegisterTextClasses();
    RegisterNetworkingClasses();
    // Needs every Register call above to have run: the matrix is built from the registered
    // classes, and a new class library has to be registered before this line to take part in
    // derivation checks.
    BuildClassDerivationMatrix();
    // A manager that already exists is kept rather than replaced.
    if (GetAsyncReadManager() == nullptr)
        CreateAsyncReadManager();
    InstallPreloadUploadHooks();
    RunModuleCreationCallbacks();
    RegisterMessageIdentifiers();
    InitializeMessageHandlers();
    InitManagerTableClasses();
    InitializePlatform();
    // Every web request's transfer reports to the engine's receivers.
    PlatformWebRequest::InstallCallbacks();
    // The message handler table is built between the two rounds of class callbacks, so post-init
    // callbacks run with the table complete, while init callbacks run before it exists.
    RunClassInitCallbacks();
    SetReflectionProbeFrameSource(&CurrentReflectionProbeFrame);
    BuildMessageHandlerTable();
    RunClassPostInitCallbacks();
    // The manager has to exist before the next line dereferences it to attach the orientation
    // callback.
    CreateScreenManager();
    GetScreenManager()->SetOrientationsChangedCallback(&TellShellOrientationsChanged);
    CreateTemporaryRenderTexturePool();
    // From here to the end, function pointers are installed. The sources are asked when a value is
    // needed, not now, which is why this can run before the quality and player settings are
    // loaded.
    SetShadowQualitySource(&ReadCurrentShadowQuality);
    SetRenderQualitySource(&ReadCurrentRenderQuality);
    SetSkinQualityBlendWeightsSource(&ReadCurrentBlendWeights);
    SetSkinOnGPUSettingSource(&ReadGPUSkinningSetting);
    InstallCameraDisplayQueries();
    InstallRenderLoopHooks();
    SceneLoadHooks& sceneLoad = GetSceneLoadHooks();
    sceneLoad.afterLevelLoad = &PostLevelLoadUpdate;
    sceneLoad.afterLevelCollection = &PostLevelCollectionUpdate;
    sceneLoad.resetLevelTiming = &ResetLevelTiming;
    sceneLoad.findStreamedScenePath = &FindStreamedScenePath;
    return true;
}

void RegisterBuiltinResourcePaths(const std::string& applicationPath)
{
    PersistentManager* persistent = GetPersistentManagerPtr();
    if (persistent == nullptr)
        return;
    // An empty application path gives an empty target instead of a relative "Data/..." path that
    // would resolve against the current directory.
    const std::string resources =
        applicationPath.empty() ? std::string() : AppendPathName(applicationPath, kBuiltinResourcesInBundle);
    persistent->SetPathRemap(BuiltinResourceManager::kResourcePath, resources);
    persistent->SetPathRemap(kBuiltinExtraResourcesPath, kBuiltinExtraResourcesPath);
}

// A stepped run thereby repeats its dates and draws.
void InstallScriptClock()
{
    const double now = foundation::GetWallClockTime();
    brisol::SetWallClockSource(&foundation::GetWallClockTime);
    // The seed is the whole second: 1000.9 becomes 1000, so two starts within the same second draw
    // the same numbers. Going through int64_t matters because converting a double outside the
    // range of uint32_t directly is undefined, whereas the integer conversion wraps modulo 2^32; a
    // clock at -0.5 floors to -1 and seeds 4294967295.
    GetScriptRandom().SetSeed(static_cast<uint32_t>(static_cast<int64_t>(std::floor(now))));
}

bool PlayerInitEngineNoGraphics(const std::string& dataPath, const std::string& applicationPath)
{
    // A shutdown pauses the player for good; a start after it in the same
    // process begins running like the first.
    GetPlayerState().pauseState = kPlayerRunning;
    InstallScriptClock();
    SetCurrentDirectoryPath(dataPath.c_str());
    // Must come before the built-in paths are registered: RegisterBuiltinResourcePaths returns
    // silently when there is no persistent manager, and the remaps would be missing.
    InitPersistentManager();
    RegisterBuiltinResourcePaths(applicationPath);
    if (!InitializeEngine())
    {
        PrintConsole("PlayerInitEngineNoGraphics: InitializeEngine failed\n");
        return false;
    }
    // The archive is mounted before the existence check and the load below, so both work on the
    // file system with the player's data in place.
    MountPlayerDataArchive(*GetFileSystem(), dataPath.c_str(),
                           (dataPath + "/" + kPlayerDataArchiveName).c_str());
    if (!FileExists((dataPath + "/" + kGlobalManagersFileName).c_str()))
    {
        PrintConsole("No GlobalGameManagers file was found, quitting player!\n");
        return false;
    }
    // The loader reports failure through this string; an empty one afterwards means success. The
    // global callback below runs only once these managers are loaded.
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

static void InitializeBuiltinResources()
{
    // Without a persistent manager this step is skipped and graphics start-up goes on.
    if (GetPersistentManagerPtr() != nullptr)
        GetBuiltinResourceManager().InitializeResources();
}

bool InitializeEngineGraphics()
{
    if (g_GraphicsInitialized)
        return true;
    PrintConsole("Initialize engine version: %s\n", kEngineVersionWithChangeset);
    // A job system created earlier is reused; CleanupEngine destroys it either way.
    if (!JobSystemExists())
        JobSystem::Create("Orvex Job System", "Worker Thread");
    g_GraphicsInitialized = true;
    InitializeBuiltinResources();
    // Unset texture properties sample the shader's declared default ("white",
    // "bump", ...) only once the built-in textures are on the device.
    if (IsGfxDevice())
        InitializeBuiltinTextures();
    SetSupersampledCapture(&CaptureSupersampledScreenshot);
    GetGlobalCallbacks().initializedEngineGraphics.Invoke();
    return true;
}

bool CleanupEngineGraphics()
{
    // Does nothing when graphics never came up. The flag is lowered last, and the next
    // InitializeEngineGraphics then loads the built-in resources and textures again.
    if (g_GraphicsInitialized)
    {
        Shader::UnloadDefaultShader();
        GetBuiltinResourceManager().UnloadAll();
        CleanupBuiltinTextures();
        g_GraphicsInitialized = false;
    }
    return true;
}

bool PlayerInitEngineGraphics()
{
    if (!InitializeEngineGraphics())
    {
        PrintConsole("PlayerInitEngineGraphics: InitializeEngineGraphics failed\n");
        return false;
    }
    // A batch run has no device to check.
    if (IsGfxDevice())
    {
        // An empty message means the device meets the requirement. On failure, what
        // InitializeEngineGraphics set up stays in place until CleanupEngineGraphics runs.
        const std::string requirement =
            FormatGraphicsAPIRequirementMessage(GetGraphicsCaps(), GetGfxDevice().GetRenderer());
        if (!requirement.empty())
        {
            PrintConsole("PlayerInitEngineGraphics: GPU not supported; %s\n", requirement.c_str());
            return false;
        }
    }
    GetHardwareInfoReporter().BuildHardwareReportQuery();
    std::string error;
    LoadRemainingGlobalManagers(error, kGlobalManagersFileName, kGlobalManagersAssetsFileName, -1);
    if (!error.empty())
    {
        PrintConsole("PlayerInitEngineGraphics: %s\n", error.c_str());
        return false;
    }
    return true;
}

std::string LoadFirstScene()
{
    // The empty scene is made active before anything loads, so there is an active scene even when
    // no build settings exist. LoadFirstLevel restarts the clocks before the synchronous load, and
    // the path is returned whether or not a scene was loaded.
    RuntimeSceneManager& scenes = GetRuntimeSceneManager();
    scenes.CreateAndActivateEmptyScene();
    scenes.ClearSurvivors();
    const std::string path = LoadFirstLevel();
    // Without build settings the player never got this far; tests start
    // here with no data at all.
    if (GetBuildSettings() != nullptr)
        scenes.LoadSceneSync(path, kFirstLevelFileName, kFirstSharedAssetsFileName, 0, kLoadSceneFirst);
    return path;
}

std::string LoadFirstLevel()
{
    // Resetting comes before the path is read, so the clocks restart even when the result is
    // empty.
    if (TimeManager* time = GetTimeManager())
        time->ResetTime(true);
    const BuildSettings* build = GetBuildSettings();
    return build != nullptr ? std::string(build->GetFirstScenePath().c_str()) : std::string();
}

void PostLevelLoadUpdate()
{
    // The loaded scene's particle systems are settled before physics is reset.
    if (IParticleSystem* particles = GetIParticleSystem())
        particles->SyncJobs();
    // A loaded scene may bring the physics settings' default material: the
    // manager resolves and applies it again with a plain awake.
    if (PhysicsManager* physics = GetPhysicsManager())
        physics->AwakeFromLoad(static_cast<AwakeFromLoadMode>(0));
    GetGlobalCallbacks().cleanupAfterSceneLoad.Invoke();
    // A new level asks for new temporaries: every one not in use goes.
    if (TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool())
        pool->GarbageCollect(0);
    if (IsGfxDevice())
        GetGfxDevice().InvalidateState();
}

void PostLevelCollectionUpdate()
{
    // The waiting calls run first, so the quality settings are applied after whatever those calls
    // changed.
    if (DelayedCallManager* delayedCalls = GetDelayedCallManager())
        delayedCalls->Update(kAfterLoadingCompleted);
    if (QualitySettings* quality = GetQualitySettingsPtr())
        quality->ApplySettings(-1, false);
}

bool PrepareApplicationQuit(bool force)
{
    // Without player settings the quit is accepted at once: no script is asked, and neither
    // networking nor the cursor is touched.
    if (!IsManagerLoaded(kPlayerSettings))
        return true;
    // The flag is raised before the message goes out, so a script cancels by clearing it in its
    // handler. Raising it afterwards would overwrite that answer.
    if (InputManager* input = GetInputManager())
        input->SetShouldQuit(true);
    MessageData none;
    SendMessageToAllActiveGameObjects(kOnApplicationQuit, none);
    // Looked up again: a script may have destroyed the manager meanwhile.
    const InputManager* input = GetInputManager();
    // A forced quit still sends the message but ignores the answer. A missing input manager counts
    // as consent. On a cancelled quit the function returns here, before networking and the cursor
    // are changed.
    if (!force && input != nullptr && !input->ShouldQuit())
        return false;
    for (int32_t index : {kNetworkManager, kMasterServerInterface})
    {
        if (Object* manager = GetManagerByIndex(index))
            static_cast<GameManager*>(manager)->ShutdownNetworking();
    }
    if (ScreenManager* screen = GetScreenManager())
    {
        screen->ApplyCursorVisibility(true);
        screen->SetCursorInsideWindow(false);
        screen->SetLockCursor(false);
        screen->SetAllowCursorLock(false);
    }
    return true;
}

bool PlayerCleanup(bool force)
{
    PlayerState& state = GetPlayerState();
    // Paused before the scripts are asked, so their quit handlers already see a paused player. A
    // cancelled quit always sets the state back to running, whatever it was before.
    state.pauseState = kPlayerPaused;
    if (!PrepareApplicationQuit(force))
    {
        state.pauseState = kPlayerRunning;
        return false;
    }
    // Preloading stops before CleanupEngine destroys the objects.
    if (PreloadManager* preload = GetPreloadManagerPtr())
        preload->Stop();
    if (IAudio* audio = GetIAudio())
        audio->OnPlayerShutdown();
    GetGlobalCallbacks().playerShutdown.Invoke();
    // Comes after the quit message and the shutdown callbacks, so preferences written by either
    // are included, and before the engine goes down.
    PlayerPrefs::Sync();
    // The scripting runtime goes after the engine, so it is still up while objects are destroyed.
    CleanupEngine();
    CleanupScriptingRuntime();
    ShutdownTouches();
    GetHardwareInfoReporter().Shutdown();
    return true;
}

void SetPlayerFocusState(bool focused)
{
    const BuildSettings* build = GetBuildSettings();
    if (build == nullptr)
        return;
    // Parsed once, on the first call that gets past the build settings check.
    static const uint32_t legacyFocusVersion = ParseVersionNumber(kLegacyFocusEngineVersion);
    // The comparison is strict: data built with exactly the legacy focus version gets no message,
    // only newer data does.
    if (legacyFocusVersion < build->GetNumericVersion())
    {
        MessageData data = MessageData::FromBool(focused);
        SendMessageToAllActiveGameObjects(kOnApplicationFocus, data);
    }
}

int GetApplicationTargetFrameRate()
{
    return GetPlayerState().targetFrameRate;
}

void SetApplicationTargetFrameRate(int rate)
{
    // The value is stored before the shell is told, so a shell that reads the rate back from its
    // callback gets the new one. The rate is kept as given, without clamping, and the shell is
    // notified even when it did not change.
    PlayerState& state = GetPlayerState();
    state.targetFrameRate = rate;
    if (state.shell.notifyFramerateChange != nullptr)
        state.shell.notifyFramerateChange(rate);
}

void CollectSceneGameObjectIDs(dynamic_array<int32_t>& ids)
{
    // Ids are appended and the caller's list is not cleared, so anything already in it stays.
    for (int32_t id : LiveIDs(ClassID::GameObject))
    {
        const Object* object = FindLiveObject(id);
        if (object != nullptr && !object->IsPersistent() && !IsHidden(*object))
            ids.push_back(id);
    }
}

void CleanupAllObjects()
{
    // The early cleanup callbacks run while every object is still alive; the late ones further
    // down see only the managers and the hidden objects that are left.
    GetGlobalCallbacks().cleanupEngine.Invoke();
    // Visible scene objects go first. The list for the second call is taken after the first has
    // finished, so it holds only the game objects still alive then.
    dynamic_array<int32_t> sceneObjects(kMemTempAlloc);
    CollectSceneGameObjectIDs(sceneObjects);
    DestroyGameObjects(sceneObjects);
    DestroyGameObjects(LiveIDs(ClassID::GameObject));
    // The persistent manager's locks come before the object mutex everywhere,
    // so the managers leave their files before the mutex is taken.
    MakeManagersUnpersistent();
    // Held from here to the end of the function, across the late callbacks and all remaining
    // deletions. An early return added below would have to release it.
    LockObjectMutex();
    if (TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool())
        pool->Cleanup();
    ForgetGrabPassTextures();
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
        // The slot is emptied before the object is deleted, so code running during the deletion
        // finds null in the table rather than a manager that is half destroyed.
        SetManagerInTable(index, nullptr);
        DeleteObjectInternal(manager);
    }
    // Remembered by pointer so that the sweep can leave it out; it is then taken from the table
    // and deleted on its own, after everything else.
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
    // Pending screenshot writes and the device's rendering are finished first, so neither is still
    // at work when the objects they may use are destroyed.
    WaitForScreenshotWriter();
    if (IsGfxDevice())
        GetGfxDevice().FinishRendering();
    CleanupAllObjects();
    // The scene manager lives as long as the process: its scene records and
    // the ids of the objects kept across loads would otherwise greet the next
    // start, whose objects may be handed the same ids.
    GetRuntimeSceneManager().UnloadAllScenes();
    GetRuntimeSceneManager().ClearSurvivors();
    // Every destruction handed to the worker is done before the tables go.
    StopBatchDeleteThread();
    // Class and module callbacks run once all objects are gone but while the message handlers, the
    // job system and the object tables still exist.
    RunClassCleanupCallbacks();
    RunModuleDestructionCallbacks();
    DestroyTemporaryRenderTexturePool();
    CleanupMessageHandlers();
    CleanupMessageIdentifiers();
    // Releases the default shader and the built-in resources, so it has to stay ahead of the
    // removal of the object tables and the persistent manager below.
    CleanupEngineGraphics();
    DestroyJobSystem();
    CleanupObjectTables();
    CleanupPersistentManager();
    DestroyAsyncReadManager();
    ReleaseScreenManager();
}
