#pragma once

// The texts the pools name things by: the suffix pool objects carry, the
// engine's clone marker, and the messages sent to spawned and despawned
// instances (the method names the game's pooled scripts implement).

namespace ScriptLibs
{
inline constexpr const char* kPoolNameSuffix = "Pool";
inline constexpr const char* kCloneMarker = "(Clone)";
inline constexpr const char* kSpawnMessage = "OnSpawned";
inline constexpr const char* kDespawnMessage = "OnDespawned";
// Instances are numbered after their clone name: "Cube(Clone)001".
inline constexpr const char* kInstanceNumberFormat = "%03d";
} // namespace ScriptLibs
