/*
 * Checks components that change how renderers look: a switch between near and far materials, a
 * swap for one camera, a render queue offset and a link from a tween's alpha to a shader property.
 * Frames drive them, except for the camera swap, whose render callbacks are called by hand. The
 * distance switch keeps the place and renderers it read at set-up, so a test must invalidate it
 * after moving the prop or adding a renderer.
 */
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "game/objects/MaterialComponents.h"
#include "game/objects/ProximityMaterialSwitch.h"
#include "game/objects/MaterialPair.h"
#include "scriptapi/LayerMask.h"
#include "tests/game/objects/MaterialFrameFixture.h"
#include "toolkit/UITexture.h"

#include <gtest/gtest.h>

namespace
{
using Game::ProximityMaterialSwitch;
using OrvexEngine::Material;

constexpr double kFrame = 1.0 / 60.0;
constexpr int32_t kNamedLayer = 24;

// A prop with an ordinary renderer and a named one, 0 to 200 units from the
// game camera along z; the controller's detail distance is its default 80.
class ProximitySwitchTest : public MaterialFrameTest
{
protected:
    void SetUp() override
    {
        MaterialFrameTest::SetUp();
        // Gives the layer the same name as the named renderer's object. SetUp itself puts no
        // object on it, so the layer check in the first test shows the switch at work.
        m_Tags->RegisterDefaultLayer(kNamedLayer, ProximityMaterialSwitch::kNamedRenderer);
        m_Controller->detailRangeA = 80.0f;
        near = m_Controller->NearMaterials = Pair("near", "near named");
        far = m_Controller->FarMaterials = Pair("far", "far named");
        camera = Game::CameraRig::get_Instance()->get_Transform();
        camera->set_position(Vector3(0, 0, 0));
        prop = Make("Prop");
        body = RendererOn(Under(prop, "Body"), NewMaterial("own"));
        named = RendererOn(Under(prop, ProximityMaterialSwitch::kNamedRenderer), NewMaterial("own named"));
        // Added last, so that the camera place, both material pairs and both renderers exist when
        // the switch first sets itself up.
        switcher = prop->AddComponent<ProximityMaterialSwitch>();
    }

    Ref<Game::MaterialPair> Pair(const char* ordinary, const char* named)
    {
        Ref<Game::MaterialPair> pair = brisol::New<Game::MaterialPair>();
        pair->Ordinary = NewMaterial(ordinary);
        pair->Named = NewMaterial(named);
        return pair;
    }

    // Moving the prop is not enough, since the switch reads its place once. Invalidate makes the
    // following frame read it again and choose the materials.
    void PropAt(float z)
    {
        prop->get_transform()->set_position(Vector3(0, 0, z));
        switcher->Invalidate();
        Frame(kFrame);
    }

    // Compares the objects and not their names, so two materials of the same name would still
    // count as different.
    bool Shows(const Ref<OrvexEngine::MeshRenderer>& renderer, const Ref<Material>& material)
    {
        return renderer->get_sharedMaterial().Get() == material.Get();
    }

    Ref<Game::MaterialPair> near;
    Ref<Game::MaterialPair> far;
    Ref<OrvexEngine::Transform> camera;
    Ref<OrvexEngine::GameObject> prop;
    Ref<OrvexEngine::MeshRenderer> body;
    Ref<OrvexEngine::MeshRenderer> named;
    Ref<ProximityMaterialSwitch> switcher;
};

TEST_F(ProximitySwitchTest, ThePropIsNearInsideSeventyFiveUnitsAndFarFromThereOn)
{
    // The limit lies 5 units inside the detail distance: 80 - 5 = 75. The comparison is strict, so
    // 74.9 is near and 75.0 is already far.
    const struct
    {
        float z;
        bool near;
    } cases[] = {{0.0f, true}, {74.9f, true}, {75.0f, false}, {200.0f, false}};
    for (const auto& c : cases)
    {
        PropAt(c.z);
        EXPECT_EQ(switcher->IsNear, c.near ? 1 : 0) << c.z;
        EXPECT_TRUE(Shows(body, c.near ? near->Ordinary : far->Ordinary)) << c.z;
        EXPECT_TRUE(Shows(named, c.near ? near->Named : far->Named)) << c.z;
    }
    EXPECT_EQ(named->get_gameObject()->get_layer(), kNamedLayer);
    // 5 - 5 leaves a limit of 0, and a distance of 0 is not below it, so even a prop at the camera
    // is far.
    m_Controller->detailRangeA = 5.0f;
    PropAt(0.0f);
    EXPECT_EQ(switcher->IsNear, 0) << "a detail distance of 5 or less is never near";
}

TEST_F(ProximitySwitchTest, OwnMaterialsWinAndAMissingNamedDefaultLeavesTheNamedRenderersAlone)
{
    // The switch's own near material goes before the controller's ordinary one. The named
    // materials are taken out before the first frame, so the named renderer has no default to
    // receive.
    switcher->NearMaterial = NewMaterial("own near");
    near->Named = nullptr;
    far->Named = nullptr;
    PropAt(10.0f);
    EXPECT_TRUE(Shows(body, switcher->NearMaterial));
    EXPECT_EQ(named->get_sharedMaterial()->get_name()->ToUTF8(), "own named");
}

TEST_F(ProximitySwitchTest, AfterInvalidateTheSwitchRereadsItsPlaceAndRenderersAndStartsFar)
{
    PropAt(10.0f);
    ASSERT_EQ(switcher->IsNear, 1);
    // Materials are assigned when the near state changes and not in each frame, so a material set
    // from outside stays until the next switch.
    body->set_sharedMaterial(NewMaterial("changed"));
    // Added after set-up, so it is not among the renderers the switch holds until Invalidate makes
    // it search again.
    Ref<OrvexEngine::MeshRenderer> added = RendererOn(Under(prop, "Added"), NewMaterial("added"));
    Frame(kFrame);
    EXPECT_EQ(body->get_sharedMaterial()->get_name()->ToUTF8(), "changed") << "nothing changes without a switch";

    switcher->Invalidate();
    Frame(kFrame);
    EXPECT_TRUE(Shows(body, near->Ordinary)) << "the far set went first, so near applies again";
    EXPECT_TRUE(Shows(added, near->Ordinary)) << "the new renderer is found";

    // 300 units is far beyond the limit of 75, yet without Invalidate the switch goes on measuring
    // from the old place.
    prop->get_transform()->set_position(Vector3(0, 0, 300));
    Frame(kFrame);
    EXPECT_EQ(switcher->IsNear, 1) << "the place is read only when set up";
}

TEST_F(ProximitySwitchTest, WithoutACameraRigNothingSwitches)
{
    // With no rig there is no camera to measure from, so set-up does not complete and the prop
    // keeps its own material.
    Game::CameraRig::SetInstance(nullptr);
    Frame(kFrame);
    EXPECT_FALSE(switcher->Initialized);
    EXPECT_EQ(body->get_sharedMaterial()->get_name()->ToUTF8(), "own");
}

class MaterialComponentTest : public MaterialFrameTest
{
};

TEST_F(MaterialComponentTest, TheCameraSwapHappensOnlyWhileTheRunnersCameraRenders)
{
    // The manager is global and may already exist from an earlier test, so it is made just when
    // missing.
    if (GetRenderManagerPtr() == nullptr)
        CreateRenderManager();
    // This camera sits below the runner's object and is the one the swap must recognise; the other
    // belongs to an unrelated object.
    Ref<OrvexEngine::Camera> runnerCamera = Under(m_Runner->get_gameObject(), "RunnerCamera")
                                                ->AddComponent<OrvexEngine::Camera>();
    Ref<OrvexEngine::Camera> other = Make("Other")->AddComponent<OrvexEngine::Camera>();
    Ref<OrvexEngine::GameObject> holder = Make("Swapped");
    Ref<Material> own = NewMaterial("own");
    Ref<OrvexEngine::MeshRenderer> renderer = RendererOn(holder, own);
    Ref<Game::CameraMaterialSwap> swap = holder->AddComponent<Game::CameraMaterialSwap>();
    swap->SwapMaterial = NewMaterial("swap");
    Frame(kFrame);
    // Plays one render of the object for a given camera. The material has to be read between the
    // two callbacks, because OnRenderObject puts the own material back.
    const auto renderWith = [&](const Ref<OrvexEngine::Camera>& camera)
    {
        GetRenderManager().SetCurrentCamera(static_cast<::Camera*>(camera->m_NativeObjectPtr));
        swap->OnWillRenderObject();
        Ref<Material> seen = renderer->get_sharedMaterial();
        swap->OnRenderObject();
        return seen;
    };
    EXPECT_EQ(renderWith(runnerCamera).Get(), swap->SwapMaterial.Get());
    // Rendering with the other camera second also shows that the first swap was undone; a leftover
    // swap material would be seen here.
    EXPECT_EQ(renderWith(other).Get(), own.Get()) << "the runner's camera rendered first";
    EXPECT_EQ(renderer->get_sharedMaterial().Get(), own.Get());
    // The manager outlives the test, so it must not keep pointing at one of the test's cameras.
    GetRenderManager().SetCurrentCamera(nullptr);
}

TEST_F(MaterialComponentTest, TheQueueOffsetRaisesEveryDescendantOnceButNotTheObject)
{
    Ref<OrvexEngine::GameObject> root = Make("Root");
    Ref<Material> rootMaterial = NewMaterial("root");
    RendererOn(root, rootMaterial);
    Ref<OrvexEngine::GameObject> child = Under(root, "Child");
    Ref<OrvexEngine::MeshRenderer> childRenderer = RendererOn(child, NewMaterial("child"));
    Ref<OrvexEngine::MeshRenderer> grandchild = RendererOn(Under(child, "Grandchild"), NewMaterial("grandchild"));
    // The queues are read before the component exists, because the offset is added to whatever
    // queue a material already has.
    const int32_t rootQueue = rootMaterial->get_renderQueue();
    const int32_t childQueue = childRenderer->get_material()->get_renderQueue();
    const int32_t grandchildQueue = grandchild->get_material()->get_renderQueue();
    // Empties the log, so the count at the end covers just the lines written for the child and the
    // grandchild.
    m_Log.Take();
    // The offset is set after the component is added but before the frame that applies it. The
    // grandchild, two levels down, must still rise by 10 and not by 20.
    root->AddComponent<Game::RenderQueueOffset>()->Offset = 10;
    Frame(kFrame);
    EXPECT_EQ(childRenderer->get_material()->get_renderQueue(), childQueue + 10);
    EXPECT_EQ(grandchild->get_material()->get_renderQueue(), grandchildQueue + 10);
    EXPECT_EQ(rootMaterial->get_renderQueue(), rootQueue);
    EXPECT_EQ(m_Log.Take().size(), 2u) << "one line per renderer";
}

TEST_F(MaterialComponentTest, TheAlphaLinkFollowsTheTweenUntilDeactivated)
{
    Ref<OrvexEngine::GameObject> parent = Make("Hud");
    Ref<OrvexEngine::GameObject> tweened = Under(parent, "Tweened");
    Ref<Toolkit::TweenColor> tween = tweened->AddComponent<Toolkit::TweenColor>();
    // Disabled so that the tween does not run and overwrite the colours set by hand below.
    tween->set_enabled(false);
    Ref<OrvexEngine::GameObject> glow = Under(parent, "Glow");
    Ref<OrvexEngine::MeshRenderer> renderer = RendererOn(glow, NewMaterial("glow", kFadeShader));
    Ref<Game::ShaderAlphaLink> link = glow->AddComponent<Game::ShaderAlphaLink>();
    Frame(kFrame);
    ASSERT_EQ(link->ColorTween.Get(), tween.Get());
    tween->material = NewMaterial("tint", kFadeShader);
    tween->set_color(OrvexEngine::Color(1, 1, 1, 0.8f));
    // Fetches the renderer's material again on each call, so it shows the value at that moment.
    const auto value = [&] { return renderer->get_material()->GetFloat(Text(Game::ShaderAlphaLink::kProperty)); };
    // Activating sets the property to 0; the link takes up the tween's alpha in the next frame. It
    // passes on half of it, so 0.8 gives 0.4.
    link->Activate();
    EXPECT_FLOAT_EQ(value(), 0.0f);
    Frame(kFrame);
    EXPECT_FLOAT_EQ(value(), 0.4f);
    // The property drops to 0 at once, without a frame. A link still following would show 0.5
    // after the tween's alpha becomes 1.
    link->Deactivate();
    EXPECT_FLOAT_EQ(value(), 0.0f);
    tween->set_color(OrvexEngine::Color(1, 1, 1, 1));
    Frame(kFrame);
    EXPECT_FLOAT_EQ(value(), 0.0f) << "no longer follows the tween";
}
} // namespace
