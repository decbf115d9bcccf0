#pragma once

// Puts the written data files into the data folder: as files of their own, or
// packed into the player data archive.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// False after a message on standard error. Either form removes what the other
// form left there, so the folder never holds two different versions.
bool WriteDataFolder(const std::map<std::string, std::vector<uint8_t>>& files, const std::string& dataFolder,
                     bool archive);

// Writes the files as one asset-bundle archive, `firstFile` first (it holds
// the AssetBundle), every file marked as a serialized file; its blocks are
// LZ4 chunks or, without compression, one stored chunk series.
bool WriteAssetBundle(const std::map<std::string, std::vector<uint8_t>>& files, const std::string& firstFile,
                      const std::string& path, bool compress);
