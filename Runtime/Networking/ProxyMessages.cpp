#include "Runtime/Networking/ProxyMessages.h"

#include "platform/netkit/MessageIdentifiers.h"

namespace
{
// A timestamp marker and its 64-bit time come before the relayed identifier.
constexpr size_t kTimestampBytes = 9;
} // namespace

void WriteComplementedAddress(netkit::BitStream& stream, const netkit::SystemAddress& address)
{
    stream.WriteBits(~address.binaryAddress, 32);
    stream.WriteBits(address.port, 16);
}

bool ReadComplementedAddress(netkit::BitStream& stream, netkit::SystemAddress& address)
{
    const size_t start = stream.GetReadOffset();
    uint64_t binary = 0, port = 0;
    if (!stream.ReadBits(binary, 32) || !stream.ReadBits(port, 16))
    {
        stream.SetReadOffset(start);
        return false;
    }
    address.binaryAddress = ~static_cast<uint32_t>(binary);
    address.port = static_cast<uint16_t>(port);
    return true;
}

void WriteProxyForwardHeader(netkit::BitStream& stream, const netkit::SystemAddress& destination)
{
    stream.WriteBits(kProxyForwardHeader, 8);
    WriteComplementedAddress(stream, destination);
}

void WriteProxiedConnectRequest(netkit::BitStream& stream, const netkit::SystemAddress& server,
                                const std::string& password, bool natEnabled)
{
    stream.WriteBits(kProxiedConnectRequest, 8);
    stream.WriteBits(1, 32);
    WriteComplementedAddress(stream, server);
    stream.WriteBit(!password.empty());
    if (!password.empty())
    {
        stream.WriteBits(password.size(), 32);
        stream.WriteBytes(password.data(), password.size());
    }
    stream.WriteBit(natEnabled);
    stream.WriteBits(1, 32);
}

void WriteProxyServerSetupRequest(netkit::BitStream& stream)
{
    stream.WriteBits(kProxyServerSetup, 8);
    stream.WriteBits(1, 32);
}

bool ReadProxyServerSetupReply(const uint8_t* data, size_t size, ProxyServerSetupReply& reply)
{
    netkit::BitStream in(data, size);
    uint64_t version = 0, port = 0;
    if (!in.IgnoreBits(8) || !in.ReadBits(version, 32) || !in.ReadBits(port, 16))
        return false;
    reply.proxyVersion = static_cast<int32_t>(static_cast<uint32_t>(version));
    reply.relayPort = static_cast<uint16_t>(port);
    return true;
}

bool ParseDeliveredMessage(const uint8_t* data, size_t size, DeliveredMessage& message)
{
    if (size <= kDeliveredMessageOffset)
        return false;
    netkit::BitStream in(data, size);
    in.IgnoreBits(8);
    ReadComplementedAddress(in, message.client);
    size_t identifierAt = kDeliveredMessageOffset;
    if (data[identifierAt] == netkit::kMessageTimestamp)
        identifierAt += kTimestampBytes;
    if (identifierAt >= size)
        return false;
    message.innerIdentifier = data[identifierAt];
    return true;
}
