#pragma once

// WorldAmbience: the world's ambient sound, the scene object the run
// controller holds; an offer that stops the game silences it.

namespace Game::WorldAmbience
{
// Stops the ambient object's audio source; nothing without one.
void StopSound();
} // namespace Game::WorldAmbience
