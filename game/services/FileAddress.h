#pragma once

// The file:// address of a local file, as the engine's downloads read it
// back: the path made absolute against the working folder (an address has
// no relative form), its folder links and ".." resolved as the system
// opens it, and every byte outside a path's plain characters
// percent-encoded, so a folder name with a space, "%", "?" or "#" survives.

#include <string>

namespace Game
{
std::string FileAddressOf(const std::string& path);
} // namespace Game
