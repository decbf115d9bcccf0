#include "platform/netkit/DatabaseClient.h"

#include "platform/netkit/Peer.h"
#include "platform/netkit/StringCodec.h"

namespace netkit
{
namespace
{
void WritePrefix(const std::vector<uint8_t>& prefix, BitStream& stream)
{
    stream.WriteBits(prefix.size(), 8);
    stream.WriteBytes(prefix.data(), prefix.size());
}

bool ReadPrefix(BitStream& stream, std::vector<uint8_t>& prefix)
{
    uint64_t count = 0;
    if (!stream.ReadBits(count, 8) || count > stream.GetNumberOfUnreadBits() / 8)
        return false;
    prefix.resize(count);
    return stream.ReadBytes(prefix.data(), count);
}

bool ReadU32(BitStream& stream, uint32_t& value)
{
    uint64_t bits = 0;
    if (!stream.ReadBits(bits, 32))
        return false;
    value = static_cast<uint32_t>(bits);
    return true;
}
} // namespace

bool DatabaseClient::SendRequest(const BitStream& request, const SystemAddress& target, bool broadcast)
{
    Peer* peer = GetPeer();
    return peer != nullptr &&
           peer->Send(request, Priority::kHigh, Reliability::kReliableOrdered, 0, target, broadcast);
}

bool DatabaseClient::UpdateRow(const std::vector<uint8_t>& requestPrefix, const std::string& table,
                               const std::string& password, uint8_t updateMode, const uint32_t* rowId,
                               const std::vector<NamedCell>& cells, const SystemAddress& target,
                               bool broadcast)
{
    BitStream request;
    request.WriteBits(kMessageDatabaseRowUpdate, 8);
    WritePrefix(requestPrefix, request);
    EncodeString(table, request);
    EncodeString(password, request);
    request.WriteBits(updateMode, 8);
    request.WriteBit(rowId != nullptr);
    if (rowId != nullptr)
        request.WriteBits(*rowId, 32);
    request.WriteBits(cells.size(), 8);
    for (const NamedCell& cell : cells)
    {
        EncodeString(cell.columnName, request, kMaxColumnNameBytes);
        request.WriteBits(static_cast<uint8_t>(cell.type), 8);
        WriteCellValue(cell.value, cell.type, request);
    }
    return SendRequest(request, target, broadcast);
}

bool DatabaseClient::RemoveRow(const std::string& table, const std::string& password, uint32_t rowId,
                               const SystemAddress& target, bool broadcast)
{
    BitStream request;
    request.WriteBits(kMessageDatabaseRowRemoval, 8);
    EncodeString(table, request);
    EncodeString(password, request);
    request.WriteBits(rowId, 32);
    return SendRequest(request, target, broadcast);
}

bool DatabaseClient::QueryTable(const std::vector<uint8_t>& requestPrefix, const std::string& table,
                                const std::string& password, const SystemAddress& target, bool broadcast)
{
    BitStream request;
    request.WriteBits(kMessageDatabaseTableQuery, 8);
    WritePrefix(requestPrefix, request);
    EncodeString(table, request);
    EncodeString(password, request);
    request.WriteBits(0, 8);
    request.WriteBits(0, 8);
    request.WriteBits(0, 32);
    return SendRequest(request, target, broadcast);
}

bool ReadRowUpdate(BitStream& stream, RowUpdateRequest& request)
{
    uint64_t mode = 0, cellCount = 0;
    if (!ReadPrefix(stream, request.requestPrefix) || !DecodeString(request.table, stream) ||
        !DecodeString(request.password, stream) || !stream.ReadBits(mode, 8) ||
        !stream.ReadBit(request.hasRowId))
        return false;
    request.updateMode = static_cast<uint8_t>(mode);
    if (request.hasRowId && !ReadU32(stream, request.rowId))
        return false;
    if (!stream.ReadBits(cellCount, 8))
        return false;
    request.cells.resize(cellCount);
    for (NamedCell& cell : request.cells)
    {
        uint64_t type = 0;
        if (!DecodeString(cell.columnName, stream, kMaxColumnNameBytes) || !stream.ReadBits(type, 8) ||
            type > static_cast<uint64_t>(CellType::kBinary))
            return false;
        cell.type = static_cast<CellType>(type);
        if (!ReadCellValue(cell.value, cell.type, stream))
            return false;
        cell.value.present = true;
    }
    return true;
}

bool ReadTableQuery(BitStream& stream, TableQueryRequest& request)
{
    return ReadPrefix(stream, request.requestPrefix) && DecodeString(request.table, stream) &&
           DecodeString(request.password, stream);
}

bool ReadRowRemoval(BitStream& stream, RowRemovalRequest& request)
{
    return DecodeString(request.table, stream) && DecodeString(request.password, stream) &&
           ReadU32(stream, request.rowId);
}
} // namespace netkit
