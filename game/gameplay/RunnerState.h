#pragma once

// PlayerCharacter: the runner the player steers. It follows the current
// track piece's path every frame (RunnerMotion.cpp), extends the track
// ahead, jumps, slides, turns and stumbles (RunnerActions.cpp), plays its
// numbered animation groups (RunnerAnimation.cpp), is set up and revived
// (RunnerSetup.cpp) and dies (RunnerDeath.cpp). Others reach it through
// `Instance`.

#include "game/data/GameLogger.h"
#include "game/gameplay/CharacterRig.h"
#include "game/gameplay/RunnerRunLink.h"
#include "game/gameplay/RunnerTrackPiece.h"
#include "game/services/PowerUp.h"
#include "scriptapi/Animation.h"
#include "scriptapi/AnimationState.h"
#include "scriptapi/Collider.h"
#include "scriptapi/Color.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Material.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Renderer.h"
#include "scriptapi/Transform.h"
#include "scriptapi/Vector3.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Game
{
class TrackPiece;
class ScreenOverlay;

// The sound ids of the selected character's clips.
struct RunnerSounds
{
    int32_t jump = 5;
    int32_t landing = 6;
    int32_t slide = 7;
    int32_t rightTurn = 8;
    int32_t leftTurn = 8;
    int32_t crashA = 9;
    int32_t crashB = 10;
    int32_t fall = 59;
    int32_t caught = 46;
    int32_t boost = 12;
    int32_t section = 37;
};

class PlayerCharacter : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(PlayerCharacter, OrvexEngine::MonoBehaviour)

public:
    using Vector3 = OrvexEngine::Vector3;
    using PieceChangedHandler = std::function<void(RunnerTrackPiece* previous, RunnerTrackPiece* current)>;

    static Ref<PlayerCharacter> get_Instance();
    // Handlers run in subscription order; the id removes one.
    static int AddPieceChanged(PieceChangedHandler handler);
    static void RemovePieceChanged(int id);

    void ctor();
    void Awake();
    void Update();

    // The runner's own transform, cached at waking (fetched again when
    // missing): the frame asks for it many times.
    const Ref<OrvexEngine::Transform>& get_CachedTransform()
    {
        if (!CachedTransform)
            CachedTransform = get_transform();
        return CachedTransform;
    }

    // Read by name by the audio and the analytics.
    bool get_IsWaitingToStart() const { return IsWaitingToStart; }
    bool get_IsDead() const { return IsDead; }
    bool get_IsBoosted() const { return IsBoosted; }
    bool get_HasLoopEffect() const { return HasLoopEffect; }
    bool get_HasDistanceMultiplier() const { return HasDistanceMultiplier; }
    int32_t get_Score() const { return Score; }
    // Read by name by the track: the long boost, the special sequences
    // completed and the piece the runner is on (null before the first and on
    // pieces that are not the track's).
    bool get_IsLongBoost() const { return IsLongBoost; }
    int32_t get_SpecialSequenceCount() const { return SpecialSequenceCount; }
    Ref<TrackPiece> get_CurrentPiece() const;
    // Seconds of boost left, with the record's bonus while the raised limit
    // is on.
    float GetBoostRemaining() const { return BoostTimeRemaining(); }

    // Counters.
    void AddScore(int32_t points, bool raw);
    void AddCoins(int32_t count);
    // Adds gems to the run and shows the new count on the HUD.
    void AddGems(int32_t count);
    float GetSpeed() const { return Velocity.get_magnitude(); }

    // Set-up and revive.
    void PrepareForRun();
    // Revives by video the run still allows: the configured count per run,
    // counted down by each one taken.
    int32_t get_VideoRevivesLeft() const { return VideoRevivesLeft; }
    void UseVideoRevive();
    static constexpr char kVideoRevivesKey[] = "revive.video.perRun";
    static constexpr int32_t kDefaultVideoRevives = 1;
    void Setup();
    void ClearPassedPieces();
    void ApplyDeviceTierLookAhead();
    // Puts the runner on the first piece from its current one (else the
    // run's start piece) that it can run on; false when there is none.
    bool PlaceOnTrackStart();
    void Revive();

    // Motion.
    void SetSpeed(float speed);
    void SetCurrentPiece(RunnerTrackPiece* piece);
    RunnerTrackPiece* FindPieceAhead(RunnerTrackPiece* start, float distance, int id);
    void AddPush(float x, float y, float z);
    void AddPushUniform(float a);
    void ClearPush();
    bool UsesPathHeight() const;
    bool IsOnFlaggedPiece() const;
    bool IsProtectedWithoutEndPhase() const { return protectionShown && !protectionEnding; }

    // Actions.
    bool Jump(float delay);
    bool Slide(bool longSlide);
    void EndSlide();
    void TurnLeft();
    void TurnRight();
    // The turn's animation alone, as a scheme plays it when it raises the
    // request.
    void PlayTurnLeftAnimation();
    void PlayTurnRightAnimation();
    void TakeBranch();
    void ApplyTurnRequest(RunnerTrackPiece* piece, int index);
    void Stumble(float unused, bool keepLoop);

    // Death.
    void Die(int32_t cause, float delay);
    void PlayDeathSound(int32_t cause);

    // Animation groups.
    void BuildAnimationGroups();
    void AddClipToGroup(int group, const std::string& clip);
    void PlayAnimationGroup(int group, bool queued, bool crossFade, float fadeLength, bool restart,
                            OrvexEngine::PlayMode mode);
    int PlayGroupClip(int group, int index, bool queued, bool crossFade, float fadeLength, bool restart,
                      OrvexEngine::PlayMode mode);
    bool IsGroupPlaying(int group);
    void SetGroupSpeed(int group, float speed);
    void UpdateRunAnimationSpeed(int group);
    const std::vector<std::string>* GroupClips(int group) const;
    bool IsRiderGroupPlaying(int group);
    Ref<OrvexEngine::AnimationState> GetGroupState(int group);
    Ref<OrvexEngine::AnimationState> GetRiderGroupState(int group);
    void CrossFadeRiderGroup(int group, float fadeLength, OrvexEngine::PlayMode mode);
    void PauseClip(const std::string& clip);
    void PauseAllStates();
    void ResumeAllStates();
    void SetAllAnimationTimes(float time);
    void StopModelAnimation();

    // Fades of the model (RunnerFades.cpp).
    void FadeModelColor(OrvexEngine::Color target, float duration);
    void SetModelColor(OrvexEngine::Color color);
    Ref<brisol::IEnumerator> FadeStateWeight(Ref<OrvexEngine::Animation> animation, Ref<brisol::String> clip,
                                             float speed, float target);
    void SetRiderActiveDelayed(bool active, float delay);

    // The character model (RunnerModel.cpp).
    void LoadCharacterModel();
    void ApplyCharacterMaterial();
    void RestoreCharacterMaterial();
    void ReattachModel();
    void SetModelVisible(bool visible);
    // Null-reference error without a model rig.
    Ref<OrvexEngine::GameObject> GetRiderObject();

    // Trigger contacts (RunnerTriggers.cpp): told apart by the other
    // object's layer, then by its tag.
    void OnTriggerEnter(Ref<OrvexEngine::Collider> other);
    void HandleTrigger(Ref<OrvexEngine::Collider> other);
    int32_t GetContactLayer(Ref<OrvexEngine::Component> other);
    void LookUpContactLayers();
    // The code of a deadly obstacle's tag, -1 for an unlisted one.
    static int32_t DeadlyTagCode(const std::string& tag);

    // Boost, protection and the timed power-ups (RunnerTimedStates.cpp,
    // RunnerBlink.cpp).
    float GetRunSpeed() const;
    float BoostTimeRemaining() const;
    void SetBoostTime(float seconds);
    void StartBoost(float duration);
    void JumpToEnvironment(int32_t environment);
    void EndBoost();
    void FinishBoost();
    void FinishBoostVisuals();
    void EndBoostByDistanceMultiplier(int32_t amount);
    void EndDistanceMultiplier();
    void StartProtection(float seconds);
    void SetProtectionTime(float seconds);
    void EndProtection();
    void StopProtection();
    void StartMagnet(float seconds);
    void EndMagnet();
    void StartHitShield(float seconds);
    void EndHitShield();
    void CancelHitShield();
    void StartStumbleGuard();
    // Kinds: 3 magnet, 4 boost, 7 protection (hit shield), 8 stumble guard.
    bool IsPowerUpActive(int32_t kind) const;
    // The same kinds, and -1 for all of them.
    void EndPowerUp(int32_t kind);
    bool IsProtected() const { return HasProtection || IsBoosted; }
    bool IsPowerUpBlocked() const;
    void StartBlink();
    void StopBlink();
    Ref<brisol::IEnumerator> Blink();
    Ref<brisol::IEnumerator> ProtectionEnd();
    void UpdateTimedStates(float dt);
    // Set-up: no timed state, no section, no fog.
    void ClearTimedStates();

    // The power meter (RunnerPowerMeter.cpp): charged by pickups, it
    // readies the character's power-up when full.
    void ChargePowerMeter(float amount);
    void SetPowerMeterCooldown(float seconds);
    bool IsPowerMeterCoolingDown() const;
    bool IsPowerMeterFull() const { return powerMeter >= static_cast<float>(powerMeterMaximum); }
    // Empties the meter; the selected character's power-up, or null.
    Ref<PowerUp> ResetPowerMeter();
    // Time runs at half speed for `seconds` of real time.
    void StartSlowTime(float seconds);

    // Fixed-speed sections, tunnel fog and white-out (RunnerSections.cpp,
    // RunnerFog.cpp).
    void EnterSection();
    void HitInSection();
    void ExitSection();
    void SteerInSection(float tilt, float dt);
    void StartWhiteOut(float fadeInTime, float holdTime);
    bool IsWhiteOutFull() const;
    void StartWhiteOutFadeOut(float seconds);
    // Ends the white-out by fading it out, hold or no hold.
    void ResetWhiteOut();
    void StartTunnelFogFadeOut();
    void UpdateTunnelFog(float dt);
    void UpdateWhiteOut(float dt);
    void ApplyFogTag(const std::string& tag);
    void ResetFog();
    // The screen overlay under the run's start-area parent, or null.
    Ref<ScreenOverlay> GetOverlay();

    // Not owned; the run controller sets it when it prepares the run.
    RunnerRunLink* run = nullptr;

    // Public state.
    Ref<OrvexEngine::Transform> CachedTransform;
    RunnerTrackPiece* CurrentPiece = nullptr;
    bool IsWaitingToStart = false;
    bool IsDead = false;
    bool IsGrounded = false;
    bool SnapsToGround = true;
    bool FallCheckSuppressed = false;
    bool IsFixedSpeed = false;
    bool HasHitShield = false;
    bool IsFalling = false;
    bool BlocksPowerUps = false;
    bool SectionEndSpawned = false;
    bool SectionFailed = false;
    bool HasLoopEffect = false;
    bool HasDistanceMultiplier = false;
    // Set when a power-up starts a long boost; cleared at set-up.
    bool IsLongBoost = false;
    // Special sequences completed in the run; the trigger handler raises it.
    int32_t SpecialSequenceCount = 0;
    float LateralInput = 0.0f;
    float PreviousLateralInput = 0.0f;
    float RunTime = 0.0f;
    float ClampedSpeed = 0.0f;
    Vector3 Velocity;
    Vector3 Push;
    Vector3 PathPoint;
    Vector3 Direction;
    Vector3 LastPosition;
    Vector3 StartPosition;
    int32_t Score = 0;
    int32_t RunCoins = 0;
    int32_t RunGems = 0;
    int32_t VideoRevivesLeft = kDefaultVideoRevives;
    // The environment numbers this run has entered, in order.
    std::vector<int32_t> EnvironmentsEntered;
    int32_t DeathCause = 0;
    bool IsSliding = false;
    bool IsJumping = false;
    bool IsStumbling = false;
    bool PendingStumble = false;
    float TimeSinceStumble = 0.0f;
    float SpeedAtDeath = 0.0f;
    // Counts revives: a death sequence still waiting when the runner is
    // revived ends there instead of stopping the revived runner.
    int32_t reviveCount = 0;
    // The runner is stopped only when its death sequence resumes: until then
    // a death started this life stands, and of sequences started one after
    // the other (cause 11 goes through) only the last goes on.
    bool deathPending = false;
    int32_t deathSequence = 0;
    bool HasProtection = false;
    bool IsStopped = false;
    bool IsBoosted = false;
    bool TurnLeftRequested = false;
    bool TurnRightRequested = false;
    bool HasTurnedOnPiece = false;
    int32_t RemainingCount = 0;
    int32_t PathNodeIndex = 0;
    RunnerSounds SoundSet;
    Ref<OrvexEngine::Animation> ModelAnimation;
    // The loaded character model, its rig component and the renderer that
    // carries the character's material.
    Ref<OrvexEngine::GameObject> characterModel;
    Ref<CharacterRig> modelRig;
    Ref<OrvexEngine::Renderer> modelRenderer;
    // Found on the runner at waking: its body collider and that collider's
    // centre then.
    Ref<OrvexEngine::SphereCollider> bodyCollider;
    Vector3 bodyCentre;
    // Raised by every colour fade; an older fade stops when it differs.
    int32_t colorFadeGeneration = 0;
    // The zone tags' flag: set inside the zone, cleared when leaving it.
    bool ZoneFlag = false;
    bool MagnetFlag = false;
    bool BoostFactorHigh = false;
    int32_t NextEnvironmentIndex = -1;
    float NextEnvironmentDistance = 0.0f;
    // The material the blink adds to the model's renderer.
    Ref<OrvexEngine::Material> flashMaterial;

    // Tuning (the scene's values override these).
    float gravity = 250.0f;
    float jumpSpeedMaximum = 2.0f;
    float jumpSpeedMinimum = 1.0f;
    float reviveMinimumSpeed = 12.0f;
    int32_t passedPiecesKept = 3;
    float baseLookAhead = 20.0f;
    float specialLookAhead = 45.0f;
    float slideTimePerSpeed = 0.07f;
    float stumbleWindow = 10.0f;
    float runAnimationSpeedLow = 0.75f;
    float runAnimationSpeedHigh = 1.0f;
    float minimumSpeed = 10.0f;
    float baseSpeed = 10.0f;
    int32_t scoreMultiplier = 1;
    int32_t coinValue = 1;

    // Working state shared by the runner's parts.
    float lookAhead = 20.0f;
    float height = 0.0f;
    float verticalSpeed = 0.0f;
    float jumpTime = 0.0f;
    bool arcJump = false;
    bool rising = false;
    bool jumpBuffered = false;
    float jumpDelay = 0.0f;
    bool jumpBlocked = false;
    float slideTime = 0.0f;
    float slideDuration = 0.0f;
    float stumbleTime = 0.0f;
    float stumbleDuration = 0.5f;
    float fallTimer = 0.0f;
    bool pushPending = false;
    bool raisedLimit = false;
    bool turnTowardPath = false;
    // Set when a junction was reached without a turn: the runner goes on
    // straight past the junction along the approach (into whatever stands
    // there) instead of walking the path round the corner.
    bool heldAtJunction = false;
    bool boostEnding = false;
    bool protectionShown = false;
    bool protectionEnding = false;
    bool guardAbsorbsStumble = false;
    bool firstStumbleRecorded = false;
    Vector3 targetPosition;
    std::vector<RunnerTrackPiece*> passedPieces;

    // Contact layers, looked up by name when the runner wakes (-1 where the
    // name is unknown); the jump-hazard layer is never looked up.
    int32_t gapLayerA = -1;
    int32_t gapLayerB = -1;
    int32_t deadlyLayer = -1;
    int32_t sideLayer = -1;
    int32_t jumpHazardLayer = -1;
    int32_t noOpLayer = -1;
    int32_t sectionLayer = -1;
    int32_t sectionHazardLayer = -1;
    int32_t lastTriggerLayer = -1;

    // The power meter.
    float powerMeter = 0.0f;
    int32_t powerMeterMaximum = 50;
    float powerMeterCooldownEnd = 0.0f;
    // Game seconds of slowed time left.
    float slowTimeLeft = 0.0f;

    // Timed states.
    float boostTime = 0.0f;
    float speedBeforeBoost = 0.0f;
    float protectionTime = 0.0f;
    bool magnetActive = false;
    float magnetTime = 0.0f;
    float shieldTime = 0.0f;
    bool guardActive = false;
    float guardTime = 0.0f;
    bool blinking = false;
    bool blinkRunning = false;
    float blinkTime = 0.0f;
    float blinkRate = 2.0f;

    // Fixed-speed section state.
    int32_t sectionHits = 0;
    float lastSectionHitTime = -1000.0f;
    int32_t sectionCounter = 0;
    float speedBeforeSection = 0.0f;
    int32_t sectionStartCoins = 0;
    int32_t sectionStartGems = 0;
    float lateralVelocity = 0.0f;
    float lateralOffset = 0.0f;
    float bankAngle = 0.0f;

    // Fog state.
    bool fogActive = false;
    int32_t fogDirection = 0;
    float fogFadeInTime = 0.5f;
    float fogFadeOutTime = 1.3f;
    float fogDensityTarget = 0.06f;
    bool whiteOutActive = false;
    int32_t whiteOutDirection = 0;
    bool whiteOutHold = false;
    bool whiteOutPieceEffect = false;
    float whiteOutHoldTime = 0.0f;
    float whiteOutFadeInTime = 1.0f;
    float whiteOutFadeOutTime = 1.0f;
    // Set once a fog box changed the fog: that fog is the runner's own too.
    bool fogTagged = false;

private:
    void FollowPath(float previousPathY, float dt);
    bool NextSegment(const std::vector<Vector3>*& points, Vector3& a, Vector3& d, float& length);
    // False at the end of the track.
    bool MoveToNextPiece();
    const std::vector<Vector3>& ActivePoints() const;
    void ExtendTrack(RunnerTrackPiece* piece, float remaining, int budgetA, int budgetB, int depth, int lane);
    void RecyclePassedPieces();
    void SpawnSectionEnd();
    void Land(bool& landedThisFrame);
    void FaceAlong(Vector3 a, Vector3 b);
    bool TurnAnimationAllowed() const;
    bool RequestAnimationAllowed(bool left);
    void PlayTurnGroup(int group);
    bool AnimationBlocksActions();
    Ref<brisol::IEnumerator> DeathSequence(int32_t cause, float delay);
    Ref<brisol::IEnumerator> StopAndPlayCaught();
    // Finishes at once: the death of a fall waits for nothing more.
    Ref<brisol::IEnumerator> NoWait();
    Ref<brisol::IEnumerator> ColorFade(OrvexEngine::Color target, float duration);
    Ref<brisol::IEnumerator> RiderActivation(Ref<OrvexEngine::GameObject> rider, bool active, float delay);
    Ref<OrvexEngine::Animation> RiderAnimation();
    // Through the audio manager, at pitch 1 and volume 1; nothing without one.
    void PlaySoundId(int32_t id);

    std::map<int, std::vector<std::string>> m_Groups;
    // The same clip names as script texts, made once: the animation is asked
    // by them every frame.
    std::map<int, std::vector<Ref<brisol::String>>> m_GroupTexts;
    // The group's first clip as a text; null for a group without clips.
    Ref<brisol::String> FirstClipText(int group) const;
};

// The runner's logger, shared by its parts.
const GameLogger& RunnerLog();
// Runs the piece-change handlers in subscription order.
void RaisePieceChanged(RunnerTrackPiece* previous, RunnerTrackPiece* current);
} // namespace Game
