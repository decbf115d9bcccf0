#pragma once

#include <cstdint>
#include <string>

class ArchiveStorageReader;
struct ArchiveNode;

inline constexpr uint32_t kArchiveNodeSerializedFile = 4;

// Where a bundle's files appear: "archive:/" and the prefix its first entry's
// path gives ("CAB-x/" for "CAB-x", "level/" for "BuildPlayer-x/level.s", else
// nothing).
std::string ArchiveMountPrefix(const ArchiveStorageReader& reader);
std::string ArchiveMountPoint(const ArchiveStorageReader& reader);

// An entry path a bundle may carry: its paths become mount prefixes and
// folder names, so ".." parts, a leading "/", backslashes and NULs are refused.
bool IsSafeArchiveEntryPath(const std::string& path);
