/*
 * Each Update turns the speed into a step for that frame: at speed 10 and a delta of 0.02 seconds
 * the object moves 0.2 units.
 */
#include "game/hud/ForwardMover.h"

#include "scriptapi/Time.h"
#include "scriptapi/Transform.h"

namespace Game
{
BRISOL_REGISTER(ForwardMover, "Bilm", "Game")
void ForwardMover::Bind(brisol::ClassBuilder<ForwardMover>& c)
{
    c.Field("speed", &ForwardMover::speed);
    c.Method<&ForwardMover::Update>("Update");
}

void ForwardMover::ctor()
{
    speed = 10.0f;
}

void ForwardMover::Update()
{
    get_transform()->Translate(OrvexEngine::Vector3::forward * (speed * OrvexEngine::Time::get_deltaTime()),
                               OrvexEngine::Space::World);
}
} // namespace Game
