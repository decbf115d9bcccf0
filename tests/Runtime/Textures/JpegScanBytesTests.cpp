/*
 * Checks the count of entropy-coded bytes in a JPEG by assembling small files from marker
 * segments, some well formed and some cut short or out of order, and comparing the result with a
 * hand count.
 */
#include "Runtime/Textures/JpegScanBytes.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes joined;
    for (const Bytes& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

const Bytes kStart = {0xFF, 0xD8};
// A segment's length counts its own two bytes but not the marker: 5 is 2 plus three letters, and
// the 8 in the scan header is 2 plus six.
const Bytes kComment = {0xFF, 0xFE, 0x00, 0x05, 'a', 'b', 'c'};
const Bytes kScanHeader = {0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00};
// Nine bytes: a stuffed zero and a restart marker belong to the scan.
const Bytes kScanData = {0x11, 0x22, 0xFF, 0x00, 0x33, 0xFF, 0xD0, 0x44, 0x55};
const Bytes kEnd = {0xFF, 0xD9};

TEST(JpegScanBytes, OnlyTheScansEntropyCodedBytesCount)
{
    const struct
    {
        const char* name;
        Bytes file;
        size_t expected;
    } cases[] = {
        {"one scan", Join({kStart, kComment, kScanHeader, kScanData, kEnd}), 9},
        {"a comment and fill bytes between two scans",
         Join({kStart, kScanHeader, kScanData, {0xFF, 0xFF}, kComment, kScanHeader, {0x01, 0x02}, kEnd}), 11},
        {"garbage between segments", Join({kStart, {0x00, 0x12}, kComment, {0x34}, kScanHeader, kScanData}),
         9},
        {"cut inside the scan", Join({kStart, kScanHeader, {0x11, 0x22, 0xFF}}), 3},
        {"cut inside a length", Join({kStart, {0xFF, 0xFE, 0x00}}), 0},
        {"a segment longer than the file", Join({kStart, {0xFF, 0xFE, 0xFF, 0xFF}, kScanHeader, kScanData}),
         0},
        {"nothing after the end of the image", Join({kStart, kEnd, kScanHeader, kScanData}), 0},
        {"no start of image", Join({kComment, kScanHeader, kScanData}), 0},
    };
    // Two scans add up, 9 + 2 = 11, without the fill bytes and comment between them. A lone 0xFF
    // at the cut still counts, while a broken length ends the count before the scan behind it.
    for (const auto& c : cases)
        EXPECT_EQ(CountJpegScanBytes(c.file.data(), c.file.size()), c.expected) << c.name;
}
} // namespace
