/*
 * Drives a run from its first track pieces to its end, and fits quality and detail to the device.
 * When the run view is shown, PrepareRun clears the last run's flags and StartRun resets the
 * values, decides on the tutorial and places the track. Update then steps speed, distance, score
 * and hints each frame, until UpdateRunOver finds the runner dead, waits a short delay and sets
 * runOver, upon which EndRun takes over. A pause holds all this back until the resume countdown,
 * which runs on real time, has finished. The runner, camera, records and screens are reached
 * through links, and a link may be unset.
 */
#include "game/gameplay/RunController.h"

#include "Runtime/PlatformEntry/DeviceQueries.h"
#include "game/data/GameLogger.h"
#include "game/data/StatTracker.h"
#include "game/gameplay/RunControllerArithmetic.h"
#include "game/gameplay/CameraRig.h"
#include "game/gameplay/Environment.h"
#include "game/services/SettingStage.h"
#include "game/gameplay/RunnerState.h"
#include "game/gameplay/Chaser.h"
#include "game/gameplay/SteeringInput.h"
#include "game/gameplay/RunSpeed.h"
#include "game/gameplay/RunTuning.h"
#include "game/gameplay/TrackSetUp.h"
#include "game/objects/RunMessagePopup.h"
#include "game/screens/UIManager.h"
#include "game/sdkclients/measurement/AnalyticsClient.h"
#include "game/services/AdTargeting.h"
#include "game/services/AnalyticsContext.h"
#include "game/services/AnalyticsFacade.h"
#include "game/services/GameAudio.h"
#include "game/services/StateRegistry.h"
#include "game/track/RunQueries.h"
#include "game/track/TrackGenerator.h"
#include "game/track/MaterialSet.h"
#include "game/track/TrackPiece.h"
#include "game/track/TrackPieceRunnerLink.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/DateTime.h"
#include "platform/brisol/Delegate.h"
#include "platform/foundation/Clock.h"
#include "scriptapi/Application.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Input.h"
#include "scriptapi/PlayerPrefs.h"
#include "scriptapi/QualitySettings.h"
#include "scriptapi/Random.h"
#include "scriptapi/Time.h"
#include "scriptapi/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace Game
{
namespace
{
brisol::ClassStatic<brisol::Ref<GameController>> s_Instance;
brisol::ClassStatic<std::shared_ptr<GameLogger>> s_Logger;
brisol::ClassStatic<int32_t> s_QualityOverride(+[]() { return -1; });

constexpr int32_t kCountdownSound = 14;
constexpr int32_t kBoostSound = 0;
// The music's fades, in seconds to a music level: down on a pause, back up
// when play resumes.
struct MusicFade
{
    float seconds;
    float level;
};
constexpr MusicFade kPauseMusicFade{0.15f, 0.4f};
constexpr MusicFade kResumeMusicFade{0.5f, 1.0f};
// Seconds from the runner's death to the run over in a normal run; the tutorial takes its own from
// TutorialFailureDelay.
constexpr float kDeathToRunOver = 0.1f;
// The run-start event names the player.
constexpr char kRunStartEvent[] = "RunStart";
constexpr char kPlayerPair[] = "player,";
// The analytics timer a run's start starts and its end reports.
constexpr char kRunTimerKey[] = "run";
// A normal run's end names where it was run and with whom; a suspension
// reports the runs ended since the last one, with the same key.
constexpr char kRunPlaceEvent[] = "RunPlace";
constexpr char kRunsCountedEvent[] = "RunsCounted";
constexpr char kPlaceKey[] = "place";
constexpr char kRunsKey[] = "runs";

// Leaving the application reports the runs ended since it last did, once.
void ReportUnreportedRuns(RunRecordsLink& records)
{
    const int32_t runs = records.TakeUnreportedRuns();
    if (runs <= 0)
        return;
    AnalyticsFacade::LogEventWithContext(
        kRunsCountedEvent,
        AnalyticsContext().Pair(kRunsKey, runs).Pair(kPlaceKey, records.EnvironmentCharacterKey()).Text());
}

// The launch's one measurement event: the ad-targeting values as its pairs.
void ReportLaunch()
{
    using TextMap = AnalyticsClient::TextMap;
    const brisol::Ref<TextMap> pairs = brisol::New<TextMap>();
    for (const auto& [key, value] : AdTargeting::get_Instance().BuildTargeting(false))
        pairs->set_Item(brisol::NewStringFromUTF8(key.c_str()), brisol::NewStringFromUTF8(value.c_str()));
    AnalyticsClient::get_Instance()->LogEvent(pairs);
}

// The death event's name for a cause: falls, walls and the chaser are told
// apart, every other obstacle shares one name.
const char* DeathCauseName(int32_t cause)
{
    switch (cause)
    {
    case 0:
        return "Fall";
    case 10:
        return "Wall";
    case 11:
        return "Caught";
    default:
        return "Obstacle";
    }
}
constexpr float kWarmupSeconds = 0.1f;
// Pieces on which no distance counts outside the tutorial.
constexpr int32_t kUncountedPieceA = 283;
constexpr int32_t kUncountedPieceB = 284;
constexpr float kBoostedDistanceFactor = 5.0f;
// In units of distance, like the boost itself, which UpdateDistanceAndScore uses up by the
// distance gained.
constexpr float kBoostedDistanceThreshold = 120.0f;
constexpr int32_t kDistanceStatistic = 1;
// The two best distances of earlier runs; none yet is infinitely far.
constexpr int32_t kBestDistanceStatisticA = 12;
constexpr int32_t kBestDistanceStatisticB = 13;
// Distances the run reached without a stumble, without gems, at all (set
// once) and without pickups.
constexpr int32_t kNoStumbleStatistic = 43;
constexpr int32_t kNoGemsStatistic = 41;
constexpr int32_t kFirstRunOverStatistic = 45;
constexpr int32_t kNoPickupsStatistic = 42;

// The pickup kinds with a statistic of their own, and those statistics.
struct PickupStatistic
{
    int32_t kind;
    int32_t statistic;
};
// Each kind is also an index into pickupCounts, so a new row's kind must lie within that array.
constexpr PickupStatistic kPickupStatistics[] = {{3, 47}, {4, 49}, {6, 46}, {7, 48}, {9, 50}};

// May be null, so callers test the result before using it.
brisol::Ref<GameAudio> Audio()
{
    return GameAudio::get_Instance();
}

void PlayCountdownBeep()
{
    if (const brisol::Ref<GameAudio> audio = Audio())
        audio->PlaySound(kCountdownSound, 1.0f, 1.0f);
}
} // namespace

BRISOL_REGISTER(GameController, "Bilm", "Game")
void GameController::Bind(brisol::ClassBuilder<GameController>& c)
{
    // The strings are the names the members are bound under, and some differ from the member:
    // "BaseReviveCost" is reviveBaseCost, and "RefreshOutsideAudio" is OnRefreshOutsideAudio. When
    // a member is renamed its string has to stay, or a lookup by the old name finds nothing.
    c.Field("runState", &GameController::runState, brisol::kFieldPrivate);
    c.Field("difficultyProgress", &GameController::difficultyProgress, brisol::kFieldPrivate);
    c.Field("difficultyStage", &GameController::difficultyStage, brisol::kFieldPrivate);
    c.Field("runOverDelay", &GameController::runOverDelay, brisol::kFieldPrivate);
    c.Field("detailRangeABase", &GameController::detailRangeABase);
    c.Field("detailRangeBBase", &GameController::detailRangeBBase);
    c.Field("detailCountABase", &GameController::detailCountABase);
    c.Field("detailCountBBase", &GameController::detailCountBBase);
    c.Field("distance", &GameController::distance, brisol::kFieldPrivate);
    c.Field("BaseReviveCost", &GameController::reviveBaseCost);
    c.Field("cameraFollowFlag", &GameController::cameraFollowFlag);
    c.Field("startAreaParent", &GameController::startAreaParent);
    BindLaunch(c);
    BindInterstitial(c);
    c.Field("inputA", &GameController::inputA);
    c.Field("inputB", &GameController::inputB);
    c.Field("activeInput", &GameController::activeInput, brisol::kFieldPrivate);
    c.Field("ambientSound", &GameController::ambientSound);
    c.Field("fixedMaterialSet1", &GameController::fixedMaterialSet1);
    c.Field("fixedMaterialSet2", &GameController::fixedMaterialSet2);
    c.Field("fixedMaterialSet3", &GameController::fixedMaterialSet3);
    c.Field("fixedMaterialSet4", &GameController::fixedMaterialSet4);
    c.Field("environmentMaterialSetA", &GameController::environmentMaterialSetA);
    c.Field("environmentMaterialSetB", &GameController::environmentMaterialSetB);
    c.Field("NearMaterials", &GameController::NearMaterials);
    c.Field("FarMaterials", &GameController::FarMaterials);
    c.Field("mipmapBias", &GameController::mipmapBias);
    c.Method<&GameController::GetMaterialSet>("GetMaterialSet");
    c.Method<&GameController::IsOutOfRun>("IsOutOfRun");
    c.Method<&GameController::CanPause>("CanPause");
    c.Method<&GameController::GetDeviceTier>("GetDeviceTier");
    c.Method<&GameController::PrepareRun>("PrepareRun");
    c.Method<&GameController::ReloadEnvironmentStart>("ReloadEnvironmentStart");
    c.Method<&GameController::StartRun>("StartRun");
    c.Method<&GameController::Restart>("Restart");
    c.Method<&GameController::EndRun>("EndRun");
    c.Method<&GameController::ReturnToMenu>("ReturnToMenu");
    c.Method<&GameController::AddDistance>("AddDistance");
    c.Method<&GameController::RecordPickup>("RecordPickup");
    c.Method<&GameController::Pause>("Pause");
    c.Method<&GameController::Resume>("Resume");
    c.Method<&GameController::OnApplicationPause>("OnApplicationPause");
    c.Method<&GameController::OnRefreshOutsideAudio>("RefreshOutsideAudio");
    c.Method<&GameController::ShowAfterTutorialHint>("ShowAfterTutorialHint");
    c.Method<&GameController::get_TurnHintArmed>("get_TurnHintArmed");
    c.Method<&GameController::set_TurnHintArmed>("set_TurnHintArmed");
    c.Method<&GameController::OnRunViewShown>("OnRunViewShown");
    c.Method<&GameController::OnRunPaused>("OnRunPaused");
    c.Method<&GameController::OnRunResumed>("OnRunResumed");
    c.Method<&GameController::OnTurnEntered>("OnTurnEntered");
    c.Method<&GameController::get_Instance>("get_Instance");
    c.Method<&GameController::add_TurnTaken>("add_TurnTaken");
    c.Method<&GameController::remove_TurnTaken>("remove_TurnTaken");
    c.Method<&GameController::IsSimpleTrackDevice>("IsSimpleTrackDevice");
    // Asked by name by the game audio.
    c.Method<&GameController::get_IsPaused>("get_IsPaused");
    c.Method<&GameController::get_IsRunOver>("get_IsRunOver");
    c.Method<&GameController::get_IsResuming>("get_IsResuming");
    c.Method<&GameController::get_AmbientSound>("get_AmbientSound");
    c.Field("TurnWarningDistance", &GameController::turnWarningDistance);
    c.Method<&GameController::get_TurnWarningDistance>("get_TurnWarningDistance");
    c.Method<&GameController::get_Distance>("get_Distance");
    c.Method<&GameController::get_DetailRangeB>("get_DetailRangeB");
    c.Method<&GameController::get_IsTutorial>("get_IsTutorial");
    c.Method<&GameController::get_TutorialStep>("get_TutorialStep");
    c.Method<&GameController::set_TutorialStep>("set_TutorialStep");
    c.Method<&GameController::get_TutorialPieceCount>("get_TutorialPieceCount");
    c.Method<&GameController::set_TutorialPieceCount>("set_TutorialPieceCount");
    c.Method<&GameController::get_BonusPlaced>("get_BonusPlaced");
    c.Method<&GameController::get_StartPiece>("get_StartPiece");
    c.Method<&GameController::set_StartPiece>("set_StartPiece");
    c.Method<&GameController::set_BonusPlaced>("set_BonusPlaced");
}

void GameController::ctor()
{
    mipmapBias = -0.5f;
    // The base values stay as set, and the working values beside them are what ApplyTierProfile
    // overwrites. As it always scales from the bases, it can run again after a change of tier
    // without scaling a value twice.
    detailRangeABase = detailRangeA = 80.0f;
    detailRangeBBase = detailRangeB = 120.0f;
    detailCountABase = detailCountA = 20000;
    detailCountBBase = detailCountB = 15000;
    chaserGap = RunSpeed::kStartChaserGap;
    reviveBaseCost = 1;
    retryAfterRunOver = true;
    // Negative means not read yet: UpdateSpeed then fetches the factor from the records.
    // PrepareRun and StartRun put it back to -1, so each run reads it afresh.
    speedFactor = -1.0f;
    // No real count of coins is -1, so the first comparison in UpdateDistanceAndScore differs and
    // the HUD is given its number even when that is 0.
    shownCoins = -1;
    warmup = true;
}

brisol::Ref<GameController> GameController::get_Instance()
{
    return s_Instance.Get();
}

void GameController::Awake()
{
    // Set first, because ApplyQualityLevel below finds the controller, and with it the cached
    // tier, through get_Instance.
    s_Instance = brisol::Ref<GameController>(this);
    s_Logger = std::make_shared<GameLogger>(GetClass()->GetFullName());
    // The run timer lives from here.
    AnalyticsFacade::Init();
    const DeviceTier::FrameRate rate = DeviceTier::FrameRateForTier(GetDeviceTier());
    OrvexEngine::Application::set_targetFrameRate(rate.targetFrameRate);
    // Set just for tiers that ask for it; for the others this code leaves the count as it finds
    // it.
    if (rate.setVerticalSync)
        OrvexEngine::QualitySettings::set_vSyncCount(1);
    ApplyQualityLevel();
    ApplyAntiAliasing();
}

void GameController::Start()
{
    ChooseActiveInput();
    TrackPiece::InitLayers();
    ConnectRunParts();
    if (PlayerCharacter* runner = runnerLink.Runner())
        runner->PrepareForRun();
    // 0 stands for no subscription, so the runner's piece changes are not subscribed to twice by
    // one controller.
    if (pieceChangedSubscription == 0)
    {
        const brisol::Ref<GameController> self(this);
        pieceChangedSubscription = PlayerCharacter::AddPieceChanged(
            [self](RunnerTrackPiece* previous, RunnerTrackPiece* current)
            {
                // A scene's second controller, up until the frame's end
                // beside the one it replaces, must not count the run twice:
                // the scene's instance alone hears the runner.
                if (IsPresent(self) && s_Instance.Get() == self)
                    self->OnPieceChanged(previous, current);
            });
    }
    ApplyTierProfile();
    ReadOneTimeHints();
    RefreshOutsideAudio();
    // Before the seed: the request's random items must not shift the run's draws.
    ReportLaunch();
    const float tilt = OrvexEngine::Input::get_acceleration().x;
    // A tilt of exactly 0, as a device without an accelerometer may report, would give the same
    // seed at each launch, so the clock's ticks are used in its place.
    OrvexEngine::Random::set_seed(tilt != 0.0f ? RunControllerArithmetic::SeedFromTilt(tilt)
                                               : RunControllerArithmetic::SeedFromTicks(
                                                     brisol::DateTime::get_Now().get_Ticks()));
    if (links.records)
    {
        // The seed is read back from the generator, so the records hold the one the run's draws
        // really start from.
        links.records->SetRandomSeed(OrvexEngine::Random::get_seed());
        // The ads asked for before the first run already target the
        // player's count of runs.
        AdTargeting::get_Instance().SetRunCount(links.records->GetRunCount());
    }
}

void GameController::OnEnable()
{
    const brisol::Ref<GameController> self(this);
    UIManager::add_RunViewShown(brisol::MakeDelegate<RunEventHandler, &GameController::OnRunViewShown>(self));
    UIManager::add_RunPaused(brisol::MakeDelegate<RunEventHandler, &GameController::OnRunPaused>(self));
    UIManager::add_RunResumed(brisol::MakeDelegate<RunEventHandler, &GameController::OnRunResumed>(self));
    ListenForJunctions(true);
}

// The piece subscription lasts from Start to here, unlike the screen events, which come and go
// with OnEnable and OnDisable. It captures a reference to this controller, so it has to be taken
// back before the controller goes.
void GameController::OnDestroy()
{
    if (pieceChangedSubscription != 0)
        PlayerCharacter::RemovePieceChanged(pieceChangedSubscription);
    pieceChangedSubscription = 0;
}

void GameController::OnDisable()
{
    // The delegates are built anew here and not kept from OnEnable, so removal relies on two
    // delegates with the same target and method counting as equal. Target and method must
    // therefore match those in OnEnable exactly.
    const brisol::Ref<GameController> self(this);
    UIManager::remove_RunViewShown(brisol::MakeDelegate<RunEventHandler, &GameController::OnRunViewShown>(self));
    UIManager::remove_RunPaused(brisol::MakeDelegate<RunEventHandler, &GameController::OnRunPaused>(self));
    UIManager::remove_RunResumed(brisol::MakeDelegate<RunEventHandler, &GameController::OnRunResumed>(self));
    ListenForJunctions(false);
}

void GameController::OnRunViewShown()
{
    PrepareRun();
    StartRun();
}

// ---- the parts of a run ----

void GameController::ConnectRunParts()
{
    // PrepareRun calls this again before a run, so a runner or camera that appeared after Start is
    // still linked. One that is absent leaves the link as it was. Both also get a pointer back to
    // this controller.
    if (const brisol::Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance())
    {
        runnerLink.SetRunner(runner.Get());
        links.runner = &runnerLink;
        runner->run = this;
    }
    if (const brisol::Ref<CameraRig> rig = CameraRig::get_Instance())
    {
        rig->run = this;
        links.camera = rig.Get();
    }
    if (activeInput)
        activeInput->target = this;
    // A records link set before the scene starts stays.
    if (!links.records)
        links.records = &runRecords;
}

void GameController::ChooseActiveInput()
{
    // inputB is the one in use whenever it is set; inputA is switched off either way. With no
    // inputB there is no active input, and UpdateSpeed then returns at once and gives the runner
    // no push.
    activeInput = inputB;
    if (inputA)
    {
        inputA->set_enabled(false);
        inputA->get_gameObject()->SetActive(false);
    }
    if (!activeInput)
        return;
    activeInput->get_gameObject()->SetActive(true);
    activeInput->target = this;
    activeInput->Init(this);
}

RunnerTrackPiece* GameController::get_startPiece()
{
    return TrackPieceRunnerLink::Of(startPiece);
}

bool GameController::IsNearNextTurn()
{
    PlayerCharacter* runner = runnerLink.Runner();
    if (runner == nullptr)
        return false;
    TrackPiece* piece = TrackPieceRunnerLink::PieceOf(runner->CurrentPiece);
    return piece != nullptr && piece->IsNearNextTurn(runner->get_transform()->get_position());
}

void GameController::ResetChaserGap()
{
    chaserGap = RunSpeed::kStartChaserGap;
}

void GameController::StopCameraAnimation()
{
    const brisol::Ref<CameraRig> rig = CameraRig::get_Instance();
    if (rig && rig->get_Animating())
        rig->StopAnimation();
}

bool GameController::HasCurrentPiece()
{
    // A negative piece id means that the runner is on no piece.
    return links.runner && links.runner->CurrentPieceId() >= 0;
}

bool GameController::IsOnSteeringSection()
{
    constexpr int32_t kSteeringSectionPiece = 8;
    return links.runner && links.runner->CurrentPieceId() == kSteeringSectionPiece;
}

void GameController::AddGems(int amount)
{
    if (PlayerCharacter* runner = runnerLink.Runner())
        runner->RunGems += amount;
}

void GameController::AddRunCoins(int amount)
{
    if (PlayerCharacter* runner = runnerLink.Runner())
        runner->AddCoins(amount);
}

// ---- device tier ----

int32_t GameController::GetDeviceTier()
{
    // 0 marks a tier not worked out yet. SetQualityOverride writes its tier into the same cache,
    // which is how an override reaches all that ask here; should that tier be 0, the next call
    // goes by the device again.
    if (tierCache == 0)
        tierCache = DeviceTier::TierForGeneration(GetDeviceGeneration());
    return tierCache;
}

int32_t GameController::GetDeviceFamily()
{
    if (familyCache == 0)
        familyCache = DeviceTier::FamilyForGeneration(GetDeviceGeneration());
    return familyCache;
}

void GameController::ApplyQualityLevel()
{
    const brisol::Ref<GameController> controller = get_Instance();
    // Without a controller there is no cached tier to ask, so the device's generation decides
    // alone and an override has no effect here.
    const int32_t tier = controller ? controller->GetDeviceTier() : DeviceTier::TierForGeneration(GetDeviceGeneration());
    OrvexEngine::QualitySettings::SetQualityLevel(DeviceTier::QualityLevelForTier(tier), true);
}

void GameController::ApplyAntiAliasing()
{
    OrvexEngine::QualitySettings::set_antiAliasing(DeviceTier::AntiAliasingForTier(GetDeviceTier()));
}

void GameController::ApplyTierProfile()
{
    // Must run again whenever the tier changes, as the working values keep the old tier's scaling
    // until then.
    const DeviceTier::DetailValues scaled = DeviceTier::ScaleDetailValues(
        {detailRangeABase, detailRangeBBase, detailCountABase, detailCountBBase}, GetDeviceTier());
    detailRangeA = scaled.rangeA;
    detailRangeB = scaled.rangeB;
    detailCountA = scaled.countA;
    detailCountB = scaled.countB;
}

int32_t GameController::EffectsLevel()
{
    return DeviceTier::EffectsLevelForTier(GetDeviceTier());
}

bool GameController::IsSimpleTrackDevice()
{
    return DeviceTier::IsSimpleTrackTier(GetDeviceTier());
}

bool GameController::IsLowMemoryDevice()
{
    const brisol::Ref<GameController> controller = get_Instance();
    const int32_t tier = controller ? controller->GetDeviceTier() : DeviceTier::TierForGeneration(GetDeviceGeneration());
    return DeviceTier::IsLowMemoryTier(tier);
}

int32_t GameController::get_QualityOverride()
{
    return s_QualityOverride.Get();
}

void GameController::SetQualityOverride(int32_t level)
{
    s_QualityOverride = level;
    // Saved before the controller is looked for, so the choice is kept even when there is none to
    // apply it to.
    OrvexEngine::PlayerPrefs::SetInt(brisol::NewStringFromUTF8(kQualityOverrideKey), level);
    OrvexEngine::PlayerPrefs::Save();
    const brisol::Ref<GameController> controller = get_Instance();
    if (!controller)
        return;
    // The cache has to change before the calls below, since the quality level and the detail
    // values are both chosen by the tier it holds.
    controller->tierCache = DeviceTier::TierForOverride(level);
    ApplyQualityLevel();
    controller->ApplyTierProfile();
    if (PlayerCharacter* runner = controller->runnerLink.Runner())
        runner->ApplyDeviceTierLookAhead();
}

// ---- run flow ----

void GameController::set_DifficultyProgress(float value)
{
    // Held at 0 or above. With progress and distance both at 30, AddDistance(-50) leaves the
    // progress at 0, while the distance, which is not held, goes to -20.
    difficultyProgress = std::max(0.0f, value);
}

// Clears what a single run gathers. StartRun calls it after its test of runStarted, so a second
// StartRun during a run does not wipe the distance and counts of that run.
void GameController::ResetRunValues()
{
    rawTravel = scoreRemainder = distance = previousDistance = distanceSinceReset = 0.0f;
    set_DifficultyProgress(0.0f);
    stumbleCount = 0;
    runOverDelay = 0.0f;
    pickupCounts.fill(0);
    if (links.records)
        links.records->ResetRunStatistics();
    if (const brisol::Ref<Chaser> chaser = Chaser::get_Instance(); !chaser.IsNull())
        chaser->Prepare();
    chaserGap = RunSpeed::kStartChaserGap;
    revivedThisRun = false;
    bonusPlaced = false;
    warmup = true;
    lastTurnPiece = nullptr;
    reviveBaseCost = 1;
    // The bonus items claimed in the last run raised that run's multiplier
    // only.
    if (const brisol::Ref<StateRegistry> state = StateRegistry::Instance())
        state->SetExtraMultiplier(0);
    if (PlayerCharacter* runner = runnerLink.Runner())
        runner->Setup();
    // A switch the last run left unfinished must not carry into this one.
    if (const brisol::Ref<EnvironmentSwitcher> switcher = EnvironmentSwitcher::Instance())
        switcher->ResetForRun();
    // With no stage held over, the new run's first UpdateDifficultyStage does not start from the
    // last run's stage.
    difficultyStage = nullptr;
}

void GameController::PrepareRun()
{
    ConnectRunParts();
    ResetRunCamera();
    // The run's item slots and currency changes, which its end reports.
    AnalyticsFacade::ResetCurrencyRecords();
    AnalyticsFacade::ClearSlotTexts();
    runTime = 0.0f;
    speedFactor = -1.0f;
    // An advertisement still pending from before is dropped, so that it does not come up in the
    // middle of the new run.
    if (adPending)
    {
        AdManager::get_Instance().DropPendingAd();
        adPending = false;
    }
    if (links.panel)
        links.panel->ResetPanelUsedBits();
    // StartRun goes no further than its test while runStarted is set, so this has to come before
    // it. Clearing paused and resuming lets Update work again when the last run was left from a
    // pause.
    runStarted = runOver = retryAfterRunOver = resuming = paused = false;
}

void GameController::StartRun()
{
    // Pause sets the scale to 0, and a run started after leaving a paused one would otherwise
    // stand still.
    OrvexEngine::Time::set_timeScale(1.0f);
    tutorialStep = -1;
    speedFactor = -1.0f;
    // A normal run announces its milestones; the tutorial's decision below
    // silences them for its own prompts.
    RunMessagePopup::set_MessagesEnabled(true);
    RefreshOutsideAudio();
    upgradeOfferStarted = itemOfferStarted = false;
    // Holds analytics off the network while the run is played; EndRun allows it again.
    AnalyticsFacade::SetCanUseNetwork(false);
    if (const std::optional<std::string> player = AnalyticsFacade::CurrentPlayerId())
        AnalyticsFacade::LogEventWithContext(kRunStartEvent, std::string(kPlayerPair) + *player);
    AnalyticsFacade::StartTimer(kRunTimerKey);
    if (runStarted)
    {
        if (const std::shared_ptr<GameLogger>& log = s_Logger.Get())
            log->Warning("StartRun while a run is still started");
        return;
    }
    ResetRunValues();
    runOverHandled = false;
    runState = 1;
    if (links.ui)
        links.ui->SetInRunBehaviour(true);
    runStarted = true;
    runTime = 0.0f;
    // The environment a run starts in is entered as much as one it switches
    // into: the first-entry statistics count it.
    if (const brisol::Ref<EnvironmentManager> environments = EnvironmentManager::Instance(); !environments.IsNull())
        if (const int32_t environment = environments->GetCurrentEnvironmentNumber(); environment >= 0)
            StatTracker::NoteEnvironmentEntered(environment);
    tutorialStepReady = true;
    // Decided before the pieces are placed, because PlaceFirstPieces takes the first planned piece
    // from the tutorial when there is one.
    DecideTutorial();
    // Has to come before PlaceFirstPieces, which keeps a start piece that is still present and
    // would build the new run onto the old track.
    RemoveStartPiece();
    PlaceFirstPieces();
    BringUpRunMusic();
    CopyBestDistances();
    BringInPowerUpPanel();
    if (links.hud)
        links.hud->RefreshItemButtons();
    if (links.records)
    {
        const int32_t runs = RunControllerArithmetic::NextRunCount(links.records->GetRunCount());
        links.records->SetRunCount(runs);
        AdTargeting::get_Instance().SetRunCount(runs);
    }
    if (!tutorial && links.panel)
        links.panel->RestartPanelSlideOut();
}

brisol::Ref<TrackPiece> GameController::SpawnPieceAtOrigin(int32_t id)
{
    const brisol::Ref<TrackPiece> piece = TrackPiece::Create(id);
    if (piece.IsNull())
        return nullptr;
    piece->get_transform()->set_position(OrvexEngine::Vector3(0.0f, 0.0f, 0.0f));
    piece->SetLayers(true);
    // Cached after the move, so the cached position is the origin and not the place where the
    // piece was created.
    piece->CachePosition();
    return piece;
}

// The last run's track goes back whole: the first piece still out and all
// after it.
void GameController::RemoveStartPiece()
{
    if (IsPresent(startPiece))
        startPiece->ReleaseChain();
    startPiece = nullptr;
}

void GameController::PlaceFirstPieces()
{
    if (IsPresent(TrackGenerator::Instance()))
    {
        PreloadPieceModels();
        // The environment's start is loaded when the environment differs from the one loaded last,
        // so another run in the same place skips this.
        if (const int32_t current = TrackGenerator::GetCurrentEnvironment(); current != environmentIndex)
        {
            environmentIndex = current;
            LoadEnvironmentStart();
        }
    }
    if (!IsPresent(startPiece))
    {
        if (const std::shared_ptr<GameLogger>& log = s_Logger.Get())
            log->Info("Placing the start piece");
        startPiece = SpawnPieceAtOrigin(TrackSetUp::kStartPieceId);
    }
    const brisol::Ref<TrackGenerator> generator = TrackGenerator::Instance();
    if (!IsPresent(startPiece) || !IsPresent(generator))
        return;
    // A scripted source takes the place of the planned first piece. Without one, the tutorial or
    // the environment's first piece fills the plan; a negative id means the environment has none,
    // and nothing is added.
    if (!IsPresent(generator->ScriptedSource))
    {
        const int32_t first = TrackSetUp::FirstPieceForEnvironment(TrackGenerator::GetCurrentEnvironment());
        if (tutorial)
            AdvanceTutorial();
        else if (first >= 0)
            generator->PlannedList->Add(first);
    }
    ExtendThroughPlanned(*generator);
    if (tutorial)
        MarkTutorialStart();
}

void GameController::ExtendThroughPlanned(TrackGenerator& generator)
{
    // Counted once before the loop, because ExtendTrack is handed the list itself and the number
    // of rounds must not depend on what becomes of it. A plan of 3 pieces gives at most 3 rounds.
    const int32_t planned = generator.PlannedList->get_Count();
    for (int32_t spawn = 0; spawn < planned; ++spawn)
    {
        brisol::Ref<TrackPiece> last = startPiece;
        // Walks to the end of the chain anew each round, so a round that attached several pieces
        // is continued after the last of them.
        while (IsPresent(last->Next))
            last = last->Next;
        last->ExtendTrack(false, generator.PlannedList, 0);
        // Nothing was attached, so the next round would try from the same end again.
        if (!IsPresent(last->Next))
            break;
    }
}

void GameController::PreloadPieceModels()
{
    const int32_t environment = TrackGenerator::GetCurrentEnvironment();
    // Models are preloaded once for an environment; starting again in the same one costs nothing
    // here.
    if (environment == preloadedEnvironment)
        return;
    preloadedEnvironment = environment;
    TrackPiece::BuildModelRegistry();
    if (TrackPiece::ModelRecords()->get_Count() > 0)
        TrackPiece::PreloadModels();
}

// Adds distance that was not run: it counts towards the difficulty and the distance statistic but,
// unlike UpdateDistanceAndScore, gives no points and leaves rawTravel alone.
void GameController::AddDistance(int32_t amount)
{
    distance += static_cast<float>(amount);
    set_DifficultyProgress(difficultyProgress + static_cast<float>(amount));
    distanceSinceReset += static_cast<float>(amount);
    if (links.records)
        links.records->AddStatistic(kDistanceStatistic, static_cast<float>(amount));
}

void GameController::CopyBestDistances()
{
    const brisol::Ref<RunTuning> tuning = RunTuning::get_instance();
    if (!tuning || !links.records)
        return;
    // With no earlier best the run's distance can never reach it, so the comparisons in
    // UpdateTuningFlags stay false for the whole run.
    constexpr float kNone = std::numeric_limits<float>::infinity();
    tuning->bestDistanceA = links.records->GetRegistryStat(kBestDistanceStatisticA, kNone);
    tuning->bestDistanceB = links.records->GetRegistryStat(kBestDistanceStatisticB, kNone);
}

void GameController::RefreshRunOverStatistics()
{
    RunRecordsLink* records = links.records;
    if (!records)
        return;
    // Each distance is written only while its condition holds, and the last one written stays. If
    // the runner stumbles at 300 after a call at 250, a call at 500 leaves the no-stumble
    // statistic at 250.
    if (stumbleCount == 0)
        records->SetStatistic(kNoStumbleStatistic, distance);
    if (links.runner && links.runner->RunGems() == 0)
        records->SetStatistic(kNoGemsStatistic, distance);
    // -1 is the answer asked for when nothing is stored, so it tells an unset statistic from a
    // distance of 0.
    if (records->GetStatistic(kFirstRunOverStatistic, -1.0f) == -1.0f)
        records->SetStatistic(kFirstRunOverStatistic, distance);
    bool anyPickup = false;
    for (const PickupStatistic& pickup : kPickupStatistics)
        anyPickup = anyPickup || pickupCounts[static_cast<size_t>(pickup.kind)] > 0;
    if (!anyPickup)
        records->SetStatistic(kNoPickupsStatistic, distance);
}

void GameController::RecordPickup(int32_t kind)
{
    RefreshRunOverStatistics();
    if (!links.records)
        return;
    // A kind that is not in the table has no statistic, and nothing is counted for it.
    for (const PickupStatistic& pickup : kPickupStatistics)
        if (pickup.kind == kind)
            links.records->AddStatistic(pickup.statistic, 1.0f);
}

// Arms the delay and silences the sounds, but does not set runOver; UpdateRunOver does that once
// the delay has run down. The delay must be above 0: at 0 the countdown is never entered, and
// UpdateRunOver would call this again in every frame.
void GameController::BeginRunOver(float delay, bool retry)
{
    lastFailTime = OrvexEngine::Time::get_time();
    if (runOver)
        return;
    runOverDelay = delay;
    retryAfterRunOver = retry;
    RefreshRunOverStatistics();
    if (const brisol::Ref<GameAudio> audio = Audio())
        audio->StopAll(true);
}

void GameController::EndRun()
{
    runState = 2;
    // Set at once, because Update calls this method in each frame in which runOver is set and
    // runOverHandled is not.
    runOverHandled = true;
    AnalyticsFacade::SetCanUseNetwork(true);
    // Reported, as the start is, for a known player only.
    if (AnalyticsFacade::CurrentPlayerId())
        AnalyticsFacade::LogElapsed(kRunTimerKey);
    // A failed tutorial is tried again, so it gets no revive prompt, no count of runs and no death
    // event.
    if (tutorial)
    {
        RetryTutorialAfterRunOver();
        return;
    }
    const int32_t counter = links.records ? links.records->AddRunCounter() : 0;
    if (links.ui)
        links.ui->ShowRevivePrompt(counter);
    if (links.panel)
        links.panel->SlidePanelOut();
    // The text is a flat list of names and values, with the distance cut to a whole number: cause
    // 10 at 1234.9 gives "cause,Wall,distance,1234".
    AnalyticsFacade::LogEventWithContext("Death", std::string("cause,") + DeathCauseName(runOverCause) + ",distance," +
                                                      std::to_string(static_cast<int64_t>(distance)));
    if (links.records)
        AnalyticsFacade::LogEventWithContext(
            kRunPlaceEvent, AnalyticsContext().Pair(kPlaceKey, links.records->EnvironmentCharacterKey()).Text());
}

void GameController::ReturnToMenu()
{
    runState = 3;
    if (links.ui)
        links.ui->SetInRunBehaviour(false);
}

// ---- per frame ----

void GameController::Update()
{
    RevealPiecesAhead();
    // Tested before paused, which stays set during the countdown. The other way round the
    // countdown would never advance and the game would stay paused.
    if (resuming)
    {
        UpdateResumeCountdown();
        refreshPieceNext = true;
        return;
    }
    if (paused)
        return;
    const float dt = OrvexEngine::Time::get_deltaTime();
    // The run's timers stand still before the start and, because of the returns above, during a
    // pause and its countdown.
    if (runStarted)
    {
        runTime += dt;
        timerA += dt;
        timerB += dt;
    }
    UpdateSpeed();
    if (warmup && runTime > kWarmupSeconds)
        warmup = false;
    RunnerLink* runner = links.runner;
    if (runStarted && runner)
    {
        runner->ClearWaitingToStart();
        HandleInputRequests();
        // A dead runner still has its input requests handled but gains no distance or score, and
        // tutorial and hints stop.
        if (!runner->IsDead())
        {
            UpdateDistanceAndScore();
            UpdateTuningFlags();
            UpdateDifficultyStage();
            UpdateOneTimeHints();
            if (tutorial)
                TutorialUpdate();
            else
                ArmKeySwitch();
        }
    }
    EndHeldPowerUp();
    // Comes right before the test of runOver, so the frame in which the delay runs out is also the
    // one that ends the run.
    UpdateRunOver();
    if (runOver && !runOverHandled)
        EndRun();
}

// Gathers the runner's state, the records' accelerations and the tuning into one SpeedFrame and
// lets StepAcceleration decide. The rule itself sees only that frame, so whatever it is to depend
// on has to be copied in here.
void GameController::UpdateSpeed()
{
    RunnerLink* runner = links.runner;
    if (!runner || !activeInput)
        return;
    UpdateSteering();
    speed = runner->VelocityLength();
    targetSpeed = runner->GetRunSpeed();
    // A speed of 12 with a target of 16 gives 0.75. A target of 0 gives 1, which avoids a division
    // by zero.
    speedRatio = targetSpeed > 0.0f ? speed / targetSpeed : 1.0f;

    RunSpeed::SpeedFrame frame;
    frame.speed = speed;
    frame.targetSpeed = targetSpeed;
    frame.boosted = runner->IsBoosted();
    frame.hasPiece = runner->CurrentPieceId() >= 0;
    frame.pieceHoldsSpeed = frame.hasPiece && runner->CurrentPieceHoldsSpeed();
    frame.inControlledSection = runner->IsInControlledSection();
    frame.raisedLimit = runner->HasRaisedLimit();
    frame.fixedSpeedSection = runner->IsFixedSpeed();
    frame.boostRemaining = runner->BoostRemaining();
    frame.boostTopSpeed = runner->BoostTopSpeed();
    frame.timeScale = OrvexEngine::Time::get_timeScale();
    frame.sectionProgress = frame.hasPiece ? runner->SectionProgress() : 0.0f;
    if (links.records)
    {
        if (speedFactor < 0.0f)
            speedFactor = links.records->SpeedFactor();
        for (int32_t i = 0; i < 8; ++i)
            frame.accelerations[i] = links.records->Acceleration(i);
    }
    // Without records the factor is still -1 here, and the rule gets 0 in its place.
    frame.speedFactor = std::max(speedFactor, 0.0f);
    if (const brisol::Ref<RunTuning> tuning = RunTuning::get_instance())
    {
        frame.accelerationRate = tuning->accelerationRate;
        frame.boostBrakeThreshold = tuning->boostBrakeThreshold;
    }
    // No value means no push in this frame; acceleration then keeps the last one applied.
    if (const std::optional<float> step = RunSpeed::StepAcceleration(frame))
    {
        acceleration = *step;
        runner->AddPushUniform(acceleration);
    }
}

void GameController::UpdateDistanceAndScore()
{
    RunnerLink* runner = links.runner;
    // Copied before the early return, so for a falling or stopped runner the previous and current
    // distances are equal.
    previousDistance = distance;
    if (runner->IsFalling() || runner->IsStopped())
        return;
    // Height is left out, so a jump adds only the ground it covers: 0.3 along x and 0.4 along z
    // make a travel of 0.5.
    const float dx = runner->PositionX() - runner->PreviousX();
    const float dz = runner->PositionZ() - runner->PreviousZ();
    const float travel = std::sqrt(dx * dx + dz * dz);
    float increment = RunControllerArithmetic::DistanceIncrement(travel, OrvexEngine::Time::get_deltaTime());

    const int32_t piece = runner->CurrentPieceId();
    // On the two uncounted pieces a normal run gains no distance, statistic or points, though a
    // boost is still used up below. A runner on no piece does gain distance.
    const bool counts = piece < 0 || tutorial || (piece != kUncountedPieceA && piece != kUncountedPieceB);
    if (counts)
    {
        // The factor applies once even when both conditions hold, so an increment of 0.5 becomes
        // 2.5, not 12.5. With a raised limit the last 120 units of the boost count singly again,
        // unless the runner has the distance multiplier. rawTravel always takes the plain travel.
        const bool boostedTravel =
            runner->HasRaisedLimit() && runner->BoostRemaining() > kBoostedDistanceThreshold;
        if (boostedTravel || runner->HasDistanceMultiplier())
            increment *= kBoostedDistanceFactor;
        rawTravel += travel;
        distance += increment;
        set_DifficultyProgress(difficultyProgress + increment);
        distanceSinceReset += increment;
        if (links.records)
            links.records->AddStatistic(kDistanceStatistic, increment);
        // Points are given for whole units, so the small increments of single frames are first
        // gathered here.
        scoreRemainder += increment;
        const int32_t whole = RunControllerArithmetic::TakeWholeDistance(scoreRemainder);
        runner->AddScore(RunControllerArithmetic::PointsForDistance(whole, runner->ScoreMultiplier()));
        if (links.hud)
        {
            links.hud->ShowDistance(RunControllerArithmetic::ShownDistance(distance));
            // The coins are sent to the HUD only when their number has changed, whereas the
            // distance is sent each time.
            if (runner->RunCoins() != shownCoins)
            {
                shownCoins = runner->RunCoins();
                links.hud->ShowRunCoins(shownCoins);
            }
        }
    }
    // Uses the increment after any factor: with 200 remaining, a travel worth 0.5 that counts
    // fivefold takes off 2.5 and leaves 197.5.
    if (runner->IsBoosted())
        runner->SetBoostRemaining(runner->BoostRemaining() - increment);
    FadeTutorialPrompt();
}

// Gives the slot itself, by reference, so a set can be put into it as well as read. FarTrait11,
// and any value outside the enumeration, ends at fixedMaterialSet4.
brisol::Ref<MaterialSet>& GameController::MaterialSetSlot(MaterialSetKind kind)
{
    switch (kind)
    {
    case MaterialSetKind::NearOrdinary:
        return environmentMaterialSetA;
    case MaterialSetKind::FarOrdinary:
        return environmentMaterialSetB;
    case MaterialSetKind::NearTrait7:
        return fixedMaterialSet1;
    case MaterialSetKind::FarTrait7:
        return fixedMaterialSet2;
    case MaterialSetKind::NearTrait11:
        return fixedMaterialSet3;
    case MaterialSetKind::FarTrait11:
        break;
    }
    return fixedMaterialSet4;
}

brisol::Ref<MaterialSet> GameController::GetMaterialSet(int32_t kind)
{
    // Checked before the cast, as MaterialSetSlot would answer a number out of range with
    // fixedMaterialSet4 where null is wanted.
    if (kind < 0 || kind > static_cast<int32_t>(MaterialSetKind::FarTrait11))
        return nullptr;
    return MaterialSetSlot(static_cast<MaterialSetKind>(kind));
}

void GameController::UpdateTuningFlags()
{
    const brisol::Ref<RunTuning> tuning = RunTuning::get_instance();
    if (!tuning)
        return;
    // links.runner is used untested, so it has to be set; Update has checked it before it calls
    // this.
    tuning->BonusEnabled = static_cast<float>(links.runner->SectionCount()) >= tuning->sectionThreshold;
    tuning->RingKind1 = distance >= tuning->bestDistanceA;
    tuning->RingKind2 = distance >= tuning->bestDistanceB;
}

void GameController::UpdateRunOver()
{
    RunnerLink* runner = links.runner;
    if (!runner || !runner->IsDead() || runOver)
        return;
    // The first frame with a dead runner finds no delay and arms one below; the following frames
    // count it down here. With 0.1 s and frames of 0.04 s it goes 0.06, 0.02, then below 0, so the
    // run is over in the fourth frame.
    if (runOverDelay > 0.0f)
    {
        runOverDelay -= OrvexEngine::Time::get_deltaTime();
        // Used up to exactly 0 counts as over: left at 0, the next frame
        // would start the delay again, and at a frame length that divides
        // it, again and again.
        if (runOverDelay <= 0.0f)
            runOver = true;
        return;
    }
    if (tutorial)
        BeginRunOver(TutorialFailureDelay(), true);
    else
        BeginRunOver(kDeathToRunOver, false);
}

// ---- pause ----

bool GameController::CanPause() const
{
    if (!IsIdle() || UIManager::IsPromptSequenceRunning())
        return false;
    const Ref<UIManager> manager = *UIManager::Instance;
    // Without a UI manager there is no list of blockers, and the pause is allowed.
    return manager.IsNull() || manager->IsBlockerListEmpty();
}

void GameController::Pause()
{
    paused = true;
    // Scaled time stops here, so whatever has to go on during the pause, such as the resume
    // countdown, must use real time.
    OrvexEngine::Time::set_timeScale(0.0f);
    if (links.panel)
        links.panel->SetPanelButtonsTouchable(false);
    if (const brisol::Ref<GameAudio> audio = Audio())
    {
        audio->FadeMusic(kPauseMusicFade.seconds, kPauseMusicFade.level);
        audio->StopAll(true);
    }
    if (links.hud)
        links.hud->HideRunObjects();
}

void GameController::Resume()
{
    BeginResumeCountdown();
}

void GameController::BeginResumeCountdown()
{
    countdown.Begin();
    // paused stays set until the countdown has finished, so the run itself does not move on
    // meanwhile.
    resuming = true;
    if (links.camera && links.runner)
        links.camera->SetPosition(
            BehindRunner(links.camera->GetPosition(), links.camera->GetPivot(), links.runner->Forward()));
    // The starting point for the first step's real time; without it that step would take in the
    // whole pause and could finish the countdown at once.
    lastRealtime = OrvexEngine::Time::get_realtimeSinceStartup();
}

void GameController::UpdateResumeCountdown()
{
    const float now = OrvexEngine::Time::get_realtimeSinceStartup();
    // Real time is used because the scale is 0 during a pause, and held at 0 or above so that the
    // countdown cannot run backwards.
    const float realDelta = std::max(0.0f, now - lastRealtime);
    lastRealtime = now;
    RunnerLink* runner = links.runner;
    const bool halted = runner && (runner->IsStopped() || runner->IsFalling());
    const PauseCountdown::Frame frame = countdown.Advance(realDelta, halted);
    const brisol::Ref<GameAudio> audio = Audio();
    if (frame.stopSounds && audio)
        audio->StopAll(true);
    // A long frame may pass more than one step of the countdown, so there may be several beeps to
    // play, or none.
    for (int32_t beep = 0; beep < frame.beeps; ++beep)
        PlayCountdownBeep();
    if (links.hud)
        links.hud->ShowCountdown(frame.shown);
    if (!frame.finished)
        return;

    // Both flags have to go and the time scale has to return together: with paused left set Update
    // would still return early, and with the scale at 0 nothing would move.
    resuming = false;
    paused = false;
    OrvexEngine::Time::set_timeScale(1.0f);
    if (links.hud)
    {
        links.hud->ShowPauseButton();
        links.hud->ShowCountdown(-1);
    }
    if (links.panel)
        links.panel->SetPanelButtonsTouchable(true);
    BringUpRunMusic();
    if (links.hud)
    {
        links.hud->RestoreRunUi();
        links.hud->RunConfirmCallback();
    }
    // Pause stopped the sounds, so a boost that is still running needs its own started again.
    if (audio && runner && runner->IsBoosted())
        audio->PlaySound(kBoostSound, 1.0f, 1.0f);
    countdown.countdownRequired = true;
}

// At a run's start and back in play after a pause the run music comes up:
// faded in when it is already the music source's clip, else started in
// place of whatever the menu was playing.
void GameController::BringUpRunMusic()
{
    const brisol::Ref<GameAudio> audio = Audio();
    if (!audio)
        return;
    const bool holdsRunMusic = audio->musicSource && audio->runMusicClip &&
                               audio->musicSource->get_clip().Get() == audio->runMusicClip.Get();
    if (holdsRunMusic)
        audio->FadeMusic(kResumeMusicFade.seconds, kResumeMusicFade.level);
    else
        audio->PlayRunMusic(kResumeMusicFade.seconds);
}

void GameController::RefreshOutsideAudio()
{
    if (const brisol::Ref<GameAudio> audio = Audio())
        audio->RefreshMusicMute();
}

void GameController::OnApplicationPause(bool suspended)
{
    // Called both on leaving and on coming back, since the system reports the two through this one
    // method.
    countdown.Suspend();
    RunnerLink* runner = links.runner;
    const bool runnerMoving = runner && !runner->IsStopped() && !runner->IsFalling();
    // Pauses only a run in play. One that is over, or whose runner is stopped or falling, is left
    // to go on to its end.
    if (suspended && runStarted && !runOver && runnerMoving)
    {
        // With the pause menu open, just the time scale is made sure of, which a countdown or
        // screen may have changed. Otherwise the HUD brings up its pause, and without a HUD the
        // controller pauses by itself.
        if (links.hud && links.hud->IsPauseMenuOpen())
            OrvexEngine::Time::set_timeScale(0.0f);
        else if (links.hud)
            links.hud->TriggerPause();
        else
            Pause();
    }
    // The device's music player or a store may have taken over while away.
    RefreshOutsideAudio();
    const double now = foundation::GetWallClockTime();
    if (suspended)
    {
        // Kept for the return, when the time spent away decides whether the account is refreshed.
        // The clock is the wall clock, as the game's own time does not measure time spent
        // suspended.
        pausedAt = now;
        if (links.records)
            ReportUnreportedRuns(*links.records);
        return;
    }
    if (SuspensionNeedsAccountRefresh(pausedAt, now) && links.records)
        links.records->RefreshAccount();
}
} // namespace Game
