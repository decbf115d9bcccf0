// Cameras, lights, fog, GL and gizmos from script code: the script classes
// over the camera and lighting libraries' internal calls, with cameras that
// render through the recording device.
#include "tests/support/FrameFixture.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/CameraInternalCallList.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/LightingClassList.h"
#include "Runtime/Lighting/LightingInternalCallList.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/Modules/IRaycast.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "Runtime/Textures/TextureClasses.h"
#include "Runtime/Textures/TextureInternalCallList.h"
#include "platform/brisol/Array.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/Delegate.h"
#include "platform/brisol/New.h"
#include "scriptapi/Camera.h"
#include "scriptapi/GL.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Gizmos.h"
#include "scriptapi/Light.h"
#include "scriptapi/OrvexException.h"
#include "scriptapi/RenderSettings.h"
#include "scriptapi/RenderTexture.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "tests/scriptapi/RaisedScriptException.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

#include <limits>
#include <string>
#include <vector>

namespace CameraScriptCalls
{
using brisol::Ref;

// The handlers are static and have no instance to store results in, so they share this list with
// the tests. The fixture clears it before and after each test.
std::vector<std::string>& Culled()
{
    static std::vector<std::string> culled;
    return culled;
}

// Notes the name of each camera about to cull.
class CullWatcher : public brisol::Object
{
    BRISOL_CLASS(CullWatcher, brisol::Object)

public:
    // Records names in call order, which lets a test check both which cameras culled and in what
    // sequence.
    static void OnPreCull(Ref<OrvexEngine::Camera> camera)
    {
        Culled().push_back(brisol::StringToUTF8(camera->get_name().Get()));
    }
};

BRISOL_REGISTER_NAMED(CullWatcher, "Bilm", "Game", "CullWatcher")
void CullWatcher::Bind(brisol::ClassBuilder<CullWatcher>& c)
{
    c.Method<&CullWatcher::OnPreCull>("OnPreCull");
}

// Notes each camera like CullWatcher, then fails.
class FailingCullWatcher : public brisol::Object
{
    BRISOL_CLASS(FailingCullWatcher, brisol::Object)

public:
    static void OnPreCull(Ref<OrvexEngine::Camera> camera)
    {
        // The name is noted before the exception is raised, so the list shows that the handler ran
        // for a camera even though it failed.
        CullWatcher::OnPreCull(camera);
        RaiseArgumentException("no culling today");
    }
};

BRISOL_REGISTER_NAMED(FailingCullWatcher, "Bilm", "Game", "FailingCullWatcher")
void FailingCullWatcher::Bind(brisol::ClassBuilder<FailingCullWatcher>& c)
{
    c.Method<&FailingCullWatcher::OnPreCull>("OnPreCull");
}

// The first camera to cull destroys `victim`, then lists the cameras into an
// array as long as allCamerasCount says.
struct CameraListing
{
    // Also serves as the switch: the handler acts while this is set and clears it, so later
    // cameras in the same render change nothing.
    Ref<OrvexEngine::Camera> victim;
    // Starts at -1 so that a handler that did not run can't be mistaken for one that counted zero
    // cameras.
    int32_t count = -1;
    int32_t written = -1;
    Ref<brisol::Array> listed;
};

// Carries the victim from the test into the static handler and the results back out. It holds
// script references, so TearDown resets it.
CameraListing& Listing()
{
    static CameraListing listing;
    return listing;
}

class DestroyingCullWatcher : public brisol::Object
{
    BRISOL_CLASS(DestroyingCullWatcher, brisol::Object)

public:
    static void OnPreCull(Ref<OrvexEngine::Camera>)
    {
        CameraListing& listing = Listing();
        // With three cameras, the first call destroys the victim and the next one returns here,
        // which keeps the first call's results intact.
        if (listing.victim.IsNull())
            return;
        OrvexEngine::Object::DestroyImmediate(listing.victim);
        listing.victim = nullptr;
        // The count is taken after the destruction and in the middle of the render loop, the
        // moment at which the count and the list could disagree.
        listing.count = OrvexEngine::Camera::get_allCamerasCount();
        // The array is exactly as long as the count. GetAllCameras refuses an array that is too
        // short, so a count below the real number would raise here.
        listing.listed = brisol::NewArray(OrvexEngine::Camera::StaticClass(), static_cast<size_t>(listing.count));
        listing.written = OrvexEngine::Camera::GetAllCameras(listing.listed);
    }
};

BRISOL_REGISTER_NAMED(DestroyingCullWatcher, "Bilm", "Game", "DestroyingCullWatcher")
void DestroyingCullWatcher::Bind(brisol::ClassBuilder<DestroyingCullWatcher>& c)
{
    c.Method<&DestroyingCullWatcher::OnPreCull>("OnPreCull");
}

} // namespace CameraScriptCalls

namespace
{
using brisol::Ref;
using CameraScriptCalls::Culled;
using CameraScriptCalls::CullWatcher;
using CameraScriptCalls::DestroyingCullWatcher;
using CameraScriptCalls::FailingCullWatcher;
using CameraScriptCalls::Listing;
using ::testing::ElementsAre;

// Set directly on native game objects to make their cameras candidates for Camera.main.
constexpr uint16_t kMainCameraTag = 5;

// Adds the shader, texture, camera and lighting libraries to the frame fixture, and clears the
// static state that the handlers leave behind.
class CameraScriptTest : public FrameFixture
{
protected:
    void SetUp() override
    {
        // Script and engine classes are registered before the base set-up, and the internal calls
        // after it.
        OrvexEngine::RegisterScriptAPIClasses();
        brisol::RegisterClasses<CullWatcher, DestroyingCullWatcher, FailingCullWatcher>();
        // The engine classes the player registers beside the fixture's.
        RegisterShaderClasses();
        RegisterTextureClasses();
        RegisterCameraClasses();
        RegisterLightingClasses();
        FrameFixture::SetUp();
        RegisterCameraInternalCalls();
        RegisterLightingInternalCalls();
        RegisterTextureInternalCalls();
        // The tests render through this manager, so a missing one stops the test here and not at a
        // later dereference.
        ASSERT_NE(GetRenderManagerPtr(), nullptr);
        Culled().clear();
    }
    void TearDown() override
    {
        // The delegate is static and would otherwise still be called for cameras in the next test.
        // It is dropped before the engine is taken down.
        OrvexEngine::Camera::onPreCull = nullptr;
        // Assigning a fresh listing releases the camera and array references while the fixture is
        // still up.
        Listing() = CameraScriptCalls::CameraListing();
        FrameFixture::TearDown();
        Culled().clear();
    }

    Ref<OrvexEngine::GameObject> MakeObject(const char* name)
    {
        return brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8(name));
    }
    Ref<OrvexEngine::Camera> MakeCamera(const char* name)
    {
        // Each camera gets a game object of its own, so its name and tag identify it alone.
        return MakeObject(name)->AddComponent<OrvexEngine::Camera>();
    }
    static Ref<OrvexEngine::RenderTexture> MakeRenderTexture(int32_t width, int32_t height)
    {
        return brisol::New<OrvexEngine::RenderTexture>(width, height, 0, OrvexEngine::RenderTextureFormat::ARGB32,
                                                       OrvexEngine::RenderTextureReadWrite::Linear);
    }
    // Goes from the script component to its native game object, where the tests set the tag by
    // number.
    static ::GameObject& NativeGameObject(const Ref<OrvexEngine::Component>& component)
    {
        return static_cast<::Component*>(component->m_NativeObjectPtr)->GetGameObject();
    }
};

TEST_F(CameraScriptTest, FovAndFieldOfViewAreOneValue)
{
    Ref<OrvexEngine::Camera> camera = MakeCamera("camera");
    // Each name is written once and read through the other, so two separate stored values would
    // fail. The native camera is then asked as well.
    camera->set_fov(35.0f);
    EXPECT_EQ(camera->get_fieldOfView(), 35.0f);
    camera->set_fieldOfView(70.0f);
    EXPECT_EQ(camera->get_fov(), 70.0f);
    EXPECT_EQ(static_cast<::Camera*>(camera->m_NativeObjectPtr)->GetFieldOfView(), 70.0f);

    camera->set_rect(OrvexEngine::Rect(0.25f, 0.0f, 0.5f, 1.0f));
    EXPECT_EQ(camera->get_rect().x, 0.25f);
    camera->set_clearFlags(OrvexEngine::CameraClearFlags::Depth);
    EXPECT_EQ(camera->get_clearFlags(), OrvexEngine::CameraClearFlags::Depth);
}

TEST_F(CameraScriptTest, TheTargetTextureIsWhatTheCameraMeasuresItsPixelsIn)
{
    Ref<OrvexEngine::Camera> camera = MakeCamera("camera");
    EXPECT_TRUE(camera->get_targetTexture().IsNull());
    Ref<OrvexEngine::RenderTexture> texture = MakeRenderTexture(64, 32);
    camera->set_targetTexture(texture);
    // Compares object identity: the getter must hand back the same script object, not a second
    // wrapper around the same texture.
    EXPECT_EQ(camera->get_targetTexture().Get(), texture.Get());
    // The native camera keeps the texture's instance ID, not a pointer, so a destroyed texture can
    // be found missing on lookup.
    EXPECT_EQ(static_cast<::Camera*>(camera->m_NativeObjectPtr)->GetTargetTexture(), texture->GetInstanceID());
    // The default rect covers the whole target, so the camera's pixel size is that of the 64 by 32
    // texture.
    EXPECT_EQ(camera->get_pixelWidth(), 64);
    EXPECT_EQ(camera->get_pixelHeight(), 32);

    camera->set_targetTexture(nullptr);
    EXPECT_TRUE(camera->get_targetTexture().IsNull());
    // The texture is set again so that it is destroyed while it is still the camera's target.
    camera->set_targetTexture(texture);
    OrvexEngine::Object::DestroyImmediate(texture);
    EXPECT_TRUE(camera->get_targetTexture().IsNull()) << "a destroyed texture reads as null";
}

TEST_F(CameraScriptTest, ARectWithoutANumberGivesAnEmptyPixelRect)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    Ref<OrvexEngine::Camera> camera = MakeCamera("camera");
    Ref<OrvexEngine::RenderTexture> texture = MakeRenderTexture(64, 32);
    camera->set_targetTexture(texture);
    // Only the width is not a number, so the height must still come out as 32 * 1 = 32 while the
    // width drops to 0.
    camera->set_rect(OrvexEngine::Rect(0.0f, 0.0f, kNaN, 1.0f));
    EXPECT_EQ(camera->get_pixelRect().width, 0.0f);
    EXPECT_EQ(camera->get_pixelWidth(), 0);
    EXPECT_EQ(camera->get_pixelHeight(), 32);
    // Here x is not a number and the width is a valid 1, yet the pixel width is still 0: a bad
    // edge empties the rect along its axis, and x itself reads as 0.
    camera->set_rect(OrvexEngine::Rect(kNaN, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(camera->get_pixelRect().x, 0.0f);
    EXPECT_EQ(camera->get_pixelWidth(), 0);
    OrvexEngine::Object::DestroyImmediate(texture);
}

TEST_F(CameraScriptTest, AllCamerasFillAnExactArrayAndRefuseAShortOne)
{
    MakeCamera("first");
    MakeCamera("second");
    ASSERT_EQ(OrvexEngine::Camera::get_allCamerasCount(), 2);

    // An array of exactly the camera count is the smallest accepted one. The return value is the
    // number written, and both slots must be filled.
    Ref<brisol::Array> exact = brisol::NewArray(OrvexEngine::Camera::StaticClass(), 2);
    EXPECT_EQ(OrvexEngine::Camera::GetAllCameras(exact), 2);
    EXPECT_NE(exact->GetObject(0).Get(), nullptr);
    EXPECT_NE(exact->GetObject(1).Get(), nullptr);

    Ref<brisol::Array> shortOne = brisol::NewArray(OrvexEngine::Camera::StaticClass(), 1);
    // One slot for two cameras raises an exception instead of filling the array in part.
    const RaisedScriptException raised = CatchRaised([&] { OrvexEngine::Camera::GetAllCameras(shortOne); });
    ASSERT_NE(raised.exceptionClass, nullptr);
    EXPECT_STREQ(raised.exceptionClass->GetName(), "ArgumentException");
    EXPECT_THAT(raised.message, ::testing::HasSubstr("is to small to hold the number of cameras"));
}

TEST_F(CameraScriptTest, MainIsTheFirstEnabledMainCameraInTagOrder)
{
    EXPECT_TRUE(OrvexEngine::Camera::get_main().IsNull());
    // An enabled camera without the tag must not be chosen, even though it was made before the
    // tagged ones.
    MakeCamera("untagged");
    Ref<OrvexEngine::Camera> first = MakeCamera("first");
    Ref<OrvexEngine::Camera> second = MakeCamera("second");
    NativeGameObject(first).SetTag(kMainCameraTag);
    NativeGameObject(second).SetTag(kMainCameraTag);
    EXPECT_EQ(OrvexEngine::Camera::get_main().Get(), first.Get());
    // Disabling the first one keeps its tag but passes the choice on to the next enabled camera in
    // the list.
    first->set_enabled(false);
    EXPECT_EQ(OrvexEngine::Camera::get_main().Get(), second.Get());
}

// The tag list keeps objects in the order they were tagged, not made: a
// walk over all cameras would answer the one made first.
TEST_F(CameraScriptTest, MainFollowsTheTagListRatherThanTheOrderCamerasWereMade)
{
    Ref<OrvexEngine::Camera> madeFirst = MakeCamera("made first");
    Ref<OrvexEngine::Camera> madeSecond = MakeCamera("made second");
    // Tagged in the reverse of the order they were made, so the two possible orders give different
    // answers.
    NativeGameObject(madeSecond).SetTag(kMainCameraTag);
    NativeGameObject(madeFirst).SetTag(kMainCameraTag);
    EXPECT_EQ(OrvexEngine::Camera::get_main().Get(), madeSecond.Get());
}

TEST_F(CameraScriptTest, AStaticPreCullHandlerRunsOncePerCameraRender)
{
    Ref<OrvexEngine::Camera> main = MakeCamera("main");
    Ref<OrvexEngine::Camera> overlay = MakeCamera("overlay");
    // Without a handler the engine's call does nothing.
    GetRenderManager().RenderCameras(0);
    EXPECT_TRUE(Culled().empty());

    // The delegate is bound to a static method, so it needs the class and no target object.
    OrvexEngine::Camera::onPreCull = brisol::MakeStaticDelegate<OrvexEngine::Camera::CameraCallback,
                                                                &CullWatcher::OnPreCull>(CullWatcher::StaticClass());
    GetRenderManager().RenderCameras(0);
    // One entry per camera and no more. A handler called twice for a camera would show as a
    // repeated name.
    EXPECT_THAT(Culled(), ElementsAre("main", "overlay"));
    Culled().clear();
    // Rendering a single camera directly also runs the handler, and for that camera alone.
    overlay->Render();
    EXPECT_THAT(Culled(), ElementsAre("overlay"));
}

TEST_F(CameraScriptTest, AFailingPreCullHandlerIsLoggedAndEveryCameraStillRenders)
{
    MakeCamera("main");
    MakeCamera("overlay");
    OrvexEngine::Camera::onPreCull =
        brisol::MakeStaticDelegate<OrvexEngine::Camera::CameraCallback, &FailingCullWatcher::OnPreCull>(
            FailingCullWatcher::StaticClass());
    // Started just before the render, so the messages searched below come from that render.
    LogCapture log;
    GetRenderManager().RenderCameras(0);
    // The second name proves that the exception from the first camera's handler did not end the
    // render loop.
    EXPECT_THAT(Culled(), ElementsAre("main", "overlay"));
    // Other messages may be logged during the render, so just those carrying the handler's own
    // text are counted. Two cameras must give two of them.
    std::vector<std::string> failures;
    for (const std::string& message : log.TakeMessages())
        if (message.find("no culling today") != std::string::npos)
            failures.push_back(message);
    EXPECT_EQ(failures.size(), 2u);
}

TEST_F(CameraScriptTest, ACameraDestroyedWhileCamerasRenderLeavesTheCountAndTheListAgreeing)
{
    Ref<OrvexEngine::Camera> main = MakeCamera("main");
    // The victim sits between the other two cameras, so the render loop loses an entry it has not
    // reached yet.
    Listing().victim = MakeCamera("overlay");
    MakeCamera("hud");
    OrvexEngine::Camera::onPreCull =
        brisol::MakeStaticDelegate<OrvexEngine::Camera::CameraCallback, &DestroyingCullWatcher::OnPreCull>(
            DestroyingCullWatcher::StaticClass());
    GetRenderManager().RenderCameras(0);

    // Three cameras less the destroyed one leaves 2, already while the loop is still running.
    EXPECT_EQ(Listing().count, 2) << "the destroyed camera is still counted";
    EXPECT_EQ(Listing().written, Listing().count);
    // The loop below dereferences the array, which stays null if the handler did not get as far as
    // making it.
    ASSERT_FALSE(Listing().listed.IsNull());
    for (size_t i = 0; i < Listing().listed->GetLength(); ++i)
        EXPECT_NE(Listing().listed->GetObject(i).Get(), nullptr) << i;
    // Asked again after the render, when the camera list has settled: the count is still 2.
    EXPECT_EQ(OrvexEngine::Camera::get_allCamerasCount(), 2);
}

// Hits everything with the one game object, and keeps the trigger handling it was asked for.
class OwnerRaycast : public IRaycast
{
public:
    int BatchIntersect(const dynamic_array<ParticleRay>&, dynamic_array<ParticleRayHit>&, uint32_t, bool, int,
                       QueryTriggerInteraction, bool) override
    {
        return 0;
    }
    // Leaves the hit record untouched, because the owner is answered separately by GetHitOwner
    // whatever the hit holds.
    bool Raycast(const ::Ray&, float, uint32_t, QueryTriggerInteraction triggerHandling, RaycastHit&) override
    {
        ++raycasts;
        askedTriggers = triggerHandling;
        return true;
    }
    void RaycastAll(const ::Ray&, float, uint32_t, QueryTriggerInteraction, dynamic_array<RaycastHit>&) override {}
    ::GameObject* GetHitOwner(const RaycastHit&) override { return owner; }

    ::GameObject* owner = nullptr;
    // Lets a test tell a ray that was refused before the physics interface from one that was cast
    // and missed.
    int raycasts = 0;
    // Starts with a value other than the one the test expects, so the check can pass just when a
    // cast has passed its own setting.
    QueryTriggerInteraction askedTriggers = kQueryTriggerCollide;
};

TEST_F(CameraScriptTest, RaycastTryAnswersTheHitGameObjectAndNullForDegenerateRays)
{
    Ref<OrvexEngine::Camera> camera = MakeCamera("camera");
    const OrvexEngine::Ray ahead(OrvexEngine::Vector3(0, 0, 0), OrvexEngine::Vector3(0, 0, 1));
    // A ray with a zero direction points nowhere and can't be cast.
    const OrvexEngine::Ray nowhere(OrvexEngine::Vector3(0, 0, 0), OrvexEngine::Vector3(0, 0, 0));
    EXPECT_TRUE(camera->RaycastTry(ahead, 100.0f, -1).IsNull()) << "hit without physics";

    Ref<OrvexEngine::GameObject> target = MakeObject("target");
    OwnerRaycast raycast;
    raycast.owner = static_cast<::GameObject*>(target->m_NativeObjectPtr);
    SetIRaycast(&raycast);
    // The raycast would hit anything, so a null answer for zero distance or zero direction comes
    // from the call's own checks. The count of 0 confirms that neither ray got through.
    EXPECT_TRUE(camera->RaycastTry(ahead, 0.0f, -1).IsNull());
    EXPECT_TRUE(camera->RaycastTry(nowhere, 100.0f, -1).IsNull());
    EXPECT_EQ(raycast.raycasts, 0);
    EXPECT_EQ(camera->RaycastTry(ahead, 100.0f, -1).Get(), target.Get());
    EXPECT_EQ(raycast.askedTriggers, kQueryTriggerUseGlobal);
    // The 2D query does not use the 3D interface: it finds nothing even though the installed
    // raycast reports a hit for every ray.
    EXPECT_TRUE(camera->RaycastTry2D(ahead, 100.0f, -1).IsNull());
    // The raycast object lives on this test's stack, so the engine's pointer to it must be cleared
    // before the test returns.
    SetIRaycast(nullptr);
}

TEST_F(CameraScriptTest, LightIntensityIsKeptBetweenZeroAndEight)
{
    Ref<OrvexEngine::Light> light = MakeObject("light")->AddComponent<OrvexEngine::Light>();
    auto& native = *static_cast<::Light*>(light->m_NativeObjectPtr);
    // Pairs of the value set and the value stored: -1 is raised to 0, 20 is cut to 8, not-a-number
    // becomes 0, and 2.5 lies in range and stays as it is.
    const struct
    {
        float set;
        float reads;
    } cases[] = {{-1.0f, 0.0f}, {20.0f, 8.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}, {2.5f, 2.5f}};
    for (const auto& c : cases)
    {
        light->set_intensity(c.set);
        // Read from the native light data, so clamping done just in the script getter would not
        // pass.
        EXPECT_EQ(native.GetSharedLightData().m_Intensity, c.reads) << "set " << c.set;
    }
    light->set_color(OrvexEngine::Color(0.0f, 0.5f, 1.0f, 1.0f));
    EXPECT_EQ(light->get_color().g, 0.5f);
    light->set_type(OrvexEngine::LightType::Point);
    EXPECT_EQ(native.GetType(), kLightPoint);
}

TEST_F(CameraScriptTest, FogSettersReachTheScenesRenderSettings)
{
    // Without the scene's settings the setters change nothing.
    OrvexEngine::RenderSettings::set_fogDensity(0.5f);
    // The 0.5 set above was dropped, not kept for later, and the getter reads 0 while there are no
    // settings.
    EXPECT_EQ(OrvexEngine::RenderSettings::get_fogDensity(), 0.0f);

    auto* settings = Make<RenderSettings>();
    settings->Reset();
    // From here on the script calls find this object, and the checks below read its fields
    // directly.
    SetManagerInTable(kRenderSettings, settings);
    OrvexEngine::RenderSettings::set_fogMode(OrvexEngine::FogMode::Exponential);
    OrvexEngine::RenderSettings::set_fogDensity(0.25f);
    OrvexEngine::RenderSettings::set_fogColor(OrvexEngine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    OrvexEngine::RenderSettings::set_fogStartDistance(3.0f);
    OrvexEngine::RenderSettings::set_fogEndDistance(30.0f);
    EXPECT_EQ(OrvexEngine::RenderSettings::get_fogDensity(), 0.25f);
    EXPECT_EQ(settings->m_FogMode, kFogExponential);
    EXPECT_EQ(settings->m_FogColor.r, 1.0f);
    EXPECT_EQ(settings->m_LinearFogStart, 3.0f);
    EXPECT_EQ(settings->m_LinearFogEnd, 30.0f);
}

TEST_F(CameraScriptTest, GLBeginRefusesModesItDoesNotDrawAndTheMatrixStackAnswers)
{
    for (int32_t mode : {0, 2, 3, 6, 8})
    {
        // Each refused Begin raises before a primitive is opened, so the loop can go on to the
        // next mode without an End.
        const RaisedScriptException raised = CatchRaised([&] { OrvexEngine::GL::Begin(mode); });
        EXPECT_EQ(raised.exceptionClass, OrvexEngine::OrvexException::StaticClass()) << "mode " << mode;
        EXPECT_EQ(raised.message, "Invalid mode for GL.Begin") << "mode " << mode;
    }
    // Run under CatchRaised so that a failure shows its message in the test output. A null class
    // means that nothing was raised.
    const RaisedScriptException pushAndPop = CatchRaised([] {
        OrvexEngine::GL::PushMatrix();
        OrvexEngine::GL::PopMatrix();
    });
    EXPECT_EQ(pushAndPop.exceptionClass, nullptr) << pushAndPop.message;
}

TEST_F(CameraScriptTest, GLCallsOutOfOrderDrawNothingAndALongPrimitiveDrawsEveryVertex)
{
    auto& device = static_cast<RecordingGfxDevice&>(GetGfxDevice());
    // Adds up vertices over all draws and ranges, because a long primitive may be split and the
    // number of draws is not what matters.
    const auto drawnVertices = [&] {
        int count = 0;
        for (const RecordedDraw& draw : device.draws)
            for (const DrawBuffersRange& range : draw.ranges)
                count += range.vertexCount;
        return count;
    };
    // A vertex and an End with no primitive open must both be ignored without an error.
    OrvexEngine::GL::Vertex3(1, 2, 3);
    OrvexEngine::GL::End();
    EXPECT_EQ(drawnVertices(), 0) << "drawn without Begin";

    // More vertices than a 16-bit index can address. The number is even, so it makes 50000 whole
    // lines, but it is not a multiple of three.
    constexpr int kVertices = 100000;
    OrvexEngine::GL::Begin(OrvexEngine::GL::LINES);
    OrvexEngine::GL::Begin(OrvexEngine::GL::TRIANGLES); // already open: ignored
    for (int i = 0; i < kVertices; ++i)
        OrvexEngine::GL::Vertex3(static_cast<float>(i), 0, 0);
    OrvexEngine::GL::End();
    EXPECT_EQ(drawnVertices(), kVertices);
    // Every range must still be lines, which shows that the second Begin did not switch the open
    // primitive to triangles.
    for (const RecordedDraw& draw : device.draws)
        for (const DrawBuffersRange& range : draw.ranges)
            EXPECT_EQ(range.topology, kPrimitiveLines);

    // End closed the primitive, so this vertex must not join the finished one or start another:
    // the total stays at 100000.
    OrvexEngine::GL::Vertex3(1, 2, 3);
    OrvexEngine::GL::End();
    EXPECT_EQ(drawnVertices(), kVertices) << "drawn after End";
}

TEST_F(CameraScriptTest, APrimitiveLeftOpenAtTheEndOfAFrameIsDroppedAndTheNextBeginDraws)
{
    // A script that fails between Begin and End leaves its primitive open.
    OrvexEngine::GL::Begin(OrvexEngine::GL::LINES);
    // A single vertex is half a line, left pending with no End when the frame runs.
    OrvexEngine::GL::Vertex3(0, 0, 0);
    Frame(0.1);

    auto& device = static_cast<RecordingGfxDevice&>(GetGfxDevice());
    // Forgets whatever the frame itself drew, so the draw count below covers just the triangle.
    device.draws.clear();
    OrvexEngine::GL::Vertex3(5, 5, 5); // no primitive is open any more
    OrvexEngine::GL::Begin(OrvexEngine::GL::TRIANGLES);
    OrvexEngine::GL::Vertex3(1, 0, 0);
    OrvexEngine::GL::Vertex3(0, 1, 0);
    OrvexEngine::GL::Vertex3(0, 0, 1);
    OrvexEngine::GL::End();
    ASSERT_EQ(device.draws.size(), 1u);
    ASSERT_EQ(device.draws[0].ranges.size(), 1u);
    EXPECT_EQ(device.draws[0].ranges[0].topology, kPrimitiveTriangles);
    EXPECT_EQ(device.draws[0].ranges[0].vertexCount, 3);
    // The first float is the x of the first vertex. It would be 0 or 5 if the vertex from the old
    // primitive or the stray one had been kept.
    EXPECT_EQ(device.draws[0].FloatAt(0, 0), 1.0f);
}

TEST_F(CameraScriptTest, GizmoCallsRaiseNothing)
{
    // The calls have no visible result to check here, so the test asks just that scripts using
    // them can run without an exception.
    EXPECT_NO_THROW({
        OrvexEngine::Gizmos::set_color(OrvexEngine::Color(1.0f, 1.0f, 0.0f, 1.0f));
        OrvexEngine::Gizmos::DrawLine(OrvexEngine::Vector3(0, 0, 0), OrvexEngine::Vector3(1, 1, 1));
        OrvexEngine::Gizmos::DrawWireSphere(OrvexEngine::Vector3(0, 0, 0), 1.0f);
        OrvexEngine::Gizmos::DrawSphere(OrvexEngine::Vector3(0, 0, 0), 1.0f);
        OrvexEngine::Gizmos::DrawWireCube(OrvexEngine::Vector3(0, 0, 0), OrvexEngine::Vector3(1, 1, 1));
    });
}

} // namespace
