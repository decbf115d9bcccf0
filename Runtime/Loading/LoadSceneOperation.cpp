/*
 * Loads a scene file in two halves. On the loading thread, Perform reads preload assets, shared
 * assets and the scene, and moves the scene's non-asset objects into m_AwakeQueue while assets go
 * through the base class's queues. On the main thread, IntegrateMainThread registers and awakes
 * that queue, either beside the loaded scenes or after unloading them. m_Scene stays set until
 * activation ends, and its being null marks the scene as handed over.
 */
#include "Runtime/Loading/LoadSceneOperation.h"

#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/FindGameObjects.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Logging/Console.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/Modules/IAudio.h"
#include "Runtime/SceneManagement/SceneLoadHooks.h"
#include "Runtime/Serialize/PreloadData.h"
#include "Runtime/Threads/PlatformTime.h"
#include "Runtime/Transform/Transform.h"
#include "Runtime/Utilities/FormatString.h"
#include "platform/brisol/GC.h"

#include <set>
#include <vector>

namespace
{
constexpr float kReadProgressEnd = 0.9f;
constexpr int32_t kSharedAssetsPreloadLocalID = 1;
// Hide-flag bit 2 (object flag bit 16), borrowed as the survive mark while
// a single load destroys the previous scenes.
constexpr uint32_t kSurviveMark = 1u << 2;
constexpr int32_t kAssetClasses[] = {ClassID::Material, ClassID::AnimationClip, ClassID::Texture, ClassID::Mesh};

bool IsAssetClass(int32_t classID)
{
    for (int32_t assetClass : kAssetClasses)
    {
        if (IsClassDerivedFrom(classID, assetClass))
            return true;
    }
    return false;
}

void SetSurviveMark(Object& object, bool marked)
{
    // The qualified call runs Object's own setter, whatever the object's class.
    const uint32_t flags = object.GetHideFlags();
    object.Object::SetHideFlags(marked ? flags | kSurviveMark : flags & ~kSurviveMark);
}
} // namespace

LoadSceneOperation::LoadSceneOperation(Scene& scene, const std::string& filePath, LoadSceneMode mode,
                                       bool mustCompleteSynchronously)
    : m_Scene(&scene), m_SceneHandle(scene.handle), m_FilePath(filePath),
      m_SharedAssetsPath(scene.sharedAssetsPath.c_str()), m_AwakeQueue(kMemSerialization), m_Mode(mode),
      m_MustCompleteSynchronously(mustCompleteSynchronously)
{
}

LoadSceneOperation::~LoadSceneOperation()
{
    // IntegrateMainThread nulls m_Scene, so an activated scene is not removed here.
    if (m_Scene != nullptr && m_Scene->loadState == kSceneLoading)
        GetRuntimeSceneManager().RemoveScene(m_Scene);
}

void LoadSceneOperation::ReadPreloadList(dynamic_array<int32_t>& preloadIDs)
{
    if (m_SharedAssetsPath.empty())
        return;
    PersistentManager& manager = GetPersistentManager();
    const int32_t instanceID = manager.GetInstanceIDFromPathAndLocalID(m_SharedAssetsPath, kSharedAssetsPreloadLocalID);
    // Another load may already have read the preload object, pending or live; it is then reused
    // instead of being read again.
    Object* preload = manager.FindPendingOrLiveObject(instanceID);
    if (preload == nullptr)
    {
        // A progress record not tied to this operation, so this small read does not move the
        // reported progress.
        ReadProgress none;
        manager.ReadObjectListThreaded(&instanceID, 1, none);
        preload = manager.FindPendingOrLiveObject(instanceID);
    }
    // The id may resolve to an object of another class, so the class is checked before the cast.
    // Without a match the list stays empty and the load goes on.
    if (preload != nullptr && preload->IsDerivedFrom(ClassID::PreloadData))
        static_cast<PreloadData*>(preload)->GetAssetInstanceIDs(preloadIDs);
}

// Only logs; Perform continues after an error, so the operation still reaches activation and its
// waiter is not left hanging.
void LoadSceneOperation::ReportLoadError()
{
    PersistentManager& manager = GetPersistentManager();
    std::string error = manager.GetLoadErrorMessage(m_FilePath);
    // A file that is not there at all leaves no load result behind; the scene
    // would otherwise come up empty without a word.
    if (error.empty() && manager.OpenFileForPath(m_FilePath) == nullptr)
        error = FormatString("Unknown error occurred while loading '%s'.", m_FilePath.c_str());
    if (!error.empty())
        ReportLogMessage(error.c_str(), 0, "", 0, kLogModeError);
}

void LoadSceneOperation::Perform()
{
    PersistentManager& manager = GetPersistentManager();
    dynamic_array<int32_t> preloadIDs(kMemTempAlloc);
    ReadPreloadList(preloadIDs);
    ReportLoadError();

    std::vector<int64_t> sceneLocalIDs;
    // Indices into sceneLocalIDs of the objects to awake. With a global manager, a GameObject, a
    // Material and a Transform in the file, sceneLocalIDs holds the last three and awakePositions
    // holds 0 and 2.
    std::vector<size_t> awakePositions;
    {
        manager.Lock();
        std::vector<int64_t> localIDs;
        std::vector<int32_t> classIDs;
        manager.GetLoadableObjectsAndClassIDs(m_FilePath, localIDs, classIDs);
        manager.Unlock();
        for (size_t i = 0; i < localIDs.size(); ++i)
        {
            // Global managers come from the global managers file only.
            if (IsClassDerivedFrom(classIDs[i], ClassID::GlobalGameManager))
                continue;
            if (!IsAssetClass(classIDs[i]))
                awakePositions.push_back(sceneLocalIDs.size());
            sceneLocalIDs.push_back(localIDs[i]);
        }
    }

    ReadProgress progress;
    PrepareReadProgress(progress, static_cast<float>(sceneLocalIDs.size() + preloadIDs.size()));
    manager.ReadObjectListThreaded(preloadIDs.data(), preloadIDs.size(), progress);
    if (!m_SharedAssetsPath.empty())
        manager.ReadWholeFileThreaded(m_SharedAssetsPath, nullptr, nullptr, -1, false, progress);
    // Sweeps before the scene file is read, so the main thread can start on these assets while the
    // scene is still loading.
    QueueAwaitingIntegration();

    {
        // Nothing may integrate the scene's objects between their read and
        // their move into the awake queue.
        manager.Lock();
        // Runs parallel to sceneLocalIDs, so a position recorded in awakePositions picks the
        // matching instance id here.
        std::vector<int32_t> instanceIDs(sceneLocalIDs.size(), 0);
        if (!sceneLocalIDs.empty())
            manager.ReadWholeFileThreaded(m_FilePath, sceneLocalIDs.data(), instanceIDs.data(),
                                          static_cast<int64_t>(sceneLocalIDs.size()), true, progress);
        std::vector<int32_t> awakeIDs;
        awakeIDs.reserve(awakePositions.size());
        for (size_t position : awakePositions)
            awakeIDs.push_back(instanceIDs[position]);
        manager.QueueReadObjects(awakeIDs.data(), awakeIDs.size(), m_AwakeQueue);
        manager.Unlock();
    }
    // Must follow the move into m_AwakeQueue; otherwise the scene's GameObjects and components
    // would be swept into the asset queue and integrated before activation.
    QueueAwaitingIntegration();

    // Files that were opened explicitly elsewhere stay open for whoever opened them.
    for (const std::string* path : {&m_FilePath, &m_SharedAssetsPath})
    {
        if (!path->empty() && !manager.IsFileOpenedExplicitly(*path))
            manager.CloseFile(*path, 0);
    }
    // Stays at 0.9 until IntegrateMainThread sets 1, so a scene held back from activation keeps
    // reporting 0.9.
    SetProgress(kReadProgressEnd);
}

bool LoadSceneOperation::IntegrateTimeSliced(int32_t budgetMilliseconds)
{
    if (!LoadOperation::IntegrateTimeSliced(budgetMilliseconds))
        return false;
    // Before Perform has ended, true means only that the queues are empty for now; the preload
    // manager does not activate on it. Once performed, the first call with empty queues returns
    // false and the second returns true.
    if (m_IntegrationDeferred || GetStatus() != kStatusPerformed)
        return true;
    m_IntegrationDeferred = true;
    return false;
}

void LoadSceneOperation::IntegrateMainThread()
{
    RuntimeSceneManager& scenes = GetRuntimeSceneManager();
    if (m_Scene != nullptr)
        scenes.PushIntegratingScene(*m_Scene);
    LoadOperation::IntegrateMainThread();
    if (m_Mode == kLoadSceneAdditive)
    {
        m_AwakeQueue.RegisterObjects();
        RegisterAndAwakeScene();
    }
    else
    {
        ActivateReplacingLoadedScenes();
    }
    if (m_Scene != nullptr)
        scenes.PopIntegratingScene();
    // Cleared after the pop, which tests the same pointer to stay paired with the push above.
    m_Scene = nullptr;
    m_AwakeQueue.Clear();
    SetProgress(1.0f);
}

// Single-load path. Survivors are marked, the old content is destroyed, the marks are removed, and
// only then is the new scene registered and awoken.
void LoadSceneOperation::ActivateReplacingLoadedScenes()
{
    RuntimeSceneManager& scenes = GetRuntimeSceneManager();
    std::set<int32_t> survivors;
    scenes.CollectSurvivors(survivors);
    dynamic_array<int32_t> marked(kMemTempAlloc);
    for (int32_t instanceID : survivors)
    {
        Object* object = FindLiveObject(instanceID);
        // An object that already carries the bit survives anyway and is left out of the list, so
        // the later loop does not strip a flag it had before. With survivors 10 and 11, where 11
        // has the bit, only 10 is marked and cleared.
        if (object == nullptr || (object->GetHideFlags() & kSurviveMark) != 0)
            continue;
        SetSurviveMark(*object, true);
        marked.push_back(instanceID);
    }
    if (IAudio* audio = GetIAudio())
        audio->OnSceneReplaced();
    UnloadPreviousSceneContent();
    for (int32_t instanceID : marked)
    {
        // Looked up again by id, since an object may have gone during the unload.
        if (Object* object = FindLiveObject(instanceID))
            SetSurviveMark(*object, false);
    }

    // Must come after the unload: once registered, the new scene's GameObjects would be found by
    // the search for old ones and destroyed with them.
    m_AwakeQueue.RegisterObjects();
    RegisterAndAwakeScene();
    FinishLevelLoad();
    if (m_Mode != kLoadSceneFirst)
    {
        const int32_t buildIndex = m_Scene != nullptr ? m_Scene->buildIndex : -1;
        MessageData data = MessageData::FromInt(buildIndex);
        SendMessageToAllActiveGameObjects(kOnLevelWasLoaded, data);
    }
    scenes.GetCallbacks().sceneLoaded.Invoke();
    if (GetSceneLoadHooks().resetLevelTiming != nullptr)
        GetSceneLoadHooks().resetLevelTiming();
}

void LoadSceneOperation::UnloadPreviousSceneContent()
{
    const uint64_t start = GetPlatformTicks();
    GetGlobalCallbacks().beforeSceneContentUnload.Invoke();
    // Ids are collected first and resolved again at each use, because destroying one object can
    // take others on the list with it.
    dynamic_array<int32_t> gameObjects(kMemTempAlloc);
    FindInstanceIDsOfClassID(ClassID::GameObject, gameObjects, false);
    dynamic_array<int32_t> doomed(kMemTempAlloc);
    for (int32_t instanceID : gameObjects)
    {
        Object* object = FindLiveObject(instanceID);
        if (object != nullptr && (object->GetHideFlags() & kSurviveMark) == 0 && !object->IsPersistent())
            doomed.push_back(instanceID);
    }
    // Roots first: each takes its hierarchy along.
    for (int32_t instanceID : doomed)
    {
        Object* object = FindLiveObject(instanceID);
        if (object == nullptr || !object->IsDerivedFrom(ClassID::GameObject))
            continue;
        Transform* transform = static_cast<GameObject*>(object)->QueryTransform();
        if (transform == nullptr || transform->GetParent() == nullptr)
            DestroyObjectWithChecks(object);
    }
    // Catches what the root pass left, such as an unmarked child under a surviving parent: it has
    // a parent, so the loop above skipped it.
    for (int32_t instanceID : doomed)
        DestroyObjectWithChecks(FindLiveObject(instanceID));

    RuntimeSceneManager& scenes = GetRuntimeSceneManager();
    scenes.DropLoadedScenes();
    scenes.GetCallbacks().afterSceneContentUnload.Invoke();
    // Ticks become nanoseconds, then milliseconds: 2,500,000 ns prints as 2.5.
    const double milliseconds =
        static_cast<double>(MachTimeToNanoseconds(GetPlatformTicks() - start)) / 1000000.0;
    PrintConsole("UnloadTime: %f ms\n", milliseconds);
}

// Both callers have called RegisterObjects on the queue by now. The queue must stay filled until
// the last callback has received it, so IntegrateMainThread clears it afterwards.
void LoadSceneOperation::RegisterAndAwakeScene()
{
    // Before anything sees the scene's objects, the callbacks below included.
    m_AwakeQueue.CheckConsistencyBeforeAwake();
    if (m_Scene != nullptr)
    {
        m_Scene->RegisterManagers(&m_AwakeQueue);
        // An additive load registers its managers but does not install them, so those in use stay
        // in place.
        if (m_Mode != kLoadSceneAdditive)
            m_Scene->InstallManagers();
    }
    GlobalCallbacks& callbacks = GetGlobalCallbacks();
    callbacks.beforeSceneAwake.Invoke(m_SceneHandle, m_AwakeQueue, m_Mode);
    m_AwakeQueue.AwakeFromLoad(kDidLoadFromDisk, false);
    callbacks.afterSceneAwake.Invoke(m_SceneHandle, m_AwakeQueue, m_Mode);
}

void LoadSceneOperation::FinishLevelLoad()
{
    const SceneLoadHooks& hooks = GetSceneLoadHooks();
    if (hooks.afterLevelLoad != nullptr)
        hooks.afterLevelLoad();
    // What the after-load callbacks logged once may be logged again in the
    // new level.
    ClearLoggedOnceMessages();
    // Runs after the old scene is destroyed and the new one is awake, so script objects that only
    // the old content kept alive can be reclaimed.
    brisol::GC::Collect();
    if (hooks.afterLevelCollection != nullptr)
        hooks.afterLevelCollection();
}
