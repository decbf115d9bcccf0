/*
 * Runs the offer to revive after a death, from the draining bar to the payment and the runner's
 * return. Open sets the panel up and starts the bar, whose end message goes to the run HUD; the
 * revive button and the video reward lead into Revive, which takes gems or a free revive, places
 * the runner and resumes through the HUD. The closing flag is shared with RunHud::EndRun, which
 * refuses to end the run while it is set, so Revive clears it wherever the run is left to end.
 */
#include "game/screens/RevivePrompt.h"

#include "game/common/HudNames.h"
#include "game/data/LocalizationService.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerState.h"
#include "game/hud/HudMeter.h"
#include "game/objects/HudCounters.h"
#include "game/objects/NamedCalls.h"
#include "game/screens/PauseScreen.h"
#include "game/screens/RunHud.h"
#include "game/screens/UIManager.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsFacade.h"
#include "game/services/GameAudio.h"
#include "game/services/StateRegistry.h"
#include "platform/brisol/Exception.h"
#include "scriptapi/Debug.h"
#include "scriptapi/Object.h"
#include "toolkit/UISlider.h"
#include "toolkit/UITools.h"
#include "toolkit/UIWidget.h"

#include <string>

namespace Game
{
namespace
{
using brisol::Ref;

bool Alive(const brisol::Object* object)
{
    return OrvexEngine::Object::op_Implicit(
        Ref<OrvexEngine::Object>::FromObject(const_cast<brisol::Object*>(object)));
}

// Members of the run controller and the runner that the ad and revive
// parts of the run provide; absent, they answer no.
bool AskBool(const Ref<brisol::Object>& target, const char* member)
{
    return target && NamedCalls::Has(target, member, 0) && NamedCalls::Value<bool>(target, member);
}

int32_t VideoRevivesLeft(const Ref<PlayerCharacter>& runner)
{
    const Ref<brisol::Object> target(runner.Get());
    if (!runner || !NamedCalls::Has(target, "get_VideoRevivesLeft", 0))
        return 0;
    return NamedCalls::Value<int32_t>(target, "get_VideoRevivesLeft");
}

// The analytics context of the environment and character; empty where the
// scene has no environment manager.
std::string EnvironmentCharacterKey()
{
    try
    {
        return StateRegistry::GetEnvironmentCharacterKey();
    }
    catch (const brisol::ScriptException&)
    {
        return "";
    }
}

// The run's gems as a payment leaves them, on the runner and its counter.
void SetRunGems(int32_t value)
{
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    if (!runner)
        return;
    runner->RunGems = value;
    const Ref<UIManager> manager = *UIManager::Instance;
    // The counter follows only where the HUD, its counters and the gem label all exist; RunGems is
    // changed either way.
    const Ref<HudCounters> counters = manager && manager->runHud ? manager->runHud->counters : nullptr;
    if (Alive(counters.Get()) && Alive(counters->GemLabel.Get()))
        counters->SetGems(value);
}

const char* CauseText(int32_t cause)
{
    // Causes 11, 10 and 0 have texts of their own; any other value, 7 for example, takes the last
    // one.
    switch (cause)
    {
    case 11:
        return HudNames::kReviveCauses[0];
    case 10:
        return HudNames::kReviveCauses[1];
    case 0:
        return HudNames::kReviveCauses[2];
    default:
        return HudNames::kReviveCauses[3];
    }
}
} // namespace

BRISOL_REGISTER(RevivePrompt, "Bilm", "Game")
void RevivePrompt::Bind(brisol::ClassBuilder<RevivePrompt>& c)
{
    c.Field("runHud", &RevivePrompt::runHud);
    c.Field("panel", &RevivePrompt::panel);
    c.Field("countdown", &RevivePrompt::countdown);
    c.Field("costLabel", &RevivePrompt::costLabel);
    c.Field("closing", &RevivePrompt::closing);
    c.Field("freeRevive", &RevivePrompt::freeRevive);
    c.Method<&RevivePrompt::Awake>("Awake");
    c.Method<&RevivePrompt::Open>("Open");
    c.Method<&RevivePrompt::Reopen>("Reopen");
    c.Method<&RevivePrompt::HidePanel>("HidePanel");
    c.Method<&RevivePrompt::OnReviveButton>("OnReviveButton");
    c.Method<&RevivePrompt::OnVideoButton>("OnVideoButton");
    c.Method<&RevivePrompt::OnVideoClosed>("OnVideoClosed");
    c.Method<&RevivePrompt::OnVideoRewarded>("OnVideoRewarded");
}

void RevivePrompt::Awake()
{
    *Logger = std::make_shared<GameLogger>(GetClass()->GetFullName());
    // The controller tells the latest prompt, and only it, how its video
    // ended; a prompt taken away hears nothing more.
    const Ref<RevivePrompt> self(this);
    GameController::AdClosedHandler = [self](int32_t closed)
    {
        if (Alive(self.Get()))
            self->OnVideoClosed(closed != 0);
    };
    GameController::AdFinishedHandler = [self]()
    {
        if (Alive(self.Get()))
            self->OnVideoRewarded();
    };
}

Ref<Toolkit::TweenSlider> RevivePrompt::Bar()
{
    return Alive(countdown.Get()) ? countdown->GetComponent<Toolkit::TweenSlider>() : nullptr;
}

Ref<OrvexEngine::GameObject> RevivePrompt::Child(const char* path)
{
    // The path is looked up below panel, which must be set; a path with no match gives null, and
    // the callers then skip that part.
    const Ref<OrvexEngine::Transform> child = panel->Find(brisol::NewStringFromUTF8(path));
    return child ? child->get_gameObject() : nullptr;
}

void RevivePrompt::SetBarRunning(bool running)
{
    const Ref<Toolkit::TweenSlider> bar = Bar();
    if (!bar)
        return;
    // The target goes as well as the enabled flag, so a stopped bar has nobody to report a timeout
    // to.
    bar->notifyTarget = running ? runHud->get_gameObject() : nullptr;
    bar->set_enabled(running);
}

void RevivePrompt::Open(float value)
{
    // With no countdown to drain, no timeout would ever end the offer, so the run ends at once.
    if (!Alive(countdown.Get()))
    {
        runHud->EndRun();
        return;
    }
    closing = false;
    Setup();
    // The slider is put at the start value before the tween begins, so the bar drains from there
    // to 0 in kBarSeconds.
    countdown->GetComponent<Toolkit::UISlider>()->set_sliderValue(value);
    const Ref<Toolkit::TweenSlider> bar =
        Toolkit::TweenSlider::Begin(countdown->get_gameObject(), kBarSeconds, 0.0f);
    bar->notifyTarget = runHud->get_gameObject();
    // RunHud registers its timeout method under this same constant, so the bar's end reaches it by
    // name.
    bar->finishedMessage = brisol::NewStringFromUTF8(RunHud::kReviveTimeoutMessage);
    bar->easing = Toolkit::TweenEasing::Linear;
}

void RevivePrompt::Reopen()
{
    // Undoes the ShowParts(false) with which Revive sent the player to the pause screen.
    ShowParts(true);
    Open(kReopenValue);
}

void RevivePrompt::HidePanel()
{
    Toolkit::UITools::SetActive(panel->get_gameObject(), false);
}

void RevivePrompt::Setup()
{
    closing = false;
    // With everything below it: hiding the panel deactivated its children.
    Toolkit::UITools::SetActive(panel->get_gameObject(), true);
    costLabel->set_text(
        brisol::NewStringFromUTF8(std::to_string(StateRegistry::Instance()->GetReviveCost()).c_str()));
    runHud->HidePauseButton();
    runHud->meter->ClearFull();
    // This also shows the video option, so each path below sets that option again afterwards.
    ShowParts(true);
    const bool ready =
        AskBool(Ref<brisol::Object>(GameController::get_Instance().Get()), "IsReviveVideoReady");
    // With no video revives left, nothing is logged as offered. With some left but no video ready,
    // the offer is logged and the option hidden; only a ready video logs both events.
    if (VideoRevivesLeft(PlayerCharacter::get_Instance()) < 1)
    {
        ShowVideoOption(false);
        LayoutVideoOption();
        return;
    }
    AnalyticsFacade::LogEventWithContext(HudNames::kReviveEvent, HudNames::kReviveOfferContext);
    if (!ready)
    {
        ShowVideoOption(false);
        LayoutVideoOption();
        return;
    }
    AnalyticsFacade::LogEventWithContext(HudNames::kReviveEvent, HudNames::kReviveVideoContext);
    ShowVideoOption(true);
    LayoutVideoOption();
}

void RevivePrompt::ShowParts(bool on)
{
    if (const Ref<OrvexEngine::GameObject> content = Child(HudNames::kReviveContentChild))
        content->SetActive(on);
    ShowVideoOption(on);
    if (const Ref<OrvexEngine::GameObject> group = Child(HudNames::kReviveGroupChild))
    {
        const Ref<brisol::List<Ref<Toolkit::UIWidget>>> widgets =
            brisol::New<brisol::List<Ref<Toolkit::UIWidget>>>();
        group->GetComponentsInChildren<Toolkit::UIWidget>(true, widgets);
        // The first two widgets at most are switched, and by their enabled flag, so the group
        // itself stays as it is.
        for (int32_t i = 0; i < widgets->get_Count() && i < 2; ++i)
            widgets->get_Item(i)->set_enabled(on);
    }
}

void RevivePrompt::ShowVideoOption(bool on)
{
    if (const Ref<OrvexEngine::GameObject> video = Child(HudNames::kReviveVideoChild))
        video->SetActive(on);
}

void RevivePrompt::LayoutVideoOption()
{
    const Ref<OrvexEngine::GameObject> label = Child(HudNames::kReviveVideoLabelChild);
    if (!label)
        return;
    float y = HudNames::kVideoLabelDefaultY;
    const Ref<LocalizationService> texts = LocalizationService::GetOrCreate();
    const std::string language =
        texts && texts->get_currentLanguage() ? texts->get_currentLanguage()->ToUTF8() : "";
    // The first entry for the language wins; a language without an entry keeps the default height.
    // Only y varies, x stays 75.
    for (const HudNames::LanguageHeight& entry : HudNames::kVideoLabelHeights)
    {
        if (language == entry.language)
        {
            y = entry.y;
            break;
        }
    }
    label->get_transform()->set_localPosition(OrvexEngine::Vector3(75.0f, y, 0.0f));
}

void RevivePrompt::OnVideoButton()
{
    if (AdManager::get_Instance().IsAdReady())
    {
        // The bar must not run out behind the video; OnVideoClosed sets it going again.
        SetBarRunning(false);
        const Ref<brisol::Object> controller(GameController::get_Instance().Get());
        if (controller && NamedCalls::Has(controller, "ShowReviveVideo", 0))
            NamedCalls::Call(controller, "ShowReviveVideo");
        return;
    }
    // No ad to show: the option goes away and the bar keeps running, which leaves the payment in
    // gems.
    ShowVideoOption(false);
    SetBarRunning(true);
}

void RevivePrompt::OnVideoClosed(bool success)
{
    OrvexEngine::Debug::Log(
        brisol::NewStringFromUTF8(success ? "Revive video closed: True" : "Revive video closed: False"));
    // The result is only logged: the bar goes on either way, and the reward itself arrives through
    // OnVideoRewarded.
    SetBarRunning(true);
}

// Once the bar has ended the run the panel is down with the HUD: a reward
// the ad reports late, or a tap that lands after the end, revives nothing
// under the end screen, whose coins the run has already paid out.
bool RevivePrompt::IsUp()
{
    return Alive(panel.Get()) && panel->get_gameObject()->get_active();
}

void RevivePrompt::OnVideoRewarded()
{
    OrvexEngine::Debug::Log(brisol::NewStringFromUTF8("Revive video rewarded"));
    if (!IsUp())
        return;
    const Ref<brisol::Object> runner(PlayerCharacter::get_Instance().Get());
    if (runner && NamedCalls::Has(runner, "UseVideoRevive", 0))
        NamedCalls::Call(runner, "UseVideoRevive");
    // Set before the closing test, so a reward that arrives while the prompt is closing is kept
    // and makes the next Revive free.
    freeRevive = true;
    AnalyticsFacade::LogEventWithContext(HudNames::kReviveEvent, HudNames::kReviveRewardContext);
    if (!closing)
        Revive();
}

void RevivePrompt::OnReviveButton()
{
    // closing is still set after a first tap, so a second tap cannot pay twice.
    if (!closing && IsUp())
        Revive();
}

void RevivePrompt::Revive()
{
    // Set first, so that an EndRun arriving during the revive returns without effect.
    closing = true;
    SetBarRunning(false);
    if (const Ref<GameAudio> audio = GameAudio::get_Instance())
        audio->StopAll(true);
    const Ref<StateRegistry> registry = StateRegistry::Instance();
    const Ref<StateRecord> record = registry->GetPlayerRecord();
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    const Ref<GameController> controller = GameController::get_Instance();
    const int32_t runGems = runner ? runner->RunGems : 0;
    // Taken once, so the check, the payment and the logged amount all use the same figure.
    const int32_t cost = registry->GetReviveCost();
    const Ref<UIManager> manager = *UIManager::Instance;
    const bool pauseScreenThere = manager && Alive(manager->pauseScreen.Get());
    if (!freeRevive && record->Gems + runGems < cost)
    {
        // Without a pause screen to send the player to, the prompt stays
        // up with its bar running on: the run ends at the bar's end.
        if (!pauseScreenThere)
        {
            closing = false;
            SetBarRunning(true);
            return;
        }
        // closing stays set here: the player is at the pause screen, the bar is stopped, and
        // EndRun is refused until the prompt is opened again.
        ShowParts(false);
        manager->ShowPauseScreen(0, true);
        return;
    }
    if (pauseScreenThere && manager->pauseScreen->get_gameObject()->get_activeSelf())
        manager->pauseScreen->Hide();
    // What was paid, so that a revive no piece can take gives it back.
    const int32_t balanceBefore = record->Gems;
    int32_t runGemsTaken = 0;
    if (!freeRevive)
    {
        // The record's gems go first and the run's gems cover the rest. At cost 60 with 30 in the
        // record and 50 from the run, 30 are taken from the run, leaving 0 and 20.
        if (record->Gems < cost)
        {
            runGemsTaken = cost - record->Gems;
            record->Gems = 0;
            SetRunGems(runGems - runGemsTaken);
        }
        else
        {
            record->Gems -= cost;
        }
        // The full cost is logged as one negative amount however it was split; a free revive logs
        // no payment.
        AnalyticsFacade::LogEventWithPlayerAndCounts(1, -cost, HudNames::kRevivePaymentEvent, "", 0, "",
                                                     EnvironmentCharacterKey());
    }
    const int32_t cause = runner ? runner->DeathCause : 0;
    const int32_t distance = controller ? static_cast<int32_t>(controller->get_Distance()) : 0;
    AnalyticsFacade::LogEventWithPlayer(HudNames::kReviveEvent, HudNames::kReviveEvent, CauseText(cause),
                                        std::to_string(distance), 0);
    // Saves the payment before the placing is tried, which is why the refund below needs a Save of
    // its own.
    registry->Save();
    if (controller)
    {
        // Doubles with each use: a base of 1 becomes 2, then 4.
        controller->reviveBaseCost *= 2;
        controller->revivedThisRun = true;
    }
    freeRevive = false;
    // The first piece from the runner's own that takes a revive, as a run's
    // start takes one.
    const bool placed = runner && runner->PlaceOnTrackStart();
    if (placed)
    {
        runner->Revive();
        if (controller)
        {
            // Both flags are cleared before Pause is called, since Pause returns early on a run
            // that is over.
            controller->runOverHandled = false;
            controller->runOver = false;
        }
        runHud->meter->ClearFull();
        runner->ResetPowerMeter();
        runHud->meter->AnimateFill(0.5f, 0.0f);
        HidePanel();
        runHud->DropOffer();
        // Pause directly followed by Unpause raises both run events, so the run comes back by the
        // same path as after an ordinary pause.
        runHud->Pause();
        runHud->Unpause();
        return;
    }
    // No piece ahead takes the runner: the gems go back before the run ends.
    // The end must not be refused as a revive under way.
    if (!*Logger)
        *Logger = std::make_shared<GameLogger>(GetClass()->GetFullName());
    (*Logger)->Warning(HudNames::kReviveNoPieceWarning);
    // The record's balance returns to its earlier figure; the run's gems are written back only if
    // some were taken.
    record->Gems = balanceBefore;
    if (runGemsTaken > 0)
        SetRunGems(runGems);
    registry->Save();
    closing = false;
    runHud->EndRun();
}
} // namespace Game
