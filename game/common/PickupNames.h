#pragma once

// The names the pickups, the prefab loaders and the content share: the
// pickup pool, the layers of pickups in the world and of a gem flying to the
// HUD, and the loaders the game finds by name.

namespace Game
{
inline constexpr char kPickupPoolName[] = "Pickups";
inline constexpr char kPickupWorldLayerName[] = "Pickups";
inline constexpr char kPickupHudLayerName[] = "HUD";
// The loader of the world's props and the one of the game-service effects.
inline constexpr char kPropLoaderName[] = "PropLoader";
inline constexpr char kEffectLoaderName[] = "EffectLoader";
} // namespace Game
