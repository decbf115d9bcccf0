#pragma once

// The pace a track prop's reactions play at: their own at a runner speed of
// 10, faster or slower with the runner.

#include "game/common/EnginePresence.h"
#include "game/gameplay/RunnerState.h"

namespace Game
{
// The runner's speed over 10; 0 without a runner (or once it is destroyed).
inline float RunnerPace()
{
    constexpr float kOwnPaceSpeed = 10.0f;
    const brisol::Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    return IsPresent(runner) ? runner->GetSpeed() / kOwnPaceSpeed : 0.0f;
}
} // namespace Game
