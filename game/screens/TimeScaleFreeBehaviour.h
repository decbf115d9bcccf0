#pragma once

// TimeScaleFreeBehaviour: the toolkit's real-time clock as a component of
// its own, for prefab objects that step on real time while the game pauses.

#include "toolkit/IgnoreTimeScale.h"

namespace Game
{
class TimeScaleFreeBehaviour : public Toolkit::IgnoreTimeScale
{
    BRISOL_CLASS(TimeScaleFreeBehaviour, Toolkit::IgnoreTimeScale)
};
} // namespace Game
