#pragma once

// What the game scene's falling props and ambient effects do in a run,
// watched frame by frame for the run's tests: a prop from the scene's
// loader dropped onto the track ahead of the runner, and the spawner's
// effects as they appear ahead of it.

#include "game/gameplay/FallingProp.h"
#include "scriptapi/Vector3.h"

#include <cstdint>
#include <vector>

// A prop taken from the loader, held in the air ahead of the runner, then
// dropped onto the road.
struct PropDropLog
{
    bool spawned = false;
    bool spawnMessage = false; // the loader's spawn message reached it
    float ground = 0.0f;       // the road's height under the runner
    float heldHeight = 0.0f;   // above the road, frozen until the drop
    std::vector<float> heights; // every frame from the drop to the landing
    uint64_t landedFrame = 0;
    float aheadAtLanding = 0.0f; // along the runner's way
    float asideAtLanding = 100.0f;
    float restingHeight = -100.0f; // a while after the landing
    bool backInLoader = false;     // inactive under the loader, pooled once
    bool despawnMessage = false;
};

// The spawner's effects: where each appearance starts, seen from the
// runner, and whether the runner was in a zone then.
struct AmbientAppearance
{
    uint64_t frame = 0;
    float ahead = 0.0f;
    float up = 0.0f;
    float side = 0.0f;
    bool playing = false;
    bool inZone = false;
};

struct AmbientLog
{
    bool found = false;
    std::vector<AmbientAppearance> appearances;
    int parkings = 0;       // effects moved back to the parking place
    int zoneFrames = 0;     // frames the runner spent in a zone
    int busyZoneFrames = 0; // of those after the first, with a routine running
};

class SceneryWatch
{
public:
    // The prop taken once the run runs straight on, dropped a second later
    // 30 ahead of the runner, released a little after it has landed.
    static constexpr uint64_t kPropFrame = 150;
    static constexpr uint64_t kDropFrame = 180;
    static constexpr uint64_t kRestFrames = 20;
    static constexpr float kPropAhead = 30.0f;
    static constexpr float kPropHeld = 6.0f;
    // The scene's zone gates are close together on the planned track, so
    // the runner is also held in a zone for four seconds, as a zone's
    // entry tag holds it, and let out again.
    static constexpr uint64_t kZoneFrom = 480;
    static constexpr uint64_t kZoneTo = 600;
    // The frames after the watch put the runner in its zone, up to the one
    // that takes it out.
    static bool HoldsZone(uint64_t frame) { return frame > kZoneFrom && frame <= kZoneTo; }

    void Watch(uint64_t frame);

    PropDropLog prop;
    AmbientLog ambient;

private:
    void WatchProp(uint64_t frame);
    void WatchAmbient(uint64_t frame);

    brisol::Ref<Game::FallingProp> dropped;
    std::vector<OrvexEngine::Vector3> lastPlaces;
    bool wasInZone = false;
};
