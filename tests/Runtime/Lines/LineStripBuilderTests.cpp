/*
 * Checks the vertices and bounds that BuildLineStrip writes for short polylines whose results can
 * be worked out by hand. Each test fills in widths or colours and calls Build, which supplies the
 * output memory and returns it as a Strip. Point i owns vertices 2i and 2i + 1, and the tests
 * index the result by that rule.
 */
#include "Runtime/Lines/LineStripBuilder.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct Strip
{
    std::vector<LineStripVertex> vertices;
    // An inverted box, minimum corner first: growing it by a point replaces these values, so no
    // starting value can remain in the result.
    float bounds[6] = {kInfinity, kInfinity, kInfinity, -kInfinity, -kInfinity, -kInfinity};
};

// The camera sits at the origin looking down -z; points lie in front of it.
Strip Build(LineParameters parameters, const std::vector<Vector3f>& points)
{
    Strip strip;
    strip.vertices.resize(points.size() * 2);
    // The builder writes through a raw pointer, so the vector must have its full size first. The
    // parameters are a copy, so these pointers never reach the caller's object.
    parameters.output = strip.vertices.data();
    parameters.bounds = strip.bounds;
    BuildLineStrip(parameters, points.data(), static_cast<int>(points.size()));
    return strip;
}

Vector3f Position(const LineStripVertex& vertex)
{
    return Vector3f(vertex.position[0], vertex.position[1], vertex.position[2]);
}

TEST(LineStripBuilderTest, EachPointGetsTwoVerticesAcrossTheSegmentAtItsWidth)
{
    LineParameters parameters;
    parameters.startWidth = 2.0f;
    parameters.endWidth = 4.0f;
    const Strip strip = Build(parameters, {{-1, 0, -5}, {0, 0, -5}, {1, 0, -5}});
    // The middle point is halfway, so its width is 2 + (4 - 2) * 0.5 = 3.
    const float widths[] = {2.0f, 3.0f, 4.0f};
    for (int i = 0; i < 3; ++i)
    {
        const Vector3f minus = Position(strip.vertices[2 * i]);
        const Vector3f plus = Position(strip.vertices[2 * i + 1]);
        const Vector3f across = plus - minus;
        EXPECT_NEAR(Magnitude(across), widths[i], 1e-5f) << i;
        // Across the segment (along x) and facing the camera (no depth change).
        EXPECT_NEAR(across.x, 0.0f, 1e-6f) << i;
        EXPECT_NEAR(across.z, 0.0f, 1e-6f) << i;
        EXPECT_FLOAT_EQ(strip.vertices[2 * i].uv[0], i * 0.5f);
        EXPECT_EQ(strip.vertices[2 * i].uv[1], 1.0f);
        EXPECT_EQ(strip.vertices[2 * i + 1].uv[1], 0.0f);
    }
}

TEST(LineStripBuilderTest, BoundsHoldThePointsWithoutTheWidth)
{
    LineParameters parameters;
    parameters.startWidth = parameters.endWidth = 10.0f;
    const Strip strip = Build(parameters, {{-3, 1, -5}, {4, 1, -5}});
    // With half the width added, y would run from 1 - 5 = -4 to 1 + 5 = 6 instead of staying at 1.
    EXPECT_THAT(strip.bounds, ::testing::ElementsAre(-3, 1, -5, 4, 1, -5));
}

TEST(LineStripBuilderTest, ColoursBlendAlongTheStrip)
{
    struct Case
    {
        const char* what;
        uint8_t gradientFlag;
        // In the first case the middle is 255 * 0.5 = 127.5, rounded to 128. In the second the
        // last red is 150 + 105 * 255 / 256 = 254.6, cut to 254, and alpha drops to 0.996, cut to
        // 0.
        ColorRGBA32 first, middle, last;
    } cases[] = {
        {"start to end, in floats rounded back", 0, {255, 0, 0, 255}, {128, 0, 128, 255}, {0, 0, 255, 255}},
        // Fixed point: the middle lands just short of the third key (99, not
        // 100), the last point 255/256 of the way from the fourth to the fifth.
        {"five keys", 1, {0, 0, 0, 255}, {99, 0, 0, 255}, {254, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        LineParameters parameters;
        parameters.gradientFlag = c.gradientFlag;
        parameters.m_StartColor = {255, 0, 0, 255};
        parameters.m_EndColor = {0, 0, 255, 255};
        const ColorRGBA32 keys[5] = {{0, 0, 0, 255}, {50, 0, 0, 255}, {100, 0, 0, 255}, {150, 0, 0, 255},
                                     {255, 0, 0, 0}};
        // Both cases carry the two end colours and the keys, so the flag alone decides which of
        // them shows.
        std::copy(std::begin(keys), std::end(keys), parameters.gradient);
        const Strip strip = Build(parameters, {{0, 0, -5}, {1, 0, -5}, {2, 0, -5}});
        EXPECT_EQ(strip.vertices[0].color, c.first) << c.what;
        EXPECT_EQ(strip.vertices[2].color, c.middle) << c.what;
        EXPECT_EQ(strip.vertices[3].color, c.middle) << c.what;
        EXPECT_EQ(strip.vertices[5].color, c.last) << c.what;
    }
}

TEST(LineStripBuilderTest, ASegmentAlongTheViewRayHasNoWidth)
{
    LineParameters parameters;
    // Segment and view ray are parallel here, so their cross product is zero, and normalising it
    // by its length would give NaN.
    const Strip strip = Build(parameters, {{0, 0, -5}, {0, 0, -10}});
    EXPECT_EQ(Position(strip.vertices[0]), Position(strip.vertices[1]));
    EXPECT_FALSE(std::isnan(strip.vertices[0].position[0]));
}
} // namespace
