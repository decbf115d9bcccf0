// The prize board's picks paid and granted: the price of paid picks, the
// free picks used up, each kind of prize shown and credited, the pay
// introduction and the not-enough-coins question.

#include "game/common/ScreenNames.h"
#include "game/data/LocalizationService.h"
#include "game/data/StatTracker.h"
#include "game/data/StateRecord.h"
#include "game/gameplay/RunnerState.h"
#include "game/hud/PowerUpPanel.h"
#include "game/screens/ConfirmDialog.h"
#include "game/screens/PrizePickScreen.h"
#include "game/screens/RunResultsPanel.h"
#include "game/screens/UIManager.h"
#include "game/services/AnalyticsFacade.h"
#include "game/services/GameAudio.h"
#include "game/services/StateRegistry.h"
#include "game/screens/RewardCredit.h"
#include "platform/brisol/Delegate.h"
#include "platform/brisol/Exception.h"
#include "scriptapi/PlayerPrefs.h"
#include "scriptapi/Transform.h"
#include "toolkit/TweenAlpha.h"
#include "tween/TweenLibrary.h"

#include <algorithm>
#include <limits>

namespace Game
{
using OrvexEngine::Vector3;
using Tween::TweenLibrary;

namespace
{
brisol::Ref<brisol::String> Text(const std::string& text)
{
    return brisol::NewStringFromUTF8(text.c_str());
}

// Makes the tween tables hold an EaseType value instead of a plain integer.
Tween::EaseType Ease(int32_t type)
{
    return static_cast<Tween::EaseType>(type);
}

void PlaySound(int32_t id)
{
    if (const brisol::Ref<GameAudio> audio = GameAudio::get_Instance())
        audio->PlaySound(id, 1.0f, 1.0f);
}

std::string Place()
{
    try
    {
        return StateRegistry::GetEnvironmentCharacterKey();
    }
    catch (const brisol::ScriptException&)
    {
        // A scene without an environment manager reports no place.
        return std::string();
    }
}
} // namespace

// Settles the cost of one pick before anything is shown, then marks the slot and passes it to
// AwardPrize. A player short of coins gets the question instead, and the slot stays unpicked so it
// can be tried again. A null slot costs nothing.
void PrizePickScreen::PayAndAward(brisol::Ref<PrizeSlot> slot)
{
    if (!slot)
        return;
    const brisol::Ref<StateRegistry> registry = StateRegistry::Instance();
    const brisol::Ref<StateRecord> record = registry->GetPlayerRecord();
    if (freePicks < 1)
    {
        // AwardPrize reads this flag later to decide whether a free-pick event is logged too.
        lastPickFree = false;
        if (!CanPayPick())
        {
            AskNotEnoughCoins();
            return;
        }
        // The charge and its event need the price of this pick, so both come before the doubling.
        // At a price of 100, 100 coins are taken, -100 is logged, and the next pick costs 200.
        registry->AddCoins(-price, true);
        ShowCoinBalance();
        AnalyticsFacade::LogEventWithPlayerAndCounts(0, -price, kPrizeEvent, std::to_string(nextToken), 0,
                                                     kPaidPickText, Place());
        // Doubling stops at the largest price rather than wrap below zero.
        price = price > std::numeric_limits<int32_t>::max() / 2 ? std::numeric_limits<int32_t>::max() : price * 2;
        StatTracker::AddStat(kStatPaidPicks, 1.0f);
    }
    else
    {
        freePicks -= 1;
        record->UseToken();
        StatTracker::AddStat(kStatFreePicks, 1.0f);
        // Using the last free pick turns the board to paid picks. If the introduction was seen
        // before, the base price shows at once; otherwise it is only marked pending, so that it
        // opens after this pick's prize has been shown.
        if (freePicks == 0)
        {
            if (payIntroSeen)
            {
                price = basePrice;
                UpdateCaption();
                ShowPricePanel();
            }
            else
            {
                payIntroPending = true;
            }
        }
    }
    slot->picked = true;
    // Must be counted before AwardPrize, which compares the total with kSlotCount to recognise the
    // last pick.
    picksMade += 1;
    UpdateCaption();
    // A slot without a prize counts as kind 0 here, as it does in AwardPrize.
    const bool good = slot->prize && slot->prize->kind != 0;
    PlaySound(good ? 32 : 5);
    if (const brisol::Ref<OrvexEngine::ParticleSystem> burst = good ? slot->goodPrizeParticles : slot->emptyPrizeParticles)
        burst->Play(true);
    if (slot->coverSprite)
    {
        slot->coverSprite->set_spriteName(Text(kOpenedCoverSprite));
        slot->coverSprite->get_transform()->set_localScale(openedCoverScale);
    }
    AwardPrize(slot);
}

bool PrizePickScreen::CanPayPick() const
{
    // A price below zero is no price: paying it would hand coins out.
    return price >= 0 && StateRegistry::Instance()->GetPlayerRecord()->Coins >= price;
}

// Credits and shows the prize by kind: 1 adds coins, 2 adds score, 0 gives nothing, and any other
// kind is stored as a consumable. Crediting happens at once and does not wait for the animations.
void PrizePickScreen::AwardPrize(brisol::Ref<PrizeSlot> slot)
{
    const int32_t kind = slot->prize ? slot->prize->kind : 0;
    const int32_t amount = slot->prize ? slot->prize->amount : 0;
    const brisol::Ref<StateRegistry> registry = StateRegistry::Instance();
    // Puts the sprite beside the label: a label at (100, 40, 0) gives a sprite at (45, 40, -20).
    const auto placeSprite = [&] {
        if (!slot->prizeSprite || !slot->label)
            return;
        slot->prizeSprite->set_enabled(true);
        slot->prizeSprite->get_transform()->set_localPosition(slot->label->get_transform()->get_localPosition() +
                                                              Vector3{-55.0f, 0.0f, -20.0f});
    };
    // Grows the sprite to four times its scale, starting after 0.3 seconds and ending at 0.7. With
    // notify set, the end of the tween calls AfterPrizeShown; without a sprite no tween would end,
    // so the call is made directly.
    const auto popSprite = [&](bool notify) {
        if (!slot->prizeSprite)
        {
            if (notify)
                AfterPrizeShown();
            return;
        }
        brisol::Ref<brisol::Hashtable> table =
            TweenLibrary::Hash("scale", slot->prizeSprite->get_transform()->get_localScale() * 4.0f, "time", 0.4f,
                               "delay", 0.3f, "easetype", Ease(27));
        if (notify)
        {
            table->set_Item(brisol::Ref<brisol::Object>(Text("oncomplete")), brisol::Ref<brisol::Object>(Text("AfterPrizeShown")));
            table->set_Item(brisol::Ref<brisol::Object>(Text("oncompletetarget")),
                            brisol::Ref<brisol::Object>(get_gameObject()));
        }
        TweenLibrary::ScaleTo(slot->prizeSprite->get_gameObject(), table);
    };
    switch (kind)
    {
    case 0:
        // An empty slot has no prize animation to wait for, so the follow-up work of
        // AfterPrizeShown is done right here, with a longer delay before OnAllPicked.
        if (payIntroPending)
            EnterPayMode();
        if (picksMade == kSlotCount)
            Invoke(Text("OnAllPicked"), 1.5f);
        break;
    case 1:
    {
        ShowWonAmount(slot->label, true);
        placeSprite();
        popSprite(true);
        const int32_t total = registry->AddCoins(amount, true);
        // The registry may not reach the runner's own count: the run's coins
        // taken at the showing grow by the prize either way.
        runCoins = std::max(AddBounded(runCoins, amount), total);
        ShowCoinBalance();
        PlaySound(7);
        break;
    }
    case 2:
        ShowWonAmount(slot->label, false);
        PlaySound(7);
        placeSprite();
        popSprite(false);
        // The score goes to the character instance; without one, none is added.
        if (const brisol::Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance())
            runner->AddScore(amount, true);
        break;
    default:
    {
        const brisol::Ref<PowerUpPanel> panel = PowerUpPanel::Find();
        // The kind leads to a panel slot and the slot to an item, so the item credited depends on
        // what the panel holds. Without a panel the item is -1.
        const int32_t item = panel ? panel->ItemOfSlot(ItemSlotOfPrize(kind)) : -1;
        registry->GetPlayerRecord()->AddConsumableCount(item, amount);
        PlaySound(7);
        ShowItemPrize(slot);
        break;
    }
    }
    const std::string place = Place();
    // A free pick logs two events, this one and then the prize kind that every pick logs.
    if (lastPickFree)
        AnalyticsFacade::LogEventWithPlayer(kPrizeEvent, kFreePickText, kFreePickDetail, place, 0);
    AnalyticsFacade::LogEventWithPlayer(kPrizeEvent, RunResultsPanel::kObjectiveValue, PrizeKindName(kind), place, 0);
}

// Lifts the won amount off the slot: the shared wonAmountLabel takes the slot label's place, scale
// and text, then grows and moves for 0.3 seconds. The end of the move starts FadeOutWonAmount.
void PrizePickScreen::ShowWonAmount(brisol::Ref<Toolkit::UITextLabel> label, bool isCoins)
{
    // One label serves every pick, so tweens left over from the pick before must stop first, or
    // they would go on moving and fading it.
    for (const char* name : {kWonScaleTween, kWonMoveTween, kWonPopTween, kWonFadeTween})
        TweenLibrary::StopByName(Text(name));
    // With either label missing no tween will start, so the follow-up is called directly.
    if (!label || !wonAmountLabel)
    {
        AfterPrizeShown();
        return;
    }
    label->set_enabled(true);
    const brisol::Ref<OrvexEngine::Transform> won = wonAmountLabel->get_transform();
    // The world position makes the two labels coincide even under different parents; the local
    // shift by 3 on z then sets them apart in depth.
    won->set_position(label->get_transform()->get_position());
    won->set_localPosition(won->get_localPosition() - Vector3{0.0f, 0.0f, 3.0f});
    won->set_localScale(label->get_transform()->get_localScale());
    std::string text = label->get_text() ? label->get_text()->ToUTF8() : std::string();
    if (isCoins)
        text += kCoinsSeparator + LocalizationService::GetOrCreate()->Get(Text(kCoinsWordKey))->ToUTF8();
    wonAmountLabel->set_text(Text(text));
    // The fade of an earlier pick ends at alpha 0, so without this reset the label would stay
    // invisible.
    wonAmountLabel->set_alpha(1.0f);
    TweenLibrary::ScaleTo(wonAmountLabel->get_gameObject(),
                          TweenLibrary::Hash("name", Text(kWonScaleTween), "scale", won->get_localScale() * 3.0f,
                                             "time", 0.3f, "easetype", Ease(27)));
    // Read after the shift above, so the depths add up: a local z of -3 here gives a target of
    // -15. Across the board the target is fixed at (0, 85).
    const Vector3 at = won->get_localPosition();
    TweenLibrary::MoveTo(wonAmountLabel->get_gameObject(),
                         TweenLibrary::Hash("name", Text(kWonMoveTween), "position", Vector3{0.0f, 85.0f, at.z - 12.0f},
                                            "islocal", true, "time", 0.3f, "easetype", Ease(27), "oncomplete",
                                            Text("FadeOutWonAmount"), "oncompletetarget", get_gameObject(),
                                            "oncompleteparams", isCoins));
}

// The unnamed parameter receives the isCoins value that the move passes on completion; the fade is
// the same for both kinds.
void PrizePickScreen::FadeOutWonAmount(bool)
{
    // The tween runs on the screen's own object because it only produces numbers; SetWonAmountFade
    // applies them to the label.
    TweenLibrary::ValueTo(get_gameObject(), TweenLibrary::Hash("name", Text(kWonFadeTween), "from", 0.0f, "to", 1.0f,
                                                               "time", 0.6f, "onupdate", Text("SetWonAmountFade"),
                                                               "onupdatetarget", get_gameObject(), "oncomplete",
                                                               Text("AfterWonAmountFaded"), "oncompletetarget",
                                                               get_gameObject()));
}

// The value is how far the fade has come, not the alpha: 0.25 gives an alpha of 0.75.
void PrizePickScreen::SetWonAmountFade(float value)
{
    if (wonAmountLabel)
        wonAmountLabel->set_alpha(1.0f - value);
}

// Animates the slot's label and sprite separately. Only the sprite's tween leads on to
// AfterPrizeShown, so a slot without a sprite calls it at once, while the label may still be
// moving.
void PrizePickScreen::ShowItemPrize(brisol::Ref<PrizeSlot> slot)
{
    const brisol::Ref<Toolkit::UITextLabel> label = slot->label;
    if (label)
    {
        // Under the slot's parent, the local target (0, 85) no longer depends on where the slot
        // itself lies.
        label->get_transform()->set_parent(slot->get_transform()->get_parent());
        label->set_enabled(true);
        TweenLibrary::ScaleTo(label->get_gameObject(),
                              TweenLibrary::Hash("scale", Vector3{64.0f, 64.0f, 64.0f}, "time", 0.5f, "easetype",
                                                 Ease(27)));
        // Must be read after the change of parent, since a local position is relative to it.
        const Vector3 at = label->get_transform()->get_localPosition();
        // The slot travels along as the completion parameter, which tells FadeItemLabel whose
        // label to fade.
        TweenLibrary::MoveTo(label->get_gameObject(),
                             TweenLibrary::Hash("position", Vector3{0.0f, 85.0f, at.z - 12.0f}, "islocal", true, "time",
                                                0.5f, "oncomplete", Text("FadeItemLabel"), "oncompletetarget",
                                                get_gameObject(), "oncompleteparams", slot));
    }
    if (!slot->prizeSprite)
    {
        AfterPrizeShown();
        return;
    }
    slot->prizeSprite->set_enabled(true);
    TweenLibrary::ScaleTo(slot->prizeSprite->get_gameObject(),
                          TweenLibrary::Hash("scale", slot->prizeSprite->get_transform()->get_localScale() * 4.0f,
                                             "time", 0.4f, "delay", 0.3f, "easetype", Ease(27), "oncomplete",
                                             Text("AfterPrizeShown"), "oncompletetarget", get_gameObject()));
}

void PrizePickScreen::FadeItemLabel(brisol::Ref<PrizeSlot> slot)
{
    // Checked again because this runs half a second after the move began.
    if (slot && slot->label)
        Toolkit::TweenAlpha::Begin(slot->label->get_gameObject(), 0.5f, 0.0f);
}

// Tween tables call this by its name as text, so renaming it means changing those strings as well.
// It opens a pending introduction and, once the last slot is picked, schedules OnAllPicked a
// second later.
void PrizePickScreen::AfterPrizeShown()
{
    if (payIntroPending)
        EnterPayMode();
    if (picksMade == kSlotCount)
        Invoke(Text("OnAllPicked"), 1.0f);
}

// Opens the introduction to paid picks: records it as seen, clears the tap and board flags, sets
// the base price and slides the panel in.
void PrizePickScreen::EnterPayMode()
{
    payIntroSeen = true;
    // Cleared because both the empty-slot case and AfterPrizeShown test it; left set, the
    // introduction would open again after the next prize.
    payIntroPending = false;
    // The stored value outlives this screen, while payIntroSeen serves later picks on this board.
    OrvexEngine::PlayerPrefs::SetInt(Text(kPayIntroKey), 1);
    OrvexEngine::PlayerPrefs::Save();
    canTap = false;
    boardActive = false;
    price = basePrice;
    UpdateCaption();
    if (payIntroPanel)
        TweenLibrary::MoveTo(payIntroPanel->get_gameObject(),
                             TweenLibrary::Hash("position", Vector3{0.0f, 0.0f, -20.0f}, "islocal", true, "time", 0.3f,
                                                "easetype", Ease(20)));
}

void PrizePickScreen::AskNotEnoughCoins()
{
    // Dropping earlier handlers first keeps one per answer, so asking twice does not make a single
    // answer run twice.
    UnsubscribeDialog();
    const brisol::Ref<PrizePickScreen> self(this);
    // Both handlers are in place before Show, so no answer can come ahead of them.
    ConfirmDialog::add_Confirmed(
        brisol::MakeDelegate<ConfirmResultHandler, &PrizePickScreen::OnNotEnoughCoinsConfirmed>(self));
    ConfirmDialog::add_Cancelled(
        brisol::MakeDelegate<ConfirmResultHandler, &PrizePickScreen::OnNotEnoughCoinsCancelled>(self));
    const brisol::Ref<UIManager> manager = *UIManager::Instance;
    if (manager && manager->confirmDialog)
        manager->confirmDialog->Show(Text(kNotEnoughCoinsKey), Text(ScreenNames::kDialogYesKey),
                                     Text(ScreenNames::kDialogNoKey));
}

// Builds new delegates for the removal, which relies on delegates being matched by target and
// method, not by identity. It is also called before anything was subscribed.
void PrizePickScreen::UnsubscribeDialog()
{
    const brisol::Ref<PrizePickScreen> self(this);
    ConfirmDialog::remove_Confirmed(
        brisol::MakeDelegate<ConfirmResultHandler, &PrizePickScreen::OnNotEnoughCoinsConfirmed>(self));
    ConfirmDialog::remove_Cancelled(
        brisol::MakeDelegate<ConfirmResultHandler, &PrizePickScreen::OnNotEnoughCoinsCancelled>(self));
}

// The dialog's answers are class-wide: a board gone with its question open
// must not answer the next one.
void PrizePickScreen::OnDestroy()
{
    UnsubscribeDialog();
}

void PrizePickScreen::OnNotEnoughCoinsConfirmed()
{
    // Both handlers go, whichever answer came, so neither is left for a later question.
    UnsubscribeDialog();
    if (const brisol::Ref<UIManager> manager = *UIManager::Instance)
        manager->ShowPauseScreen(1, false);
}

void PrizePickScreen::OnNotEnoughCoinsCancelled()
{
    // Declining needs nothing undone: the slot was never marked and no coins were taken.
    UnsubscribeDialog();
}
} // namespace Game
