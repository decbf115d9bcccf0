#include "game/objects/BonusFlight.h"

#include "game/gameplay/PooledPickup.h"
#include "game/objects/PickupRunner.h"
#include "game/track/TrackPiece.h"
#include "platform/brisol/New.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Object.h"
#include "scriptapi/Time.h"

namespace Game::BonusFlight
{
namespace
{
using brisol::Ref;
using OrvexEngine::Vector3;

bool Alive(const Ref<OrvexEngine::Object>& object)
{
    return OrvexEngine::Object::op_Implicit(object);
}

// Still this flight's to steer: not collected (a gem then flies its own
// way) and still on its piece, which sends it back to the pool with itself
// and from there it may be handed out for somewhere else.
bool StillFlying(const Ref<PooledPickup>& pickup, const Ref<TrackPiece>& holder)
{
    return !pickup->IsCollected && Alive(holder) && !holder->Pickups.IsNull() && holder->Pickups->Contains(pickup);
}

// Each step tests the pickup, its piece and the runner anew: any may be gone.
Ref<brisol::IEnumerator> Fly(Ref<PooledPickup> pickup, Ref<PlayerCharacter> runner, Ref<TrackPiece> holder)
{
    bool seenActive = false;
    while (Alive(pickup) && Alive(runner) && StillFlying(pickup, holder))
    {
        const Ref<OrvexEngine::Transform> moved = pickup->get_transform();
        const Vector3 target = runner->get_transform()->get_position();
        if (moved->get_position() == target)
            co_return;
        const bool active = pickup->get_gameObject()->get_activeSelf();
        if (!active && seenActive)
            co_return;
        seenActive = seenActive || active;
        moved->set_position(
            Vector3::MoveTowards(moved->get_position(), target, kSpeed * OrvexEngine::Time::get_deltaTime()));
        co_yield nullptr;
    }
}
} // namespace

int32_t KindForDraw(float draw, float firstChance, float secondChance)
{
    if (draw < firstChance)
        return PooledPickup::kGemKind;
    if (draw < secondChance)
        return PooledPickup::kCoinBagKind;
    return -1;
}

Ref<brisol::IEnumerator> Start(int32_t kind, Vector3 from)
{
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    if (!Alive(runner))
        return nullptr;
    const Ref<TrackPiece> holder = PickupRunner::PieceAhead(runner, 2);
    const Ref<PooledPickup> pickup = PooledPickup::Spawn(kind);
    if (pickup.IsNull())
        return nullptr;
    if (holder.IsNull())
    {
        // No piece would ever send it back: it returns at once.
        pickup->Despawn();
        return nullptr;
    }
    if (holder->Pickups.IsNull())
        holder->Pickups = brisol::New<TrackPiece::PickupList>();
    holder->Pickups->Add(pickup);
    pickup->get_transform()->set_position(from);
    return Fly(pickup, runner, holder);
}
} // namespace Game::BonusFlight
