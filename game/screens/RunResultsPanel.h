#pragma once

#include "game/common/ScreenNames.h"

// RunResultsPanel: the game-over screen's summary page. It stamps in the
// run's coins, gems and multiplier rows, counts the distance and the score
// up against the previous bests (a new-best badge for each reached), and
// then closes the run: time scale back to 1, the run committed to the
// player record, leaderboards and achievements reported, the prompt
// sequence or a due login, and the screen's buttons revealed. The tally is
// a chain of tween callbacks sent by name to the panel's object.

#include "game/data/GameLogger.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Vector3.h"
#include "toolkit/UISlider.h"
#include "toolkit/UITextLabel.h"
#include "toolkit/UIWidget.h"

namespace Game
{
class RunResultsPanel : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(RunResultsPanel, OrvexEngine::MonoBehaviour)

public:
    static constexpr const char* kDistanceSuffixKey = ScreenNames::kResultsDistanceSuffixKey;
    static constexpr char kStartCountText[] = "0";
    // The same text as the tween library's x-coordinate key.
    static constexpr char kMultiplierSuffix[] = "x";
    static constexpr char kTipKeyPrefix[] = "ui.tip.";
    static constexpr int32_t kTipCount = 39;
    static constexpr char kPoseCaught[] = "caught";
    // The revive prompt's cause text of death cause 11.
    static constexpr char kPoseFell[] = "fell";
    static constexpr char kPoseHit[] = "hit";
    static constexpr char kIconKey[] = "icon";
    static constexpr char kLabelKey[] = "label";
    static constexpr char kObjectiveEvent[] = "Objective";
    // Also the prize board's prize text.
    static constexpr char kObjectiveValue[] = "Completed";
    static constexpr char kLoginAfterRunKey[] = "ui.loginAfterRun";
    static constexpr float kParticleTimeScaleLimit = 1.2f;
    static constexpr float kTickSpacing = 0.06f;

    void ctor();
    void Show();
    void ShowLater(float delay);
    void Reset();
    void RefreshLabels();
    void ShowTip(int32_t endReason);
    // Tween callbacks.
    void PlayStageSound();
    void OnStageMoveStarted() {}
    void PlayIconLanding(brisol::Ref<OrvexEngine::GameObject> icon);
    void NextStage();
    void OnDistanceCount(float t);
    void OnDistanceCounted();
    void OnDistanceBestShown() { StartScoreCount(); }
    void OnScoreCount(float t);
    void OnScoreCounted();
    void OnScoreBestShown() { EndTally(); }
    void FinishNow() { Finish(); }
    void StopAllTweens();
    void StopScoreParticles();

    void PlayStage(int32_t n);
    void StartDistanceCount();
    void ShowDistanceBest();
    void StartScoreCount();
    void ShowScoreBest();
    void Finish();
    // The last step of a tally: finishes the results once per Show.
    void EndTally();
    void LogRunObjectives();
    static GameLogger& Logger();

    brisol::Ref<Toolkit::UITextLabel> distanceLabel;
    brisol::Ref<Toolkit::UITextLabel> coinsLabel;
    brisol::Ref<Toolkit::UITextLabel> gemsLabel;
    brisol::Ref<Toolkit::UITextLabel> multiplierLabel;
    brisol::Ref<Toolkit::UITextLabel> scoreLabel;
    brisol::Ref<Toolkit::UIWidget> scoreBestBadge;
    brisol::Ref<Toolkit::UIWidget> distanceBestBadge;
    brisol::Ref<Toolkit::UIWidget> gemsIcon;
    brisol::Ref<Toolkit::UIWidget> distanceIcon;
    brisol::Ref<Toolkit::UIWidget> multiplierIcon;
    brisol::Ref<Toolkit::UIWidget> coinsIcon;
    brisol::Ref<Toolkit::UISlider> scoreBar;
    brisol::Ref<Toolkit::UISlider> distanceBar;
    bool distanceIsBest = false;
    float distanceRatio = 0.0f;
    bool scoreIsBest = false;
    float scoreRatio = 0.0f;
    OrvexEngine::Vector3 distanceBadgeScale{}, distanceBarScale{}, gemsIconScale{}, distanceIconScale{},
        multiplierIconScale{}, coinsIconScale{}, scoreBadgeScale{}, scoreBarScale{};
    float lastTickTime = 0.0f;
    int32_t stage = 0;
    brisol::Ref<OrvexEngine::GameObject> hiddenObject;
    brisol::Ref<Toolkit::UITextLabel> tipLabel;
    int32_t promptLevelInterval = 2;
    bool scalesPending = true;
    brisol::Ref<brisol::String> distanceSuffix;
    // Set when a tally's steps end, cleared by Show: a tally shown again
    // while it runs has two chains of steps, and only the first to end
    // finishes the results.
    bool tallyEnded = false;

private:
    void Tick();
    // Each pending achievement reported alone: one the service refuses is
    // logged and the rest still go, so the screen's buttons always come up.
    // The run's end and its currency changes to analytics.
    void LogRunEnd();
    void ReportPendingAchievements();
    void ReportScores(int32_t score, float distance);
    void StorePromptLevel();
};
} // namespace Game
