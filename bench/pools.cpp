// Spawning and despawning a prefab of a root and ten children through a
// spawn pool whose prefab pool has waiting instances, against instantiating
// the prefab and destroying the copy at once. Run with
// --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true and
// compare the medians.
#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Mono/MonoClassList.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Player/PlayerClassList.h"
#include "Runtime/Player/PlayerInternalCallList.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/TimeManager.h"
#include "platform/brisol/New.h"
#include "platform/foundation/Clock.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Object.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptapi/ScriptCast.h"
#include "scriptapi/Transform.h"
#include "scriptlibs/pool/SpawnPool.h"
#include "tests/support/RecordingGfxDevice.h"

#include <benchmark/benchmark.h>

namespace
{
using brisol::Ref;
using OrvexEngine::GameObject;
using OrvexEngine::Transform;

constexpr int kChildren = 10;
// Handed to the prefab pool as its preload count. The benchmark has one instance out at a time, so
// one waiting copy would already serve it.
constexpr int kWaiting = 4;
constexpr double kFrameSeconds = 1.0 / 60.0;

// The engine as a stepped, headless player on the virtual clock.
class SteppedPlayer
{
public:
    // The order matters: script classes and the runtime come first, then object tables, class
    // registration and the derivation matrix, then messages and managers. Objects are produced
    // only once all the class tables stand.
    SteppedPlayer()
    {
        ScriptExceptionsAreUnhandled = false;
        OrvexEngine::RegisterScriptAPIClasses();
        ScriptLibs::RegisterPoolClasses();
        const char* arguments[] = {"bench_pools"};
        InitializeScriptingRuntime("/bundle/Data/Managed", "/bundle/Data/Managed", 1, arguments);
        RegisterPlayerInternalCalls();
        InitializeObjectTables();
        RegisterEngineClasses();
        RegisterMonoClasses();
        RegisterPlayerClasses();
        BuildClassDerivationMatrix();
        RegisterMessageIdentifiers();
        InitializeMessageHandlers();
        InitManagerTableClasses();
        RunClassInitCallbacks();
        BuildMessageHandlerTable();
        RunClassPostInitCallbacks();
        // From here time moves only when Frame() advances it, so the managers made below start on
        // the virtual clock.
        foundation::SetClockVirtual(true);
        SetGfxDevice(&m_Device);
        auto* time = Make<TimeManager>();
        SetManagerInTable(kTimeManager, time);
        SetManagerInTable(kDelayedCallManager, Make<DelayedCallManager>());
        auto* manager = Make<MonoManager>();
        // The names are set before AwakeFromLoad, so that the manager wakes with its assembly list
        // in place.
        manager->SetAssemblyNames({"OrvexEngine.dll", "Bilm.dll"});
        manager->AwakeFromLoad(kDidLoadFromDisk);
        time->ResetTime(true);
        // One whole frame runs before anyone gets the player, so the scene is never built on a
        // player that has not yet looped.
        Frame();
    }

    void Frame()
    {
        // The clock moves before the loop runs, so that the loop finds a frame of 1/60 second
        // already passed.
        foundation::AdvanceVirtualClock(kFrameSeconds);
        PlayerLoop(false, true);
    }

private:
    template <class T>
    T* Make()
    {
        // The cast holds as long as T::kClassID is the ID of T itself. The leading :: picks the
        // engine's own Object over the script API's OrvexEngine::Object.
        return static_cast<T*>(::Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    }

    // SetGfxDevice gets a pointer to this member, so the device has to live as long as the player,
    // which is static in Player().
    RecordingGfxDevice m_Device;
};

SteppedPlayer& Player()
{
    static SteppedPlayer player;
    return player;
}

// Both benchmarks share these references, so they copy the very same prefab.
struct Scene
{
    Ref<Transform> prefab;
    Ref<ScriptLibs::SpawnPool> pool;
};

Scene& TheScene()
{
    // The initialiser runs once, on the first call, whichever benchmark makes it.
    static Scene scene = []
    {
        // Called for its effect: the engine must be running before the first script object is
        // made. It also finishes construction before the scene does, so at exit the scene is
        // destroyed first.
        SteppedPlayer& player = Player();
        (void)player;
        Scene made;
        Ref<GameObject> root = brisol::New<GameObject>(brisol::NewStringFromUTF8("Piece"));
        // Ten children under the root make eleven game objects in each copy.
        for (int index = 0; index < kChildren; ++index)
            brisol::New<GameObject>(brisol::NewStringFromUTF8("Part"))
                ->get_transform()
                ->set_parent(root->get_transform());
        made.prefab = root->get_transform();
        made.pool = brisol::New<GameObject>(brisol::NewStringFromUTF8("PiecesPool"))
                        ->AddComponent<ScriptLibs::SpawnPool>();
        Ref<ScriptLibs::PrefabPool> prefabPool = brisol::New<ScriptLibs::PrefabPool>(made.prefab);
        // Set before CreatePrefabPool, so that the pool receives the prefab pool with its count
        // already filled in.
        prefabPool->preloadCount = kWaiting;
        made.pool->CreatePrefabPool(prefabPool);
        return made;
    }();
    return scene;
}

void SpawnDespawnOurs(benchmark::State& state)
{
    // Fetched outside the loop, which keeps the building of the player and the scene out of the
    // timing.
    Scene& scene = TheScene();
    for (auto _ : state)
    {
        Ref<Transform> instance = scene.pool->Spawn(scene.prefab, false);
        // Each pass gives back what it took, so the next one finds the pool as this one did.
        scene.pool->Despawn(instance);
        benchmark::DoNotOptimize(instance.Get());
    }
}

void SpawnDespawnBaseline(benchmark::State& state)
{
    Scene& scene = TheScene();
    for (auto _ : state)
    {
        // Instantiate is given a Transform and returns a plain Object, hence the cast back to
        // Transform.
        Ref<Transform> instance = OrvexEngine::CastTo<Transform>(OrvexEngine::Object::Instantiate(
            scene.prefab, OrvexEngine::Vector3::zero, OrvexEngine::Quaternion::identity));
        // The game object is destroyed, not just its transform, and at once, so copies do not pile
        // up from pass to pass.
        OrvexEngine::Object::DestroyImmediate(instance->get_gameObject());
        benchmark::DoNotOptimize(instance.Get());
    }
}

BENCHMARK(SpawnDespawnOurs)->Name("SpawnDespawn/ours");
BENCHMARK(SpawnDespawnBaseline)->Name("SpawnDespawn/baseline");

} // namespace
