#pragma once

#include "game/common/ScreenNames.h"

// PrizePickScreen: the bonus board at the end of a run with free picks.
// Six closed slots pop up in random order; each tap sends a token to the
// slot, opens it and grants its prize (coins, score points, an item or
// nothing). The first picks are free (at most two per visit); then picks
// cost coins, 200 doubling after each. After six picks, or an early end
// that opens the rest without granting them, the run's coins go back to
// the runner and the game-over screen follows.

#include "game/screens/GameScreen.h"
#include "game/screens/PrizeSlot.h"
#include "game/screens/PrizeTable.h"
#include "platform/brisol/Enumerator.h"
#include "platform/brisol/Hashtable.h"
#include "platform/brisol/List.h"
#include "scriptapi/Vector3.h"
#include "toolkit/UITextLabel.h"
#include "toolkit/UIWidget.h"

namespace Game
{
class PrizePickScreen : public GameScreen
{
    BRISOL_CLASS(PrizePickScreen, GameScreen)

public:
    static constexpr char kPayIntroKey[] = "prize_pay_intro";
    static constexpr char kFirstPickKey[] = "prize_first_pick";
    static constexpr const char* kPaidCaptionKey = ScreenNames::kPrizePaidKey;
    static constexpr const char* kOneFreeCaptionKey = ScreenNames::kPrizeOneFreeKey;
    static constexpr const char* kFreeCaptionKey = ScreenNames::kPrizeFreeKey;
    static constexpr char kNumberPlaceholder[] = "{n}";
    static constexpr const char* kCoinsWordKey = ScreenNames::kPrizeCoinsKey;
    static constexpr char kCoinsSeparator[] = " ";
    // The store lists ask with the same message.
    static constexpr const char* kNotEnoughCoinsKey = ScreenNames::kNotEnoughCoinsKey;
    static constexpr char kClosedCoverSprite[] = "prize_closed";
    static constexpr char kOpenedCoverSprite[] = "prize_open";
    static constexpr char kCoinSprite[] = "prize_coin";
    static constexpr char kScoreSprite[] = "prize_score";
    static constexpr char kSlotKey[] = "slot";
    static constexpr char kTokenKey[] = "token";
    static constexpr char kHintTween[] = "prizeHint";
    static constexpr char kWonScaleTween[] = "wonScale";
    static constexpr char kWonMoveTween[] = "wonMove";
    static constexpr char kWonPopTween[] = "wonPop";
    static constexpr char kWonFadeTween[] = "wonFade";
    static constexpr char kPrizeEvent[] = "Prize";
    static constexpr char kPaidPickText[] = "Paid";
    static constexpr char kFreePickText[] = "Free";
    static constexpr char kFreePickDetail[] = "Pick";
    static constexpr char kTapLogText[] = "Prize slot tapped, can tap: ";
    static constexpr int32_t kSlotCount = 6;
    static constexpr int32_t kMostFreePicks = 2;
    static constexpr int32_t kStatPaidPicks = 18;
    static constexpr int32_t kStatFreePicks = 54;

    void ctor();
    void Awake() override;
    void Show() override;
    void LoadFirstPickFlag();

    // Called by name.
    void OnSlotTapped(brisol::Ref<OrvexEngine::GameObject> slotObject);
    void SkipHint();
    void OnBackKey();
    void Finish();
    void StartReveal();
    static void PopInCover(brisol::Ref<PrizeSlot> slot);
    void EnablePicking();
    void AllowNextPick() { canTap = true; }
    void OnTokenArrived(brisol::Ref<brisol::Hashtable> table);
    void FadeOutWonAmount(bool ignored);
    void SetWonAmountFade(float value);
    void AfterPrizeShown();
    void AfterWonAmountFaded() { AfterPrizeShown(); }
    static void FadeItemLabel(brisol::Ref<PrizeSlot> slot);
    void OnAllPicked();
    void ClosePayIntro();
    void OnNotEnoughCoinsConfirmed();
    void OnNotEnoughCoinsCancelled();
    void OnDestroy();

    void ResetBoard();
    void SetupSlots();
    brisol::Ref<PrizeTableEntry> PickRandomPrize();
    void UpdateCaption();
    void HideHintLater();
    void PayAndAward(brisol::Ref<PrizeSlot> slot);
    void AwardPrize(brisol::Ref<PrizeSlot> slot);
    void ShowWonAmount(brisol::Ref<Toolkit::UITextLabel> label, bool isCoins);
    void ShowItemPrize(brisol::Ref<PrizeSlot> slot);
    void ShowPricePanel();
    void EnterPayMode();
    // A slot's prize shown where it lies: its label grows, then its sprite,
    // whose pop ends in AfterPrizeShown.
    void RevealSlot(brisol::Ref<PrizeSlot> slot);
    static void HideRenderer(brisol::Ref<OrvexEngine::Component> component);
    // The pay introduction, when one is due, after the given wait.
    brisol::Ref<brisol::IEnumerator> DelayedEnterPayMode(float seconds);

    using SlotList = brisol::List<brisol::Ref<PrizeSlot>>;
    using WidgetList = brisol::List<brisol::Ref<Toolkit::UIWidget>>;

    brisol::Ref<SlotList> slots;
    brisol::Ref<OrvexEngine::Transform> captionBanner;
    brisol::Ref<Toolkit::UITextLabel> captionLabel;
    int32_t freePicks = 0;
    brisol::Ref<OrvexEngine::Transform> payIntroPanel;
    int32_t basePrice = 200;
    int32_t price = 200;
    brisol::Ref<OrvexEngine::Transform> pricePanel;
    brisol::Ref<Toolkit::UITextLabel> wonAmountLabel;
    brisol::Ref<OrvexEngine::GameObject> hintPanel;
    brisol::Ref<Toolkit::UITextLabel> coinLabel;
    brisol::Ref<WidgetList> tokens;
    OrvexEngine::Vector3 tokenPosition1{}, tokenPosition2{}, tokenPosition3{};
    int32_t nextToken = 0;
    bool lastPickFree = false;
    OrvexEngine::Vector3 closedCoverScale{};
    OrvexEngine::Vector3 openedCoverScale{};
    bool isShowing = false;
    bool payIntroSeen = true;
    bool payIntroPending = false;
    brisol::Ref<PrizeTable> prizeTable;
    int32_t picksMade = 0;
    bool canTap = false;
    bool boardActive = false;
    int32_t firstPickMade = 0;
    int32_t runCoins = 0;

private:
    brisol::Ref<brisol::IEnumerator> EndSequence();
    // Whether the balance covers the price of a paid pick.
    bool CanPayPick() const;
    void AskNotEnoughCoins();
    void UnsubscribeDialog();
    void ShowCoinBalance();
    brisol::Ref<Toolkit::UIWidget> Token(int32_t index) const;
    void MoveLocal(const brisol::Ref<OrvexEngine::Transform>& target, const OrvexEngine::Vector3& to, float time,
                   int32_t ease, const char* complete);
};
} // namespace Game
