/*
 * Stages two independent trials in a run and logs how they come out. A prop is spawned, held
 * frozen, dropped, followed to its landing and released, each stage gated by the frame number and
 * by what earlier stages stored. The ambient effects are followed by comparing each position with
 * the one last seen, while the runner's zone flag is switched on and off at two fixed frames.
 * Offsets are measured along the runner's own axes, so they don't depend on the track's heading.
 */
#include "tests/game/hazards/SceneryWatch.h"

#include "game/gameplay/AmbientEffectSpawner.h"
#include "game/gameplay/RunnerState.h"
#include "game/objects/PrefabLoader.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/ParticleSystem.h"
#include "scriptapi/Transform.h"

#include <cmath>

using brisol::Ref;
using Game::PlayerCharacter;
using OrvexEngine::Vector3;

namespace
{
struct RunnerFrame
{
    Vector3 position, forward, up, right;
};

RunnerFrame FrameOf(PlayerCharacter& runner)
{
    const Ref<OrvexEngine::Transform> body = runner.get_transform();
    return {body->get_position(), body->get_forward(), body->get_up(), body->get_right()};
}

Ref<Game::PrefabLoader> PropLoader()
{
    return Game::PrefabLoaderRegistry::get_Instance()->Find(
        brisol::NewStringFromUTF8(Game::kFallingPropLoaderName));
}
} // namespace

void SceneryWatch::Watch(uint64_t frame)
{
    WatchProp(frame);
    WatchAmbient(frame);
}

void SceneryWatch::WatchProp(uint64_t frame)
{
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    if (!runner)
        return;
    const RunnerFrame at = FrameOf(*runner);
    if (frame == kPropFrame)
    {
        dropped = Game::FallingProp::Spawn(brisol::NewStringFromUTF8("Props/FallingBarrel"));
        if (!dropped)
            return;
        prop.spawned = true;
        // Read before ResetProp, so the log shows the state Spawn left.
        prop.spawnMessage = dropped->IsSpawned();
        dropped->ResetProp();
        dropped->frozen = true;
        // The runner's height on this frame stays the zero for every later prop height, even if
        // the runner leaves the ground meanwhile.
        prop.ground = at.position.y;
        dropped->groundHeight = prop.ground;
        dropped->get_transform()->set_position(at.position + at.forward * kPropAhead + at.up * kPropHeld);
        return;
    }
    if (!dropped || frame < kDropFrame)
        return;
    if (frame == kDropFrame)
    {
        // Measured before the prop is unfrozen, so it shows whether the hold kept its height.
        prop.heldHeight = dropped->Height() - prop.ground;
        dropped->frozen = false;
        dropped->Drop(0.0f);
    }
    if (prop.landedFrame == 0)
    {
        // The drop frame and the landing frame are both logged, since the falling check comes
        // after.
        prop.heights.push_back(dropped->Height() - prop.ground);
        if (dropped->falling)
            return;
        prop.landedFrame = frame;
        const Vector3 offset = dropped->get_transform()->get_position() - at.position;
        prop.aheadAtLanding = Vector3::Dot(offset, at.forward);
        prop.asideAtLanding = std::abs(Vector3::Dot(offset, at.right));
        return;
    }
    // Equality makes the release happen once: a landing at frame 200 is released at 220.
    if (frame == prop.landedFrame + kRestFrames)
    {
        prop.restingHeight = dropped->Height() - prop.ground;
        Game::FallingProp::Release(dropped);
        const Ref<Game::PrefabLoader> loader = PropLoader();
        prop.despawnMessage = dropped->IsDespawned();
        prop.backInLoader = loader && !dropped->get_gameObject()->get_activeSelf() &&
                            dropped->get_transform()->get_parent().Get() == loader->get_transform().Get();
    }
}

void SceneryWatch::WatchAmbient(uint64_t frame)
{
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    const Ref<OrvexEngine::GameObject> holder =
        OrvexEngine::GameObject::Find(brisol::NewStringFromUTF8("AmbientEffects"));
    const Ref<Game::AmbientEffectSpawner> spawner =
        holder ? holder->GetComponent<Game::AmbientEffectSpawner>() : Ref<Game::AmbientEffectSpawner>();
    if (!runner || !spawner || !spawner->effects)
        return;
    ambient.found = true;
    // The flag is written on these two frames alone; in between, the run may change it too, so it
    // is read back below.
    if (frame == kZoneFrom || frame == kZoneTo)
        runner->ZoneFlag = frame == kZoneFrom;
    const bool inZone = runner->ZoneFlag;
    if (inZone)
    {
        ++ambient.zoneFrames;
        // Skips the frame of entry: if the flag first turns on at 480, wasInZone is still false
        // there and 481 is the first that can count.
        if (wasInZone && !spawner->ready)
            ++ambient.busyZoneFrames;
    }
    wasInZone = inZone;
    const RunnerFrame at = FrameOf(*runner);
    const int32_t count = spawner->effects->get_Count();
    // Only new entries get the parking place, so an effect first seen parked logs nothing, while
    // known ones keep their last place.
    lastPlaces.resize(static_cast<size_t>(count), spawner->parkPosition);
    for (int32_t i = 0; i < count; ++i)
    {
        const Ref<OrvexEngine::Transform> effect = spawner->effects->get_Item(i)->get_transform();
        const Vector3 place = effect->get_position();
        Vector3& last = lastPlaces[static_cast<size_t>(i)];
        // The comparison is exact, so any move at all counts as a parking or a new appearance.
        if (place == last)
            continue;
        last = place;
        if (place == spawner->parkPosition)
        {
            ++ambient.parkings;
            continue;
        }
        const Vector3 offset = place - at.position;
        const Ref<OrvexEngine::ParticleSystem> particles =
            effect->GetChild(0)->GetComponent<OrvexEngine::ParticleSystem>();
        ambient.appearances.push_back({frame, Vector3::Dot(offset, at.forward), Vector3::Dot(offset, at.up),
                                       Vector3::Dot(offset, at.right), particles && particles->get_isPlaying(),
                                       inZone});
    }
}
