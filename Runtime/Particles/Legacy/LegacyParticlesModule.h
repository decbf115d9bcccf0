#pragma once

// Puts the legacy emitters into the frame: the player-loop slot and the pass
// after a scene load is integrated; the program's static module list calls it.
void RegisterModule_LegacyParticles();
