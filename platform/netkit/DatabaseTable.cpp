/*
 * Turns tables and single cell values into bits and back. The column types are written once, ahead
 * of the rows, and decide how each present cell is written and read, so a cell in a table carries
 * no type of its own. Writer and reader must therefore go through the fields in the same order and
 * width. A reader stops at the first field that fails, since nothing after it could be located.
 */
#include "platform/netkit/DatabaseTable.h"

#include "platform/netkit/StringCodec.h"

#include <cstring>

namespace netkit
{
namespace
{
// The fewest bits a string takes on the wire: its 16-bit count.
constexpr size_t kMinStringBits = 16;

bool ReadU32(BitStream& stream, uint32_t& value)
{
    uint64_t bits = 0;
    if (!stream.ReadBits(bits, 32))
        return false;
    value = static_cast<uint32_t>(bits);
    return true;
}
} // namespace

void WriteCellValue(const DatabaseCell& cell, CellType type, BitStream& stream)
{
    switch (type)
    {
    case CellType::kNumeric:
    {
        uint64_t bits = 0;
        // The double's bytes are copied rather than converted, so NaNs and negative zero keep
        // their bit patterns.
        std::memcpy(&bits, &cell.numeric, sizeof(bits));
        stream.WriteBits(bits, 64);
        return;
    }
    case CellType::kString:
        EncodeString(cell.text, stream);
        return;
    case CellType::kBinary:
        stream.WriteBits(cell.binary.size(), 32);
        stream.WriteBytes(cell.binary.data(), cell.binary.size());
        return;
    }
}

bool ReadCellValue(DatabaseCell& cell, CellType type, BitStream& stream)
{
    switch (type)
    {
    case CellType::kNumeric:
    {
        uint64_t bits = 0;
        if (!stream.ReadBits(bits, 64))
            return false;
        std::memcpy(&cell.numeric, &bits, sizeof(bits));
        return true;
    }
    case CellType::kString:
        return DecodeString(cell.text, stream);
    case CellType::kBinary:
    {
        const size_t start = stream.GetReadOffset();
        uint32_t size = 0;
        // Dividing the bits left avoids an overflow in the test: with 80 bits left, a claimed size
        // of 11 exceeds 10 and is refused before the vector is allocated.
        if (!ReadU32(stream, size) || size > stream.GetNumberOfUnreadBits() / 8)
        {
            // The count may already be consumed, so the stream goes back to where the value began.
            stream.SetReadOffset(start);
            return false;
        }
        std::vector<uint8_t> bytes(size);
        stream.ReadBytes(bytes.data(), size);
        cell.binary = std::move(bytes);
        return true;
    }
    }
    return false;
}

void SerializeTable(const DatabaseTable& table, BitStream& stream)
{
    stream.WriteBits(table.columns.size(), 16);
    for (const DatabaseColumn& column : table.columns)
    {
        EncodeString(column.name, stream, kMaxColumnNameBytes);
        stream.WriteBits(static_cast<uint8_t>(column.type), 8);
    }
    stream.WriteBits(table.rows.size(), 32);
    for (const DatabaseRow& row : table.rows)
    {
        stream.WriteBits(row.rowId, 32);
        for (size_t i = 0; i < table.columns.size(); ++i)
        {
            // A row with fewer cells than columns is filled up with absent cells; cells beyond the
            // last column are not written.
            const bool present = i < row.cells.size() && row.cells[i].present;
            stream.WriteBit(present);
            if (present)
                WriteCellValue(row.cells[i], table.columns[i].type, stream);
        }
    }
}

bool DeserializeTable(BitStream& stream, DatabaseTable& table)
{
    // Earlier contents are dropped first; after a false return the table can hold the part read so
    // far.
    table = {};
    uint64_t columnCount = 0;
    // A column takes at least 24 bits, so 240 bits left allow at most 10 columns.
    if (!stream.ReadBits(columnCount, 16) ||
        columnCount > stream.GetNumberOfUnreadBits() / (kMinStringBits + 8))
        return false;
    table.columns.resize(columnCount);
    for (DatabaseColumn& column : table.columns)
    {
        uint64_t type = 0;
        // An unknown type is refused here because the length of its cells could not be worked out
        // later.
        if (!DecodeString(column.name, stream, kMaxColumnNameBytes) || !stream.ReadBits(type, 8) ||
            type > static_cast<uint64_t>(CellType::kBinary))
            return false;
        column.type = static_cast<CellType>(type);
    }
    uint32_t rowCount = 0;
    // A row takes at least its id and a presence bit per column.
    if (!ReadU32(stream, rowCount) || rowCount > stream.GetNumberOfUnreadBits() / (32 + columnCount))
        return false;
    table.rows.resize(rowCount);
    for (DatabaseRow& row : table.rows)
    {
        if (!ReadU32(stream, row.rowId))
            return false;
        row.cells.resize(columnCount);
        for (size_t i = 0; i < columnCount; ++i)
        {
            bool present = false;
            if (!stream.ReadBit(present))
                return false;
            if (present && !ReadCellValue(row.cells[i], table.columns[i].type, stream))
                return false;
            row.cells[i].present = present;
        }
    }
    return true;
}
} // namespace netkit
