#include "Runtime/BaseClasses/AddComponent.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/RenderingTime.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "tests/support/CameraRenderDoubles.h"
#include "tests/support/HierarchyTestFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
constexpr const char* kReentrantRender =
    "Attempting to render from a camera that is currently rendering. Create a "
    "copy of the camera (Camera.CopyFrom) if you wish to do this.";
constexpr const char* kRecursiveCull = "Recursive culling with the same camera is not possible.";

// A clock whose frames last a tenth of a second.
RenderingTime TenthOfASecond()
{
    RenderingTime time;
    time.deltaTime = 0.1f;
    time.invDeltaTime = 10.0f;
    return time;
}

class CameraRenderTest : public HierarchyTest
{
protected:
    void RegisterExtraClasses() override
    {
        RegisterCameraClasses();
        RegisterEngineClassOf<CameraMessageListener>();
    }
    void SetUp() override
    {
        SetGfxDevice(&m_Device);
        HierarchyTest::SetUp();
        CreateRenderManager();
        CreateRendererScene();
        CameraMessageListener::Log().clear();
        CameraMessageListener::OnMessage() = nullptr;
    }
    void TearDown() override
    {
        CameraMessageListener::OnMessage() = nullptr;
        HierarchyTest::TearDown();
        DestroyRendererScene();
        DestroyRenderManager();
        SetRenderingTimeSource(nullptr);
        SetGfxDevice(nullptr);
    }

    // A camera whose game object also listens to the camera messages.
    Camera& MakeCamera(const char* name)
    {
        GameObject& gameObject = MakeObject(name, Listener::kNone);
        gameObject.AddComponentInternal(&Produce<CameraMessageListener>());
        Camera* camera = static_cast<Camera*>(AddComponent(gameObject, ClassID::Camera));
        camera->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        return *camera;
    }

    static void CullAndRender(Camera& camera)
    {
        CullResults results;
        camera.Cull(results);
        camera.Render(results, GetGlobalShaderState(), nullptr, kRenderSetTargetAndViewport);
    }

    RecordingGfxDevice m_Device;
    RenderLoopRecorder m_Loops;
};

TEST_F(CameraRenderTest, EveryEnabledCameraIsCulledAndDrawnEachFrame)
{
    Camera& main = MakeCamera("main");
    MakeCamera("overlay").SetDepth(1);
    main.SetRenderingPathSetting(kRenderingPathVertexLit);
    GetRenderManager().RenderCameras(0);
    GetRenderManager().RenderCameras(0);
    EXPECT_THAT(m_Loops.draws, ElementsAre("main 0 0", "overlay 1 0", "main 0 0", "overlay 1 0"));
    EXPECT_THAT(CameraMessageListener::Log(),
                ElementsAre("OnPreCull main", "OnPreRender main", "OnPostRender main", "OnPreCull overlay",
                            "OnPreRender overlay", "OnPostRender overlay", "OnPreCull main",
                            "OnPreRender main", "OnPostRender main", "OnPreCull overlay",
                            "OnPreRender overlay", "OnPostRender overlay"));
    EXPECT_EQ(m_Loops.releases, 4) << "each render gives its temporaries back";
}

TEST_F(CameraRenderTest, ACameraRenderingItselfFromOnPostRenderIsRefusedAndTheOuterRenderCompletes)
{
    Camera& camera = MakeCamera("main");
    int postRenders = 0;
    CameraMessageListener::OnMessage() = [&](const std::string& message, Component&)
    {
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
    EXPECT_THAT(log.Take(), IsEmpty());
}

TEST_F(CameraRenderTest, ACameraCullingItselfFromOnPreCullIsRefused)
{
    Camera& camera = MakeCamera("main");
    int preCulls = 0;
    CameraMessageListener::OnMessage() = [&](const std::string& message, Component&)
    {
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
    transform.SetPosition(Vector3f(2.0f, 0.0f, 0.0f));
    GetRenderManager().RenderCameras(0);
    transform.SetPosition(Vector3f(3.0f, 0.0f, 0.0f));
    GetRenderManager().RenderCameras(0);
    EXPECT_NEAR(camera.GetVelocity().x, 10.0f, 1e-4f);
    EXPECT_EQ(camera.GetVelocity().y, 0.0f);
    GetRenderManager().RenderCameras(0);
    EXPECT_EQ(camera.GetVelocity().x, 0.0f) << "standing still";
}
} // namespace
