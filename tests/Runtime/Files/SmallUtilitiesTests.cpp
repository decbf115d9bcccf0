/*
 * Checks the bounds and overlap arithmetic of the query helpers on small hand-computed boxes, and
 * that the copy buffer keeps only the last text set.
 */
#include "Runtime/Files/CopyBuffer.h"
#include "Runtime/Files/QueryBounds.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
QuerySegment Segment(Vector3f from, Vector3f to)
{
    // The end points fill elements 1 to 6. The outer 99 and -99 would show up in the bounds if the
    // wrong elements were read.
    return QuerySegment{{99, from.x, from.y, from.z, to.x, to.y, to.z, -99}};
}

TEST(QueryBounds, BoundsCoverBothEndsOfEverySegment)
{
    const QuerySegment segments[] = {Segment({1, 2, 3}, {-1, 5, 0}), Segment({0, -4, 8}, {2, 0, 1})};
    Vector3f minimum, maximum;
    ComputeBoundsOfSegments(segments, 2, minimum, maximum);
    EXPECT_EQ(minimum, Vector3f(-1, -4, 0));
    EXPECT_EQ(maximum, Vector3f(2, 5, 8));

    const float infinity = std::numeric_limits<float>::infinity();
    // With no segments the bounds stay inverted, so the first real point would replace both.
    ComputeBoundsOfSegments(segments, 0, minimum, maximum);
    EXPECT_EQ(minimum, Vector3f(infinity, infinity, infinity));
    EXPECT_EQ(maximum, Vector3f(-infinity, -infinity, -infinity));
}

TEST(QueryBounds, OverlapCountsTouchingFaces)
{
    const Vector3f minimum(0, 0, 0), maximum(2, 2, 2);
    // Boxes are centre plus and minus extent. Centre x 3 with extent 1 starts at 2 and touches the
    // face; 3.5 starts at 2.5 and misses.
    const struct
    {
        Vector3f centre;
        Vector3f extent;
        bool overlaps;
    } cases[] = {
        {{1, 1, 1}, {0.1f, 0.1f, 0.1f}, true},
        {{3, 1, 1}, {1, 1, 1}, true},
        {{3.5f, 1, 1}, {1, 1, 1}, false},
        {{1, -0.5f, 1}, {0.5f, 0.5f, 0.5f}, true},
        {{1, 1, -1.75f}, {0.5f, 0.5f, 0.5f}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BoxOverlapsAny(minimum, maximum, &c.centre, &c.extent, 1), c.overlaps) << c.centre.x;

    const Vector3f centres[] = {{10, 10, 10}, {1, 1, 1}};
    const Vector3f extents[] = {{1, 1, 1}, {0, 0, 0}};
    // Only the second box, a single point at (1, 1, 1), overlaps, so the count of 1 must stop
    // before it.
    EXPECT_TRUE(BoxOverlapsAny(minimum, maximum, centres, extents, 2));
    EXPECT_FALSE(BoxOverlapsAny(minimum, maximum, centres, extents, 1));
    // A box given with minimum and maximum swapped is the same box.
    EXPECT_TRUE(BoxOverlapsAny(maximum, minimum, &centres[1], &extents[1], 1));
}

TEST(CopyBuffer, HoldsTheLastText)
{
    SetSystemCopyBuffer("first");
    SetSystemCopyBuffer("second");
    EXPECT_EQ(GetSystemCopyBuffer(), "second");
    SetSystemCopyBuffer("");
    EXPECT_EQ(GetSystemCopyBuffer(), "");
}
} // namespace
