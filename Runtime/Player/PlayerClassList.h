#pragma once

// The classes of the player library (time, input and settings managers), registered
// after the engine's own list and before the manager table is resolved.
#define ORVEX_REGISTERED_PLAYER_CLASSES(X) X(TimeManager) X(InputManager) X(PlayerSettings) X(QualitySettings)

void RegisterPlayerClasses();
