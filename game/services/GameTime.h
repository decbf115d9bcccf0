#pragma once

// The smoothed frame time the game's flying objects move by, with a factor
// a slow-motion effect may lower.

#include "platform/brisol/ClassStatics.h"
#include "scriptapi/Time.h"

namespace Game::GameTime
{
// 1 unless something slows the flying objects down.
inline brisol::ClassStatic<float> Factor(1.0f);

inline float GetSmoothDelta(bool scaled)
{
    const float delta = OrvexEngine::Time::get_smoothDeltaTime();
    return scaled ? delta * *Factor : delta;
}
} // namespace Game::GameTime
