/*
 * Checks which depth textures a camera renders, how command buffers and image filters fit around
 * them, and that temporaries go back to the pool. Cameras come from MakeCamera and are rendered
 * through the render manager, through StandaloneRender or by calling a single step.
 * RenderLoopRecorder notes depth passes and main draws, and EventRecorder stamps each command
 * buffer run with those counts, which turns the order of events into plain strings to compare.
 * Several hooks are global function pointers, so the tests that install them must also clear them.
 */
#include "Runtime/BaseClasses/AddComponent.h"
#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/CullingHooks.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderQuality.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/RenderingCommandBuffer.h"
#include "Runtime/Camera/TemporaryRenderTexturePool.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/RenderTextureFormat.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/SavedProperties.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TextureClasses.h"
#include "tests/support/CameraRenderDoubles.h"
#include "tests/support/HierarchyTestFixture.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
class CameraDepthTextureTest : public HierarchyTest
{
protected:
    void RegisterExtraClasses() override
    {
        RegisterCameraClasses();
        RegisterTextureClasses();
    }
    // Render textures and the depth format start out supported; WhatEachPathAndDeviceRequests
    // switches them off case by case.
    void SetUp() override
    {
        SetGfxDevice(&m_Device);
        m_Caps->hasRenderTextures = true;
        m_Caps->maxRenderTextureSize = 4096;
        m_Caps->npotRenderTextureSupport = 2;
        m_Caps->supportsRenderTextureFormat[kRTFormatARGB32] = true;
        m_Caps->supportsRenderTextureFormat[kRTFormatDepth] = true;
        HierarchyTest::SetUp();
        CreateRenderManager();
        CreateRendererScene();
        CreateTemporaryRenderTexturePool();
    }
    // The objects are torn down before the renderer scene and render manager they may be
    // registered with, and the device stays set until the pool has let go of its textures.
    void TearDown() override
    {
        GetTemporaryRenderTexturePool()->Cleanup();
        DestroyTemporaryRenderTexturePool();
        HierarchyTest::TearDown();
        DestroyRendererScene();
        DestroyRenderManager();
        SetGfxDevice(nullptr);
    }

    // Sized by a target of 64 x 32 (there is no screen), so it renders off-screen.
    Camera& MakeCamera(uint32_t depthTextureMode)
    {
        GameObject& gameObject = MakeObject("camera", Listener::kNone);
        Camera& camera = *static_cast<Camera*>(AddComponent(gameObject, ClassID::Camera));
        camera.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        // No render texture is made for the ID 12345. Having a target makes the camera an
        // off-screen one, but there is nothing behind it, so its draws land in the back buffer.
        // The size has to be given by hand for the same reason.
        camera.SetTargetTexture(12345);
        camera.SetTargetTextureSize(64, 32);
        camera.SetDepthTextureMode(depthTextureMode);
        return camera;
    }

    // Reads a texture back from the global property sheet, the way a shader would find it. A
    // result of 0 means either that the property was never set or that it holds no texture.
    static TextureID GlobalTexture(const char* name)
    {
        const ShaderPropertySheet& sheet = *GetGlobalShaderState().properties;
        const int offset = sheet.FindPropertyOffset(FastPropertyName(name), ShaderPropertySheet::kTexture);
        return offset < 0 ? 0 : sheet.GetTextureValue(offset).texture.textureID;
    }

    ScopedGraphicsCaps m_Caps;
    RecordingGfxDevice m_Device;
    RenderLoopRecorder m_Loops;
};

// The depth pass has to come before the main pass, and its texture must be bound under both global
// names. The pool count is 0 afterwards although the globals still name the texture.
TEST_F(CameraDepthTextureTest, ModeOneOnAForwardCameraRendersCameraDepthTextureIntoTheGlobalTexture)
{
    MakeCamera(kDepthTextureDepth);
    GetRenderManager().RenderOffscreenCameras();
    ASSERT_THAT(m_Loops.depthPasses, ElementsAre("depth into Camera DepthTexture 64x32 0"));
    ASSERT_EQ(m_Loops.depthTargets.size(), 1u);
    RenderTexture& texture = *m_Loops.depthTargets[0];
    EXPECT_EQ(texture.GetColorFormat(), kRTFormatDepth);
    EXPECT_EQ(texture.GetSettings().m_FilterMode, 0) << "point filtered";
    EXPECT_EQ(GlobalTexture("_CameraDepthTexture"), MakeTexturePropertySource(texture).textureID);
    EXPECT_EQ(GlobalTexture("_LastCameraDepthTexture"), MakeTexturePropertySource(texture).textureID);
    EXPECT_THAT(m_Loops.draws, ElementsAre("camera 1 0")) << "then the main pass";
    EXPECT_EQ(GetTemporaryRenderTexturePool()->GetInUseCount(), 0u) << "given back after the render";

    // The first frame gave its texture back, so a request for the same size and format gets that
    // object again instead of a new one.
    GetRenderManager().RenderOffscreenCameras();
    EXPECT_EQ(m_Loops.depthTargets[1], &texture) << "the next frame reuses it";
}

// Does nothing when called; having it in the list is enough to make the camera build a filter
// chain. Its address, together with the component, picks out the entry to remove.
void NoFilter(Component*, RenderTexture*, RenderTexture*) {}

TEST_F(CameraDepthTextureTest, ACameraWithImageFiltersDrawsIntoTheChainsTarget)
{
    Camera& camera = MakeCamera(0);
    camera.SetClearFlags(kClearSolidColor);
    GetRenderManager().RenderOffscreenCameras();
    camera.GetImageFilters().AddImageFilter(ImageFilter{&camera, &NoFilter, false, false});
    GetRenderManager().RenderOffscreenCameras();
    EXPECT_THAT(m_Loops.draws, ElementsAre("camera 1 0", "camera 1 0"));
    EXPECT_THAT(m_Loops.drawTargets, ElementsAre("back buffer", "ImageEffects Temp"))
        << "without filters straight into the (here missing) target texture, with them into the chain";
    camera.GetImageFilters().RemoveImageFilter(&camera, &NoFilter);
}

// Calls RequestDepthTextures alone, without culling or a draw, to see which passes a mode, a path
// and a device lead to.
TEST_F(CameraDepthTextureTest, WhatEachPathAndDeviceRequests)
{
    struct Case
    {
        uint32_t mode;
        int32_t path;
        bool renderTextures;
        bool depthFormat;
        const char* expected; // the passes run, in order
    };
    // Depth on a forward path needs both render textures and the depth format; losing either one
    // yields no pass. Deferred shading answers a request for depth and normals with a plain depth
    // pass, and deferred lighting runs one even with mode 0.
    const Case cases[] = {
        {0, kRenderingPathForward, true, true, ""},
        {kDepthTextureDepth, kRenderingPathForward, false, true, ""},
        {kDepthTextureDepth, kRenderingPathForward, true, false, ""},
        {kDepthTextureDepthNormals, kRenderingPathDeferredShading, true, true, "depth "},
        {0, kRenderingPathDeferredLighting, true, true, "depth "},
    };
    Camera& camera = MakeCamera(0);
    // RenderOffscreenCameras is bypassed here, so the current camera is set by hand.
    GetRenderManager().SetCurrentCamera(&camera);
    for (const Case& c : cases)
    {
        m_Caps->hasRenderTextures = c.renderTextures;
        m_Caps->supportsRenderTextureFormat[kRTFormatDepth] = c.depthFormat;
        camera.SetDepthTextureMode(c.mode);
        m_Loops.depthPasses.clear();
        // Filled in by hand in place of real culling; isValid and the path are what the request is
        // given to work from.
        CullResults results;
        results.isValid = true;
        results.renderingPath = c.path;
        camera.RequestDepthTextures(results, GetGlobalShaderState());
        std::string passes;
        // Keeps the first word of each pass, so "depth into Camera DepthTexture 64x32 0" adds
        // "depth " to the result.
        for (const std::string& pass : m_Loops.depthPasses)
            passes += pass.substr(0, pass.find(' ')) + " ";
        EXPECT_EQ(passes, c.expected) << c.mode << " " << c.path;
        // There is no render here to end and return the textures, so each case does it itself;
        // otherwise they would stay in use into the next one.
        camera.ReleaseTemporaries(&results);
    }
}

// Command buffers that record, when they run, their name with the depth
// passes and main draws done so far; "Blur" takes a temporary each time.
class EventRecorder
{
public:
    // The execute hook is a plain function pointer and carries no object, so Run finds its
    // recorder through Instance(). The instance is stored before the hook is installed, so Run
    // cannot meet a null one. Only one recorder can be active at a time.
    explicit EventRecorder(const RenderLoopRecorder& loops) : m_Loops(loops)
    {
        Instance() = this;
        SetCommandBufferExecuteFunction(&Run);
    }
    // Undone in reverse: the hook goes first, then the instance it relies on.
    ~EventRecorder()
    {
        SetCommandBufferExecuteFunction(nullptr);
        Instance() = nullptr;
    }
    // A copy's destructor would remove the hook while the first recorder still needs it.
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    // Adds a buffer of the name at the event; the camera holds the only reference.
    static RenderingCommandBuffer& Attach(Camera& camera, int event, const char* name)
    {
        // Create hands over a reference and Add lets the camera keep one, so the creator's is
        // released. The returned C++ reference is therefore good only while the camera holds the
        // buffer.
        RenderingCommandBuffer* buffer = RenderingCommandBuffer::Create(name);
        camera.GetCommandBuffers().Add(event, buffer);
        buffer->Release();
        return *buffer;
    }

    std::vector<std::string> runs;
    // Overwritten by each run, so after a render it tells how many pool textures were in use at
    // the last buffer.
    size_t heldWhileRunning = 0;
    // Destroyed by a buffer named "Destroy".
    Camera* doomed = nullptr;

private:
    // The entry is written before the buffer acts, so its counts describe what came before it, and
    // a buffer that destroys its camera is still on record.
    static void Run(RenderingCommandBuffer& buffer, GlobalShaderState&)
    {
        EventRecorder& self = *Instance();
        self.runs.push_back(std::string(buffer.GetName()) + " " +
                            std::to_string(self.m_Loops.depthPasses.size()) + " " +
                            std::to_string(self.m_Loops.draws.size()));
        // The pointer is cleared before the camera is destroyed, so a second "Destroy" run cannot
        // destroy it twice. Tests also read the null as proof that the buffer ran.
        if (std::string(buffer.GetName()) == "Destroy" && self.doomed != nullptr)
            DestroyObjectWithChecks(std::exchange(self.doomed, nullptr));
        if (std::string(buffer.GetName()) == "Blur")
            buffer.AddTemporary(7, GetTemporaryRenderTexturePool()->GetTempBuffer(
                                       16, 16, 0, kRTFormatARGB32, 0, kTempReadWriteLinear, 1));
        self.heldWhileRunning = GetTemporaryRenderTexturePool()->GetInUseCount();
    }
    static EventRecorder*& Instance()
    {
        static EventRecorder* instance = nullptr;
        return instance;
    }
    const RenderLoopRecorder& m_Loops;
};

// The buffers are attached out of order and must still run by event. The one for depth with
// normals must not run at all, because the camera asked for depth alone.
TEST_F(CameraDepthTextureTest, CommandBuffersRunAroundTheDepthTextureAndAfterEverythingElse)
{
    EventRecorder events(m_Loops);
    Camera& camera = MakeCamera(kDepthTextureDepth);
    EventRecorder::Attach(camera, kCameraEventAfterEverything, "Last");
    EventRecorder::Attach(camera, kCameraEventBeforeDepthTexture, "BeforeDepth");
    RenderingCommandBuffer& blur = EventRecorder::Attach(camera, kCameraEventAfterDepthTexture, "Blur");
    EventRecorder::Attach(camera, kCameraEventBeforeDepthNormalsTexture, "NoNormalsAsked");

    GetRenderManager().RenderOffscreenCameras();
    // "<buffer> <depth passes> <main draws>" at each run.
    EXPECT_THAT(events.runs, ElementsAre("BeforeDepth 0 0", "Blur 1 0", "Last 1 1"));
    // The count was taken in "Last", the final buffer: one depth texture plus the texture that
    // "Blur" took.
    EXPECT_EQ(events.heldWhileRunning, 2u)
        << "the depth texture and the buffer's temporary during the render";
    EXPECT_EQ(GetTemporaryRenderTexturePool()->GetInUseCount(), 0u)
        << "what the buffer took is given back when the camera has rendered";
    EXPECT_THAT(blur.GetTemporaries(), IsEmpty());

    // The runs are cleared but the pass counters are not, so the second render starts from one
    // depth pass and one draw: "BeforeDepth 1 1", then "Blur 2 1" after the new depth pass, then
    // "Last 2 2".
    camera.SetEnabled(false);
    events.runs.clear();
    camera.StandaloneRender(kRenderSetTargetAndViewport, nullptr, "");
    EXPECT_THAT(events.runs, ElementsAre("BeforeDepth 1 1", "Blur 2 1", "Last 2 2"))
        << "a disabled camera rendered on demand runs them too";
    EXPECT_EQ(GetTemporaryRenderTexturePool()->GetInUseCount(), 0u);
}

TEST_F(CameraDepthTextureTest, AStandaloneRenderLeavesTheDepthTexturesOfTheRenderAroundIt)
{
    ShaderPropertySheet& globals = *GetGlobalShaderState().properties;
    // Plays the part of a render already under way: 77 is the depth texture it has bound, which
    // the nested render must put back.
    globals.SetTextureById(FastPropertyName("_CameraDepthTexture"), 77, 2);
    Camera& camera = MakeCamera(kDepthTextureDepth);
    TextureID seenInside = 0;
    // Sampled during the main draw, because the global no longer holds the camera's own texture
    // once StandaloneRender returns.
    m_Loops.onRender = [&] { seenInside = GlobalTexture("_CameraDepthTexture"); };

    camera.StandaloneRender(kRenderSetTargetAndViewport, nullptr, "");
    ASSERT_EQ(m_Loops.depthTargets.size(), 1u);
    EXPECT_EQ(seenInside, MakeTexturePropertySource(*m_Loops.depthTargets[0]).textureID)
        << "the camera draws with its own";
    EXPECT_EQ(GlobalTexture("_CameraDepthTexture"), 77) << "and puts back the one it found";
    EXPECT_EQ(GlobalTexture("_CameraDepthNormalsTexture"), 0);
    EXPECT_EQ(GlobalTexture("_LastCameraDepthTexture"), seenInside) << "the last camera's stays";
}

// Each call as "<source> -> <destination>", by name ("back buffer" for none).
std::vector<std::string> g_FilterCalls;
void RecordFilter(Component*, RenderTexture* source, RenderTexture* destination)
{
    const auto name = [](RenderTexture* texture)
    { return texture != nullptr ? std::string(texture->GetName()) : std::string("back buffer"); };
    g_FilterCalls.push_back(name(source) + " -> " + name(destination));
}

// Installed as the quality source to ask for four samples; the multisampled case also needs
// hasMultiSample on the device.
bool FourSamples(RenderQuality& quality)
{
    quality.antiAliasing = 4;
    return true;
}

// The filter sees the same call in both cases, from a temporary to the screen. What differs is how
// the scene gets into that temporary: drawn there directly, or grabbed at 64 x 32 from the back
// buffer.
TEST_F(CameraDepthTextureTest, ACamerasFinalFilterReadsTheSceneAndWritesTheScreen)
{
    Camera& camera = MakeCamera(0); // its target is missing: it draws to the screen
    camera.SetClearFlags(kClearSolidColor);
    camera.GetImageFilters().AddImageFilter(ImageFilter{&camera, &RecordFilter, false, false});
    GetRenderManager().SetCurrentCamera(&camera);
    struct Case
    {
        bool multisampled;
        const char* drawnInto;
        const char* grab; // the device's grab of the screen, if any
    };
    // Multisampled, the camera draws straight to the screen and the filter
    // reads a copy grabbed from it.
    const Case cases[] = {{false, "ImageEffects Temp", nullptr},
                          {true, "back buffer", "GrabIntoRenderTexture(0, 0, 64, 32)"}};
    for (const Case& c : cases)
    {
        m_Caps->hasMultiSample = c.multisampled;
        SetRenderQualitySource(c.multisampled ? &FourSamples : nullptr);
        g_FilterCalls.clear();
        m_Loops.drawTargets.clear();
        m_Device.calls.clear();
        camera.StandaloneRender(kRenderSetTargetAndViewport, nullptr, "");
        EXPECT_THAT(m_Loops.drawTargets, ElementsAre(c.drawnInto)) << c.multisampled;
        EXPECT_THAT(g_FilterCalls, ElementsAre("ImageEffects Temp -> back buffer")) << c.multisampled;
        const auto grab =
            std::find_if(m_Device.calls.begin(), m_Device.calls.end(),
                         [](const std::string& call) { return call.starts_with("GrabIntoRenderTexture"); });
        // Both sides turn "no grab" into the text "none", so an unexpected grab and a missing one
        // both fail with a readable message.
        EXPECT_EQ(grab != m_Device.calls.end() ? *grab : std::string("none"), c.grab ? c.grab : "none");
        EXPECT_EQ(GetTemporaryRenderTexturePool()->GetInUseCount(), 0u) << "the chain's targets go back";
    }
    // The source is global and would carry four samples into later tests.
    SetRenderQualitySource(nullptr);
    camera.GetImageFilters().RemoveImageFilter(&camera, &RecordFilter);
}

// Each round makes a new camera, since the last one was destroyed, and lets a buffer destroy it
// before the depth pass, after it, or at the very end. Textures taken by "Blur" before and after
// the destruction must all be returned.
TEST_F(CameraDepthTextureTest, ACameraItsCommandBuffersDestroyStopsThereAndGivesItsTexturesBack)
{
    EventRecorder events(m_Loops);
    for (int event :
         {kCameraEventBeforeDepthTexture, kCameraEventAfterDepthTexture, kCameraEventAfterEverything})
    {
        Camera& camera = MakeCamera(kDepthTextureDepth);
        // Both in one list: the walk goes on over a list its owner took away.
        EventRecorder::Attach(camera, event, "Blur");
        EventRecorder::Attach(camera, event, "Destroy");
        EventRecorder::Attach(camera, event, "Blur");
        events.doomed = &camera;
        events.runs.clear();
        GetRenderManager().RenderOffscreenCameras();
        EXPECT_EQ(events.doomed, nullptr) << event;
        // Only the names are compared, because the pass counts in each entry depend on which event
        // is being tried.
        std::string runs;
        for (const std::string& run : events.runs)
            runs += run.substr(0, run.find(' ')) + " ";
        EXPECT_EQ(runs, "Blur Destroy Blur ") << event << ": the list runs to its end";
        EXPECT_EQ(GetTemporaryRenderTexturePool()->GetInUseCount(), 0u) << event;
    }
}

// A command buffer before the sky destroys its camera: the sky is not drawn
// for the freed camera and the buffers after it do not run on it.
TEST_F(CameraDepthTextureTest, ACameraItsSkyboxCommandBufferDestroysDrawsNoSky)
{
    // The address of this int serves as a material pointer that is not null; the draw hook counts
    // and does not touch it. Both variables are static because lambdas without captures, as these
    // hooks are, can still use them.
    static int s_Material;
    static int s_SkyDraws;
    s_SkyDraws = 0;
    CullingHooks& hooks = GetCullingHooks();
    hooks.findSkyboxMaterial = [] { return reinterpret_cast<Material*>(&s_Material); };
    hooks.drawSkybox = [](Material&, Camera&) { ++s_SkyDraws; };
    EventRecorder events(m_Loops);
    Camera& camera = MakeCamera(0);
    EventRecorder::Attach(camera, kCameraEventBeforeSkybox, "Destroy");
    EventRecorder::Attach(camera, kCameraEventAfterSkybox, "After");
    events.doomed = &camera;
    // Calls RenderSkybox from within the camera's draw. The camera dies inside that call, at its
    // first command buffer, so the null check keeps a later draw from reaching through a dangling
    // pointer.
    m_Loops.onRender = [&]
    {
        if (events.doomed != nullptr)
            events.doomed->RenderSkybox();
    };
    GetRenderManager().RenderOffscreenCameras();
    // This lambda refers to the local recorder and the hooks below are global, so all of them are
    // cleared before the test ends.
    m_Loops.onRender = nullptr;
    hooks.findSkyboxMaterial = nullptr;
    hooks.drawSkybox = nullptr;
    EXPECT_EQ(events.doomed, nullptr);
    EXPECT_EQ(s_SkyDraws, 0);
    ASSERT_EQ(events.runs.size(), 1u);
    // An entry is the name followed by counts, so searching backwards from position 0 serves as a
    // prefix test.
    EXPECT_EQ(events.runs[0].rfind("Destroy", 0), 0u);
}
} // namespace
