#pragma once

// Kit peers that play the outside servers of the legacy networking over the
// machine's loopback, each on a port of its own (bound to port 0 and read
// back): a NAT facilitator, a connection tester, a proxy and a master server.
// Each answers what its clients send when Pump runs, on the test's thread.

#include "platform/netkit/BitStream.h"
#include "platform/netkit/DatabaseClient.h"
#include "platform/netkit/DatabaseTable.h"
#include "platform/netkit/Peer.h"
#include "platform/netkit/StringCodec.h"
#include "platform/netkit/UdpSocket.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace netkitpeers
{
inline std::vector<uint8_t> BytesOf(const netkit::BitStream& stream)
{
    return std::vector<uint8_t>(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
}

inline void WriteComplemented(netkit::BitStream& stream, const netkit::SystemAddress& address)
{
    stream.WriteBits(~address.binaryAddress, 32);
    stream.WriteBits(address.port, 16);
}

inline bool ReadComplemented(netkit::BitStream& stream, netkit::SystemAddress& address)
{
    uint64_t binary = 0, port = 0;
    if (!stream.ReadBits(binary, 32) || !stream.ReadBits(port, 16))
        return false;
    address.binaryAddress = ~static_cast<uint32_t>(binary);
    address.port = static_cast<uint16_t>(port);
    return true;
}

// A started peer at 127.0.0.1 that hands each packet to Handle.
class OutsideServer
{
public:
    OutsideServer() : m_Peer(&netkit::UdpSocket::Open) {}
    virtual ~OutsideServer() { m_Peer.Shutdown(0); }

    bool Start(unsigned maxConnections = 8) { return m_Peer.Startup(maxConnections, 0); }
    uint16_t GetPort() const { return m_Peer.GetInternalID().port; }
    netkit::SystemAddress GetAddress() const { return netkit::SystemAddress{0x7F000001u, GetPort()}; }
    netkit::Peer& GetPeer() { return m_Peer; }

    void Pump()
    {
        while (netkit::Packet* packet = m_Peer.Receive())
        {
            if (!packet->data.empty())
            {
                received.push_back(packet->data[0]);
                Handle(*packet);
            }
            m_Peer.DeallocatePacket(packet);
        }
    }

    bool Send(const std::vector<uint8_t>& bytes, const netkit::SystemAddress& to)
    {
        return m_Peer.Send(bytes.data(), bytes.size(), netkit::Priority::kHigh,
                           netkit::Reliability::kReliableOrdered, 0, to, false);
    }
    bool Send(const netkit::BitStream& stream, const netkit::SystemAddress& to)
    {
        return Send(BytesOf(stream), to);
    }

    // First bytes of every packet taken so far.
    std::vector<uint8_t> received;

protected:
    virtual void Handle(const netkit::Packet& packet) = 0;

private:
    netkit::Peer m_Peer;
};

// Knows every connected peer by GUID; a request for a target tells both
// sides where the other is, or the asker that the target is not connected.
class FacilitatorPeer : public OutsideServer
{
protected:
    void Handle(const netkit::Packet& packet) override
    {
        const uint8_t identifier = packet.data[0];
        if (identifier == netkit::kMessageNewIncomingConnection)
            m_Connected[packet.guid.value] = packet.systemAddress;
        if (identifier != netkit::kMessageNatOpenRequest)
            return;
        netkit::BitStream in(packet.data.data(), packet.data.size());
        uint64_t ignored = 0, target = 0;
        in.ReadBits(ignored, 8);
        in.ReadBits(target, 64);
        const auto found = m_Connected.find(target);
        if (found == m_Connected.end())
        {
            netkit::BitStream reply;
            reply.WriteBits(netkit::kMessageNatTargetNotConnected, 8);
            reply.WriteBits(target, 64);
            Send(reply, packet.systemAddress);
            return;
        }
        Send(OpenAt(packet.guid.value, packet.systemAddress, false), found->second);
        Send(OpenAt(target, found->second, true), packet.systemAddress);
    }

private:
    static netkit::BitStream OpenAt(uint64_t guid, const netkit::SystemAddress& where, bool asked)
    {
        netkit::BitStream message;
        message.WriteBits(netkit::kMessageNatOpenAt, 8);
        message.WriteBits(guid, 64);
        message.WriteBits(where.binaryAddress, 32);
        message.WriteBits(where.port, 16);
        message.WriteBits(asked ? 1 : 0, 8);
        return message;
    }

    std::map<uint64_t, netkit::SystemAddress> m_Connected;
};

// Answers a NAT-type request with natType, and a public-address test by
// connecting back to the port it names or, when told, by the unreachable
// reply.
class ConnectionTesterPeer : public OutsideServer
{
public:
    static constexpr uint8_t kPublicAddressTest = 253;
    static constexpr uint8_t kUnreachable = 254;

    uint8_t natType = 0;
    bool connectBack = true;

protected:
    void Handle(const netkit::Packet& packet) override
    {
        const uint8_t identifier = packet.data[0];
        if (identifier == netkit::kMessageNatTypeRequest)
            Send({netkit::kMessageNatTypeResult, natType}, packet.systemAddress);
        if (identifier != kPublicAddressTest)
            return;
        netkit::BitStream in(packet.data.data(), packet.data.size());
        uint64_t ignored = 0, port = 0;
        in.ReadBits(ignored, 8);
        in.ReadBits(port, 32);
        if (connectBack)
            GetPeer().Connect("127.0.0.1", static_cast<uint16_t>(port), "", 12, 100);
        else
            Send({kUnreachable}, packet.systemAddress);
    }
};

// Relays between clients and one server: a server's set-up gets relayPort,
// a client's request reaches the server as a delivered connect request, its
// calls and marked state reach it delivered, and what the server forwards
// goes to the client it names.
class ProxyPeer : public OutsideServer
{
public:
    static constexpr uint8_t kProxiedConnectRequest = 132;
    static constexpr uint8_t kProxiedClientMarker = 133;
    static constexpr uint8_t kForwardHeader = 134;
    static constexpr uint8_t kDelivered = 135;
    static constexpr uint8_t kServerSetup = 136;
    static constexpr int32_t kVersion = 2;

    uint16_t relayPort = 40000;
    netkit::SystemAddress server;
    // The server named by the last client request.
    netkit::SystemAddress requestedServer;

    // Delivers a client's message to the server as the proxy would.
    bool Deliver(const netkit::SystemAddress& client, const std::vector<uint8_t>& message)
    {
        netkit::BitStream out;
        out.WriteBits(kDelivered, 8);
        WriteComplemented(out, client);
        out.WriteBytes(message.data(), message.size());
        return Send(out, server);
    }

protected:
    void Handle(const netkit::Packet& packet) override
    {
        const uint8_t identifier = packet.data[0];
        netkit::BitStream in(packet.data.data(), packet.data.size());
        uint64_t ignored = 0;
        in.ReadBits(ignored, 8);
        if (identifier == kServerSetup)
        {
            server = packet.systemAddress;
            netkit::BitStream reply;
            reply.WriteBits(kServerSetup, 8);
            reply.WriteBits(static_cast<uint32_t>(kVersion), 32);
            reply.WriteBits(relayPort, 16);
            Send(reply, server);
        }
        else if (identifier == kProxiedConnectRequest)
        {
            in.ReadBits(ignored, 32);
            ReadComplemented(in, requestedServer);
            netkit::BitStream request;
            request.WriteBits(131, 8);
            request.WriteBits(static_cast<uint32_t>(kVersion), 32);
            request.WriteBits(1, 32);
            Deliver(packet.systemAddress, BytesOf(request));
        }
        else if (identifier == kForwardHeader)
        {
            netkit::SystemAddress destination;
            ReadComplemented(in, destination);
            Send(std::vector<uint8_t>(packet.data.begin() + 7, packet.data.end()), destination);
        }
        else if (identifier == kProxiedClientMarker)
            Deliver(packet.systemAddress, std::vector<uint8_t>(packet.data.begin() + 1, packet.data.end()));
        else if (identifier >= netkit::kMessageFirstHostMessage || identifier == netkit::kMessageTimestamp ||
                 identifier == netkit::kMessageRemoteProcedureCall)
            Deliver(packet.systemAddress, packet.data);
    }
};
// A directory of games: a table per game type whose rows are the
// registered servers. A row holds four cells of the directory's own (row id,
// last update, sender address, sender port), the cells the server sent and
// the sender's GUID text. A new registration is answered with its row id
// (200); a query with the table (78), or 79 for an unknown type.
class MasterServerPeer : public OutsideServer
{
public:
    static constexpr uint8_t kHostIdentifier = 200;

    std::map<std::string, netkit::DatabaseTable> tables;
    std::vector<netkit::RowUpdateRequest> updates;
    std::vector<netkit::TableQueryRequest> queries;
    std::vector<netkit::RowRemovalRequest> removals;

    static netkit::DatabaseTable EmptyHostTable()
    {
        netkit::DatabaseTable table;
        table.columns = {{"Row", netkit::CellType::kNumeric},
                         {"Updated", netkit::CellType::kNumeric},
                         {"Sender address", netkit::CellType::kBinary},
                         {"Sender port", netkit::CellType::kNumeric},
                         {"NAT", netkit::CellType::kNumeric},
                         {"Game name", netkit::CellType::kString},
                         {"Connected players", netkit::CellType::kNumeric},
                         {"Player limit", netkit::CellType::kNumeric},
                         {"Password protected", netkit::CellType::kNumeric},
                         {"IP address", netkit::CellType::kBinary},
                         {"Port", netkit::CellType::kNumeric},
                         {"Comment", netkit::CellType::kString},
                         {"GUID", netkit::CellType::kString}};
        return table;
    }

protected:
    void Handle(const netkit::Packet& packet) override
    {
        netkit::BitStream in(packet.data.data(), packet.data.size());
        in.IgnoreBits(8);
        switch (packet.data[0])
        {
        case netkit::kMessageDatabaseRowUpdate:
        {
            netkit::RowUpdateRequest update;
            if (!netkit::ReadRowUpdate(in, update))
                return;
            updates.push_back(update);
            netkit::DatabaseTable& table = TableOf(update.table);
            netkit::DatabaseRow* row = nullptr;
            for (netkit::DatabaseRow& existing : table.rows)
                if (update.hasRowId && existing.rowId == update.rowId)
                    row = &existing;
            if (row == nullptr)
            {
                table.rows.push_back(
                    {m_NextRowId++, std::vector<netkit::DatabaseCell>(table.columns.size())});
                row = &table.rows.back();
                netkit::BitStream reply;
                reply.WriteBits(kHostIdentifier, 8);
                reply.WriteBits(row->rowId, 32);
                Send(reply, packet.systemAddress);
            }
            FillRow(table, *row, update, packet);
            return;
        }
        case netkit::kMessageDatabaseTableQuery:
        {
            netkit::TableQueryRequest query;
            if (!netkit::ReadTableQuery(in, query))
                return;
            queries.push_back(query);
            const auto found = tables.find(query.table);
            if (found == tables.end())
            {
                Send(std::vector<uint8_t>{netkit::kMessageDatabaseUnknownTable}, packet.systemAddress);
                return;
            }
            netkit::BitStream reply;
            reply.WriteBits(netkit::kMessageDatabaseQueryReply, 8);
            netkit::SerializeTable(found->second, reply);
            Send(reply, packet.systemAddress);
            return;
        }
        case netkit::kMessageDatabaseRowRemoval:
        {
            netkit::RowRemovalRequest removal;
            if (netkit::ReadRowRemoval(in, removal))
                removals.push_back(removal);
            return;
        }
        default:
            return;
        }
    }

private:
    netkit::DatabaseTable& TableOf(const std::string& type)
    {
        auto found = tables.find(type);
        if (found == tables.end())
            found = tables.emplace(type, EmptyHostTable()).first;
        return found->second;
    }

    static void FillRow(const netkit::DatabaseTable& table, netkit::DatabaseRow& row,
                        const netkit::RowUpdateRequest& update, const netkit::Packet& packet)
    {
        const auto set = [&](size_t column, netkit::DatabaseCell cell)
        {
            cell.present = true;
            row.cells[column] = std::move(cell);
        };
        netkit::DatabaseCell number;
        number.numeric = row.rowId;
        set(0, number);
        netkit::DatabaseCell address;
        const uint32_t binary = packet.systemAddress.binaryAddress;
        address.binary = {uint8_t(binary >> 24), uint8_t(binary >> 16), uint8_t(binary >> 8),
                          uint8_t(binary)};
        set(2, address);
        number.numeric = packet.systemAddress.port;
        set(3, number);
        for (const netkit::NamedCell& cell : update.cells)
            for (size_t column = 0; column < table.columns.size(); ++column)
                if (table.columns[column].name == cell.columnName)
                    set(column, cell.value);
        netkit::DatabaseCell guid;
        guid.text = packet.guid.ToString();
        set(12, guid);
    }

    uint32_t m_NextRowId = 1;
};
} // namespace netkitpeers
