#pragma once

// Asks a NAT-type server what kind of NAT stands between it and this peer.
// The request is one identifier byte; the server answers with a result
// packet whose byte 1 is the type (0 none, 1 full cone, 2 address
// restricted, 3 port restricted, 4 symmetric). The host reads the result.

#include "platform/netkit/PeerPlugin.h"
#include "platform/netkit/SystemAddress.h"

namespace netkit
{
class NatTypeProbe : public PeerPlugin
{
public:
    // False when not attached or the peer refused to send.
    bool RequestNatType(const SystemAddress& server);
};
} // namespace netkit
