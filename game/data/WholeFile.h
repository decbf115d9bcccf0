#pragma once

// The game writes its files whole (platform/foundation/WholeFile.h), so a
// crash mid-write leaves the old file or the new one, never a part of either.

#include "platform/foundation/WholeFile.h"

#include <string>

namespace Game
{
using foundation::WriteWholeFile;

// The path of the named file in the player's persistent data folder; empty
// when there is none, which every reader and writer takes as no file (a bare
// name would land in the working folder, or at the root).
std::string PersistentFilePath(const std::string& name);
} // namespace Game
