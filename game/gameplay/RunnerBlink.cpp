/*
 * Makes the model blink by adding the flash material as a second shared material and pulsing its
 * colour from a coroutine. StartBlink starts the coroutine by name, and StopBlink stops it by the
 * same name and takes the second material off. Without a flash material nothing starts.
 */
#include "game/gameplay/RunnerState.h"

#include "platform/brisol/New.h"
#include "scriptapi/Color.h"
#include "scriptapi/Mathf.h"
#include "scriptapi/Time.h"

namespace Game
{
namespace
{
constexpr char kBlink[] = "Blink";
constexpr float kBlinkSlowRate = 2.0f;
constexpr float kBlinkFastRate = 9.0f;
constexpr float kBlinkFastAfter = 3.5f;
constexpr float kBlinkPeriod = 0.55f;

using MaterialArray = brisol::ArrayOf<Ref<OrvexEngine::Material>>;
} // namespace

void PlayerCharacter::StartBlink()
{
    if (flashMaterial.IsNull())
        return;
    StartCoroutine(brisol::NewStringFromUTF8(kBlink));
}

// The flash material, laid over the model's own, pulses ever faster: the
// timed state it shows is about to end.
Ref<brisol::IEnumerator> PlayerCharacter::Blink()
{
    if (flashMaterial.IsNull())
        co_return;
    blinkRunning = true;
    if (!modelRenderer.IsNull())
    {
        const Ref<MaterialArray> materials = modelRenderer->get_sharedMaterials();
        // Only a model with a single material gets the overlay, so starting again while it is on
        // does not stack another.
        if (!materials.IsNull() && materials->GetLength() == 1)
        {
            Ref<MaterialArray> both = brisol::NewArray(brisol::ClassOf<OrvexEngine::Material>(), 2);
            both->SetObject(0, materials->GetObject(0).Get());
            both->SetObject(1, flashMaterial.Get());
            modelRenderer->set_sharedMaterials(both);
        }
    }
    blinking = true;
    blinkTime = 0.0f;
    blinkRate = kBlinkSlowRate;
    while (blinking)
    {
        blinkTime += OrvexEngine::Time::get_deltaTime() * blinkRate;
        if (blinkTime > kBlinkFastAfter)
            blinkRate = kBlinkFastRate;
        // The value swings between 0 and 0.55. One full swing is 1.1 of blinkTime, about 0.55
        // seconds at the slow rate and 0.12 at the fast one.
        const float v = OrvexEngine::Mathf::PingPong(blinkTime, kBlinkPeriod);
        if (!flashMaterial.IsNull())
            flashMaterial->set_color(OrvexEngine::Color(v, v, v, v));
        // Waits for the next frame; without it the loop would never give control back.
        co_yield nullptr;
    }
    if (!flashMaterial.IsNull())
        flashMaterial->set_color(OrvexEngine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    blinkRunning = false;
}

void PlayerCharacter::StopBlink()
{
    blinking = false;
    StopCoroutine(brisol::NewStringFromUTF8(kBlink));
    // Cleared here as well, because a stopped coroutine does not get to its own last line.
    blinkRunning = false;
    if (modelRenderer.IsNull())
        return;
    const Ref<MaterialArray> materials = modelRenderer->get_sharedMaterials();
    // With fewer than two materials there is no overlay to take off.
    if (!materials.IsNull() && materials->GetLength() >= 2)
    {
        Ref<MaterialArray> first = brisol::NewArray(brisol::ClassOf<OrvexEngine::Material>(), 1);
        first->SetObject(0, materials->GetObject(0).Get());
        modelRenderer->set_sharedMaterials(first);
    }
}
} // namespace Game
