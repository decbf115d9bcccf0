// Where an animator's bindings hang from: the transform below it whose
// children match its avatar's skeleton, else its own.

#include "tests/Runtime/Animator/AnimatorRig.h"

#include <gtest/gtest.h>

namespace
{
using AnimatorAvatarRoot = AnimatorFixture;

// root (animator) / model / a: the avatar's skeleton is "a" below its root
// node, so "a" is found only when the bindings start at "model".
TEST_F(AnimatorAvatarRoot, TheClipsAnimateTheSkeletonFoundBelowTheAnimator)
{
    for (const bool keepsTransforms : {true, false})
    {
        SCOPED_TRACE(keepsTransforms ? "keeps its transforms" : "optimized");
        GameObject& root = MakeObject("root", Listener::kNone);
        Transform& model = MakeTransform("model", &root.GetTransform(), Listener::kNone);
        Transform& a = MakeTransform("a", &model, Listener::kNone);
        HeldController& controller = Produce<HeldController>();
        controller.Compile(TwoStateController(), {&HoldAtX(4.0f), &HoldAtX(6.0f)});
        HeldAvatar& avatar = Produce<HeldAvatar>();
        avatar.MakeGeneric({"a"}, {xform{}, xform{}});
        Animator& animator = AddAnimator(root, &controller,
                                         [&](Animator& added)
                                         {
                                             added.SetAvatarReference(PPtr<Avatar>(&avatar));
                                             added.Settings().m_HasTransformHierarchy = keepsTransforms;
                                         });
        ASSERT_TRUE(animator.EnsureBound());
        RunFrame();
        EXPECT_NEAR(X(a), 4.0f, 1e-4f);
        EXPECT_NEAR(X(model), 0.0f, 1e-4f);
    }
}

// Nothing in the hierarchy matches: the animator's own transform is the root
// and a clip path from it still binds.
TEST_F(AnimatorAvatarRoot, WithoutAMatchTheAnimatorsOwnTransformIsTheRoot)
{
    Scene scene = MakeScene();
    HeldAvatar& avatar = Produce<HeldAvatar>();
    avatar.MakeGeneric({"elsewhere"}, {xform{}, xform{}});
    AddAnimator(*scene.root, scene.controller,
                [&](Animator& a) { a.SetAvatarReference(PPtr<Avatar>(&avatar)); });
    RunFrame();
    EXPECT_NEAR(X(*scene.a), 1.0f, 1e-4f);
}
} // namespace
