/*
 * Drives the prize board as a chain of steps that mostly call each other by method name, through
 * tween callbacks and Invoke. Show resets the board, deals a prize to each slot and leads,
 * directly or through the hint, to StartReveal, whose caption banner unlocks tapping when it
 * arrives. A tap sends a token to the slot, and the token's arrival pays for the pick and awards
 * the prize. Two flags guard the input: canTap is the short lock between picks, while boardActive
 * covers the whole picking phase. OnAllPicked ends that phase, opens what is left and hands over
 * to Finish.
 */
#include "game/screens/PrizePickScreen.h"

#include "game/data/LocalizationService.h"
#include "game/data/StateRecord.h"
#include "game/gameplay/RunnerState.h"
#include "game/hud/PowerUpPanel.h"
#include "game/screens/GameOverScreen.h"
#include "game/screens/RunHud.h"
#include "game/screens/UIManager.h"
#include "game/services/GameAudio.h"
#include "game/services/StateRegistry.h"
#include "scriptapi/Debug.h"
#include "scriptapi/PlayerPrefs.h"
#include "scriptapi/Random.h"
#include "scriptapi/Transform.h"
#include "scriptapi/YieldInstruction.h"
#include "tween/TweenLibrary.h"

#include <vector>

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

Tween::EaseType Ease(int32_t type)
{
    return static_cast<Tween::EaseType>(type);
}

void SetLocal(const brisol::Ref<OrvexEngine::Component>& target, const Vector3& position)
{
    if (target)
        target->get_transform()->set_localPosition(position);
}

// Stopping alone would let particles already in the air live on, so they are cleared too; the true
// argument includes child systems.
void StopParticles(const brisol::Ref<OrvexEngine::ParticleSystem>& system)
{
    if (!system)
        return;
    system->Stop(true);
    system->Clear(true);
}
} // namespace

// The strings are the names by which messages find these methods. StartReveal, PopInCover,
// EnablePicking, AllowNextPick and OnTokenArrived are requested by text further down, so renaming
// one means changing its string here and at each request.
BRISOL_REGISTER(PrizePickScreen, "Bilm", "Game")
void PrizePickScreen::Bind(brisol::ClassBuilder<PrizePickScreen>& c)
{
    c.Field("freePicks", &PrizePickScreen::freePicks);
    c.Field("slots", &PrizePickScreen::slots);
    c.Field("captionBanner", &PrizePickScreen::captionBanner);
    c.Field("captionLabel", &PrizePickScreen::captionLabel);
    c.Field("payIntroPanel", &PrizePickScreen::payIntroPanel);
    c.Field("basePrice", &PrizePickScreen::basePrice);
    c.Field("pricePanel", &PrizePickScreen::pricePanel);
    c.Field("wonAmountLabel", &PrizePickScreen::wonAmountLabel);
    c.Field("hintPanel", &PrizePickScreen::hintPanel);
    c.Field("coinLabel", &PrizePickScreen::coinLabel);
    c.Field("tokens", &PrizePickScreen::tokens);
    c.Field("openedCoverScale", &PrizePickScreen::openedCoverScale);
    c.Method<&PrizePickScreen::Awake>("Awake");
    c.Method<&PrizePickScreen::Show>("Show");
    c.Method<&PrizePickScreen::LoadFirstPickFlag>("LoadFirstPickFlag");
    c.Method<&PrizePickScreen::OnSlotTapped>("OnSlotTapped");
    c.Method<&PrizePickScreen::SkipHint>("SkipHint");
    c.Method<&PrizePickScreen::OnBackKey>("OnBackKey");
    c.Method<&PrizePickScreen::Finish>("Finish");
    c.Method<&PrizePickScreen::StartReveal>("StartReveal");
    c.Method<&PrizePickScreen::PopInCover>("PopInCover");
    c.Method<&PrizePickScreen::EnablePicking>("EnablePicking");
    c.Method<&PrizePickScreen::AllowNextPick>("AllowNextPick");
    c.Method<&PrizePickScreen::OnTokenArrived>("OnTokenArrived");
    c.Method<&PrizePickScreen::FadeOutWonAmount>("FadeOutWonAmount");
    c.Method<&PrizePickScreen::SetWonAmountFade>("SetWonAmountFade");
    c.Method<&PrizePickScreen::AfterPrizeShown>("AfterPrizeShown");
    c.Method<&PrizePickScreen::AfterWonAmountFaded>("AfterWonAmountFaded");
    c.Method<&PrizePickScreen::FadeItemLabel>("FadeItemLabel");
    c.Method<&PrizePickScreen::OnAllPicked>("OnAllPicked");
    c.Method<&PrizePickScreen::ClosePayIntro>("ClosePayIntro");
    c.Method<&PrizePickScreen::OnNotEnoughCoinsConfirmed>("OnNotEnoughCoinsConfirmed");
    c.Method<&PrizePickScreen::OnNotEnoughCoinsCancelled>("OnNotEnoughCoinsCancelled");
    c.Method<&PrizePickScreen::OnDestroy>("OnDestroy");
    c.Method<&PrizePickScreen::RevealSlot>("RevealSlot");
    c.Method<&PrizePickScreen::HideRenderer>("HideRenderer");
    c.Method<&PrizePickScreen::DelayedEnterPayMode>("DelayedEnterPayMode");
}

// ResetBoard and SetupSlots loop over these lists without a null check, so the lists must exist
// even when empty.
void PrizePickScreen::ctor()
{
    slots = brisol::New<SlotList>();
    tokens = brisol::New<WidgetList>();
}

// Gives null for a missing list or an index outside it. OnSlotTapped relies on this, since
// nextToken keeps growing with each pick: with three tokens, the fourth pick asks for index 3 and
// gets null.
brisol::Ref<Toolkit::UIWidget> PrizePickScreen::Token(int32_t index) const
{
    return tokens && index >= 0 && index < tokens->get_Count() ? tokens->get_Item(index) : nullptr;
}

// Records the layout as it was built, before Show moves anything. ResetBoard puts covers and
// tokens back to these values, so this has to run before the first Show.
void PrizePickScreen::Awake()
{
    GameScreen::Awake();
    prizeTable = GetComponent<PrizeTable>();
    payIntroSeen = OrvexEngine::PlayerPrefs::GetInt(Text(kPayIntroKey), 0) != 0;
    // The first slot's cover supplies the closed scale for all slots.
    if (slots->get_Count() > 0 && slots->get_Item(0) && slots->get_Item(0)->coverSprite)
        closedCoverScale = slots->get_Item(0)->coverSprite->get_transform()->get_localScale();
    Vector3* positions[] = {&tokenPosition1, &tokenPosition2, &tokenPosition3};
    for (int32_t index = 0; index < 3; ++index)
    {
        if (const brisol::Ref<Toolkit::UIWidget> token = Token(index))
            *positions[index] = token->get_transform()->get_localPosition();
    }
    LoadFirstPickFlag();
}

// A missing entry reads as 0, which means the first pick is still to come. OnSlotTapped later
// updates the field and the stored value together.
void PrizePickScreen::LoadFirstPickFlag()
{
    firstPickMade = OrvexEngine::PlayerPrefs::GetInt(Text(kFirstPickKey), 0);
}

// Shows the coins of the player record, not the runner's RunCoins, which Show sets aside
// separately.
void PrizePickScreen::ShowCoinBalance()
{
    if (coinLabel)
        coinLabel->set_text(Text(std::to_string(StateRegistry::Instance()->GetPlayerRecord()->Coins)));
}

void PrizePickScreen::Show()
{
    EnsureLogger();
    GameScreen::Show();
    if (const brisol::Ref<UIManager> manager = *UIManager::Instance; manager && manager->mainCamera)
        manager->mainCamera->set_enabled(false);
    // The cap must come before ResetBoard, which ends in UpdateCaption and prints this number: 5
    // granted picks are announced, and played, as 2.
    if (freePicks > kMostFreePicks)
        freePicks = kMostFreePicks;
    isShowing = true;
    ResetBoard();
    // ResetBoard has just hidden the tokens, so those for free picks come out after it, the first
    // at tokenPosition1 and the second at tokenPosition2. With no free picks, the first token
    // stays hidden until a slot is tapped.
    for (int32_t index = 0; index < freePicks && index < 2; ++index)
    {
        if (const brisol::Ref<Toolkit::UIWidget> token = Token(index))
        {
            token->get_gameObject()->SetActive(true);
            token->get_transform()->set_localPosition(index == 0 ? tokenPosition1 : tokenPosition2);
        }
        lastPickFree = true;
    }
    ShowCoinBalance();
    // StartReveal is reached by one route per visit: at once when the first pick was made earlier
    // or there is no hint panel, otherwise from the completion of the hint's tween. A height of
    // 2000 is where the panel is parked out of use.
    if (hintPanel)
    {
        const float z = hintPanel->get_transform()->get_localPosition().z;
        if (firstPickMade != 0)
        {
            hintPanel->get_transform()->set_localPosition(Vector3{0.0f, 2000.0f, z});
            StartReveal();
        }
        else
        {
            hintPanel->get_transform()->set_localPosition(Vector3{0.0f, -30.0f, z});
            HideHintLater();
        }
    }
    else
    {
        StartReveal();
    }
    // Finish writes this amount back to the runner, so whatever happens to RunCoins while the
    // board is open does not last.
    const brisol::Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    runCoins = runner ? runner->RunCoins : 0;
}

// Returns slots, tokens and panels to their starting state, then deals new prizes. The order
// matters at the end: SetupSlots builds on the scales restored here, and UpdateCaption needs the
// cleared pick count.
void PrizePickScreen::ResetBoard()
{
    for (const brisol::Ref<PrizeSlot>& slot : *slots)
    {
        if (!slot)
            continue;
        slot->get_transform()->set_localPosition(slot->homePosition);
        if (slot->label)
        {
            slot->label->set_alpha(0.0f);
            slot->label->set_enabled(false);
        }
        if (slot->prizeSprite)
        {
            slot->prizeSprite->set_enabled(false);
            slot->prizeSprite->get_transform()->set_localPosition(Vector3{-10.0f, 20.0f, -200.0f});
            // SetupSlots multiplies the sprite's current scale by 0.2. Without this restore the
            // factor would build up from visit to visit, 0.2 and then 0.04.
            slot->prizeSprite->get_transform()->set_localScale(slot->prizeSpriteScale);
        }
        if (slot->coverSprite)
        {
            slot->coverSprite->set_spriteName(Text(kClosedCoverSprite));
            slot->coverSprite->get_transform()->set_localScale(closedCoverScale);
        }
        // The slot stays inactive until StartReveal reaches it in its random order.
        slot->get_gameObject()->SetActive(false);
        StopParticles(slot->popInParticles);
        StopParticles(slot->goodPrizeParticles);
        StopParticles(slot->emptyPrizeParticles);
    }
    for (const brisol::Ref<Toolkit::UIWidget>& token : *tokens)
    {
        if (!token)
            continue;
        token->get_transform()->set_localPosition(tokenPosition3);
        token->get_gameObject()->SetActive(false);
    }
    SetLocal(captionBanner, Vector3{0.0f, -400.0f, 0.0f});
    SetLocal(payIntroPanel, Vector3{0.0f, 2000.0f, -20.0f});
    SetLocal(pricePanel, Vector3{0.0f, -1000.0f, -20.0f});
    // With both flags down, taps are ignored until EnablePicking runs.
    payIntroPending = canTap = boardActive = false;
    // Has to be zero before UpdateCaption, which sends the banner away and blanks the caption when
    // it finds six picks.
    picksMade = 0;
    nextToken = 0;
    SetupSlots();
    UpdateCaption();
}

// Deals a prize to each slot and prepares its label and sprite behind the cover. Kinds 1 and 2
// show a number beside a coin or score sprite, kinds 3 to 6 an item's name and icon; other kinds
// keep the empty text set at the start.
void PrizePickScreen::SetupSlots()
{
    const brisol::Ref<PowerUpPanel> panel = PowerUpPanel::Find();
    for (const brisol::Ref<PrizeSlot>& slot : *slots)
    {
        if (!slot)
            continue;
        const brisol::Ref<Toolkit::UITextLabel> label = slot->label;
        if (label)
        {
            label->set_text(Text(""));
            label->set_alpha(1.0f);
            // The parent is set before scale and position, because both local values are relative
            // to it.
            label->get_transform()->set_parent(slot->get_transform());
            label->get_transform()->set_localScale(Vector3{1.0f, 1.0f, 1.0f});
            label->get_transform()->set_localPosition(Vector3{0.0f, 25.0f, -100.0f});
        }
        slot->prize = PickRandomPrize();
        const brisol::Ref<Toolkit::UISprite> sprite = slot->prizeSprite;
        const int32_t kind = slot->prize->kind;
        // The multiplier is applied before the label is written, so the player sees the final
        // figure: 50 points at a multiplier of 3 read as 150.
        if (kind == 2)
            slot->prize->amount *= StateRegistry::Instance()->GetTotalMultiplier();
        if ((kind == 1 || kind == 2) && label)
        {
            label->set_text(Text(std::to_string(slot->prize->amount)));
            label->get_transform()->set_localScale(Vector3{30.0f, 30.0f, 3.0f});
        }
        if ((kind == 1 || kind == 2) && sprite)
        {
            sprite->set_spriteName(Text(kind == 1 ? kCoinSprite : kScoreSprite));
            sprite->get_transform()->set_localScale(slot->prizeSpriteScale * 0.5f);
        }
        // Without a power-up panel the item number falls back to -1 and the sprite keeps its
        // former picture.
        if (kind >= 3 && kind <= 6)
        {
            const int32_t item = panel ? panel->ItemOfSlot(ItemSlotOfPrize(kind)) : -1;
            if (label)
                label->set_text(StateRecord::GetItemName(item));
            if (sprite && panel)
                sprite->set_spriteName(panel->IconOfSlot(ItemSlotOfPrize(kind)));
        }
        if (sprite)
        {
            // The sprite starts small so that the reveal can grow it by 4. From a prizeSpriteScale
            // of 100, an item goes to 20 and later 80; a coin or score sprite, halved above, goes
            // from 50 to 10 and later 40.
            sprite->get_transform()->set_localScale(sprite->get_transform()->get_localScale() * 0.2f);
            sprite->get_transform()->set_localPosition(Vector3{0.0f, 30.0f, -200.0f});
        }
    }
}

// Without a prize table a default entry is returned instead of null, as SetupSlots reads the kind
// straight away.
brisol::Ref<PrizeTableEntry> PrizePickScreen::PickRandomPrize()
{
    const float value = OrvexEngine::Random::get_value();
    if (!prizeTable)
        return brisol::New<PrizeTableEntry>();
    return prizeTable->Draw(value);
}

// Chooses the text by the free picks left and fills in a number: the price when none are left,
// otherwise the count of free picks.
void PrizePickScreen::UpdateCaption()
{
    const char* key = freePicks < 1 ? kPaidCaptionKey : freePicks == 1 ? kOneFreeCaptionKey : kFreeCaptionKey;
    const int32_t number = freePicks < 1 ? price : freePicks;
    std::string text = LocalizationService::GetOrCreate()->Get(Text(key))->ToUTF8();
    const std::string placeholder = kNumberPlaceholder;
    const std::string digits = std::to_string(number);
    // The search resumes behind the inserted digits, so replaced text is not scanned again. With a
    // price of 200, "Pay {n}" matches at 4, becomes "Pay 200" and the search goes on from 7.
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + digits.size()))
        text.replace(at, placeholder.size(), digits);
    if (picksMade == kSlotCount)
    {
        MoveLocal(captionBanner, Vector3{0.0f, -400.0f, 0.0f}, 0.4f, 18, nullptr);
        if (captionLabel)
            captionLabel->set_text(Text(""));
    }
    else if (captionLabel)
    {
        captionLabel->set_text(Text(text));
    }
}

// Tweens a transform in local space and, if a method name is given, sends that message to this
// object on completion.
void PrizePickScreen::MoveLocal(const brisol::Ref<OrvexEngine::Transform>& target, const Vector3& to, float time,
                                int32_t ease, const char* complete)
{
    // With nothing to move, the completion message is sent at once, so a sequence waiting for it
    // still goes on.
    if (!target)
    {
        if (complete)
            SendMessage(Text(complete), OrvexEngine::SendMessageOptions::DontRequireReceiver);
        return;
    }
    brisol::Ref<brisol::Hashtable> table =
        TweenLibrary::Hash("position", to, "islocal", true, "time", time, "easetype", Ease(ease));
    if (complete)
    {
        table->set_Item(brisol::Ref<brisol::Object>(Text("oncomplete")), brisol::Ref<brisol::Object>(Text(complete)));
        table->set_Item(brisol::Ref<brisol::Object>(Text("oncompletetarget")), brisol::Ref<brisol::Object>(get_gameObject()));
    }
    TweenLibrary::MoveTo(target->get_gameObject(), table);
}

// Leaves the hint readable for 3 seconds, then slides it away in 0.5, so the reveal starts after
// 3.5 seconds. The caller must have checked hintPanel. The tween carries a name so that SkipHint
// can stop it.
void PrizePickScreen::HideHintLater()
{
    const Vector3 at = hintPanel->get_transform()->get_localPosition();
    TweenLibrary::MoveTo(hintPanel, TweenLibrary::Hash("name", Text(kHintTween), "position", Vector3{at.x, 2000.0f, at.z},
                                                       "time", 0.5f, "delay", 3.0f, "islocal", true, "oncomplete",
                                                       Text("StartReveal"), "oncompletetarget", get_gameObject()));
}

void PrizePickScreen::SkipHint()
{
    // The waiting tween has to be stopped first, or its own completion would run StartReveal a
    // second time.
    TweenLibrary::StopByName(Text(kHintTween));
    if (!hintPanel)
        return;
    const Vector3 at = hintPanel->get_transform()->get_localPosition();
    TweenLibrary::MoveTo(hintPanel, TweenLibrary::Hash("position", Vector3{at.x, 2000.0f, at.z}, "time", 0.5f,
                                                       "islocal", true, "oncomplete", Text("StartReveal"),
                                                       "oncompletetarget", get_gameObject()));
}

// Pops the covers in one after another in random order, then brings up the caption banner. Covers
// start 0.35 seconds apart, the sixth at 1.75 seconds, and each needs about 0.5 seconds, so all
// are in place by 2.25, before the banner starts at 2.5.
void PrizePickScreen::StartReveal()
{
    std::vector<int32_t> order = {0, 1, 2, 3, 4, 5};
    for (int32_t i = 0; i < kSlotCount; ++i)
    {
        // Draws a position among the indices left. The factor just below 1 keeps it in range even
        // for a random value of 1: 6 * 0.99999 truncates to 5. A value of 0.5 gives 2, so slot 2
        // is taken and erased; 0.5 again gives 2 of the remaining five, which is now slot 3.
        const int32_t k = static_cast<int32_t>(static_cast<float>(order.size()) *
                                               (OrvexEngine::Random::get_value() * 0.99999f));
        const int32_t index = order[static_cast<size_t>(k)];
        order.erase(order.begin() + k);
        // A missing slot is skipped but still uses up its turn, which leaves a gap in the rhythm.
        if (index >= slots->get_Count() || !slots->get_Item(index))
            continue;
        const brisol::Ref<PrizeSlot> slot = slots->get_Item(index);
        slot->picked = false;
        slot->get_gameObject()->SetActive(true);
        if (!slot->coverSprite)
            continue;
        slot->coverSprite->get_transform()->set_localScale(Vector3{0.0f, 0.0f, 0.0f});
        slot->coverSprite->set_alpha(0.0f);
        // This tween only brings the cover to a hundredth of its size; its real purpose is the
        // delayed start message, which has PopInCover do the visible part.
        TweenLibrary::ScaleTo(slot->coverSprite->get_gameObject(),
                              TweenLibrary::Hash("scale", slot->coverScale * 0.01f, "islocal", true, "time", 0.05f,
                                                 "delay", 0.4f * i - 0.3f * i / 6.0f, "easetype", Ease(28),
                                                 "onstart", Text("PopInCover"), "onstarttarget", get_gameObject(),
                                                 "onstartparams", slot));
    }
    if (captionBanner)
    {
        // The banner's arrival enables picking.
        TweenLibrary::MoveTo(captionBanner->get_gameObject(),
                             TweenLibrary::Hash("position", Vector3{0.0f, 48.0f, 0.0f}, "islocal", true, "time", 0.3f,
                                                "delay", 2.5f, "easetype", Ease(16), "oncomplete",
                                                Text("EnablePicking"), "oncompletetarget", get_gameObject()));
    }
    else
    {
        // Matches the banner's timing, 2.5 seconds of delay plus 0.3 of movement, so picking opens
        // at the same moment without a banner.
        Invoke(Text("EnablePicking"), 2.8f);
    }
}

// Runs when a cover's first small tween starts, and adds particles, sound and the growth to full
// size.
void PrizePickScreen::PopInCover(brisol::Ref<PrizeSlot> slot)
{
    if (!slot)
        return;
    if (slot->popInParticles)
        slot->popInParticles->Play(true);
    if (const brisol::Ref<GameAudio> audio = GameAudio::get_Instance())
        audio->PlaySound(46, 1.0f, 1.0f);
    if (!slot->coverSprite)
        return;
    slot->coverSprite->set_alpha(1.0f);
    // The 0.2 second delay lets the 0.05 second tween from StartReveal finish first, so the two do
    // not scale the same cover at once.
    TweenLibrary::ScaleTo(slot->coverSprite->get_gameObject(),
                          TweenLibrary::Hash("scale", slot->coverScale, "islocal", true, "time", 0.3f, "delay", 0.2f,
                                             "easetype", Ease(28)));
}

void PrizePickScreen::EnablePicking()
{
    canTap = true;
    boardActive = true;
}

// Checks the tap, locks further taps, then sends the next token to the slot. Payment and award
// wait for OnTokenArrived.
void PrizePickScreen::OnSlotTapped(brisol::Ref<OrvexEngine::GameObject> slotObject)
{
    OrvexEngine::Debug::Log(brisol::Ref<brisol::Object>(Text(std::string(kTapLogText) + (canTap ? "True" : "False"))));
    if (!canTap || !boardActive || !slotObject)
        return;
    const brisol::Ref<PrizeSlot> slot = slotObject->GetComponent<PrizeSlot>();
    if (!slot || slot->picked)
        return;
    // Only a pick without free picks left is checked against the balance. A refusal returns before
    // the lock, so no token is used and the first-pick flag is unchanged.
    if (freePicks == 0 && !CanPayPick())
    {
        AskNotEnoughCoins();
        return;
    }
    canTap = false;
    // The one second lock outlasts the token's 0.4 second flight, so the token lands before
    // another tap is accepted.
    Invoke(Text("AllowNextPick"), 1.0f);
    // The very first pick ignores the drawn prize and gives one ItemA instead. The flag is saved
    // at once, so leaving the game right after the tap does not bring this pick back.
    if (firstPickMade == 0)
    {
        firstPickMade = 1;
        OrvexEngine::PlayerPrefs::SetInt(Text(kFirstPickKey), 1);
        OrvexEngine::PlayerPrefs::Save();
        slot->prize->kind = static_cast<int32_t>(PrizeKind::ItemA);
        slot->prize->amount = 1;
        const brisol::Ref<PowerUpPanel> panel = PowerUpPanel::Find();
        const int32_t itemSlot = ItemSlotOfPrize(slot->prize->kind);
        if (slot->label)
            slot->label->set_text(StateRecord::GetItemName(panel ? panel->ItemOfSlot(itemSlot) : -1));
        if (slot->prizeSprite)
        {
            if (panel)
                slot->prizeSprite->set_spriteName(panel->IconOfSlot(itemSlot));
            // SetupSlots may have sized the sprite for coins, at 0.1 of its scale; an item needs
            // 0.2.
            slot->prizeSprite->get_transform()->set_localScale(slot->prizeSpriteScale * 0.2f);
        }
    }
    const brisol::Ref<Toolkit::UIWidget> token = Token(nextToken);
    // Carries slot and token through the tween to OnTokenArrived, which receives just this one
    // parameter. The token entry is null when no token is left.
    const brisol::Ref<brisol::Hashtable> table = TweenLibrary::Hash(
        kSlotKey, slot, kTokenKey, token ? brisol::Ref<brisol::Object>(token->get_gameObject()) : nullptr);
    if (token)
    {
        // A board shown without free picks has no token out yet; an inactive
        // token would never arrive and the pick would never resolve.
        token->get_gameObject()->SetActive(true);
        if (const brisol::Ref<OrvexEngine::ParticleSystem> sparkle =
                token->get_transform()->GetComponentInChildren<OrvexEngine::ParticleSystem>())
            sparkle->Play();
        // The target is a world position, as slot and token may have different parents; the offset
        // shifts the token slightly from the slot's origin.
        TweenLibrary::MoveTo(token->get_gameObject(),
                             TweenLibrary::Hash("position",
                                                slotObject->get_transform()->get_position() + Vector3{0.02f, -0.08f, -0.1f},
                                                "time", 0.4f, "oncomplete", Text("OnTokenArrived"), "oncompletetarget",
                                                get_gameObject(), "oncompleteparams", table));
    }
    else
    {
        // With no token to wait for, the pick is resolved immediately.
        OnTokenArrived(table);
    }
    const int32_t used = nextToken;
    nextToken += 1;
    // Brings out the token for the next pick. After the first pick, used is 0 and token 1 appears;
    // after the sixth, used is 5 and no other is needed.
    if (used <= 4)
    {
        if (const brisol::Ref<Toolkit::UIWidget> next = Token(nextToken))
        {
            next->get_gameObject()->SetActive(true);
            next->set_enabled(true);
        }
    }
}

// Resolves the pick for the slot in the table, then clears the token away. The award comes first,
// so a missing token skips only the tidying.
void PrizePickScreen::OnTokenArrived(brisol::Ref<brisol::Hashtable> table)
{
    if (!table)
        return;
    const brisol::Ref<brisol::Object> slotEntry = table->get_Item(brisol::Ref<brisol::Object>(Text(kSlotKey)));
    // The entry arrives as a plain object, so its class is checked before the conversion; one that
    // fails is passed on as null.
    const brisol::Ref<PrizeSlot> slot =
        slotEntry && slotEntry->GetClass()->IsSubclassOf(brisol::ClassOf<PrizeSlot>())
            ? brisol::Ref<PrizeSlot>::FromObject(slotEntry.Get())
            : nullptr;
    PayAndAward(slot);
    const brisol::Ref<brisol::Object> tokenEntry = table->get_Item(brisol::Ref<brisol::Object>(Text(kTokenKey)));
    if (!tokenEntry || !tokenEntry->GetClass()->IsSubclassOf(brisol::ClassOf<OrvexEngine::GameObject>()))
        return;
    const brisol::Ref<OrvexEngine::GameObject> token = brisol::Ref<OrvexEngine::GameObject>::FromObject(tokenEntry.Get());
    if (const brisol::Ref<OrvexEngine::ParticleSystem> sparkle =
            token->get_transform()->GetComponentInChildren<OrvexEngine::ParticleSystem>())
        StopParticles(sparkle);
    // The used token is moved far off to the left and stays active; ResetBoard hides it and puts
    // it back on the next visit.
    token->get_transform()->set_localPosition(Vector3{-1600.0f, 0.0f, 0.0f});
}

// EndSequence lowers boardActive as its first step, so a repeated message does not start the
// ending twice.
void PrizePickScreen::OnAllPicked()
{
    if (!boardActive)
        return;
    StartCoroutine(EndSequence());
}

// Opens the slots that were not picked, 0.2 seconds apart, as a look at what they held; nothing is
// awarded here. Three such slots take 0.6 seconds plus the closing 2, while a board with all slots
// picked goes straight to Finish.
brisol::Ref<brisol::IEnumerator> PrizePickScreen::EndSequence()
{
    boardActive = false;
    bool opened = false;
    for (const brisol::Ref<PrizeSlot>& slot : *slots)
    {
        if (!slot || slot->picked)
            continue;
        co_yield brisol::New<OrvexEngine::WaitForSeconds>(0.2f);
        opened = true;
        if (slot->coverSprite)
        {
            slot->coverSprite->set_spriteName(Text(kOpenedCoverSprite));
            slot->coverSprite->get_transform()->set_localScale(openedCoverScale);
        }
        if (const brisol::Ref<GameAudio> audio = GameAudio::get_Instance())
            audio->PlaySound(28, 1.0f, 1.0f);
        const int32_t kind = slot->prize ? slot->prize->kind : 0;
        if (kind != 0 && slot->label)
        {
            slot->label->set_enabled(true);
            TweenLibrary::ScaleTo(slot->label->get_gameObject(), TweenLibrary::Hash("scale", Vector3{40.0f, 40.0f, 40.0f},
                                                                                    "time", 0.5f, "easetype", Ease(27)));
        }
        // Puts the coin or score sprite to the left of its number. From the label position set in
        // SetupSlots, {0, 25, -100}, this gives {-55, 25, -120}.
        if ((kind == 1 || kind == 2) && slot->label && slot->prizeSprite)
            slot->prizeSprite->get_transform()->set_localPosition(slot->label->get_transform()->get_localPosition() +
                                                                  Vector3{-55.0f, 0.0f, -20.0f});
        if (kind != 0 && slot->prizeSprite)
        {
            slot->prizeSprite->set_enabled(true);
            TweenLibrary::ScaleTo(slot->prizeSprite->get_gameObject(),
                                  TweenLibrary::Hash("scale", slot->prizeSprite->get_transform()->get_localScale() * 4.0f,
                                                     "time", 0.4f, "delay", 0.3f, "easetype", Ease(27)));
        }
    }
    // The last sprite needs 0.7 seconds to grow, so this pause leaves time to see it before the
    // screen changes.
    if (opened)
        co_yield brisol::New<OrvexEngine::WaitForSeconds>(2.0f);
    Finish();
}

// Restores the runner's coins, saves, and replaces the board with the next screen. Without a
// manager the board still saves and hides itself.
void PrizePickScreen::Finish()
{
    if (const brisol::Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance())
        runner->RunCoins = runCoins;
    // The run HUD is inactive by now, so no revive prompt is opened under it:
    // it would show nothing and only report an offer that was never made.
    isShowing = false;
    StateRegistry::Instance()->Save();
    const brisol::Ref<UIManager> manager = *UIManager::Instance;
    if (manager && manager->runHud)
        manager->runHud->get_gameObject()->SetActive(false);
    if (manager && manager->screen4)
    {
        manager->screen4->Show();
        manager->screen4->ShowFirstPage();
    }
    if (manager)
        manager->SetSolidBackground(true);
    Hide();
}

// Returns to picking after the pay introduction. Tapping is allowed at once, while the panels are
// still moving.
void PrizePickScreen::ClosePayIntro()
{
    MoveLocal(payIntroPanel, Vector3{0.0f, 2000.0f, -20.0f}, 0.3f, 18, nullptr);
    ShowPricePanel();
    canTap = true;
    boardActive = true;
}

// Only the height changes, from the -1000 set by ResetBoard up to -463; x and z are kept.
void PrizePickScreen::ShowPricePanel()
{
    if (!pricePanel)
        return;
    const Vector3 at = pricePanel->get_localPosition();
    MoveLocal(pricePanel, Vector3{at.x, -463.0f, at.z}, 0.3f, 4, nullptr);
}

// Closes the pay introduction on the back key. The shared backKeyHandled flag is checked and then
// set, so other handlers that respect it leave the same press alone.
void PrizePickScreen::OnBackKey()
{
    if (!payIntroPanel || !payIntroPanel->get_gameObject()->get_activeSelf() || *UIManager::backKeyHandled)
        return;
    UIManager::backKeyHandled = true;
    ClosePayIntro();
}
} // namespace Game
