#pragma once

// Opens a way through NAT to another peer with the help of a facilitator
// both are connected to. The client asks the facilitator for the target by
// GUID; the facilitator answers both sides with where the other is, and each
// side sends there at once, which opens its own NAT for the other's traffic.
// The outcome reaches the host as a packet from the other side.
//
// Formats after the identifier (integers big-endian):
//   open request  (client to facilitator): 64-bit target GUID
//   open at       (facilitator to both): 64-bit GUID of the other side,
//                 32-bit address, 16-bit port, 8-bit "you asked"
//   target not connected, connection to target lost (to the host): 64-bit GUID
//   failed (to the host): 1 bit "this side asked"
//   succeeded (to the host, from the other side's address): 8-bit "this side
//                 asked", 64-bit GUID

#include "platform/netkit/PeerPlugin.h"
#include "platform/netkit/SystemAddress.h"

namespace netkit
{
class NatPunchthroughClient : public PeerPlugin
{
public:
    // False when not attached or the peer refused to send.
    bool PunchTo(PeerGuid target, const SystemAddress& facilitator);

    bool OnReceive(Packet& packet) override;
};
} // namespace netkit
