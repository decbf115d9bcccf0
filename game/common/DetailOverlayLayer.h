#pragma once

// The layer a piece's named detail renderers ("DetailOverlay" objects) move
// to when the proximity material switch finds them. The game's tag manager
// (content/globalgamemanagers.objects) writes the same name and number as a
// literal, and a scene test holds the two together.

#include <cstdint>

namespace Game
{
inline constexpr char kDetailOverlayLayerName[] = "DetailOverlay";
inline constexpr int32_t kDetailOverlayLayer = 26;
} // namespace Game
