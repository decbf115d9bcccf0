#pragma once

// The classes the player starts with beyond the engine's own list (time,
// input, build, graphics and quality settings and the other global managers
// the first load step reads), registered after the engine's list and before
// the manager table is resolved.
#define ORVEX_REGISTERED_PLAYER_CLASSES(X)                                                                   \
    X(TimeManager)                                                                                           \
    X(InputManager)                                                                                          \
    X(PlayerSettings)                                                                                        \
    X(QualitySettings)                                                                                       \
    X(BuildSettings)                                                                                         \
    X(GraphicsSettings)                                                                                      \
    X(RuntimeInitializeOnLoadManager)                                                                        \
    X(ResourceManager)                                                                                       \
    X(AssetBundle)

void RegisterPlayerClasses();
