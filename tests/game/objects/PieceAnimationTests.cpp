/*
 * Checks when the animated props of a track piece play, and how fast. Prop builds each one with a
 * single clip on a child model and lets one frame pass; the test then calls Play or OnTriggerEnter
 * itself and reads the clip's state by name. The pace comes from the runner's velocity, which
 * stays fixed because the runner component is switched off. Physics is brought up on top of the
 * pickup fixture for the test that adds colliders.
 */
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/Clips/AnimationClip.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Physics/PhysicsClassList.h"
#include "Runtime/Physics/PhysicsInternalCallList.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "game/objects/PieceAnimations.h"
#include "scriptapi/AnimationState.h"
#include "scriptapi/Collider.h"
#include "tests/game/objects/PickupFrameFixture.h"

#include <gtest/gtest.h>

namespace
{
using Game::PieceAmbientAnimation;
using Game::PieceEventAnimation;
using Game::RunnerTriggerAnimation;

constexpr double kFrame = 1.0 / 60.0;

// Props with one looping legacy clip each, under a runner that runs at a
// velocity of 20.
class PieceAnimationTest : public PickupFrameTest
{
protected:
    // Registers the physics classes ahead of the base set-up and the internal calls after it, in
    // the same split as the base fixture.
    void SetUp() override
    {
        RegisterPhysicsClasses();
        PickupFrameTest::SetUp();
        RegisterPhysicsInternalCalls();
        PhysicsManager* physics = FrameFixture::Make<PhysicsManager>();
        // The manager is entered in the global table before it wakes up, and TearDown takes it out
        // again.
        SetManagerInTable(kPhysicsManager, physics);
        physics->AwakeFromLoad(kDidLoadFromDisk);
        // Switched off so that the runner's own updates cannot change the speed and velocity set
        // next.
        m_Runner->set_enabled(false);
        m_Runner->baseSpeed = 16.0f;
        m_Runner->Velocity = Vector3(0, 0, 20);
    }

    // The base tears its objects down while the physics manager is still in the table, so
    // colliders going away can still reach it. Only then is the entry cleared, which keeps a stale
    // pointer from reaching the next test.
    void TearDown() override
    {
        PickupFrameTest::TearDown();
        SetManagerInTable(kPhysicsManager, nullptr);
    }

    // A prop whose model child holds the animation with the clip.
    template <typename T>
    Ref<T> Prop(const char* clip)
    {
        Ref<OrvexEngine::GameObject> prop = Make("Prop");
        Ref<OrvexEngine::GameObject> model = Under(prop, "Model");
        AnimationClip* made = FrameFixture::Make<AnimationClip>();
        made->SetName(clip);
        // The Animation component plays only legacy clips.
        made->m_Legacy = true;
        made->m_WrapMode = 2;
        made->AwakeFromLoad(kDidLoadFromDisk);
        Ref<OrvexEngine::Animation> animation = model->AddComponent<OrvexEngine::Animation>();
        // Sets the clip list on the native object behind the script handle, leaving this clip as
        // its only one.
        static_cast<Animation*>(animation->m_NativeObjectPtr)->SetClips({PPtr<AnimationClip>(made)});
        // Added last, when the model below already has its animation and clip. PropAnimation is
        // not assigned here; the component has to find it by itself.
        Ref<T> component = prop->AddComponent<T>();
        // Gives the component one frame to start up before the test uses it.
        Frame(kFrame);
        return component;
    }

    static Ref<OrvexEngine::AnimationState> State(const Ref<OrvexEngine::Animation>& animation, const char* clip)
    {
        return animation->get_Item(Text(clip));
    }
};

// With a velocity of 20, the event prop runs at 20 / 14, about 1.43, and the other two at 20 / 10
// = 2. The base speed of 16 does not enter into these figures.
TEST_F(PieceAnimationTest, EachPropPlaysAtTheRunnersPaceOverItsOwnDivisor)
{
    Ref<PieceEventAnimation> event = Prop<PieceEventAnimation>(PieceEventAnimation::kClip);
    Ref<PieceAmbientAnimation> ambient = Prop<PieceAmbientAnimation>("sway");
    // Has to match the name given to Prop, as this component takes its clip name from a field.
    ambient->ClipName = Text("sway");
    Ref<RunnerTriggerAnimation> trigger = Prop<RunnerTriggerAnimation>(RunnerTriggerAnimation::kDefaultClip);
    event->Play();
    ambient->Play();
    trigger->Play();
    const struct
    {
        Ref<OrvexEngine::Animation> animation;
        const char* clip;
        float speed;
    } cases[] = {{event->PropAnimation, PieceEventAnimation::kClip, 20.0f / 14.0f},
                 {ambient->PropAnimation, "sway", 2.0f},
                 {trigger->PropAnimation, RunnerTriggerAnimation::kDefaultClip, 2.0f}};
    for (const auto& c : cases)
    {
        EXPECT_NEAR(State(c.animation, c.clip)->get_speed(), c.speed, 1e-5f) << c.clip;
        EXPECT_TRUE(c.animation->IsPlaying(Text(c.clip))) << c.clip;
    }
}

TEST_F(PieceAnimationTest, ARunnerStandingStillLeavesTheClipSpeedAsItWas)
{
    // Only the base speed goes to zero while Velocity stays at 20, so it is the base speed that
    // marks a runner as standing still.
    m_Runner->baseSpeed = 0.0f;
    Ref<PieceEventAnimation> event = Prop<PieceEventAnimation>(PieceEventAnimation::kClip);
    // 0.5 is neither the usual speed of 1 nor the 20 / 14 that Play would set, so a change of
    // either kind would show.
    State(event->PropAnimation, PieceEventAnimation::kClip)->set_speed(0.5f);
    event->Play();
    EXPECT_FLOAT_EQ(State(event->PropAnimation, PieceEventAnimation::kClip)->get_speed(), 0.5f);
}

TEST_F(PieceAnimationTest, AReEnabledPooledEventPropShowsItsFirstFrameAndPlaysNothing)
{
    Ref<PieceEventAnimation> event = Prop<PieceEventAnimation>(PieceEventAnimation::kClip);
    const Ref<OrvexEngine::Animation> animation = event->PropAnimation;
    EXPECT_FALSE(animation->get_isPlaying()) << "set up showing the first pose";
    event->Play();
    // Ten frames take the clip about 0.17 seconds in, so a time of zero after the switch off and
    // on means it was rewound.
    for (int i = 0; i < 10; ++i)
        Frame(kFrame);
    event->get_gameObject()->SetActive(false);
    event->get_gameObject()->SetActive(true);
    EXPECT_FALSE(animation->get_isPlaying());
    EXPECT_FLOAT_EQ(State(animation, PieceEventAnimation::kClip)->get_time(), 0.0f);
}

TEST_F(PieceAnimationTest, OnlyTheRunnersColliderStartsATriggerAnimation)
{
    Ref<RunnerTriggerAnimation> trigger = Prop<RunnerTriggerAnimation>(RunnerTriggerAnimation::kDefaultClip);
    Ref<OrvexEngine::Collider> stranger = Make("Stranger")->AddComponent<OrvexEngine::SphereCollider>();
    // The callback is called directly, without a simulated collision. A foreign collider and a
    // null one must both be ignored without raising.
    trigger->OnTriggerEnter(stranger);
    trigger->OnTriggerEnter(nullptr);
    EXPECT_FALSE(trigger->PropAnimation->get_isPlaying());
    // Sits on the runner's own object, which is enough to count as the runner even though its
    // component is switched off.
    Ref<OrvexEngine::Collider> body = m_Runner->get_gameObject()->AddComponent<OrvexEngine::SphereCollider>();
    trigger->OnTriggerEnter(body);
    EXPECT_TRUE(trigger->PropAnimation->IsPlaying(Text(RunnerTriggerAnimation::kDefaultClip)));
}

TEST_F(PieceAnimationTest, AnAmbientPropWithoutAnAnimationFailsOnlyWhenPlayed)
{
    Ref<PieceAmbientAnimation> bare = Make("Bare")->AddComponent<PieceAmbientAnimation>();
    // Start-up without an animation must pass quietly; the exception is expected from Play alone.
    Frame(kFrame);
    EXPECT_THROW(bare->Play(), brisol::ScriptException);
}
} // namespace
