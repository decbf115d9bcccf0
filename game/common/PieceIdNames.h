#pragma once

// Piece ids written as text in game data (an environment's section-end
// pieces): the id's member name of the piece-id enumeration, which is its
// decimal number. Anything else is no piece id.

#include <cstdint>
#include <optional>
#include <string_view>

namespace Game
{
// The piece id `name` stands for; none for an empty name, a sign, spaces,
// any other character or a number beyond the id range.
std::optional<int32_t> PieceIdByName(std::string_view name);
} // namespace Game
