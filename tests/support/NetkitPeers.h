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
// a client's request reaches the server as a delivered connect request, and
// what the server forwards goes to the client it names.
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
        else if (identifier >= netkit::kMessageFirstHostMessage)
            Deliver(packet.systemAddress, packet.data);
    }
};
} // namespace netkitpeers
