#include "Runtime/Serialize/SerializedFile.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Serialize/AssetFileMetadata.h"
#include "Runtime/Serialize/CompanionDataFile.h"
#include "Runtime/Serialize/FileCacherRead.h"
#include "Runtime/Serialize/ScriptFieldLocation.h"
#include "Runtime/Serialize/SwapEndianBytes.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <new>
#include <optional>

namespace
{
constexpr uint32_t kInvalidMetadataSize = 0xFFFFFFFFu;
constexpr int32_t kUnsupportedVersion = 1;
constexpr int64_t kDefaultResourcesScriptLocalID = 12000;
constexpr int32_t kDefaultResourcesScriptClassID = 218;
constexpr const char* kDefaultResourcesPathName = "library/orvex default resources";

struct SerializedFileHeader
{
    uint32_t metadataSize;
    uint32_t fileSize;
    int32_t version;
    uint32_t dataOffset;
    uint8_t byteOrder;
};

uint32_t LoadBigEndianWord(const uint8_t* bytes)
{
    uint32_t word;
    std::memcpy(&word, bytes, 4);
    return __builtin_bswap32(word);
}

// Class ids that were renumbered: entries keep loading as the classes they became.
int16_t CurrentClassID(int16_t storedClassID)
{
    switch (storedClassID)
    {
    case 241:
        return 240;
    case 243:
        return 273;
    case 245:
        return 272;
    case 1012:
        return 1011;
    default:
        return storedClassID;
    }
}

void ReportScriptExtractionFailure()
{
    ReportLogMessage("Script extraction failure", 0, "", 0, kLogModeError);
}
} // namespace

int32_t DefaultResourcesScriptClassID(const ExternalFileRef& external, int64_t localID)
{
    if (localID != kDefaultResourcesScriptLocalID)
        return -1;
    const uint32_t* id = external.identifier;
    const bool isDefaultResources = (id[0] == 0 && id[1] == 0 && id[2] == 14 && id[3] == 0) ||
                                    external.pathName == kDefaultResourcesPathName;
    return isDefaultResources ? kDefaultResourcesScriptClassID : -1;
}

SerializedFile* SerializedFile::Create()
{
    void* memory =
        NewWithLabel(sizeof(SerializedFile), kMemSerialization, alignof(SerializedFile), "", __LINE__);
    return new (memory) SerializedFile();
}

SerializedFile::~SerializedFile()
{
    for (CompanionDataFile*& companion : m_CompanionDataFiles)
        DeleteCompanionDataFile(companion);
}

void SerializedFile::Release()
{
    if (m_ReferenceCount.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    this->~SerializedFile();
    FreeWithLabel(this, kMemSerialization);
}

int SerializedFile::Open(const char* path, CompanionDataFile* const companions[kCompanionDataFileSlots],
                         size_t blockSize, uint32_t options, size_t readOffset, int64_t end)
{
    for (int i = 0; i < kCompanionDataFileSlots; ++i)
        m_CompanionDataFiles[i] = companions != nullptr ? companions[i] : nullptr;
    return OpenFromReader(std::make_unique<FileCacherRead>(path, blockSize), path, options, readOffset, end);
}

int SerializedFile::OpenFromReader(std::unique_ptr<CacheReaderBase> reader, const char* pathName,
                                   uint32_t options, size_t readOffset, int64_t end)
{
    m_Reader = std::move(reader);
    m_PathName = pathName;
    m_Options = options | kSerializedFileAlwaysOption;
    m_ReadOffset = readOffset;
    const size_t sourceLength = m_Reader->GetFileLength();
    m_FileLength = end < 0 ? sourceLength : std::min<size_t>(static_cast<size_t>(end), sourceLength);
    return ReadHeaderAndMetadata();
}

int SerializedFile::Fail(const char* check)
{
    m_FailedCheck = check;
    return kSerializedFileOpenInvalid;
}

int SerializedFile::ReadHeaderAndMetadata()
{
    if (m_FileLength < kSerializedFileHeaderSize || m_ReadOffset > m_FileLength - kSerializedFileHeaderSize)
        return Fail("the file is shorter than a header");

    uint8_t bytes[kSerializedFileHeaderSize];
    m_Reader->DirectRead(bytes, m_ReadOffset, sizeof(bytes));
    SerializedFileHeader header;
    header.metadataSize = LoadBigEndianWord(bytes);
    header.fileSize = LoadBigEndianWord(bytes + 4);
    header.version = static_cast<int32_t>(LoadBigEndianWord(bytes + 8));
    header.dataOffset = LoadBigEndianWord(bytes + 12);
    header.byteOrder = bytes[16];

    if (header.metadataSize == kInvalidMetadataSize)
        return Fail("the metadata size has all bits set");
    if (header.version == kUnsupportedVersion)
        return Fail("version 1 is not readable");
    if (header.version > kSerializedFileCurrentVersion)
    {
        m_FailedCheck = "the version is newer than this engine reads";
        return kSerializedFileOpenTooNew;
    }
    m_Version = header.version;

    const uint64_t available = m_FileLength - m_ReadOffset;
    size_t metadataStart;
    size_t metadataSize;
    uint32_t dataOffset;
    uint32_t dataBound;
    uint8_t byteOrder;
    if (header.version >= kFirstVersionWithLeadingMetadata)
    {
        if (header.dataOffset > header.fileSize)
            return Fail("the data offset lies beyond the file size");
        if (header.fileSize > available)
            return Fail("the file size runs past the end of the file");
        if (header.fileSize == 0 || header.fileSize == 0xFFFFFFFFu)
            return Fail("the file size is 0 or has all bits set");
        // The metadata must lie inside the file, between the header and the end.
        if (uint64_t(kSerializedFileHeaderSize) + header.metadataSize > header.fileSize)
            return Fail("the metadata runs past the file size");
        byteOrder = header.byteOrder;
        metadataStart = m_ReadOffset + kSerializedFileHeaderSize;
        metadataSize = header.metadataSize;
        dataOffset = header.dataOffset;
        dataBound = header.fileSize;
    }
    else
    {
        if (header.metadataSize == 0 || header.metadataSize > header.fileSize)
            return Fail("the metadata size is 0 or larger than the file size");
        if (header.fileSize > available)
            return Fail("the file size runs past the end of the file");
        const size_t blockStart = m_ReadOffset + header.fileSize - header.metadataSize;
        m_Reader->DirectRead(&byteOrder, blockStart, 1);
        metadataStart = blockStart + 1;
        metadataSize = header.metadataSize - 1;
        dataOffset = 0;
        dataBound = header.fileSize - header.metadataSize;
    }
    if (byteOrder > 1)
        return Fail("the byte order is neither 0 nor 1");
    m_BigEndian = byteOrder == 1;

    dynamic_array<uint8_t> block(kMemSerialization);
    block.resize_with_value(metadataSize);
    m_Reader->DirectRead(block.data(), metadataStart, metadataSize);
    AssetFileMetadataSource source;
    source.version = header.version;
    source.dataOffset = dataOffset;
    source.dataBound = dataBound;
    source.swap = m_BigEndian;
    source.options = m_Options;
    source.pathName = m_PathName.c_str();
    if (const char* failure = ReadAssetFileMetadata(m_Metadata, block.data(), block.size(), source))
        return Fail(failure);

    if (header.version < kFirstVersionWithScriptTypeTable && !ExtractScriptTypes())
        return Fail("a script component's script cannot be found in its data");
    PatchClassIDs();
    return kSerializedFileOpenSuccess;
}

// Old files keep a script component's script only in its data: its
// "m_Script" field, found through the stored tree once per type.
bool SerializedFile::ExtractScriptTypes()
{
    std::map<int32_t, std::optional<ScriptFieldLocation>> locations;
    std::map<std::pair<int32_t, int64_t>, int16_t> indices;
    for (auto& [localID, info] : m_Metadata.objects)
    {
        if (info.classID != kMonoBehaviourClassID)
            continue;
        auto cached = locations.find(info.typeID);
        if (cached == locations.end())
        {
            std::optional<ScriptFieldLocation> location;
            const SerializedType* type = FindType(info.typeID);
            ScriptFieldLocation found;
            if (type != nullptr && type->typeTree != nullptr && FindScriptField(*type->typeTree, found))
                location = found;
            cached = locations.emplace(info.typeID, location).first;
        }
        ScriptTypeRef script;
        if (!cached->second.has_value() || !ReadScriptReference(info, *cached->second, script))
        {
            ReportScriptExtractionFailure();
            return false;
        }
        std::vector<ScriptTypeRef>& scripts = m_Metadata.scriptTypes;
        auto [entry, added] = indices.emplace(std::make_pair(script.localFileID, script.localID),
                                              static_cast<int16_t>(scripts.size()));
        if (added)
        {
            if (scripts.size() >= size_t(INT16_MAX))
                return false;
            scripts.push_back(script);
        }
        info.scriptTypeIndex = entry->second;
    }
    return true;
}

bool SerializedFile::ReadScriptReference(const SerializedObjectInfo& info,
                                         const ScriptFieldLocation& location, ScriptTypeRef& script)
{
    if (location.offset + 4 + location.pathIDSize > info.byteSize)
        return false;
    uint8_t bytes[12];
    m_Reader->DirectRead(bytes, m_ReadOffset + info.byteStart + location.offset, 4 + location.pathIDSize);
    std::memcpy(&script.localFileID, bytes, 4);
    if (m_BigEndian)
        SwapEndianBytes(script.localFileID);
    if (location.pathIDSize == 8)
    {
        std::memcpy(&script.localID, bytes + 4, 8);
        if (m_BigEndian)
            SwapEndianBytes(script.localID);
    }
    else
    {
        int32_t narrow;
        std::memcpy(&narrow, bytes + 4, 4);
        if (m_BigEndian)
            SwapEndianBytes(narrow);
        script.localID = narrow;
    }
    return true;
}

void SerializedFile::PatchClassIDs()
{
    const std::vector<ScriptTypeRef>& scripts = m_Metadata.scriptTypes;
    const std::vector<ExternalFileRef>& externals = m_Metadata.externals;
    for (auto& [localID, info] : m_Metadata.objects)
    {
        if (info.classID != kMonoBehaviourClassID)
        {
            info.classID = CurrentClassID(info.classID);
            continue;
        }
        if (info.scriptTypeIndex < 0 || static_cast<size_t>(info.scriptTypeIndex) >= scripts.size())
            continue;
        const ScriptTypeRef& script = scripts[static_cast<size_t>(info.scriptTypeIndex)];
        if (script.localFileID <= 0 || static_cast<size_t>(script.localFileID) > externals.size())
            continue;
        const int32_t builtin = DefaultResourcesScriptClassID(
            externals[static_cast<size_t>(script.localFileID) - 1], script.localID);
        if (builtin != -1)
        {
            info.classID = static_cast<int16_t>(builtin);
            info.scriptTypeIndex = -1;
        }
    }
}

const SerializedObjectInfo* SerializedFile::FindObject(int64_t localID) const
{
    const auto& objects = m_Metadata.objects;
    auto found = std::lower_bound(objects.begin(), objects.end(), localID,
                                  [](const auto& entry, int64_t id) { return entry.first < id; });
    return found != objects.end() && found->first == localID ? &found->second : nullptr;
}

int32_t SerializedFile::StoredClassID(int64_t localID) const
{
    const SerializedObjectInfo* info = FindObject(localID);
    return info != nullptr ? info->classID : -1;
}

SerializedType* SerializedFile::FindType(int32_t typeID)
{
    auto found = m_Metadata.types.find(typeID);
    return found != m_Metadata.types.end() ? &found->second : nullptr;
}

const SerializedType* SerializedFile::FindType(int32_t typeID) const
{
    auto found = m_Metadata.types.find(typeID);
    return found != m_Metadata.types.end() ? &found->second : nullptr;
}

TypeTree* SerializedFile::GetTypeTreeOfObject(int64_t localID) const
{
    const SerializedObjectInfo* info = FindObject(localID);
    const SerializedType* type = info != nullptr ? FindType(info->typeID) : nullptr;
    return type != nullptr ? type->typeTree.get() : nullptr;
}

bool SerializedFile::GetProduceData(int64_t localID, SerializedProduceData& data) const
{
    const SerializedObjectInfo* info = FindObject(localID);
    if (info == nullptr)
        return false;
    data.classID = info->classID;
    data.script = ScriptTypeRef{-1, 0};
    if (info->scriptTypeIndex >= 0 &&
        static_cast<size_t>(info->scriptTypeIndex) < m_Metadata.scriptTypes.size())
        data.script = m_Metadata.scriptTypes[static_cast<size_t>(info->scriptTypeIndex)];
    data.label = kMemBaseObject;
    return true;
}

void SerializedFile::GetObjectIdentifiers(std::vector<int64_t>& localIDs) const
{
    for (const auto& [localID, info] : m_Metadata.objects)
    {
        const ClassRTTI* rtti = ClassIDToRTTI(info.classID);
        if (rtti != nullptr && rtti->factory != nullptr)
            localIDs.push_back(localID);
    }
}
