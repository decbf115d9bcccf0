#pragma once

#include <cstdint>
#include <string>

class AssetBundle;

// Loads the bundle archive at the offset of the file on the calling thread;
// a wrong CRC (0 checks nothing) or any other failure logs its message and
// gives null.
AssetBundle* LoadAssetBundleFromFile(const std::string& path, uint32_t crc, uint64_t offset);
