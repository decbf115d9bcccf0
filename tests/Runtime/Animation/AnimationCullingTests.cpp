#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/Renderer.h"
#include "tests/Runtime/Animation/AnimationFixture.h"
#include "tests/support/HeldBatchDeleteWorker.h"

#include <gtest/gtest.h>

namespace
{
class SeenRenderer : public Renderer
{
    ORVEX_DECLARE_CLASS(SeenRenderer, Renderer, 257, false)
public:
    SeenRenderer(MemLabelId label, ObjectCreationMode mode) : Renderer(label, mode, 1) {}
    void Render(int32_t, const BindingSlotSet&) override {}
};

class AnimationCullingTest : public AnimationTest
{
protected:
    void RegisterExtraClasses() override
    {
        AnimationTest::RegisterExtraClasses();
        RegisterCameraClasses();
        RegisterEngineClassOf<SeenRenderer>();
    }
};

TEST_F(AnimationCullingTest, AnAnimationCulledByVisibilityWaitsForARendererToBeSeen)
{
    Transform& root = MakeTransform("root", nullptr, Listener::kNone);
    Transform& a = MakeTransform("a", &root, Listener::kNone);
    SeenRenderer& renderer = Produce<SeenRenderer>();
    a.GetGameObject().AddComponentInternal(&renderer);
    AnimationClip& clip = MoveClip("move", "a", 1.0f);

    Animation& animation = Produce<Animation>();
    animation.Reset();
    animation.SetCullingType(1);
    animation.SetClips({&clip});
    animation.SetClip(&clip);
    root.GetGameObject().AddComponentInternal(&animation);
    animation.AwakeFromLoad(kDidLoadFromDisk);
    ASSERT_TRUE(animation.IsPlaying());

    Frame(0.25);
    EXPECT_EQ(a.GetLocalPosition().x, 0.0f) << "no renderer seen: not updated";
    s_Time += 0.25;
    renderer.RendererBecameVisible();
    EXPECT_NEAR(a.GetLocalPosition().x, 0.5f, 1e-4f) << "updated at once when seen";
    Frame(0.25);
    EXPECT_NEAR(a.GetLocalPosition().x, 0.75f, 1e-4f);
    renderer.RendererBecameInvisible();
    Frame(0.25);
    EXPECT_NEAR(a.GetLocalPosition().x, 0.75f, 1e-4f) << "culled again";
}

// Destroying a game object cleans its components up at once and frees them
// later on the batch-delete worker. A renderer the animation watches that
// lives on (it left the animated hierarchy) must have been let go of before
// the destruction returns: its events are the main thread's, and the worker
// must not take them out of its list while the main thread uses it.
TEST_F(AnimationCullingTest, AWatchedRendererThatLivesOnIsLetGoBeforeTheDestructionReturns)
{
    Transform& root = MakeTransform("root", nullptr, Listener::kNone);
    Transform& a = MakeTransform("a", &root, Listener::kNone);
    SeenRenderer& renderer = Produce<SeenRenderer>();
    a.GetGameObject().AddComponentInternal(&renderer);
    AnimationClip& clip = MoveClip("move", "a", 1.0f);
    Animation& animation = Produce<Animation>();
    animation.Reset();
    animation.SetCullingType(1);
    animation.SetClips({&clip});
    animation.SetClip(&clip);
    root.GetGameObject().AddComponentInternal(&animation);
    animation.AwakeFromLoad(kDidLoadFromDisk);
    a.SetParent(nullptr, Transform::kWorldPositionStays);
    ASSERT_NE(renderer.GetEventList(), nullptr) << "the animation still watches the renderer";

    HeldBatchDeleteWorker worker;
    DestroyObjectWithChecks(&root.GetGameObject());
    EXPECT_EQ(renderer.GetEventList(), nullptr);
}

// The renderers are gathered over the whole hierarchy, however deep: a
// chain far deeper than the call stack could follow one frame per level.
TEST_F(AnimationCullingTest, ARendererAHundredThousandLevelsDownIsWatched)
{
    const std::vector<GameObject*> chain = MakeChain(100000);
    chain.front()->SetActiveRecursively(true);
    chain[1]->SetName("a");
    SeenRenderer& renderer = Produce<SeenRenderer>();
    chain.back()->AddComponentInternal(&renderer);
    Transform& a = chain[1]->GetTransform();
    AnimationClip& clip = MoveClip("move", "a", 1.0f);
    Animation& animation = Produce<Animation>();
    animation.Reset();
    animation.SetCullingType(1);
    animation.SetClips({&clip});
    animation.SetClip(&clip);
    chain.front()->AddComponentInternal(&animation);
    animation.AwakeFromLoad(kDidLoadFromDisk);
    ASSERT_TRUE(animation.IsPlaying());

    Frame(0.25);
    EXPECT_EQ(a.GetLocalPosition().x, 0.0f) << "no renderer seen: not updated";
    renderer.RendererBecameVisible();
    Frame(0.25);
    EXPECT_NEAR(a.GetLocalPosition().x, 0.5f, 1e-4f) << "the deepest renderer is seen";
}
} // namespace
