/*
 * Checks the helpers that load orthographic projections into the device, save and restore its
 * matrices, and set viewports from float rectangles. The fixture binds a 200 x 100 colour surface
 * and a viewport of the same size, on which the half-pixel offsets are based. Tests call a helper,
 * read the matrices back from the recording device, and mostly push a known point through them to
 * see where it lands in clip space. The saver objects restore in their destructors, so their tests
 * check the device after the block has closed.
 */
#include "Runtime/Camera/DeviceProjection.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
class DeviceProjectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetGfxDevice(&device);
        m_Target.colorSurface = 1;
        m_Target.width = 200;
        m_Target.height = 100;
        RenderSurfaceBase* color = &m_Target;
        device.SetRenderTargets(MakeRenderTargetSetup(1, &color, nullptr, 0, -1, 0));
        const int viewport[4] = {0, 0, 200, 100};
        device.SetViewport(viewport);
    }
    void TearDown() override { SetGfxDevice(nullptr); }

    // Changes the bound surface in place without binding it again. The flag counts when a
    // projection is loaded, so this must be called before the load, not after it.
    void SetTargetFlipped(bool flipped)
    {
        m_Target.flags = flipped ? uint32_t(kSurfaceFlipped) : 0u;
    }
    Matrix4x4f DeviceProjection() const
    {
        Matrix4x4f m;
        std::copy_n(device.GetProjectionMatrix(), 16, m.GetPtr());
        return m;
    }
    Matrix4x4f DeviceView() const
    {
        Matrix4x4f m;
        std::copy_n(device.GetViewMatrix(), 16, m.GetPtr());
        return m;
    }
    void SetView(const Matrix4x4f& view) { device.SetViewMatrix(view.GetPtr()); }

    ScopedGraphicsCaps caps;
    RecordingGfxDevice device;

private:
    RenderSurfaceBase m_Target{};
};

// Relies on a default-constructed matrix being the identity. The elements are compared exactly,
// with no tolerance.
bool IsIdentity(const Matrix4x4f& m)
{
    const Matrix4x4f identity;
    return std::equal(m.GetPtr(), m.GetPtr() + 16, identity.GetPtr());
}

TEST_F(DeviceProjectionTest, OrthoProjectionMapsTheUnitSquareOntoClipSpaceWithAnIdentityView)
{
    // The view starts as something other than the identity, so the last check proves that the call
    // replaced it.
    Matrix4x4f translated;
    translated.SetTranslate(Vector3f(5.0f, 6.0f, 7.0f));
    SetView(translated);

    LoadOrthoProjection(-1.0f, 100.0f, false, device);
    const Matrix4x4f projection = DeviceProjection();
    const Vector3f low = projection.MultiplyPoint3(Vector3f(0.0f, 0.0f, 0.0f));
    const Vector3f high = projection.MultiplyPoint3(Vector3f(1.0f, 1.0f, 0.0f));
    EXPECT_FLOAT_EQ(low.x, -1.0f);
    EXPECT_FLOAT_EQ(low.y, -1.0f);
    EXPECT_FLOAT_EQ(high.x, 1.0f);
    EXPECT_FLOAT_EQ(high.y, 1.0f);
    // For near -1 and far 100 the depth range is 101. Element 10 is -2 / 101, and element 14 is
    // -(100 + -1) / 101 = -99 / 101.
    EXPECT_FLOAT_EQ(projection[10], -2.0f / 101.0f);
    EXPECT_FLOAT_EQ(projection[14], -99.0f / 101.0f);
    EXPECT_TRUE(IsIdentity(DeviceView()));
}

TEST_F(DeviceProjectionTest, HalfTexelOffsetsFollowTheCapabilityTheSurfaceAndTheSense)
{
    // A device that samples texel centres at half-integers: the ortho square
    // moves by half a pixel of the 200 x 100 viewport, the other way on a
    // flipped surface; without the capability, or asked for none, it stays.
    struct Case
    {
        bool capability;
        bool flipped;
        bool noOffset;
        // Half a pixel in units of the unit square: 0.5 / 200 = 0.0025 across and 0.5 / 100 =
        // 0.005 up. With an offset, this point rather than 0 lands on the clip edge.
        float expectedLeft;   // world x mapped to clip -1
        float expectedBottom; // world y mapped to clip -1
    };
    const Case cases[] = {
        {false, false, false, 0.0f, 0.0f},
        {true, false, true, 0.0f, 0.0f},
        {true, false, false, 0.5f / 200.0f, 0.5f / 100.0f},
        {true, true, false, -0.5f / 200.0f, -0.5f / 100.0f},
    };
    for (const Case& c : cases)
    {
        // The capability and the flip are both set before the load, because the matrix is computed
        // from them at that moment.
        caps->needsHalfTexelOffset = c.capability;
        SetTargetFlipped(c.flipped);
        LoadOrthoProjection(-1.0f, 100.0f, c.noOffset, device);
        const Matrix4x4f projection = DeviceProjection();
        const Vector3f corner = projection.MultiplyPoint3(Vector3f(c.expectedLeft, c.expectedBottom, 0.0f));
        EXPECT_NEAR(corner.x, -1.0f, 1e-6) << c.capability << c.flipped << c.noOffset;
        EXPECT_NEAR(corner.y, -1.0f, 1e-6) << c.capability << c.flipped << c.noOffset;
    }

    // The pixel-space shift: x always by half a unit to the left; y by the
    // sign of (sense is 1) == flipped.
    struct PixelCase
    {
        int flipSense;
        bool flipped;
        float yShiftInPixels; // the world y that maps to clip -1
    };
    // For sense 1 on a flipped surface the two sides agree and y is 0.5; for sense 1 unflipped
    // they differ and it is -0.5. For sense 0 both results swap.
    const PixelCase pixelCases[] = {{1, true, 0.5f}, {1, false, -0.5f}, {0, true, -0.5f}, {0, false, 0.5f}};
    caps->needsHalfTexelOffset = true;
    for (const PixelCase& c : pixelCases)
    {
        SetTargetFlipped(c.flipped);
        // The rectangle matches the viewport, so one unit is one pixel and the shift is 0.5
        // itself, not 0.5 / 200 as above.
        SetupPixelOrthoProjection(Rectf{0.0f, 0.0f, 200.0f, 100.0f}, device, false, c.flipSense);
        const Vector3f corner = DeviceProjection().MultiplyPoint3(Vector3f(0.5f, c.yShiftInPixels, 0.0f));
        EXPECT_NEAR(corner.x, -1.0f, 1e-6) << c.flipSense << c.flipped;
        EXPECT_NEAR(corner.y, -1.0f, 1e-6) << c.flipSense << c.flipped;
    }
}

TEST_F(DeviceProjectionTest, PixelOrthoSetsTheViewOnlyWhenAsked)
{
    Matrix4x4f translated;
    translated.SetTranslate(Vector3f(1.0f, 2.0f, 3.0f));
    SetView(translated);
    SetupPixelOrthoProjection(Rectf{10.0f, 20.0f, 100.0f, 50.0f}, device, false, 1);
    EXPECT_FALSE(IsIdentity(DeviceView()));
    // The rectangle's far corner, 10 + 100 = 110 and 20 + 50 = 70, must land on (1, 1) in clip
    // space.
    const Vector3f corner = DeviceProjection().MultiplyPoint3(Vector3f(110.0f, 70.0f, 0.0f));
    EXPECT_FLOAT_EQ(corner.x, 1.0f);
    EXPECT_FLOAT_EQ(corner.y, 1.0f);
    SetupPixelOrthoProjection(Rectf{10.0f, 20.0f, 100.0f, 50.0f}, device, true, 1);
    EXPECT_TRUE(IsIdentity(DeviceView()));
}

TEST_F(DeviceProjectionTest, SavedMatricesComeBackWithFreshClipPlanes)
{
    Matrix4x4f world;
    world.SetTranslate(Vector3f(1.0f, 0.0f, 0.0f));
    Matrix4x4f view;
    view.SetTranslate(Vector3f(0.0f, 0.0f, -5.0f));
    Matrix4x4f projection;
    projection.SetPerspective(60.0f, 2.0f, 0.5f, 50.0f);
    device.SetProjectionMatrix(projection.GetPtr());
    SetView(view);
    device.SetWorldMatrix(world.GetPtr());
    {
        // The matrices are captured here and put back at the closing brace, so the object needs a
        // name that keeps it alive for the whole block. In between, the world matrix is replaced
        // by hand, and the view and projection by the ortho load.
        DeviceMVPMatricesState saved(device);
        Matrix4x4f other;
        other.SetScale(Vector3f(3.0f, 3.0f, 3.0f));
        device.SetWorldMatrix(other.GetPtr());
        LoadOrthoProjection(-1.0f, 100.0f, false, device);
    }
    // Compared exactly: the saved floats must come back unchanged, not computed anew.
    EXPECT_TRUE(std::equal(world.GetPtr(), world.GetPtr() + 16, device.GetWorldMatrix()));
    EXPECT_TRUE(std::equal(view.GetPtr(), view.GetPtr() + 16, device.GetViewMatrix()));
    EXPECT_TRUE(std::equal(projection.GetPtr(), projection.GetPtr() + 16, device.GetProjectionMatrix()));

    // The planes are those of the restored view and projection: the near
    // plane of a camera at z = 5 looking down -z lies at z = 4.5.
    Plane expected[6];
    ExtractProjectionPlanes(projection * view, expected);
    const BuiltinShaderParams& params = device.GetBuiltinParamValues();
    for (int i = 0; i < 6; ++i)
    {
        // The six planes occupy consecutive vector slots, in the order in which
        // ExtractProjectionPlanes fills its array.
        const float* plane = params.vectors[kShaderVecCameraWorldClipPlanes0 + i];
        EXPECT_FLOAT_EQ(plane[0], expected[i].normal.x) << i;
        EXPECT_FLOAT_EQ(plane[1], expected[i].normal.y) << i;
        EXPECT_FLOAT_EQ(plane[2], expected[i].normal.z) << i;
        EXPECT_FLOAT_EQ(plane[3], expected[i].distance) << i;
    }
    // Plane 4 is the near plane. The view moves by -5, which puts the camera at z = 5, and 5 - 0.5
    // = 4.5. At x = y = 0 the plane equation is just z times the normal's z plus the distance,
    // which must be 0 there.
    const float* nearPlane = params.vectors[kShaderVecCameraWorldClipPlanes0 + 4];
    EXPECT_NEAR(nearPlane[2] * 4.5f + nearPlane[3], 0.0f, 1e-4);

    // The view-projection saver puts back the view and projection alone.
    Matrix4x4f moved;
    moved.SetTranslate(Vector3f(0.0f, 9.0f, 0.0f));
    {
        DeviceViewProjMatricesState saved(device);
        LoadOrthoProjection(-1.0f, 100.0f, false, device);
        device.SetWorldMatrix(moved.GetPtr());
    }
    EXPECT_TRUE(std::equal(projection.GetPtr(), projection.GetPtr() + 16, device.GetProjectionMatrix()));
    EXPECT_TRUE(std::equal(view.GetPtr(), view.GetPtr() + 16, device.GetViewMatrix()));
}

TEST_F(DeviceProjectionTest, ViewportsFromFloatRectanglesAreRoundedWithASignedFloor)
{
    // The edges are rounded and the size is their difference. The right edge, 10.4 + 100.2 =
    // 110.6, becomes 111, so the width is 111 - 10 = 101. The upper edge, 71.1, becomes 71, so the
    // height is 71 - 21 = 50. Rounding the sizes by themselves would give 100 and 51.
    SetViewportFromRect(Rectf{10.4f, 20.6f, 100.2f, 50.5f});
    const int* viewport = device.GetViewport();
    EXPECT_EQ(viewport[0], 10);
    EXPECT_EQ(viewport[1], 21);
    EXPECT_EQ(viewport[2], 101);
    EXPECT_EQ(viewport[3], 50);
    // A floor after adding 0.5 takes -0.6 to -1, where cutting off the fraction would give 0. The
    // right edge, 0.4, becomes 0, so the width is still 1.
    SetViewportFromRect(Rectf{-0.6f, 0.0f, 1.0f, 1.0f});
    EXPECT_EQ(device.GetViewport()[0], -1);
    EXPECT_EQ(device.GetViewport()[2], 1);
}
} // namespace
