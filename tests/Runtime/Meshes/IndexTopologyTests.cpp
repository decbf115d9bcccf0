/*
 * Checks that a quad a, b, c, d becomes the triangles a, b, c and a, c, d.
 */
#include "Runtime/Meshes/IndexTopology.h"

#include <gtest/gtest.h>

#include <vector>

TEST(IndexTopology, QuadsBecomeTwoTrianglesAndATrailingPartIsDropped)
{
    const uint16_t quads[6] = {4, 5, 6, 7, 8, 9};
    ASSERT_EQ(QuadTriangleIndexCount(6), 6u);
    uint16_t out[6];
    WriteQuadsAsTriangles(quads, 6, out);
    EXPECT_EQ(std::vector<uint16_t>(out, out + 6), (std::vector<uint16_t>{4, 5, 6, 4, 6, 7}));
    uint16_t generated[12];
    // With null indices the corners are numbered from 0, so the second quad is 4 to 7.
    WriteQuadsAsTriangles(nullptr, 8, generated);
    EXPECT_EQ(std::vector<uint16_t>(generated + 6, generated + 12), (std::vector<uint16_t>{4, 5, 6, 4, 6, 7}));
    EXPECT_EQ(QuadTriangleIndexCount(3), 0u);
}
