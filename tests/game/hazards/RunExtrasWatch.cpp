/*
 * Samples the scene once per call and fills three logs with what it sees. The shadow is inspected
 * on one fixed frame, a shot is launched on another and then polled until it goes inactive, and
 * the beacons are looked up on each call. Frame numbers are compared for equality, so a skipped
 * number loses its sample. Watching also acts on the scene: it rescales the blob, fires a shot and
 * takes more from the pool.
 */
#include "tests/game/hazards/RunExtrasWatch.h"

#include "game/data/ShadowModeSwitcher.h"
#include "game/gameplay/RunnerState.h"
#include "scriptapi/Animation.h"
#include "scriptapi/Collider.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Renderer.h"
#include "scriptapi/Transform.h"

#include <vector>

using brisol::Ref;
using Game::PlayerCharacter;

void RunExtrasWatch::Watch(uint64_t frame, uint64_t startFrame)
{
    if (frame == kShadowFrame)
        LookAtShadow();
    WatchShot(frame);
    WatchBeacons(frame, startFrame);
}

void RunExtrasWatch::LookAtShadow()
{
    const Ref<OrvexEngine::GameObject> holder =
        OrvexEngine::GameObject::Find(brisol::NewStringFromUTF8("ShadowModes"));
    const Ref<Game::ShadowModeSwitcher> switcher =
        holder ? holder->GetComponent<Game::ShadowModeSwitcher>() : Ref<Game::ShadowModeSwitcher>();
    if (!switcher)
        return;
    // Set before the blob is checked, so a switcher without a blob still counts as found while
    // simpleAside keeps its default of 100.
    shadow.found = true;
    shadow.lowTierDevice = Game::ShadowModeSwitcher::IsLowTierDevice();
    shadow.simpleActive = switcher->SimpleActive;
    shadow.projectorsCleared = switcher->ProjectorShadow.IsNull() && switcher->SecondShadow.IsNull();
    shadow.projectorFound =
        !OrvexEngine::GameObject::Find(brisol::NewStringFromUTF8("GroundShadow")).IsNull();
    const Ref<OrvexEngine::Transform> blob = switcher->SimpleShadow;
    if (!blob)
        return;
    shadow.simpleShown = blob->get_gameObject()->get_active();
    OrvexEngine::Vector3 aside =
        blob->get_position() - PlayerCharacter::get_Instance()->get_transform()->get_position();
    // Leaves the distance along the ground: a blob offset by (0.3, -1, 0.4) gives 0.5, not about
    // 1.12.
    aside.y = 0.0f;
    shadow.simpleAside = aside.get_magnitude();
    // Kept so that the trial scale of 2 below doesn't stay on the blob for the rest of the run.
    const OrvexEngine::Vector3 scale = blob->get_localScale();
    switcher->SetShadowScale(2.0f);
    shadow.scaledBy2 = blob->get_localScale();
    blob->set_localScale(scale);
}

void RunExtrasWatch::WatchShot(uint64_t frame)
{
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    if (frame == kShotFrame)
    {
        projectile = Game::Projectile::Spawn();
        if (!projectile)
            return;
        shot.spawned = true;
        const Ref<OrvexEngine::GameObject> body = projectile->get_gameObject();
        const Ref<OrvexEngine::Collider> collider = body->GetComponent<OrvexEngine::Collider>();
        shot.collides = !collider.IsNull();
        shot.drawn = !body->GetComponent<OrvexEngine::Renderer>().IsNull();
        shot.layer = body->get_layer();
        const Ref<OrvexEngine::Transform> from = runner->get_transform();
        projectile->LaunchAt(from->get_position() + from->get_forward() * 150.0f +
                                 OrvexEngine::Vector3::up * 10.0f,
                             OrvexEngine::Vector3::zero);
        // The dot product keeps the part of the offset along the heading: 150 forward and 10 up
        // count as 150 when the heading is level.
        shot.aheadAtLaunch = OrvexEngine::Vector3::Dot(
            projectile->get_transform()->get_position() - from->get_position(), from->get_forward());
        return;
    }
    // A releasedFrame of 0 means not yet released, so this block runs once.
    if (projectile && shot.releasedFrame == 0 && !projectile->get_gameObject()->get_activeSelf())
    {
        shot.releasedFrame = frame;
        // All are held until counted; releasing each one inside the loop could let the pool hand
        // the same shot out again.
        std::vector<Ref<Game::Projectile>> retaken;
        for (int i = 0; i < kRetakenShots; ++i)
            if (const Ref<Game::Projectile> again = Game::Projectile::Spawn())
                retaken.push_back(again);
        std::set<const Game::Projectile*> distinct;
        for (const Ref<Game::Projectile>& again : retaken)
            distinct.insert(again.Get());
        shot.distinctRetaken = distinct.size();
        shot.releasedRetaken = distinct.count(projectile.Get()) != 0;
        for (const Ref<Game::Projectile>& again : retaken)
            again->Release();
    }
}

void RunExtrasWatch::WatchBeacons(uint64_t frame, uint64_t startFrame)
{
    const Ref<brisol::Array> found = OrvexEngine::Object::FindObjectsOfType<Game::AnimatedObstacle>();
    for (size_t i = 0; found && i < found->GetLength(); ++i)
    {
        const Ref<Game::AnimatedObstacle> beacon =
            brisol::RefCast<Game::AnimatedObstacle>(found->GetObject(i));
        // Forgetting an inactive beacon lets its next activation count anew. A null one erases
        // nothing, as null is never inserted.
        if (!beacon || !beacon->get_Activated())
        {
            beacons.active.erase(beacon.Get());
            continue;
        }
        if (!beacons.active.insert(beacon.Get()).second)
            continue;
        // These are already in the set by now, so the next frame doesn't count them as
        // activations.
        if (frame == startFrame)
        {
            ++beacons.activeBeforeStart;
            continue;
        }
        ++beacons.activations;
        if (beacon->animation && beacon->animation->IsPlaying(beacon->activationClip))
            ++beacons.wavingAtStart;
    }
}
