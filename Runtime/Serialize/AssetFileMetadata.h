#pragma once

#include "Runtime/Serialize/SerializedFileFormat.h"

#include <cstddef>
#include <cstdint>

// Where a metadata block comes from and what it is checked against.
struct AssetFileMetadataSource
{
    int32_t version = 0;
    uint32_t dataOffset = 0;   // added to every object's byte start
    uint32_t dataBound = 0;    // object data must end at or before it (relative to the read offset)
    bool swap = false;         // the block is in the other byte order
    uint32_t options = 0;      // the file's options (built-in resources skip the version check)
    const char* pathName = ""; // for messages
};

// Reads the metadata block [block, block + blockSize) into `metadata`. Every
// field is checked against the block's end and every count against the bytes
// left. Returns null on success, else the check that failed: the block is
// malformed, made for another build target, lists objects out of ascending
// local-id order or out of the data bound, or (without type trees) was written
// by another engine version.
const char* ReadAssetFileMetadata(SerializedFileMetadata& metadata, const uint8_t* block, size_t blockSize,
                                  const AssetFileMetadataSource& source);

// Whether a tree-less file with this version text may be read by this engine.
bool IsEngineVersionReadable(const std::string& versionText);
