/*
 * Builds a fixed 64-byte ICMP echo request and wraps the datagram socket that carries it.
 * BuildEchoRequest lays out the bytes and has InternetChecksum sum them while the checksum field
 * is still zero. SystemEchoSocket owns its descriptor until Close or destruction, whichever comes
 * first.
 */
#include "Runtime/Networking/IcmpEcho.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstring>

uint16_t InternetChecksum(const uint8_t* data, size_t size)
{
    uint32_t sum = 0;
    size_t i = 0;
    for (; i + 1 < size; i += 2)
    {
        uint16_t word = 0;
        std::memcpy(&word, data + i, 2);
        sum += word;
    }
    if (i < size)
    {
        // An odd last byte is the first byte of a word padded with zero.
        uint16_t word = 0;
        std::memcpy(&word, data + i, 1);
        sum += word;
    }
    // Adds the carries back into the low half until none are left. One pass may not do: 0x2FFFE
    // folds to 0x10000, which folds again to 1.
    while ((sum >> 16) != 0)
        sum = (sum & 0xFFFFu) + (sum >> 16);
    return static_cast<uint16_t>(~sum);
}

std::array<uint8_t, kEchoRequestBytes> BuildEchoRequest()
{
    std::array<uint8_t, kEchoRequestBytes> packet{};
    packet[0] = kEchoRequestType;
    // Covers bytes 8 to 62; byte 63 keeps the zero of the initialiser.
    std::memset(packet.data() + 8, kEchoFillByte, 55);
    const uint16_t checksum = InternetChecksum(packet.data(), packet.size());
    std::memcpy(packet.data() + 2, &checksum, 2);
    return packet;
}

namespace
{
class SystemEchoSocket final : public IEchoSocket
{
public:
    explicit SystemEchoSocket(int descriptor) : m_Descriptor(descriptor) {}
    ~SystemEchoSocket() override
    {
        if (m_Descriptor >= 0)
            ::close(m_Descriptor);
    }

    bool SetReceiveTimeout(int milliseconds) override
    {
        // Splits into seconds and microseconds: 1500 ms becomes 1 and 500000.
        timeval timeout{milliseconds / 1000, (milliseconds % 1000) * 1000};
        return setsockopt(m_Descriptor, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout)) == 0;
    }
    bool Connect(uint32_t binaryAddress) override
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(binaryAddress);
        return ::connect(m_Descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    }
    long Send(const uint8_t* data, size_t size) override { return ::send(m_Descriptor, data, size, 0); }
    long Receive(uint8_t* data, size_t size) override { return ::recv(m_Descriptor, data, size, 0); }
    bool Close() override
    {
        const int descriptor = m_Descriptor;
        // Cleared before closing, so the destructor cannot close the same number again after the
        // system has given it to another file.
        m_Descriptor = -1;
        return ::close(descriptor) == 0;
    }

private:
    int m_Descriptor;
};
} // namespace

std::unique_ptr<IEchoSocket> OpenSystemEchoSocket()
{
    const int descriptor = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    if (descriptor < 0)
        return nullptr;
    return std::make_unique<SystemEchoSocket>(descriptor);
}
