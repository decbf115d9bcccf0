/*
 * Finds one variant's record in a shader's blob and turns it into a ParserSubProgram.
 * GetSubProgramData cuts the record out through the table at the blob's start.
 * DecodeSubProgramRecord then passes one RecordReader through the Read helpers, which share its
 * position, so fields must be read in exactly the order they are stored. A failed read returns
 * false up the chain and the partly filled result is dropped. PeekSubProgramType reads just the
 * first two words, which gives the type without a full decode.
 */
#include "Runtime/Shaders/Shaderform/SubProgramRecord.h"

#include "Runtime/Shaders/ShaderKeywords.h"

#include <optional>
#include <string>

namespace Shaderform
{
namespace
{
// Reads the record front to back; every read checks what is left first, so a
// count or length claiming more than the record holds fails at once.
class RecordReader
{
public:
    explicit RecordReader(std::span<const uint8_t> bytes) : m_Bytes(bytes) {}

    bool Word(uint32_t& value)
    {
        if (Left() < 4)
            return false;
        const uint8_t* p = m_Bytes.data() + m_Position;
        // Assembled byte by byte, so neither the record's alignment nor the host's byte order
        // matters: 01 02 00 00 gives 0x201, or 513. The casts come before the shifts because a top
        // byte of 0x80 or more shifted by 24 would not fit an int.
        value = uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
        m_Position += 4;
        return true;
    }

    bool Int(int& value)
    {
        uint32_t word;
        if (!Word(word))
            return false;
        // Keeps the bit pattern, so a stored 0xFFFFFFFF comes out as -1.
        value = static_cast<int>(word);
        return true;
    }

    // n bytes, then padding to a multiple of 4; the padded size must fit.
    bool Bytes(std::span<const uint8_t>& bytes)
    {
        uint32_t length;
        if (!Word(length))
            return false;
        // A length of 5 takes 8 bytes of the record, though the caller gets a span of 5. The sum
        // is done in size_t so that, where that is 64-bit, a length near the 32-bit maximum does
        // not wrap to a small padded size.
        size_t padded = (static_cast<size_t>(length) + 3) & ~static_cast<size_t>(3);
        if (padded > Left())
            return false;
        bytes = m_Bytes.subspan(m_Position, length);
        m_Position += padded;
        return true;
    }

    bool String(std::string& text)
    {
        std::span<const uint8_t> bytes;
        if (!Bytes(bytes))
            return false;
        text.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return true;
    }

    // Counts in 4-byte words, not bytes: Skip(3) passes over 12 bytes.
    bool Skip(size_t words)
    {
        uint32_t ignored;
        for (size_t i = 0; i < words; ++i)
        {
            if (!Word(ignored))
                return false;
        }
        return true;
    }

private:
    // Cannot wrap below zero, because m_Position only advances after a check against this value.
    size_t Left() const { return m_Bytes.size() - m_Position; }

    std::span<const uint8_t> m_Bytes;
    size_t m_Position = 0;
};

bool ReadKeywords(RecordReader& reader, ParserSubProgram& subProgram)
{
    uint32_t count;
    if (!reader.Word(count))
        return false;
    // The count is not checked up front; an excessive one ends at the first read that runs out of
    // bytes.
    for (uint32_t i = 0; i < count; ++i)
    {
        std::string name;
        if (!reader.String(name))
            return false;
        subProgram.keywords.Enable(ShaderKeywords::GetIndex(name.c_str()));
    }
    return true;
}

bool ReadBindings(RecordReader& reader, ParserSubProgram& subProgram)
{
    uint32_t sourceMask, count;
    if (!reader.Word(sourceMask) || !reader.Word(count))
        return false;
    // Merged into the mask already there, not assigned over it.
    subProgram.bindings.sourceMask |= sourceMask;
    for (uint32_t i = 0; i < count; ++i)
    {
        int source, target;
        if (!reader.Int(source) || !reader.Int(target))
            return false;
        subProgram.bindings.Bind(source, target);
    }
    return true;
}

bool ReadParameters(RecordReader& reader, ParserSubProgram& subProgram)
{
    uint32_t count;
    if (!reader.Word(count))
        return false;
    for (uint32_t i = 0; i < count; ++i)
    {
        std::string name;
        int baseType, rows, columns, isMatrix, index;
        // The skipped word sits between the matrix flag and the index; leaving it out would shift
        // every later field by 4 bytes.
        if (!reader.String(name) || !reader.Int(baseType) || !reader.Int(rows) || !reader.Int(columns) ||
            !reader.Int(isMatrix) || !reader.Skip(1) || !reader.Int(index))
            return false;
        // A matrix passes on its row count and a vector its column count; the other dimension is
        // read but dropped.
        if (isMatrix != 0)
            subProgram.AddMatrixParam(std::move(name), baseType, index, rows);
        else
            subProgram.AddVectorParam(std::move(name), baseType, index, columns);
    }
    return true;
}

// Block 0 is the global scope; later blocks are constant buffers.
bool ReadConstantBuffers(RecordReader& reader, ParserSubProgram& subProgram)
{
    uint32_t count;
    if (!reader.Word(count))
        return false;
    for (uint32_t i = 0; i < count; ++i)
    {
        std::string name;
        int size;
        if (!reader.String(name) || !reader.Int(size))
            return false;
        // Opened before its parameters are read, since ReadParameters is not told which block they
        // belong to. Block 0 opens nothing, so its name and size are read just to move past them.
        if (i > 0)
            subProgram.OpenConstantBuffer(std::move(name), size);
        if (!ReadParameters(reader, subProgram))
            return false;
    }
    return true;
}

bool ReadResources(RecordReader& reader, ParserSubProgram& subProgram)
{
    constexpr uint32_t kNoSampler = 0xFFFFFF;
    uint32_t count;
    if (!reader.Word(count))
        return false;
    for (uint32_t i = 0; i < count; ++i)
    {
        std::string name;
        uint32_t kind, extra;
        int index;
        if (!reader.String(name) || !reader.Word(kind) || !reader.Int(index) || !reader.Word(extra))
            return false;
        // An entry of another kind is dropped, but its four fields have been read by now, so the
        // next entry still starts in the right place.
        if (kind == 0)
        {
            // The upper 24 bits hold the sampler and the low byte a separate value: 0x00000302
            // gives sampler 3 and 2, while 0xFFFFFF02 gives sampler -1 and 2.
            uint32_t sampler = extra >> 8;
            subProgram.AddTexture(std::move(name), index,
                                  sampler == kNoSampler ? -1 : static_cast<int>(sampler),
                                  static_cast<int>(extra & 0xFF));
        }
        else if (kind == 1)
            subProgram.AddConstantBufferBinding(std::move(name), index);
        else if (kind == 2)
            subProgram.AddBuffer(std::move(name), index);
    }
    return true;
}
} // namespace

std::optional<std::span<const uint8_t>> GetSubProgramData(std::span<const uint8_t> blob, uint32_t index)
{
    RecordReader header(blob);
    uint32_t count;
    if (!header.Word(count) || index >= count)
        return std::nullopt;
    // The table entry is found by position, not by walking a count the blob claims.
    const size_t entry = 4 + 8 * static_cast<size_t>(index);
    // Index 2 has its entry at byte 20, so the blob must hold at least 28 bytes.
    if (entry + 8 > blob.size())
        return std::nullopt;
    RecordReader table(blob.subspan(entry, 8));
    uint32_t offset, length;
    // These two reads cannot fail, as the span was cut to exactly 8 bytes.
    table.Word(offset);
    table.Word(length);
    // The offset is tested first so that the subtraction cannot wrap; adding offset and length
    // instead could overflow 32 bits.
    if (offset > blob.size() || length > blob.size() - offset)
        return std::nullopt;
    return blob.subspan(offset, length);
}

int PeekSubProgramType(std::span<const uint8_t> record)
{
    RecordReader reader(record);
    uint32_t version, type;
    if (!reader.Word(version) || version != kSubProgramRecordVersion || !reader.Word(type))
        return 0;
    return static_cast<int>(type);
}

std::unique_ptr<ParserSubProgram> DecodeSubProgramRecord(std::span<const uint8_t> record)
{
    auto subProgram = std::make_unique<ParserSubProgram>();
    RecordReader reader(record);
    uint32_t version;
    // The three words after the type are stepped over to reach the keywords.
    if (!reader.Word(version) || version != kSubProgramRecordVersion ||
        !reader.Int(subProgram->gpuProgramType) || !reader.Skip(3) || !ReadKeywords(reader, *subProgram))
        return nullptr;
    std::span<const uint8_t> code;
    if (!reader.Bytes(code))
        return nullptr;
    // Copied out, so the result does not depend on the blob staying in memory.
    subProgram->code.assign(code.begin(), code.end());
    if (!ReadBindings(reader, *subProgram) || !ReadConstantBuffers(reader, *subProgram) ||
        !ReadResources(reader, *subProgram))
        return nullptr;
    return subProgram;
}
} // namespace Shaderform
