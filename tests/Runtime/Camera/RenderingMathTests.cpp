/*
 * Pins down the numeric results of the rendering maths: turning float rectangles into pixel
 * rectangles, building an orthographic matrix for a rectangle, and converting points between world
 * and screen. The tests share no state; they feed in chosen numbers and compare the results with
 * known values, including inputs an integer cannot hold and a round trip through both screen
 * conversions.
 */
#include "Runtime/Camera/RenderingMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

TEST(RenderingMath, RectanglesRoundToPixelsWithASignedFloor)
{
    struct Case
    {
        Rectf rect;
        RectInt expected;
    };
    // Edges are rounded as floor(v + 0.5) and the size is the difference between them, not rounded
    // by itself. In the first case x runs from 10.4 to 110.6, which gives 10 and 111 and so a
    // width of 101, although 100.2 alone would round to 100.
    const Case cases[] = {
        {{10.4f, 20.6f, 100.2f, 50.5f}, {10, 21, 101, 50}},
        {{-0.6f, 0.0f, 1.0f, 1.0f}, {-1, 0, 1, 1}},
        {{-10.0f, -20.0f, 5.0f, 5.0f}, {-10, -20, 5, 5}}, // far edges negative too
        {{0.0f, 0.0f, 1000.0f, 800.0f}, {0, 0, 1000, 800}},
        {{-1.5f, -2.5f, 0.5f, 1.0f}, {-1, -2, 0, 1}}, // negative halves land on whole values
        {{-0.3f, -1.7f, 0.1f, 0.1f}, {0, -2, 0, 0}},  // just above and below a whole value
    };
    for (const Case& c : cases)
    {
        const RectInt got = RectfToRectInt(c.rect);
        EXPECT_EQ(got, c.expected) << c.rect.x << "," << c.rect.y << " -> " << got.x << "," << got.y << ","
                                   << got.width << "," << got.height;
    }
}

TEST(RenderingMath, RectanglesBeyondWholePixelsSaturateAndNaNEdgesAreZero)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    struct Case
    {
        Rectf rect;
        RectInt expected;
    };
    // Both edges are clamped to the int32 range, with NaN becoming 0, before the size is taken. In
    // the last case the right edge passes kMax and is clamped, so the width is 2147483647 -
    // 2147483520 = 127, not 256.
    const Case cases[] = {
        {{0.0f, 0.0f, kNaN, 10.0f}, {0, 0, 0, 10}},
        {{kNaN, 0.0f, 10.0f, kNaN}, {0, 0, 0, 0}},
        {{3e9f, -3e9f, 1.0f, 1.0f}, {kMax, kMin, 0, 0}},
        {{kInfinity, -kInfinity, 0.0f, 0.0f}, {kMax, kMin, 0, 0}},
        // Edges saturated to opposite ends: the span does not fit either.
        {{-3e9f, 0.0f, 6e9f, 1.0f}, {kMin, 0, kMax, 1}},
        {{2147483520.0f, 0.0f, 256.0f, 1.0f}, {2147483520, 0, 127, 1}},
    };
    for (const Case& c : cases)
    {
        const RectInt got = RectfToRectInt(c.rect);
        EXPECT_EQ(got, c.expected) << c.rect.x << "," << c.rect.y << "," << c.rect.width << "," << c.rect.height
                                   << " -> " << got.x << "," << got.y << "," << got.width << "," << got.height;
    }
}

TEST(RenderingMath, RectOrthoMapsTheRectangleOntoClipSpace)
{
    const Matrix4x4f m = MakeRectOrthoMatrix(Rectf{10.0f, 20.0f, 100.0f, 50.0f});
    const Vector3f low = m.MultiplyPoint3(Vector3f(10.0f, 20.0f, 0.0f));
    const Vector3f high = m.MultiplyPoint3(Vector3f(110.0f, 70.0f, 0.0f));
    EXPECT_FLOAT_EQ(low.x, -1.0f);
    EXPECT_FLOAT_EQ(low.y, -1.0f);
    EXPECT_FLOAT_EQ(high.x, 1.0f);
    EXPECT_FLOAT_EQ(high.y, 1.0f);
    // These two values fix the depth range: z = 1 maps to (-2 - 99) / 101 = -1 and z = -100 maps
    // to (200 - 99) / 101 = 1.
    EXPECT_FLOAT_EQ(m[10], -2.0f / 101.0f);
    EXPECT_FLOAT_EQ(m[14], -99.0f / 101.0f);

    Plane planes[6];
    ExtractProjectionPlanes(m, planes);
    EXPECT_NEAR(planes[0].GetDistanceToPoint(Vector3f(10.0f, 40.0f, 0.0f)), 0.0f, 1e-5); // left edge
    EXPECT_GT(planes[1].GetDistanceToPoint(Vector3f(50.0f, 40.0f, 0.0f)), 0.0f);         // inside the right
    EXPECT_LT(planes[3].GetDistanceToPoint(Vector3f(50.0f, 80.0f, 0.0f)), 0.0f);         // above the top
    EXPECT_NEAR(planes[0].normal.x, 1.0f, 1e-6);                                         // normalised
}

TEST(RenderingMath, ProjectionFailsOnTheCameraPlaneAndUnprojectKeepsTheDistance)
{
    Matrix4x4f worldToClip;
    worldToClip.SetPerspective(60.0f, 1.0f, 0.3f, 100.0f);
    const Matrix4x4f cameraToWorld; // identity: the camera looks down -z in view space
    const RectInt viewport{0, 0, 200, 100};
    Vector3f screen(1.0f, 1.0f, 1.0f);
    // The point is level with the camera, where w is 0 and cannot be divided by. The output is
    // cleared on failure, which its starting value of 1 makes visible.
    EXPECT_FALSE(ProjectToScreen(Vector3f(3.0f, 4.0f, 0.0f), cameraToWorld, worldToClip, viewport, screen));
    EXPECT_EQ(screen.x, 0.0f);
    EXPECT_EQ(screen.z, 0.0f);
    ASSERT_TRUE(ProjectToScreen(Vector3f(0.0f, 0.0f, -10.0f), cameraToWorld, worldToClip, viewport, screen));
    EXPECT_FLOAT_EQ(screen.x, 100.0f);
    EXPECT_FLOAT_EQ(screen.y, 50.0f);
    EXPECT_FLOAT_EQ(screen.z, 10.0f);

    Matrix4x4f ortho;
    ortho.SetOrtho(-5.0f, 5.0f, -5.0f, 5.0f, 0.3f, 100.0f);
    Matrix4x4f clipToWorld;
    ASSERT_TRUE(InvertMatrix4x4General(ortho, clipToWorld));
    Vector3f world;
    // The z passed in is a distance from the camera, not a depth value. x = 150 of 200 is 0.5 in
    // clip space, and times the half width of 5 that is 2.5; y = 25 of 100 is -0.5 and gives -2.5.
    ASSERT_TRUE(
        UnprojectFromScreen(Vector3f(150.0f, 25.0f, 7.0f), cameraToWorld, clipToWorld, viewport, world));
    EXPECT_NEAR(-world.z, 7.0f, 1e-4);
    EXPECT_NEAR(world.x, 2.5f, 1e-4);
    EXPECT_NEAR(world.y, -2.5f, 1e-4);

    Matrix4x4f perspectiveInverse;
    ASSERT_TRUE(InvertMatrix4x4General(worldToClip, perspectiveInverse));
    // Under perspective the sideways offset grows with distance: at 7 the half width is 7 * tan(30
    // degrees), about 4.04, so x lands near 2.02.
    ASSERT_TRUE(UnprojectFromScreen(Vector3f(150.0f, 25.0f, 7.0f), cameraToWorld, perspectiveInverse,
                                    viewport, world));
    Vector3f back;
    ASSERT_TRUE(ProjectToScreen(world, cameraToWorld, worldToClip, viewport, back));
    EXPECT_NEAR(back.x, 150.0f, 1e-2);
    EXPECT_NEAR(back.y, 25.0f, 1e-2);
    EXPECT_NEAR(back.z, 7.0f, 1e-3);
}
