#pragma once

#include <string>

// Creates the folder and every missing parent. True for an empty path, an
// existing folder, or once everything is made; false when a file stands in
// the way or a creation fails.
bool CreateDirectoryRecursive(const std::string& path);

// Makes a new folder named `basePath` followed directly by a fresh identifier's
// text, trying up to `tries` identifiers. Returns its path, or empty after the
// last failed try (nothing is created with 0 tries).
std::string CreateUniqueTemporaryDirectory(const std::string& basePath, int tries);

// The local file system's application folder (the bundle root).
std::string GetApplicationFolder();
