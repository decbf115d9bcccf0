#pragma once

// GameOverScreen: the screen after a run. Three pages side by side in one
// strip, one in front at a time: the challenge page, the level page and
// the summary page with the run's tally. An arrow switches between the
// level and the summary page once the results are final; a reward popup
// slides down over the pages and closes by itself; the bottom buttons
// (play again, the store) slide up when the tally is done; a full-screen
// skip button plays the end-of-run animations ten times faster.

#include "game/gameplay/BadgeDisplay.h"
#include "game/screens/GameScreen.h"
#include "platform/brisol/List.h"
#include "scriptapi/ParticleSystem.h"
#include "scriptapi/Vector3.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITextLabel.h"

namespace Game
{
class RunResultsPanel;

class GameOverScreen : public GameScreen
{
    BRISOL_CLASS(GameOverScreen, GameScreen)

public:
    static constexpr char kArrowSpritePath[] = "Sprite";
    static constexpr char kAnalyticsScreen[] = "GameOver";
    static constexpr char kToLevelEvent[] = "ToLevel";
    static constexpr char kToSummaryEvent[] = "ToSummary";
    static constexpr char kPlayAgainEvent[] = "PlayAgain";
    static constexpr char kStoreEvent[] = "Store";
    static constexpr char kCurrencyStoreEvent[] = "StoreCurrency";
    static constexpr char kMenuEvent[] = "Menu";
    static constexpr int32_t kBadgeArea = 5;
    // The configuration switch that opens the results on the challenge page.
    static constexpr char kChallengeResultsKey[] = "ui.challengeResults";
    static constexpr float kPageOffset = 1000.0f;
    static constexpr float kArrowX = 295.0f;
    static constexpr float kArrowSummaryX = -290.5f;
    static constexpr float kButtonsHiddenY = -350.0f;
    static constexpr float kPopupHiddenY = 800.0f;
    static constexpr float kPopupAutoClose = 8.0f;
    static constexpr float kSkipTimeScale = 10.0f;

    void ctor();
    void Awake() override;
    void Start();
    void Show() override;

    // The page a run's results open on: the challenge page while the
    // configuration switch is on or a downloaded challenge's reward waits,
    // else the level page.
    void ShowFirstPage();
    virtual void ShowChallengePage();
    virtual void ShowLevelPage();
    void ShowSummaryPage();
    void ShowSummaryPageAnimated();
    void BeginContinue();
    void RevealButtons();
    // A popup taken away while it slides in never closes by itself: there
    // is nothing left to wait for.
    bool IsRewardPopupOpen() const { return popupOpen && rewardPopup; }
    void SetRewardPopupOpen(bool open) { popupOpen = open; }
    void OpenRewardPopupAfter(float delay);
    void SetBadge(int32_t key, int32_t count);
    void ReturnToMenu();
    static void MoveX(brisol::Ref<OrvexEngine::GameObject> target, OrvexEngine::Vector3 position, float time);
    // The skip button's collider, which lets a tap reach OnSkipTapped.
    void SetSkipEnabled(bool enabled);

    // Buttons and the back key.
    void OnPageArrow();
    void OnPlayAgain();
    void OpenStore();
    void OpenStoreOnTab3();
    void OnSkipTapped();
    void OnBackKey();
    // The end of the prompt sequence play-again started for a held download:
    // the player presses again to run.
    void OnPromptSequenceFinished() {}

    // Called by name.
    void OnButtonsSlide(float t);
    void FreeMemory();
    void OpenRewardPopup();
    void OnRewardPopupShown();
    void OnRewardTitleLanded();
    void OnRewardIconLanded();
    void CloseRewardPopup();
    void OnRewardPopupClosed();

    brisol::Ref<OrvexEngine::GameObject> challengePage;
    brisol::Ref<OrvexEngine::GameObject> levelPage;
    brisol::Ref<OrvexEngine::GameObject> summaryPage;
    brisol::Ref<RunResultsPanel> summaryPanel;
    brisol::Ref<OrvexEngine::GameObject> pageArrow;
    brisol::Ref<OrvexEngine::GameObject> rewardPopup;
    brisol::Ref<Toolkit::UITextLabel> rewardTitle;
    brisol::Ref<Toolkit::UISprite> rewardIcon;
    brisol::Ref<OrvexEngine::GameObject> skipButton;
    brisol::Ref<brisol::List<brisol::Ref<OrvexEngine::GameObject>>> bottomButtons;
    bool showingSummary = false;
    bool resultsReady = false;
    brisol::Ref<BadgeDisplay> badge;
    brisol::Ref<OrvexEngine::ParticleSystem> popupParticlesA;
    brisol::Ref<OrvexEngine::ParticleSystem> popupParticlesB;
    bool playPressed = false;
    bool popupOpen = false;

private:
    void LayoutPages(bool challengeInFront);
    void SetArrowRotation(float degrees);
    void SlideOutRewardPopup();
    void ShakeRewardPopup();
    brisol::Ref<RunResultsPanel> SummaryPanel();
};
} // namespace Game
