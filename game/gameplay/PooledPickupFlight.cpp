// What follows a collection: the gem's flight into the HUD's gem counter,
// the coin sparkle on the HUD and the coin's delayed power-meter charge.

#include "game/gameplay/PooledPickup.h"

#include "game/common/PickupNames.h"
#include "game/gameplay/CameraRig.h"
#include "game/objects/PickupRewardValues.h"
#include "game/objects/PickupRunner.h"
#include "game/objects/RunScreens.h"
#include "scriptapi/Camera.h"
#include "scriptapi/LayerMask.h"
#include "scriptapi/Object.h"
#include "scriptapi/YieldInstruction.h"
#include "tween/TweenLibrary.h"

namespace Game
{
using OrvexEngine::Transform;

namespace
{
constexpr float kGemFlightTime = 1.1f;
constexpr float kGemFlightScale = 100.0f;
constexpr float kGemFlightShiftX = 0.16f;
const OrvexEngine::Vector3 kFixedSpeedSparkleLift(0.0f, 13.0f, 0.0f);
const OrvexEngine::Vector3 kSparkleViewportShift(-0.03f, 0.04f, 0.0f);

bool Alive(const Ref<OrvexEngine::Object>& object)
{
    return OrvexEngine::Object::op_Implicit(object);
}

int32_t LayerNamed(const char* name)
{
    return OrvexEngine::LayerMask::NameToLayer(brisol::NewStringFromUTF8(name));
}
} // namespace

void PooledPickup::StartGemFlight()
{
    const Ref<OrvexEngine::Camera> world = RunScreens::WorldCamera();
    const Ref<OrvexEngine::Camera> hud = RunScreens::HudCamera();
    const Ref<HudCounters> counters = RunScreens::Counters();
    if (!Alive(world) || !Alive(hud) || !Alive(counters) || !Alive(counters->GemFlightTarget))
    {
        // Without the HUD to fly to, the gem leaves as other pickups do.
        get_gameObject()->SetActiveRecursively(false);
        return;
    }
    const Vector3 viewport = world->WorldToViewportPoint(CachedTransform->get_position());
    CachedTransform->set_parent(hud->get_transform());
    SetLayer(LayerNamed(kPickupHudLayerName));
    IsFlying = true;
    SetActiveState(true);
    const Vector3 onHud = hud->ViewportToWorldPoint(Vector3(viewport.x, viewport.y, 1.0f));
    CachedTransform->set_localScale(Vector3(kGemFlightScale, kGemFlightScale, kGemFlightScale));
    CachedTransform->set_position(Vector3(onHud.x - kGemFlightShiftX, onHud.y, 1.0f));
    const Ref<brisol::List<Ref<OrvexEngine::ParticleSystem>>> systems =
        brisol::New<brisol::List<Ref<OrvexEngine::ParticleSystem>>>();
    get_gameObject()->GetComponentsInChildren<OrvexEngine::ParticleSystem>(true, systems);
    for (int32_t i = 0; i < systems->get_Count(); ++i)
        systems->get_Item(i)->get_gameObject()->SetActive(false);
    using Tween::TweenLibrary;
    TweenLibrary::MoveTo(get_gameObject(),
                         TweenLibrary::Hash("time", kGemFlightTime, "position",
                                            counters->GemFlightTarget->get_position(), "oncomplete",
                                            "OnFlightComplete", "oncompletetarget", get_gameObject()));
}

void PooledPickup::OnFlightComplete()
{
    IsFlying = false;
    ReturnUnderPool();
}

// A piece going back to the pool takes its gems with it, flying or not.
void PooledPickup::OnDespawned()
{
    if (IsFlying)
        CutFlightShort();
}

// The flight's tween goes too: left on the switched-off gem, it would go on
// once the pool hands the gem out again and carry it off the track.
void PooledPickup::CutFlightShort()
{
    Tween::TweenLibrary::Stop(get_gameObject());
    IsFlying = false;
    ReturnUnderPool();
}

// Back under the pool on the world layer, switched off, as a gem that
// stopped flying (it landed, or the runner died on the way).
void PooledPickup::ReturnUnderPool()
{
    const Ref<ScriptLibs::SpawnPool> pool = ResolvePool();
    if (Alive(pool))
        CachedTransform->set_parent(pool->get_transform());
    CachedTransform->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
    CachedTransform->set_localRotation(OrvexEngine::Quaternion::identity);
    CachedTransform->set_position(Vector3());
    if (Alive(ScaledPart))
        ScaledPart->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
    SetLayer(LayerNamed(kPickupWorldLayerName));
    SetActiveState(false);
}

void PooledPickup::PlayCoinSparkle()
{
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    const Ref<CameraRig> rig = CameraRig::get_Instance();
    const Ref<OrvexEngine::Camera> hud = RunScreens::HudCamera();
    const Ref<OrvexEngine::ParticleSystem> particles = RunScreens::CoinParticles();
    if (!Alive(rig) || !Alive(hud) || !Alive(particles))
        return;
    const Ref<OrvexEngine::Camera> camera = rig->GetComponent<OrvexEngine::Camera>();
    if (!Alive(camera))
        return;
    Vector3 at = PickupRunner::PickupTarget(runner)->get_transform()->get_position();
    if (runner->IsFixedSpeed)
        at = at + kFixedSpeedSparkleLift;
    const Vector3 viewport = camera->WorldToViewportPoint(at) + kSparkleViewportShift;
    const Vector3 onHud = hud->ViewportToWorldPoint(Vector3(viewport.x, viewport.y, 0.5f));
    particles->set_startLifetime(0.9f + 0.25f * onHud.x);
    const Ref<Transform> placed = particles->get_transform();
    placed->set_position(Vector3(onHud.x, placed->get_position().y, onHud.z));
    placed->set_eulerAngles(Vector3(0.0f, 0.0f, 30.0f * onHud.x));
    RunScreens::EmitCoinParticle();
}

// The pickup may have gone back to its pool and out again meanwhile: its
// kind is read when the wait ends, and a destroyed pickup is left alone.
Ref<brisol::IEnumerator> PooledPickup::DelayedCharge(Ref<PooledPickup> pickup, float delay)
{
    co_yield brisol::New<OrvexEngine::WaitForSeconds>(delay);
    if (Alive(pickup))
        pickup->FinishCoinCharge();
}

void PooledPickup::FinishCoinCharge()
{
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    if (IsCoin() && Alive(runner))
        PickupRunner::ChargePowerMeter(runner, PickupRewardValues::CoinCharge());
    IsFlying = false;
}
} // namespace Game
