/*
 * Implements the power-ups whose effect begins in Activate: coins, gems, score, and clearing the
 * track ahead. Each calls the base activation first and skips the runner's part if there is no
 * runner. Coins, gems and score end on their first KeepRunning; the clearing goes on as a
 * coroutine that sends its message to one track piece per frame.
 */
#include "game/gameplay/PowerUpTypes.h"

#include "game/gameplay/RunnerState.h"
#include "game/services/GameAudio.h"
#include "game/services/StateRegistry.h"
#include "scriptapi/Component.h"
#include "scriptapi/GameObject.h"

#include <utility>

namespace Game
{
namespace
{
constexpr int32_t kGemsSound = 32;
constexpr int32_t kClearAheadSound = 10;
constexpr int32_t kScoreSound = 12;
constexpr int32_t kGemsGained = 5;
constexpr int32_t kScoreGained = 1000;
constexpr float kClearDepth = 35.0f;

void PlaySound(int32_t id)
{
    if (const Ref<GameAudio> audio = GameAudio::get_Instance(); !audio.IsNull())
        audio->PlaySound(id, 1.0f, 1.0f);
}

// A power-up done at activation ends on its first frame.
bool EndAtOnce(PowerUp& powerUp)
{
    powerUp.Deactivate();
    return false;
}

// The track's pieces are components: the message reaches the piece's
// object and everything under it.
void SendClearing(RunnerTrackPiece* piece)
{
    // The cast gives null for a null piece or one that is not a component, and both are skipped.
    auto* component = dynamic_cast<OrvexEngine::Component*>(piece);
    if (component == nullptr)
        return;
    if (const Ref<OrvexEngine::GameObject> object = component->get_gameObject(); !object.IsNull())
        object->BroadcastMessage(brisol::NewStringFromUTF8(kClearAheadMessage),
                                 OrvexEngine::SendMessageOptions::DontRequireReceiver);
}
} // namespace

BRISOL_REGISTER(CoinsPowerUp, "Bilm", "Game")
void CoinsPowerUp::Bind(brisol::ClassBuilder<CoinsPowerUp>&) {}

void CoinsPowerUp::ctor()
{
    PowerUp::ctor();
    Value = 0.0;
    Price = 1000;
}

void CoinsPowerUp::Activate()
{
    PowerUp::Activate();
    // The cast drops the fraction, so a Value of 250.9 gives 250 coins; the 0 set in ctor gives
    // none.
    if (const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance(); !runner.IsNull())
        runner->AddCoins(static_cast<int32_t>(Value));
}

bool CoinsPowerUp::KeepRunning()
{
    return EndAtOnce(*this);
}

BRISOL_REGISTER(GemsPowerUp, "Bilm", "Game")
void GemsPowerUp::Bind(brisol::ClassBuilder<GemsPowerUp>&) {}

void GemsPowerUp::ctor()
{
    PowerUp::ctor();
    Value = 0.0;
    Price = 1000;
}

void GemsPowerUp::Activate()
{
    PowerUp::Activate();
    if (!StateRegistry::Instance().IsNull())
        Value = ApplyStacks(Value);
    if (const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance(); !runner.IsNull())
        runner->RunGems += kGemsGained;
    // Outside the runner test, so the sound is requested even when there was no runner to take the
    // gems.
    PlaySound(kGemsSound);
}

bool GemsPowerUp::KeepRunning()
{
    return EndAtOnce(*this);
}

BRISOL_REGISTER(ClearAheadPowerUp, "Bilm", "Game")
void ClearAheadPowerUp::Bind(brisol::ClassBuilder<ClearAheadPowerUp>&) {}

void ClearAheadPowerUp::ctor()
{
    PowerUp::ctor();
    Value = 0.0;
    Price = 1000;
}

void ClearAheadPowerUp::Activate()
{
    PowerUp::Activate();
    PlaySound(kClearAheadSound);
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    // The coroutine is started on the runner, so the walk does not depend on this power-up staying
    // active.
    if (!runner.IsNull())
        runner->StartCoroutine(ClearPieces(runner->CurrentPiece, kClearDepth, &SendClearing));
}

// Visits the start piece and those after it until their lengths add up to depth. With depth 35 and
// pieces of length 20, the total is 0 before the first and 20 before the second, then 40 stops the
// walk: two pieces are visited.
Ref<brisol::IEnumerator> ClearAheadPowerUp::ClearPieces(RunnerTrackPiece* start, float depth, PieceVisitor visit)
{
    float reached = 0.0f;
    // The guard ends a walk round a looped track of empty pieces.
    int guard = 4096;
    for (RunnerTrackPiece* piece = start; piece != nullptr && reached < depth && guard-- > 0;)
    {
        visit(piece);
        // A piece's length is never negative; a broken one still moves on.
        reached += piece->Length() > 0.0f ? piece->Length() : 0.0f;
        // Read before the yield, so the walk follows the link as it stood when this piece was
        // visited, even if the piece is relinked during the wait.
        RunnerTrackPiece* next = piece->Next();
        co_yield nullptr;
        piece = next;
    }
}

BRISOL_REGISTER(ScorePowerUp, "Bilm", "Game")
void ScorePowerUp::Bind(brisol::ClassBuilder<ScorePowerUp>&) {}

void ScorePowerUp::ctor()
{
    PowerUp::ctor();
    Value = 0.0;
    Price = 1000;
}

void ScorePowerUp::Activate()
{
    PowerUp::Activate();
    if (const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance(); !runner.IsNull())
        runner->AddScore(kScoreGained, false);
    PlaySound(kScoreSound);
}

bool ScorePowerUp::KeepRunning()
{
    return EndAtOnce(*this);
}
} // namespace Game
