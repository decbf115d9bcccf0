#pragma once

// The files of the persistent data folder that a marker text names: markers
// are plain files whose own name carries the text. Only the name counts, so
// a folder whose path happens to hold the text (a home named after the
// game) does not make every file, saves included, a marker; folders and
// links are never markers, and an empty text names nothing.

#include <filesystem>
#include <string>
#include <vector>

namespace Game
{
std::vector<std::filesystem::path> FindHomeFilesNamed(const std::string& text);
// The same over any folder: its regular files whose own name holds the text.
std::vector<std::filesystem::path> FindFilesNamed(const std::string& folder, const std::string& text);
} // namespace Game
