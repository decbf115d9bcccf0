#include "Runtime/Animator/Halvane/AvatarRecords.h"
#include "Runtime/BaseClasses/DestroyObject.h"
#include "tests/Runtime/Animator/AnimatorRig.h"

#include <gtest/gtest.h>

namespace
{
using AnimatorAssetLossTest = AnimatorFixture;

// The animator evaluates straight from the avatar's constant: an avatar
// unloaded under it would leave it reading freed records every frame.
TEST_F(AnimatorAssetLossTest, AnAvatarDestroyedWhileBoundIsLetGoAndTheAnimatorPlaysOnWithoutIt)
{
    for (bool hierarchy : {true, false})
    {
        SCOPED_TRACE(hierarchy);
        Scene scene = MakeScene();
        HeldAvatar& avatar = Produce<HeldAvatar>();
        avatar.MakeGeneric({"a"}, {xform{}, xform{}});
        Animator& animator = AddAnimator(*scene.root, scene.controller,
                                         [&](Animator& a)
                                         {
                                             a.SetAvatarReference(PPtr<Avatar>(&avatar));
                                             a.Settings().m_HasTransformHierarchy = hierarchy;
                                         });
        RunFrame();
        ASSERT_EQ(animator.GetAvatarConstant(), avatar.GetAsset());

        DestroyObjectWithChecks(&avatar);
        EXPECT_FALSE(animator.IsBound());
        EXPECT_EQ(animator.GetAvatarConstant(), nullptr);

        RunFrame();
        EXPECT_TRUE(animator.IsBound()) << "bound again, to no avatar";
        EXPECT_NE(animator.GetAvatarConstant(), nullptr);
        if (hierarchy)
            EXPECT_NEAR(X(*scene.a), 1.0f, 1e-4f);
    }
}

// The controller playable and the bindings read the controller asset's
// constant and clip set in place: an asset unloaded under a bound animator
// must take them along, however often the animator bound to it.
TEST_F(AnimatorAssetLossTest, AControllerDestroyedWhileBoundIsLetGoAndTheAnimatorPlaysOnWithoutIt)
{
    for (int rebinds : {0, 2})
    {
        SCOPED_TRACE(rebinds);
        Scene scene = MakeScene();
        Animator& animator = AddAnimator(*scene.root, scene.controller);
        RunFrame();
        for (int i = 0; i < rebinds; ++i)
            animator.Rebind();
        RunFrame();
        ASSERT_EQ(animator.GetControllerPlayable()->GetController(), scene.controller);

        DestroyObjectWithChecks(scene.controller);
        EXPECT_FALSE(animator.IsBound());
        EXPECT_EQ(animator.GetControllerPlayable()->GetController(), nullptr);

        RunFrame();
        RunFrame();
        EXPECT_EQ(animator.GetRuntimeController(), nullptr);
        EXPECT_NEAR(X(*scene.a), 1.0f, 1e-4f) << "left where the controller last put it";
    }
}
} // namespace
