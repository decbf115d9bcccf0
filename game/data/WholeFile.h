#pragma once

// The game's one way of writing a file: the whole text goes to a temporary
// file beside it, is flushed to the device, then renamed over the old one, so
// a crash or a full disk leaves either the old file or the new one, never a
// part of either.

#include <string>

namespace Game
{
// False (and the old file unchanged) when any step fails; the reason in
// `error` when given.
bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string* error = nullptr);

// The path of the named file in the player's persistent data folder; empty
// when there is none, which every reader and writer takes as no file (a bare
// name would land in the working folder, or at the root).
std::string PersistentFilePath(const std::string& name);
} // namespace Game
