/*
 * Sends the one-byte request reliably to the server; without a peer the null test short-circuits
 * and nothing is sent.
 */
#include "platform/netkit/NatTypeProbe.h"

#include "platform/netkit/Peer.h"

namespace netkit
{
bool NatTypeProbe::RequestNatType(const SystemAddress& server)
{
    Peer* peer = GetPeer();
    const uint8_t request = kMessageNatTypeRequest;
    return peer != nullptr &&
           peer->Send(&request, 1, Priority::kHigh, Reliability::kReliable, 0, server, false);
}
} // namespace netkit
