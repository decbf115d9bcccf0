#include "game/gameplay/PauseCountdown.h"

#include <cmath>

namespace Game
{
namespace
{
constexpr float kCountdownSeconds = 3.0f;
constexpr float kSuspendedElapsed = -3.0f;
// Far above any number the HUD shows, far inside the int range.
constexpr float kLargestShown = 1.0e6f;
} // namespace

void PauseCountdown::Begin()
{
    resumeStarting = true;
    resumeElapsed = 0.0f;
    resumeBeep2 = false;
    resumeBeep3 = false;
}

void PauseCountdown::Suspend()
{
    resumeElapsed = kSuspendedElapsed;
}

PauseCountdown::Frame PauseCountdown::Advance(float realDelta, bool halted)
{
    Frame frame;
    if (resumeStarting)
    {
        frame.stopSounds = true;
        frame.beeps = 1;
        resumeStarting = false;
        resumeBeep2 = false;
        resumeBeep3 = false;
    }
    else
    {
        resumeElapsed += realDelta;
    }
    const float shown = std::floor(4.0f - resumeElapsed);
    frame.shown = static_cast<int32_t>(std::fmin(std::fmax(shown, -kLargestShown), kLargestShown));

    if (halted)
    {
        // Never pull the time back: a halted runner has to reach the end on
        // the next frame, not be held at the last second for ever.
        resumeElapsed = std::fmax(resumeElapsed, kCountdownSeconds);
        resumeBeep2 = true;
        resumeBeep3 = true;
    }
    if (resumeElapsed > 1.0f && !resumeBeep2)
    {
        ++frame.beeps;
        resumeBeep2 = true;
    }
    if (resumeElapsed > 2.0f && !resumeBeep3)
    {
        ++frame.beeps;
        resumeBeep3 = true;
    }
    frame.finished = !(resumeElapsed <= kCountdownSeconds && countdownRequired);
    return frame;
}

OrvexEngine::Vector3 BehindRunner(const OrvexEngine::Vector3& camera, const OrvexEngine::Vector3& pivot,
                                  const OrvexEngine::Vector3& runnerForward)
{
    const float dx = camera.x - pivot.x;
    const float dz = camera.z - pivot.z;
    const float reach = std::sqrt(dx * dx + dz * dz);
    const float height = camera.y - pivot.y;
    return OrvexEngine::Vector3(pivot.x - runnerForward.x * reach, pivot.y - runnerForward.y * reach + height,
                                pivot.z - runnerForward.z * reach);
}

bool SuspensionNeedsAccountRefresh(double pausedAt, double now)
{
    return pausedAt != 0.0 && now - pausedAt > kAccountRefreshAfterSeconds;
}
} // namespace Game
