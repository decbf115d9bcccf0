#include "game/gameplay/RunnerState.h"

#include "game/gameplay/Environment.h"
#include "platform/brisol/New.h"
#include "scriptapi/Material.h"
#include "scriptapi/Mathf.h"
#include "scriptapi/Renderer.h"
#include "scriptapi/Time.h"
#include "scriptapi/YieldInstruction.h"

#include <cmath>

// The runner's timed changes of its model: the colour fade, the weight fade
// of an animation state and the delayed (de)activation of the rider.
namespace Game
{
namespace
{
using OrvexEngine::Color;
using OrvexEngine::Mathf;

constexpr char kColorProperty[] = "_Color";
// Fades this short are applied at once.
constexpr float kInstantFade = 0.01f;

Ref<OrvexEngine::Material> ColoredMaterial(const Ref<OrvexEngine::Renderer>& renderer)
{
    if (!IsPresent(renderer))
        return nullptr;
    const Ref<OrvexEngine::Material> material = renderer->get_material();
    if (!material || !material->HasProperty(brisol::NewStringFromUTF8(kColorProperty)))
        return nullptr;
    return material;
}
} // namespace

void PlayerCharacter::SetModelColor(Color color)
{
    if (const Ref<OrvexEngine::Material> material = ColoredMaterial(modelRenderer))
        material->SetColor(brisol::NewStringFromUTF8(kColorProperty), color);
}

void PlayerCharacter::FadeModelColor(Color target, float duration)
{
    StartCoroutine(ColorFade(target, duration));
}

// Every fade raises the generation, the instant one too, so that an older
// fade still running stops instead of painting over the newer colour.
Ref<brisol::IEnumerator> PlayerCharacter::ColorFade(Color target, float duration)
{
    const int32_t generation = ++colorFadeGeneration;
    if (!(duration > kInstantFade))
    {
        SetModelColor(target);
        co_return;
    }
    const Ref<OrvexEngine::Material> material = ColoredMaterial(modelRenderer);
    const Color start = material ? material->GetColor(brisol::NewStringFromUTF8(kColorProperty)) : Color::get_black();
    float progress = 0.0f;
    while (generation == colorFadeGeneration)
    {
        progress = Mathf::MoveTowards(progress, 1.0f, OrvexEngine::Time::get_deltaTime() / duration);
        SetModelColor(Color::Lerp(start, target, progress));
        if (progress >= 1.0f)
            co_return;
        co_yield nullptr;
    }
}

// A negative speed would move the weight away from the target for good: the
// fade runs at the speed's size. A target that is no number is never
// reached, so it ends the fade at once.
Ref<brisol::IEnumerator> PlayerCharacter::FadeStateWeight(Ref<OrvexEngine::Animation> animation,
                                                          Ref<brisol::String> clip, float speed, float target)
{
    if (!IsPresent(animation) || speed == 0.0f || !std::isfinite(speed) || !std::isfinite(target))
        co_return;
    const Ref<OrvexEngine::AnimationState> state = animation->get_Item(clip);
    if (!state)
        co_return;
    float weight = state->get_weight();
    while (weight != target)
    {
        weight = Mathf::MoveTowards(weight, target, Mathf::Abs(speed) * OrvexEngine::Time::get_deltaTime());
        state->set_weight(weight);
        if (weight == target)
            co_return;
        co_yield nullptr;
        if (!IsPresent(animation))
            co_return;
    }
}

void PlayerCharacter::SetRiderActiveDelayed(bool active, float delay)
{
    if (!modelRig || !IsPresent(modelRig->rider))
        return;
    StartCoroutine(RiderActivation(modelRig->rider, active, delay));
}

// A model loaded meanwhile brings a rider of its own, which this request
// does not concern.
Ref<brisol::IEnumerator> PlayerCharacter::RiderActivation(Ref<OrvexEngine::GameObject> rider, bool active,
                                                          float delay)
{
    if (delay > 0.0f)
        co_yield brisol::New<OrvexEngine::WaitForSeconds>(delay);
    if (IsPresent(rider) && modelRig && modelRig->rider.Get() == rider.Get())
        rider->SetActiveRecursively(active);
}
} // namespace Game
