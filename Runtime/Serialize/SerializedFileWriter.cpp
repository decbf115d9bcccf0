/*
 * Turns live objects into the bytes of one serialized file. WriteToMemory sorts the entries and
 * announces them to the write target, then writes each object to its own buffer in native byte
 * order while the target translates references. Type trees generated on the way locate script
 * references and drive the byte swap for the other order. Metadata, header and data are put
 * together last, because the externals are known only after every object is written and the
 * offsets only after every size is.
 */
#include "Runtime/Serialize/SerializedFileWriter.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/SwapEndianBytes.h"
#include "Runtime/Serialize/TypeTreeDataWalker.h"
#include "Runtime/Serialize/TypeTreeFormat.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Utilities/EngineLiterals.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

namespace
{
constexpr size_t kDataAlignment = 16;
constexpr size_t kObjectAlignment = 8;
// The flags the reader generates its comparison trees with.
constexpr TransferInstructionFlags kTreeGenerationFlags = kSerializedFileAlwaysOption | 0x2000;

// Rounds up to the next multiple and leaves exact multiples alone: with alignment 16, 17 becomes
// 32 and 32 stays 32. The alignment must not be zero, but need not be a power of two.
size_t AlignUp(size_t value, size_t alignment)
{
    return (value + alignment - 1) / alignment * alignment;
}

// Appends fields in the file's byte order.
class FieldWriter
{
public:
    FieldWriter(dynamic_array<uint8_t>& bytes, bool swap) : m_Bytes(bytes), m_Swap(swap) {}

    template <class T>
    void Write(T value)
    {
        // The value is a by-value parameter, so swapping it leaves the caller's variable as it
        // was.
        if (m_Swap)
            SwapEndianBytes(value);
        uint8_t raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        for (uint8_t b : raw)
            m_Bytes.push_back(b);
    }
    void Text(const std::string& text)
    {
        for (char c : text)
            m_Bytes.push_back(static_cast<uint8_t>(c));
        m_Bytes.push_back(0);
    }
    void Zeros(size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            m_Bytes.push_back(0);
    }
    // Alignment counts from the start of the byte array. For metadata that is the start of the
    // metadata block, not of the file; for the header writer it is the file position. At size 13,
    // padding to 4 adds 3 bytes.
    void PadTo(size_t alignment) { Zeros(AlignUp(m_Bytes.size(), alignment) - m_Bytes.size()); }
    dynamic_array<uint8_t>& Bytes() { return m_Bytes; }

private:
    dynamic_array<uint8_t>& m_Bytes;
    bool m_Swap;
};

// Reverses every 2-, 4- and 8-byte field of native data.
class ByteOrderSwapper : public TypeTreeDataVisitor
{
public:
    // Only the leaf's size decides what is reversed, so running this twice over the same data
    // would restore native order.
    void Leaf(TypeTreeIterator node, uint8_t* bytes) override
    {
        switch (node.GetNode().m_ByteSize)
        {
        case 2:
            std::reverse(bytes, bytes + 2);
            break;
        case 4:
            std::reverse(bytes, bytes + 4);
            break;
        case 8:
            std::reverse(bytes, bytes + 8);
            break;
        default:
            break;
        }
    }
};

// Finds the script reference (the root's "m_Script") of a script component's data.
class ScriptReferenceFinder : public TypeTreeDataVisitor
{
public:
    void BeginNode(TypeTreeIterator node) override
    {
        // Requiring the root as father keeps a nested field that is also called "m_Script" from
        // being taken for the script reference.
        if (!m_InScript && node.Father() == node.GetTree()->Root() &&
            std::strcmp(node.GetName(), "m_Script") == 0)
        {
            m_InScript = true;
            m_Found = true;
        }
    }
    void EndNode(TypeTreeIterator node) override
    {
        // Nodes nested inside "m_Script" have another father, so their ends leave the flag set
        // until the reference itself closes.
        if (node.Father() == node.GetTree()->Root())
            m_InScript = false;
    }
    void Leaf(TypeTreeIterator node, uint8_t* bytes) override
    {
        if (!m_InScript)
            return;
        // Name and size are both checked, so the copies of 4 and 8 bytes never run past the leaf.
        // The bytes are taken as native integers, which is why this visitor has to run before any
        // byte swap.
        if (std::strcmp(node.GetName(), "m_FileID") == 0 && node.GetNode().m_ByteSize == 4)
            std::memcpy(&m_Script.localFileID, bytes, 4);
        else if (std::strcmp(node.GetName(), "m_PathID") == 0 && node.GetNode().m_ByteSize == 8)
            std::memcpy(&m_Script.localID, bytes, 8);
    }

    // A local id of 0 is a null reference, so a component with an empty script field counts as
    // having no script.
    bool Found() const { return m_Found && m_Script.localID != 0; }
    const ScriptTypeRef& Script() const { return m_Script; }

private:
    bool m_InScript = false;
    bool m_Found = false;
    ScriptTypeRef m_Script;
};

struct PreparedObject
{
    int64_t localID = 0;
    // Equals classID, or -1 - scriptTypeIndex for a component whose script was found.
    int32_t typeID = 0;
    int16_t classID = 0;
    int16_t scriptTypeIndex = -1;
    dynamic_array<uint8_t> data{kMemSerialization};
    // Relative to the start of the data section; filled in once all objects are serialized.
    size_t byteStart = 0;
};

void WriteObjectData(Object& object, SerializedFileWriteTarget& target, dynamic_array<uint8_t>& data)
{
    MemoryCacheWriter memoryCache(data);
    StreamWriteTransfer transfer(kTransferSerializedFile);
    // Together with the serialized-file flag this sends every reference through the target instead
    // of the installed persistent manager.
    transfer.SetWriteTarget(&target);
    CachedWriter& writer = transfer.GetCachedWriter();
    writer.InitWrite(memoryCache);
    object.Transfer(transfer);
    writer.CompleteWriting();
}

// Indices follow the order of first use. Scripts are only appended, so an index handed out earlier
// stays valid, and components that share a script share an index and hence a type.
int16_t ScriptTypeIndex(std::vector<ScriptTypeRef>& scripts, const ScriptTypeRef& script)
{
    auto found = std::find(scripts.begin(), scripts.end(), script);
    if (found == scripts.end())
        found = scripts.insert(scripts.end(), script);
    return static_cast<int16_t>(found - scripts.begin());
}

void WriteMetadata(FieldWriter& out, const std::map<int32_t, std::unique_ptr<TypeTree>>& types,
                   const std::vector<PreparedObject>& objects, const std::vector<ScriptTypeRef>& scripts,
                   const std::vector<ExternalFileRef>& externals, const SerializedFileWriterOptions& options)
{
    out.Text(kEngineVersionString);
    out.Write(kEngineBuildTargetPlatform);
    out.Write<uint8_t>(options.typeTrees ? 1 : 0);
    out.Write(static_cast<int32_t>(types.size()));
    // The map iterates in ascending type id, so script types come before classes: scripts 0 and 1
    // have ids -1 and -2 and are listed as -2, -1.
    for (const auto& [typeID, tree] : types)
    {
        out.Write(typeID);
        out.Zeros(typeID < 0 ? 32 : 16); // script id hash and old type hash
        if (options.typeTrees)
            WriteTypeTree(*tree, out.Bytes(), kSerializedFileCurrentVersion, options.bigEndian);
    }
    out.Write(static_cast<int32_t>(objects.size()));
    for (const PreparedObject& object : objects)
    {
        // An entry takes 25 bytes (8 + 4 + 4 + 4 + 2 + 2 + 1), so 3 bytes of padding usually
        // precede the next one. The last entry gets none after it.
        out.PadTo(4);
        out.Write(object.localID);
        // Being relative to the data section, this offset does not depend on the metadata's own
        // size, which is still unknown here.
        out.Write(static_cast<uint32_t>(object.byteStart));
        out.Write(static_cast<uint32_t>(object.data.size()));
        out.Write(object.typeID);
        out.Write(object.classID);
        out.Write(object.scriptTypeIndex);
        out.Write<uint8_t>(0);
    }
    out.Write(static_cast<int32_t>(scripts.size()));
    for (const ScriptTypeRef& script : scripts)
    {
        out.Write(script.localFileID);
        // The padding sits between the two fields, not before the entry: a file id at offset 41
        // ends at 45, and the local id starts at 48.
        out.PadTo(4);
        out.Write(script.localID);
    }
    out.Write(static_cast<int32_t>(externals.size()));
    for (const ExternalFileRef& external : externals)
    {
        out.Text("");
        // Each word is swapped by itself; the order of the words stays the same in both byte
        // orders.
        for (uint32_t word : external.identifier)
            out.Write(word);
        out.Write(external.type);
        out.Text(external.pathName);
    }
    out.Text("");
}
} // namespace

SerializedFileWriter::SerializedFileWriter(SerializedFileWriteTarget& target,
                                           SerializedFileWriterOptions options)
    : m_Target(target), m_Options(options)
{
}

void SerializedFileWriter::AddObject(int64_t localID, Object& object)
{
    // Only the pointer is kept, so the object must stay alive until the last write. Duplicate ids
    // are accepted here and rejected by WriteToMemory.
    m_Objects.push_back({localID, &object});
}

bool SerializedFileWriter::WriteToMemory(const char* pathName, dynamic_array<uint8_t>& bytes)
{
    // Sorting a copy leaves m_Objects in the order of the AddObject calls.
    std::vector<Entry> entries = m_Objects;
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.localID < b.localID; });
    // After sorting, equal ids are neighbours. The check comes before BeginWrite, so on failure
    // neither the target nor the output bytes have been touched.
    for (size_t i = 1; i < entries.size(); ++i)
        if (entries[i].localID == entries[i - 1].localID)
            return false;

    std::vector<SerializedFileWriteTarget::WrittenObject> written;
    for (const Entry& entry : entries)
        written.push_back({entry.localID, entry.object->GetInstanceID()});
    // The target needs the full list before the first object is written, because an object may
    // refer to one with a higher local id.
    m_Target.BeginWrite(pathName, written);

    std::map<int32_t, std::unique_ptr<TypeTree>> types;
    std::vector<ScriptTypeRef> scripts;
    std::vector<PreparedObject> objects(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
    {
        Object& source = *entries[i].object;
        PreparedObject& object = objects[i];
        object.localID = entries[i].localID;
        object.classID = static_cast<int16_t>(source.GetClassID());
        WriteObjectData(source, m_Target, object.data);

        // Generated for every object, even when the file stores no trees, since the walks below
        // need the layout.
        auto tree = std::make_unique<TypeTree>(kMemTypeTree);
        GenerateTypeTree(source, *tree, kTreeGenerationFlags);
        size_t consumed = 0;
        object.typeID = object.classID;
        if (object.classID == kMonoBehaviourClassID)
        {
            ScriptReferenceFinder finder;
            WalkTypeTreeData(tree->Root(), object.data.data(), object.data.size(), 0, false, finder,
                             consumed);
            if (finder.Found())
            {
                object.scriptTypeIndex = ScriptTypeIndex(scripts, finder.Script());
                object.typeID = -1 - object.scriptTypeIndex;
            }
        }
        // Must follow the script lookup, which reads native integers.
        if (m_Options.bigEndian)
        {
            ByteOrderSwapper swapper;
            WalkTypeTreeData(tree->Root(), object.data.data(), object.data.size(), 0, false, swapper,
                             consumed);
        }
        // The object with the lowest local id supplies its type's tree; trees of later objects of
        // that type are discarded.
        if (types.find(object.typeID) == types.end())
            types.emplace(object.typeID, std::move(tree));
    }

    std::vector<ExternalFileRef> externals;
    m_Target.EndWrite(externals);

    size_t dataSize = 0;
    for (PreparedObject& object : objects)
    {
        // With sizes 13 and 8 the starts are 0 and 16 and dataSize ends at 24; nothing is padded
        // after the last object.
        object.byteStart = AlignUp(dataSize, kObjectAlignment);
        dataSize = object.byteStart + object.data.size();
    }

    dynamic_array<uint8_t> metadata(kMemSerialization);
    FieldWriter metadataOut(metadata, m_Options.bigEndian);
    WriteMetadata(metadataOut, types, objects, scripts, externals, m_Options);

    const size_t dataOffset = AlignUp(kSerializedFileHeaderSize + metadata.size(), kDataAlignment);
    bytes.clear();
    // The header is swapped whatever the options say; they govern only the metadata and the object
    // data, and the byte written from bigEndian tells a reader which order those have.
    FieldWriter header(bytes, true);
    header.Write(static_cast<uint32_t>(metadata.size()));
    header.Write(static_cast<uint32_t>(dataOffset + dataSize));
    header.Write(kSerializedFileCurrentVersion);
    header.Write(static_cast<uint32_t>(dataOffset));
    header.Write<uint8_t>(m_Options.bigEndian ? 1 : 0);
    header.Zeros(3);
    for (uint8_t b : metadata)
        bytes.push_back(b);
    // Brings the array to dataOffset, provided the fields above fill exactly
    // kSerializedFileHeaderSize bytes.
    header.PadTo(kDataAlignment);
    for (const PreparedObject& object : objects)
    {
        // The unsigned subtraction cannot wrap, because this loop visits the objects in the order
        // in which their starts were assigned.
        header.Zeros(dataOffset + object.byteStart - bytes.size());
        for (uint8_t b : object.data)
            bytes.push_back(b);
    }
    return true;
}

bool SerializedFileWriter::WriteToFile(const char* path)
{
    dynamic_array<uint8_t> bytes(kMemSerialization);
    // The file is written only if the memory image succeeded, so duplicate ids leave an existing
    // file alone.
    return WriteToMemory(path, bytes) && WriteBytesToFile(bytes.data(), bytes.size(), path);
}
