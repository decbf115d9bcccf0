#include "Runtime/Serialize/AssetFileMetadata.h"

#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Serialize/MetadataCursor.h"
#include "Runtime/Serialize/TypeTreeFormat.h"
#include "Runtime/Utilities/EngineLiterals.h"
#include "Runtime/Utilities/FormatString.h"

namespace
{
// The smallest stored form of each table entry, which bounds every count by
// the bytes left before anything is reserved.
constexpr size_t kMinimumTypeRecordSize = 4;
constexpr size_t kMinimumExternalSize = 1;

size_t MinimumObjectEntrySize(int32_t version)
{
    // local id, byte start, byte size, type id, class id, reserved or script-type index
    return (version >= kFirstVersionWith64BitLocalIDs ? 8 : 4) + 4 + 4 + 4 + 2 + 2;
}

size_t MinimumScriptTypeSize(int32_t version)
{
    return version >= kFirstVersionWith64BitLocalIDs ? 12 : 8;
}

constexpr const char* kTypesPastEnd = "a type record runs past the metadata block";
constexpr const char* kObjectPastEnd = "an object entry runs past the metadata block";

bool ReadLocalID(MetadataCursor& cursor, int32_t version, int64_t& localID)
{
    if (version >= kFirstVersionWith64BitLocalIDs)
        return cursor.AlignFromBlockStart() && cursor.Read(localID);
    int32_t narrow;
    if (!cursor.Read(narrow))
        return false;
    localID = narrow;
    return true;
}

bool ReadTypeTreeOf(SerializedType& type, MetadataCursor& cursor, int32_t version)
{
    // A tree that fails to read is dropped with the type.
    auto tree = std::make_unique<TypeTree>(kMemTypeTree);
    if (!ReadTypeTree(*tree, cursor.Cursor(), cursor.End(), version, cursor.IsSwapped()))
        return false;
    type.typeTree = std::move(tree);
    return true;
}

const char* ReadTypes(SerializedFileMetadata& metadata, MetadataCursor& cursor, int32_t version)
{
    int32_t count;
    if (version >= kFirstVersionWithTypeRecords)
    {
        uint8_t hasTypeTrees;
        if (!cursor.Read(hasTypeTrees))
            return kTypesPastEnd;
        if (!cursor.ReadCount(count, kMinimumTypeRecordSize))
            return "the type count is negative or larger than the bytes left";
        metadata.hasTypeTrees = hasTypeTrees == 1;
        for (int32_t i = 0; i < count; ++i)
        {
            int32_t typeID;
            SerializedType type;
            if (!cursor.Read(typeID) || (typeID < 0 && !cursor.ReadWords(type.scriptIDHash)) ||
                !cursor.ReadWords(type.oldTypeHash))
                return kTypesPastEnd;
            if (metadata.hasTypeTrees && !ReadTypeTreeOf(type, cursor, version))
                return "a type tree is malformed";
            metadata.types[typeID] = std::move(type);
        }
        return nullptr;
    }

    if (!cursor.ReadCount(count, kMinimumTypeRecordSize))
        return "the type count is negative or larger than the bytes left";
    metadata.hasTypeTrees = count > 0;
    for (int32_t i = 0; i < count; ++i)
    {
        int32_t classID;
        SerializedType type;
        if (!cursor.Read(classID))
            return kTypesPastEnd;
        if (!ReadTypeTreeOf(type, cursor, version))
            return "a type tree is malformed";
        metadata.types[classID] = std::move(type);
    }
    return nullptr;
}

const char* ReadObjectEntry(MetadataCursor& cursor, const AssetFileMetadataSource& source, int64_t& localID,
                            SerializedObjectInfo& info)
{
    const int32_t version = source.version;
    uint32_t typeID;
    uint16_t reserved;
    if (!ReadLocalID(cursor, version, localID) || !cursor.Read(info.byteStart) ||
        !cursor.Read(info.byteSize) || !cursor.Read(typeID) || !cursor.Read(info.classID))
        return kObjectPastEnd;
    info.typeID = static_cast<int32_t>(typeID);
    if (version >= kFirstVersionWithScriptTypeTable ? !cursor.Read(info.scriptTypeIndex)
                                                    : !cursor.Read(reserved))
        return kObjectPastEnd;
    if (version >= kFirstVersionWithStrippedFlag && !cursor.Read(info.stripped))
        return kObjectPastEnd;

    const uint64_t start = uint64_t(info.byteStart) + source.dataOffset;
    if (start > UINT32_MAX || start + info.byteSize > UINT32_MAX || start + info.byteSize > source.dataBound)
        return "an object's data range overflows or runs past the data bound";
    info.byteStart = static_cast<uint32_t>(start);
    return nullptr;
}

const char* ReadObjects(SerializedFileMetadata& metadata, MetadataCursor& cursor,
                        const AssetFileMetadataSource& source)
{
    int32_t count;
    if (!cursor.ReadCount(count, MinimumObjectEntrySize(source.version)))
        return "the object count is negative or larger than the bytes left";
    metadata.objects.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
    {
        int64_t localID;
        SerializedObjectInfo info;
        if (const char* failure = ReadObjectEntry(cursor, source, localID, info))
            return failure;
        // Objects are found by binary search, so the table must ascend strictly.
        if (!metadata.objects.empty() && localID <= metadata.objects.back().first)
            return "the object table does not ascend strictly by local id";
        metadata.objects.emplace_back(localID, info);
    }
    return nullptr;
}

const char* ReadScriptTypes(SerializedFileMetadata& metadata, MetadataCursor& cursor, int32_t version)
{
    int32_t count;
    if (!cursor.ReadCount(count, MinimumScriptTypeSize(version)))
        return "the script-type count is negative or larger than the bytes left";
    metadata.scriptTypes.resize(static_cast<size_t>(count));
    for (ScriptTypeRef& script : metadata.scriptTypes)
    {
        if (!cursor.Read(script.localFileID) || !ReadLocalID(cursor, version, script.localID))
            return "a script-type entry runs past the metadata block";
    }
    return nullptr;
}

const char* ReadExternals(SerializedFileMetadata& metadata, MetadataCursor& cursor, int32_t version)
{
    int32_t count;
    if (!cursor.ReadCount(count, kMinimumExternalSize))
        return "the external count is negative or larger than the bytes left";
    metadata.externals.resize(static_cast<size_t>(count));
    std::string discarded;
    for (ExternalFileRef& external : metadata.externals)
    {
        if (version >= kFirstVersionWithExternalPrefix)
            cursor.ReadString(discarded);
        if (version >= kFirstVersionWithExternalIdentifiers &&
            (!cursor.ReadWords(external.identifier) || !cursor.Read(external.type)))
            return "an external entry runs past the metadata block";
        cursor.ReadString(external.pathName);
    }
    return nullptr;
}

bool CheckTargetPlatform(int32_t platform)
{
    if (platform == kEngineBuildTargetPlatform)
        return true;
    const std::string message = FormatString("The file can not be loaded because it was created for another "
                                             "build target that is not compatible with "
                                             "this platform.\nPlease make sure to build AssetBundles using "
                                             "the build target platform that it is used "
                                             "by.\nFile's Build target is: %d\n",
                                             platform);
    ReportLogMessage(message.c_str(), 0, "", 0, kLogModeError);
    return false;
}

bool CheckEngineVersion(const SerializedFileMetadata& metadata, const AssetFileMetadataSource& source)
{
    if (metadata.objects.empty() || metadata.hasTypeTrees ||
        (source.options & kBuiltinResourcesFileOption) != 0 ||
        IsEngineVersionReadable(metadata.engineVersion))
        return true;
    const std::string message = std::string("Invalid serialized file version. File: \"") + source.pathName +
                                "\". Expected version: " + kEngineVersionString +
                                ". Actual version: " + metadata.engineVersion + ".";
    ReportLogMessage(message.c_str(), 0, "", 0, kLogModeError);
    return false;
}
} // namespace

bool IsEngineVersionReadable(const std::string& versionText)
{
    // Texts with a line break carry the layout generation after it.
    const size_t lineBreak = versionText.find('\n');
    if (lineBreak != std::string::npos)
        return versionText.compare(lineBreak + 1, std::string::npos, "2") == 0;
    return versionText == kEngineVersionString;
}

const char* ReadAssetFileMetadata(SerializedFileMetadata& metadata, const uint8_t* block, size_t blockSize,
                                  const AssetFileMetadataSource& source)
{
    const int32_t version = source.version;
    MetadataCursor cursor(block, block + blockSize, source.swap);

    if (version >= kFirstVersionWithEngineVersion)
        cursor.ReadString(metadata.engineVersion);
    if (version >= kFirstVersionWithTargetPlatform)
    {
        if (!cursor.Read(metadata.targetPlatform))
            return "the target platform runs past the metadata block";
        if (!CheckTargetPlatform(metadata.targetPlatform))
            return "the file was made for another build target";
    }
    if (const char* failure = ReadTypes(metadata, cursor, version))
        return failure;
    int32_t ignored;
    if (version >= kFirstVersionWithEngineVersion && version < kFirstVersionWith64BitLocalIDs &&
        !cursor.Read(ignored))
        return "the word after the types runs past the metadata block";
    if (const char* failure = ReadObjects(metadata, cursor, source))
        return failure;
    if (!CheckEngineVersion(metadata, source))
        return "a file without type trees was written by another engine version";
    if (version >= kFirstVersionWithScriptTypeTable)
    {
        if (const char* failure = ReadScriptTypes(metadata, cursor, version))
            return failure;
    }
    if (const char* failure = ReadExternals(metadata, cursor, version))
        return failure;
    if (version >= kFirstVersionWithExternalIdentifiers)
    {
        std::string discarded;
        cursor.ReadString(discarded);
    }
    return nullptr;
}
