/*
 * Runs one coroutine at a time that places a random effect ahead of the runner, waits, and parks
 * it again. Update starts the routine when `ready` is set and stops it when the runner enters a
 * zone. The routine sets `ready` again at its end, so the next Update outside a zone begins
 * another appearance.
 */
#include "game/gameplay/AmbientEffectSpawner.h"

#include "game/gameplay/RunnerState.h"
#include "platform/brisol/New.h"
#include "scriptapi/ParticleSystem.h"
#include "scriptapi/Random.h"
#include "scriptapi/Transform.h"
#include "scriptapi/YieldInstruction.h"

namespace Game
{
namespace
{
using OrvexEngine::Random;

constexpr float kAhead = 50.0f;
// Binding, starting and stopping all use this one name, so they must stay in step.
constexpr char kSpawnRoutine[] = "SpawnRoutine";

bool RunnerInZone()
{
    // Having no runner counts as being outside a zone, so the routine may start without one; it
    // checks for the runner itself.
    const brisol::Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    return !runner.IsNull() && runner->ZoneFlag;
}
} // namespace

BRISOL_REGISTER(AmbientEffectSpawner, "Bilm", "Game")
void AmbientEffectSpawner::Bind(brisol::ClassBuilder<AmbientEffectSpawner>& c)
{
    c.Field("minWait", &AmbientEffectSpawner::minWait);
    c.Field("maxWait", &AmbientEffectSpawner::maxWait);
    c.Field("minHeight", &AmbientEffectSpawner::minHeight);
    c.Field("maxHeight", &AmbientEffectSpawner::maxHeight);
    c.Field("minSide", &AmbientEffectSpawner::minSide);
    c.Field("maxSide", &AmbientEffectSpawner::maxSide);
    c.Field("parkPosition", &AmbientEffectSpawner::parkPosition);
    c.Field("effects", &AmbientEffectSpawner::effects);
    c.Method<&AmbientEffectSpawner::SpawnRoutine>(kSpawnRoutine);
}

void AmbientEffectSpawner::ctor()
{
    effects = brisol::New<EffectList>();
    ready = true;
    minHeight = 5.0f;
    maxHeight = 12.0f;
    minSide = -10.0f;
    maxSide = 10.0f;
}

void AmbientEffectSpawner::Update()
{
    const bool inZone = RunnerInZone();
    if (ready && !inZone)
    {
        StartCoroutine(brisol::NewStringFromUTF8(kSpawnRoutine));
        // Cleared so that later frames do not start a second routine while this one waits.
        ready = false;
    }
    else if (inZone && !ready)
    {
        StopCoroutine(brisol::NewStringFromUTF8(kSpawnRoutine));
        // The stopped routine never reaches its own last line, so `ready` is restored here;
        // otherwise nothing would start after the zone.
        ready = true;
    }
}

brisol::Ref<brisol::IEnumerator> AmbientEffectSpawner::SpawnRoutine()
{
    const int32_t count = effects.IsNull() ? 0 : effects->get_Count();
    const int32_t index = Random::Range(0, count);
    height = Random::Range(minHeight, maxHeight);
    side = Random::Range(minSide, maxSide);
    // No effect to show: no further appearance until a zone resets.
    if (count == 0 || index >= count || !OrvexEngine::Object::op_Implicit(effects->get_Item(index)))
        co_return;
    const brisol::Ref<OrvexEngine::GameObject> effect = effects->get_Item(index);
    const brisol::Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    if (get_gameObject()->get_active() && !runner.IsNull())
    {
        const brisol::Ref<OrvexEngine::Transform> body = runner->get_transform();
        // The offsets follow the runner's own axes. For a runner at the origin facing +z with +y
        // up, height 8 and side -3 give (-3, 8, 50). The position is set once and does not follow
        // the runner.
        effect->get_transform()->set_position(body->get_position() + body->get_forward() * kAhead +
                                              body->get_up() * height + body->get_right() * side);
        if (effect->get_transform()->get_childCount() > 0)
        {
            if (const brisol::Ref<OrvexEngine::ParticleSystem> particles =
                    effect->get_transform()->GetChild(0)->GetComponent<OrvexEngine::ParticleSystem>();
                !particles.IsNull())
                particles->Play();
        }
    }
    // The wait and the parking happen even if no placement was made above.
    co_yield brisol::New<OrvexEngine::WaitForSeconds>(Random::Range(minWait, maxWait));
    effect->get_transform()->set_position(parkPosition);
    ready = true;
}
} // namespace Game
