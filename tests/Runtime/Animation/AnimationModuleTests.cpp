/*
 * Invokes the animation module's creation and destruction callbacks and checks that what creation
 * publishes, an interface, two player loop hooks and the skins' pose function, is withdrawn again
 * by destruction.
 */
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Animation/AnimationModule.h"
#include "Runtime/Animator/AnimatorPoseJobCallback.h"
#include "Runtime/Meshes/Skinning/AnimatorPoseJob.h"
#include "Runtime/Modules/IAnimation.h"
#include "Runtime/Modules/ModuleCallbacks.h"
#include "Runtime/Player/PlayerLoopHooks.h"

#include <gtest/gtest.h>

namespace
{
TEST(AnimationModuleTest, StartingPublishesTheInterfaceFillsBothAnimationSlotsAndDrivesSkins)
{
    RegisterModule_Animation();
    ModuleCallbacks& callbacks = GetModuleCallbacks();
    callbacks.creation.Invoke();
    // The table is held by reference, so the checks after destruction see the slots change without
    // fetching it again.
    const PlayerLoopHookTable& hooks = GetPlayerLoopHookTable();
    EXPECT_NE(GetIAnimation(), nullptr);
    EXPECT_EQ(hooks.LegacyAnimationUpdate, &AnimationManager::Update);
    EXPECT_EQ(hooks.LegacyAnimationUnused, &AnimationManager::Update);
    EXPECT_EQ(GetAnimatorPoseJobFunction(), &SkinningPoseCallback);

    callbacks.destruction.Invoke();
    EXPECT_EQ(GetIAnimation(), nullptr);
    EXPECT_EQ(hooks.LegacyAnimationUpdate, nullptr);
    EXPECT_EQ(hooks.LegacyAnimationUnused, nullptr);
    EXPECT_EQ(GetAnimatorPoseJobFunction(), nullptr) << "skins go without animators again";
}
} // namespace
