#include "Runtime/Transform/RuntimeSceneManager.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Modules/RuntimeStatic.h"
#include "Runtime/Transform/Transform.h"

#include <new>

namespace
{
RuntimeStatic<RuntimeSceneManager> s_RuntimeSceneManager(kMemSceneManager, 16, "SceneManager",
                                                         "RuntimeSceneManager",
                                                         kRuntimeStaticConstructOnFirstUse, 0);
} // namespace

RuntimeSceneManager::RuntimeSceneManager() : m_Scenes(kMemSceneManager), m_KeptAcrossLoads(kMemSceneManager) {}

RuntimeSceneManager::~RuntimeSceneManager()
{
    UnloadAllScenes();
}

Scene* RuntimeSceneManager::CreateEmptyActiveScene()
{
    void* memory = NewWithLabel(sizeof(Scene), kMemSceneManager, alignof(Scene), "", __LINE__);
    Scene* scene = new (memory) Scene();
    m_Scenes.push_back(scene);
    m_ActiveScene = scene;
    return scene;
}

Scene* RuntimeSceneManager::GetActiveScene() const
{
    if (m_ActiveScene != nullptr)
        return m_ActiveScene;
    return GetLastScene();
}

bool RuntimeSceneManager::SetActiveScene(Scene* scene)
{
    if (scene != nullptr && !Owns(scene))
        return false;
    m_ActiveScene = scene;
    return true;
}

Scene* RuntimeSceneManager::GetLastScene() const
{
    return m_Scenes.empty() ? nullptr : m_Scenes.back();
}

void RuntimeSceneManager::AppendPendingSceneSlot()
{
    m_Scenes.push_back(nullptr);
}

void RuntimeSceneManager::UnloadAllScenes()
{
    m_ActiveScene = nullptr;
    for (Scene* scene : m_Scenes)
    {
        if (scene == nullptr)
            continue;
        scene->~Scene();
        FreeWithLabel(scene, kMemSceneManager);
    }
    m_Scenes.clear();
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
