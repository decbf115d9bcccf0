#pragma once
// A player's photo lives in one file in Documents named after the player id.
// Ids come from the service and may hold anything: "/" or ".." would leave
// the folder, NUL would cut the name short and a leading dot would hide the
// file, so those are written as "%XX" (and "%" itself, so that two ids never
// share a file).

#include <string>
#include <string_view>

namespace gamecentre
{
// The file name "<encoded id>.png".
std::string PhotoFileName(std::string_view playerId);
} // namespace gamecentre
