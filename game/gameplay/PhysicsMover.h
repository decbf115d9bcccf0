#pragma once

// PhysicsMover: simple motion for props. Forces added during a frame and a
// downward speed move the object in one integration step; subclasses hear
// of a landing through OnLanded.

#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Vector3.h"

namespace Game
{
class PhysicsMover : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(PhysicsMover, OrvexEngine::MonoBehaviour)

public:
    void AddForce(float x, float y, float z);
    void ClearForce();
    // Moves the object by the frame's forces and its downward speed, then
    // clears the forces.
    void Integrate(float dt);
    // The object at height y, x and z kept.
    void SetHeight(float y);
    float Height();
    virtual void OnLanded() {}

    OrvexEngine::Vector3 force;
    bool hasForce = false;
    // Sideways and forward speed gathered from the forces.
    OrvexEngine::Vector3 velocity;
    // Downward speed: positive falls.
    float verticalSpeed = 0.0f;
};
} // namespace Game
