/*
 * Runs the columns of upgrade and item buttons shown during a run. ShowForRun resets both columns
 * and slides in what the player can use; a tap goes to UseUpgrade or UseItem, which spend from the
 * player's record, play a notice and mark the hint bit. ShowButton is the common way in and out
 * for the buttons, and it keeps a pinned button from being hidden while its offer is still open.
 * The pulse and the delayed refresh are started by name so that they can be stopped by name.
 */
#include "game/hud/PowerUpPanel.h"

#include "game/common/HudNames.h"
#include "game/data/LocalizationService.h"
#include "game/data/StatTracker.h"
#include "game/gameplay/CameraRig.h"
#include "game/gameplay/EnvironmentManager.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerState.h"
#include "game/hud/HudFadeRegistry.h"
#include "game/hud/PanelButtonInfo.h"
#include "game/hud/RefArrays.h"
#include "game/screens/RunHud.h"
#include "game/screens/UIManager.h"
#include "game/services/AnalyticsFacade.h"
#include "game/services/GameAudio.h"
#include "game/services/ItemCatalog.h"
#include "game/services/ItemDefinition.h"
#include "game/services/StateRegistry.h"
#include "game/services/UpgradeDefinition.h"
#include "platform/brisol/Exception.h"
#include "scriptapi/Camera.h"
#include "scriptapi/Collider.h"
#include "scriptapi/Object.h"
#include "toolkit/UICamera.h"

#include <string>

BRISOL_REGISTER_ENUM(Game::NoticeMode, "Bilm", "Game", "NoticeMode")
{
    c.Value("Item", Game::NoticeMode::Item);
    c.Value("Upgrade", Game::NoticeMode::Upgrade);
    c.Value("Hint", Game::NoticeMode::Hint);
}

namespace Game
{
namespace
{
using brisol::Ref;
using OrvexEngine::GameObject;
using OrvexEngine::Vector3;

constexpr int32_t kUseSound = 59;
constexpr int32_t kFirstUpgradeStatistic = 42;
constexpr int32_t kRunBitStatistic = 21;
constexpr int32_t kEverBitStatistic = 22;
// Bits of this value and below are the panel's own; the power-ups' start above.
constexpr int32_t kPanelBitLimit = 1022;

bool Alive(const brisol::Object* object)
{
    return OrvexEngine::Object::op_Implicit(Ref<OrvexEngine::Object>::FromObject(const_cast<brisol::Object*>(object)));
}

// Null when there is no registry, so callers test either the record or RegistryPresent before they
// read from it.
Ref<StateRecord> PlayerRecord()
{
    const Ref<StateRegistry> registry = StateRegistry::Instance();
    return registry ? registry->GetPlayerRecord() : nullptr;
}

bool RegistryPresent()
{
    return Alive(StateRegistry::Instance().Get());
}

// A button spends only while the run goes on: not paused, and not once the
// run is over or the runner is dead, when the panel still shows under the
// revive prompt.
bool Refused()
{
    const Ref<GameController> controller = GameController::get_Instance();
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    // A controller or runner that does not exist refuses nothing; only the states of existing ones
    // count.
    return (controller && (controller->get_IsPaused() || controller->get_IsRunOver())) ||
           (runner && runner->get_IsDead());
}

void PlayUseSound()
{
    if (const Ref<GameAudio> audio = GameAudio::get_Instance())
        audio->PlaySound(kUseSound, 1.0f, 1.0f);
}

Ref<RunHud> Hud()
{
    const Ref<UIManager> manager = *UIManager::Instance;
    return manager ? manager->runHud : nullptr;
}

void ResumeOffer()
{
    if (const Ref<RunHud> hud = Hud())
        hud->Resume();
}
} // namespace

BRISOL_REGISTER(PowerUpPanel, "Bilm", "Game")
void PowerUpPanel::Bind(brisol::ClassBuilder<PowerUpPanel>& c)
{
    c.Field("upgradeIds", &PowerUpPanel::upgradeIds);
    c.Field("upgradeButtons", &PowerUpPanel::upgradeButtons);
    c.Field("itemKinds", &PowerUpPanel::itemKinds);
    c.Field("itemButtons", &PowerUpPanel::itemButtons);
    c.Field("gemCounter", &PowerUpPanel::gemCounter);
    c.Field("noticePointer", &PowerUpPanel::noticePointer);
    c.Field("hintOverlays", &PowerUpPanel::hintOverlays);
    c.Field("noticeTarget", &PowerUpPanel::noticeTarget);
    c.Field("glowA", &PowerUpPanel::glowA);
    c.Field("glowB", &PowerUpPanel::glowB);
    c.Field("noticeLabel", &PowerUpPanel::noticeLabel);
    c.Field("shownUpgradeButtons", &PowerUpPanel::shownUpgradeButtons);
    c.Field("shownItemButtons", &PowerUpPanel::shownItemButtons);
    c.Field("pinnedUpgradeButton", &PowerUpPanel::pinnedUpgradeButton);
    c.Field("pinnedItemButton", &PowerUpPanel::pinnedItemButton);
    c.Field("usedMask", &PowerUpPanel::usedMask);
    c.Field("glowSequence", &PowerUpPanel::glowSequence);
    c.Field("noticeWidget", &PowerUpPanel::noticeWidget);
    c.Method<&PowerUpPanel::Awake>("Awake");
    c.Method<&PowerUpPanel::Start>("Start");
    c.Method<&PowerUpPanel::OnDestroy>("OnDestroy");
    c.Method<&PowerUpPanel::OnDisable>("OnDisable");
    c.Method<&PowerUpPanel::OnRunPaused>("OnRunPaused");
    c.Method<&PowerUpPanel::ShowForRun>("ShowForRun");
    c.Method<&PowerUpPanel::RefreshPanels>("RefreshPanels");
    c.Method<&PowerUpPanel::RefreshUpgradeButtons>("RefreshUpgradeButtons");
    c.Method<&PowerUpPanel::RefreshItemButtons>("RefreshItemButtons");
    c.Method<&PowerUpPanel::ShowButton>("ShowButton");
    c.Method<&PowerUpPanel::HasAnyUpgrade>("HasAnyUpgrade");
    c.Method<&PowerUpPanel::HasAnyItem>("HasAnyItem");
    c.Method<&PowerUpPanel::SetButtonCollidersEnabled>("SetButtonCollidersEnabled");
    c.Method<&PowerUpPanel::SetUpgradeCollidersEnabled>("SetUpgradeCollidersEnabled");
    c.Method<&PowerUpPanel::SetItemCollidersEnabled>("SetItemCollidersEnabled");
    c.Method<&PowerUpPanel::SetAttentionEnabled>("SetAttentionEnabled");
    c.Method<&PowerUpPanel::SetItemAttentionEnabled>("SetItemAttentionEnabled");
    c.Method<&PowerUpPanel::RestartDelayedRefresh>("RestartDelayedRefresh");
    c.Method<&PowerUpPanel::StopDelayedRefresh>("StopDelayedRefresh");
    c.Method<&PowerUpPanel::ResetUsedBits>("ResetUsedBits");
    c.Method<&PowerUpPanel::HideFirstItemButtons>("HideFirstItemButtons");
    c.Method<&PowerUpPanel::HideUpgradeButton1>("HideUpgradeButton1");
    c.Method<&PowerUpPanel::MarkHintSeen>("MarkHintSeen");
    c.Method<&PowerUpPanel::RefreshGemCounter>("RefreshGemCounter");
    c.Method<&PowerUpPanel::ShowNotice>("ShowNotice");
    c.Method<&PowerUpPanel::HideHintOverlays>("HideHintOverlays");
    c.Method<&PowerUpPanel::ResetNoticeLabel>("ResetNoticeLabel");
    c.Method<&PowerUpPanel::RestoreNoticeAlpha>("RestoreNoticeAlpha");
    c.Method<&PowerUpPanel::StartFlagRipple>("StartFlagRipple");
    c.Method<&PowerUpPanel::OnUpgradeButton0>("OnUpgradeButton0");
    c.Method<&PowerUpPanel::OnUpgradeButton1>("OnUpgradeButton1");
    c.Method<&PowerUpPanel::OnUpgradeButton2>("OnUpgradeButton2");
    c.Method<&PowerUpPanel::OnUpgradeButton3>("OnUpgradeButton3");
    c.Method<&PowerUpPanel::OnUpgradeButton4>("OnUpgradeButton4");
    c.Method<&PowerUpPanel::OnItemButton0>("OnItemButton0");
    c.Method<&PowerUpPanel::OnItemButton1>("OnItemButton1");
    c.Method<&PowerUpPanel::OnItemButton2>("OnItemButton2");
    c.Method<&PowerUpPanel::OnItemButton3>("OnItemButton3");
    c.Method<&PowerUpPanel::OnItemButton4>("OnItemButton4");
    c.Method<&PowerUpPanel::RetryUpgrade0>("RetryUpgrade0");
    c.Method<&PowerUpPanel::RetryUpgrade1>("RetryUpgrade1");
    c.Method<&PowerUpPanel::RetryUpgrade2>("RetryUpgrade2");
    c.Method<&PowerUpPanel::RetryUpgrade3>("RetryUpgrade3");
    c.Method<&PowerUpPanel::RetryUpgrade4>("RetryUpgrade4");
    c.Method<&PowerUpPanel::ShowPickupHint0>("ShowPickupHint0");
    c.Method<&PowerUpPanel::ShowPickupHint1>("ShowPickupHint1");
    c.Method<&PowerUpPanel::ShowPickupHint2>("ShowPickupHint2");
    c.Method<&PowerUpPanel::ShowPickupHint3>("ShowPickupHint3");
    c.Method<&PowerUpPanel::ShowPickupHint4>("ShowPickupHint4");
    c.Method<&PowerUpPanel::ShowPickupHint5>("ShowPickupHint5");
    c.Method<&PowerUpPanel::ShowPickupHint6>("ShowPickupHint6");
    c.Method<&PowerUpPanel::SlideButton>("SlideButton");
    c.Method<&PowerUpPanel::PlayNotice>("PlayNotice");
    c.Method<&PowerUpPanel::FadeGlow>("FadeGlow");
    c.Method<&PowerUpPanel::SlideDown>("SlideDown");
    c.Method<&PowerUpPanel::MoveNoticeLabel>("MoveNoticeLabel");
    c.Method<&PowerUpPanel::BlinkGemCounter>("BlinkGemCounter");
    // Registered under the same HudNames constants that StartCoroutine and StopCoroutine are
    // given; a different text here would leave those calls without their routine.
    c.Method<&PowerUpPanel::PulsePanel>(HudNames::kPulsePanelRoutine);
    c.Method<&PowerUpPanel::DelayedRefresh>(HudNames::kDelayedRefreshRoutine);
    c.Method<&PowerUpPanel::RippleFlags>("RippleFlags");
    c.Method<&PowerUpPanel::get_Instance>("get_Instance");
    c.Method<&PowerUpPanel::set_Instance>("set_Instance");
}

// Made here so that the Clear in the refresh methods and the Contains in RefreshPanels have a list
// to work on from the start.
void PowerUpPanel::ctor()
{
    shownUpgradeButtons = brisol::New<ButtonList>();
    shownItemButtons = brisol::New<ButtonList>();
}

GameLogger& PowerUpPanel::Log()
{
    // Created on the first call and kept in a static, so later calls share one logger whichever
    // method asks first.
    if (!*logger)
        *logger = std::make_shared<GameLogger>(GetClass()->GetFullName());
    return **logger;
}

void PowerUpPanel::Awake()
{
    Log();
    *instance = Ref<PowerUpPanel>(this);
    UIManager::add_RunPaused(
        brisol::MakeDelegate<RunEventHandler, &PowerUpPanel::OnRunPaused>(Ref<PowerUpPanel>(this)));
    // Tells OnDestroy that there is a subscription to take back; a panel whose Awake never ran
    // removes nothing.
    m_Subscribed = true;
}

void PowerUpPanel::OnDestroy()
{
    // The delegate is built anew from the same method and panel that Awake used, and the flag is
    // then cleared so that the removal happens once.
    if (m_Subscribed)
        UIManager::remove_RunPaused(
            brisol::MakeDelegate<RunEventHandler, &PowerUpPanel::OnRunPaused>(Ref<PowerUpPanel>(this)));
    m_Subscribed = false;
}

// The HUD going down with the panel (the run's end, a quit) stops a notice
// before its end: what it hid comes back now, not never.
void PowerUpPanel::OnDisable()
{
    // Notices can overlap, so the hides are counted: with two still open, EndNoticeHide is called
    // twice. The loop relies on each call lowering the count.
    while (m_NoticeHides > 0)
        EndNoticeHide();
    *noticePlaying = false;
}

void PowerUpPanel::OnRunPaused()
{
    // The buttons stay visible but take no taps. Refused also turns down a use while the game is
    // paused, should one still get through.
    SetButtonCollidersEnabled(false);
}

// The buttons appear at start-up whenever there is a player to show them
// for; without a registry there is no record to read.
void PowerUpPanel::Start()
{
    if (RegistryPresent())
        ShowForRun();
    HideHintOverlays();
    if (noticeLabel)
        noticeLabel->set_text(brisol::NewStringFromUTF8(""));
    if (Alive(noticePointer.Get()))
    {
        if (const Ref<OrvexEngine::Renderer> renderer = noticePointer->GetComponent<OrvexEngine::Renderer>())
            renderer->set_enabled(false);
    }
}

Ref<GameObject> PowerUpPanel::UpgradeButton(int32_t slot)
{
    return RefArrays::At(upgradeButtons, slot);
}

Ref<GameObject> PowerUpPanel::ItemButton(int32_t slot)
{
    return RefArrays::At(itemButtons, slot);
}

int32_t PowerUpPanel::UpgradeId(int32_t slot)
{
    // Without an id array the slot has the id -1. The slot is not checked against the array's
    // length here, so callers keep it within the column.
    return upgradeIds ? upgradeIds->At<int32_t>(static_cast<size_t>(slot)) : -1;
}

int32_t PowerUpPanel::ItemKind(int32_t slot)
{
    return itemKinds ? itemKinds->At<int32_t>(static_cast<size_t>(slot)) : -1;
}

// ---- showing the columns ----

void PowerUpPanel::ShowForRun()
{
    // Both columns are first sent out, which also empties the shown lists and drops pins whose
    // offer has not started, and are brought in again further down from the record.
    RefreshUpgradeButtons(false);
    RefreshItemButtons(false);
    noticeWidget = nullptr;
    const Ref<StateRecord> record = PlayerRecord();
    const Ref<StateRecord::IntList> owned = record->GetOwnedUpgradeIndices();
    // The gem counter is shown only to a player who owns at least one upgrade.
    if (!owned || owned->get_Count() == 0)
    {
        gemCounter->SetActiveRecursively(false);
    }
    else
    {
        ShowButton(gemCounter, true, false, record->Gems);
        RefreshGemCounter();
    }
    RefreshUpgradeButtons(true);
    RefreshItemButtons(true);
    HideHintOverlays();
    // Has to come after the two refreshes above: called with true, they stop this very routine.
    // Stopping it once more before the start leaves a single pulse running.
    const Ref<brisol::String> pulse = brisol::NewStringFromUTF8(HudNames::kPulsePanelRoutine);
    StopCoroutine(pulse);
    StartCoroutine(pulse);
    RestartDelayedRefresh();
}

void PowerUpPanel::RefreshUpgradeButtons(bool show)
{
    const Ref<GameController> controller = GameController::get_Instance();
    // A pin protects its button from being hidden. Before the offer has started, or without a
    // controller, it is dropped, so that the pass below may hide the button.
    if (!controller || !controller->upgradeOfferStarted)
        pinnedUpgradeButton = nullptr;
    if (show)
        StopCoroutine(brisol::NewStringFromUTF8(HudNames::kPulsePanelRoutine));
    if (RegistryPresent())
    {
        const Ref<StateRecord> record = PlayerRecord();
        for (int32_t slot = 0; slot < kSlotCount; ++slot)
        {
            const Ref<GameObject> button = UpgradeButton(slot);
            const bool owned = record->OwnsUpgrade(UpgradeId(slot));
            // Slot 1 slides in only after item 0 or 1 is used, never on a refresh.
            if (slot == 1)
            {
                // On a showing pass this slot is switched off even when owned; on a hiding pass an
                // owned one slides out like the others. UseItem is where it is brought in.
                if (show || !owned)
                    button->SetActiveRecursively(false);
                else
                    ShowButton(button, false, false, 1);
                continue;
            }
            // An upgrade that is not owned is switched off outright, with no slide.
            if (owned)
                ShowButton(button, show, false, 1);
            else
                button->SetActiveRecursively(false);
        }
    }
    if (!show)
        shownUpgradeButtons->Clear();
}

void PowerUpPanel::RefreshItemButtons(bool show)
{
    const Ref<GameController> controller = GameController::get_Instance();
    if (!controller || !controller->itemOfferStarted)
        pinnedItemButton = nullptr;
    if (show)
        StopCoroutine(brisol::NewStringFromUTF8(HudNames::kPulsePanelRoutine));
    if (RegistryPresent())
    {
        const Ref<StateRecord> record = PlayerRecord();
        // Unlike the upgrades, a slot with no items left still goes through ShowButton; its count
        // of 0 is handed on to the slide and keeps it from being pinned.
        for (int32_t slot = 0; slot < kSlotCount; ++slot)
            ShowButton(ItemButton(slot), show, true, record->GetConsumableCount(ItemKind(slot)));
    }
    if (!show)
        shownItemButtons->Clear();
}

// Slides a button in or out and keeps the pins. The count is passed to SlideButton and decides
// whether an item may be pinned; itemColumn tells which of the two pins applies.
void PowerUpPanel::ShowButton(Ref<GameObject> button, bool show, bool itemColumn, int32_t count)
{
    if (show)
    {
        SetAttentionEnabled(button, true);
        // Switched on before the slide, because the slide further down is started only for an
        // active button.
        if (!button->get_activeSelf())
            button->SetActiveRecursively(true);
    }
    else
    {
        // A pinned button ignores requests to hide until its pin is dropped or moves to another
        // button.
        if (button.Get() == pinnedUpgradeButton.Get() || button.Get() == pinnedItemButton.Get())
            return;
        SetAttentionEnabled(button, true);
    }
    if (button->get_activeSelf())
        StartCoroutine(SlideButton(button, show, itemColumn, count));
    const Ref<OrvexEngine::Transform> transform = button->get_transform();
    const Vector3 at = transform->get_localPosition();
    // Only the depth is set back to 0; x and y stay as they are for the slide.
    transform->set_localPosition(Vector3(at.x, at.y, 0.0f));
    if (!show)
        return;
    const Ref<GameController> controller = GameController::get_Instance();
    // There is one pin per column, and a later button takes it over. With item counts 2, 0, 1, 0,
    // 0 the pin goes to slot 0 and then to slot 2, where it stays. A missing controller counts as
    // an offer not yet done.
    if (itemColumn && count > 0 && (!controller || !controller->itemOfferDone))
        pinnedItemButton = button;
    // The gem counter travels with the upgrade column but is no upgrade, so it must not take the
    // pin from a real button.
    if (!itemColumn && button.Get() != gemCounter.Get() && (!controller || !controller->upgradeOfferDone))
        pinnedUpgradeButton = button;
}

void PowerUpPanel::RefreshPanels()
{
    // Asked before RefreshUpgradeButtons(false), which empties this list; afterwards the counter
    // would no longer be found and would stay on screen.
    if (shownUpgradeButtons->Contains(gemCounter))
    {
        const Ref<StateRecord> record = PlayerRecord();
        ShowButton(gemCounter, false, false, record ? record->Gems : 0);
    }
    RefreshUpgradeButtons(false);
    RefreshItemButtons(false);
    StopDelayedRefresh();
}

bool PowerUpPanel::HasAnyUpgrade()
{
    if (!RegistryPresent())
        return false;
    const Ref<StateRecord> record = PlayerRecord();
    // Slot 1 is left out because it is not offered at the start: it appears only after item 0 or 1
    // is used. A player who owns just that upgrade gets false.
    for (const int32_t slot : {0, 2, 3, 4})
    {
        if (record->OwnsUpgrade(UpgradeId(slot)))
            return true;
    }
    return false;
}

// True as soon as one slot has a count of 1 or more. No registry means no items.
bool PowerUpPanel::HasAnyItem()
{
    if (!RegistryPresent())
        return false;
    const Ref<StateRecord> record = PlayerRecord();
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
    {
        if (record->GetConsumableCount(ItemKind(slot)) > 0)
            return true;
    }
    return false;
}

void PowerUpPanel::SetColumnColliders(const Ref<ObjectArray>& buttons, bool enabled)
{
    for (int32_t i = 0; i < RefArrays::Length(buttons); ++i)
    {
        // Gaps in the column and buttons without a collider are skipped, so the others are still
        // switched.
        const Ref<GameObject> button = RefArrays::At(buttons, i);
        if (!Alive(button.Get()))
            continue;
        if (const Ref<OrvexEngine::Collider> collider = button->GetComponent<OrvexEngine::Collider>())
            collider->set_enabled(enabled);
    }
}

void PowerUpPanel::SetButtonCollidersEnabled(bool enabled)
{
    SetColumnColliders(upgradeButtons, enabled);
    SetColumnColliders(itemButtons, enabled);
}

void PowerUpPanel::SetUpgradeCollidersEnabled(bool enabled)
{
    SetColumnColliders(upgradeButtons, enabled);
}

void PowerUpPanel::SetItemCollidersEnabled(bool enabled)
{
    SetColumnColliders(itemButtons, enabled);
}

void PowerUpPanel::SetAttentionEnabled(Ref<GameObject> button, bool on)
{
    PanelButtonInfo::SetAttentionEnabled(button, on);
}

void PowerUpPanel::SetItemAttentionEnabled(bool on)
{
    for (int32_t slot = 0; slot < RefArrays::Length(itemButtons); ++slot)
        SetAttentionEnabled(ItemButton(slot), on);
}

void PowerUpPanel::RestartDelayedRefresh()
{
    // Stopping first makes the delay start over, so repeated calls leave one pending refresh and
    // not several.
    const Ref<brisol::String> name = brisol::NewStringFromUTF8(HudNames::kDelayedRefreshRoutine);
    StopCoroutine(name);
    StartCoroutine(name);
}

void PowerUpPanel::StopDelayedRefresh()
{
    StopCoroutine(brisol::NewStringFromUTF8(HudNames::kDelayedRefreshRoutine));
}

void PowerUpPanel::HideFirstItemButtons()
{
    // Acts on the panel stored as the instance, which need not be the one it is called on; with
    // none stored it does nothing.
    const Ref<PowerUpPanel> panel = *instance;
    if (!panel)
        return;
    panel->ShowButton(panel->ItemButton(1), false, true, 1);
    panel->ShowButton(panel->ItemButton(0), false, true, 1);
}

void PowerUpPanel::HideUpgradeButton1()
{
    ShowButton(UpgradeButton(1), false, false, 1);
}

// ---- using a button ----

void PowerUpPanel::UseUpgrade(int32_t slot)
{
    if (Refused())
        return;
    const int32_t id = UpgradeId(slot);
    const Ref<StateRecord> record = PlayerRecord();
    if (!record->CanBoostUpgrade(id, nullptr))
    {
        const Ref<PowerUpPanel> self(this);
        Ref<RunHudConfirmHandler> callback;
        // The handler carries no slot number, so each slot has its own retry method; slot 4 is the
        // default case.
        switch (slot)
        {
        case 0:
            callback = brisol::MakeDelegate<RunHudConfirmHandler, &PowerUpPanel::RetryUpgrade0>(self);
            break;
        case 1:
            callback = brisol::MakeDelegate<RunHudConfirmHandler, &PowerUpPanel::RetryUpgrade1>(self);
            break;
        case 2:
            callback = brisol::MakeDelegate<RunHudConfirmHandler, &PowerUpPanel::RetryUpgrade2>(self);
            break;
        case 3:
            callback = brisol::MakeDelegate<RunHudConfirmHandler, &PowerUpPanel::RetryUpgrade3>(self);
            break;
        default:
            callback = brisol::MakeDelegate<RunHudConfirmHandler, &PowerUpPanel::RetryUpgrade4>(self);
            break;
        }
        Hud()->ShowConfirmDialog(callback);
        return;
    }
    // Stores the distance of the first boost only. It must run before activate, while the list is
    // still empty: a first use at distance 300 stores 300, and once the list has an entry the
    // value is left alone.
    if (record->BoostedUpgrades->get_Count() == 0)
    {
        const Ref<GameController> controller = GameController::get_Instance();
        StatTracker::SetStat(kFirstUpgradeStatistic, controller ? controller->get_Distance() : 0.0f);
    }
    const Ref<GameObject> button = UpgradeButton(slot);
    const Ref<UpgradeDefinition> definition = UpgradeDefinition::FindById(id);
    // An id without a definition still gets its notice, with a null text key.
    const Ref<brisol::String> nameKey = definition ? definition->NameKey : nullptr;
    const auto activate = [&] { record->BoostUpgrade(id, definition); };
    const auto notice = [&] { ShowNotice(button, NoticeMode::Upgrade, nameKey); };
    // The slots keep their own order of the same steps.
    switch (slot)
    {
    case 0:
        PlayUseSound();
        activate();
        notice();
        // Comes after activate, so the counter shows the gems that are left.
        RefreshGemCounter();
        MarkHintSeen(kUpgradeBits[slot]);
        ResumeOffer();
        break;
    case 1:
    case 4:
        ResumeOffer();
        PlayUseSound();
        activate();
        notice();
        RefreshGemCounter();
        MarkHintSeen(kUpgradeBits[slot]);
        break;
    // This slot plays no use sound here, unlike the others.
    case 2:
        ResumeOffer();
        activate();
        notice();
        RefreshGemCounter();
        MarkHintSeen(kUpgradeBits[slot]);
        break;
    default:
        PlayUseSound();
        activate();
        notice();
        RefreshGemCounter();
        MarkHintSeen(kUpgradeBits[slot]);
        ResumeOffer();
        break;
    }
}

// The question's accepted action runs once the countdown has ended: the
// slot is tried again, and one that still cannot be activated asks nothing.
void PowerUpPanel::RetryUpgrade(int32_t slot)
{
    const Ref<StateRecord> record = PlayerRecord();
    if (!record || !record->CanBoostUpgrade(UpgradeId(slot), nullptr))
        return;
    // UseUpgrade tests Refused again, so an accepted question does nothing if the run has been
    // paused or has ended by then.
    UseUpgrade(slot);
}

// The catalogue is asked before the item is taken: a kind without an entry
// keeps the player's item and is logged.
void PowerUpPanel::UseItem(int32_t slot)
{
    if (Refused())
        return;
    const int32_t kind = ItemKind(slot);
    const Ref<StateRecord> record = PlayerRecord();
    // A tap on a button whose last item is already gone ends here, before anything is taken or
    // played.
    if (record->GetConsumableCount(kind) < 1)
        return;
    const Ref<ItemDefinition> item = ItemCatalog::FindByKey(kind);
    if (!item)
    {
        Log().Error("No catalogue entry for item " + std::to_string(kind) + ": the item is kept");
        return;
    }
    // The item is taken from the record before Claim puts it to use, so the count is already lower
    // when its effect begins.
    record->UseConsumable(kind);
    ResumeOffer();
    if (slot != 1)
        PlayUseSound();
    item->Claim();
    const Ref<GameObject> button = ItemButton(slot);
    // Items 0 and 1 are a pair: using one slides the other out. The used button itself stays for
    // its notice.
    if (slot == 0)
        ShowButton(ItemButton(1), false, true, 1);
    else if (slot == 1)
        ShowButton(ItemButton(0), false, true, 1);
    ShowNotice(button, NoticeMode::Item, item->NameKey);
    if (slot == 0)
    {
        // Using either item of the pair marks the hints of both as seen; the order differs between
        // the two branches, the resulting bits do not.
        MarkHintSeen(kItemBits[0]);
        MarkHintSeen(kItemBits[1]);
    }
    else if (slot == 1)
    {
        MarkHintSeen(kItemBits[1]);
        MarkHintSeen(kItemBits[0]);
    }
    else
    {
        MarkHintSeen(kItemBits[slot]);
    }
    const Ref<EnvironmentManager> environments = EnvironmentManager::Instance();
    // No environment manager or no current environment leaves this null, which the call below
    // replaces with an empty text.
    const Ref<brisol::String> environment =
        environments && environments->current ? environments->current->name : nullptr;
    try
    {
        AnalyticsFacade::SetSlotText(slot, environment ? environment->ToUTF8() : "");
    }
    catch (const brisol::ScriptException&)
    {
        // Slots are cleared when a run is prepared; a use outside one is
        // not the analytics' to record.
        Log().Warning("The run's item slots are not ready: the item's slot is not recorded");
    }
    // After one of the paired items, upgrade slot 1, which the refreshes hold back, comes in if
    // the player owns it.
    if (slot <= 1)
    {
        if (record->OwnsUpgrade(UpgradeId(1)))
            ShowButton(UpgradeButton(1), true, false, 1);
        HudFadeRegistry::ResetAll();
    }
}

// Counts a hint the first time its bit is seen, once in usedMask for this panel and once in the
// player's HintsSeen. With usedMask at 3, bit 4 is new: the statistic goes up by 1 and the mask
// becomes 7, and a second call with 4 adds nothing. The argument should be a single bit, since one
// shared bit is enough to count as seen.
void PowerUpPanel::MarkHintSeen(int32_t bit)
{
    const Ref<StateRecord> record = PlayerRecord();
    // Bits above the limit are left out of this statistic but still counted in the lasting one:
    // 512 counts in both, 1024 only in the second.
    if (bit <= kPanelBitLimit && (usedMask & bit) == 0)
        StatTracker::AddStat(kRunBitStatistic, 1.0f);
    if (record && (record->HintsSeen & bit) == 0)
        StatTracker::AddStat(kEverBitStatistic, 1.0f);
    // The masks are changed after both tests; set earlier, the bit would always look seen and
    // nothing would be counted.
    usedMask |= bit;
    if (record)
        record->HintsSeen |= bit;
}

void PowerUpPanel::RefreshGemCounter()
{
    const Ref<StateRecord> record = PlayerRecord();
    // A missing record is shown as 0 gems, which also starts the blink below.
    const int32_t gems = record ? record->Gems : 0;
    if (const Ref<Toolkit::UITextLabel> label = gemCounter->GetComponentInChildren<Toolkit::UITextLabel>(false))
        label->set_text(brisol::NewStringFromUTF8(std::to_string(gems).c_str()));
    if (gems <= 0)
        StartCoroutine(BlinkGemCounter());
}

// Prepares the object and starts the notice on it. The object is switched on first if it was
// hidden, brought to depth 0 and has its attention animations stopped; ShowButton switches them on
// again the next time the button is shown or hidden.
void PowerUpPanel::ShowNotice(Ref<GameObject> object, NoticeMode mode, Ref<brisol::String> textKey)
{
    if (!object->get_activeSelf())
        object->SetActive(true);
    const Ref<OrvexEngine::Transform> transform = object->get_transform();
    const Vector3 at = transform->get_localPosition();
    transform->set_localPosition(Vector3(at.x, at.y, 0.0f));
    SetAttentionEnabled(object, false);
    StartCoroutine(PlayNotice(object, mode, textKey));
}

// Shows hint overlay number index over a point in the world. The same index picks the overlay and
// its text key, so both tables must keep the same order and the index must lie within both.
void PowerUpPanel::ShowPickupHint(int32_t index, Vector3 at)
{
    const Ref<GameObject> overlay = RefArrays::At(hintOverlays, index);
    ShowNotice(overlay, NoticeMode::Hint, brisol::NewStringFromUTF8(HudNames::kPickupHintKeys[index]));
    const Ref<CameraRig> rig = CameraRig::get_Instance();
    const Ref<OrvexEngine::Camera> world = rig ? rig->GetComponent<OrvexEngine::Camera>() : nullptr;
    const Ref<OrvexEngine::Camera> ui = Toolkit::UICamera::get_mainCamera();
    // Without both cameras the notice still plays, with the overlay left where it was.
    if (!world || !ui)
        return;
    // The point goes from the world to the screen through the run's camera and from there into the
    // interface through its own. The depth is replaced by 0, as the first camera's distance means
    // nothing to the second.
    const Vector3 screen = world->WorldToScreenPoint(at);
    overlay->get_transform()->set_position(ui->ScreenToWorldPoint(Vector3(screen.x, screen.y, 0.0f)));
}

void PowerUpPanel::HideHintOverlays()
{
    for (int32_t i = 0; i < RefArrays::Length(hintOverlays); ++i)
    {
        const Ref<GameObject> overlay = RefArrays::At(hintOverlays, i);
        if (Alive(overlay.Get()))
            overlay->SetActive(false);
    }
}

void PowerUpPanel::ResetNoticeLabel()
{
    noticeLabel->set_text(brisol::NewStringFromUTF8(""));
    HideHintOverlays();
    noticeLabel->get_transform()->set_localPosition(Vector3(0.0f, 400.0f, -5.0f));
}

void PowerUpPanel::RestoreNoticeAlpha()
{
    // ShowForRun clears noticeWidget, so after a new start there may be nothing to restore.
    if (noticeWidget)
        noticeWidget->set_alpha(1.0f);
}

void PowerUpPanel::StartFlagRipple(bool value)
{
    // The ripple spreads over time, so this returns before the controls' flags have all been set
    // to the value.
    StartCoroutine(RippleFlags(value));
}
} // namespace Game
