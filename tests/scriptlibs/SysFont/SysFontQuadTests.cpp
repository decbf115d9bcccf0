/*
 * Checks the corner positions and texture coordinates of the unit quad that displays a rendered
 * text.
 */
#include "scriptlibs/SysFont/SysFontQuad.h"

#include <gtest/gtest.h>

namespace
{
TEST(SysFontQuad, ThePivotPlacesTheOriginOnTheQuadAndUnknownPivotsCentreIt)
{
    // Pivots 0 to 8 run row by row from the upper left. Pivot 7 is column 1, row 2: centred
    // across, with the origin on the bottom edge, so y runs from 0 to 1.
    const struct
    {
        int32_t pivot;
        float left, right, bottom, top;
    } cases[] = {
        {0, 0.0f, 1.0f, -1.0f, 0.0f},   {8, -1.0f, 0.0f, 0.0f, 1.0f},   {4, -0.5f, 0.5f, -0.5f, 0.5f},
        {12, -0.5f, 0.5f, -0.5f, 0.5f}, {-1, -0.5f, 0.5f, -0.5f, 0.5f}, {1, -0.5f, 0.5f, -1.0f, 0.0f},
        {3, 0.0f, 1.0f, -0.5f, 0.5f},   {7, -0.5f, 0.5f, 0.0f, 1.0f},
    };
    for (const auto& c : cases)
    {
        // The corners come as bottom left, bottom right, top left, top right.
        const auto corners = SysFont::QuadCorners(c.pivot);
        EXPECT_EQ(corners[0].x, c.left) << c.pivot;
        EXPECT_EQ(corners[0].y, c.bottom) << c.pivot;
        EXPECT_EQ(corners[3].x, c.right) << c.pivot;
        EXPECT_EQ(corners[3].y, c.top) << c.pivot;
        EXPECT_EQ(corners[1].x, c.right) << c.pivot;
        EXPECT_EQ(corners[2].y, c.top) << c.pivot;
    }
}

TEST(SysFontQuad, TheUVsCoverTheTextsPartOfItsTexture)
{
    // 300 / 512 and 40 / 64 are exact in binary, so plain equality is enough.
    const auto uvs = SysFont::TextUVs(300, 40, 512, 64);
    EXPECT_EQ(uvs[0].x, 0.0f);
    EXPECT_EQ(uvs[0].y, 0.0f);
    EXPECT_EQ(uvs[1].x, 0.5859375f);
    EXPECT_EQ(uvs[1].y, 0.0f);
    EXPECT_EQ(uvs[2].x, 0.0f);
    EXPECT_EQ(uvs[2].y, 0.625f);
    EXPECT_EQ(uvs[3].x, 0.5859375f);
    EXPECT_EQ(uvs[3].y, 0.625f);
}
} // namespace
