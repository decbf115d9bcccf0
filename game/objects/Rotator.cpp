#include "game/objects/Rotator.h"

#include "scriptapi/Time.h"
#include "scriptapi/Transform.h"

#include <cmath>

namespace Game
{
BRISOL_REGISTER(Rotator, "Bilm", "Game")
void Rotator::Bind(brisol::ClassBuilder<Rotator>& c)
{
    c.Field("Speed", &Rotator::Speed);
    c.Field("Step", &Rotator::Step);
    c.Method<&Rotator::Update>("Update");
}

void Rotator::ctor()
{
    Speed = OrvexEngine::Vector3(0.0f, 0.0f, 1.0f);
}

// A speed that is no number (or overflows in a long frame) would turn the
// transform into no rotation at all, for good: such a frame does not turn.
void Rotator::Update()
{
    Step = Speed * OrvexEngine::Time::get_deltaTime();
    if (!std::isfinite(Step.x) || !std::isfinite(Step.y) || !std::isfinite(Step.z))
        return;
    get_transform()->Rotate(Step);
}
} // namespace Game
