#pragma once

// The three-second countdown that ends a pause: driven by real time while
// the game's time scale is still 0, it shows 3, 2, 1, beeps once a second
// and then lets play continue. It also decides when a long suspension asks
// the player account to refresh itself.

#include "scriptapi/Vector3.h"

#include <cstdint>

namespace Game
{
class PauseCountdown
{
public:
    // What one frame of the countdown asks the run controller to do.
    struct Frame
    {
        // The first frame stops the other sounds before its beep.
        bool stopSounds = false;
        int32_t beeps = 0;
        // The number the HUD shows; it hides itself above 3.
        int32_t shown = 0;
        bool finished = false;
    };

    void Begin();
    // An application suspension pushes the countdown three seconds back.
    void Suspend();
    // `halted`: the runner is stopped or falling, so the wait is cut short.
    Frame Advance(float realDelta, bool halted);

    float resumeElapsed = 0.0f;
    bool resumeStarting = false;
    bool resumeBeep2 = false;
    bool resumeBeep3 = false;
    bool countdownRequired = true;
};

// The camera put back behind the runner before play resumes: the same
// horizontal distance from the pivot and height above it, the direction
// following the runner's forward direction.
OrvexEngine::Vector3 BehindRunner(const OrvexEngine::Vector3& camera, const OrvexEngine::Vector3& pivot,
                                  const OrvexEngine::Vector3& runnerForward);

// Seconds of suspension after which the player account refreshes itself.
constexpr double kAccountRefreshAfterSeconds = 120.0;
// `pausedAt` 0 means the application was never suspended.
bool SuspensionNeedsAccountRefresh(double pausedAt, double now);
} // namespace Game
