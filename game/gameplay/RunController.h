#pragma once

// GameController: owns one run from start to end. It starts, pauses and ends
// runs, advances the speed controller, counts distance and score, notices the
// runner's death and hands the run over to the run-over screen. Exactly one
// lives in the game scene; the rest of the game reaches it through Instance.

#include "game/gameplay/DeviceTier.h"
#include "game/gameplay/EnvironmentRunLink.h"
#include "game/gameplay/PauseCountdown.h"
#include "game/gameplay/RunControllerLinks.h"
#include "game/gameplay/RunRecords.h"
#include "game/gameplay/RunnerControllerLink.h"
#include "game/gameplay/RunnerRunLink.h"
#include "game/gameplay/SteeringTarget.h"
#include "game/gameplay/TurnTakenHandler.h"
#include "game/objects/MaterialPair.h"
#include "game/services/AdManager.h"
#include "game/services/PowerUp.h"
#include "game/track/MaterialSet.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Delegate.h"
#include "platform/brisol/Event.h"
#include "scriptapi/AudioClip.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Transform.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace Game
{
class PlayerCharacter;
class SteeringInput;
class TrackPiece;
class TrackGenerator;
class SettingStage;

// The controller answers the runner and the camera rig (RunnerRunLink), the
// control schemes (SteeringTarget) and the environments (EnvironmentRunLink)
// from its own run state.
class GameController : public OrvexEngine::MonoBehaviour,
                       public RunnerRunLink,
                       public SteeringTarget,
                       public EnvironmentRunLink
{
    BRISOL_CLASS(GameController, OrvexEngine::MonoBehaviour)

public:
    void ctor();
    void Awake();
    void Start();
    void Update();
    // The chaser's spacing and following (RunControllerChaser.cpp).
    void LateUpdate();
    // Follow the UI manager's run events while enabled.
    void OnEnable();
    void OnDisable();
    void OnDestroy();
    void OnRunViewShown();
    // The track's junction node reached: the runner's turn request applies
    // there (RunTrackEvents.cpp).
    void OnTurnEntered(brisol::Ref<TrackPiece> piece, int32_t index);
    void OnRunPaused() { Pause(); }
    void OnRunResumed() { Resume(); }

    static brisol::Ref<GameController> get_Instance();
    // Raised after every junction turn the controller takes.
    static void add_TurnTaken(brisol::Ref<TurnTakenHandler> handler) { TurnTaken.Add(handler); }
    static void remove_TurnTaken(brisol::Ref<TurnTakenHandler> handler) { TurnTaken.Remove(handler); }
    static inline brisol::StaticEvent<TurnTakenHandler> TurnTaken;

    // Run flow.
    void PrepareRun();
    void StartRun();
    void Restart() { StartRun(); }
    void ResetRunValues();
    void BeginRunOver(float delay, bool retry);
    void EndRun();
    void ReturnToMenu();
    // A run quit from the HUD: the camera rig back in its menu pose, still
    // and at its parent's origin, the chaser ready again
    // (RunControllerMenuView.cpp).
    void ResetCameraToMenu();
    void ResetToMenuView() { ResetCameraToMenu(); }
    bool IsIdle() const { return runState == 0 || runState == 3; }
    // Read by name by the account: no run is going on.
    bool IsOutOfRun() const { return IsIdle(); }
    // Whether a question may interrupt now: no run is going on, nothing
    // on screen blocks and no start-up prompt is running.
    bool CanPause() const;
    // Finds the scene's runner and camera rig and links them and the active
    // control scheme with the controller; parts the scene lacks keep their
    // links.
    void ConnectRunParts();
    // The touch scheme (`inputB`) steers; the other one is switched off with
    // its object.
    void ChooseActiveInput();
    void AddDistance(int32_t amount);
    void CopyBestDistances();
    // The track's first pieces: the start piece at the origin, then the
    // environment's first planned piece and whatever else is planned.
    void PlaceFirstPieces();
    // Each piece the runner enters: the power-up button follows the piece,
    // and the piece left behind counts its statistics
    // (RunControllerPieces.cpp).
    void OnPieceChanged(RunnerTrackPiece* previous, RunnerTrackPiece* current);
    // The pieces the generator has planned, laid one after another at the
    // end of the track from the start piece.
    void ExtendThroughPlanned(TrackGenerator& generator);
    void RemoveStartPiece();
    // The current environment's piece models made ahead in the model pool,
    // once per environment, before its first pieces are placed.
    void PreloadPieceModels();
    int32_t preloadedEnvironment = -1;
    // The start prefab of `environmentIndex` under `startAreaParent`
    // (RunControllerStartArea.cpp): loaded again only when the environment
    // changed; the reload after a switch also gives its screen overlay its
    // own material back, faded to `value` and white.
    void LoadEnvironmentStart();
    void ReloadEnvironmentStart(float value) override;
    void ClearStartParent();
    // A scene reference; the start prefab's instance hangs under it.
    brisol::Ref<OrvexEngine::Transform> startAreaParent;
    // The environment the scene is set up for: a run's start sets it to the
    // current one, a switch to its target before the manager's current
    // environment follows.
    int32_t environmentIndex = -1;
    void SetEnvironmentIndex(int32_t environment) override { environmentIndex = environment; }
    static brisol::Ref<TrackPiece> SpawnPieceAtOrigin(int32_t id);
    // A collected pickup of the kind (its entry of `pickupCounts` already
    // counted by the pickup).
    void RecordPickup(int32_t kind);
    void RefreshRunOverStatistics();
    // The per-frame stage check: entering a stage of the current
    // environment's settings copies its values into the tuning and the track.
    void UpdateDifficultyStage();
    // The per-frame switch check (RunControllerSwitch.cpp): a runner sent
    // off to another environment by a key arms the switch to it once the
    // run is within the environment's lead distance of the runner's mark.
    void ArmKeySwitch();

    // Pause and resume.
    void Pause();
    void Resume();
    void BeginResumeCountdown();
    void UpdateResumeCountdown();
    void BringUpRunMusic();
    void OnApplicationPause(bool suspended);
    // Whether outside audio (the device's music player, the referral store,
    // an ad) silences the game's music, asked again. Messages sent by name
    // reach only a component, so the message is its own member.
    static void RefreshOutsideAudio();
    void OnRefreshOutsideAudio() { RefreshOutsideAudio(); }

    // Device tier and quality.
    int32_t GetDeviceTier() override;
    int32_t GetDeviceFamily();
    static void ApplyQualityLevel();
    void ApplyAntiAliasing();
    void ApplyTierProfile();
    int32_t EffectsLevel();
    bool IsSimpleTrackDevice();
    static bool IsLowMemoryDevice();
    static int32_t TierForOverride(int32_t level) { return DeviceTier::TierForOverride(level); }
    // -1 until the debug override sets a level.
    static int32_t get_QualityOverride();
    static void SetQualityOverride(int32_t level);
    static bool IsRestrictedDevice() { return false; }

    float get_Distance() const { return distance; }
    void set_Distance(float value) { distance = value; }
    float get_DifficultyProgress() const { return difficultyProgress; }
    void set_DifficultyProgress(float value);
    float get_DetailRangeB() const { return detailRangeB; }
    int32_t get_DetailCountA() const { return detailCountA; }
    int32_t get_DetailCountB() const { return detailCountB; }
    bool get_IsPaused() const { return paused; }
    bool get_IsRunStarted() const { return runStarted; }
    bool get_IsRunOver() const { return runOver; }
    bool get_IsResuming() const { return resuming; }
    brisol::Ref<OrvexEngine::GameObject> get_AmbientSound() const { return ambientSound; }
    float get_RunTime() const { return runTime; }

    // Not owned; set by the scene's set-up, null where a part is missing.
    RunControllerLinks links;

    int32_t runState{};
    float lastFailTime{};
    float difficultyProgress{};
    // The stage of the current environment's settings the run has reached.
    brisol::Ref<SettingStage> difficultyStage;
    float runOverDelay{};
    float detailRangeABase{};
    float detailRangeBBase{};
    float detailRangeA{};
    float detailRangeB{};
    int32_t detailCountABase{};
    int32_t detailCountBBase{};
    int32_t detailCountA{};
    int32_t detailCountB{};
    float chaserGap{};
    int32_t reviveBaseCost{};
    bool retryAfterRunOver{};
    bool startAreaPending{};
    int32_t tierCache{};
    int32_t familyCache{};
    // Wall-clock seconds of the last suspension; 0 before the first.
    double pausedAt{};
    bool refreshPieceNext{};
    // The runner's piece-change subscription; 0 before Start.
    int pieceChangedSubscription{};
    float acceleration{};
    float speed{};
    float targetSpeed{};
    float speedRatio{};
    float speedFactor{};
    int32_t shownCoins{};
    float rawTravel{};
    float runTime{};
    float timerA{};
    float timerB{};
    float scoreRemainder{};
    float distance{};
    float previousDistance{};
    float distanceSinceReset{};
    int32_t stumbleCount{};
    // Pickups collected in the run, by pickup kind.
    static constexpr int32_t kPickupKindCount = 11; // kinds 0 to 10
    std::array<int32_t, kPickupKindCount> pickupCounts{};
    bool runStarted{};
    bool runOver{};
    bool revivedThisRun{};
    bool paused{};
    bool warmup{};
    bool tutorial{};
    bool runOverHandled{};
    bool tutorialBoostUsed{};
    bool tutorialPowerUpUsed{};
    brisol::Ref<PowerUp> heldPowerUp;
    // The guided tutorial (RunControllerTutorial.cpp).
    int32_t tutorialStep = -1;
    int32_t tutorialCheckpoint{};
    bool tutorialStepReady{};
    bool tutorialSecondTry{};
    float tutorialTravel{};
    bool afterTutorialHintActive{};
    bool resuming{};
    // The two once-per-player introductions of the HUD's power-up panel:
    // started in this run (cleared at every run start) and done for good.
    bool upgradeOfferStarted{};
    bool upgradeOfferDone{};
    bool itemOfferStarted{};
    bool itemOfferDone{};
    brisol::Ref<TrackPiece> startPiece;
    PauseCountdown countdown;
    // The real-time reading of the countdown's last frame.
    float lastRealtime{};

    // RunnerRunLink: what the runner and the rig ask of the run.
    bool get_paused() override { return paused; }
    bool get_tutorial() override { return tutorial; }
    RunnerTrackPiece* get_startPiece() override;
    int get_detailCountA() override { return detailCountA; }
    int get_detailCountB() override { return detailCountB; }
    float get_distance() override { return distance; }
    float get_runTime() override { return runTime; }
    bool get_cameraFollow() override { return cameraFollowFlag; }
    brisol::Ref<OrvexEngine::Transform> get_startAreaParent() override { return startAreaParent; }
    void EndPowerUp() override { EndHeldPowerUp(); }
    void AddStumble() override { ++stumbleCount; }
    void ResetChaserGap() override;
    void HideControls() override {}
    void SetRunOverCause(int cause) override { runOverCause = cause; }
    void MarkTutorialBoostUsed() override { tutorialBoostUsed = true; }
    // The held power-up (RunControllerPowerUps.cpp): readied when the
    // runner's meter is full, activated from the HUD, dropped once it no
    // longer runs (each frame, and on a stumble).
    void ReadyPowerUp() override;
    void EndHeldPowerUp();
    bool IsPowerUpActive() const { return !heldPowerUp.IsNull() && heldPowerUp->Active; }
    // Moves the tutorial on from the step done; at step 6 a power-up must
    // have been used.
    void AdvanceTutorial();
    void CompleteTutorial();
    // A failed step: the delay before the run is taken up again, then the
    // step before it is tried again.
    float TutorialFailureDelay();
    void RetryTutorialStep();
    // The end of a failed tutorial step: the step before it is taken up on
    // the tutorial's track built again, the runner placed on it alive.
    void RetryTutorialAfterRunOver();
    // Whether step 4's hint shows at this travel (a later window on the
    // second try).
    static bool TravelHintShown(float travel, bool secondTry);
    // Whether the run starting is the tutorial: a player who has not done it,
    // in the first environment, on a track no script lays
    // (RunControllerTutorialUpdate.cpp).
    void DecideTutorial();
    // Each frame of a tutorial run: the step moves on past its pieces, its
    // prompt comes, and once it has faded the hints for the pieces ahead.
    void TutorialUpdate();
    // The same with the runner on the piece.
    void TutorialUpdateOn(TrackPiece* piece);
    void ShowStepPrompt();
    void ShowActionHints(PlayerCharacter* runner);
    // The first piece of the id within the length ahead of the last search's
    // find (of the runner's piece when that found none); remembered for the
    // next search.
    TrackPiece* SearchAhead(float length, int32_t id);
    void MarkTutorialStart();
    // The prompt fades in after its delay, holds, fades out and goes.
    void FadeTutorialPrompt();
    // The caption on the HUD, with the localised text of the key.
    void ShowTutorialCaption(const char* key);
    // The tutorial's state in the preferences (2: done) and the configured
    // state a new player starts from.
    static constexpr char kTutorialStateKey[] = "tutorial.state";
    static constexpr char kTutorialConfigKey[] = "tutorial.state";
    // A failed step's death cause.
    static constexpr int32_t kTutorialFailCause = -1;
    float promptTime{};
    float promptDelay{};
    bool tutorialPromptShown{};
    brisol::Ref<TrackPiece> tutorialSearchPiece;
    // The step whose pieces the track lays next, which runs ahead of the
    // step the runner is at (read and written by the track by name).
    int32_t tutorialLaidStep{};
    void FinishAfterTutorialHint() override;

    // The one-time hints around the tutorial (RunControllerHints.cpp).
    // Each frame of live play: the after-tutorial hint's look-ahead while it
    // runs and the power-up panel's two introductions; outside the
    // tutorial, the turn hint.
    void UpdateOneTimeHints();
    // The after-tutorial hint, started a while after the tutorial's end (and
    // by name from a menu): its prompt, the junction hint for the piece
    // ahead, and a second prompt on the first junction.
    void ShowAfterTutorialHint();
    brisol::Ref<brisol::IEnumerator> AfterTutorialHintDelay();
    void AfterTutorialLookAhead();
    void ShowAfterTutorialPrompt2();
    bool afterTutorialHintArmed{};
    // The introductions of the panel's upgrade column (hint A) and item
    // column (hint B), each once this run and until done for good.
    void CheckHintA();
    void CheckHintB();
    // The turn hint, once per player: the track arms it as it lays a fork,
    // and it names the side the fork leads off to once the fork is near.
    void CheckTurnHint();
    // The hints' state kept for good, read once the scene starts.
    void ReadOneTimeHints();
    // The power-up panel at a run's start (RunControllerPanel.cpp): out of
    // the tutorial's way; in a run its buttons slide in, touchable only once
    // no introduction of the panel is due, which offers its own button.
    void BringInPowerUpPanel();
    bool PanelIntroductionDue(RunPanelLink& panel) const;
    int32_t turnHintPending = 1;
    bool turnHintArmed{};
    // The preferences of the after-tutorial hint (2: done) and of the turn
    // hint (1: still to show).
    static constexpr char kAfterTutorialStateKey[] = "tutorial.after";
    static constexpr char kTurnHintKey[] = "hint.turn";
    bool get_TurnHintArmed() const { return turnHintArmed; }
    void set_TurnHintArmed(bool value) { turnHintArmed = value; }

    // SteeringTarget: what the control schemes ask of the run.
    bool IsPaused() override { return paused; }
    // Nothing in the run blocks the schemes yet: the pause, the countdown's
    // zero time scale and the runner's own waiting state already stop them.
    bool IsInputBlocked() override { return false; }
    bool IsRunOver() override { return runOver; }
    void StopCameraAnimation() override;
    void TryActivatePowerUp() override;
    bool HasCurrentPiece() override;
    bool IsNearNextTurn() override;
    bool IsOnSteeringSection() override;
    bool IsLaneChangeBlocked() override { return false; }
    void StartStep(int) override {}
    void StepFollowUp(float, bool) override {}
    float GetStepTimer() override { return 0.0f; }
    float GetStepInterval() override { return 0.0f; }
    void AddGems(int amount) override;
    void AddRunCoins(int amount) override;
    void ChargePowerMeter(int) override {}
    void ShowTrackSign(const char*) override {}
    void PopIndicator() override {}
    void ShowMessage(const char*) override {}
    void IncrementPickupCounters() override {}

    // Read and written by name by the track: the tutorial, the step whose
    // pieces it lays and the pieces spawned in that step, and whether a prop arrangement
    // placed its bonus pickup in this run.
    bool get_IsTutorial() const { return tutorial; }
    int32_t get_TutorialStep() const { return tutorialLaidStep; }
    void set_TutorialStep(int32_t value) { tutorialLaidStep = value; }
    int32_t get_TutorialPieceCount() const { return tutorialPieceCount; }
    void set_TutorialPieceCount(int32_t value) { tutorialPieceCount = value; }
    // The first piece of the track; a piece going back to its pool hands it
    // on to its successor.
    brisol::Ref<TrackPiece> get_StartPiece() const { return startPiece; }
    void set_StartPiece(brisol::Ref<TrackPiece> piece) { startPiece = piece; }
    bool get_BonusPlaced() const { return bonusPlaced; }
    void set_BonusPlaced(bool value) { bonusPlaced = value; }
    int32_t tutorialPieceCount = 0;
    bool bonusPlaced = false;

    // Within this distance of the next turn's middle a sideways swipe steps
    // without its follow-up (read by the track's pieces).
    float turnWarningDistance = kDefaultTurnWarningDistance;
    static constexpr float kDefaultTurnWarningDistance = 15.0f;
    float get_TurnWarningDistance() const { return turnWarningDistance; }
    // A scene setting: the camera rig follows only while it is set; the
    // controller itself never writes it.
    bool cameraFollowFlag{};

    // The launch (RunControllerLaunch.cpp): the welcome, the coin gift or the
    // launch ad, then the intro, which shows the title.
    void LaunchSequence();
    void OnLaunchAdEvent1(const std::string& argument);
    void OnLaunchAdEvent2(const std::string& argument);
    void OnLaunchAdEvent3(int32_t code);
    // No launch-ad event came within the wait: the intro starts anyway.
    void OnLaunchAdWaitOver();
    void StartIntro();
    brisol::Ref<brisol::IEnumerator> IntroRoutine();
    void SetShaderBlend(float value);
    static void BindLaunch(brisol::ClassBuilder<GameController>& c);
    // A notice to open once the intro has ended; it also speeds the intro.
    brisol::Ref<brisol::String> pendingNotice;
    float shaderBlend{};
    brisol::Ref<OrvexEngine::GameObject> introHiddenObject;
    brisol::Ref<OrvexEngine::AudioClip> introClip;
    bool launchAdAwaited = false;
    bool introStarted = false;
    std::vector<AdManager::Token> launchAdTokens;

    // Interstitials the screens ask for and the revive prompt's video
    // (RunControllerInterstitial.cpp): the game falls silent while one
    // shows.
    bool IsInterstitialReady();
    bool ShowInterstitial();
    bool IsReviveVideoReady();
    bool ShowReviveVideo();
    // Listens to the video's end, silences the game and logs the showing
    // under the context; false when no video is ready.
    bool ShowVideo(const char* analyticsContext);
    void OnInterstitialOpened();
    void OnInterstitialClosed();
    void OnInterstitialFinished();
    void UnsubscribeInterstitial();
    bool IsAdShowing() const { return adShowing; }
    static void BindInterstitial(brisol::ClassBuilder<GameController>& c);
    // Optional hooks: told 1 when an interstitial closes, and when its flow
    // has finished.
    static brisol::ClassStatic<std::function<void(int32_t)>> AdClosedHandler;
    static brisol::ClassStatic<std::function<void()>> AdFinishedHandler;
    // An ad was asked for and not yet dropped: the next run start drops it.
    bool adPending = false;
    bool adShowing = false;
    std::vector<AdManager::Token> interstitialTokens;
    // The scene's two control schemes and the one in use.
    brisol::Ref<SteeringInput> inputA;
    brisol::Ref<SteeringInput> inputB;
    brisol::Ref<SteeringInput> activeInput;
    // The scene's ambient-sound object, whose child source the audio stops
    // with its own; none where the scene has no ambience.
    brisol::Ref<OrvexEngine::GameObject> ambientSound;
    // The piece of the last junction turn: one turn a piece.
    RunnerTrackPiece* lastTurnPiece = nullptr;
    // The run-over panel's cause, as the runner's death set it.
    int32_t runOverCause{};
    // The scene's runner as the controller's runner link.
    RunnerControllerLink runnerLink;
    // The player's records as the controller's records link.
    RunRecords runRecords;

    // The pieces' material sets, made and filled by the environment
    // switcher: fixed sets 1 and 2 for marked-7 pieces, 3 and 4 for
    // marked-11 pieces, the environment's A and B for ordinary ones (near,
    // then far).
    brisol::Ref<MaterialSet> fixedMaterialSet1;
    brisol::Ref<MaterialSet> fixedMaterialSet2;
    brisol::Ref<MaterialSet> fixedMaterialSet3;
    brisol::Ref<MaterialSet> fixedMaterialSet4;
    brisol::Ref<MaterialSet> environmentMaterialSetA;
    brisol::Ref<MaterialSet> environmentMaterialSetB;
    // The materials a proximity switch gives its renderers where it has
    // none of its own, near and far (scene settings).
    brisol::Ref<MaterialPair> NearMaterials;
    brisol::Ref<MaterialPair> FarMaterials;
    // The mipmap bias of every loaded environment material's main texture.
    float mipmapBias{};
    // The set the pieces of a kind (MaterialSetKind) take; null while unmade.
    brisol::Ref<MaterialSet> GetMaterialSet(int32_t kind);

    // EnvironmentRunLink: what the environment code asks of the run.
    brisol::Ref<MaterialSet>& MaterialSetSlot(MaterialSetKind kind) override;
    float GetMipmapBias() override { return mipmapBias; }
    float GetRunDifficulty() override { return difficultyProgress; }
    void SetRunDifficulty(float value) override { set_DifficultyProgress(value); }
    float GetRunDistance() override { return distance; }
    bool IsRunPaused() override { return paused; }

private:
    void ListenForJunctions(bool listen);
    void EndPowerUpStep();
    // The active scheme's steering, requests and junction turns
    // (RunControllerInput.cpp).
    void UpdateSteering();
    void HandleInputRequests();
    void TakeJunctionTurn(PlayerCharacter& runner, SteeringInput& input);
    void UpdateSpeed();
    void UpdateDistanceAndScore();
    void UpdateRunOver();
    void UpdateTuningFlags();
    // What the run's camera sees (RunControllerView.cpp): the pieces ahead
    // brought into view as they near, and the run camera's own reset.
    void RevealPiecesAhead();
    void ResetRunCamera();
};

// The preference key of the debug quality override.
constexpr char kQualityOverrideKey[] = "quality_override";
} // namespace Game
