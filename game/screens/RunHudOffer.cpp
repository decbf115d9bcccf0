// The run HUD's slow-motion offer: twice in a career the game comes to a
// standstill over half a second of real time, the power-up panel fades in
// and the pointer flies to one of its buttons; using it resumes the run
// over another half second. The upgrade offer grants the gem it costs, the
// item offer one of the item.

#include "game/common/EnginePresence.h"
#include "game/common/HudNames.h"
#include "game/data/LocalizationService.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerState.h"
#include "game/hud/PanelButtonInfo.h"
#include "game/hud/PowerUpPanel.h"
#include "game/hud/WorldAmbience.h"
#include "game/screens/DialogLayout.h"
#include "game/screens/RunHud.h"
#include "game/services/StateRegistry.h"
#include "game/screens/RewardCredit.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/Format.h"
#include "scriptapi/Collider.h"
#include "scriptapi/PlayerPrefs.h"
#include "scriptapi/Quaternion.h"
#include "scriptapi/Time.h"
#include "toolkit/TweenAlpha.h"
#include "toolkit/UITools.h"
#include "tween/TweenLibrary.h"

namespace Game
{
namespace
{
using brisol::Ref;
using FinishedHandler = Toolkit::UITweenerFinishedHandler;
using OrvexEngine::GameObject;
using OrvexEngine::Quaternion;
using OrvexEngine::Vector3;
using Tween::TweenLibrary;

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

Ref<brisol::String> Localized(const Ref<brisol::String>& key)
{
    const Ref<LocalizationService> texts = LocalizationService::GetOrCreate();
    return texts && key ? texts->Get(key) : key;
}

std::string LocalizedText(const char* key)
{
    const Ref<brisol::String> text = Localized(Text(key));
    return text ? text->ToUTF8() : "";
}

std::string LocalizedText(const Ref<brisol::String>& key)
{
    const Ref<brisol::String> text = Localized(key);
    return text ? text->ToUTF8() : "";
}

void SetLocalZ(const Ref<GameObject>& object, float z)
{
    const Vector3 at = object->get_transform()->get_localPosition();
    object->get_transform()->set_localPosition(Vector3(at.x, at.y, z));
}
} // namespace

void RunHud::SetOfferText(Ref<brisol::String> text)
{
    offerLabel->set_text(text);
    if (const Ref<DialogLayout> layout = offerPanel->GetComponent<DialogLayout>())
        layout->Fit(-1.0f);
}

void RunHud::MovePointerTo(const Ref<GameObject>& target)
{
    const Vector3 at = target->get_transform()->get_position();
    pointerRing->get_transform()->set_position(at - Vector3(0.0f, 0.0f, 1.0f) * 0.2f);
    TweenLibrary::MoveTo(pointer->get_gameObject(),
                         TweenLibrary::Hash("position", at - Vector3(0.0f, 0.0f, 1.0f) * 1.2f, "time", 1.6f,
                                            "ignoretimescale", true, "oncomplete", Text(kPointerPulseMessage),
                                            "oncompletetarget", get_gameObject()));
}

void RunHud::BeginOffer(bool second)
{
    // One offer at a time: a second would take the slowed velocity as the
    // one to give back.
    if (offerActive)
        return;
    // Only using the button it points at ends an offer: with none to point
    // at, time would stay stopped for good.
    const Ref<GameObject> target = second ? powerUpPanel->pinnedItemButton : powerUpPanel->pinnedUpgradeButton;
    if (!IsPresent(target) || (!second && !target->GetComponent<PanelButtonInfo>()))
        return;
    WorldAmbience::StopSound();
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    savedVelocity = runner ? runner->Velocity : Vector3(0.0f, 0.0f, 0.0f);
    powerUpPanel->StopDelayedRefresh();
    powerUpPanel->SetButtonCollidersEnabled(false);
    offerSecond = second;
    offerActive = true;
    TweenLibrary::ValueTo(get_gameObject(),
                          TweenLibrary::Hash("from", 1.0f, "to", 0.0f, "time", 0.5f, "ignoretimescale", true,
                                             "onupdate", Text(kTimeScaleUpdateMessage), "onupdatetarget",
                                             get_gameObject()));
    powerUpPanel->StopCoroutine(Text(HudNames::kPulsePanelRoutine));
    offerTapCount = 0;
    offerPanel->get_transform()->set_localPosition(Vector3(0.0f, 0.0f, 0.0f));
    offerPanel->alpha = 0.0f;
    Toolkit::UITools::SetActive(hintRoot->get_gameObject(), false);
    Toolkit::UITools::SetActive(offerPanel->get_gameObject(), true);
    if (const Ref<OrvexEngine::Transform> parent = offerPanel->get_transform()->get_parent())
        parent->get_gameObject()->SetActive(true);
    hintRoot->get_gameObject()->SetActive(true);
    offerButton->get_transform()->set_localPosition(offerButtonHome);
    if (const Ref<OrvexEngine::Collider> collider = offerButton->GetComponent<OrvexEngine::Collider>())
        collider->set_enabled(true);
    OrvexEngine::Color ring = pointerRingWidget->get_color();
    ring.a = 0.0f;
    pointerRingWidget->set_color(ring);
    offerGlow->set_enabled(false);
    const Ref<OrvexEngine::Transform> pointerTransform = pointer->get_transform();
    if (second)
    {
        offerLabel->set_text(Localized(Text(HudNames::kItemOfferKey)));
        powerUpPanel->pinnedUpgradeButton = nullptr;
        const Ref<GameObject> button = powerUpPanel->pinnedItemButton;
        SetLocalZ(button, -150.0f);
        pointerTransform->set_localPosition(Vector3(-300.0f, -1000.0f, -200.0f));
        pointerTransform->set_localRotation(Quaternion::Euler(0.0f, 0.0f, -130.0f));
        // The text box's own button goes off screen: only the item is left.
        offerButton->get_transform()->set_localPosition(Vector3(1000.0f, 0.0f, -200.0f));
        MovePointerTo(button);
    }
    else
    {
        const Ref<GameObject> button = powerUpPanel->pinnedUpgradeButton;
        const Ref<PanelButtonInfo> info = button->GetComponent<PanelButtonInfo>();
        const std::string text = LocalizedText(HudNames::kUpgradeOfferKey) + LocalizedText(info->nameKey);
        offerLabel->set_text(Text(text.c_str()));
        pointerTransform->set_localPosition(Vector3(300.0f, -1000.0f, -200.0f));
        pointerTransform->set_localRotation(Quaternion::Euler(0.0f, 0.0f, 130.0f));
        powerUpPanel->pinnedItemButton = nullptr;
        SetLocalZ(button, -150.0f);
        SetLocalZ(offerButton->get_gameObject(), -200.0f);
    }
    if (const Ref<DialogLayout> layout = offerPanel->GetComponent<DialogLayout>())
        layout->Fit(-1.0f);
    Toolkit::TweenAlpha::Begin(offerPanel->get_gameObject(), 0.5f, 1.0f);
}

// A pause taken while the ramp runs holds time at 0 until its countdown
// ends: the ramp runs on in real time but no longer moves the time scale.
void RunHud::OnTimeScaleUpdate(float value)
{
    const Ref<GameController> controller = GameController::get_Instance();
    if (!controller || !controller->get_IsPaused())
        OrvexEngine::Time::set_timeScale(value);
    if (offerActive)
    {
        if (const Ref<Toolkit::UIPanelAlpha> alpha = powerUpPanel->GetComponent<Toolkit::UIPanelAlpha>())
            alpha->alpha = 1.0f - value;
    }
    if (value == 0.0f)
        powerUpPanel->StartFlagRipple(false);
}

void RunHud::OnOfferTap()
{
    if (offerTapCount == 0)
        SetOfferText(Localized(Text(HudNames::kOfferFollowUpKeyA)));
    if (offerTapCount != 1)
    {
        ++offerTapCount;
        return;
    }
    const Ref<GameObject> button = powerUpPanel->pinnedUpgradeButton;
    const Ref<PanelButtonInfo> info = button->GetComponent<PanelButtonInfo>();
    const std::string format = LocalizedText(HudNames::kOfferFormatKey);
    std::string formatted = format;
    try
    {
        formatted = brisol::Format(format.c_str(), Localized(info->nameKey), Localized(info->secondKey))->ToUTF8();
    }
    catch (const brisol::ScriptException&)
    {
        // A translation with a broken placeholder shows as it is written.
    }
    const std::string text = LocalizedText(HudNames::kOfferFollowUpKeyB) + HudNames::kOfferSeparator + formatted;
    SetOfferText(Text(text.c_str()));
    Toolkit::UITools::SetActive(offerButton->get_gameObject(), false);
    const Vector3 at = button->get_transform()->get_localPosition();
    button->get_transform()->set_localPosition(at - Vector3(0.0f, 0.0f, 1.0f) * 90.0f);
    MovePointerTo(button);
    offerGlow->set_enabled(true);
    if (const Ref<StateRegistry> registry = StateRegistry::Instance())
        registry->GetPlayerRecord()->Gems = AddBounded(registry->GetPlayerRecord()->Gems, 1);
    offerTapCount = 2;
}

void RunHud::Resume()
{
    if (!offerActive)
        return;
    offerActive = false;
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    if (runner)
        runner->SetSpeed(savedVelocity.get_magnitude());
    const Ref<GameController> controller = GameController::get_Instance();
    if (offerSecond)
    {
        OrvexEngine::PlayerPrefs::SetInt(Text(HudNames::kItemOfferDonePreference), 1);
        if (controller)
            controller->itemOfferDone = true;
        const Ref<GameObject> button = powerUpPanel->pinnedItemButton;
        const Ref<PanelButtonInfo> info = button ? button->GetComponent<PanelButtonInfo>() : nullptr;
        const Ref<StateRegistry> registry = StateRegistry::Instance();
        if (info && registry && info->itemIndex >= 0)
        {
            const Ref<StateRecord> record = registry->GetPlayerRecord();
            if (info->itemIndex < record->ConsumableCounts->get_Count())
                record->ConsumableCounts->set_Item(info->itemIndex,
                                                   record->ConsumableCounts->get_Item(info->itemIndex) + 1);
            registry->Save();
        }
    }
    else
    {
        OrvexEngine::PlayerPrefs::SetInt(Text(HudNames::kUpgradeOfferDonePreference), 1);
        if (controller)
            controller->upgradeOfferDone = true;
    }
    TweenLibrary::ValueTo(get_gameObject(),
                          TweenLibrary::Hash("from", 0.0f, "to", 1.0f, "time", 0.5f, "ignoretimescale", true,
                                             "onupdate", Text(kTimeScaleUpdateMessage), "onupdatetarget",
                                             get_gameObject()));
    const Ref<Toolkit::TweenAlpha> fade = Toolkit::TweenAlpha::Begin(offerPanel->get_gameObject(), 0.4f, 0.0f);
    fade->finishedHandler = Ref<FinishedHandler>::FromObject(
        brisol::Delegate::Combine(fade->finishedHandler,
                                  brisol::MakeDelegate<FinishedHandler, &RunHud::OnOfferHidden>(Ref<RunHud>(this)))
            .Get());
    powerUpPanel->RefreshPanels();
    powerUpPanel->pinnedItemButton = nullptr;
}

// A death while the offer holds or ramps time (in its slow-down, or in its
// return to speed) drops it, at the run's end or its revival: the ramp
// would otherwise finish, or resume with the HUD's next showing, at a
// scale below 1 over the end screen or the revived run.
void RunHud::DropOffer()
{
    TweenLibrary::Stop(get_gameObject(), Text("value"));
    offerActive = false;
    if (offerPanel)
        Toolkit::UITools::SetActive(offerPanel->get_gameObject(), false);
    OrvexEngine::Time::set_timeScale(1.0f);
}

void RunHud::OnOfferHidden(Tweener tween)
{
    tween->finishedHandler = Ref<FinishedHandler>::FromObject(
        brisol::Delegate::Remove(tween->finishedHandler,
                                 brisol::MakeDelegate<FinishedHandler, &RunHud::OnOfferHidden>(Ref<RunHud>(this)))
            .Get());
    Toolkit::UITools::SetActive(offerPanel->get_gameObject(), false);
}
} // namespace Game
