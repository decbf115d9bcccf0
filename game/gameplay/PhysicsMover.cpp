/*
 * Gathers forces, turns them into speed and moves the transform in Integrate, which then empties
 * the force for the next step while the speeds carry over.
 */
#include "game/gameplay/PhysicsMover.h"

#include "scriptapi/Transform.h"

namespace Game
{
BRISOL_REGISTER(PhysicsMover, "Bilm", "Game")
void PhysicsMover::Bind(brisol::ClassBuilder<PhysicsMover>&) {}

void PhysicsMover::AddForce(float x, float y, float z)
{
    force = force + OrvexEngine::Vector3(x, y, z);
    hasForce = true;
}

void PhysicsMover::ClearForce()
{
    force = OrvexEngine::Vector3::zero;
    hasForce = false;
}

void PhysicsMover::Integrate(float dt)
{
    velocity.x += force.x * dt;
    velocity.z += force.z * dt;
    // Forces point up while verticalSpeed points down, hence the minus: from rest, force.y 10 over
    // 0.5 s gives -5, and the object rises 2.5 in that step.
    verticalSpeed -= force.y * dt;
    const OrvexEngine::Ref<OrvexEngine::Transform> own = get_transform();
    own->set_position(own->get_position() + OrvexEngine::Vector3(velocity.x, -verticalSpeed, velocity.z) * dt);
    ClearForce();
}

void PhysicsMover::SetHeight(float y)
{
    // Only the position changes; a falling object keeps its verticalSpeed.
    const OrvexEngine::Ref<OrvexEngine::Transform> own = get_transform();
    OrvexEngine::Vector3 position = own->get_position();
    position.y = y;
    own->set_position(position);
}

float PhysicsMover::Height()
{
    return get_transform()->get_position().y;
}
} // namespace Game
