/*
 * Tests how renderers join, move within and leave the renderer scene, when they are told of their
 * visibility, and which sort keys, sub-mesh indices and bounds they report. A renderer from
 * MakeRenderer only waits to join; Renderer::UpdateAllRenderers gives it its scene handle, so
 * tests that need a handle call that first. Frame then plays one cull: it passes the handles of
 * the visible renderers to the rendererScene callbacks and lets NotifyInvisible deal with those no
 * longer seen.
 */
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Modules/GlobalCallbacks.h"
#include "tests/support/HierarchyTestFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// A renderer with a fixed local box that records its visibility notices and
// can run a test's code inside them.
class BoxRenderer : public Renderer
{
    ORVEX_DECLARE_CLASS(BoxRenderer, Renderer, 250, false)
public:
    BoxRenderer(MemLabelId label, ObjectCreationMode mode) : Renderer(label, mode, 1) {}

    void Render(int32_t, const BindingSlotSet&) override {}
    // localBox reaches the renderer only through this call, so tests that change the box mark the
    // renderer dirty to have it read again.
    void UpdateLocalAABB() override { m_LocalAABB = localBox; }
    void RendererBecameVisible() override
    {
        // The count and the base class come first, so the test's code runs on a renderer that has
        // already taken in the notice. That code may disable this renderer or destroy others.
        ++becameVisible;
        Renderer::RendererBecameVisible();
        if (onVisible)
            onVisible();
    }
    void RendererBecameInvisible() override
    {
        ++becameInvisible;
        Renderer::RendererBecameInvisible();
    }

    AABB localBox = AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    int becameVisible = 0;
    int becameInvisible = 0;
    std::function<void()> onVisible;
};

class RendererSceneTest : public HierarchyTest
{
protected:
    void RegisterExtraClasses() override
    {
        RegisterCameraClasses();
        RegisterEngineClassOf<BoxRenderer>();
    }
    void SetUp() override
    {
        HierarchyTest::SetUp();
        CreateRendererScene();
    }
    void TearDown() override
    {
        // The base teardown runs first, while the scene still exists; SetUp made the scene last.
        HierarchyTest::TearDown();
        DestroyRendererScene();
    }

    BoxRenderer& MakeRenderer(const char* name)
    {
        GameObject& gameObject = MakeObject(name, Listener::kNone);
        BoxRenderer& renderer = Produce<BoxRenderer>();
        gameObject.AddComponentInternal(&renderer);
        // Queues the renderer for the next update; its scene handle is still -1 after this.
        renderer.AwakeFromLoad(kActivateAwakeFromLoad);
        return renderer;
    }

    // One frame: the cull reports the visible renderers, the frame ends.
    static void Frame(std::initializer_list<BoxRenderer*> visible)
    {
        // The index list below points into this vector, which therefore has to live until the
        // callbacks have run. Each renderer passed in needs a valid handle by now.
        std::vector<int32_t> handles;
        for (BoxRenderer* renderer : visible)
            handles.push_back(renderer->GetSceneHandle());
        VisibleNodeIndices dynamic{handles.data(), handles.size()};
        GetGlobalCallbacks().rendererScene.Invoke(nullptr, &dynamic);
        GetRendererScene().NotifyInvisible();
    }
};

TEST_F(RendererSceneTest, RenderersJoinTheSceneAtTheNextUpdateAndLeaveAtOnce)
{
    BoxRenderer& renderer = MakeRenderer("R");
    EXPECT_EQ(renderer.GetSceneHandle(), -1) << "joining waits for the next cull";
    Renderer::UpdateAllRenderers(false);
    ASSERT_EQ(renderer.GetSceneHandle(), 0);
    EXPECT_EQ(GetRendererScene().GetBounds(0), renderer.localBox);

    // Leaving needs no update: the handle is back to -1 as soon as the renderer is disabled.
    renderer.SetEnabled(false);
    EXPECT_EQ(renderer.GetSceneHandle(), -1);
    EXPECT_EQ(GetRendererScene().GetNodeCount(), 0u);

    // Being enabled is not enough. The renderer is switched on again under an inactive game
    // object, and even a full update leaves it out until the object is active.
    renderer.GetGameObject().Deactivate(kNormalDeactivate);
    renderer.SetEnabled(true);
    Renderer::UpdateAllRenderers(true);
    EXPECT_EQ(renderer.GetSceneHandle(), -1) << "inactive game object";
    renderer.GetGameObject().Activate();
    Renderer::UpdateAllRenderers(false);
    EXPECT_EQ(renderer.GetSceneHandle(), 0);
}

TEST_F(RendererSceneTest, RemovingANodeMovesTheLastIntoItsSlot)
{
    std::vector<BoxRenderer*> renderers;
    for (int i = 0; i < 10; ++i)
        renderers.push_back(&MakeRenderer("R"));
    Renderer::UpdateAllRenderers(false);
    // Marks each box with its renderer's handle, so the bounds tell later which node they came
    // from. The scene still holds the old boxes with centre 0.
    for (BoxRenderer* renderer : renderers)
        renderer->localBox.m_Center.x = static_cast<float>(renderer->GetSceneHandle());
    BoxRenderer* last = nullptr;
    BoxRenderer* third = nullptr;
    // Looked up by handle, so the test does not rely on handles following the order of creation.
    for (BoxRenderer* renderer : renderers)
    {
        last = renderer->GetSceneHandle() == 9 ? renderer : last;
        third = renderer->GetSceneHandle() == 3 ? renderer : third;
    }
    ASSERT_TRUE(last != nullptr && third != nullptr);
    // Leaves a bounds update pending for handle 9. Disabling the renderer at handle 3 then moves
    // node 9 into slot 3, and the pending update has to move along: if it were lost, the centre
    // read below would be 0 instead of 9.
    last->SetTransformDirty();
    third->SetEnabled(false);
    EXPECT_EQ(last->GetSceneHandle(), 3);
    EXPECT_EQ(GetRendererScene().GetNode(3).renderer, static_cast<BaseRenderer*>(last));
    EXPECT_EQ(GetRendererScene().GetNodeCount(), 9u);
    GetRendererScene().ApplyPendingBoundsUpdates();
    EXPECT_EQ(GetRendererScene().GetBounds(3).m_Center.x, 9.0f)
        << "the moved node's pending bounds follow it";

    // An invalid handle is answered with null and a logged error, which the capture takes up.
    LogCapture log;
    EXPECT_EQ(GetRendererScene().RemoveRenderer(-1), nullptr);
    EXPECT_EQ(log.Take().at(0).message, "Invalid SceneHandle");
}

TEST_F(RendererSceneTest, VisibilityIsNotifiedOnChangesOnly)
{
    BoxRenderer& renderer = MakeRenderer("R");
    Renderer::UpdateAllRenderers(false);
    // Two frames in view give one notice, since the second changes nothing. The empty frame
    // further down gives the single notice of becoming invisible.
    Frame({&renderer});
    Frame({&renderer});
    EXPECT_EQ(renderer.becameVisible, 1);
    EXPECT_EQ(renderer.becameInvisible, 0);
    EXPECT_TRUE(renderer.IsVisible());
    Frame({});
    EXPECT_EQ(renderer.becameVisible, 1);
    EXPECT_EQ(renderer.becameInvisible, 1);
    EXPECT_FALSE(renderer.IsVisible());
}

TEST_F(RendererSceneTest, RenderersDestroyedWhileTheSceneNotifiesAreSkipped)
{
    BoxRenderer& first = MakeRenderer("A");
    BoxRenderer& second = MakeRenderer("B");
    BoxRenderer& third = MakeRenderer("C");
    Renderer::UpdateAllRenderers(false);
    // The IDs are taken beforehand because the references are no longer usable once the objects
    // are destroyed; the callback looks the objects up by ID.
    const int32_t secondID = second.GetInstanceID();
    const int32_t thirdID = third.GetInstanceID();
    // The first to be told destroys the other two: their removal waits, and
    // neither is told anything after it is gone.
    first.onVisible = [&]
    {
        DeleteObjectUnderLock(FindLiveObject(secondID));
        DeleteObjectUnderLock(FindLiveObject(thirdID));
    };
    Frame({&first, &second, &third});
    // Three nodes less the two destroyed leaves one, and the first keeps handle 0.
    EXPECT_EQ(GetRendererScene().GetNodeCount(), 1u) << "the pending removals were applied";
    EXPECT_EQ(first.GetSceneHandle(), 0);

    // A renderer that disables itself when seen leaves after the walk.
    first.onVisible = nullptr;
    BoxRenderer& shy = MakeRenderer("D");
    Renderer::UpdateAllRenderers(false);
    shy.onVisible = [&] { shy.SetEnabled(false); };
    // Nothing is in view here, so the first renderer stops being visible before the frame that
    // shows the new one.
    Frame({});
    Frame({&shy});
    EXPECT_EQ(shy.GetSceneHandle(), -1);
    EXPECT_EQ(GetRendererScene().GetNodeCount(), 1u);
}

void CountCallback(void*, void*)
{
    static int calls = 0;
    ++calls;
}

TEST_F(RendererSceneTest, TheSixtyFifthAfterCullCallbackIsRefused)
{
    // The scene's own callback is the first of the list.
    auto& callbacks = GetGlobalCallbacks().rendererScene;
    // Starts at 1 because the scene's own callback has taken one place: 63 more fill the list of
    // 64. The same function registered again takes another place each time.
    for (int i = 1; i < 64; ++i)
        ASSERT_TRUE(callbacks.Register(&CountCallback));
    LogCapture log;
    EXPECT_FALSE(callbacks.Register(&CountCallback));
    EXPECT_EQ(log.Take().at(0).message, "Callback registration failed. Increase kMaxCallback.");
    BoxRenderer& renderer = MakeRenderer("R");
    Renderer::UpdateAllRenderers(false);
    Frame({&renderer});
    EXPECT_EQ(renderer.becameVisible, 1) << "the callbacks registered still run";
    // The callback list is global and outlasts this test, so each of the 63 registrations is taken
    // back.
    for (int i = 1; i < 64; ++i)
        callbacks.Unregister(&CountCallback);
}

TEST_F(RendererSceneTest, SortKeysCarryTheLayerValueAndOrder)
{
    BoxRenderer& renderer = MakeRenderer("R");
    // The layer value is in the upper 16 bits and the order in the lower, each as a signed number
    // plus 0x8000, so that unsigned keys sort negative values first. Layer 1 gives 0x8001 and
    // order -5 gives 0x7FFB; layer 0xFFFF counts as -1 and gives 0x7FFF.
    EXPECT_EQ(renderer.GetSortKey(), 0x80008000u);
    renderer.SetSortingLayerValue(1);
    renderer.SetSortingOrder(-5);
    EXPECT_EQ(renderer.GetSortKey(), 0x80017FFBu);
    renderer.SetSortingLayerValue(0xFFFF);
    renderer.SetSortingOrder(0);
    EXPECT_EQ(renderer.GetSortKey(), 0x7FFF8000u);
}

TEST_F(RendererSceneTest, SubMeshIndicesFollowTheMaterialCount)
{
    BoxRenderer& renderer = MakeRenderer("R");
    renderer.SetMaterialCount(2);
    renderer.SetMaterialSubsetIndex(0, 2);
    renderer.SetMaterialSubsetIndex(1, 0);
    // Growing the count keeps the indices already set, 2 and 0, and gives the new slot 2 its own
    // number.
    renderer.SetMaterialCount(3);
    EXPECT_EQ(renderer.GetSubsetIndices(), (std::vector<uint32_t>{2, 0, 2}));
    EXPECT_EQ(renderer.GetSubsetIndex(2), 2);
    renderer.ClearSubsetIndices();
    EXPECT_EQ(renderer.GetSubsetIndex(2), 2);
}

TEST_F(RendererSceneTest, WorldBoundsOfAGameObjectsRenderer)
{
    BoxRenderer& renderer = MakeRenderer("R");
    renderer.GetGameObject().GetTransform().SetPosition(Vector3f(5, 0, 0));
    AABB bounds;
    EXPECT_TRUE(GetRendererWorldBounds(renderer.GetGameObject(), bounds));
    EXPECT_EQ(bounds, AABB(Vector3f(5, 0, 0), Vector3f(1, 1, 1)));

    // A box without extent counts as no bounds, wherever its centre lies. The result is reset to
    // zero, so the box from the successful call above does not linger.
    renderer.localBox = AABB(Vector3f(3, 3, 3), Vector3f(0, 0, 0));
    renderer.SetDirty();
    EXPECT_FALSE(GetRendererWorldBounds(renderer.GetGameObject(), bounds));
    EXPECT_EQ(bounds, AABB::zero);
    EXPECT_FALSE(GetRendererWorldBounds(MakeObject("none", Listener::kNone), bounds));
}

TEST_F(RendererSceneTest, ColliderBoundsAreTheRenderersBoxInTheObjectsOwnSpace)
{
    // Moved, turned and scaled: a collider on the object fits the local box,
    // wherever the object stands.
    BoxRenderer& renderer = MakeRenderer("R");
    renderer.localBox = AABB(Vector3f(0, 1, 0), Vector3f(1, 2, 3));
    renderer.SetDirty();
    Transform& transform = renderer.GetGameObject().GetTransform();
    transform.SetPosition(Vector3f(5, 6, 7));
    transform.SetRotation(Quaternionf(0, 0.38268343f, 0, 0.92387953f)); // 45 degrees about y
    transform.SetLocalScale(Vector3f(2, 2, 2));
    AABB bounds;
    ASSERT_TRUE(GetRendererBoundsForCollider(renderer.GetGameObject(), bounds));
    // The box comes back as it was set, without the object's position, rotation or scale. The
    // world box would be larger: its x extent would be 2 * (1 + 3) * 0.7071, about 5.66, instead
    // of 1.
    EXPECT_NEAR(bounds.m_Center.y, 1.0f, 1e-4f);
    EXPECT_NEAR(bounds.m_Center.x, 0.0f, 1e-4f);
    EXPECT_NEAR(bounds.m_Extent.x, 1.0f, 1e-4f);
    EXPECT_NEAR(bounds.m_Extent.y, 2.0f, 1e-4f);
    EXPECT_NEAR(bounds.m_Extent.z, 3.0f, 1e-4f);

    renderer.localBox = AABB(Vector3f(3, 3, 3), Vector3f(0, 0, 0));
    renderer.SetDirty();
    EXPECT_FALSE(GetRendererBoundsForCollider(renderer.GetGameObject(), bounds));
    EXPECT_EQ(bounds, AABB::zero);
    EXPECT_FALSE(GetRendererBoundsForCollider(MakeObject("none", Listener::kNone), bounds));
}

TEST_F(RendererSceneTest, AHundredThousandRenderersComeAndGoInLinearTime)
{
    std::vector<BoxRenderer*> renderers;
    for (int i = 0; i < 100000; ++i)
    {
        BoxRenderer& renderer = Produce<BoxRenderer>();
        renderers.push_back(&renderer);
        // These renderers were never awakened, so they are put on the update list by hand.
        renderer.SetInUpdateList(true);
    }
    // Without a game object nothing belongs in the scene; the lists are walked once.
    Renderer::UpdateAllRenderers(true);
    EXPECT_EQ(GetRendererScene().GetNodeCount(), 0u);
    std::vector<BoxRenderer*> placed;
    for (int i = 0; i < 100000; ++i)
        placed.push_back(&MakeRenderer("R"));
    Renderer::UpdateAllRenderers(false);
    EXPECT_EQ(GetRendererScene().GetNodeCount(), 100000u);
    // Each removal fills the gap with the last node. If each had to search the scene instead,
    // 100000 removals could take some 5 billion steps.
    for (BoxRenderer* renderer : placed)
        renderer->SetEnabled(false);
    EXPECT_EQ(GetRendererScene().GetNodeCount(), 0u);
}
} // namespace
