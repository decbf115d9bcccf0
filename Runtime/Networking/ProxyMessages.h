#pragma once

// The messages between players and a proxy server that relays for a server
// nobody can reach directly. Integers are big-endian; addresses travel
// complemented bit by bit, as the kit writes system addresses.

#include "platform/netkit/BitStream.h"
#include "platform/netkit/SystemAddress.h"

#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr uint8_t kProxiedConnectRequest = 132;
inline constexpr uint8_t kProxiedClientMarker = 133;
inline constexpr uint8_t kProxyForwardHeader = 134;
inline constexpr uint8_t kProxyDeliveredMessage = 135;
inline constexpr uint8_t kProxyServerSetup = 136;

// Where the relayed message starts in a delivered packet: after the
// identifier, the client's address and port.
inline constexpr size_t kDeliveredMessageOffset = 7;

void WriteComplementedAddress(netkit::BitStream& stream, const netkit::SystemAddress& address);
bool ReadComplementedAddress(netkit::BitStream& stream, netkit::SystemAddress& address);

// Server to proxy, ahead of a message for the destination.
void WriteProxyForwardHeader(netkit::BitStream& stream, const netkit::SystemAddress& destination);
// Client to proxy: which server to reach, with its password when there is one.
void WriteProxiedConnectRequest(netkit::BitStream& stream, const netkit::SystemAddress& server,
                                const std::string& password, bool natEnabled);
void WriteProxyServerSetupRequest(netkit::BitStream& stream);

struct ProxyServerSetupReply
{
    int32_t proxyVersion = 0;
    uint16_t relayPort = 0;
};
bool ReadProxyServerSetupReply(const uint8_t* data, size_t size, ProxyServerSetupReply& reply);

struct DeliveredMessage
{
    netkit::SystemAddress client;
    // The relayed message's identifier: byte 7, or byte 16 behind a
    // timestamp.
    uint8_t innerIdentifier = 0;
};
// False when the packet is too short for its client address or for the byte
// that names the relayed message.
bool ParseDeliveredMessage(const uint8_t* data, size_t size, DeliveredMessage& message);
