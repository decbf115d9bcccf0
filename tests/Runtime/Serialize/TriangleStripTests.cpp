/*
 * Runs one table of index strips through two converters: one fills a caller's buffer with 16-bit
 * indices, the other appends 32-bit indices to a list. Both tests loop over the same rows, so a
 * new row is checked against both.
 */
#include "Runtime/Serialize/TriangleStrip.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

using ::testing::ElementsAreArray;

namespace
{
struct StripCase
{
    const char* what;
    std::vector<uint16_t> strip;
    std::vector<uint32_t> triangles;
};

// In {0, 1, 2, 2, 3, 4} the windows at positions 1 and 2 repeat an index and are dropped. The last
// one, (2, 3, 4), is at odd position 3 and comes out as 3, 2, 4.
const StripCase kStripCases[] = {
    {"empty strip", {}, {}},
    {"two indices", {4, 5}, {}},
    {"one triangle", {0, 1, 2}, {0, 1, 2}},
    {"odd positions swap their first two indices", {0, 1, 2, 3}, {0, 1, 2, 2, 1, 3}},
    {"a repeated index joins two runs", {0, 1, 2, 2, 3, 4}, {0, 1, 2, 3, 2, 4}},
    {"only degenerate triangles", {7, 7, 7, 7}, {}},
    {"a degenerate triangle with equal first and last", {1, 2, 1, 3}, {1, 2, 3}},
    {"the parity of a triangle is its position in the strip",
     {0, 1, 2, 3, 3, 4, 4, 5, 6},
     {0, 1, 2, 2, 1, 3, 4, 5, 6}},
    {"indices above 32767 stay unsigned", {65535, 40000, 1, 2}, {65535, 40000, 1, 1, 40000, 2}},
};
} // namespace

TEST(TriangleStrip, ConvertsToListsWithTheWindingOfTheFirstTriangle)
{
    for (const StripCase& c : kStripCases)
    {
        EXPECT_EQ(CountTrianglesInStrip(c.strip.data(), c.strip.size()), c.triangles.size() / 3) << c.what;

        // Two marker elements follow the room for the expected indices. The first must keep
        // 0xBEEF, which catches a converter that writes more triangles than were counted.
        std::vector<uint16_t> sixteen(c.triangles.size() + 2, 0xBEEF);
        ConvertStripToTriangles16(c.strip.data(), c.strip.size(), sixteen.data());
        EXPECT_THAT(std::vector<uint32_t>(sixteen.begin(), sixteen.end() - 2), ElementsAreArray(c.triangles))
            << c.what;
        EXPECT_EQ(sixteen[sixteen.size() - 2], 0xBEEF) << c.what << ": wrote past the counted triangles";
    }
}

TEST(TriangleStrip, AppendsAfterWhatTheListAlreadyHolds)
{
    for (const StripCase& c : kStripCases)
    {
        dynamic_array<uint32_t> list;
        list.push_back(100);
        list.push_back(200);
        AppendStripAsTriangles32(c.strip.data(), c.strip.size(), list);

        std::vector<uint32_t> expected = {100, 200};
        expected.insert(expected.end(), c.triangles.begin(), c.triangles.end());
        EXPECT_THAT(std::vector<uint32_t>(list.begin(), list.end()), ElementsAreArray(expected)) << c.what;
    }
}
