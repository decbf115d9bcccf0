#pragma once

#include "Runtime/Modules/ModuleInterfaces.h"

// What the player loop asks of the particle module: completing the frame's
// particle jobs before anything reads particles. Null without the module.
class IParticleSystem
{
public:
    virtual ~IParticleSystem() = default;
    virtual void SyncJobs() = 0;
};
