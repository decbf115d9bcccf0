#pragma once

// OrvexEngine.ParticleEmitter: the script object of a legacy particle
// emitter; both members are wrappers of the native component.

#include "scriptapi/Component.h"

#include <cstdint>

namespace OrvexEngine
{

class ParticleEmitter : public Component
{
    BRISOL_CLASS(ParticleEmitter, Component)

public:
    void set_emit(bool value);
    int32_t get_particleCount();
};

} // namespace OrvexEngine
