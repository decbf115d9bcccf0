/*
 * Gives projectiles a point to aim at and passes a hit on as a message to its own object.
 */
#include "game/services/ShootableTarget.h"

#include "scriptapi/GameObject.h"
#include "scriptapi/Transform.h"

namespace Game
{
BRISOL_REGISTER(ShootableTarget, "Bilm", "Game")
void ShootableTarget::Bind(brisol::ClassBuilder<ShootableTarget>& c)
{
    c.Field("aimOffset", &ShootableTarget::aimOffset);
}

OrvexEngine::Vector3 ShootableTarget::AimPoint()
{
    // The offset is added along the world's axes and does not turn with the object.
    return get_transform()->get_position() + aimOffset;
}

void ShootableTarget::Hit()
{
    get_gameObject()->SendMessage(brisol::NewStringFromUTF8(kShotMessage),
                                  OrvexEngine::SendMessageOptions::DontRequireReceiver);
}
} // namespace Game
