#pragma once

// The files of a folder whose own name contains a text: how the game finds
// (and removes) what an interrupted download left in the persistent data
// folder. Only a file's name counts, never the folder's path, which may
// hold the text too (a home named after the game); folders and links are
// not files; an empty text names nothing.

#include <filesystem>
#include <string>
#include <vector>

namespace Game::PersistentFiles
{
std::vector<std::filesystem::path> FilesNamedWith(const std::string& folder, const std::string& text);
bool AnyFileNamedWith(const std::string& folder, const std::string& text);
} // namespace Game::PersistentFiles
