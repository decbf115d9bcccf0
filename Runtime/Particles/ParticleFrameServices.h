#pragma once

#include <cstdint>

// The time and quality values the particle update reads from the player,
// which installs the sources at start-up (it sits above this library).
struct ParticleFrameTime
{
    float deltaTime = 0.0f;       // the frame's scaled delta time
    float fixedDeltaTime = 0.02f; // the fixed step
    double currentTime = 0.0;     // game time, seconds
};

using ParticleFrameTimeSource = ParticleFrameTime (*)();
using ParticleRaycastBudgetSource = int32_t (*)();

void SetParticleFrameTimeSource(ParticleFrameTimeSource source);
void SetParticleRaycastBudgetSource(ParticleRaycastBudgetSource source);

// Without a source time stands still: no frame simulates anything.
ParticleFrameTime GetParticleFrameTime();
// The current quality level's world-collision ray budget; 0 without a source.
int32_t GetParticleRaycastBudget();
