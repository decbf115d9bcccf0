/*
 * Reaches the legacy particle module through the engine's own hooks instead of calling UpdateAll:
 * the player loop slot, the callback after a scene load and the one after the preload data.
 */
#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/Modules/ModuleCallbacks.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "tests/Runtime/Particles/Legacy/LegacyParticleFixture.h"

#include <gtest/gtest.h>

namespace
{
using LegacyParticlesModuleTest = LegacyParticleTest;

TEST_F(LegacyParticlesModuleTest, TheModuleUpdatesEmittersFromItsLoopSlotAndOnceAfterEachSceneLoad)
{
    RunModuleCreationCallbacks();
    // Started again, as a second engine start in the process does.
    RunModuleCreationCallbacks();
    TestEmitter& emitter = MakeEmitter("emitter", 10.0f, 2.0f);
    emitter.SetEmit(true);
    LegacyTestDeltaTime() = 0.25f;

    PlayerLoopHook slot = GetPlayerLoopHookTable().LegacyParticleUpdate;
    ASSERT_NE(slot, nullptr);
    slot();
    // 10 a second for 0.25 s is 2.5: two particles now and a carry of a half, then three more
    // after the scene load. A callback registered twice would run an extra update and go past 5.
    EXPECT_EQ(emitter.GetParticleCount(), 2u);
    GetGlobalCallbacks().cleanupAfterSceneLoad.Invoke();
    EXPECT_EQ(emitter.GetParticleCount(), 5u);
    // The table is global, so it is emptied for later tests.
    GetPlayerLoopHookTable() = PlayerLoopHookTable();
}

TEST_F(LegacyParticlesModuleTest, LoadingThePreloadDataStartsBothGeneratorsAfresh)
{
    ParticleRandom emitter;
    emitter.SetSeed(5);
    ParticleRandom animator;
    animator.SetSeed(2);
    EXPECT_EQ(ParticleEmitter::GetRandom().y, 0x1C25AEFAu);
    EXPECT_EQ(ParticleAnimator::GetRandom().w, 0x46B50279u);
    // One draw moves each generator off its seed; only a reseed can make the next values match
    // again.
    ParticleEmitter::GetRandom().Next();
    ParticleAnimator::GetRandom().Next();
    GetGlobalCallbacks().preloadManagerLoaded.Invoke();
    EXPECT_EQ(ParticleEmitter::GetRandom().Next(), emitter.Next());
    EXPECT_EQ(ParticleAnimator::GetRandom().Next(), animator.Next());
}
} // namespace
