#include "platform/netkit/SystemAddress.h"

#include <cstdio>

namespace netkit
{
std::string SystemAddress::ToString(bool withPort) const
{
    char text[32];
    const unsigned a = binaryAddress >> 24, b = (binaryAddress >> 16) & 0xFF, c = (binaryAddress >> 8) & 0xFF,
                   d = binaryAddress & 0xFF;
    if (withPort)
        std::snprintf(text, sizeof(text), "%u.%u.%u.%u:%u", a, b, c, d, static_cast<unsigned>(port));
    else
        std::snprintf(text, sizeof(text), "%u.%u.%u.%u", a, b, c, d);
    return text;
}

SystemAddress MakeAddress(uint8_t a, uint8_t b, uint8_t c, uint8_t d, uint16_t port)
{
    SystemAddress address;
    address.binaryAddress = (uint32_t(a) << 24) | (uint32_t(b) << 16) | (uint32_t(c) << 8) | d;
    address.port = port;
    return address;
}

bool ParseDottedQuad(const std::string& text, uint32_t& binaryAddress)
{
    uint32_t result = 0;
    int parts = 0;
    size_t i = 0;
    while (parts < 4)
    {
        if (i >= text.size() || text[i] < '0' || text[i] > '9')
            return false;
        uint32_t part = 0;
        size_t digits = 0;
        // Stopping at four digits keeps part at 9999 or below, so it can't overflow before the
        // range check. 0255 passes as 255, while the fifth digit of 00001 fails the test for a dot
        // or the end.
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 4)
        {
            part = part * 10 + static_cast<uint32_t>(text[i] - '0');
            ++i;
            ++digits;
        }
        if (part > 255)
            return false;
        result = (result << 8) | part;
        ++parts;
        if (parts < 4)
        {
            if (i >= text.size() || text[i] != '.')
                return false;
            ++i;
        }
    }
    if (i != text.size())
        return false;
    // Written only on success, so a failed parse leaves the caller's value alone.
    binaryAddress = result;
    return true;
}
} // namespace netkit
