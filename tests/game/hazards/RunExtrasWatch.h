#pragma once

// What the game scene's shots, shadow modes and trackside beacons do in a
// run, watched frame by frame for the run's tests.

#include "game/services/AnimatedObstacle.h"
#include "game/services/Projectile.h"
#include "scriptapi/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <set>

// The runner's shadow as the scene's switcher left it after the start.
struct ShadowLog
{
    bool found = false;
    bool lowTierDevice = false;
    bool simpleActive = false;
    bool projectorsCleared = false;
    bool projectorFound = true; // the feet's projector object, by name
    bool simpleShown = false;
    float simpleAside = 100.0f; // the blob's distance from under the feet
    OrvexEngine::Vector3 scaledBy2;
};

// The plain straights' beacons the runner sets off on its way.
struct BeaconLog
{
    int activations = 0;       // beacons seen turning active
    int wavingAtStart = 0;     // of those, waving their flag in that frame
    int activeBeforeStart = 0; // beacons already active as the run starts
    std::set<const Game::AnimatedObstacle*> active;
};

// A shot taken from the pool and fired along the runner's heading.
struct ShotLog
{
    bool spawned = false;
    bool collides = false;
    bool drawn = false;
    int32_t layer = -1;
    float aheadAtLaunch = 0.0f; // along the runner's way, from the runner
    uint64_t releasedFrame = 0; // the frame it was back in its pool
    // Shots taken from the pool after the release: each one a shot of its
    // own, the released one among them.
    size_t distinctRetaken = 0;
    bool releasedRetaken = false;
};

class RunExtrasWatch
{
public:
    // The shadow looked at once the switcher has run its first frames, the
    // shot fired soon after, both while the runner runs straight on.
    static constexpr uint64_t kShadowFrame = 60;
    static constexpr uint64_t kShotFrame = 90;
    // More than the pool keeps ready, so the released shot is among them.
    static constexpr int kRetakenShots = 6;

    // Called every frame from the run's start frame on.
    void Watch(uint64_t frame, uint64_t startFrame);

    ShadowLog shadow;
    ShotLog shot;
    BeaconLog beacons;

private:
    void LookAtShadow();
    void WatchShot(uint64_t frame);
    void WatchBeacons(uint64_t frame, uint64_t startFrame);

    brisol::Ref<Game::Projectile> projectile;
};
