// The engine's callback list that drops what was built from script layouts
// and managers: every animator lets go of its bindings and binds again when
// next updated.

#include "Runtime/Jobs/JobSystem.h"
#include "Runtime/Modules/GlobalCallbacks.h"
#include "tests/Runtime/Animator/AnimatorRig.h"

#include <gtest/gtest.h>

namespace
{
class AnimatorGlobalRelease : public AnimatorFixture
{
protected:
    void TearDown() override
    {
        AnimatorFixture::TearDown();
        // After the animators: they may still hold fences of its jobs.
        DestroyJobSystem();
    }
};

TEST_F(AnimatorGlobalRelease, EveryAnimatorReleasesItsBindingsAndBindsAgainOnItsNextUpdate)
{
    Scene first = MakeScene();
    Scene second = MakeScene();
    Animator& one = AddAnimator(*first.root, first.controller);
    Animator& other = AddAnimator(*second.root, second.controller);
    RunFrame();
    ASSERT_NE(one.GetBindingSet(), nullptr);
    ASSERT_NE(other.GetBindingSet(), nullptr);

    GetGlobalCallbacks().animationAndAudioManagers.Invoke();
    for (Animator* animator : {&one, &other})
    {
        EXPECT_EQ(animator->GetBindingSet(), nullptr);
        EXPECT_EQ(animator->GetEvaluationConstant().m_ValueArrayConstant, nullptr)
            << "the evaluation no longer reads the released layout";
    }

    first.a->SetLocalPosition(Vector3f(9.0f, 0.0f, 0.0f));
    RunFrame();
    EXPECT_NE(one.GetBindingSet(), nullptr);
    EXPECT_NEAR(X(*first.a), 1.0f, 1e-4f) << "animated again";
}
// Without workers a job runs only when its fence is completed: the one
// left on the animator's fence (a skin reading its pose) must be done
// before the records it reads go.
TEST_F(AnimatorGlobalRelease, TheJobOnTheEvaluationFenceIsCompletedBeforeTheBindingsGo)
{
    JobSystem::Create("animators", "worker", 0);
    Scene scene = MakeScene();
    Animator& animator = AddAnimator(*scene.root, scene.controller);
    RunFrame();
    ASSERT_NE(animator.GetBindingSet(), nullptr);

    struct Probe
    {
        const Animator* animator;
        bool ran = false;
        bool sawBindings = false;
    } probe{&animator};
    ScheduleJob(
        animator.GetEvaluationFence(),
        [](void* data)
        {
            auto& p = *static_cast<Probe*>(data);
            p.ran = true;
            p.sawBindings = p.animator->GetBindingSet() != nullptr;
        },
        &probe);
    GetGlobalCallbacks().animationAndAudioManagers.Invoke();
    EXPECT_TRUE(probe.ran);
    EXPECT_TRUE(probe.sawBindings);
    EXPECT_TRUE(animator.GetEvaluationFence().IsEmpty());
}
} // namespace
