// A level of 60,000 root game objects with one child each (120,000 game
// objects, 240,000 objects with their transforms) loaded with fresh instance
// ids and awoken: ours through RuntimeSceneManager::LoadSceneSync (read on
// the loading thread, activated on the main thread, the synchronous wait's
// sleeps included), the baseline the same file read whole and awoken by the
// persistent manager on the main thread. Between iterations, untimed, the
// loaded objects are destroyed and the file is closed, so both open it anew.

#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Files/AsyncReadManager.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "Runtime/Transform/RuntimeSceneManager.h"
#include "Runtime/Transform/Transform.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr int kRootCount = 60000;

GameObject& MakeGameObject()
{
    GameObject& gameObject =
        *static_cast<GameObject*>(Object::Produce(ClassID::GameObject, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject.Reset();
    Transform& transform =
        *static_cast<Transform*>(Object::Produce(ClassID::Transform, 0, kMemBaseObject, kCreateObjectDefault));
    transform.Reset();
    gameObject.AddComponentInternal(&transform);
    return gameObject;
}

// The object model, a persistent manager and the level file, for the
// program's length.
struct Engine
{
    Engine()
    {
        InitializeObjectTables();
        RegisterEngineClasses();
        BuildClassDerivationMatrix();
        RegisterMessageIdentifiers();
        InitializeMessageHandlers();
        RunClassInitCallbacks();
        BuildMessageHandlerTable();
        RunClassPostInitCallbacks();
        CreateFileSystem();
        CreateAsyncReadManager();
        InitPersistentManager();
        InitManagerTableClasses();
        GetRuntimeSceneManager().CreateAndActivateEmptyScene();
        level = (std::filesystem::temp_directory_path() / "orvex-bench-level").string();

        SerializedFileWriter writer(GetPersistentManager());
        std::vector<int32_t> written;
        int64_t localID = 1;
        for (int root = 0; root < kRootCount; ++root)
        {
            GameObject& parent = MakeGameObject();
            GameObject& child = MakeGameObject();
            child.GetTransform().SetParent(&parent.GetTransform(), 0);
            for (Object* object : {static_cast<Object*>(&parent), static_cast<Object*>(&parent.GetTransform()),
                                   static_cast<Object*>(&child), static_cast<Object*>(&child.GetTransform())})
            {
                writer.AddObject(localID++, *object);
                written.push_back(object->GetInstanceID());
            }
        }
        writer.WriteToFile(level.c_str());
        for (int32_t instanceID : written)
            GetPersistentManager().MakeObjectUnpersistent(instanceID, 0);
        DestroySceneObjects();
    }
    ~Engine() { std::filesystem::remove(level); }

    // Untimed: what an iteration loaded goes, and the file closes.
    void DestroySceneObjects()
    {
        dynamic_array<int32_t> gameObjects(kMemTempAlloc);
        FindInstanceIDsOfClassID(ClassID::GameObject, gameObjects, false);
        for (int32_t instanceID : gameObjects)
        {
            Object* object = FindLiveObject(instanceID);
            if (object != nullptr && static_cast<GameObject*>(object)->GetTransform().GetParent() == nullptr)
                DestroyObjectWithChecks(object);
        }
        GetPersistentManager().CloseFile(level, 0);
    }

    std::string level;
};

Engine& GetEngine()
{
    static Engine engine;
    return engine;
}

void SceneLoadOurs(benchmark::State& state)
{
    Engine& engine = GetEngine();
    RuntimeSceneManager& scenes = GetRuntimeSceneManager();
    for (auto _ : state)
    {
        Scene* scene = scenes.LoadSceneSync("Assets/Level.orvex", engine.level, "", -1, kLoadSceneAdditive);
        benchmark::DoNotOptimize(scene);
        state.PauseTiming();
        engine.DestroySceneObjects();
        scenes.RemoveScene(scene);
        state.ResumeTiming();
    }
    state.counters["objects"] = kRootCount * 4;
}

void SceneLoadBaseline(benchmark::State& state)
{
    Engine& engine = GetEngine();
    PersistentManager& manager = GetPersistentManager();
    for (auto _ : state)
    {
        manager.Lock();
        std::vector<int64_t> localIDs;
        manager.GetLoadableLocalIDs(engine.level, localIDs);
        std::vector<int32_t> instanceIDs(localIDs.size());
        ReadProgress progress;
        manager.ReadWholeFileThreaded(engine.level, localIDs.data(), instanceIDs.data(),
                                      static_cast<int64_t>(localIDs.size()), true, progress);
        manager.IntegratePendingObjects();
        manager.Unlock();
        state.PauseTiming();
        engine.DestroySceneObjects();
        state.ResumeTiming();
    }
    state.counters["objects"] = kRootCount * 4;
}

BENCHMARK(SceneLoadOurs)->Name("SceneLoad/ours")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SceneLoadBaseline)->Name("SceneLoad/baseline")->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
