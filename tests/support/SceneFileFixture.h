#pragma once

// A running object model (HierarchyTest's) with a persistent manager over a
// temporary folder, build settings, and scene files written with the engine's
// own writer: each test builds the scenes it loads.

#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Files/AsyncReadManager.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/PreloadData.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "tests/support/HierarchyTestFixture.h"
#include "tests/support/TemporaryHome.h"

#include <string>
#include <vector>

// "OnLevelWasLoaded <game object> <build index>" for every delivery.
inline std::vector<std::string>& LevelLoadedLog()
{
    static std::vector<std::string> log;
    return log;
}

// Hears "OnLevelWasLoaded" with its build index.
class LevelLoadedRecorder : public Component
{
    ORVEX_DECLARE_CLASS(LevelLoadedRecorder, Component, 246, false)
public:
    LevelLoadedRecorder(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    static void InitializeClass()
    {
        RegisterMessageHandler(
            kClassID, kOnLevelWasLoaded,
            [](Object* receiver, int, MessageData& data)
            {
                LevelLoadedLog().push_back("OnLevelWasLoaded " +
                                           std::string(static_cast<Component*>(receiver)->GetGameObject().GetName()) +
                                           " " + std::to_string(data.GetInt()));
            },
            kOnLevelWasLoaded.parameterType);
    }
};

class SceneFileTest : public HierarchyTest
{
protected:
    void SetUp() override
    {
        HierarchyTest::SetUp();
        CreateFileSystem();
        CreateAsyncReadManager();
        InitPersistentManager();
        InitManagerTableClasses();
        SetCurrentDirectoryPath(m_Folder.Path().c_str());
        LevelLoadedLog().clear();
    }

    void TearDown() override
    {
        if (PreloadManager* preload = GetPreloadManagerPtr())
            preload->Stop();
        GetRuntimeSceneManager().ClearSurvivors();
        GetRuntimeSceneManager().UnloadAllScenes();
        // Everything the loads registered goes before the manager does.
        std::vector<Object*> live;
        if (InstanceIDMap* map = GetInstanceIDMap())
        {
            for (const auto& entry : *map)
                live.push_back(entry.second);
        }
        for (Object* object : live)
            DeleteObjectUnderLock(object);
        for (int32_t index = 0; index < kManagerCount; ++index)
            SetManagerInTable(index, nullptr);
        CleanupPersistentManager();
        DestroyAsyncReadManager();
        DestroyFileSystem();
        HierarchyTest::TearDown();
    }

    void RegisterExtraClasses() override
    {
        RegisterEngineClassOf<LevelLoadedRecorder>();
        RegisterEngineClassOf<BuildSettings>();
        RegisterSceneFileClasses();
    }
    virtual void RegisterSceneFileClasses() {}

    std::string Path(const std::string& name) const { return m_Folder / name; }

    // Build settings in the manager table listing the scenes.
    BuildSettings& InstallBuildSettings(const std::vector<std::string>& scenes)
    {
        BuildSettings& build = Produce<BuildSettings>();
        build.Reset();
        for (const std::string& scene : scenes)
            build.scenes.emplace_back(scene.c_str());
        build.AwakeFromLoad(kDidLoadFromDisk);
        SetManagerInTable(kBuildSettings, &build);
        return build;
    }

    // A root game object with a transform and a level-loaded recorder, with
    // `childCount` children under it, made at run time (destroyed with the
    // scene that holds it).
    GameObject& MakeRootWithChildren(const char* name, int childCount)
    {
        GameObject& root = MakeRecordingObject(name);
        for (int i = 0; i < childCount; ++i)
        {
            GameObject& child = MakeRecordingObject((std::string(name) + "/child" + std::to_string(i)).c_str());
            child.GetTransform().SetParent(&root.GetTransform(), 0);
        }
        return root;
    }

    GameObject& MakeRecordingObject(const char* name)
    {
        GameObject& gameObject = MakeObject(name, Listener::kNone);
        gameObject.AddComponentInternal(&Produce<LevelLoadedRecorder>());
        return gameObject;
    }

    // Writes the game objects, with their components and descendants, as a
    // scene file, then destroys them: the file alone brings them back.
    void WriteSceneFile(const std::string& name, const std::vector<GameObject*>& roots)
    {
        SerializedFileWriter writer(GetPersistentManager());
        int64_t localID = 1;
        std::vector<int32_t> written;
        for (GameObject* root : roots)
            AddHierarchy(writer, root->GetTransform(), localID, written);
        ASSERT_TRUE(writer.WriteToFile(Path(name).c_str()));
        // The originals stop standing for the file's objects before they go,
        // so their destruction marks nothing destroyed in it.
        for (int32_t instanceID : written)
            GetPersistentManager().MakeObjectUnpersistent(instanceID, 0);
        for (GameObject* root : roots)
            DestroyObjectByInstanceIDTree(root->GetInstanceID());
    }

    // The shared-assets file of a scene: a preload list of nothing.
    void WriteEmptySharedAssets(const std::string& name)
    {
        Object& preload = Produce<PreloadData>();
        SerializedFileWriter writer(GetPersistentManager());
        writer.AddObject(1, preload);
        ASSERT_TRUE(writer.WriteToFile(Path(name).c_str()));
    }

    // The roots of a scene by game object name, in list order.
    static std::vector<std::string> RootNames(const Scene& scene)
    {
        dynamic_array<Transform*> roots(kMemTempAlloc);
        scene.GetRootTransforms(roots);
        std::vector<std::string> names;
        for (Transform* root : roots)
            names.push_back(root->GetGameObject().GetName());
        return names;
    }

    // Live game objects with that name.
    static std::vector<GameObject*> FindAllNamed(const char* name)
    {
        dynamic_array<Object*> objects(kMemTempAlloc);
        FindObjectsOfClassID(ClassID::GameObject, objects, true);
        std::vector<GameObject*> found;
        for (Object* object : objects)
        {
            if (std::string(object->GetName()) == name)
                found.push_back(static_cast<GameObject*>(object));
        }
        return found;
    }

private:
    static void AddHierarchy(SerializedFileWriter& writer, Transform& root, int64_t& localID,
                             std::vector<int32_t>& written)
    {
        std::vector<Transform*> pending{&root};
        while (!pending.empty())
        {
            Transform* transform = pending.back();
            pending.pop_back();
            GameObject& gameObject = transform->GetGameObject();
            writer.AddObject(localID++, gameObject);
            written.push_back(gameObject.GetInstanceID());
            for (int i = 0; i < gameObject.GetComponentCount(); ++i)
            {
                writer.AddObject(localID++, gameObject.GetComponentAtIndex(i));
                written.push_back(gameObject.GetComponentAtIndex(i).GetInstanceID());
            }
            for (size_t child = 0; child < transform->GetChildrenCount(); ++child)
                pending.push_back(&transform->GetChild(child));
        }
    }

    static void DestroyObjectByInstanceIDTree(int32_t instanceID)
    {
        if (Object* object = FindLiveObject(instanceID))
            DestroyGameObjectHierarchy(*static_cast<GameObject*>(object));
    }

    TemporaryFolder m_Folder;
};
