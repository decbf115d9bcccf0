// MeshRebuild: a 1,000-quad mesh rebuilt from script arrays (vertices, uv,
// Color32 colours, triangles) through the scripting API's Mesh wrappers,
// against the same data through the native mesh's setters.
//
// TransformPosition: script code moving transforms: the world position read and written through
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
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshClassList.h"
#include "Runtime/Meshes/MeshInternalCallList.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "Runtime/Transform/Transform.h"
#include "platform/brisol/New.h"
#include "scriptapi/Mesh.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptapi/Transform.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace
{

constexpr int kRoots = 100;
constexpr int kChildrenEach = 10;
// 100 * 10 * 10 = 10,000. Only these leaves are read and written; the 100 roots and 1,000 middle
// transforms are there to be walked through.
constexpr int kLeafCount = kRoots * kChildrenEach * kChildrenEach;

// The scripting runtime with the mesh rows, the object tables with the
// engine's, shaders', cameras' and meshes' classes, and a MonoManager awake
// over the engine assembly, so native objects get script objects.
class ScriptedEngine
{
public:
    // The order matters: the scripting runtime comes up first, then the object tables, then the
    // classes. The derivation matrix and the message tables are built only after the last class is
    // registered, and the manager is produced once all of that is ready.
    ScriptedEngine()
    {
        OrvexEngine::RegisterScriptAPIClasses();
        const char* arguments[] = {"bilm"};
        InitializeScriptingRuntime("/bundle/Data/Managed", "/bundle/Data/Managed", 1, arguments);
        RegisterMeshInternalCalls();
        InitializeObjectTables();
        RegisterEngineClasses();
        RegisterShaderClasses();
        RegisterCameraClasses();
        RegisterMeshClasses();
        RegisterEngineClassOf<MonoManager>();
        BuildClassDerivationMatrix();
        RegisterMessageIdentifiers();
        InitializeMessageHandlers();
        RunClassInitCallbacks();
        BuildMessageHandlerTable();
        RunClassPostInitCallbacks();
        auto* manager = static_cast<MonoManager*>(
            ::Object::Produce(ClassID::MonoManager, 0, kMemBaseObject, kCreateObjectDefault));
        // The instance ID is kept instead of the pointer, and the destructor looks the object up
        // again by it.
        m_Manager = manager->GetInstanceID();
        // The assembly list must be in place before the manager awakes, since waking works from
        // it.
        manager->SetAssemblyNames({kEngineAssemblyName});
        manager->AwakeFromLoad(kDidLoadFromDisk);
    }
    ~ScriptedEngine()
    {
        // The manager goes first, while the object tables that find and delete it still exist. The
        // rest is undone roughly in reverse, with the scripting runtime outliving the object
        // tables as it came up before them.
        DeleteObjectUnderLock(FindLiveObject(m_Manager));
        // Empties every slot so that no stale manager pointer remains for the next benchmark,
        // which builds an engine of its own in the same process.
        for (int32_t index = 0; index < kManagerCount; ++index)
            SetManagerInTable(index, nullptr);
        RunClassCleanupCallbacks();
        CleanupMessageIdentifiers();
        CleanupObjectTables();
        CleanupScriptingRuntime();
        ClearScriptingModuleCallbacks();
    }
    // The destructor takes down process-wide state, so a copy would take it down twice.
    ScriptedEngine(const ScriptedEngine&) = delete;
    ScriptedEngine& operator=(const ScriptedEngine&) = delete;

private:
    int32_t m_Manager = 0;
};

// Holds each leaf twice, as a native pointer and as a script wrapper at the same index. The two
// benchmarks thus visit the same kind of tree in the same order.
class TransformScene
{
public:
    TransformScene()
    {
        for (int root = 0; root < kRoots; ++root)
        {
            Transform* rootTransform = Make(static_cast<float>(root));
            // Only roots are remembered for destruction, by instance ID, because their descendants
            // go with them.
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
        // The script references are released before the native transforms they wrap are destroyed.
        // This body runs before the engine member's destructor, so the engine is still up for both
        // steps.
        m_ScriptLeaves.clear();
        // A root takes its children with it.
        for (int32_t root : m_Roots)
            DestroyObjectWithChecks(FindLiveObject(root), true);
    }

    const std::vector<Transform*>& GetLeaves() const { return m_Leaves; }
    const std::vector<brisol::Ref<OrvexEngine::Transform>>& GetScriptLeaves() const { return m_ScriptLeaves; }

private:
    // Makes one object with just a transform. The local position is set before the caller gives it
    // a parent.
    Transform* Make(float x)
    {
        GameObject* gameObject = CreateGameObject("Moved", {"Transform"});
        Transform* transform = gameObject->QueryTransform();
        transform->SetLocalPosition(Vector3f(x, 0.0f, 0.0f));
        return transform;
    }

    // Must stay the first member: it is built before any object is created and destroyed after the
    // other members.
    ScriptedEngine m_Engine;
    std::vector<int32_t> m_Roots;
    // Non-owning pointers, valid only until the roots are destroyed.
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
            // The small step makes every write carry a value different from the one just read. It
            // adds up over the iterations, since positions are never put back.
            position.z += 0.001f;
            leaf->set_position(position);
        }
        // Makes the compiler treat memory as read and changed here, so the writes of one pass
        // cannot be dropped or merged with the next.
        benchmark::ClobberMemory();
    }
    // One item is a read and a write of one leaf, so the reported rate is per transform and not
    // per pass.
    state.SetItemsProcessed(state.iterations() * kLeafCount);
}

void TransformPosition_baseline(benchmark::State& state)
{
    TransformScene scene;
    for (auto _ : state)
    {
        // The same read, step and write as the script side, but on the native pointers, which
        // leaves out the wrappers and the internal calls.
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

constexpr int kQuads = 1000;

// One quad's corners, uv, colour and two triangles per 1,000, each quad a
// unit step along x; the native and the script arrays hold the same values.
struct QuadStrip
{
    // Yields 4,000 vertices and 6,000 indices. Neighbouring quads touch but share no vertices, so
    // each can have its own colour.
    QuadStrip()
    {
        for (int quad = 0; quad < kQuads; ++quad)
        {
            const float x = static_cast<float>(quad);
            const int32_t first = quad * 4;
            for (int corner = 0; corner < 4; ++corner)
            {
                // Bit 0 of the corner number is the x step and bit 1 the y step, giving (0,0),
                // (1,0), (0,1), (1,1). Corner 3 of quad 2 is therefore the vertex (3, 1, 0) with
                // uv (1, 1).
                vertices.emplace_back(x + static_cast<float>(corner & 1), static_cast<float>(corner >> 1), 0.0f);
                uv.emplace_back(static_cast<float>(corner & 1), static_cast<float>(corner >> 1));
                // The cast keeps the low eight bits, so green repeats every 256 quads: quad 255
                // has 255, quad 256 has 0 and quad 999 has 231.
                colors.emplace_back(255, static_cast<uint8_t>(quad), 0, 255);
            }
            // Both triangles wind the same way and share the diagonal between corners 1 and 2.
            // Quad 2 starts at vertex 8 and adds 8, 10, 9 and 9, 10, 11.
            for (int32_t index : {0, 2, 1, 1, 2, 3})
                triangles.push_back(first + index);
        }
    }

    std::vector<Vector3f> vertices;
    std::vector<Vector2f> uv;
    std::vector<ColorRGBA32> colors;
    std::vector<int32_t> triangles;
};

// Copies the native values byte for byte into a new script array. Both element types must have the
// same fields in the same order; the assertion below compares only their sizes.
template <typename Script, typename Native>
brisol::Ref<brisol::ArrayOf<Script>> ScriptArrayOf(const std::vector<Native>& values)
{
    static_assert(sizeof(Script) == sizeof(Native));
    brisol::Ref<brisol::ArrayOf<Script>> array = brisol::NewArray(brisol::ClassOf<Script>(), values.size());
    memcpy(array->GetElementAddress(0), values.data(), values.size() * sizeof(Native));
    return array;
}

void MeshRebuild_ours(benchmark::State& state)
{
    ScriptedEngine engine;
    const QuadStrip strip;
    // The arrays are made once, outside the loop, so only the setters are timed. They are declared
    // after the engine and so are released before it shuts down.
    const auto vertices = ScriptArrayOf<OrvexEngine::Vector3>(strip.vertices);
    const auto uv = ScriptArrayOf<OrvexEngine::Vector2>(strip.uv);
    const auto colors = ScriptArrayOf<OrvexEngine::Color32>(strip.colors);
    const auto triangles = ScriptArrayOf<int32_t>(strip.triangles);
    brisol::Ref<OrvexEngine::Mesh> mesh = brisol::New<OrvexEngine::Mesh>();
    for (auto _ : state)
    {
        // Vertices go first, because the uv and colours are given per vertex and the triangles
        // refer to vertices by index.
        mesh->set_vertices(vertices);
        mesh->set_uv(uv);
        mesh->set_colors32(colors);
        mesh->set_triangles(triangles);
        benchmark::ClobberMemory();
    }
    // Destroyed by hand while the engine is still alive, as the engine's destructor runs at the
    // end of this function.
    OrvexEngine::Object::DestroyImmediate(mesh);
    state.SetItemsProcessed(state.iterations() * kQuads);
}

void MeshRebuild_baseline(benchmark::State& state)
{
    ScriptedEngine engine;
    const QuadStrip strip;
    // A natively produced mesh is not ready at once: it is reset to its defaults and then awakened
    // as an object created from code.
    auto* mesh = static_cast<Mesh*>(::Object::Produce(ClassID::Mesh, 0, kMemBaseObject, kCreateObjectDefault));
    mesh->Reset();
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    const auto count = [](const auto& values) { return static_cast<uint32_t>(values.size()); };
    for (auto _ : state)
    {
        mesh->SetVertices(strip.vertices.data(), count(strip.vertices));
        // Passes the uv as a plain float pointer with two floats per vertex, which relies on
        // Vector2f being just x and y without padding.
        mesh->SetUV(0, &strip.uv.data()->x, 2, count(strip.uv));
        mesh->SetColors32(strip.colors.data(), count(strip.colors));
        // The single submesh is set up before its indices are written.
        mesh->SetSubMeshCount(1, true);
        mesh->SetIndices(strip.triangles.data(), count(strip.triangles), 0, kPrimitiveTriangles, 0);
        benchmark::ClobberMemory();
    }
    // The mesh is held by a raw pointer, so it is destroyed explicitly, before the engine goes out
    // of scope.
    DestroyObjectWithChecks(mesh, true);
    state.SetItemsProcessed(state.iterations() * kQuads);
}

} // namespace

// The part before the slash names the workload and the part after it the side, so the two results
// of a pair can be matched or filtered together.
BENCHMARK(MeshRebuild_ours)->Name("MeshRebuild/ours");
BENCHMARK(MeshRebuild_baseline)->Name("MeshRebuild/baseline");
BENCHMARK(TransformPosition_ours)->Name("TransformPosition/ours");
BENCHMARK(TransformPosition_baseline)->Name("TransformPosition/baseline");
