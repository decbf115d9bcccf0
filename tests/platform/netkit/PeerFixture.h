#pragma once

#include "platform/netkit/LoopbackNetwork.h"
#include "platform/netkit/Peer.h"

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace netkittest
{
// Packets taken from a peer and given back at once, kept as copies.
struct Received
{
    netkit::SystemAddress from;
    netkit::PeerGuid guid;
    std::vector<uint8_t> data;
};

inline void Drain(netkit::Peer& peer, std::vector<Received>& into)
{
    while (netkit::Packet* packet = peer.Receive())
    {
        into.push_back({packet->systemAddress, packet->guid, packet->data});
        peer.DeallocatePacket(packet);
    }
}

// Drains until the condition holds; false after ten seconds of real time (a
// generous bound: the peers' threads answer within milliseconds).
inline bool DrainUntil(netkit::Peer& peer, std::vector<Received>& into, const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;)
    {
        Drain(peer, into);
        if (done())
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
}

inline bool Holds(const std::vector<Received>& packets, uint8_t identifier)
{
    for (const Received& packet : packets)
        if (!packet.data.empty() && packet.data[0] == identifier)
            return true;
    return false;
}

// A server and a client on one loopback network, connected.
struct ConnectedPair
{
    netkit::LoopbackNetwork network;
    netkit::Peer server{network.Opener()};
    netkit::Peer client{network.Opener()};
    std::vector<Received> serverPackets;
    std::vector<Received> clientPackets;
    netkit::SystemAddress serverAddress;
    netkit::SystemAddress clientAddress;

    bool Connect(unsigned maxConnections = 4)
    {
        if (!server.Startup(maxConnections, 0) || !client.Startup(1, 0))
            return false;
        serverAddress = server.GetInternalID();
        clientAddress = client.GetInternalID();
        if (!client.Connect("127.0.0.1", serverAddress.port, "", 12, 50))
            return false;
        return DrainUntil(client, clientPackets,
                          [this]
                          { return Holds(clientPackets, netkit::kMessageConnectionRequestAccepted); }) &&
               DrainUntil(server, serverPackets,
                          [this] { return Holds(serverPackets, netkit::kMessageNewIncomingConnection); });
    }
};
} // namespace netkittest
