// Ticking behaviours through the Update manager against a plain loop of
// virtual calls over the same objects; script components' Update reached
// through their class's method cache and an invocation, against calling the
// same script objects' Update directly.
#include "Runtime/BaseClasses/AddComponent.h"
#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/GameCode/BehaviourManager.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoClassList.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/ScriptAPIClasses.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
constexpr int kBehaviourCount = 10000;

// A behaviour with no game object behind it, whose Update only counts, so the time measured is
// mostly that of reaching it. The benchmark links its list node into a manager by hand, which is
// why AddToManager does nothing.
class CountingBehaviour final : public Behaviour
{
public:
    CountingBehaviour() : Behaviour(kMemBaseObject, kCreateObjectDefault), m_Node(this) {}

    void Update() override { ++m_Updates; }
    void AddToManager() override {}
    void RemoveFromManager() override { m_Node.RemoveFromList(); }

    BehaviourListNode& GetNode() { return m_Node; }
    int64_t GetUpdates() const { return m_Updates; }

private:
    BehaviourListNode m_Node;
    int64_t m_Updates = 0;
};

// Each behaviour is allocated on its own, so its address, and that of the list node inside it,
// stays fixed while the vector is moved or returned.
std::vector<std::unique_ptr<CountingBehaviour>> MakeBehaviours()
{
    std::vector<std::unique_ptr<CountingBehaviour>> behaviours;
    behaviours.reserve(kBehaviourCount);
    for (int index = 0; index < kBehaviourCount; ++index)
        behaviours.push_back(std::make_unique<CountingBehaviour>());
    return behaviours;
}

// Three execution orders, as a scene with a few ordered scripts has.
int32_t ExecutionOrder(int index)
{
    // Indices 0, 1, 2, 3 give -100, 0, 100, -100, so neighbours in creation order land in
    // different groups. Tick_baseline loops over exactly these three values; a new order here must
    // be added there too, or its behaviours would be left out.
    return (index % 3 - 1) * 100;
}

void Tick_ours(benchmark::State& state)
{
    std::vector<std::unique_ptr<CountingBehaviour>> behaviours = MakeBehaviours();
    BehaviourManager manager;
    for (int index = 0; index < kBehaviourCount; ++index)
        manager.AddBehaviour(behaviours[index]->GetNode(), ExecutionOrder(index));
    for (auto _ : state)
        manager.Tick();
    benchmark::DoNotOptimize(behaviours.front()->GetUpdates());
    state.SetItemsProcessed(state.iterations() * kBehaviourCount);
    // The nodes are unlinked while both sides are still alive. Locals are destroyed in reverse
    // order, so the manager goes first and the behaviours after it, and neither then has a node
    // still in a list.
    for (auto& behaviour : behaviours)
        behaviour->GetNode().RemoveFromList();
}

void Tick_baseline(benchmark::State& state)
{
    std::vector<std::unique_ptr<CountingBehaviour>> behaviours = MakeBehaviours();
    // The same calls in the same order: an array sorted by execution order.
    std::vector<Behaviour*> live;
    // One pass for each order, lowest first, keeps creation order within a group: indices 0, 3, 6
    // and so on, then 1, 4, 7, then 2, 5, 8. All the sorting is done before the timed loop.
    for (int32_t order = -100; order <= 100; order += 100)
    {
        for (int index = 0; index < kBehaviourCount; ++index)
        {
            if (ExecutionOrder(index) == order)
                live.push_back(behaviours[index].get());
        }
    }
    for (auto _ : state)
    {
        for (Behaviour* behaviour : live)
            behaviour->Update();
        // Makes the compiler treat the counters as observed after each pass, so it cannot fold the
        // increments of several iterations into one.
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(behaviours.front()->GetUpdates());
    state.SetItemsProcessed(state.iterations() * kBehaviourCount);
}
} // namespace

BENCHMARK(Tick_ours)->Name("Tick/ours");
BENCHMARK(Tick_baseline)->Name("Tick/baseline");

// GetComponent<T>: the scripting API's fast path (type object, one internal
// call, the answer written into a result slot on the stack) against a plain
// loop over the game object's components comparing class ids.
#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "scriptapi/Object.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptapi/TypedComponentAccess.h"

// A native component the lookups look for, and its script class.
class LookupTarget : public Component
{
    // The ID 290 becomes kClassID, which the scene uses to produce the component and the baseline
    // loop compares against.
    ORVEX_DECLARE_CLASS(LookupTarget, Component, 290, false)
public:
    LookupTarget(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
};

namespace LookupScripts
{
// It shares the native component's name, so it lives in a C++ namespace of its own to keep the two
// types apart.
class LookupTarget : public OrvexEngine::Object
{
    BRISOL_CLASS(LookupTarget, OrvexEngine::Object)
};
BRISOL_REGISTER(LookupTarget, "OrvexEngine", "OrvexEngine")
void LookupTarget::Bind(brisol::ClassBuilder<LookupTarget>&) {}
} // namespace LookupScripts

namespace
{

// Components before the one looked up, as a game object with a few
// components has.
constexpr int kComponentsBefore = 4;

// Starts the scripting runtime and the object model in its constructor and takes them down in its
// destructor. The library may call a benchmark function several times to settle the iteration
// count, so a scene must leave no global state that would disturb the next one.
class LookupScene
{
public:
    LookupScene()
    {
        OrvexEngine::RegisterScriptAPIClasses();
        const char* arguments[] = {"bilm"};
        InitializeScriptingRuntime("/bundle/Data/Managed", "/bundle/Data/Managed", 1, arguments);
        InitializeObjectTables();
        // Every class, the two added by hand included, is registered before the derivation matrix
        // is built. The init and post-init callbacks then run before the first object is produced.
        RegisterEngineClasses();
        RegisterEngineClassOf<MonoManager>();
        RegisterEngineClassOf<LookupTarget>();
        BuildClassDerivationMatrix();
        RegisterMessageIdentifiers();
        InitializeMessageHandlers();
        RunClassInitCallbacks();
        BuildMessageHandlerTable();
        RunClassPostInitCallbacks();
        auto* manager = static_cast<MonoManager*>(Produce(ClassID::MonoManager));
        manager->SetAssemblyNames({kEngineAssemblyName});
        manager->AwakeFromLoad(kDidLoadFromDisk);

        m_GameObject = static_cast<GameObject*>(Produce(ClassID::GameObject));
        m_GameObject->Reset();
        // The Transforms go in ahead of the target, so a search in the order of adding meets four
        // components of another class before the match.
        for (int index = 0; index < kComponentsBefore; ++index)
            m_GameObject->AddComponentInternal(static_cast<Component*>(Produce(ClassID::Transform)));
        m_Target = static_cast<Component*>(Produce(LookupTarget::kClassID));
        m_GameObject->AddComponentInternal(m_Target);
        m_GameObject->Activate();
        // The wrapper is made once and held by a reference, so the timed lookups start from an
        // existing script object and do not include creating it.
        m_ScriptObject = ScriptingWrapperFor(m_GameObject);
    }
    ~LookupScene()
    {
        // Dropped by hand because members are destroyed only after this body has run, by which
        // time CleanupScriptingRuntime has already been called; the reference must not outlive the
        // runtime.
        m_ScriptObject = nullptr;
        // Newest first: the target, the Transforms, the game object and last the MonoManager. Each
        // is found again by its instance ID, so no pointer has to be kept for it.
        for (auto it = m_Created.rbegin(); it != m_Created.rend(); ++it)
            DeleteObjectUnderLock(FindLiveObject(*it));
        // The table is global, so its entries are emptied before the class callbacks and object
        // tables are cleaned up; the next scene then starts with no pointer to a deleted manager.
        for (int32_t index = 0; index < kManagerCount; ++index)
            SetManagerInTable(index, nullptr);
        RunClassCleanupCallbacks();
        CleanupMessageIdentifiers();
        CleanupObjectTables();
        CleanupScriptingRuntime();
        ClearScriptingModuleCallbacks();
    }

    GameObject& GetGameObject() { return *m_GameObject; }
    brisol::Object* GetScriptObject() { return m_ScriptObject.Get(); }
    Component* GetTarget() { return m_Target; }

private:
    ::Object* Produce(int32_t classID)
    {
        ::Object* object = ::Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
        // Everything the scene makes goes through here, which is what lets the destructor delete
        // all of it from this list.
        m_Created.push_back(object->GetInstanceID());
        return object;
    }

    std::vector<int32_t> m_Created;
    GameObject* m_GameObject = nullptr;
    Component* m_Target = nullptr;
    ScriptingObjectRef m_ScriptObject;
};

void GetComponentT_ours(benchmark::State& state)
{
    LookupScene scene;
    // Static, so the wrapper is constructed once and kept when the library calls this function
    // again with a new scene.
    static OrvexEngine::InternalCall<brisol::Object*(brisol::Object*, brisol::Object*, brisol::IntPtr)>
        fastPath{"OrvexEngine.GameObject::GetComponentFastPath(System.Type,System.IntPtr)"};
    for (auto _ : state)
    {
        brisol::Ref<LookupScripts::LookupTarget> found =
            OrvexEngine::GetComponentFastPath<LookupScripts::LookupTarget>(fastPath, scene.GetScriptObject());
        benchmark::DoNotOptimize(found.Get());
    }
    // One more lookup, after the timed loop, compares the native object behind the answer with the
    // target. A fast path that returned the wrong component would otherwise only show up as a good
    // time.
    if (ScriptingObjectGetNativePtr(
            OrvexEngine::GetComponentFastPath<LookupScripts::LookupTarget>(fastPath, scene.GetScriptObject())
                .Get()) != scene.GetTarget())
        state.SkipWithError("the fast path found another component");
}

void GetComponentT_baseline(benchmark::State& state)
{
    LookupScene scene;
    const GameObject& gameObject = scene.GetGameObject();
    for (auto _ : state)
    {
        Component* found = nullptr;
        for (const GameObject::ComponentPair& pair : gameObject.GetComponentContainer())
        {
            // An exact comparison of IDs: a component of a class derived from LookupTarget would
            // not match here.
            if (pair.classID == LookupTarget::kClassID)
            {
                found = pair.component;
                break;
            }
        }
        benchmark::DoNotOptimize(found);
    }
}

} // namespace

BENCHMARK(GetComponentT_ours)->Name("GetComponentT/ours");
BENCHMARK(GetComponentT_baseline)->Name("GetComponentT/baseline");

namespace BenchScripts
{
// A game script whose Update does a little work of its own.
class Spinner : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(Spinner, OrvexEngine::MonoBehaviour)

public:
    virtual void Update() { angle += 1.5f; }
    float angle = 0.0f;
};

BRISOL_REGISTER(Spinner, "Bilm", "Game")
void Spinner::Bind(brisol::ClassBuilder<Spinner>&) {}
} // namespace BenchScripts

namespace
{
// The object model, the behaviour managers and the bridge running, with
// kBehaviourCount game objects each holding one Spinner script component.
class ScriptedWorld
{
public:
    // The steps follow LookupScene's order: register classes, build the tables, run the callbacks,
    // and only then produce objects. The whole world is built before the timed loop starts.
    ScriptedWorld()
    {
        ScriptExceptionsAreUnhandled = false;
        OrvexEngine::RegisterScriptAPIClasses();
        const char* arguments[] = {"bench"};
        InitializeScriptingRuntime("/bundle/Data/Managed", "/bundle/Data/Managed", 1, arguments);
        InitializeObjectTables();
        RegisterEngineClasses();
        RegisterMonoClasses();
        BuildClassDerivationMatrix();
        RegisterMessageIdentifiers();
        InitializeMessageHandlers();
        InitManagerTableClasses();
        RunClassInitCallbacks();
        BuildMessageHandlerTable();
        RunClassPostInitCallbacks();
        m_Manager = static_cast<MonoManager*>(
            Object::Produce(ClassID::MonoManager, 0, kMemBaseObject, kCreateObjectDefault));
        // The game assembly is listed beside the engine's because Spinner is registered under the
        // name Bilm.
        m_Manager->SetAssemblyNames({"OrvexEngine.dll", "Bilm.dll"});
        m_Manager->AwakeFromLoad(kDidLoadFromDisk);
        m_DelayedCalls =
            Object::Produce(ClassID::DelayedCallManager, 0, kMemBaseObject, kCreateObjectDefault);
        // Placed in the manager table before any game object or component is created, so code that
        // looks the manager up there finds it during their setup and the first tick.
        SetManagerInTable(kDelayedCallManager, m_DelayedCalls);
        // One script object serves all 10000 components; each component still has its own Spinner
        // instance.
        MonoScript* script = CreateMonoScriptForClass(BenchScripts::Spinner::StaticClass());
        for (int index = 0; index < kBehaviourCount; ++index)
        {
            GameObject* gameObject = CreateGameObject("Spinner", {});
            auto* behaviour = static_cast<MonoBehaviour*>(AddComponent(*gameObject, ClassID::MonoBehaviour));
            // The script is set before GetInstance is read below, since it is the script that says
            // which class the instance has. That also makes the cast to Spinner valid.
            behaviour->SetScript(script);
            behaviours.push_back(behaviour);
            scripts.push_back(static_cast<BenchScripts::Spinner*>(behaviour->GetInstance()));
            m_GameObjects.push_back(gameObject->GetInstanceID());
        }
        // The first tick runs each pending Start; later ticks are Update only.
        GetBehaviourManager().Tick();
    }
    ~ScriptedWorld()
    {
        // Game objects go first, while the managers and the scripting runtime are still up for
        // their components to leave.
        for (int32_t instanceID : m_GameObjects)
            DestroyObjectWithChecks(FindLiveObject(instanceID), true);
        // Waiting calls are dropped while the manager still exists; the sweep below deletes it
        // along with the other remaining objects.
        static_cast<DelayedCallManager*>(m_DelayedCalls)->ClearAll();
        for (int32_t index = 0; index < kManagerCount; ++index)
            SetManagerInTable(index, nullptr);
        // The mutex is held from the search to the last deletion, so the collected IDs cannot go
        // stale through another thread. Asking for Object with derived classes included gathers
        // what is left, such as the managers and the shared script.
        LockObjectMutex();
        dynamic_array<int32_t> remaining(kMemTempAlloc);
        FindInstanceIDsOfClassID(ClassID::Object, remaining, true);
        for (int32_t instanceID : remaining)
            DeleteObjectInternal(FindLiveObject(instanceID));
        UnlockObjectMutex();
        RunClassCleanupCallbacks();
        CleanupMessageIdentifiers();
        CleanupObjectTables();
        CleanupScriptingRuntime();
        ClearScriptingModuleCallbacks();
    }

    // In the Update manager's order.
    std::vector<MonoBehaviour*> behaviours;
    // Borrowed pointers, in the same order as behaviours. The objects belong to the engine and are
    // gone once the destructor has run.
    std::vector<BenchScripts::Spinner*> scripts;

private:
    MonoManager* m_Manager = nullptr;
    Object* m_DelayedCalls = nullptr;
    std::vector<int32_t> m_GameObjects;
};

void ScriptUpdate_ours(benchmark::State& state)
{
    ScriptedWorld world;
    for (auto _ : state)
        GetBehaviourManager().Tick();
    benchmark::DoNotOptimize(world.scripts.front()->angle);
    // Counts script updates, not ticks: 100 iterations report 1000000 items, which makes the rate
    // comparable with the baseline's.
    state.SetItemsProcessed(state.iterations() * kBehaviourCount);
}

// The same components' scripts, each Update reached by a direct virtual call
// from its native behaviour: what is left out is the method cache and the
// invocation.
void ScriptUpdate_baseline(benchmark::State& state)
{
    ScriptedWorld world;
    for (auto _ : state)
    {
        // The instance is fetched from its native behaviour on every pass, not taken from
        // world.scripts, so this loop also touches both objects of each pair. The cast needs no
        // check because every component was given the Spinner script.
        for (MonoBehaviour* behaviour : world.behaviours)
            static_cast<BenchScripts::Spinner*>(behaviour->GetInstance())->Update();
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(world.scripts.front()->angle);
    state.SetItemsProcessed(state.iterations() * kBehaviourCount);
}
} // namespace

BENCHMARK(ScriptUpdate_ours)->Name("ScriptUpdate/ours");
BENCHMARK(ScriptUpdate_baseline)->Name("ScriptUpdate/baseline");
