/*
 * Runs ClipReadbackOrigin over a table of rectangles and compares the four values it changes in
 * place. A negative origin coordinate becomes 0 and its distance comes off the size on that axis,
 * which then stops at 0.
 */
#include "Runtime/Textures/ReadbackRectangle.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace
{
TEST(ReadbackRectangleTest, AnOriginOutsideTheSourceMovesToItsEdgeAndShrinksTheSize)
{
    struct Case
    {
        const char* name;
        int x, y, width, height;
        int clippedX, clippedY, clippedWidth, clippedHeight;
    };
    // Where the origin is negative, origin plus size is what remains: INT_MIN + INT_MAX is -1, so
    // that width ends at 0.
    const Case cases[] = {
        {"inside stays", 3, 4, 10, 20, 3, 4, 10, 20},
        {"left", -4, 2, 10, 20, 0, 2, 6, 20},
        {"below", 1, -5, 10, 20, 1, 0, 10, 15},
        {"left and below", -1, -2, 3, 3, 0, 0, 2, 1},
        {"wholly left is empty", -12, 0, 10, 5, 0, 0, 0, 5},
        {"a negative size with a negative origin is empty", -1, -1, -5, -5, 0, 0, 0, 0},
        {"a negative size with an origin inside is the caller's", 2, 2, -5, 7, 2, 2, -5, 7},
        {"the lowest origin with the lowest size does not wrap", INT_MIN, INT_MIN, INT_MIN, -1, 0, 0, 0, 0},
        {"the lowest origin with the largest size", INT_MIN, 0, INT_MAX, 1, 0, 0, 0, 1},
        {"the largest size one left", -1, 0, INT_MAX, 1, 0, 0, INT_MAX - 1, 1},
    };
    for (const Case& c : cases)
    {
        // Copies, because the call overwrites its arguments.
        int x = c.x, y = c.y, width = c.width, height = c.height;
        ClipReadbackOrigin(x, y, width, height);
        EXPECT_EQ((std::vector<int>{x, y, width, height}),
                  (std::vector<int>{c.clippedX, c.clippedY, c.clippedWidth, c.clippedHeight}))
            << c.name;
    }
}
} // namespace
