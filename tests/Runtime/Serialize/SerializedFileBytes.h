/*
 * Builds serialized files in memory and opens them, so that a test controls each byte the reader
 * sees. Field writers chain onto one growing buffer; a test fills one buffer for the metadata and
 * one for the data, and a layout function joins them around a 20-byte header whose sizes it
 * computes. The header is big-endian whatever order the two parts use. The joined bytes are then
 * opened through a memory reader, and the result code comes back together with the owned file.
 */
#pragma once

#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeFormat.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>

// Writes the fields of a hand-made serialized file in a chosen byte order,
// so that each test spells out its file field by field.
class FileBytes
{
public:
    explicit FileBytes(bool bigEndian = false) : m_BigEndian(bigEndian) {}

    FileBytes& U8(uint32_t value)
    {
        m_Bytes.push_back(static_cast<uint8_t>(value));
        return *this;
    }
    FileBytes& U16(uint32_t value) { return Value(static_cast<uint16_t>(value)); }
    FileBytes& U32(uint32_t value) { return Value(value); }
    FileBytes& I32(int32_t value) { return Value(value); }
    FileBytes& I64(int64_t value) { return Value(value); }
    // With its NUL.
    FileBytes& Text(const char* text)
    {
        for (const char* c = text; *c != 0; ++c)
            U8(static_cast<uint8_t>(*c));
        return U8(0);
    }
    FileBytes& Zeros(size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            U8(0);
        return *this;
    }
    // Padding counts from this buffer's own first byte. With leading metadata the buffer lands at
    // offset 20, a multiple of 4, so the alignment also holds in the finished file.
    FileBytes& Align4()
    {
        while (m_Bytes.size() % 4 != 0)
            U8(0);
        return *this;
    }
    FileBytes& Tree(const TypeTree& tree, int32_t version)
    {
        WriteTypeTree(tree, m_Bytes, version, m_BigEndian);
        return *this;
    }
    // Copies bytes without reordering them, which lets a big-endian header wrap little-endian
    // metadata. The argument must not be this object's own buffer, since the loop grows the buffer
    // while reading.
    FileBytes& Append(const dynamic_array<uint8_t>& bytes)
    {
        for (uint8_t b : bytes)
            m_Bytes.push_back(b);
        return *this;
    }

    size_t size() const { return m_Bytes.size(); }
    const dynamic_array<uint8_t>& bytes() const { return m_Bytes; }

private:
    // Takes the value's bytes in host order and reverses them for big-endian output, which relies
    // on a little-endian host: U16(0x0102) gives 02 01, or 01 02 when big-endian.
    template <class T>
    FileBytes& Value(T value)
    {
        uint8_t raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        for (size_t i = 0; i < sizeof(T); ++i)
            U8(raw[m_BigEndian ? sizeof(T) - 1 - i : i]);
        return *this;
    }

    bool m_BigEndian;
    dynamic_array<uint8_t> m_Bytes;
};

// Version 9 on: header, metadata, zeros up to `dataOffset` (0: right after
// the metadata), then the data.
inline dynamic_array<uint8_t> LeadingMetadataFile(int32_t version, bool bigEndian, const FileBytes& metadata,
                                                  const FileBytes& data, uint32_t dataOffset = 0)
{
    const uint32_t metadataEnd = static_cast<uint32_t>(20 + metadata.size());
    // A nonzero offset must be at least metadataEnd, because the padding below is an unsigned
    // difference: one byte too low would ask for 4294967295 zeros.
    if (dataOffset == 0)
        dataOffset = metadataEnd;
    FileBytes file(true);
    file.U32(static_cast<uint32_t>(metadata.size()))
        .U32(static_cast<uint32_t>(dataOffset + data.size()))
        .I32(version)
        .U32(dataOffset)
        .U8(bigEndian ? 1 : 0)
        .Zeros(3)
        .Append(metadata.bytes())
        .Zeros(dataOffset - metadataEnd)
        .Append(data.bytes());
    return file.bytes();
}

// Below version 9: header, data (right after the header), then the byte order
// and the metadata at the end.
inline dynamic_array<uint8_t> TrailingMetadataFile(int32_t version, bool bigEndian, const FileBytes& data,
                                                   const FileBytes& metadata)
{
    // The byte order flag counts as part of the block. With 4 data bytes the block starts at 24,
    // and the file size is 24 plus this value.
    const uint32_t blockSize = static_cast<uint32_t>(1 + metadata.size());
    FileBytes file(true);
    file.U32(blockSize)
        .U32(static_cast<uint32_t>(20 + data.size() + blockSize))
        .I32(version)
        .U32(0)
        .Zeros(4)
        .Append(data.bytes())
        .U8(bigEndian ? 1 : 0)
        .Append(metadata.bytes());
    return file.bytes();
}

// A root of `rootType` with one child per (type, name, size) in order.
struct FieldShape
{
    const char* type;
    const char* name;
    int32_t byteSize;
    uint32_t metaFlags = 0;
};

// Node 0 is the root and exists from the start, so it only needs its strings; each field is then
// appended under it, which keeps the order of the list.
inline TypeTree FlatTree(const char* rootType, std::initializer_list<FieldShape> fields)
{
    TypeTree tree;
    tree.SetNodeString(0, TypeTreeString::kType, rootType);
    tree.SetNodeString(0, TypeTreeString::kName, "Base");
    for (const FieldShape& field : fields)
    {
        const uint32_t node = tree.AddChildNode(tree.Root()).GetIndex();
        tree.SetNodeString(node, TypeTreeString::kType, field.type);
        tree.SetNodeString(node, TypeTreeString::kName, field.name);
        tree.GetNode(node).m_ByteSize = field.byteSize;
        tree.GetNode(node).m_MetaFlag = field.metaFlags;
    }
    return tree;
}

struct SerializedFileReleaser
{
    void operator()(SerializedFile* file) const { file->Release(); }
};
using SerializedFilePtr = std::unique_ptr<SerializedFile, SerializedFileReleaser>;

// Opens bytes held in memory; the bytes must outlive the file.
struct OpenedFile
{
    int result;
    SerializedFilePtr file;
};

// A temporary may be passed when only the result is used: it lives until the end of the full
// expression, and the returned file, created later, is destroyed first. `end` is a position in the
// bytes, not a length from readOffset.
inline OpenedFile OpenBytes(const dynamic_array<uint8_t>& bytes, uint32_t options = 0,
                            const char* path = "test.asset", size_t readOffset = 0, int64_t end = -1)
{
    SerializedFilePtr file(SerializedFile::Create());
    const int result =
        file->OpenFromReader(std::make_unique<MemoryCacheReader>(bytes), path, options, readOffset, end);
    return {result, std::move(file)};
}
