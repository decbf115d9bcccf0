/*
 * Keeps what the rest of the game shares about the runner: the instance, the piece-change
 * handlers, the logger and the run's score, coins and gems. Bind makes fields and methods
 * reachable by name, ctor sets two defaults, and Awake publishes the instance before it gathers
 * the components. Handlers registered through AddPieceChanged are called by RaisePieceChanged when
 * SetCurrentPiece moves to another piece. The three Add methods ignore amounts below one, so they
 * cannot be used to take anything away.
 */
#include "game/gameplay/RunnerState.h"

#include "game/data/StatTracker.h"
#include "game/objects/HudCounters.h"
#include "game/objects/RunScreens.h"
#include "game/services/GameAudio.h"
#include "game/track/TrackPiece.h"
#include "game/track/TrackPieceRunnerLink.h"
#include "platform/brisol/ClassStatics.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

namespace Game
{
namespace
{
// The id is what a handler is found by again, so handlers themselves are not compared.
struct PieceChangedEntry
{
    int id;
    PlayerCharacter::PieceChangedHandler handler;
};

brisol::ClassStatic<Ref<PlayerCharacter>> s_Instance;
brisol::ClassStatic<std::vector<PieceChangedEntry>> s_PieceChanged;
brisol::ClassStatic<int> s_NextHandlerId;
brisol::ClassStatic<std::shared_ptr<GameLogger>> s_Logger;
} // namespace

BRISOL_REGISTER(PlayerCharacter, "Bilm", "Game")
void PlayerCharacter::Bind(brisol::ClassBuilder<PlayerCharacter>& c)
{
    // The strings are the names by which members are found at run time. A member can be renamed in
    // C++ as long as its string stays; a changed string breaks callers that use the name.
    c.Field("gravity", &PlayerCharacter::gravity);
    c.Field("jumpSpeedMaximum", &PlayerCharacter::jumpSpeedMaximum);
    c.Field("jumpSpeedMinimum", &PlayerCharacter::jumpSpeedMinimum);
    c.Field("reviveMinimumSpeed", &PlayerCharacter::reviveMinimumSpeed);
    c.Field("passedPiecesKept", &PlayerCharacter::passedPiecesKept);
    c.Field("baseLookAhead", &PlayerCharacter::baseLookAhead);
    c.Field("specialLookAhead", &PlayerCharacter::specialLookAhead);
    c.Field("slideTimePerSpeed", &PlayerCharacter::slideTimePerSpeed);
    c.Field("stumbleWindow", &PlayerCharacter::stumbleWindow);
    c.Field("runAnimationSpeedLow", &PlayerCharacter::runAnimationSpeedLow);
    c.Field("runAnimationSpeedHigh", &PlayerCharacter::runAnimationSpeedHigh);
    c.Field("minimumSpeed", &PlayerCharacter::minimumSpeed);
    c.Field("baseSpeed", &PlayerCharacter::baseSpeed);
    // The engine's trigger message: the track objects' trigger boxes.
    c.Method<&PlayerCharacter::OnTriggerEnter>("OnTriggerEnter");
    c.Method<&PlayerCharacter::get_IsWaitingToStart>("get_IsWaitingToStart");
    c.Method<&PlayerCharacter::get_IsDead>("get_IsDead");
    c.Method<&PlayerCharacter::get_IsBoosted>("get_IsBoosted");
    c.Method<&PlayerCharacter::get_HasDistanceMultiplier>("get_HasDistanceMultiplier");
    c.Method<&PlayerCharacter::get_HasLoopEffect>("get_HasLoopEffect");
    // The audio's name for the looping power-up effect.
    c.Method<&PlayerCharacter::get_HasLoopEffect>("get_AuxLoopFlag");
    c.Method<&PlayerCharacter::get_Score>("get_Score");
    c.Method<&PlayerCharacter::get_IsLongBoost>("get_IsLongBoost");
    c.Method<&PlayerCharacter::get_SpecialSequenceCount>("get_SpecialSequenceCount");
    c.Method<&PlayerCharacter::get_CurrentPiece>("get_CurrentPiece");
    c.Method<&PlayerCharacter::GetBoostRemaining>("GetBoostRemaining");
    // Scene references of the timed states and sections.
    c.Field("modelRenderer", &PlayerCharacter::modelRenderer);
    c.Field("flashMaterial", &PlayerCharacter::flashMaterial);
    // Delayed calls and coroutines started by name.
    c.Method<&PlayerCharacter::FinishBoost>("FinishBoost");
    c.Method<&PlayerCharacter::FinishBoostVisuals>("FinishBoostVisuals");
    c.Method<&PlayerCharacter::ProtectionEnd>("ProtectionEnd");
    c.Method<&PlayerCharacter::Blink>("Blink");
    // What pickups and hazards ask of the runner by name.
    c.Method<&PlayerCharacter::IsPowerUpActive>("IsPowerUpActive");
    c.Method<&PlayerCharacter::StartMagnet>("StartMagnet");
    c.Method<&PlayerCharacter::StartBoost>("StartBoost");
    c.Method<&PlayerCharacter::StartHitShield>("StartHitShield");
    c.Method<&PlayerCharacter::EndHitShield>("EndHitShield");
    c.Method<&PlayerCharacter::AddGems>("AddGems");
    c.Method<&PlayerCharacter::get_VideoRevivesLeft>("get_VideoRevivesLeft");
    c.Method<&PlayerCharacter::UseVideoRevive>("UseVideoRevive");
    c.Method<&PlayerCharacter::ChargePowerMeter>("ChargePowerMeter");
    // What the environment switch and its key banner ask of the runner by
    // name.
    c.Method<&PlayerCharacter::StartWhiteOut>("StartWhiteOut");
    c.Method<&PlayerCharacter::ResetWhiteOut>("ResetWhiteOut");
    c.Method<&PlayerCharacter::StartTunnelFogFadeOut>("StartTunnelFogFadeOut");
    c.Method<&PlayerCharacter::JumpToEnvironment>("JumpToEnvironment");
}

// The logger is made on first use, so free functions and code that runs before Awake can log too.
// The reference stays good while s_Logger holds the object.
const GameLogger& RunnerLog()
{
    if (!*s_Logger)
        s_Logger = std::make_shared<GameLogger>("PlayerCharacter");
    return **s_Logger;
}

// Holds no runner until Awake has run; the Awake of another runner replaces the one stored.
Ref<PlayerCharacter> PlayerCharacter::get_Instance()
{
    return *s_Instance;
}

// The caller has to keep the returned id, as it is the only way to remove the handler again. The
// counter only goes up, so a removed handler's id is not handed to the next one.
int PlayerCharacter::AddPieceChanged(PieceChangedHandler handler)
{
    const int id = ++*s_NextHandlerId;
    s_PieceChanged->push_back({id, std::move(handler)});
    return id;
}

// An id that is not in the list removes nothing.
void PlayerCharacter::RemovePieceChanged(int id)
{
    std::erase_if(*s_PieceChanged, [id](const PieceChangedEntry& entry) { return entry.id == id; });
}

// The runner works with RunnerTrackPiece pointers, while callers by name get the TrackPiece that
// the link finds for it.
Ref<TrackPiece> PlayerCharacter::get_CurrentPiece() const
{
    return Ref<TrackPiece>(TrackPieceRunnerLink::PieceOf(CurrentPiece));
}

void PlayerCharacter::ctor()
{
    SnapsToGround = true;
    stumbleDuration = 0.5f;
}

void PlayerCharacter::Awake()
{
    s_Instance = Ref<PlayerCharacter>(this);
    CachedTransform = get_transform();
    BuildAnimationGroups();
    bodyCollider = GetComponent<OrvexEngine::SphereCollider>();
    // Without a sphere collider bodyCentre keeps the value it had.
    if (bodyCollider)
        bodyCentre = bodyCollider->get_center();
    LookUpContactLayers();
}

// With raw set the points count as they are, otherwise times scoreMultiplier: 1000 points at a
// multiplier of 3 add 3000.
void PlayerCharacter::AddScore(int32_t points, bool raw)
{
    if (points <= 0)
        return;
    // Held at the int range: a long run with a large multiplier must not
    // wrap its score round to a negative one.
    const auto saturated = [](int64_t value)
    { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); };
    // The product is formed in 64 bits and only then narrowed. 2000 points at a multiplier of
    // 2000000 make 4000000000, which is held at 2147483647.
    const int32_t added = saturated(raw ? points : int64_t{points} * scoreMultiplier);
    Score = saturated(int64_t{Score} + added);
    // Gets the points added, not the change in Score. With Score at 2147483000, adding 1000 stops
    // it at 2147483647, yet the statistic still grows by 1000.
    StatTracker::AddStat(2, static_cast<float>(added));
}

// Each coin is worth coinValue, so 3 coins at a value of 2 raise both the run's total and the
// statistic by 6.
void PlayerCharacter::AddCoins(int32_t count)
{
    if (count < 1)
        return;
    RunCoins += count * coinValue;
    StatTracker::AddStat(0, static_cast<float>(count * coinValue));
    // The display is given the new total, not the increase. Without counters the coins still
    // count.
    if (const Ref<HudCounters> counters = RunScreens::Counters(); OrvexEngine::Object::op_Implicit(counters))
        counters->set_Coins(RunCoins);
    if (const Ref<GameAudio> audio = GameAudio::get_Instance(); OrvexEngine::Object::op_Implicit(audio))
        audio->PlayCountTick(true);
}

// Gems count one for one, and unlike coins they add to no statistic here and play no sound.
void PlayerCharacter::AddGems(int32_t count)
{
    if (count < 1)
        return;
    RunGems += count;
    if (const Ref<HudCounters> counters = RunScreens::Counters(); OrvexEngine::Object::op_Implicit(counters))
        counters->SetGems(RunGems);
}

// Raised after the new piece was told it is entered; a handler may remove
// itself, so the chain is copied first.
void RaisePieceChanged(RunnerTrackPiece* previous, RunnerTrackPiece* current)
{
    if (s_PieceChanged->empty())
        return;
    // Handlers may change the list while the copy is being walked. One removed during the round is
    // still called if its turn is yet to come, and one added waits for the next piece change.
    const std::vector<PieceChangedEntry> chain = *s_PieceChanged;
    // For the first piece of a run previous is null, so handlers have to allow for that.
    // SetCurrentPiece recycles passed pieces only after this call, so a previous piece has not yet
    // been queued for its pool.
    for (const PieceChangedEntry& entry : chain)
        entry.handler(previous, current);
}
} // namespace Game
