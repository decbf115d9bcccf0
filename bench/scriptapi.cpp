// Script code moving transforms: the world position read and written through
// the scripting API's Transform wrappers (a bound internal call each way,
// the vector crossing by address) against the same reads and writes through
// the native transform's world-position get and set. 10,000 transforms, each
// three deep (100 roots, 10 children each, 10 grandchildren each), so every
// read and write walks two parents as a game's nested objects do.
#include "Runtime/BaseClasses/AddComponent.h"
#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Transform/Transform.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptapi/Transform.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{

constexpr int kRoots = 100;
constexpr int kChildrenEach = 10;
constexpr int kLeafCount = kRoots * kChildrenEach * kChildrenEach;

class TransformScene
{
public:
    TransformScene()
    {
        OrvexEngine::RegisterScriptAPIClasses();
        const char* arguments[] = {"bilm"};
        InitializeScriptingRuntime("/bundle/Data/Managed", "/bundle/Data/Managed", 1, arguments);
        InitializeObjectTables();
        RegisterEngineClasses();
        RegisterEngineClassOf<MonoManager>();
        BuildClassDerivationMatrix();
        RegisterMessageIdentifiers();
        InitializeMessageHandlers();
        RunClassInitCallbacks();
        BuildMessageHandlerTable();
        RunClassPostInitCallbacks();
        auto* manager = static_cast<MonoManager*>(
            ::Object::Produce(ClassID::MonoManager, 0, kMemBaseObject, kCreateObjectDefault));
        m_Manager = manager->GetInstanceID();
        manager->SetAssemblyNames({kEngineAssemblyName});
        manager->AwakeFromLoad(kDidLoadFromDisk);

        for (int root = 0; root < kRoots; ++root)
        {
            Transform* rootTransform = Make(static_cast<float>(root));
            m_Roots.push_back(rootTransform->GetGameObject().GetInstanceID());
            for (int child = 0; child < kChildrenEach; ++child)
            {
                Transform* middle = Make(1.0f);
                middle->SetParent(rootTransform);
                for (int leaf = 0; leaf < kChildrenEach; ++leaf)
                {
                    Transform* leafTransform = Make(0.5f);
                    leafTransform->SetParent(middle);
                    m_Leaves.push_back(leafTransform);
                    m_ScriptLeaves.push_back(brisol::Ref<OrvexEngine::Transform>::FromObject(
                        ScriptingWrapperFor(leafTransform).Get()));
                }
            }
        }
    }
    ~TransformScene()
    {
        m_ScriptLeaves.clear();
        // A root takes its children with it.
        for (int32_t root : m_Roots)
            DestroyObjectWithChecks(FindLiveObject(root), true);
        DeleteObjectUnderLock(FindLiveObject(m_Manager));
        for (int32_t index = 0; index < kManagerCount; ++index)
            SetManagerInTable(index, nullptr);
        RunClassCleanupCallbacks();
        CleanupMessageIdentifiers();
        CleanupObjectTables();
        CleanupScriptingRuntime();
        ClearScriptingModuleCallbacks();
    }

    const std::vector<Transform*>& GetLeaves() const { return m_Leaves; }
    const std::vector<brisol::Ref<OrvexEngine::Transform>>& GetScriptLeaves() const { return m_ScriptLeaves; }

private:
    Transform* Make(float x)
    {
        GameObject* gameObject = CreateGameObject("Moved", {"Transform"});
        Transform* transform = gameObject->QueryTransform();
        transform->SetLocalPosition(Vector3f(x, 0.0f, 0.0f));
        return transform;
    }

    int32_t m_Manager = 0;
    std::vector<int32_t> m_Roots;
    std::vector<Transform*> m_Leaves;
    std::vector<brisol::Ref<OrvexEngine::Transform>> m_ScriptLeaves;
};

void TransformPosition_ours(benchmark::State& state)
{
    TransformScene scene;
    for (auto _ : state)
    {
        for (const brisol::Ref<OrvexEngine::Transform>& leaf : scene.GetScriptLeaves())
        {
            OrvexEngine::Vector3 position = leaf->get_position();
            position.z += 0.001f;
            leaf->set_position(position);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kLeafCount);
}

void TransformPosition_baseline(benchmark::State& state)
{
    TransformScene scene;
    for (auto _ : state)
    {
        for (Transform* leaf : scene.GetLeaves())
        {
            Vector3f position = leaf->GetPosition();
            position.z += 0.001f;
            leaf->SetPosition(position);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kLeafCount);
}

} // namespace

BENCHMARK(TransformPosition_ours)->Name("TransformPosition/ours");
BENCHMARK(TransformPosition_baseline)->Name("TransformPosition/baseline");
