#pragma once

// The text of one of the game's resource text assets (a path under a
// Resources folder, without extension), the way the tables are shipped.

#include "platform/brisol/String.h"

namespace Game
{
// Null when the resources hold no text asset of that name.
brisol::Ref<brisol::String> LoadResourceText(const char* name);
} // namespace Game
