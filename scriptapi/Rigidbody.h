#pragma once

#include "scriptapi/Component.h"
#include "scriptapi/Quaternion.h"
#include "scriptapi/Vector3.h"

namespace OrvexEngine
{

// A game object under the simulation; scripts move kinematic bodies.
class Rigidbody : public Component
{
    BRISOL_CLASS(Rigidbody, Component)

public:
    // Reached during the next physics step.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);
};

} // namespace OrvexEngine
