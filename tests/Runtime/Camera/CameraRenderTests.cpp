/*
 * Drives cameras through whole frames and single renders, then checks what reached a recorder
 * standing in for the render loops, a recording graphics device and a log of the messages scripts
 * receive. The fixture puts the device and managers in place, and tests build cameras whose
 * listener can run a test's own code in the middle of a render. That callback is how cameras are
 * re-entered, destroyed or pointed at another target from inside their own messages. Several hooks
 * and the listener's log are shared state that outlives a test, so order matters in set-up and in
 * the resets. A derived fixture adds render textures, to follow where a camera draws when its
 * target changes during a render.
 */
#include "Runtime/BaseClasses/AddComponent.h"
#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/CullingHooks.h"
#include "Runtime/Camera/GUILayerHooks.h"
#include "Runtime/Camera/RenderLoopHooks.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderQuality.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/RenderingCommandBuffer.h"
#include "Runtime/Camera/RenderingTime.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TextureClasses.h"
#include "Runtime/Transform/Transform.h"
#include "tests/support/CameraRenderDoubles.h"
#include "tests/support/HeldBatchDeleteWorker.h"
#include "tests/support/HierarchyTestFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gmock/gmock.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace
{
// This text and the next are compared whole with the captured log entry, so a change of wording in
// the camera's message has to be made here too. The refused render is expected as a warning, the
// refused cull as an error.
constexpr const char* kReentrantRender =
    "Attempting to render from a camera that is currently rendering. Create a "
    "copy of the camera (Camera.CopyFrom) if you wish to do this.";
constexpr const char* kRecursiveCull = "Recursive culling with the same camera is not possible.";

// A clock whose frames last a tenth of a second.
RenderingTime TenthOfASecond()
{
    // The two values must agree, since 0.1 * 10 = 1: the velocity test reads its result per
    // second, and a delta without its matching inverse would describe no real frame.
    RenderingTime time;
    time.deltaTime = 0.1f;
    time.invDeltaTime = 10.0f;
    return time;
}

// A GUI layer as the GUI module would add it: the camera only asks whether
// it is enabled.
class TestGUILayer : public Behaviour
{
    // Declared under the GUI layer's class ID, so that AddComponent with ClassID::GUILayer
    // produces this class once the fixture has registered it.
    ORVEX_DECLARE_CLASS(TestGUILayer, Behaviour, ClassID::GUILayer, false)
public:
    TestGUILayer(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    // Both overrides stay empty, so this layer enters no manager's list. Whether it draws rests on
    // the camera's game object carrying it and on its enabled flag.
    void AddToManager() override {}
    void RemoveFromManager() override {}
};

class CameraRenderTest : public HierarchyTest
{
protected:
    void RegisterExtraClasses() override
    {
        RegisterCameraClasses();
        RegisterEngineClassOf<CameraMessageListener>();
        RegisterEngineClassOf<TestGUILayer>();
    }
    void SetUp() override
    {
        // The device is installed before the base set-up and the managers, and TearDown takes it
        // away last, so whatever those steps do with a device finds this one.
        SetGfxDevice(&m_Device);
        HierarchyTest::SetUp();
        CreateRenderManager();
        CreateRendererScene();
        // The log and the callback are reached through the class, not through an object, so they
        // carry over from test to test. Expectations compare the log entry by entry, and one
        // left-over line would fail them.
        CameraMessageListener::Log().clear();
        CameraMessageListener::OnMessage() = nullptr;
    }
    void TearDown() override
    {
        // The callback usually captures locals of the test body by reference, and those are gone
        // by now. It is dropped before the objects are torn down, so that no message sent on the
        // way out can run it. This also covers a test that returned early from a failed ASSERT.
        CameraMessageListener::OnMessage() = nullptr;
        // The hierarchy goes first, while the scene and the render manager still exist, so cameras
        // left over from a test can still reach both as they are destroyed.
        HierarchyTest::TearDown();
        DestroyRendererScene();
        DestroyRenderManager();
        // The velocity test installs its clock and leaves it in place; this is where it is
        // removed.
        SetRenderingTimeSource(nullptr);
        SetGfxDevice(nullptr);
    }

    // A camera whose game object also listens to the camera messages.
    Camera& MakeCamera(const char* name)
    {
        // The object starts with no listener of its own and gets one by hand before the camera is
        // added. The listener is a separate component, which is why the callbacks below recognise
        // a camera by comparing game objects rather than component pointers.
        GameObject& gameObject = MakeObject(name, Listener::kNone);
        gameObject.AddComponentInternal(&Produce<CameraMessageListener>());
        Camera* camera = static_cast<Camera*>(AddComponent(gameObject, ClassID::Camera));
        // After this call the camera takes part in RenderCameras without further steps; tests that
        // want it out of the frame disable it explicitly.
        camera->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        return *camera;
    }

    // Culls and renders directly, without the render manager's loop over cameras. The results are
    // local, so a call nested inside another render works on its own set and leaves the outer
    // one's untouched.
    static void CullAndRender(Camera& camera)
    {
        CullResults results;
        camera.Cull(results);
        camera.Render(results, GetGlobalShaderState(), nullptr, kRenderSetTargetAndViewport);
    }

    RecordingGfxDevice m_Device;
    RenderLoopRecorder m_Loops;
};

// Set-up hands shaders the view mirrored upside down ("_Reflection") and the
// billboard frame of the view, facing the camera's position as the quality
// level asks.
TEST_F(CameraRenderTest, SetUpGivesShadersTheMirroredViewAndTheBillboardFrame)
{
    // Three different coordinates, none of them zero, make a swapped axis or a missing sign change
    // show up in the checks below.
    Camera& camera = MakeCamera("main");
    camera.GetGameObjectPtr()->QueryComponent<Transform>()->SetPosition(Vector3f(1, 2, 3));
    SetRenderQualitySource(
        [](RenderQuality& quality)
        {
            quality.billboardsFaceCameraPosition = true;
            return true;
        });
    ShaderPropertySheet sheet(kMemShader);
    GlobalShaderState context;
    context.properties = &sheet;
    const CameraMatrices matrices = camera.GetCameraMatrices();
    camera.SetupRender(context, matrices, 0);
    // The source is taken back before the first ASSERT, which leaves the test at once when it
    // fails and would otherwise let the setting reach later tests.
    SetRenderQualitySource(nullptr);

    const int offset =
        sheet.FindPropertyOffset(FastPropertyName("_Reflection"), ShaderPropertySheet::kMatrix);
    // A negative offset means the sheet has no such matrix. It has to stop the test here, because
    // the offset is used next to read sixteen floats.
    ASSERT_GE(offset, 0);
    float reflection[16];
    std::memcpy(reflection, sheet.GetValueData(offset), sizeof(reflection));
    // The camera at (1, 2, 3) looks along +z: world (1, 2, 4) is one unit in
    // front of it, and the mirror finds it at (1, -2, 4).
    const Vector3f seen = Matrix4x4f(reflection).MultiplyPoint3(Vector3f(1, -2, 4));
    EXPECT_NEAR(seen.x, 0.0f, 1e-5f);
    EXPECT_NEAR(seen.y, 0.0f, 1e-5f);
    EXPECT_NEAR(seen.z, 1.0f, 1e-5f);
    // The mirror turns (1, -3, 3) into (1, 3, 3). Less the camera's position (1, 2, 3), that
    // leaves (0, 1, 0), one unit up in the view.
    const Vector3f up = Matrix4x4f(reflection).MultiplyPoint3(Vector3f(1, -3, 3));
    EXPECT_NEAR(up.y, 1.0f, 1e-5f) << "world -y of the mirror is up in the view";

    EXPECT_TRUE(context.keywords.IsEnabled(ShaderKeywords::GetIndex("BILLBOARD_FACE_CAMERA_POS")));
    const float* params = m_Device.GetBuiltinParamValues()
                              .vectors[FastPropertyName("orvex_BillboardCameraParams").BuiltinIndex()];
    EXPECT_THAT((std::vector<float>(params, params + 3)), ElementsAre(1, 2, 3));
}

// The view matrices handed to shaders are those of the camera being set up,
// whichever camera was set up before and however it moved since.
TEST_F(CameraRenderTest, SetUpGivesShadersTheViewOfEachCameraAsItStandsNow)
{
    Camera& first = MakeCamera("first");
    Camera& second = MakeCamera("second");
    second.GetGameObjectPtr()->QueryComponent<Transform>()->SetPosition(Vector3f(-4, 0, 0));
    ShaderPropertySheet sheet(kMemShader);
    GlobalShaderState context;
    context.properties = &sheet;
    // The steps switch between the cameras, return to one that has not moved, move it, and set it
    // up twice in a row. A matrix kept from the previous set-up, or from this camera's earlier
    // position, would fail at one of them.
    const struct
    {
        Camera* camera;
        Vector3f position;
    } steps[] = {{&first, Vector3f(0, 0, 0)}, {&second, Vector3f(-4, 0, 0)}, {&first, Vector3f(0, 0, 0)},
                 {&first, Vector3f(1, 2, 3)}, {&first, Vector3f(1, 2, 3)},   {&second, Vector3f(-4, 0, 0)}};
    // A reference taken once before the loop: it shows the device's current values, so each pass
    // reads what its own SetupRender has just written.
    const BuiltinShaderParams& params = m_Device.GetBuiltinParamValues();
    for (const auto& [camera, position] : steps)
    {
        camera->GetGameObjectPtr()->QueryComponent<Transform>()->SetPosition(position);
        camera->SetupRender(context, camera->GetCameraMatrices(), 0);
        const Matrix4x4f cameraToWorld(params.matrices[kShaderMatCameraToWorld]);
        const Matrix4x4f worldToCamera(params.matrices[kShaderMatWorldToCamera]);
        // The two matrices are checked in opposite directions. The view's origin must land on the
        // camera, and the point one unit along +z from the camera must become (0, 0, 1); for the
        // camera at (1, 2, 3) that point is (1, 2, 4).
        const Vector3f origin = cameraToWorld.MultiplyPoint3(Vector3f(0, 0, 0));
        const Vector3f ahead = worldToCamera.MultiplyPoint3(position + Vector3f(0, 0, 1));
        EXPECT_NEAR(Magnitude(origin - position), 0.0f, 1e-5f) << camera->GetName() << " at " << position.x;
        EXPECT_NEAR(Magnitude(ahead - Vector3f(0, 0, 1)), 0.0f, 1e-5f)
            << camera->GetName() << " at " << position.x;
        float reflection[16];
        std::memcpy(reflection,
                    sheet.GetValueData(sheet.FindPropertyOffset(FastPropertyName("_Reflection"),
                                                                ShaderPropertySheet::kMatrix)),
                    sizeof(reflection));
        // Only the steps at (1, 2, 3) can show a missing mirror, with (1, -2, 4) as the point to
        // find. Where y is 0 the mirrored point and the plain one are the same.
        const Vector3f mirrored =
            Matrix4x4f(reflection).MultiplyPoint3(Vector3f(position.x, -position.y, position.z + 1.0f));
        EXPECT_NEAR(Magnitude(mirrored - Vector3f(0, 0, 1)), 0.0f, 1e-5f) << camera->GetName();
    }
}

TEST_F(CameraRenderTest, EveryEnabledCameraIsCulledAndDrawnEachFrame)
{
    Camera& main = MakeCamera("main");
    MakeCamera("overlay").SetDepth(1);
    // The path shows in the recorded draw: the first number after the name is 0 for this
    // vertex-lit camera and 1 for the overlay, which keeps its default. The overlay's greater
    // depth puts it second.
    main.SetRenderingPathSetting(kRenderingPathVertexLit);
    GetRenderManager().RenderCameras(0);
    GetRenderManager().RenderCameras(0);
    EXPECT_THAT(m_Loops.draws, ElementsAre("main 0 0", "overlay 1 0", "main 0 0", "overlay 1 0"));
    EXPECT_THAT(CameraMessageListener::Log(),
                ElementsAre("OnPreCull main", "OnPreRender main", "OnPostRender main", "OnPreCull overlay",
                            "OnPreRender overlay", "OnPostRender overlay", "OnPreCull main",
                            "OnPreRender main", "OnPostRender main", "OnPreCull overlay",
                            "OnPreRender overlay", "OnPostRender overlay"));
    // Two cameras over two frames make four renders, hence four releases.
    EXPECT_EQ(m_Loops.releases, 4) << "each render gives its temporaries back";
}

TEST_F(CameraRenderTest, ACameraRenderingItselfFromOnPostRenderIsRefusedAndTheOuterRenderCompletes)
{
    Camera& camera = MakeCamera("main");
    int postRenders = 0;
    CameraMessageListener::OnMessage() = [&](const std::string& message, Component&)
    {
        // The counter lets only the first message start the nested render, so the test cannot
        // recurse without end even if that render were to send OnPostRender itself. Culling has
        // finished by this point, so the nested cull is accepted and the one log entry comes from
        // the nested render.
        if (message == "OnPostRender" && postRenders++ == 0)
            CullAndRender(camera);
    };
    LogCapture log;
    GetRenderManager().RenderCameras(0);

    EXPECT_THAT(log.Take(), ElementsAre(LogCapture::Entry{kReentrantRender, kLogTypeWarning}));
    EXPECT_THAT(m_Loops.draws, ElementsAre("main 1 0"));
    EXPECT_FALSE(camera.IsCurrentlyRendering());
    EXPECT_FALSE(GetRenderManager().IsRendering());

    GetRenderManager().RenderCameras(0);
    EXPECT_THAT(m_Loops.draws, ElementsAre("main 1 0", "main 1 0")) << "the next frame renders as usual";
    // The first Take emptied the capture, so this looks at the second frame alone and shows that
    // the refusal left no state behind.
    EXPECT_THAT(log.Take(), IsEmpty());
}

// A script may destroy the camera from any of its messages; the frame goes
// on without it and never touches it again.
TEST_F(CameraRenderTest, ACameraDestroyedFromItsOwnMessagesIsLeftAloneAndTheFrameGoesOn)
{
    for (const std::string when : {"OnPreCull", "OnPreRender", "OnPostRender"})
    {
        Camera* doomed = &MakeCamera("doomed");
        Camera& overlay = MakeCamera("overlay");
        overlay.SetDepth(1);
        GameObject* doomedObject = &doomed->GetGameObject();
        CameraMessageListener::OnMessage() = [&](const std::string& message, Component& receiver)
        {
            if (message == when && doomed != nullptr && &receiver.GetGameObject() == doomedObject)
            {
                // Only the camera component is destroyed. Its game object and the listener now
                // running stay alive, which is why the object is destroyed separately at the end
                // of each pass. The null pointer keeps the handler from firing twice.
                DestroyObjectWithChecks(doomed);
                doomed = nullptr;
            }
        };
        m_Loops.draws.clear();
        GetRenderManager().RenderCameras(0);
        GetRenderManager().RenderCameras(0);
        EXPECT_EQ(doomed, nullptr) << when;
        ASSERT_FALSE(m_Loops.draws.empty()) << when;
        // The test is for a name at the start of the entry. Only the last draw is compared,
        // because the doomed camera may have drawn first when it is destroyed as late as
        // OnPostRender.
        EXPECT_EQ(m_Loops.draws.back().rfind("overlay", 0), 0u) << when;
        EXPECT_FALSE(GetRenderManager().IsRendering()) << when;
        CameraMessageListener::OnMessage() = nullptr;
        DestroyObjectWithChecks(&overlay.GetGameObject());
        DestroyObjectWithChecks(doomedObject);
    }
}

TEST_F(CameraRenderTest, ACameraCullingItselfFromOnPreCullIsRefused)
{
    Camera& camera = MakeCamera("main");
    int preCulls = 0;
    CameraMessageListener::OnMessage() = [&](const std::string& message, Component&)
    {
        // As the outer cull is still running when this message arrives, the nested one is turned
        // down: it logs an error and leaves its results marked invalid. The counter keeps a
        // repeated message from trying again.
        if (message == "OnPreCull" && preCulls++ == 0)
        {
            CullResults inner;
            camera.Cull(inner);
            EXPECT_FALSE(inner.isValid);
        }
    };
    LogCapture log;
    GetRenderManager().RenderCameras(0);
    EXPECT_THAT(log.Take(), ElementsAre(LogCapture::Entry{kRecursiveCull, kLogTypeError}));
    EXPECT_THAT(m_Loops.draws, ElementsAre("main 1 0")) << "the outer cull completes and is drawn";
    EXPECT_FALSE(camera.IsCurrentlyCulling());
}

TEST_F(CameraRenderTest, ADisabledCameraRendersStandaloneButNotInTheFrame)
{
    Camera& other = MakeCamera("other");
    Camera& camera = MakeCamera("disabled");
    camera.SetEnabled(false);
    // Another camera is made current first, so that the check after the render can tell a restored
    // value from one that was merely cleared or left on the rendering camera.
    GetRenderManager().SetCurrentCamera(&other);

    camera.StandaloneRender(kRenderSetTargetAndViewport, nullptr, "");
    EXPECT_THAT(m_Loops.draws, ElementsAre("disabled 1 0"));
    EXPECT_THAT(CameraMessageListener::Log(),
                ElementsAre("OnPreCull disabled", "OnPreRender disabled", "OnPostRender disabled"));
    EXPECT_EQ(GetRenderManager().GetCurrentCamera(), &other)
        << "the standalone render restores the current camera";

    m_Loops.draws.clear();
    GetRenderManager().RenderCameras(0);
    EXPECT_THAT(m_Loops.draws, ElementsAre("other 1 0"));
}

TEST_F(CameraRenderTest, AStandaloneRenderPutsBackTheWorldMatrixTheViewWouldReset)
{
    // Setting the view resets the world matrix on this device as on GLES, so
    // the saved matrices must come back projection, view, then world.
    Camera& camera = MakeCamera("main");
    // World and view are given different translations, so a matrix that was reset, or restored
    // into the other's place, cannot pass for the right one.
    Matrix4x4f world;
    world.SetTranslate(Vector3f(4.0f, 5.0f, 6.0f));
    Matrix4x4f view;
    view.SetTranslate(Vector3f(0.0f, 0.0f, -2.0f));
    m_Device.SetViewMatrix(view.GetPtr());
    m_Device.SetWorldMatrix(world.GetPtr());
    camera.StandaloneRender(kRenderSetTargetAndViewport, nullptr, "");
    EXPECT_THAT((std::vector<float>(m_Device.GetWorldMatrix(), m_Device.GetWorldMatrix() + 16)),
                ElementsAreArray(world.GetPtr(), 16));
    EXPECT_THAT((std::vector<float>(m_Device.GetViewMatrix(), m_Device.GetViewMatrix() + 16)),
                ElementsAreArray(view.GetPtr(), 16));
}

// A replacement shader silences the messages around rendering but not the one around culling, so
// OnPreCull is still expected. The shader pointer and the tag's ID must arrive at the loops
// unchanged, and an empty tag arrives as -1.
TEST_F(CameraRenderTest, AReplacementShaderRenderSendsNoRenderMessages)
{
    Camera& camera = MakeCamera("main");
    int token = 0; // never looked into: the loops receive it
    Shader* replacement = reinterpret_cast<Shader*>(&token);
    camera.StandaloneRender(kRenderSetTargetAndViewport, replacement, "RenderType");
    EXPECT_THAT(CameraMessageListener::Log(), ElementsAre("OnPreCull main"));
    EXPECT_THAT(m_Loops.draws, ElementsAre("main 1 0"));
    EXPECT_EQ(m_Loops.lastReplacementShader, replacement);
    EXPECT_EQ(m_Loops.lastReplacementTag, GetShaderTagID("RenderType"));

    camera.StandaloneRender(kRenderSetTargetAndViewport, replacement, "");
    EXPECT_EQ(m_Loops.lastReplacementTag, -1) << "no tag";
}

TEST_F(CameraRenderTest, AnEmptyViewportNeitherSendsOnPreCullNorDraws)
{
    struct Case
    {
        Rectf viewport;
        bool draws;
    };
    // The third rectangle starts at the right edge, x = 1, so nothing of its 0.5 width lies on the
    // target. The last two bracket the smallest width that counts: 0.00001 is treated as empty and
    // 0.00002 is drawn.
    const Case cases[] = {
        {Rectf{0.0f, 0.0f, 0.0f, 1.0f}, false},    {Rectf{0.0f, 0.0f, 1.0f, 0.0f}, false},
        {Rectf{1.0f, 0.0f, 0.5f, 1.0f}, false},    {Rectf{0.0f, 0.0f, 0.00001f, 1.0f}, false},
        {Rectf{0.0f, 0.0f, 0.00002f, 1.0f}, true},
    };
    Camera& camera = MakeCamera("main");
    for (const Case& c : cases)
    {
        camera.SetNormalizedViewportRect(c.viewport);
        CameraMessageListener::Log().clear();
        m_Loops.draws.clear();
        GetRenderManager().RenderCameras(0);
        EXPECT_EQ(!CameraMessageListener::Log().empty(), c.draws) << c.viewport.width;
        EXPECT_EQ(m_Loops.draws.size(), c.draws ? 1u : 0u) << c.viewport.width;
    }
}

TEST_F(CameraRenderTest, VelocityIsTheMotionBetweenRendersPerSecond)
{
    SetRenderingTimeSource(&TenthOfASecond);
    Camera& camera = MakeCamera("main");
    Transform& transform = camera.GetGameObject().GetTransform();
    // The first render only gives the velocity a position to start from. Moving from x = 2 to x =
    // 3 in a tenth of a second then gives (3 - 2) * 10 = 10, and a third render without a move
    // gives exactly 0.
    transform.SetPosition(Vector3f(2.0f, 0.0f, 0.0f));
    GetRenderManager().RenderCameras(0);
    transform.SetPosition(Vector3f(3.0f, 0.0f, 0.0f));
    GetRenderManager().RenderCameras(0);
    EXPECT_NEAR(camera.GetVelocity().x, 10.0f, 1e-4f);
    EXPECT_EQ(camera.GetVelocity().y, 0.0f);
    GetRenderManager().RenderCameras(0);
    EXPECT_EQ(camera.GetVelocity().x, 0.0f) << "standing still";
}

// The scripting side's "OnRenderObject" call: logged, then the test's code.
std::function<void(Behaviour&)> g_OnRenderObject;
// The hook is set with a plain function's address, which cannot capture a test's locals, so the
// test-specific part goes through the global std::function. Logging comes first, so a call is on
// record even when that code changes the list.
void CallOnRenderObject(Behaviour& behaviour)
{
    CameraMessageListener::Log().push_back(std::string("OnRenderObject ") +
                                           behaviour.GetGameObject().GetName());
    if (g_OnRenderObject)
        g_OnRenderObject(behaviour);
}

TEST_F(CameraRenderTest, RenderObjectBehavioursAreCalledOnceAfterEachCameraAndMayLeaveOrJoinMeanwhile)
{
    SetRenderObjectCallFunction(&CallOnRenderObject);
    Camera& main = MakeCamera("main");
    // Cameras stand in for script behaviours: the list only needs a behaviour.
    Camera& first = MakeCamera("first");
    Camera& second = MakeCamera("second");
    Camera& late = MakeCamera("late");
    // Disabled, these three neither render nor send camera messages, and the log holds only the
    // main camera's messages and the OnRenderObject calls.
    for (Camera* camera : {&first, &second, &late})
        camera->SetEnabled(false);
    BehaviourListNode firstNode(&first);
    BehaviourListNode secondNode(&second);
    BehaviourListNode lateNode(&late);
    GetRenderManager().AddOnRenderObjectBehaviour(firstNode);
    GetRenderManager().AddOnRenderObjectBehaviour(secondNode);
    // The first leaves and lets the late one join during its own call.
    g_OnRenderObject = [&](Behaviour& behaviour)
    {
        if (&behaviour != &first)
            return;
        // The running behaviour unlinks its own node, so the walk must not depend on that node to
        // find the next one. The late node joins after this frame's entries were fixed and waits
        // for the next frame. There it comes before the second, whose node returned to the list
        // later, on its own turn.
        firstNode.RemoveFromList();
        GetRenderManager().AddOnRenderObjectBehaviour(lateNode);
    };

    GetRenderManager().RenderCameras(0);
    EXPECT_THAT(CameraMessageListener::Log(),
                ElementsAre("OnPreCull main", "OnPreRender main", "OnPostRender main", "OnRenderObject first",
                            "OnRenderObject second"));
    CameraMessageListener::Log().clear();
    GetRenderManager().RenderCameras(0);
    EXPECT_THAT(CameraMessageListener::Log(),
                ElementsAre("OnPreCull main", "OnPreRender main", "OnPostRender main", "OnRenderObject late",
                            "OnRenderObject second"))
        << "the one that joined was linked before the second went back to the list";

    // The late one unlinks the second before its turn.
    g_OnRenderObject = [&](Behaviour& behaviour)
    {
        // The late behaviour now comes first, so the second is unlinked while still waiting for
        // its call in this same frame, and the call must not happen.
        if (&behaviour == &late)
            secondNode.RemoveFromList();
    };
    CameraMessageListener::Log().clear();
    GetRenderManager().RenderCameras(0);
    EXPECT_THAT(CameraMessageListener::Log(), ElementsAre("OnPreCull main", "OnPreRender main",
                                                          "OnPostRender main", "OnRenderObject late"));

    int token = 0;
    CameraMessageListener::Log().clear();
    main.StandaloneRender(kRenderSetTargetAndViewport, reinterpret_cast<Shader*>(&token), "");
    EXPECT_THAT(CameraMessageListener::Log(), ElementsAre("OnPreCull main"))
        << "a replacement-shader render calls none";
    g_OnRenderObject = nullptr;
    SetRenderObjectCallFunction(nullptr);
}

TEST_F(CameraRenderTest, TheEnabledGUILayerDrawsAfterTheCameraBeforeItsLastCommandBuffers)
{
    // The hooks below are set from lambdas without captures, so they can reach the local vector
    // only through a static pointer.
    static std::vector<std::string>* s_Order = nullptr;
    std::vector<std::string> order;
    s_Order = &order;
    SetGUILayerRenderFunction(
        [](Behaviour& layer, Camera& camera)
        {
            s_Order->push_back(std::string("layer ") + layer.GetGameObject().GetName() + " over " +
                               camera.GetGameObject().GetName());
        });
    SetCommandBufferExecuteFunction([](RenderingCommandBuffer& buffer, GlobalShaderState&)
                                    { s_Order->push_back(buffer.GetName()); });
    Camera& camera = MakeCamera("main");
    TestGUILayer& layer =
        *static_cast<TestGUILayer*>(AddComponent(camera.GetGameObject(), ClassID::GUILayer));
    RenderingCommandBuffer* last = RenderingCommandBuffer::Create("last");
    camera.GetCommandBuffers().Add(kCameraEventAfterEverything, last);
    // Gives up the reference that Create returned. The camera's list keeps its own, and the buffer
    // goes on executing in the renders that follow.
    last->Release();
    m_Loops.onRender = [&] { order.push_back("scene"); };

    GetRenderManager().RenderCameras(0);
    EXPECT_THAT(order, ElementsAre("scene", "layer main over main", "last"));

    order.clear();
    layer.SetEnabled(false);
    GetRenderManager().RenderCameras(0);
    EXPECT_THAT(order, ElementsAre("scene", "last")) << "a disabled layer draws nothing";

    order.clear();
    // The layer is enabled again, so its absence from the next render can come only from the
    // replacement shader.
    layer.SetEnabled(true);
    int token = 0;
    camera.StandaloneRender(kRenderSetTargetAndViewport, reinterpret_cast<Shader*>(&token), "");
    EXPECT_THAT(order, ElementsAre("scene", "last")) << "nor under a replacement shader";

    // The hooks go before the pointer is cleared, because both lambdas write through it without a
    // check.
    SetCommandBufferExecuteFunction(nullptr);
    SetGUILayerRenderFunction(nullptr);
    s_Order = nullptr;
}

TEST_F(CameraRenderTest, ACameraDestroyedByItsOwnCallbacksStopsThereAndTheFrameGoesOn)
{
    struct Case
    {
        const char* message;
        bool drawn; // the doomed camera's scene was drawn before it went
    };
    const Case cases[] = {{"OnPreCull", false}, {"OnPreRender", false}, {"OnPostRender", true}};
    Camera& other = MakeCamera("other");
    other.SetDepth(1);
    for (const Case& c : cases)
    {
        Camera* doomed = &MakeCamera("doomed");
        CameraMessageListener::OnMessage() = [&](const std::string& message, Component& receiver)
        {
            // std::exchange clears the pointer before the destruction begins. Only the camera
            // goes, and its game object stays behind without one, so three objects named "doomed"
            // exist by the end; just the newest has a camera to send messages.
            if (message == c.message && std::string(receiver.GetGameObject().GetName()) == "doomed")
                DestroyObjectWithChecks(std::exchange(doomed, nullptr));
        };
        m_Loops.draws.clear();
        GetRenderManager().RenderCameras(0);
        EXPECT_EQ(doomed, nullptr) << c.message;
        std::vector<std::string> expected;
        // Unlike the earlier destruction test, this one pins the whole draw list: a camera
        // destroyed before its loops ran must leave no entry, and one destroyed in OnPostRender
        // exactly one.
        if (c.drawn)
            expected.push_back("doomed 1 0");
        expected.push_back("other 1 0");
        EXPECT_EQ(m_Loops.draws, expected) << c.message;
        CameraMessageListener::OnMessage() = nullptr;
    }
    m_Loops.draws.clear();
    GetRenderManager().RenderCameras(0);
    EXPECT_THAT(m_Loops.draws, ElementsAre("other 1 0"));
}
} // namespace

// The realtime GI and shadow code reach each render through the culling
// hooks: the GI update after the camera has drawn, the camera's own
// shadow-map cache handed to its loops, cleared after every render and
// destroyed with the camera.
namespace
{
// Global because the hooks' lambdas capture nothing. All of them write to this one list, which
// makes the order between different hooks visible.
std::vector<std::string> g_ModuleCalls;

TEST_F(CameraRenderTest, TheGIUpdateAndTheShadowMapCacheFollowEachRender)
{
    // Only the address matters: it serves as a recognisable cache pointer and is not read as a
    // cache. Being static, it can be named in the lambda without a capture.
    static int s_Cache;
    ShadowMapCache* const cache = reinterpret_cast<ShadowMapCache*>(&s_Cache);
    g_ModuleCalls.clear();
    CullingHooks& hooks = GetCullingHooks();
    hooks.updateRealtimeGIForCamera = [](Camera& camera)
    { g_ModuleCalls.push_back("GI " + std::string(camera.GetGameObject().GetName())); };
    hooks.createShadowMapCache = []
    {
        g_ModuleCalls.push_back("create cache");
        return reinterpret_cast<ShadowMapCache*>(&s_Cache);
    };
    hooks.clearShadowMapCache = [](ShadowMapCache&) { g_ModuleCalls.push_back("clear cache"); };
    hooks.destroyShadowMapCache = [](ShadowMapCache*) { g_ModuleCalls.push_back("destroy cache"); };
    Camera& camera = MakeCamera("main");
    m_Loops.onRender = [] { g_ModuleCalls.push_back("draw"); };

    GetRenderManager().RenderCameras(0);
    EXPECT_EQ(m_Loops.lastShadowMaps, cache);
    GetRenderManager().RenderCameras(0);
    // The object is destroyed while the hooks are still set, so the camera's clean-up is recorded
    // too. In total the cache is created once, cleared after both renders and once more at
    // clean-up, and destroyed last.
    DestroyObjectWithChecks(&camera.GetGameObject());

    hooks.updateRealtimeGIForCamera = nullptr;
    hooks.createShadowMapCache = nullptr;
    hooks.clearShadowMapCache = nullptr;
    hooks.destroyShadowMapCache = nullptr;
    m_Loops.onRender = nullptr;
    // The camera's clean-up gives its temporaries back once more before it goes.
    EXPECT_THAT(g_ModuleCalls, ElementsAre("create cache", "draw", "GI main", "clear cache", "draw",
                                           "GI main", "clear cache", "clear cache", "destroy cache"));
}

// Destroying a game object cleans its components up at once and frees them
// later on the batch-delete worker, while the main thread goes on with the
// frame. A camera destroyed by its own messages must have told its passes,
// given up its render loop and destroyed its shadow maps before the
// destruction returns: the frame must not go on rendering it, and the worker
// must find nothing of the main thread's to let go of.
TEST_F(CameraRenderTest, ACameraFreedOnTheBatchDeleteWorkerLetsGoOfItsRenderingBeforeTheDestructionReturns)
{
    struct Case
    {
        const char* message;
        bool drawn; // the doomed camera's scene was drawn before it went
    };
    const Case cases[] = {{"OnPreCull", false}, {"OnPreRender", false}, {"OnPostRender", true}};
    static int s_Cache;
    CullingHooks& hooks = GetCullingHooks();
    hooks.createShadowMapCache = [] { return reinterpret_cast<ShadowMapCache*>(&s_Cache); };
    hooks.destroyShadowMapCache = [](ShadowMapCache*) { g_ModuleCalls.push_back("destroy cache"); };
    GetRenderLoopHooks().deleteRenderLoop = [](RenderLoop*) { g_ModuleCalls.push_back("give up loop"); };
    Camera& other = MakeCamera("other");
    other.SetDepth(1);
    for (const Case& c : cases)
    {
        // Created before the doomed camera in each pass, so it covers the camera's whole life,
        // including both frames and the destruction.
        HeldBatchDeleteWorker worker;
        GameObject* doomed = &MakeCamera("doomed").GetGameObject();
        // An ordinary frame first gives the camera a render loop and a shadow-map cache. Without
        // it, a camera destroyed in OnPreCull would have nothing to give up, and the expected
        // calls would not appear.
        GetRenderManager().RenderCameras(0);
        CameraMessageListener::OnMessage() = [&](const std::string& message, Component& receiver)
        {
            // Here the whole game object is destroyed, including the listener whose message is
            // running. With the pointer already null, no later receiver can match.
            if (message == c.message && &receiver.GetGameObject() == doomed)
                DestroyObjectWithChecks(std::exchange(doomed, nullptr));
        };
        g_ModuleCalls.clear();
        m_Loops.draws.clear();
        GetRenderManager().RenderCameras(0);
        CameraMessageListener::OnMessage() = nullptr;
        ASSERT_EQ(doomed, nullptr) << c.message;
        std::vector<std::string> expected;
        if (c.drawn)
            expected.push_back("doomed 1 0");
        expected.push_back("other 1 0");
        EXPECT_EQ(m_Loops.draws, expected) << c.message;
        // The same two calls, in this order, are expected whichever message did it. The other
        // camera also owns a loop and a cache but survives the frame, so it adds nothing.
        EXPECT_THAT(g_ModuleCalls, ElementsAre("give up loop", "destroy cache")) << c.message;
    }
    hooks.createShadowMapCache = nullptr;
    hooks.destroyShadowMapCache = nullptr;
}
} // namespace

namespace
{
class CameraTargetChangeTest : public CameraRenderTest
{
protected:
    void RegisterExtraClasses() override
    {
        // The override replaces the base version, so the camera classes have to be registered
        // through it before the textures are added.
        CameraRenderTest::RegisterExtraClasses();
        RegisterTextureClasses();
    }
    void SetUp() override
    {
        // The capabilities are set before the base set-up, so everything created from there on
        // sees a device that supports render textures up to 1024 wide.
        m_Caps->hasRenderTextures = true;
        m_Caps->maxRenderTextureSize = 1024;
        CameraRenderTest::SetUp();
    }

    RenderTexture& MakeTarget(const char* name, int width, int height)
    {
        RenderTexture& texture = Produce<RenderTexture>();
        texture.SetName(name);
        texture.SetWidth(width);
        texture.SetHeight(height);
        // EXPECT rather than ASSERT, since ASSERT returns without a value and so cannot be used in
        // a function that returns a reference. A failure is reported and the texture is still
        // handed back.
        EXPECT_TRUE(texture.Create());
        return texture;
    }
    std::vector<int> Viewport() const
    {
        const int* rect = m_Device.GetViewport();
        return {rect[0], rect[1], rect[2], rect[3]};
    }

    ScopedGraphicsCaps m_Caps;
};

// Renders look their camera's target up many times; a script's OnPreRender
// (of the camera itself or of a camera it renders from there) may point the
// camera elsewhere, destroy the texture earlier renders found, make another
// target active or change the camera's rectangle.
TEST_F(CameraTargetChangeTest, WhatOnPreRenderDoesToTheTargetIsWhereTheCameraDraws)
{
    struct Case
    {
        const char* change;
        bool fromInnerCamera;
        const char* drawnInto;
        std::vector<int> viewport;
    };
    // The viewport follows the target finally used: 32 by 16 for the second texture, 64 by 64 for
    // the first, and 64 * 0.5 = 32 each way when the rectangle is halved. Making another target
    // active does not change the camera's own target, so that case still ends in the first.
    const Case cases[] = {
        {"another texture", false, "second", {0, 0, 32, 16}},
        {"none", false, "back buffer", {0, 0, 0, 0}},
        {"destroyed", false, "back buffer", {0, 0, 0, 0}},
        {"another texture", true, "second", {0, 0, 32, 16}},
        {"destroyed", true, "back buffer", {0, 0, 0, 0}},
        {"nothing", true, "first", {0, 0, 64, 64}},
        {"another active target", false, "first", {0, 0, 64, 64}},
        {"rect halved", false, "first", {0, 0, 32, 32}},
    };
    for (const Case& c : cases)
    {
        const std::string label = std::string(c.change) + (c.fromInnerCamera ? " by an inner camera" : "");
        Camera& camera = MakeCamera("main");
        Camera* inner = c.fromInnerCamera ? &MakeCamera("inner") : nullptr;
        // Disabled, the inner camera renders only when the callback asks it to.
        if (inner != nullptr)
            inner->SetEnabled(false);
        RenderTexture* first = &MakeTarget("first", 64, 64);
        RenderTexture& second = MakeTarget("second", 32, 16);
        camera.SetTargetTexture(first->GetInstanceID());
        // This render makes the camera find its target once before anything changes. A lookup kept
        // from here and wrongly reused later would then show as a draw into "first".
        CullAndRender(camera);
        ASSERT_EQ(m_Loops.drawTargets.back(), "first") << label;

        bool changed = false;
        CameraMessageListener::OnMessage() = [&](const std::string& message, Component& receiver)
        {
            const bool changer = &receiver.GetGameObject() ==
                                 (inner != nullptr ? &inner->GetGameObject() : &camera.GetGameObject());
            // With an inner camera the handler runs nested: the main camera's OnPreRender starts
            // the inner render, whose own OnPreRender enters this handler again and makes the
            // change. Back in the outer call, changer is false, so nothing more happens.
            if (message == "OnPreRender" && &receiver.GetGameObject() == &camera.GetGameObject() &&
                inner != nullptr && !changed)
                inner->StandaloneRender(kRenderSetTargetAndViewport, nullptr, "");
            if (message != "OnPreRender" || !changer || changed)
                return;
            // Set even when no branch below matches. The "nothing" case relies on that: there the
            // inner render alone must not divert the main camera from its target.
            changed = true;
            if (std::string(c.change) == "another texture")
                camera.SetTargetTexture(second.GetInstanceID());
            else if (std::string(c.change) == "none")
                camera.SetTargetTexture(0);
            else if (std::string(c.change) == "another active target")
                RenderTexture::SetActive(&second, 0, -1, 0);
            else if (std::string(c.change) == "rect halved")
                camera.SetNormalizedViewportRect(Rectf{0.0f, 0.0f, 0.5f, 0.5f});
            else if (std::string(c.change) == "destroyed")
            {
                // The camera still holds the instance ID of the destroyed texture and is expected
                // to fall back to the back buffer. Clearing the pointer makes the clean-up at the
                // end of the pass skip it.
                DestroyObjectWithChecks(first);
                first = nullptr;
            }
        };
        m_Loops.drawTargets.clear();
        CullAndRender(camera);
        CameraMessageListener::OnMessage() = nullptr;
        // Without this check, a callback that never ran could let the cases that expect "first"
        // pass for no reason.
        ASSERT_TRUE(changed) << label;
        ASSERT_FALSE(m_Loops.drawTargets.empty()) << label;
        // An inner camera's draw is recorded as well, but earlier, so the last entry belongs to
        // the main camera. In the render after this one the callback is gone, and exactly one draw
        // is expected.
        EXPECT_EQ(m_Loops.drawTargets.back(), c.drawnInto) << label;
        EXPECT_EQ(Viewport(), c.viewport) << label;
        m_Loops.drawTargets.clear();
        CullAndRender(camera);
        EXPECT_THAT(m_Loops.drawTargets, ElementsAre(c.drawnInto)) << label << ": the next frame";

        // The cameras go before the textures, so no camera is left pointing at a texture destroyed
        // during clean-up.
        DestroyObjectWithChecks(&camera.GetGameObject());
        if (inner != nullptr)
            DestroyObjectWithChecks(&inner->GetGameObject());
        if (first != nullptr)
            DestroyObjectWithChecks(first);
        DestroyObjectWithChecks(&second);
    }
}
} // namespace
