#pragma once

// The rows the database client sends and a database server answers with: a
// table of named, typed columns, each row a cell per column. On the wire a
// table is a 16-bit column count, per column its name and an 8-bit type, a
// 32-bit row count, then per row a 32-bit row id and per column a presence bit
// and the value: numeric as the 64 bits of a double, string through the
// string codec, binary as a 32-bit byte count and the bytes.

#include "platform/netkit/BitStream.h"

#include <cstdint>
#include <string>
#include <vector>

namespace netkit
{
enum class CellType : uint8_t
{
    kNumeric = 0,
    kString = 1,
    kBinary = 2,
};

inline constexpr size_t kMaxColumnNameBytes = 64;

struct DatabaseCell
{
    bool present = false;
    double numeric = 0.0;
    std::string text;
    std::vector<uint8_t> binary;
};

// A cell as a row update sends it: its column's name and type with the value.
struct NamedCell
{
    std::string columnName;
    CellType type = CellType::kNumeric;
    DatabaseCell value;
};

struct DatabaseRow
{
    uint32_t rowId = 0;
    std::vector<DatabaseCell> cells;
};

struct DatabaseColumn
{
    std::string name;
    CellType type = CellType::kNumeric;
};

struct DatabaseTable
{
    std::vector<DatabaseColumn> columns;
    std::vector<DatabaseRow> rows;
};

void WriteCellValue(const DatabaseCell& cell, CellType type, BitStream& stream);
// False, with the cell untouched, when the value is cut short or claims more
// bytes than the stream holds.
bool ReadCellValue(DatabaseCell& cell, CellType type, BitStream& stream);

void SerializeTable(const DatabaseTable& table, BitStream& stream);
// Every count is checked against the bits left before anything is allocated;
// false on anything malformed.
bool DeserializeTable(BitStream& stream, DatabaseTable& table);
} // namespace netkit
