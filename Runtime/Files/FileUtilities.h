#pragma once

#include "Runtime/Strings/EngineString.h"

#include <cstdint>
#include <set>
#include <string>

// Path-level conveniences over the virtual file system. Functions documented as
// "absolute" resolve the path against the current directory first; the others
// bind the path as given. All answer false, 0 or empty on failure, a path too
// long for the file system included.

// The absolute form of the path; empty when no file system exists.
std::string ResolveFilePath(const char* path);
bool IsAbsoluteFilePath(const char* path);

// Absolute. Exists and is a directory.
bool IsDirectoryCreated(const char* path);
// Absolute. Exists and is not a directory.
bool FileExists(const char* path);
// Absolute. True when the directory exists afterwards; parents are not made
// (CreateDirectoryRecursive does that). An existing file answers false.
bool CreateDirectory(const char* path);
bool DeleteFileOrDirectoryRecursive(const char* path);

// The direct contents of the folder, filtered by FileEnumerationFlags, added
// to `out` (sorted, without duplicates). False when the folder cannot be listed.
bool GetFolderContentsAtPath(const char* path, uint32_t flags, std::set<std::string>& out);

// The whole file. On failure `out` is empty, except that a file that cannot be
// opened leaves it untouched.
bool ReadStringFromFile(EngineString& out, const char* path);
// Creates or truncates the file and writes the bytes. True only when every
// byte was written and the file was closed cleanly.
bool WriteBytesToFile(const void* data, uint64_t size, const char* path);
// size bytes from the position into buffer; true only when all of them were read.
bool ReadFromFile(const char* path, void* buffer, uint64_t position, uint64_t size);

uint64_t GetFileLength(const char* path);
bool SetFileFlags(const char* path, uint32_t mask, uint32_t values);
bool IsFileOrDirectoryInUse(const char* path);
void SetCurrentDirectoryPath(const char* path);
