#pragma once

#include "Runtime/Serialize/TypeTree.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The serialized file: a 20-byte header (four big-endian words and the byte
// order), a metadata block describing the stored objects, and their data.
//
//   version 9 on:   header | metadata | ... data (from the data offset)
//   below 9:        header | data ... | byte order + metadata (the last
//                   metadata-size bytes of the file)
//
// Inside the metadata and the objects' data every multi-byte value is in the
// file's byte order.

inline constexpr uint32_t kSerializedFileHeaderSize = 20;
// The newest format this engine reads, and the one its writer produces.
inline constexpr int32_t kSerializedFileCurrentVersion = 15;

// Results of opening a file.
inline constexpr int kSerializedFileOpenSuccess = 0;
inline constexpr int kSerializedFileOpenTooNew = 1;
inline constexpr int kSerializedFileOpenInvalid = -1;

// Options of a file: the loader's options, always with kSerializedFileAlwaysOption.
inline constexpr uint32_t kSerializedFileAlwaysOption = 0x100;
// Built-in resources files are read whatever engine wrote them.
inline constexpr uint32_t kBuiltinResourcesFileOption = 0x1000000;

// Format versions where fields appear or change.
inline constexpr int32_t kFirstVersionWithExternalIdentifiers = 5;
inline constexpr int32_t kFirstVersionWithExternalPrefix = 6;
inline constexpr int32_t kFirstVersionWithEngineVersion = 7;
inline constexpr int32_t kFirstVersionWithTargetPlatform = 8;
inline constexpr int32_t kFirstVersionWithLeadingMetadata = 9;
inline constexpr int32_t kFirstVersionWithScriptTypeTable = 11;
inline constexpr int32_t kFirstVersionWithTypeRecords = 13;
inline constexpr int32_t kFirstVersionWith64BitLocalIDs = 14;
inline constexpr int32_t kFirstVersionWithStrippedFlag = 15;

// Class ids the reader knows by number.
inline constexpr int32_t kMonoBehaviourClassID = 114;

// One object's entry in the object table.
struct SerializedObjectInfo
{
    uint32_t byteStart = 0; // relative to the read offset: the data offset is already added
    uint32_t byteSize = 0;
    int32_t typeID = 0; // key into the types; compared as signed
    int16_t classID = 0;
    int16_t scriptTypeIndex = -1; // into the script types; -1 for none
    uint8_t stripped = 0;
};

// Layout comparison of a stored type with the class as it is now.
enum SerializedTypeLayoutState : int32_t
{
    kLayoutNotCompared = -1,
    kLayoutEqual = 0,
    kLayoutDifferent = 1,
};

struct SerializedType
{
    uint32_t scriptIDHash[4] = {0, 0, 0, 0};
    uint32_t oldTypeHash[4] = {0, 0, 0, 0};
    std::unique_ptr<TypeTree> typeTree; // null when the file stores none
    int32_t layoutState = kLayoutNotCompared;
};

// The script a script component's entry names: (local file id, local id).
struct ScriptTypeRef
{
    int32_t localFileID = 0;
    int64_t localID = 0;

    bool operator==(const ScriptTypeRef&) const = default;
};

// A file the references of this file point into; local file id n > 0 is
// external n - 1.
struct ExternalFileRef
{
    std::string pathName;
    int32_t type = 0;
    uint32_t identifier[4] = {0, 0, 0, 0};
};

// Everything the metadata block describes.
struct SerializedFileMetadata
{
    std::string engineVersion;
    int32_t targetPlatform = -2; // -2 until read; files below version 8 have none
    bool hasTypeTrees = false;
    std::map<int32_t, SerializedType> types;
    // In file order, which is ascending by local id.
    std::vector<std::pair<int64_t, SerializedObjectInfo>> objects;
    std::vector<ScriptTypeRef> scriptTypes;
    std::vector<ExternalFileRef> externals;
};
