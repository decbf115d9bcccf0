/*
 * Keeps the records of the game's scenes, decides which one is active and tears scenes down again.
 * A record made for loading starts as not loaded, is pushed while its objects wake and becomes
 * loaded when it is popped; only a loaded scene can be made active, which also puts its managers
 * into the manager table. Unloading destroys a scene's objects and managers but leaves the record
 * listed until it is removed. Game objects kept across loads are remembered by instance id, apart
 * from the scenes.
 */
#include "Runtime/Transform/RuntimeSceneManager.h"

#include "Runtime/BaseClasses/CollectReferencedObjects.h"
#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/UnusedAssetMarking.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/Modules/RuntimeStatic.h"
#include "Runtime/Transform/Transform.h"
#include "Runtime/Utilities/FormatString.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <new>

namespace
{
RuntimeStatic<RuntimeSceneManager> s_RuntimeSceneManager(kMemSceneManager, 16, "SceneManager",
                                                         "RuntimeSceneManager",
                                                         kRuntimeStaticConstructOnFirstUse, 0);
} // namespace

RuntimeSceneManager::RuntimeSceneManager()
    : m_Scenes(kMemSceneManager), m_IntegratingScenes(kMemSceneManager), m_KeptAcrossLoads(kMemSceneManager)
{
    GetGlobalCallbacks().assetGarbageCollection.Register(&RuntimeSceneManager::AddGarbageCollectionRoots);
}

RuntimeSceneManager::~RuntimeSceneManager()
{
    // The callback reaches the manager through the global accessor, so it is withdrawn first; a
    // collection can then no longer walk a list that is being torn down.
    GetGlobalCallbacks().assetGarbageCollection.Unregister(&RuntimeSceneManager::AddGarbageCollectionRoots);
    UnloadAllScenes();
}

void RuntimeSceneManager::AddGarbageCollectionRoots(GarbageCollectorState& state)
{
    for (const Scene* scene : GetRuntimeSceneManager().GetScenes())
    {
        for (int32_t manager : scene->managers)
        {
            if (manager != 0)
                MarkObjectByInstanceID(manager, state);
        }
    }
}

Scene* RuntimeSceneManager::CreateSceneRecord(const std::string& scenePath, const std::string& sharedAssetsPath,
                                              int32_t buildIndex)
{
    // The constructor runs in place on labelled memory, so DeleteScene has to end the record with
    // an explicit destructor call and FreeWithLabel under the same label; plain delete would not
    // match.
    void* memory = NewWithLabel(sizeof(Scene), kMemSceneManager, alignof(Scene), "", __LINE__);
    Scene* scene = new (memory) Scene();
    scene->handle = Object::ReserveInstanceID();
    scene->path = scenePath.c_str();
    // For "Assets/Levels/Cave.unity" the last component is "Cave.unity" and the name becomes
    // "Cave".
    scene->name = DeletePathNameExtension(GetLastPathNameComponent(scenePath)).c_str();
    scene->sharedAssetsPath = sharedAssetsPath.c_str();
    scene->buildIndex = buildIndex;
    m_Scenes.push_back(scene);
    return scene;
}

Scene* RuntimeSceneManager::CreateEmptyScene()
{
    Scene* scene = CreateSceneRecord(std::string(), std::string(), -1);
    // A null queue means default managers. No load follows for this scene, so it is marked loaded
    // here; SetActiveScene would refuse it otherwise.
    scene->RegisterManagers(nullptr);
    scene->loadState = kSceneLoaded;
    return scene;
}

Scene* RuntimeSceneManager::CreateAndActivateEmptyScene()
{
    Scene* scene = CreateEmptyScene();
    SetActiveScene(scene);
    return scene;
}

Scene* RuntimeSceneManager::GetActiveScene() const
{
    if (m_ActiveScene != nullptr)
        return m_ActiveScene;
    return GetIntegratingScene();
}

bool RuntimeSceneManager::SetActiveScene(Scene* scene)
{
    if (scene == nullptr || scene->loadState != kSceneLoaded || scene == m_ActiveScene || !Owns(scene))
        return false;
    Scene* previous = m_ActiveScene;
    m_ActiveScene = scene;
    // The pointer and the manager table are both switched before the callbacks run, so a handler
    // asking for the active scene gets the new one. The previous scene is null when none was
    // active.
    scene->InstallManagers();
    m_Callbacks.activeSceneChanged.Invoke(previous, scene);
    return true;
}

Scene* RuntimeSceneManager::GetSceneByHandle(int32_t handle) const
{
    for (Scene* scene : m_Scenes)
    {
        if (scene->handle == handle)
            return scene;
    }
    return nullptr;
}

Scene* RuntimeSceneManager::GetIntegratingScene() const
{
    return m_IntegratingScenes.empty() ? nullptr : m_IntegratingScenes.back();
}

void RuntimeSceneManager::PushIntegratingScene(Scene& scene)
{
    m_IntegratingScenes.push_back(&scene);
}

void RuntimeSceneManager::PopIntegratingScene()
{
    if (m_IntegratingScenes.empty())
        return;
    Scene* scene = m_IntegratingScenes.back();
    m_IntegratingScenes.pop_back();
    // The state has to change first, because SetActiveScene turns down a scene that is not marked
    // loaded.
    scene->loadState = kSceneLoaded;
    if (m_ActiveScene == nullptr)
        SetActiveScene(scene);
}

bool RuntimeSceneManager::UnloadScene(Scene* scene)
{
    // Owns only compares pointers, so it goes first: a pointer that is not in the list is turned
    // down before loadState is read through it.
    if (!Owns(scene) || scene->loadState == kSceneLoading)
        return false;
    if (scene->loadState == kSceneNotLoaded)
        return true;
    // Takes the first other loaded scene in list order. With A loaded, B loading and C loaded,
    // unloading A picks C; without C it is refused, because B does not count.
    Scene* otherLoaded = nullptr;
    for (Scene* other : m_Scenes)
    {
        if (other != scene && other->loadState == kSceneLoaded)
        {
            otherLoaded = other;
            break;
        }
    }
    if (otherLoaded == nullptr)
    {
        ReportLogMessage(FormatString("Unloading the last scene %s(build index: %d), is not supported. Please use "
                                      "SceneManager.LoadScene()/EditorSceneManager.OpenScene() to switch to "
                                      "another scene.",
                                      scene->path.c_str(), scene->buildIndex)
                             .c_str(),
                         0, "", 0, kLogModeWarning);
        return false;
    }
    // The replacement takes over before anything is destroyed, so its managers occupy the table
    // and handlers of the switch still find the old scene's objects.
    if (scene == m_ActiveScene)
        SetActiveScene(otherLoaded);
    dynamic_array<Transform*> roots(kMemTempAlloc);
    scene->GetRootTransforms(roots);
    dynamic_array<int32_t> rootObjects(kMemTempAlloc);
    for (Transform* root : roots)
    {
        if (GameObject* gameObject = root->GetGameObjectPtr())
            rootObjects.push_back(gameObject->GetInstanceID());
    }
    // Destroying one root may destroy others (scripts react): look each up.
    for (int32_t instanceID : rootObjects)
        DestroyObjectWithChecks(FindLiveObject(instanceID));
    // Handlers run while the record is still listed and marked loaded, so GetSceneByHandle finds
    // the scene; its managers go only afterwards.
    m_Callbacks.sceneUnloaded.Invoke(scene->handle);
    scene->DestroyManagers();
    scene->loadState = kSceneNotLoaded;
    return true;
}

bool RuntimeSceneManager::RemoveScene(Scene* scene)
{
    for (size_t i = 0; i < m_Scenes.size(); ++i)
    {
        if (m_Scenes[i] != scene)
            continue;
        m_Scenes.erase(m_Scenes.begin() + i);
        DeleteScene(scene);
        return true;
    }
    return false;
}

void RuntimeSceneManager::MergeScenes(Scene* source, Scene* destination)
{
    // Its roots are already where they would go; unloading it would destroy them.
    if (source == destination)
        return;
    // Works on a copy of the list, because unlinking a root clears the links a direct walk would
    // follow.
    dynamic_array<Transform*> roots(kMemTempAlloc);
    source->GetRootTransforms(roots);
    for (Transform* root : roots)
    {
        // AddRootTransform ignores a transform that is still linked, so it must be unlinked first.
        Scene::RemoveRootTransform(*root);
        destination->AddRootTransform(*root);
    }
    // With the roots moved away, unloading destroys just the managers. When UnloadScene refuses,
    // for instance because the source is still loading, the record stays in the list without its
    // former roots.
    if (UnloadScene(source))
        RemoveScene(source);
}

// Clears the manager's own references to the record, then frees it. Taking it out of m_Scenes is
// up to the caller.
void RuntimeSceneManager::DeleteScene(Scene* scene)
{
    if (m_ActiveScene == scene)
        m_ActiveScene = nullptr;
    for (size_t i = m_IntegratingScenes.size(); i-- > 0;)
    {
        if (m_IntegratingScenes[i] == scene)
            m_IntegratingScenes.erase(m_IntegratingScenes.begin() + i);
    }
    scene->~Scene();
    FreeWithLabel(scene, kMemSceneManager);
}

void RuntimeSceneManager::DropLoadedScenes()
{
    // Handles first: a callback may look at the list.
    dynamic_array<int32_t> handles(kMemTempAlloc);
    for (Scene* scene : m_Scenes)
    {
        if (scene->loadState == kSceneLoaded)
            handles.push_back(scene->handle);
    }
    for (int32_t handle : handles)
        m_Callbacks.sceneUnloaded.Invoke(handle);

    dynamic_array<Scene*> kept(kMemSceneManager);
    // Whatever is not loading goes, including records that were unloaded but not removed. With A
    // loaded, B loading and C not loaded, only B stays.
    dynamic_array<Scene*> dropped(kMemTempAlloc);
    for (Scene* scene : m_Scenes)
        (scene->loadState == kSceneLoading ? kept : dropped).push_back(scene);
    m_Scenes.swap(kept);
    m_ActiveScene = nullptr;
    for (Scene* scene : dropped)
    {
        if (scene->loadState == kSceneLoaded)
            scene->DestroyManagers();
        DeleteScene(scene);
    }
}

void RuntimeSceneManager::UnloadAllScenes()
{
    m_ActiveScene = nullptr;
    m_IntegratingScenes.clear();
    dynamic_array<Scene*> scenes(kMemTempAlloc);
    // Emptying m_Scenes up front means that code reacting to a manager's destruction finds no
    // half-deleted scene. Root objects are not destroyed here; the Scene destructor merely unlinks
    // them.
    scenes.swap(m_Scenes);
    for (Scene* scene : scenes)
    {
        scene->DestroyManagers();
        DeleteScene(scene);
    }
}

bool RuntimeSceneManager::DontDestroyOnLoad(Object& object)
{
    GameObject* gameObject = nullptr;
    if (object.IsDerivedFrom(ClassID::GameObject))
        gameObject = static_cast<GameObject*>(&object);
    else if (object.IsDerivedFrom(ClassID::Component))
        gameObject = static_cast<Component&>(object).GetGameObjectPtr();
    Transform* transform = gameObject == nullptr ? nullptr : gameObject->QueryTransform();
    if (transform == nullptr || transform->GetParent() != nullptr)
    {
        ReportLogMessage("DontDestroyOnLoad only work for root GameObjects or components on root GameObjects.", 0,
                         "", 0, kLogModeWarning, object.GetInstanceID());
        return false;
    }
    if (!IsKeptAcrossLoads(gameObject->GetInstanceID()))
        m_KeptAcrossLoads.push_back(gameObject->GetInstanceID());
    // A survivor belongs to no scene: unloading one must not take it along,
    // and no scene it outlives may stay its owner.
    Scene::RemoveRootTransform(*transform);
    // RemoveRootTransform leaves the owning scene as it was, so that is cleared separately.
    transform->SetOwningScene(nullptr);
    return true;
}

bool RuntimeSceneManager::IsKeptAcrossLoads(int32_t gameObjectInstanceID) const
{
    for (int32_t kept : m_KeptAcrossLoads)
    {
        if (kept == gameObjectInstanceID)
            return true;
    }
    return false;
}

void RuntimeSceneManager::CollectSurvivors(std::set<int32_t>& instanceIDs)
{
    instanceIDs.clear();
    for (size_t i = 0; i < m_KeptAcrossLoads.size();)
    {
        Object* survivor = FindLiveObject(m_KeptAcrossLoads[i]);
        if (survivor == nullptr)
        {
            // The last id fills the gap and i stays where it is, so the moved id is checked next.
            // With ids 5, 6, 7 and 5 destroyed, the list becomes 7, 6 and index 0 is looked at
            // again.
            m_KeptAcrossLoads[i] = m_KeptAcrossLoads.back();
            m_KeptAcrossLoads.pop_back();
            continue;
        }
        CollectReferencedObjects(*survivor, instanceIDs);
        ++i;
    }
}

bool RuntimeSceneManager::Owns(const Scene* scene) const
{
    for (const Scene* owned : m_Scenes)
    {
        if (owned == scene)
            return true;
    }
    return false;
}

RuntimeSceneManager& GetRuntimeSceneManager()
{
    return s_RuntimeSceneManager.EnsureConstructed();
}
