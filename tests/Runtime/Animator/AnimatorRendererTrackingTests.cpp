/*
 * Checks how AnimatorRendererTracking finds the renderers below a game object and turns their
 * visibility events into one answer for its owner. Refresh either returns a fixed answer or, when
 * culling applies and renderers exist, starts watching them and returns nothing. From then on the
 * callback given at construction hears the combined visibility, until Stop ends the watching.
 */
#include "Runtime/Animator/AnimatorRendererTracking.h"

#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/Renderer.h"
#include "tests/support/HierarchyTestFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class WatchedRenderer : public Renderer
{
    ORVEX_DECLARE_CLASS(WatchedRenderer, Renderer, 261, false)
public:
    WatchedRenderer(MemLabelId label, ObjectCreationMode mode) : Renderer(label, mode, 1) {}
    void Render(int32_t, const BindingSlotSet&) override {}
};

class AnimatorRendererTrackingTest : public HierarchyTest
{
protected:
    void RegisterExtraClasses() override
    {
        // The camera classes come first because WatchedRenderer derives from Renderer.
        RegisterCameraClasses();
        RegisterEngineClassOf<WatchedRenderer>();
    }

    WatchedRenderer& AddRenderer(Transform& transform)
    {
        WatchedRenderer& renderer = Produce<WatchedRenderer>();
        transform.GetGameObject().AddComponentInternal(&renderer);
        return renderer;
    }

    // A plain function with an untyped owner, as the tracking takes it; the owner must be the
    // vector passed along with it.
    static void Heard(void* owner, bool visible) { static_cast<std::vector<bool>*>(owner)->push_back(visible); }

    // Declared before m_Tracking, so it is destroyed after it and the owner pointer stays valid
    // for the tracking's whole life.
    std::vector<bool> m_Heard;
    AnimatorRendererTracking m_Tracking{&Heard, &m_Heard};
};

TEST_F(AnimatorRendererTrackingTest, WithoutCullingOrWithoutRenderersTheAnswerIsFixed)
{
    Transform& root = MakeTransform("root", nullptr, Listener::kNone);
    Transform& child = MakeTransform("child", &root, Listener::kNone);
    EXPECT_EQ(m_Tracking.Refresh(root.GetGameObject(), false), std::optional<bool>(true));
    EXPECT_EQ(m_Tracking.Refresh(root.GetGameObject(), true), std::optional<bool>(false)) << "hidden from the start";

    WatchedRenderer& renderer = AddRenderer(child);
    EXPECT_EQ(m_Tracking.Refresh(root.GetGameObject(), false), std::optional<bool>(true));
    EXPECT_TRUE(m_Tracking.GetRenderers().empty());
    EXPECT_EQ(renderer.GetEventList(), nullptr) << "nothing watched without culling";
    EXPECT_EQ(m_Tracking.Refresh(root.GetGameObject(), true), std::nullopt) << "the renderers decide";
}

TEST_F(AnimatorRendererTrackingTest, EveryRendererOfTheHierarchyIsWatchedDepthFirst)
{
    Transform& root = MakeTransform("root", nullptr, Listener::kNone);
    Transform& a = MakeTransform("a", &root, Listener::kNone);
    Transform& ab = MakeTransform("ab", &a, Listener::kNone);
    Transform& c = MakeTransform("c", &root, Listener::kNone);
    // c hangs directly below the root yet comes last: a's whole branch is walked first. Two
    // renderers on one object keep the order in which they were added.
    const int32_t order[] = {AddRenderer(root).GetInstanceID(), AddRenderer(root).GetInstanceID(),
                             AddRenderer(a).GetInstanceID(), AddRenderer(ab).GetInstanceID()};
    const int32_t last = AddRenderer(c).GetInstanceID();
    m_Tracking.Refresh(root.GetGameObject(), true);
    EXPECT_EQ(std::vector<int32_t>(m_Tracking.GetRenderers().begin(), m_Tracking.GetRenderers().end()),
              (std::vector<int32_t>{order[0], order[1], order[2], order[3], last}));
}

TEST_F(AnimatorRendererTrackingTest, TheOwnerStaysVisibleWhileAnyRendererIsSeen)
{
    Transform& root = MakeTransform("root", nullptr, Listener::kNone);
    Transform& child = MakeTransform("child", &root, Listener::kNone);
    WatchedRenderer& first = AddRenderer(root);
    WatchedRenderer& second = AddRenderer(child);
    m_Tracking.Refresh(root.GetGameObject(), true);

    // Each event is passed on with the combined answer, even if that has not changed: true, true
    // again, still true while the second is seen, and false once neither is.
    first.RendererBecameVisible();
    second.RendererBecameVisible();
    first.RendererBecameInvisible();
    second.RendererBecameInvisible();
    EXPECT_EQ(m_Heard, (std::vector<bool>{true, true, true, false}));

    m_Tracking.Stop();
    first.RendererBecameVisible();
    EXPECT_EQ(m_Heard.size(), 4u) << "no longer watched";
    EXPECT_EQ(first.GetEventList(), nullptr);
    EXPECT_EQ(second.GetEventList(), nullptr);
}

TEST_F(AnimatorRendererTrackingTest, ADestroyedRendererLeavesTheListInItsPlaceTheLastOne)
{
    Transform& root = MakeTransform("root", nullptr, Listener::kNone);
    WatchedRenderer& first = AddRenderer(root);
    WatchedRenderer& second = AddRenderer(root);
    WatchedRenderer& third = AddRenderer(root);
    // The ids are taken up front, to compare with the list after the destruction.
    const int32_t secondID = second.GetInstanceID();
    const int32_t thirdID = third.GetInstanceID();
    m_Tracking.Refresh(root.GetGameObject(), true);

    DestroyObjectWithChecks(&first);
    // The list goes from first, second, third to third, second: the last entry fills the gap, so
    // the depth-first order does not survive a removal.
    EXPECT_EQ(std::vector<int32_t>(m_Tracking.GetRenderers().begin(), m_Tracking.GetRenderers().end()),
              (std::vector<int32_t>{thirdID, secondID}));
    // The moved entry must still be watched from its new place.
    third.RendererBecameVisible();
    EXPECT_EQ(m_Heard, (std::vector<bool>{true}));
}
} // namespace
