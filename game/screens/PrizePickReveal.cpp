// The prize board's operations that a scene's messages may send: a slot's
// prize revealed in place, a renderer hidden, and the pay introduction after
// a wait.

#include "game/screens/PrizePickScreen.h"
#include "scriptapi/Renderer.h"
#include "scriptapi/Transform.h"
#include "scriptapi/YieldInstruction.h"
#include "tween/TweenLibrary.h"

namespace Game
{
using OrvexEngine::Vector3;
using Tween::TweenLibrary;

namespace
{
constexpr auto kRevealEase = static_cast<Tween::EaseType>(27);
} // namespace

// The sprite's tween starts 0.3 seconds after the label's, so a full reveal lasts 0.7 seconds.
// ResetBoard disables both widgets, hence the enabling ahead of each tween.
void PrizePickScreen::RevealSlot(brisol::Ref<PrizeSlot> slot)
{
    if (!slot)
        return;
    if (const brisol::Ref<Toolkit::UITextLabel> label = slot->label)
    {
        label->set_enabled(true);
        TweenLibrary::ScaleTo(
            label->get_gameObject(),
            TweenLibrary::Hash("scale", Vector3{64.0f, 64.0f, 64.0f}, "time", 0.5f, "easetype", kRevealEase));
    }
    const brisol::Ref<Toolkit::UISprite> sprite = slot->prizeSprite;
    if (!sprite)
        return;
    sprite->set_enabled(true);
    // SetupSlots leaves the sprite shrunk to a fifth, so the factor of 4 ends below full size: an
    // item sprite at 0.8 of prizeSpriteScale, a coin or score sprite, also halved there, at 0.4.
    TweenLibrary::ScaleTo(sprite->get_gameObject(),
                          TweenLibrary::Hash("scale", sprite->get_transform()->get_localScale() * 4.0f,
                                             "time", 0.4f, "delay", 0.3f, "easetype", kRevealEase,
                                             "oncomplete", brisol::NewStringFromUTF8("AfterPrizeShown"),
                                             "oncompletetarget", get_gameObject()));
}

// Only the Renderer found beside the component is switched off; the game object stays active.
void PrizePickScreen::HideRenderer(brisol::Ref<OrvexEngine::Component> component)
{
    if (!component)
        return;
    if (const brisol::Ref<OrvexEngine::Renderer> renderer = component->GetComponent<OrvexEngine::Renderer>())
        renderer->set_enabled(false);
}

brisol::Ref<brisol::IEnumerator> PrizePickScreen::DelayedEnterPayMode(float seconds)
{
    co_yield brisol::New<OrvexEngine::WaitForSeconds>(seconds);
    // The flag is read after the wait, not before it: a ResetBoard in the meantime clears it, and
    // the introduction then stays closed.
    if (payIntroPending)
        EnterPayMode();
}
} // namespace Game
