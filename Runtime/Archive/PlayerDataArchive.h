#pragma once

class FileSystem;

// The name of the player data archive inside the data folder.
inline constexpr const char kPlayerDataArchiveName[] = "data.orvex3d";

// Mounts the archive at `archivePath` so that every path under `mountPoint`
// is looked up in the archive first and in the local files second. A missing
// archive changes nothing, silently; an unreadable one is reported on the
// console and changes nothing either.
void MountPlayerDataArchive(FileSystem& fileSystem, const char* mountPoint, const char* archivePath);
