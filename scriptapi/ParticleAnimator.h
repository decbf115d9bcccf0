#pragma once

// OrvexEngine.ParticleAnimator: the script object of a legacy particle
// animator; its one member is a wrapper of the native component.

#include "scriptapi/Component.h"

namespace OrvexEngine
{

class ParticleAnimator : public Component
{
    BRISOL_CLASS(ParticleAnimator, Component)

public:
    void set_autodestruct(bool value);
};

} // namespace OrvexEngine
