/*
 * Calls the native functions behind the script classes Camera, Renderer and GL directly, with
 * script objects as arguments, and compares the result with the native object. Minimal script
 * classes are declared and registered first, so that a native object can get a wrapper. The
 * fixture adds shader, camera and texture classes to a scripted scene, and the tests pass wrappers
 * in through ScriptFor. They cover value passing, null and unbound objects, array filling, ray
 * queries and material ownership.
 */
#include "Runtime/BaseClasses/AddComponent.h"
#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/CameraInternalCallList.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Modules/IRaycast.h"
#include "Runtime/Mono/EngineScriptObject.h"
#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Mono/ScriptingAPI.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TextureClasses.h"
#include "platform/brisol/Array.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/Registration.h"
#include "tests/support/CameraRenderDoubles.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingGfxDevice.h"
#include "tests/scriptapi/RaisedScriptException.h"
#include "tests/support/ScriptedSceneFixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace CameraScripts
{
// OrvexEngine.Object's link words and the classes the calls hand out.
class EngineObject : public EngineScriptObject
{
    // Base of the script classes below. Its inherited link words, an instance ID and a native
    // pointer, tie a script object to its native counterpart.
    BRISOL_CLASS(EngineObject, brisol::Object)
};
class Camera : public EngineObject
{
    BRISOL_CLASS(Camera, EngineObject)
};
class RenderTexture : public EngineObject
{
    BRISOL_CLASS(RenderTexture, EngineObject)
};

class Renderer : public EngineObject
{
    BRISOL_CLASS(Renderer, EngineObject)
};
class Material : public EngineObject
{
    BRISOL_CLASS(Material, EngineObject)
};
class GameObject : public EngineObject
{
    BRISOL_CLASS(GameObject, EngineObject)
};

// Registered by an explicit name, because the script side calls this class Object while the C++
// type is EngineObject.
BRISOL_REGISTER_NAMED(EngineObject, "OrvexEngine", "OrvexEngine", "Object")
void EngineObject::Bind(brisol::ClassBuilder<EngineObject>& c)
{
    c.Field("m_InstanceID", &EngineObject::m_InstanceID);
    c.Field("m_NativeObjectPtr", &EngineObject::m_NativeObjectPtr);
}
// This class and the four after it bind nothing themselves; the link fields come with the
// EngineObject base.
BRISOL_REGISTER(Camera, "OrvexEngine", "OrvexEngine")
void Camera::Bind(brisol::ClassBuilder<Camera>&) {}
BRISOL_REGISTER(RenderTexture, "OrvexEngine", "OrvexEngine")
void RenderTexture::Bind(brisol::ClassBuilder<RenderTexture>&) {}
BRISOL_REGISTER(Renderer, "OrvexEngine", "OrvexEngine")
void Renderer::Bind(brisol::ClassBuilder<Renderer>&) {}
BRISOL_REGISTER(Material, "OrvexEngine", "OrvexEngine")
void Material::Bind(brisol::ClassBuilder<Material>&) {}
BRISOL_REGISTER(GameObject, "OrvexEngine", "OrvexEngine")
void GameObject::Bind(brisol::ClassBuilder<GameObject>&) {}
} // namespace CameraScripts

namespace
{
using namespace CameraInternalCalls;
using RendererInternalCalls::set_sharedMaterial;

class CameraInternalCallsTest : public ScriptedSceneTest
{
protected:
    // The script classes are registered before the base SetUp starts the scripted scene, and the
    // device is set before anything that may use it.
    void SetUp() override
    {
        brisol::RegisterClasses<CameraScripts::EngineObject, CameraScripts::Camera, CameraScripts::RenderTexture,
                                CameraScripts::Renderer, CameraScripts::Material, CameraScripts::GameObject>();
        SetGfxDevice(&device);
        caps->hasRenderTextures = true;
        caps->maxRenderTextureSize = 1024;
        ScriptedSceneTest::SetUp();
        CreateRenderManager();
    }
    // The scene goes first, while the render manager its cameras belong to still exists; the
    // device is unset last.
    void TearDown() override
    {
        ScriptedSceneTest::TearDown();
        DestroyRenderManager();
        SetGfxDevice(nullptr);
    }
    void RegisterScriptedSceneClasses() override
    {
        RegisterShaderClasses();
        RegisterCameraClasses();
        RegisterTextureClasses();
        RegisterEngineClassOf<BoxBoundsRenderer>();
    }
    ::Camera& MakeCamera(float depth)
    {
        GameObject& gameObject = MakeObject("camera", Listener::kNone);
        auto* camera = static_cast<::Camera*>(AddComponent(gameObject, ClassID::Camera));
        camera->SetDepth(depth);
        camera->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        return *camera;
    }
    // The tests compare these pointers directly, which relies on one native object yielding the
    // same wrapper each time it is asked for.
    ScriptingObjectRef ScriptFor(::Object& object) { return ScriptingWrapperFor(&object); }

    ScopedGraphicsCaps caps;
    RecordingGfxDevice device;
};

// Values go in through the calls and are checked on the native camera or read back, including a
// rectangle that reaches past the target. Clearing the target with null is allowed, but a null or
// unbound camera raises.
TEST_F(CameraInternalCallsTest, FieldsAndConversionsReachTheCameraAndANullOneRaises)
{
    ::Camera& camera = MakeCamera(0.0f);
    ScriptingObjectRef script = ScriptFor(camera);
    ASSERT_FALSE(script.IsNull());

    set_fieldOfView(script.Get(), 45.0f);
    EXPECT_EQ(camera.GetFieldOfView(), 45.0f);
    set_orthographic(script.Get(), 1);
    set_orthographicSize(script.Get(), 3.0f);
    EXPECT_EQ(get_orthographic(script.Get()), 1);
    EXPECT_EQ(get_orthographicSize(script.Get()), 3.0f);
    set_clearFlags(script.Get(), kClearDepthOnly);
    EXPECT_EQ(get_clearFlags(script.Get()), static_cast<int32_t>(kClearDepthOnly));
    EXPECT_EQ(get_eventMask(script.Get()), -1);
    const Rectf half{0.5f, 0.5f, 1.0f, 1.0f};
    INTERNAL_set_rect(script.Get(), &half);
    Rectf read{};
    INTERNAL_get_rect(script.Get(), &read);
    EXPECT_EQ(read.x, 0.5f);

    // Pixel values follow the target texture: (0.5, 0.5, 1, 1) of 1000 x 800.
    ::RenderTexture& texture = Produce<::RenderTexture>();
    texture.SetWidth(1000);
    texture.SetHeight(800);
    set_targetTexture(script.Get(), ScriptFor(texture).Get());
    EXPECT_EQ(get_targetTexture(script.Get()).Get(), ScriptFor(texture).Get());
    // The rectangle starts at 0.5 * 1000 = 500 and 0.5 * 800 = 400. Its size of 1 x 1 would run
    // past the target, so the pixel size is cut to the 500 x 400 that remain.
    Rectf pixels{};
    INTERNAL_get_pixelRect(script.Get(), &pixels);
    EXPECT_EQ(pixels.x, 500.0f);
    EXPECT_EQ(pixels.y, 400.0f);
    EXPECT_EQ(get_pixelWidth(script.Get()), 500);
    EXPECT_EQ(get_pixelHeight(script.Get()), 400);

    // A conversion answers what the camera's own operation answers.
    const Vector3f point(1.0f, 2.0f, 5.0f);
    Vector3f screen;
    INTERNAL_CALL_WorldToScreenPoint(script.Get(), &point, &screen);
    const Vector3f expected = camera.WorldToScreenPoint(point);
    EXPECT_EQ(screen.x, expected.x);
    EXPECT_EQ(screen.z, expected.z);
    Ray ray;
    INTERNAL_CALL_ScreenPointToRay(script.Get(), &screen, &ray);
    // The camera was made orthographic above and is not rotated, so its rays run straight along z
    // whichever screen point is given.
    EXPECT_NEAR(ray.direction.z, 1.0f, 1e-5);

    set_targetTexture(script.Get(), nullptr);
    EXPECT_EQ(camera.GetTargetTexture(), 0);
    // A script object made without a native camera behind it; using it must raise just as a null
    // reference does.
    ScriptingObjectRef unbound = ScriptingObjectNew(CameraScripts::Camera::StaticClass());
    EXPECT_THROW(get_depth(unbound.Get()), brisol::ScriptException);
    EXPECT_THROW(set_fieldOfView(nullptr, 1.0f), brisol::ScriptException);
}

// Checks the order as well as the bounds. The off-screen camera has the lowest depth, -5, yet
// comes last, because on-screen cameras are listed first and sorted by depth among themselves.
TEST_F(CameraInternalCallsTest, AllCamerasListOnScreenOnesFirstAndNeverWritePastTheArray)
{
    ::Camera& late = MakeCamera(1.0f);
    ::Camera& early = MakeCamera(-1.0f);
    ::Camera& offScreen = MakeCamera(-5.0f);
    offScreen.SetTargetTexture(12345);
    EXPECT_EQ(get_allCamerasCount(), 3);

    ScriptingArrayRef roomy = ScriptingArrayNew(CameraScripts::Camera::StaticClass(), 5);
    // A leftover in a slot past the three cameras: the call must clear the unused tail, not just
    // fill the front.
    roomy->SetObject(4, ScriptFor(late).Get());
    ASSERT_EQ(GetAllCameras(roomy.Get()), 3);
    EXPECT_EQ(roomy->GetObject(0).Get(), ScriptFor(early).Get());
    EXPECT_EQ(roomy->GetObject(1).Get(), ScriptFor(late).Get());
    EXPECT_EQ(roomy->GetObject(2).Get(), ScriptFor(offScreen).Get());
    EXPECT_EQ(roomy->GetObject(3).Get(), nullptr);
    EXPECT_EQ(roomy->GetObject(4).Get(), nullptr);

    ScriptingArrayRef exact = ScriptingArrayNew(CameraScripts::Camera::StaticClass(), 3);
    ASSERT_EQ(GetAllCameras(exact.Get()), 3);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NE(exact->GetObject(i).Get(), nullptr) << i;

    // One short or none at all is refused before anything is written.
    ScriptingArrayRef tight = ScriptingArrayNew(CameraScripts::Camera::StaticClass(), 2);
    // The exception is caught with its class and text, so both can be compared. The null class
    // check comes first, because reading a name from it would crash if nothing had been raised.
    const RaisedScriptException tooSmall = CatchRaised([&] { GetAllCameras(tight.Get()); });
    ASSERT_NE(tooSmall.exceptionClass, nullptr);
    EXPECT_STREQ(tooSmall.exceptionClass->GetName(), "ArgumentException");
    EXPECT_EQ(tooSmall.message, "Passed in array to fill with cameras is to small to hold the number of cameras. "
                                "Use Camera.allCamerasCount to get the needed size.");
    // Still empty, so the size was checked before the first camera was stored.
    EXPECT_EQ(tight->GetObject(0).Get(), nullptr);
    const RaisedScriptException null = CatchRaised([] { GetAllCameras(nullptr); });
    ASSERT_NE(null.exceptionClass, nullptr);
    EXPECT_STREQ(null.exceptionClass->GetName(), "NullReferenceException");
    EXPECT_EQ(null.message, "(null)");

    // The current camera is whatever the render manager was last told; no render is needed for it.
    GetRenderManager().SetCurrentCamera(&late);
    EXPECT_EQ(get_current().Get(), ScriptFor(late).Get());
}

// Without a tagged camera the answer is null. With two, the one tagged first wins, and disabling
// it passes the role to the second without any change of tags.
TEST_F(CameraInternalCallsTest, MainIsTheFirstEnabledMainCameraInTagOrder)
{
    constexpr uint16_t kMainCameraTag = 5;
    EXPECT_EQ(get_main().Get(), nullptr);
    ::Camera& first = MakeCamera(0.0f);
    ::Camera& second = MakeCamera(0.0f);
    MakeCamera(0.0f); // untagged
    first.GetGameObject().SetTag(kMainCameraTag);
    second.GetGameObject().SetTag(kMainCameraTag);
    EXPECT_EQ(get_main().Get(), ScriptFor(first).Get());
    first.SetEnabled(false);
    EXPECT_EQ(get_main().Get(), ScriptFor(second).Get());
}

// Answers every ray with one hit owned by `owner`, and keeps what it was asked.
class RecordingRaycast : public IRaycast
{
public:
    int BatchIntersect(const dynamic_array<ParticleRay>&, dynamic_array<ParticleRayHit>&, uint32_t, bool, int,
                       QueryTriggerInteraction, bool) override
    {
        return 0;
    }
    // Copies the arguments so that a test can inspect them. A null owner makes this a miss, though
    // the call is still counted, which lets a test tell "asked and missed" from "not asked".
    bool Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggerHandling,
                 RaycastHit& hit) override
    {
        ++raycasts;
        askedRay = ray;
        askedDistance = maxDistance;
        askedMask = layerMask;
        askedTriggers = triggerHandling;
        hit.distance = 1.0f;
        return owner != nullptr;
    }
    void RaycastAll(const Ray&, float, uint32_t, QueryTriggerInteraction, dynamic_array<RaycastHit>&) override {}
    GameObject* GetHitOwner(const RaycastHit&) override { return owner; }

    GameObject* owner = nullptr;
    int raycasts = 0;
    Ray askedRay{};
    float askedDistance = 0.0f;
    uint32_t askedMask = 0;
    QueryTriggerInteraction askedTriggers = kQueryTriggerUseGlobal;
};

// Walks through the reasons for a null answer: no query module, zero distance, zero direction and
// a plain miss. The call count separates those that stop before the scene from those that reach
// it.
TEST_F(CameraInternalCallsTest, RaycastTryAsksTheSceneWithTheCamerasMasksAndSkipsDegenerateRays)
{
    ::Camera& camera = MakeCamera(0.0f);
    camera.SetCullingMask(0x0Fu);
    ScriptingObjectRef script = ScriptFor(camera);
    GameObject& target = MakeObject("target", Listener::kNone);
    // The direction has length 4, so the check for a z of 1 further down shows that it was
    // normalized on the way.
    const Ray ray{Vector3f(1.0f, 2.0f, 3.0f), Vector3f(0.0f, 0.0f, 4.0f)};

    // Without a scene-query module nothing is hit.
    EXPECT_EQ(INTERNAL_CALL_RaycastTry(script.Get(), &ray, 10.0f, -1, 0).Get(), nullptr);

    RecordingRaycast raycast;
    raycast.owner = &target;
    SetIRaycast(&raycast);
    const Ray zeroDirection{Vector3f(1.0f, 2.0f, 3.0f), Vector3f(0.0f, 0.0f, 0.0f)};
    EXPECT_EQ(INTERNAL_CALL_RaycastTry(script.Get(), &ray, 0.0f, -1, 0).Get(), nullptr);
    EXPECT_EQ(INTERNAL_CALL_RaycastTry(script.Get(), &zeroDirection, 10.0f, -1, 0).Get(), nullptr);
    EXPECT_EQ(raycast.raycasts, 0) << "a degenerate ray asked the scene";

    // The mask argument is not read; the ray crosses with a unit direction.
    EXPECT_EQ(INTERNAL_CALL_RaycastTry(script.Get(), &ray, 10.0f, 0, kQueryTriggerCollide).Get(),
              ScriptFor(target).Get());
    EXPECT_EQ(raycast.raycasts, 1);
    // The culling mask 0x0F has bits 0 to 3 and the event mask is -1, all bits. Taking out layer
    // 2, which is worth 4, leaves 0x0B. The mask argument of 0 would have left nothing.
    EXPECT_EQ(raycast.askedMask, 0x0Bu) << "culling mask and event mask, without layer 2";
    EXPECT_EQ(raycast.askedDistance, 10.0f);
    EXPECT_EQ(raycast.askedTriggers, kQueryTriggerCollide);
    EXPECT_EQ(raycast.askedRay.direction.z, 1.0f);
    EXPECT_EQ(raycast.askedRay.origin.y, 2.0f);

    raycast.owner = nullptr;
    EXPECT_EQ(INTERNAL_CALL_RaycastTry(script.Get(), &ray, 10.0f, -1, 0).Get(), nullptr);
    EXPECT_EQ(INTERNAL_CALL_RaycastTry2D(script.Get(), &ray, 10.0f, -1).Get(), nullptr);
    // One hit and one miss reached the 3D scene; the 2D call added nothing to the count.
    EXPECT_EQ(raycast.raycasts, 2) << "the 2D form asked the 3D scene";
    // The module is a local object, so the global pointer to it is cleared before it goes out of
    // scope. The null camera below raises even with no module installed.
    SetIRaycast(nullptr);
    EXPECT_THROW(INTERNAL_CALL_RaycastTry(nullptr, &ray, 10.0f, -1, 0), brisol::ScriptException);
}

// Complements the zero cases with values that slip past simple checks: a comparison with NaN is
// false, so a test such as "distance <= 0" does not catch it, and dividing infinity by infinity
// gives NaN.
TEST_F(CameraInternalCallsTest, RaycastTryAsksTheSceneOnlyWithAFiniteUnitDirectionAndARealDistance)
{
    ::Camera& camera = MakeCamera(0.0f);
    ScriptingObjectRef script = ScriptFor(camera);
    RecordingRaycast raycast;
    raycast.owner = &MakeObject("target", Listener::kNone);
    SetIRaycast(&raycast);
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const Vector3f origin(0.0f, 0.0f, 0.0f);

    // A NaN distance, a NaN component, one infinite component and two of opposite sign; none of
    // them may reach the scene.
    const struct
    {
        Vector3f direction;
        float distance;
    } degenerate[] = {{Vector3f(0, 0, 1), kNaN},
                      {Vector3f(kNaN, 0, 1), 10.0f},
                      {Vector3f(kInfinity, 0, 0), 10.0f},
                      {Vector3f(-kInfinity, kInfinity, 0), 10.0f}};
    for (const auto& c : degenerate)
    {
        const Ray ray{origin, c.direction};
        EXPECT_EQ(INTERNAL_CALL_RaycastTry(script.Get(), &ray, c.distance, -1, 0).Get(), nullptr);
    }
    EXPECT_EQ(raycast.raycasts, 0) << "the scene was asked with a NaN ray";

    // A long direction still points somewhere: its square overflows a float.
    const Ray longRay{origin, Vector3f(3e20f, 0.0f, 4e20f)};
    EXPECT_NE(INTERNAL_CALL_RaycastTry(script.Get(), &longRay, 10.0f, -1, 0).Get(), nullptr);
    ASSERT_EQ(raycast.raycasts, 1);
    // The squares, 9e40 and 16e40, are beyond the float limit of about 3.4e38. The true length is
    // 5e20, so the unit direction is 3/5 and 4/5.
    EXPECT_FLOAT_EQ(raycast.askedRay.direction.x, 0.6f);
    EXPECT_FLOAT_EQ(raycast.askedRay.direction.z, 0.8f);
    SetIRaycast(nullptr);
}

// Slot 0 holds the renderer's own copy and slot 1 a copy owned by another object. Destroying the
// renderer must take the first with it and spare both the second and the shared original.
TEST_F(CameraInternalCallsTest, ARenderersOwnMaterialsGoWithItAndSharedOnesStay)
{
    // The renderer's copy is gone once the delayed calls have run, so the test supplies the
    // manager and updates it by hand after the destruction.
    DelayedCallManager& calls = Produce<DelayedCallManager>();
    SetManagerInTable(kDelayedCallManager, &calls);
    GameObject& gameObject = MakeObject("renderer", Listener::kNone);
    auto& renderer = *static_cast<BoxBoundsRenderer*>(AddComponent(gameObject, BoxBoundsRenderer::kClassID));
    GameObject& otherOwner = MakeObject("other", Listener::kNone);
    ::Material& shared = *::Material::NewMaterial(kMemBaseObject);
    renderer.SetMaterialCount(2);
    renderer.SetMaterial(0, shared.GetInstanceID());
    LogCapture log; // outside play mode instancing is reported
    // Asking for the instance swaps the shared material in slot 0 for a copy. IDs are kept instead
    // of pointers, because the objects may be gone by the time they are looked up.
    const int32_t own = renderer.GetMaterialInstance(0)->GetInstanceID();
    // Shown here, made as another object's own copy.
    const int32_t othersOwn = ::Material::GetInstantiatedMaterial(&shared, otherOwner, true)->GetInstanceID();
    renderer.SetMaterial(1, othersOwn);

    // Destroying the game object takes its renderer component along.
    DestroyObjectWithChecks(&gameObject);
    calls.Update(kRunDynamicFrameRate);
    EXPECT_EQ(FindLiveObject(own), nullptr) << "the renderer's own copy outlived it";
    EXPECT_NE(FindLiveObject(othersOwn), nullptr);
    EXPECT_NE(FindLiveObject(shared.GetInstanceID()), nullptr);
    // The table still points to this test's manager, so the entry is cleared at the end.
    SetManagerInTable(kDelayedCallManager, nullptr);
}

// Follows one renderer from shared materials to copies of its own. Setting through sharedMaterial
// stores the given material itself, while reading materials replaces what is in the slots.
TEST_F(CameraInternalCallsTest, RendererMaterialsAreSharedOrMadeTheRenderersOwn)
{
    GameObject& gameObject = MakeObject("renderer", Listener::kNone);
    auto& renderer = *static_cast<BoxBoundsRenderer*>(AddComponent(gameObject, BoxBoundsRenderer::kClassID));
    // Links a script Renderer by hand to the native BoxBoundsRenderer, so the calls taking a
    // script object reach this component.
    ScriptingObjectRef self =
        BindScriptingWrapper(ScriptingObjectNew(CameraScripts::Renderer::StaticClass()), &renderer);
    ::Material& first = *::Material::NewMaterial(kMemBaseObject);
    ::Material& second = *::Material::NewMaterial(kMemBaseObject);

    // Setting one material keeps a slot; setting an array takes its length.
    set_sharedMaterial(self.Get(), ScriptFor(first).Get());
    // The renderer began with no materials, so setting a single one made the first slot.
    EXPECT_EQ(renderer.GetMaterialCount(), 1);
    EXPECT_EQ(RendererInternalCalls::get_sharedMaterial(self.Get()).Get(), ScriptFor(first).Get());
    ScriptingArrayRef pair = ScriptingArrayNew(CameraScripts::Material::StaticClass(), 2);
    pair->SetObject(0, ScriptFor(first).Get());
    pair->SetObject(1, ScriptFor(second).Get());
    RendererInternalCalls::set_sharedMaterials(self.Get(), pair.Get());
    ASSERT_EQ(renderer.GetMaterialCount(), 2);
    EXPECT_EQ(renderer.GetMaterial(1), second.GetInstanceID());

    // Reading `materials` makes every slot the renderer's own, once.
    LogCapture log; // outside play mode instancing is reported
    ScriptingArrayRef own = RendererInternalCalls::get_materials(self.Get());
    ASSERT_EQ(ScriptingArrayGetLength(own.Get()), 2u);
    auto* instance = ScriptingObjectToNativeOrNull<::Material>(own->GetObject(0).Get());
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance, &first);
    // The owner recorded in the copy is the renderer, which is what marks it as its own. Slot 0
    // now names the copy, and asking again returns the same object.
    EXPECT_EQ(instance->GetInstanceOwner(), renderer.GetInstanceID());
    EXPECT_EQ(renderer.GetMaterial(0), instance->GetInstanceID());
    EXPECT_EQ(renderer.GetMaterialInstance(0), instance) << "an own instance is not copied again";

    // An instance of the default material for a slot past the list grows
    // it, leaving the gap empty.
    const ::Material* past = renderer.GetMaterialInstance(4);
    ASSERT_NE(past, nullptr);
    // Asking for slot 4 on a list of 2 makes it 5 long: slots 2 and 3 hold the ID 0, slot 4 holds
    // the new instance.
    EXPECT_EQ(renderer.GetMaterialCount(), 5);
    EXPECT_EQ(renderer.GetMaterial(2), 0);
    EXPECT_EQ(renderer.GetMaterial(3), 0);
    EXPECT_EQ(renderer.GetMaterial(4), past->GetInstanceID());

    // A null array is refused and changes nothing.
    EXPECT_THROW(RendererInternalCalls::set_sharedMaterials(self.Get(), nullptr), brisol::ScriptException);
    EXPECT_EQ(renderer.GetMaterialCount(), 5);
    EXPECT_EQ(RendererInternalCalls::get_enabled(self.Get()), 1);
    RendererInternalCalls::set_enabled(self.Get(), 0);
    EXPECT_FALSE(renderer.GetEnabled());
    EXPECT_EQ(RendererInternalCalls::get_isVisible(self.Get()), 0);

    // As with the camera, a script renderer with no native one behind it raises instead of
    // returning an empty array.
    ScriptingObjectRef unbound = ScriptingObjectNew(CameraScripts::Renderer::StaticClass());
    EXPECT_THROW(RendererInternalCalls::get_materials(unbound.Get()), brisol::ScriptException);
}

// Script code finds these functions by text, so a misspelt name would surface only when the call
// is resolved. One entry is compared by address; for the rest it is enough that something is
// registered.
TEST_F(CameraInternalCallsTest, TheCallsAreRegisteredUnderTheirNames)
{
    // This one call also registers the Renderer and GL functions, as the names below show.
    RegisterCameraInternalCalls();
    EXPECT_EQ(ResolveInternalCall("OrvexEngine.Camera::GetAllCameras"),
              reinterpret_cast<ScriptingInternalCall>(&GetAllCameras));
    for (const char* name : {"OrvexEngine.Camera::get_fieldOfView", "OrvexEngine.Camera::INTERNAL_get_pixelRect",
                             "OrvexEngine.Camera::INTERNAL_CALL_ScreenPointToRay", "OrvexEngine.Camera::Render",
                             "OrvexEngine.Renderer::get_materials", "OrvexEngine.Renderer::INTERNAL_get_bounds",
                             "OrvexEngine.GL::PushMatrix", "OrvexEngine.GL::PopMatrix"})
        EXPECT_NE(ResolveInternalCall(name), nullptr) << name;
}
} // namespace
