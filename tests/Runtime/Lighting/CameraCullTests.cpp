/*
 * Culls small scenes through Camera::Cull and checks the nodes, lights, LOD fades and culling
 * groups that come out. The fixture builds box renderers, some with a message listener, and the
 * tests hook the listener's callback or the global cull callbacks to disable or destroy objects,
 * or to cull again, in the middle of a cull. Results are compared by renderer names or as one text
 * from DescribeCull, which lets pooled or multi-threaded culls be held against fresh ones.
 * Callbacks and logs are static, so the fixture and the tests clear them between runs. The last
 * tests watch when pooled results give up their storage.
 */
#include "Runtime/BaseClasses/BatchDelete.h"
#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/LODGroupManager.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/RenderingTime.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Lighting/CullResultsLighting.h"
#include "Runtime/Lighting/CullingGroup.h"
#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "tests/Runtime/Lighting/LightingSceneFixture.h"
#include "tests/support/CameraRenderDoubles.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

namespace
{
class CameraCullTest : public LightingSceneTest
{
protected:
    void RegisterExtraClasses() override
    {
        LightingSceneTest::RegisterExtraClasses();
        RegisterEngineClassOf<BoxBoundsRenderer>();
        RegisterEngineClassOf<CameraMessageListener>();
    }
    // The listener's log and callback are static and outlive a test, so both are reset here before
    // anything can send a message.
    void SetUp() override
    {
        LightingSceneTest::SetUp();
        CreateRendererScene();
        CameraMessageListener::Log().clear();
        CameraMessageListener::OnMessage() = nullptr;
    }
    // The callbacks set by the tests capture their locals by reference, so the callback is dropped
    // first, before the base teardown could cause a message. The renderer scene goes last and is
    // still there while the base fixture tears down.
    void TearDown() override
    {
        CameraMessageListener::OnMessage() = nullptr;
        LightingSceneTest::TearDown();
        DestroyRendererScene();
    }

    // Builds a game object with its layer, position and, if asked for, a message listener before
    // the renderer is added and awakened, so the renderer starts on a finished object. The
    // returned reference is good until the test destroys the object; tests that do so keep the
    // instance ID instead, or use the pointer for comparison.
    BoxBoundsRenderer& MakeRenderer(const char* name, const Vector3f& position, int32_t layer = 0,
                                    bool listens = false)
    {
        GameObject& gameObject = MakeObject(name, Listener::kNone);
        gameObject.SetLayer(layer);
        gameObject.GetTransform().SetPosition(position);
        if (listens)
            gameObject.AddComponentInternal(&Produce<CameraMessageListener>());
        BoxBoundsRenderer& renderer = Produce<BoxBoundsRenderer>();
        gameObject.AddComponentInternal(&renderer);
        renderer.AwakeFromLoad(kActivateAwakeFromLoad);
        return renderer;
    }

    // The visible renderers' game object names, in visibility order.
    static std::vector<std::string> VisibleNames(const CullResults& results)
    {
        std::vector<std::string> names;
        for (const VisibleNode& node : results.visibleNodes)
            names.emplace_back(dynamic_cast<Renderer*>(node.renderer)->GetGameObject().GetName());
        return names;
    }
};

// Three of the five renderers must be left out, for three different reasons: one is behind the
// camera, one is on the masked layer 3 and one is too far away at z = 150.
TEST_F(CameraCullTest, VisibleNodesAreTheRenderersInViewOnTheCamerasLayersWithTheirTransforms)
{
    Camera& camera = MakeCamera();
    camera.SetCullingMask(~(1u << 3));
    MakeRenderer("front", Vector3f(0, 0, 10));
    MakeRenderer("behind", Vector3f(0, 0, -10));
    MakeRenderer("hidden layer", Vector3f(0, 0, 10), 3);
    BoxBoundsRenderer& side = MakeRenderer("side", Vector3f(3, 0, 20));
    MakeRenderer("beyond far", Vector3f(0, 0, 150));

    CullResults results;
    camera.Cull(results);
    ASSERT_TRUE(results.isValid);
    // In the scene's node order.
    const std::vector<std::string> names = VisibleNames(results);
    EXPECT_THAT(names, UnorderedElementsAre("front", "side"));
    // With two visible names, "side" is at index 0 or 1, depending on the scene's node order,
    // which the test doesn't fix.
    const VisibleNode& node = results.visibleNodes[names[0] == "side" ? 0 : 1];
    EXPECT_EQ(node.renderer, static_cast<BaseRenderer*>(&side));
    EXPECT_EQ(node.worldAABB.m_Center, Vector3f(3, 0, 20));
    EXPECT_EQ(node.worldMatrix.GetPosition(), Vector3f(3, 0, 20));
    EXPECT_EQ(node.lodFade, 0.0f) << "no LOD group";
    EXPECT_EQ(node.lightmapIndices, 0xFFFFFFFFu);
    EXPECT_EQ(results.renderingPath, kRenderingPathForward);
    EXPECT_TRUE(side.IsVisibleInScene()) << "the scene heard about the cull";
}

// Everything a render reads from a cull, as text: two culls that read the
// same are interchangeable.
std::string DescribeCull(const CullResults& results)
{
    std::ostringstream text;
    text << "valid " << results.isValid << " mask " << results.parameters.scene.cullingMask << " custom "
         << (results.parameters.scene.customCull != nullptr) << " lods " << results.lodData.size() << "\n";
    for (const VisibleNode& node : results.visibleNodes)
    {
        const Vector3f position = node.worldMatrix.GetPosition();
        text << dynamic_cast<Renderer*>(node.renderer)->GetGameObject().GetName() << " at " << position.x
             << "," << position.y << "," << position.z << "\n";
    }
    for (int list = 0; list < kRendererListCount; ++list)
        text << "list " << list << ": " << results.visible[list].visibleCount << " of "
             << results.inputs[list].count << "\n";
    // Results may come without lighting; the text then ends here, and still differs from that of a
    // cull with an empty light list.
    if (results.lighting == nullptr)
        return text.str() + "no lighting\n";
    const CullResultsLighting& lighting = *results.lighting;
    text << "camera " << lighting.lights.shadowCullData.camera << " lights";
    for (const VisibleLight& light : lighting.lights.visibleLights.lights)
        text << " " << light.lightData;
    text << "\nper node:";
    // The offsets are running totals with one more entry than there are nodes, so printing them
    // also fixes how many lights belong to each node.
    for (uint32_t offset : lighting.nodeLights.offsets)
        text << " " << offset;
    for (const LightCandidate& candidate : lighting.nodeLights.entries)
        text << " light " << candidate.lightIndex << " " << candidate.importance;
    text << "\nrenderers " << lighting.nodeRenderers.size() << " shadowed " << lighting.shadowedLightCount
         << "\n";
    return text.str();
}

// The parameter is the value handed to StartJobs for the run that is compared with the run on
// StartJobs(0).
class CameraCullWorkersTest : public CameraCullTest, public ::testing::WithParamInterface<int32_t>
{
};

// Culls the same scene first with StartJobs(0) and then with the parameter, and compares the names
// including their order. An order that depended on which worker finished first would fail here
// even with the right set of renderers.
TEST_P(CameraCullWorkersTest, ACullIsTheSameWithAnyNumberOfWorkers)
{
    Camera& camera = MakeCamera();
    // 1,500 renderers: a grid in view, every third one behind the camera.
    for (int i = 0; i < 1500; ++i)
    {
        // The grid is 30 wide and 10 high, with 300 renderers to a depth step. For i = 301, x = 1
        // - 15 = -14, y = 0 - 5 = -5 and z = 40 + 1 = 41. For i = 302, i % 3 is 2, so z is -20.
        // That takes 500 of the 1500 out of view and leaves the 1000 expected below.
        const float x = static_cast<float>(i % 30) - 15.0f;
        const float y = static_cast<float>((i / 30) % 10) - 5.0f;
        const float z = i % 3 == 2 ? -20.0f : 40.0f + static_cast<float>(i / 300);
        MakeRenderer(("r" + std::to_string(i)).c_str(), Vector3f(x, y, z));
    }
    auto cull = [&]
    {
        CullResults results;
        camera.Cull(results);
        return VisibleNames(results);
    };
    StartJobs(0);
    const std::vector<std::string> inline_ = cull();
    // The first job system must be gone before StartJobs sets up the next one.
    DestroyJobSystem();
    StartJobs(GetParam());
    const std::vector<std::string> spread = cull();
    EXPECT_EQ(inline_.size(), 1000u);
    EXPECT_EQ(spread, inline_);
}

// The kept results of a pool are culled into again with the work spread
// over workers (several blocks of visible nodes and of light lists): each
// frame equals a fresh cull without workers.
TEST_P(CameraCullWorkersTest, PooledResultsCulledAgainOnWorkersEqualAFreshCullWithout)
{
    Camera& camera = MakeCamera();
    for (int i = 0; i < 1200; ++i)
    {
        const float x = static_cast<float>(i % 30) - 15.0f;
        const float z = 40.0f + static_cast<float>(i / 30);
        MakeRenderer(("r" + std::to_string(i)).c_str(), Vector3f(x, 0, z));
    }
    MakeLight(kLightDirectional, Vector3f(0, 0, 0));
    // Holds the text of each frame of the reference run. Both runs cull two frames with the same
    // camera, so a frame is compared with the one that has the same number of culls before it.
    std::vector<std::string> inline_;
    StartJobs(0);
    for (int frame = 0; frame < 2; ++frame)
    {
        CullResults results;
        camera.Cull(results);
        inline_.push_back(DescribeCull(results));
    }
    DestroyJobSystem();
    StartJobs(GetParam());
    CullResultsPool pool;
    for (int frame = 0; frame < 2; ++frame)
    {
        // The loan ends with the loop body and returns the results to the pool, so the second
        // frame culls into storage that still carries the first frame's sizes and contents.
        // Anything not reset by the cull would show up in the text.
        CullResultsPool::Loan loan(pool);
        camera.Cull(loan.Get());
        EXPECT_EQ(DescribeCull(loan.Get()), inline_[static_cast<size_t>(frame)]) << frame;
    }
}

// Without an instantiation, GoogleTest doesn't run the TEST_P bodies above.
INSTANTIATE_TEST_SUITE_P(Workers, CameraCullWorkersTest, ::testing::Values(1, -1));

// The callback disables a renderer that the cull has already found visible. Its node must stay
// while callbacks run, so the count is still 3 there, yet the renderer must be missing from the
// results and lose its scene handle. ApplyPendingRemovals then takes the node out, which leaves 2.
// The listener behind the camera gets no message, as the log with its single entry shows.
TEST_F(CameraCullTest, RenderersAskingForItGetOnWillRenderObjectWhileTheSceneHoldsItsNodes)
{
    Camera& camera = MakeCamera();
    BoxBoundsRenderer& asking = MakeRenderer("asking", Vector3f(0, 0, 10), 0, true);
    BoxBoundsRenderer& other = MakeRenderer("other", Vector3f(1, 0, 10));
    MakeRenderer("asking but behind", Vector3f(0, 0, -10), 0, true);
    Renderer::UpdateAllRenderers(false);
    size_t nodesInCallback = 0;
    CameraMessageListener::OnMessage() = [&](const std::string& message, Component&)
    {
        if (message != "OnWillRenderObject")
            return;
        other.SetEnabled(false); // leaves the scene only once the callbacks are over
        nodesInCallback = GetRendererScene().GetNodeCount();
    };
    CullResults results;
    camera.Cull(results);
    EXPECT_THAT(CameraMessageListener::Log(), ElementsAre("OnWillRenderObject asking"));
    EXPECT_EQ(nodesInCallback, 3u);
    EXPECT_THAT(VisibleNames(results), ElementsAre("asking")) << "a renderer disabled meanwhile is not drawn";
    EXPECT_EQ(other.GetSceneHandle(), -1) << "unreachable at once";
    GetRendererScene().ApplyPendingRemovals();
    EXPECT_EQ(GetRendererScene().GetNodeCount(), 2u);
    EXPECT_NE(asking.GetSceneHandle(), -1);
}

TEST_F(CameraCullTest, CullingTheSameCameraFromOnWillRenderObjectIsRefused)
{
    Camera& camera = MakeCamera();
    MakeRenderer("asking", Vector3f(0, 0, 10), 0, true);
    // Starts as true so that the test also fails when the callback never runs.
    bool innerValid = true;
    CameraMessageListener::OnMessage() = [&](const std::string&, Component&)
    {
        CullResults inner;
        camera.Cull(inner);
        innerValid = inner.isValid;
    };
    // Capturing starts before the cull, so the single entry expected below also proves that the
    // outer cull logs nothing of its own.
    LogCapture log;
    CullResults results;
    camera.Cull(results);
    EXPECT_THAT(log.Take(), ElementsAre(LogCapture::Entry{
                                "Recursive culling with the same camera is not possible.", kLogTypeError}));
    EXPECT_FALSE(innerValid);
    EXPECT_TRUE(results.isValid);
}

// Global because cull callbacks are plain functions and can't capture a test's locals. The fixture
// doesn't clear it, so the tests that read it clear it first.
std::vector<std::string> g_CullCallbackCalls;

// The three untyped arguments are an array of BaseRenderer pointers, a pointer to its uint32_t
// length and the camera. The function reads through all of them, so a renderer or camera that was
// already destroyed would be used here; several tests below depend on that never being handed
// over.
void RecordCullCallback(void* renderers, void* count, void* camera)
{
    BaseRenderer* const* list = static_cast<BaseRenderer* const*>(renderers);
    for (uint32_t i = 0; i < *static_cast<uint32_t*>(count); ++i)
        g_CullCallbackCalls.push_back(
            std::string(dynamic_cast<Renderer*>(list[i])->GetGameObject().GetName()) + " " +
            static_cast<Camera*>(camera)->GetGameObject().GetName());
}

TEST_F(CameraCullTest, RendererTypesWithCullCallbacksGetTheirVisibleRenderers)
{
    Camera& camera = MakeCamera();
    g_CullCallbackCalls.clear();
    MakeRenderer("a", Vector3f(0, 0, 10));
    MakeRenderer("hidden", Vector3f(0, 0, -10));
    MakeRenderer("b", Vector3f(1, 0, 10));
    auto& list = GetGlobalCallbacks().renderersOfKind28; // renderer type 1
    list.Register(&RecordCullCallback);
    CullResults results;
    camera.Cull(results);
    // The list is global, so the callback is taken out again before the checks, and later tests
    // don't run it.
    list.Unregister(&RecordCullCallback);
    EXPECT_THAT(g_CullCallbackCalls, UnorderedElementsAre("a camera", "b camera"));
}

// The three victims are in view and were found by the cull before the message goes out. They must
// be gone from the nodes as well as from the list given to the cull callbacks, which run after the
// message.
TEST_F(CameraCullTest, RenderersDestroyedByOnWillRenderObjectDropOutOfTheResults)
{
    Camera& camera = MakeCamera();
    MakeRenderer("asking", Vector3f(0, 0, 10), 0, true);
    // Instance IDs are kept rather than references, so the callback looks the objects up at the
    // moment it deletes them.
    std::vector<int32_t> victims;
    for (int i = 0; i < 3; ++i)
        victims.push_back(MakeRenderer("victim", Vector3f(static_cast<float>(i), 1, 10)).GetInstanceID());
    auto& callbacks = GetGlobalCallbacks().renderersOfKind28; // renderer type 1
    g_CullCallbackCalls.clear();
    callbacks.Register(&RecordCullCallback);
    CameraMessageListener::OnMessage() = [&](const std::string&, Component&)
    {
        for (int32_t id : victims)
            DeleteObjectUnderLock(FindLiveObject(id));
    };
    CullResults results;
    camera.Cull(results);
    callbacks.Unregister(&RecordCullCallback);
    EXPECT_THAT(VisibleNames(results), ElementsAre("asking"));
    EXPECT_THAT(g_CullCallbackCalls, ElementsAre("asking camera")) << "nor do the cull callbacks see them";
}

// The camera is destroyed while its own Cull is still on the call stack. After the message, Cull
// has to notice this, skip the cull callbacks and leave the results invalid, because anything else
// would touch the freed camera.
TEST_F(CameraCullTest, ACameraDestroyedByOnWillRenderObjectEndsItsCullWithoutUsingIt)
{
    Camera* camera = &MakeCamera();
    MakeRenderer("asking", Vector3f(0, 0, 10), 0, true);
    auto& callbacks = GetGlobalCallbacks().renderersOfKind28; // renderer type 1
    g_CullCallbackCalls.clear();
    callbacks.Register(&RecordCullCallback);
    CameraMessageListener::OnMessage() = [&](const std::string&, Component&)
    {
        if (camera != nullptr)
            DestroyObjectWithChecks(std::exchange(camera, nullptr));
    };
    CullResults results;
    camera->Cull(results);
    callbacks.Unregister(&RecordCullCallback);
    EXPECT_EQ(camera, nullptr);
    EXPECT_TRUE(g_CullCallbackCalls.empty()) << "the cull callbacks would get the camera freed";
    EXPECT_FALSE(results.isValid) << "nothing renders from it";
}

// The first of two callbacks on one renderer type destroys a renderer (or
// the camera): the second sees neither.
int32_t g_DoomedByFirstCallback = 0;
Camera* g_CameraDoomedByFirstCallback = nullptr;

// Ignores its arguments and destroys what the two globals name. Each global is reset by the
// exchange before its object is destroyed, so a further call only adds "first" to the log. Tests
// set both globals before culling, with 0 or null for nothing to destroy.
void DestroyingCullCallback(void*, void*, void*)
{
    g_CullCallbackCalls.push_back("first");
    if (g_DoomedByFirstCallback != 0)
        DeleteObjectUnderLock(FindLiveObject(std::exchange(g_DoomedByFirstCallback, 0)));
    if (g_CameraDoomedByFirstCallback != nullptr)
        DestroyObjectWithChecks(std::exchange(g_CameraDoomedByFirstCallback, nullptr));
}

// Runs once with just a renderer destroyed and once with the camera destroyed as well. In the
// first pass the second callback must still run, but with "kept" alone; in the second pass it must
// not run at all, since it would be given the camera.
TEST_F(CameraCullTest, WhatTheFirstCullCallbackDestroysNeverReachesTheSecond)
{
    for (const bool cameraToo : {false, true})
    {
        Camera* camera = &MakeCamera();
        MakeRenderer("kept", Vector3f(0, 0, 10));
        g_DoomedByFirstCallback = MakeRenderer("doomed", Vector3f(1, 0, 10)).GetInstanceID();
        g_CameraDoomedByFirstCallback = cameraToo ? camera : nullptr;
        auto& callbacks = GetGlobalCallbacks().renderersOfKind28; // renderer type 1
        g_CullCallbackCalls.clear();
        // The order of registration matters: the destroying callback has to run before the
        // recording one, as the expected calls "first" and then "kept camera" show.
        callbacks.Register(&DestroyingCullCallback);
        callbacks.Register(&RecordCullCallback);
        CullResults results;
        camera->Cull(results);
        callbacks.Unregister(&DestroyingCullCallback);
        callbacks.Unregister(&RecordCullCallback);
        if (cameraToo)
        {
            EXPECT_THAT(g_CullCallbackCalls, ElementsAre("first")) << "the camera is gone";
            EXPECT_FALSE(results.isValid);
        }
        else
        {
            EXPECT_THAT(g_CullCallbackCalls, ElementsAre("first", "kept camera"));
            EXPECT_THAT(VisibleNames(results), ElementsAre("kept"));
            // The loop makes a new camera in each pass, so the one that survived is destroyed
            // here. In the other branch the callback has already done it.
            DestroyObjectWithChecks(camera);
        }
    }
}

// No callback follows the destroying one here, so a check made only before each callback wouldn't
// notice the loss. The results have to be brought up to date once more after the last callback.
TEST_F(CameraCullTest, WhatTheLastCullCallbackDestroysDropsOutOfTheResults)
{
    Camera& camera = MakeCamera();
    MakeRenderer("kept", Vector3f(0, 0, 10));
    g_DoomedByFirstCallback = MakeRenderer("doomed", Vector3f(1, 0, 10)).GetInstanceID();
    g_CameraDoomedByFirstCallback = nullptr;
    auto& callbacks = GetGlobalCallbacks().renderersOfKind28; // renderer type 1
    callbacks.Register(&DestroyingCullCallback);
    CullResults results;
    camera.Cull(results);
    callbacks.Unregister(&DestroyingCullCallback);
    EXPECT_TRUE(results.isValid);
    EXPECT_THAT(VisibleNames(results), ElementsAre("kept"));
}

// "OnPreRender" comes after the cull: a renderer a script destroys there is
// gone from what the loops draw, as one destroyed by "OnWillRenderObject" is.
// The node stays (the lights' per-node lists follow the node order) without
// its renderer.
TEST_F(CameraCullTest, RenderersDestroyedByOnPreRenderAreNotHandedToTheLoops)
{
    // The device lives on this stack frame, so it is unset at the end of the test before it goes
    // out of scope.
    RecordingGfxDevice device;
    SetGfxDevice(&device);
    RenderLoopRecorder loops;
    Camera& camera = MakeCamera();
    // The listener sits on the camera's own game object, which is how "OnPreRender" reaches the
    // test.
    camera.GetGameObject().AddComponentInternal(&Produce<CameraMessageListener>());
    MakeRenderer("kept", Vector3f(0, 0, 10));
    BaseRenderer* victim = &MakeRenderer("victim", Vector3f(1, 0, 10));
    // The ID is read while the renderer is alive. Afterwards the victim pointer is only compared,
    // never followed.
    const int32_t victimID = dynamic_cast<Renderer*>(victim)->GetInstanceID();
    CameraMessageListener::OnMessage() = [&](const std::string& message, Component&)
    {
        if (message == "OnPreRender")
            DeleteObjectUnderLock(FindLiveObject(victimID));
    };
    CullResults results;
    camera.Cull(results);
    // Both renderers must be in the results before rendering starts; otherwise the single renderer
    // handed over below could be the result of the cull and not of the deletion.
    ASSERT_EQ(results.visibleNodes.size(), 2u);
    camera.Render(results, GetGlobalShaderState(), nullptr, kRenderSetTargetAndViewport);
    ASSERT_EQ(loops.draws.size(), 1u);
    std::vector<const BaseRenderer*> handed;
    // The loop gets both nodes, one of them with a null renderer, so the nulls are skipped to find
    // what can really be drawn.
    for (const VisibleNode& node : loops.lastNodes)
        if (node.renderer != nullptr)
            handed.push_back(node.renderer);
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_NE(handed[0], victim);
    CameraMessageListener::OnMessage() = nullptr;
    SetGfxDevice(nullptr);
}

// A destroyed game object's renderer is freed later, on the batch-delete
// worker; the cull results drawing it must have let it go on the main thread
// first, while destruction cleans it up, and the worker must not walk them
// while the main thread releases them.
TEST_F(CameraCullTest, ARendererFreedOnTheBatchDeleteWorkerLeavesTheNodesWhenItIsDestroyed)
{
    // Stopping the thread in a destructor also covers the early return of a failed ASSERT. As the
    // first local of the test, it is destroyed last, after the cull results.
    struct RunningBatchDeleteWorker
    {
        RunningBatchDeleteWorker() { StartBatchDeleteThread(); }
        ~RunningBatchDeleteWorker() { StopBatchDeleteThread(); }
    } worker;
    Camera& camera = MakeCamera();
    MakeRenderer("kept", Vector3f(0, 0, 10));
    const BaseRenderer* victim = &MakeRenderer("victim", Vector3f(1, 0, 10));
    CullResults results;
    camera.Cull(results);
    ASSERT_EQ(results.visibleNodes.size(), 2u);
    {
        // The hold keeps the renderer's memory until it ends, so the nodes
        // can be read while it is certainly still there.
        BatchDeleteHold hold;
        // Destroying the game object takes its renderer along. The nodes are read right after this
        // call, still inside the hold, so the renderer must have been removed from them during the
        // call itself and not when the worker frees it.
        DestroyObjectWithChecks(&dynamic_cast<const Renderer*>(victim)->GetGameObject());
        std::vector<const BaseRenderer*> left;
        for (const VisibleNode& node : results.visibleNodes)
            if (node.renderer != nullptr)
                left.push_back(node.renderer);
        EXPECT_EQ(left.size(), 1u);
        EXPECT_EQ(std::count(left.begin(), left.end(), victim), 0);
    }
    // The hold has ended, so the worker may be freeing the renderer by now. Releasing the results
    // at this point exercises the two threads side by side.
    results.Reset();
}

// An off-screen camera rendered from inside the main camera's render loop
// (as a reflection would be) culls into results of its own, frame after
// frame, while the main camera's stay as its cull left them.
TEST_F(CameraCullTest, ACameraRenderedInsideAnotherCamerasRenderDrawsFromResultsOfItsOwn)
{
    RecordingGfxDevice device;
    SetGfxDevice(&device);
    RenderLoopRecorder loops;
    Camera& outer = MakeCamera();
    outer.SetCullingMask(1u << 0);
    Camera& inner = MakeCamera();
    // A target texture other than 0 is what the hook below uses to tell the inner camera from the
    // outer one.
    inner.SetTargetTexture(12345);
    inner.SetTargetTextureSize(64, 32);
    inner.SetCullingMask(1u << 4);
    MakeRenderer("seen by the outer camera", Vector3f(0, 0, 10));
    const int32_t leaving = MakeRenderer("leaving", Vector3f(1, 0, 10)).GetInstanceID();
    MakeRenderer("seen by the inner camera", Vector3f(0, 0, 10), 4);
    // The hook is a lambda without captures, so it can reach only static storage. Being static,
    // the list keeps its contents when the test is repeated and is cleared first.
    static std::vector<std::string> drawn;
    drawn.clear();
    GetRenderLoopHooks().render = [](RenderLoop&, int32_t, CullResults& results, ShadowMapCache*, bool)
    {
        Camera* camera = GetRenderManager().GetCurrentCamera();
        const std::string name = camera->GetTargetTexture() != 0 ? "inner" : "outer";
        // In name order: the scene's node order is not the order of making.
        const auto names = [&]
        {
            std::vector<std::string> sorted = VisibleNames(results);
            std::sort(sorted.begin(), sorted.end());
            std::string text = name + ":";
            for (const std::string& visible : sorted)
                text += " " + visible;
            return text;
        };
        drawn.push_back(names());
        // Only the outer camera starts the nested render, which ends the recursion after one
        // level.
        if (name == "outer")
        {
            GetRenderManager().RenderOffscreenCameras();
            drawn.push_back(names() + " after");
        }
    };
    GetRenderManager().RenderCameras(0);
    EXPECT_THAT(drawn,
                ElementsAre("outer: leaving seen by the outer camera", "inner: seen by the inner camera",
                            "outer: leaving seen by the outer camera after"));
    // One renderer leaves the outer camera's layer and one joins the inner camera's, so in the
    // second frame both must differ from the first. Results left over from that frame would show
    // the old names.
    DestroyObjectWithChecks(&dynamic_cast<Renderer*>(FindLiveObject(leaving))->GetGameObject());
    MakeRenderer("joining", Vector3f(-1, 0, 10), 4);
    drawn.clear();
    GetRenderManager().RenderCameras(0);
    EXPECT_THAT(drawn,
                ElementsAre("outer: seen by the outer camera", "inner: joining seen by the inner camera",
                            "outer: seen by the outer camera after"));
    SetGfxDevice(nullptr);
}

// Each reading a second later: every cull selects the LODs afresh.
RenderingTime AdvancingClock()
{
    static double now = 0.0;
    now += 1.0;
    RenderingTime time;
    time.time = now;
    time.deltaTime = 1.0f;
    time.invDeltaTime = 1.0f;
    return time;
}

// Places a group with two levels at distances that give chosen measures. With thresholds 10 and 20
// and a cull measure of 30, a measure of 5 selects the first level, 15 the second, and 35 is past
// them all, so nothing is visible. At 8 the group is halfway through the band from 6 to 10 and
// both levels are drawn.
TEST_F(CameraCullTest, LODGroupsShowTheLevelTheirDistanceSelectsWithItsFade)
{
    CreateLODGroupManager();
    SetRenderingTimeSource(&AdvancingClock);
    Camera& camera = MakeCamera();
    // Perspective measure: 2 tan(30 degrees) times the distance to the group.
    const float perMeter = 2.0f * std::tan(30.0f * 3.14159265f / 180.0f);
    struct Case
    {
        float measure;
        const char* visible;
        float fineFade;
    };
    const Case cases[] = {
        {5.0f, "fine ", 0.0f},
        {15.0f, "coarse ", 0.0f},
        {35.0f, "", 0.0f},
        {8.0f, "fine coarse ", 0.4999f}, // inside LOD 0's fade band of width 4: half way
    };
    for (const Case& c : cases)
    {
        // The inverse of the measure: perMeter is about 1.155, so a measure of 15 puts the group
        // about 12.99 away.
        const float distance = c.measure / perMeter;
        LODGroupRecord group;
        group.referencePoint = Vector3f(0, 0, distance);
        group.cullMeasure = 30.0f;
        group.lodCount = 2;
        group.thresholds[0] = 10.0f;
        group.thresholds[1] = 20.0f;
        group.fadeSettings[0] = MakeLODFadeWidth(4.0f);
        const uint32_t index = GetLODGroupManager().AddGroup(group);
        BoxBoundsRenderer& fine = MakeRenderer("fine", Vector3f(0, 0, distance));
        BoxBoundsRenderer& coarse = MakeRenderer("coarse", Vector3f(0.1f, 0, distance));
        Renderer::UpdateAllRenderers(false);
        // The mask has one bit per level, 1 for "fine" at level 0 and 2 for "coarse" at level 1.
        // The nodes are linked to the group by hand, through the scene handles the renderers have
        // by now.
        for (auto [renderer, mask] : {std::pair{&fine, 1u}, std::pair{&coarse, 2u}})
        {
            SceneNode& node = GetRendererScene().GetNode(renderer->GetSceneHandle());
            node.lodIndex = static_cast<uint16_t>(index);
            node.lodMask = mask;
        }
        CullResults results;
        camera.Cull(results);
        std::string visible;
        float fineFade = 0.0f;
        for (const VisibleNode& node : results.visibleNodes)
        {
            const bool isFine = node.renderer == static_cast<BaseRenderer*>(&fine);
            // Keeps its value for other nodes, so it stays 0 when "fine" isn't visible, as at a
            // measure of 15.
            fineFade = isFine ? node.lodFade : fineFade;
        }
        // Goes through the names in a fixed order, so the text is "fine coarse " whichever of the
        // two nodes comes first in the scene.
        for (const char* name : {"fine", "coarse"})
            for (const std::string& seen : VisibleNames(results))
                visible += seen == name ? seen + " " : "";
        EXPECT_EQ(visible, c.visible) << c.measure;
        EXPECT_NEAR(fineFade, c.fineFade, 1e-6f) << c.measure;
        fine.SetEnabled(false);
        coarse.SetEnabled(false);
        // Takes this case's renderers out of the scene, so that the next case, which uses the same
        // names, doesn't see them.
        GetRendererScene().ApplyPendingRemovals();
    }
    // Four culls with the same camera share one entry of LOD data.
    EXPECT_EQ(GetLODGroupManager().GetCameraCount(), 1u);
    DeleteObjectUnderLock(&camera);
    EXPECT_EQ(GetLODGroupManager().GetCameraCount(), 0u) << "a destroyed camera's LOD data goes with it";
    SetRenderingTimeSource(nullptr);
    DestroyLODGroupManager();
}

TEST_F(CameraCullTest, LightsAreCulledWithTheSceneAndEachVisibleNodeGetsItsLights)
{
    Camera& camera = MakeCamera();
    MakeRenderer("near the lamp", Vector3f(0, 0, 10));
    MakeRenderer("far from it", Vector3f(20, 0, 60));
    {
        CullResults results;
        camera.Cull(results);
        ASSERT_NE(results.lighting, nullptr);
        EXPECT_TRUE(results.lighting->lights.visibleLights.lights.empty()) << "a scene without lights";
        EXPECT_EQ(results.lighting->shadowedLightCount, 0);
    }
    // The lamp is 1 away from the near renderer, well within its range of 3, and more than 50 away
    // from the other.
    Light& lamp = MakeLight(kLightPoint, Vector3f(0, 0, 11));
    lamp.SetRange(3.0f);
    CullResults results;
    camera.Cull(results);
    const CullResultsLighting& lighting = *results.lighting;
    ASSERT_EQ(lighting.lights.visibleLights.lights.size(), 1u);
    // The lights of node i are the entries from offsets[i] up to offsets[i + 1], so two nodes need
    // three offsets, and the difference of two neighbours is a node's light count.
    ASSERT_EQ(lighting.nodeLights.offsets.size(), 3u);
    const std::vector<std::string> names = VisibleNames(results);
    const size_t lit = names[0] == "near the lamp" ? 0 : 1;
    auto lightCount = [&](size_t node)
    { return lighting.nodeLights.offsets[node + 1] - lighting.nodeLights.offsets[node]; };
    EXPECT_EQ(lightCount(lit), 1u) << "the lamp reaches the renderer near it";
    EXPECT_EQ(lightCount(1 - lit), 0u) << "but not the far one";
}

// A camera's results come back from the pool frame after frame: each change
// to the scene between frames must show in them as in results made anew.
TEST_F(CameraCullTest, PooledResultsCullAsNewOnesAfterEveryChangeBetweenFrames)
{
    Camera& camera = MakeCamera();
    BoxBoundsRenderer& mover = MakeRenderer("mover", Vector3f(0, 0, 10));
    BoxBoundsRenderer& disabled = MakeRenderer("disabled later", Vector3f(1, 0, 10));
    const int32_t doomed = MakeRenderer("destroyed later", Vector3f(-1, 0, 10)).GetInstanceID();
    MakeRenderer("on layer 3", Vector3f(0, 1, 10), 3);
    Light* lamp = nullptr;
    struct Change
    {
        const char* name;
        std::function<void()> apply;
    };
    // The changes build on each other, so their order matters: the light has to be added before it
    // can be removed, and the later culls run with all earlier changes in place.
    const Change changes[] = {
        {"first frame", [] {}},
        {"a light added",
         [&]
         {
             lamp = &MakeLight(kLightPoint, Vector3f(0, 0, 11));
             lamp->SetRange(3.0f);
         }},
        {"a renderer added", [&] { MakeRenderer("added", Vector3f(0, -1, 10)); }},
        {"a renderer moved out of view",
         [&] { mover.GetGameObject().GetTransform().SetPosition(Vector3f(0, 0, -10)); }},
        {"a renderer moved back",
         [&] { mover.GetGameObject().GetTransform().SetPosition(Vector3f(0, 0, 12)); }},
        {"a renderer disabled", [&] { disabled.SetEnabled(false); }},
        {"a renderer destroyed", [&] { DeleteObjectUnderLock(FindLiveObject(doomed)); }},
        {"layer 3 masked out", [&] { camera.SetCullingMask(~(1u << 3)); }},
        {"the light removed", [&] { DestroyObjectWithChecks(&lamp->GetGameObject()); }},
        {"the camera disabled", [&] { camera.SetEnabled(false); }},
        {"the camera enabled", [&] { camera.SetEnabled(true); }},
        {"everything masked out", [&] { camera.SetCullingMask(0); }},
    };
    CullResultsPool pool;
    const CullResults* previous = nullptr;
    for (const Change& change : changes)
    {
        change.apply();
        // Disabled and destroyed renderers leave their nodes in the scene until this call, so it
        // runs before both culls to let them see the same scene.
        GetRendererScene().ApplyPendingRemovals();
        std::string fresh;
        {
            CullResults results;
            camera.Cull(results);
            fresh = DescribeCull(results);
        }
        CullResultsPool::Loan loan(pool);
        if (previous != nullptr)
        {
            // Compares addresses only. Were the pool to lend other results, the comparison below
            // would no longer test reuse.
            ASSERT_EQ(&loan.Get(), previous) << "the kept results are reused";
        }
        previous = &loan.Get();
        camera.Cull(loan.Get());
        EXPECT_EQ(DescribeCull(loan.Get()), fresh) << change.name;
    }
}

// A cull made inside another cull's callbacks (a camera rendered from a
// script) borrows results of its own; both come back for the next frame.
// A camera's cull updates the script culling groups: the visibility of the
// groups that follow it from its planes, and leaves the others' alone.
TEST_F(CameraCullTest, ACullUpdatesTheCullingGroupsThatFollowTheCamera)
{
    Camera& camera = MakeCamera();
    const Sphere spheres[] = {{Vector3f(0, 0, 10), 1.0f}, {Vector3f(0, 0, -10), 1.0f}};
    auto* following = new CullingGroup();
    following->targetCamera = camera.GetInstanceID();
    following->SetSpheres(spheres, 2);
    auto* other = new CullingGroup();
    other->targetCamera = camera.GetInstanceID() + 1;
    other->SetSpheres(spheres, 2);
    // The second sphere starts as visible, so that its change to hidden can be seen at the end.
    other->state = {0x00, 0x80};
    GetCullingGroupsPtr()->Add(following);
    GetCullingGroupsPtr()->Add(other);

    CullResults results;
    camera.Cull(results);
    // The states are copied out first, because the groups aren't touched again once Destroy has
    // been called on them.
    const std::vector<uint8_t> followingState = following->state;
    const std::vector<uint8_t> followingReported = following->previousState;
    const std::vector<uint8_t> otherState = other->state;
    GetCullingGroupsPtr()->Destroy(following);
    GetCullingGroupsPtr()->Destroy(other);

    EXPECT_EQ(followingState, (std::vector<uint8_t>{0x80, 0x00}));
    EXPECT_EQ(followingReported, followingState) << "the change was delivered";
    // No bands and not its camera: hidden, as no visibility of its own camera is known here.
    EXPECT_EQ(otherState, (std::vector<uint8_t>{0x00, 0x00}));
}

// Bands are measured from the reference transform while it exists, and
// from the reference point once it is gone.
TEST_F(CameraCullTest, CullingGroupBandsFollowTheReferenceTransform)
{
    Camera& camera = MakeCamera();
    GameObject& reference = MakeObject("reference", Listener::kNone);
    reference.GetTransform().SetPosition(Vector3f(0, 0, 9));
    static const float bands[] = {4.0f};
    const Sphere sphere(Vector3f(0, 0, 10), 0.0f);
    auto* group = new CullingGroup();
    group->targetCamera = camera.GetInstanceID();
    group->SetSpheres(&sphere, 1);
    group->SetBandDistances(bands, 1);
    group->reportOnlyInBands = true;
    group->referenceTransform = &reference.GetTransform();
    GetCullingGroupsPtr()->Add(group);

    CullResults results;
    camera.Cull(results);
    const uint8_t nearTransform = group->state[0];
    // The group still has its referenceTransform set when the object is destroyed, so the second
    // cull has to find out that it is gone and not read it.
    DestroyObjectWithChecks(&reference);
    CullResults again;
    camera.Cull(again);
    const uint8_t fromOrigin = group->state[0];
    GetCullingGroupsPtr()->Destroy(group);

    EXPECT_EQ(nearTransform, 0x80);
    EXPECT_EQ(fromOrigin, 0x81);
}

// The inner camera stands at z = 30 and sees just the renderer at z = 40. Since "asking" is behind
// it, its cull sends no message and the nesting stops after one level. The expected text is made
// before the callback is set, by a cull that isn't nested.
TEST_F(CameraCullTest, ACullInsideAnotherBorrowsResultsOfItsOwn)
{
    Camera& outer = MakeCamera();
    Camera& inner = MakeCamera();
    inner.GetGameObject().GetTransform().SetPosition(Vector3f(0, 0, 30));
    MakeRenderer("asking", Vector3f(0, 0, 10), 0, true);
    MakeRenderer("beside", Vector3f(1, 0, 10));
    MakeRenderer("behind the inner camera", Vector3f(0, 0, 40));
    Light& lamp = MakeLight(kLightPoint, Vector3f(0, 0, 38));
    lamp.SetRange(5.0f);
    std::string innerExpected;
    {
        CullResults fresh;
        inner.Cull(fresh);
        innerExpected = DescribeCull(fresh);
    }
    CullResultsPool pool;
    std::string innerSeen;
    const CullResults* innerResults = nullptr;
    CameraMessageListener::OnMessage() = [&](const std::string& message, Component&)
    {
        if (message != "OnWillRenderObject")
            return;
        // Borrowed while the outer loan is still held, so the pool has to hand out a second set of
        // results. The loan ends with the callback, before the outer cull goes on.
        CullResultsPool::Loan loan(pool);
        innerResults = &loan.Get();
        inner.Cull(loan.Get());
        innerSeen = DescribeCull(loan.Get());
    };
    for (int frame = 0; frame < 2; ++frame)
    {
        // Cleared so that a frame without a nested cull fails and doesn't pass on the text of the
        // frame before.
        innerSeen.clear();
        CullResultsPool::Loan loan(pool);
        outer.Cull(loan.Get());
        EXPECT_NE(innerResults, &loan.Get()) << frame;
        EXPECT_THAT(VisibleNames(loan.Get()),
                    UnorderedElementsAre("asking", "beside", "behind the inner camera"))
            << frame;
        EXPECT_EQ(innerSeen, innerExpected) << frame;
    }
    // Two loans were held at once in each of the two frames, and 2 kept results at the end show
    // that the second frame made no new ones.
    EXPECT_EQ(pool.GetKeptCount(), 2u);
}
} // namespace

namespace
{
class PooledStorageTest : public CameraCullTest
{
protected:
    static constexpr size_t kCrowd = 1200;

    // A crowd of renderers all in the camera's view.
    std::vector<BoxBoundsRenderer*> MakeCrowd()
    {
        std::vector<BoxBoundsRenderer*> crowd;
        for (size_t i = 0; i < kCrowd; ++i)
        {
            const float x = static_cast<float>(i % 30) - 15.0f;
            const float z = 40.0f + static_cast<float>(i / 30);
            crowd.push_back(&MakeRenderer(("crowd" + std::to_string(i)).c_str(), Vector3f(x, 0, z)));
        }
        return crowd;
    }
};

// After one frame far larger than the next ones (its scene unloaded, or
// nothing of it in view any more), the kept results give their storage back
// after some frames, but not at the first small frame.
TEST_F(PooledStorageTest, StorageOfAMuchLargerFrameIsLetGoAfterSmallFramesInARow)
{
    const struct
    {
        const char* change;
        std::function<void(Camera&, std::vector<BoxBoundsRenderer*>&)> apply;
    } cases[] = {
        {"the crowd destroyed",
         [](Camera&, std::vector<BoxBoundsRenderer*>& crowd)
         {
             for (BoxBoundsRenderer* renderer : crowd)
                 DestroyObjectWithChecks(&renderer->GetGameObject());
             GetRendererScene().ApplyPendingRemovals();
         }},
        {"nothing in view",
         [](Camera& camera, std::vector<BoxBoundsRenderer*>&) { camera.SetCullingMask(0); }},
    };
    MakeRenderer("alone", Vector3f(0, 0, 10));
    for (const auto& testCase : cases)
    {
        Camera& camera = MakeCamera();
        std::vector<BoxBoundsRenderer*> crowd = MakeCrowd();
        CullResultsPool pool;
        {
            CullResultsPool::Loan loan(pool);
            camera.Cull(loan.Get());
            ASSERT_EQ(loan.Get().visibleNodes.size(), kCrowd + 1) << testCase.change;
        }
        testCase.apply(camera, crowd);
        int letGoAt = -1;
        for (int frame = 0; frame < 1000 && letGoAt < 0; ++frame)
        {
            CullResultsPool::Loan loan(pool);
            // The capacity is read before the cull, so it shows what the small frames so far have
            // left. If storage is gone at frame 2, for example, two small culls (frames 0 and 1)
            // came before.
            if (loan.Get().visibleNodes.capacity() < kCrowd)
                letGoAt = frame;
            camera.Cull(loan.Get());
        }
        // A value below 0 means the storage was never released within 1000 frames. It passes here
        // and fails in the next check, so the two failures are reported apart.
        EXPECT_TRUE(letGoAt < 0 || letGoAt > 1)
            << testCase.change << ": kept for a while, not let go at " << letGoAt;
        EXPECT_GE(letGoAt, 0) << testCase.change << ": but let go in the end";
        EXPECT_EQ(pool.GetKeptCount(), 1u) << testCase.change;
        DestroyObjectWithChecks(&camera.GetGameObject());
    }
}

// Two cameras of very different sizes take turns with the same results
// every frame: the results keep the larger one's storage.
TEST_F(PooledStorageTest, CamerasOfDifferentSizesTakingTurnsKeepTheStorage)
{
    Camera& wide = MakeCamera();
    Camera& narrow = MakeCamera();
    narrow.SetCullingMask(1u << 5);
    MakeCrowd();
    MakeRenderer("on layer 5", Vector3f(0, 0, 10), 5);
    CullResultsPool pool;
    for (uint32_t frame = 0; frame < 250; ++frame)
    {
        {
            // This loan ends with the inner block, so that the narrow camera then borrows the same
            // results and not a second set.
            CullResultsPool::Loan loan(pool);
            // On the first frame the pool has nothing kept yet, so there is no storage to check.
            // From then on, the capacity read here is what the narrow camera's last turn left.
            if (frame > 0)
            {
                ASSERT_GE(loan.Get().visibleNodes.capacity(), kCrowd) << frame;
            }
            wide.Cull(loan.Get());
        }
        CullResultsPool::Loan loan(pool);
        narrow.Cull(loan.Get());
        ASSERT_EQ(loan.Get().visibleNodes.size(), 1u);
    }
}
} // namespace
