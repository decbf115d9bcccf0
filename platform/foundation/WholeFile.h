#pragma once

// The one way of writing a file that must survive: the whole text goes to a temporary
// file beside it (NAME.partial, the same for every write of NAME), is flushed
// to the device, then renamed over the old one and the folder synced, so a
// crash, a power cut or a full disk leaves either the old file or the new
// one, never a part of either, and at most one temporary file.

#include <string>

namespace foundation
{
// False when any step fails, the reason in `error` when given; the old file
// is unchanged unless only the folder's sync failed.
bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string* error = nullptr);
} // namespace foundation
