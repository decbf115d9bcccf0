#pragma once

// The particle system class's places in the frame: the two player-loop
// slots and the pass after a scene load is integrated.
void InstallParticleHooks();
void RemoveParticleHooks();
