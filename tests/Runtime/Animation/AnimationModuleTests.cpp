#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Animation/AnimationModule.h"
#include "Runtime/Modules/IAnimation.h"
#include "Runtime/Modules/ModuleCallbacks.h"
#include "Runtime/Player/PlayerLoopHooks.h"

#include <gtest/gtest.h>

namespace
{
TEST(AnimationModuleTest, StartingPublishesTheInterfaceAndFillsBothAnimationSlots)
{
    RegisterModule_Animation();
    ModuleCallbacks& callbacks = GetModuleCallbacks();
    callbacks.creation.Invoke();
    const PlayerLoopHookTable& hooks = GetPlayerLoopHookTable();
    EXPECT_NE(GetIAnimation(), nullptr);
    EXPECT_EQ(hooks.LegacyAnimationUpdate, &AnimationManager::Update);
    EXPECT_EQ(hooks.LegacyAnimationUnused, &AnimationManager::Update);

    callbacks.destruction.Invoke();
    EXPECT_EQ(GetIAnimation(), nullptr);
    EXPECT_EQ(hooks.LegacyAnimationUpdate, nullptr);
    EXPECT_EQ(hooks.LegacyAnimationUnused, nullptr);
}
} // namespace
