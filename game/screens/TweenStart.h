#pragma once

// A toolkit tween restarted while it is still enabled, or given its delay
// after it was begun, keeps the start time it took when it was enabled; the
// HUD's chained fades and the swipe hand count their delays from now.

#include "scriptapi/Time.h"
#include "toolkit/UITweener.h"

namespace Game
{
inline void StartAfterDelay(const brisol::Ref<Toolkit::UITweener>& tween)
{
    tween->startTime = OrvexEngine::Time::get_realtimeSinceStartup() + tween->startDelay;
}
} // namespace Game
