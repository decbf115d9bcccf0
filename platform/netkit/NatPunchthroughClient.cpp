/*
 * Starts a punch-through and turns the facilitator's answer into the packet the host sees. PunchTo
 * only sends the request; the work happens in OnReceive, which pings the other side's address when
 * the open-at message arrives and at once queues the outcome for the host. Success here means that
 * Ping accepted the address, not that the other side replied.
 */
#include "platform/netkit/NatPunchthroughClient.h"

#include "platform/netkit/Peer.h"

namespace netkit
{
bool NatPunchthroughClient::PunchTo(PeerGuid target, const SystemAddress& facilitator)
{
    Peer* peer = GetPeer();
    if (peer == nullptr)
        return false;
    BitStream request;
    request.WriteBits(kMessageNatOpenRequest, 8);
    request.WriteBits(target.value, 64);
    return peer->Send(request, Priority::kHigh, Reliability::kReliableOrdered, 0, facilitator, false);
}

bool NatPunchthroughClient::OnReceive(Packet& packet)
{
    if (packet.data.empty() || packet.data[0] != kMessageNatOpenAt)
        return false;
    BitStream in(packet.data.data(), packet.data.size());
    uint64_t identifier = 0, guid = 0, address = 0, port = 0, asked = 0;
    // A message cut short is consumed without a result, so the host never sees it.
    if (!in.ReadBits(identifier, 8) || !in.ReadBits(guid, 64) || !in.ReadBits(address, 32) ||
        !in.ReadBits(port, 16) || !in.ReadBits(asked, 8))
        return true;
    SystemAddress other;
    other.binaryAddress = static_cast<uint32_t>(address);
    other.port = static_cast<uint16_t>(port);
    Peer& peer = *GetPeer();
    // Anything sent there opens this side's NAT for the other's traffic.
    if (!peer.Ping(other.ToString(false), other.port))
    {
        // The one-bit flag is the top bit of its byte, so 0x80 means that this side asked.
        peer.PushBackPacket(other, PeerGuid{guid},
                            {kMessageNatPunchthroughFailed, static_cast<uint8_t>(asked != 0 ? 0x80 : 0)});
        return true;
    }
    BitStream result;
    result.WriteBits(kMessageNatPunchthroughSucceeded, 8);
    result.WriteBits(asked != 0 ? 1 : 0, 8);
    result.WriteBits(guid, 64);
    peer.PushBackPacket(
        other, PeerGuid{guid},
        std::vector<uint8_t>(result.GetData(), result.GetData() + result.GetNumberOfBytesUsed()));
    return true;
}
} // namespace netkit
