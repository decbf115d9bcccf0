#include "Runtime/Textures/JpegScanBytes.h"

#include <algorithm>

namespace
{
constexpr uint8_t kMarkerPrefix = 0xFF;
constexpr uint8_t kStartOfImage = 0xD8;
constexpr uint8_t kEndOfImage = 0xD9;
constexpr uint8_t kStartOfScan = 0xDA;
constexpr uint8_t kTemporary = 0x01;

bool IsRestart(uint8_t marker)
{
    return marker >= 0xD0 && marker <= 0xD7;
}

// Markers without a length field.
bool StandsAlone(uint8_t marker)
{
    return marker == kTemporary || marker == kStartOfImage || IsRestart(marker);
}

// From `begin`, the first position of a marker that ends the scan: a prefix
// followed by anything but a stuffed zero or a restart.
size_t EndOfScanData(const uint8_t* data, size_t size, size_t begin)
{
    for (size_t position = begin; position + 1 < size; ++position)
    {
        if (data[position] != kMarkerPrefix)
            continue;
        const uint8_t next = data[position + 1];
        if (next != 0x00 && !IsRestart(next))
            return position;
    }
    return size;
}
} // namespace

size_t CountJpegScanBytes(const uint8_t* data, size_t size)
{
    if (data == nullptr || size < 2 || data[0] != kMarkerPrefix || data[1] != kStartOfImage)
        return 0;
    size_t scanBytes = 0;
    size_t position = 2;
    while (position < size)
    {
        // The decoder skips whatever stands between segments, fill bytes too.
        if (data[position] != kMarkerPrefix)
        {
            ++position;
            continue;
        }
        while (position < size && data[position] == kMarkerPrefix)
            ++position;
        if (position >= size)
            break;
        const uint8_t marker = data[position++];
        if (marker == kEndOfImage)
            break;
        if (marker == 0x00 || StandsAlone(marker))
            continue;
        if (size - position < 2)
            break;
        const size_t length = static_cast<size_t>(data[position]) << 8 | data[position + 1];
        if (length < 2)
            break;
        position += std::min(length, size - position);
        if (marker != kStartOfScan)
            continue;
        const size_t end = EndOfScanData(data, size, position);
        scanBytes += end - position;
        position = end;
    }
    return scanBytes;
}
