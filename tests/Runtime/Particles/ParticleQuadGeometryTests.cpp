/*
 * Checks the vertices that GenerateParticleQuads writes against positions, normals and texture
 * coordinates worked out by hand. A test fills a QuadScene with particles, adjusts its settings,
 * params or arrays, then calls Generate, which completes the params, points the input structs at
 * the scene's vectors and returns four vertices per particle. The test for modes without quads
 * calls the generator itself, to look at raw output bytes. Corners of an unrotated billboard run
 * top left, top right, bottom right, bottom left, and the edge sums in the ground and upright
 * tests rely on that order.
 */
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Particles/Rendering/ParticleQuadGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{

constexpr float kPi = 3.14159265f;

// A few particles seen by one camera. The camera is a perspective one with a
// near plane 0.3 away and 0.4 wide, so the default size limit (half the
// viewport's width) stays far from the sizes used here.
struct QuadScene
{
    // Completed in place by Generate, so a scene generated again after a settings change should
    // start from fresh params.
    ParticleRenderParams params;
    ParticleRendererSettings settings;
    std::vector<Vector3f> position;
    std::vector<Vector3f> velocity;
    std::vector<Vector3f> animatedVelocity;
    std::vector<float> rotation;
    // Add leaves both of these empty, and Generate then passes null for them. A test that fills
    // them must give one entry per particle.
    std::vector<float> rotationX;
    std::vector<float> rotationY;
    std::vector<float> size;
    std::vector<ColorRGBA32> color;
    std::vector<float> sheetPosition;

    // The slopes come from the default settings at construction, so a test that changes a size
    // limit sets the slope as well.
    QuadScene()
    {
        // The camera looks down -z, so a negative slope times z gives a positive width limit. With
        // a maximum of one half the slope is -0.4 × 0.5 / 0.3 = -0.667, which allows a width of
        // 6.67 at z = -10.
        const float nearPlane = 0.3f;
        const float nearWidth = 0.4f;
        params.minSizeSlope = -nearWidth * settings.minParticleSize / nearPlane;
        params.maxSizeSlope = -nearWidth * settings.maxParticleSize / nearPlane;
    }

    // Appends to seven arrays together so that their lengths stay equal; Generate takes its count
    // from position alone.
    void Add(Vector3f at, float particleSize = 1.0f, float angle = 0.0f)
    {
        position.push_back(at);
        velocity.push_back({0, 0, 0});
        animatedVelocity.push_back({0, 0, 0});
        rotation.push_back(angle);
        size.push_back(particleSize);
        color.push_back(ColorRGBA32(10, 20, 30, 40));
        sheetPosition.push_back(0.0f);
    }

    std::vector<ParticleVertex> Generate()
    {
        // Must come first, because sheetEnabled is read from the params further down.
        CompleteParticleRenderParams(params, settings, params.sheetTilesX * params.sheetTilesY > 1);
        ParticleGeometrySource source;
        source.position = position.data();
        source.velocity = velocity.data();
        source.animatedVelocity = animatedVelocity.data();
        source.rotation = rotation.data();
        source.rotationX = rotationX.empty() ? nullptr : rotationX.data();
        source.rotationY = rotationY.empty() ? nullptr : rotationY.data();
        source.count = position.size();
        ParticleRenderArrays arrays;
        arrays.color = color.data();
        arrays.size = size.data();
        arrays.sheetPosition = params.sheetEnabled ? sheetPosition.data() : nullptr;
        arrays.count = position.size();
        std::vector<ParticleVertex> out(position.size() * 4);
        GenerateParticleQuads(params, settings, source, arrays, out.data());
        return out;
    }
};

void ExpectNear(const Vector3f& actual, const Vector3f& expected, const char* what, int k)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what << " " << k;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what << " " << k;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what << " " << k;
}

// Checks one particle's quad. first is a vertex index, so particle n starts at 4 × n, and expected
// must hold four corners.
void ExpectCorners(const std::vector<ParticleVertex>& v, const std::vector<Vector3f>& expected, size_t first = 0)
{
    for (int k = 0; k < 4; ++k)
        ExpectNear(v[first + k].position, expected[k], "corner", k);
}

float Distance(const Vector3f& a, const Vector3f& b)
{
    return Magnitude(a - b);
}

// A size of 1 reaches 0.5 each way from the centre, and v is 1 along the top edge. Without a
// sheet, nextFrame repeats the same coordinates with a blend of 0.
TEST(ParticleQuadGeometryTest, ABillboardBeforeAnUnrotatedCameraShowsTheWholeTextureFacingTheViewer)
{
    QuadScene scene;
    scene.Add({0, 0, -10});
    const std::vector<ParticleVertex> v = scene.Generate();
    ExpectCorners(v, {{-0.5f, 0.5f, -10}, {0.5f, 0.5f, -10}, {0.5f, -0.5f, -10}, {-0.5f, -0.5f, -10}});
    const Vector2f uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ(v[k].uv.x, uv[k].x);
        EXPECT_EQ(v[k].uv.y, uv[k].y);
        EXPECT_EQ(v[k].nextFrame.x, uv[k].x);
        EXPECT_EQ(v[k].nextFrame.y, uv[k].y);
        EXPECT_EQ(v[k].nextFrame.z, 0.0f);
        EXPECT_EQ(std::memcmp(&v[k].color, &scene.color[0], 4), 0);
        // Flat normals towards the viewer.
        ExpectNear(v[k].normal, {0, 0, 1}, "normal", k);
    }
}

// Angles are in radians. Corner 0 moves from the top left (-0.5, 0.5) to the top right (0.5, 0.5),
// and the other corners each move one place on in the same sense.
TEST(ParticleQuadGeometryTest, APositiveAngleTurnsTheBillboardClockwise)
{
    QuadScene scene;
    scene.Add({0, 0, -10}, 1.0f, kPi / 2);
    ExpectCorners(scene.Generate(), {{0.5f, 0.5f, -10}, {0.5f, -0.5f, -10}, {-0.5f, -0.5f, -10}, {-0.5f, 0.5f, -10}});
}

// Doubles one scale component at a time to see which extent answers. The billboard's y extent
// follows renderScale.z and ignores renderScale.y; the ground quad's z extent follows
// renderScale.y, from 1.4142 to 2.8284, and ignores renderScale.z.
TEST(ParticleQuadGeometryTest, TheRenderScaleActsOnWorldComponentsWithYAndZExchanged)
{
    const struct
    {
        uint16_t mode;
        Vector3f renderScale;
        float yExtent;
        float zExtent;
    } cases[] = {
        // A billboard of size 1 spans world y by 1; a ground-plane quad of
        // size 2 has its corners 1 from its centre on the diagonals, so it
        // spans world z by 2 × 0.7071.
        {kParticleRenderBillboard, {1, 2, 1}, 1.0f, 0.0f},
        {kParticleRenderBillboard, {1, 1, 2}, 2.0f, 0.0f},
        {kParticleRenderGroundPlaneBillboard, {1, 2, 1}, 0.0f, 2.8284271f},
        {kParticleRenderGroundPlaneBillboard, {1, 1, 2}, 0.0f, 1.4142135f},
    };
    for (const auto& c : cases)
    {
        QuadScene scene;
        scene.settings.renderMode = c.mode;
        scene.params.renderScale = c.renderScale;
        scene.Add({0, -5, -10}, c.mode == kParticleRenderBillboard ? 1.0f : 2.0f);
        const std::vector<ParticleVertex> v = scene.Generate();
        float yMin = 1e9f, yMax = -1e9f, zMin = 1e9f, zMax = -1e9f;
        for (const ParticleVertex& corner : v)
        {
            yMin = std::min(yMin, corner.position.y);
            yMax = std::max(yMax, corner.position.y);
            zMin = std::min(zMin, corner.position.z);
            zMax = std::max(zMax, corner.position.z);
        }
        EXPECT_NEAR(yMax - yMin, c.yExtent, 1e-4f) << "mode " << c.mode << " scale " << c.renderScale.y;
        EXPECT_NEAR(zMax - zMin, c.zExtent, 1e-4f) << "mode " << c.mode << " scale " << c.renderScale.y;
    }
}

// Both particles have size 1, yet the billboard's side is 1 and the ground quad's is 0.7071: on
// the ground the size is the quad's diagonal.
TEST(ParticleQuadGeometryTest, FlatQuadsHaveSidesOfHalfTheDiagonal)
{
    QuadScene billboard;
    billboard.Add({0, 0, -10});
    const std::vector<ParticleVertex> b = billboard.Generate();
    EXPECT_NEAR(Distance(b[0].position, b[1].position), 1.0f, 1e-5f);

    QuadScene ground;
    ground.settings.renderMode = kParticleRenderGroundPlaneBillboard;
    ground.Add({0, -5, -10});
    const std::vector<ParticleVertex> g = ground.Generate();
    EXPECT_NEAR(Distance(g[0].position, g[1].position), 0.70710677f, 1e-5f);
    // In the world XZ plane, texture right along +X and up along +Z.
    for (const ParticleVertex& corner : g)
        EXPECT_NEAR(corner.position.y, -5.0f, 1e-6f);
    // Adds two opposite edges so that the direction rests on all four corners.
    const Vector3f right = g[1].position - g[0].position + (g[2].position - g[3].position);
    const Vector3f up = g[0].position - g[3].position + (g[1].position - g[2].position);
    EXPECT_GT(right.x, 0.0f);
    EXPECT_NEAR(right.z, 0.0f, 1e-5f);
    EXPECT_GT(up.z, 0.0f);
    EXPECT_NEAR(up.x, 0.0f, 1e-5f);
    // A level camera sees the ground quad's normals pointing down.
    ExpectNear(g[0].normal, {0, -1, 0}, "normal", 0);
}

// The yaw turns the camera's forward from -z to world -x, which puts the particle at (-10, 0, 0)
// straight ahead. The quad's right edge must follow the turn while its up edge stays on world y.
TEST(ParticleQuadGeometryTest, AnUprightQuadTurnsWithACameraTurnedAboutTheVertical)
{
    QuadScene scene;
    scene.settings.renderMode = kParticleRenderUprightBillboard;
    // The camera looks down world -x: its right is world -z.
    Matrix3x3f yaw;
    EulerToMatrix({0, kPi / 2, 0}, yaw);
    Matrix4x4f cameraToWorld(yaw);
    InvertMatrix4x4Affine(cameraToWorld, scene.params.worldToCamera);
    scene.Add({-10, 0, 0});
    const std::vector<ParticleVertex> v = scene.Generate();
    const Vector3f right = Normalize(v[1].position - v[0].position + (v[2].position - v[3].position));
    const Vector3f up = Normalize(v[0].position - v[3].position + (v[1].position - v[2].position));
    ExpectNear(right, {0, 0, -1}, "right", 0);
    ExpectNear(up, {0, 1, 0}, "up", 0);
}

// Pivots count in units of the particle's size: 0.5 × 2 = 1 along the third axis brings the quad
// from z = -10 to -9, towards the viewer.
TEST(ParticleQuadGeometryTest, PivotsMoveBillboardsAlongTheirFrameAndBendNormalsByTheFirstTwoCorners)
{
    QuadScene scene;
    scene.settings.pivot = {0, 0, 0.5f};
    scene.settings.normalDirection = 0.0f;
    scene.Add({0, 0, -10}, 2.0f);
    const std::vector<ParticleVertex> v = scene.Generate();
    ExpectCorners(v, {{-1, 1, -9}, {1, 1, -9}, {1, -1, -9}, {-1, -1, -9}});
    // With normalDirection 0 the expected normals have length 0.7071, not 1. Corner 0's direction
    // is its offset from the particle's position: (-1, 1, -9) - (0, 0, -10) = (-1, 1, 1).
    const float k = 0.70710677f;
    // Corners 2 and 3 take the negated directions of corners 0 and 1, so their z is -1 although
    // both corners lie in front of the particle's position.
    const Vector3f bent[4] = {{-1, 1, 1}, {1, 1, 1}, {1, -1, -1}, {-1, -1, -1}};
    for (int i = 0; i < 4; ++i)
        ExpectNear(v[i].normal, k * Normalize(bent[i]), "normal", i);

    // x moves along +R, y along -U.
    QuadScene shifted;
    // At size 2 this is 1 to the right and 0.5 down, so the top left corner goes from (-1, 1) to
    // (0, 0.5).
    shifted.settings.pivot = {0.5f, 0.25f, 0};
    shifted.Add({0, 0, -10}, 2.0f);
    ExpectCorners(shifted.Generate(), {{0, 0.5f, -10}, {2, 0.5f, -10}, {2, -1.5f, -10}, {0, -1.5f, -10}});
}

// A ground quad changes its corner layout once the pivot's squared length passes 0.00001, so both
// sides of the limit are tried: 0.00316 leaves the quad alone, while 0.004 squares to 0.000016 and
// takes the pivot form.
TEST(ParticleQuadGeometryTest, APivotBelowTheThresholdIsNoPivot)
{
    QuadScene plain;
    plain.settings.renderMode = kParticleRenderGroundPlaneBillboard;
    plain.Add({0, -5, -10}, 2.0f);
    const std::vector<ParticleVertex> without = plain.Generate();

    // |pivot|² = 0.00001 exactly at the threshold: no pivot.
    QuadScene tiny = QuadScene();
    tiny.settings.renderMode = kParticleRenderGroundPlaneBillboard;
    // Were this pivot applied, it would shift the quad by about 0.0045, well over the 1e-4
    // tolerance.
    tiny.settings.pivot = {std::sqrt(0.00001f) * 0.999f, 0, 0};
    tiny.Add({0, -5, -10}, 2.0f);
    ExpectCorners(tiny.Generate(), {without[0].position, without[1].position, without[2].position,
                                    without[3].position});

    // Just above it the ground quad takes the pivot form: turned by half a
    // turn, moved by 0.008 × cos 45° along A (world -x).
    QuadScene pivoted;
    pivoted.settings.renderMode = kParticleRenderGroundPlaneBillboard;
    pivoted.settings.pivot = {0.004f, 0, 0};
    pivoted.Add({0, -5, -10}, 2.0f);
    const std::vector<ParticleVertex> with = pivoted.Generate();
    const Vector3f shift(-0.008f * 0.70710677f, 0, 0);
    ExpectCorners(with, {without[2].position + shift, without[3].position + shift, without[0].position + shift,
                         without[1].position + shift});

    // At a quarter-turn of rotation it collapses to a line along B (world z).
    QuadScene turned;
    turned.settings.renderMode = kParticleRenderGroundPlaneBillboard;
    turned.settings.pivot = {0.004f, 0, 0};
    turned.Add({0, -5, -10}, 2.0f, kPi / 4);
    for (const ParticleVertex& corner : turned.Generate())
        EXPECT_NEAR(corner.position.x, 0.0f, 1e-5f);
}

// The head is the particle's position. Corners 0 and 3 sit there and 1 and 2 at the tail, unlike a
// plain billboard, where 0 and 1 share the top edge.
TEST(ParticleQuadGeometryTest, AStretchedBillboardRunsFromItsHeadBackAlongItsVelocity)
{
    QuadScene scene;
    scene.settings.renderMode = kParticleRenderStretchedBillboard;
    scene.Add({0, 0, -10});
    scene.velocity[0] = {1, 0, 0};
    const std::vector<ParticleVertex> v = scene.Generate();
    // Length scale 2 × size 1 behind the head; width 1 across.
    ExpectCorners(v, {{0, -0.5f, -10}, {-2, -0.5f, -10}, {-2, 0.5f, -10}, {0, 0.5f, -10}});

    // A pivot y of 0.5 at size 2 moves the whole quad 1 towards the head.
    QuadScene moved;
    moved.settings.renderMode = kParticleRenderStretchedBillboard;
    moved.Add({0, 0, -10}, 2.0f);
    moved.velocity[0] = {1, 0, 0};
    const std::vector<ParticleVertex> base = moved.Generate();
    moved.settings.pivot = {0, 0.5f, 0};
    // The first Generate completed the params for a zero pivot; the second run must not start from
    // those.
    moved.params = QuadScene().params;
    const std::vector<ParticleVertex> shifted = moved.Generate();
    for (int k = 0; k < 4; ++k)
    {
        ExpectNear(shifted[k].position, base[k].position + Vector3f(1, 0, 0), "corner", k);
        ExpectNear(shifted[k].normal, base[k].normal, "normal", k);
    }
}

// The sheet position times the tile count gives the frame, and the fraction left over is the
// blend: 0.375 × 4 = 1.5 is frame 1 with blend 0.5, and 0.8 × 4 = 3.2 is frame 3 with blend 0.2.
TEST(ParticleQuadGeometryTest, SheetFramesMapToTheirTileAndTheNextFrameCarriesTheBlend)
{
    QuadScene scene;
    scene.params.sheetTilesX = 2;
    scene.params.sheetTilesY = 2;
    scene.Add({0, 0, -10});
    scene.Add({0, 0, -10});
    // Frame 1 half way to frame 2; the last frame's next one lies below.
    scene.sheetPosition = {0.375f, 0.8f};
    const std::vector<ParticleVertex> v = scene.Generate();
    // Frames count row by row from the top left. Frame 1 is the right tile of the top row, with u
    // and v both from 0.5 to 1; frame 2 starts the lower row at u = 0.
    const float uv[4][2] = {{0.5f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.5f}, {0.5f, 0.5f}};
    const float next[4][2] = {{0.0f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.0f}, {0.0f, 0.0f}};
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_FLOAT_EQ(v[k].uv.x, uv[k][0]);
        EXPECT_FLOAT_EQ(v[k].uv.y, uv[k][1]);
        EXPECT_FLOAT_EQ(v[k].nextFrame.x, next[k][0]);
        EXPECT_FLOAT_EQ(v[k].nextFrame.y, next[k][1]);
        EXPECT_FLOAT_EQ(v[k].nextFrame.z, 0.5f);
    }
    // This is the second particle's bottom left corner. Frame 3 ends at v = 0, and its successor
    // continues into a third row at v = -0.5 instead of wrapping back to frame 0.
    EXPECT_FLOAT_EQ(v[4 + 3].uv.y, 0.0f);
    EXPECT_FLOAT_EQ(v[4 + 3].nextFrame.y, -0.5f);
    EXPECT_NEAR(v[4].nextFrame.z, 0.2f, 1e-5f);
}

// At a distance of 3 the view is 0.4 / 0.3 × 3 = 4 wide, so the size of 100 comes down to 2 and
// the size of 0.001 goes up to 0.4.
TEST(ParticleQuadGeometryTest, TheScreenSizeClampLimitsWidthsAndCollapsesParticlesBehindTheCamera)
{
    QuadScene scene;
    scene.settings.minParticleSize = 0.1f;
    scene.params = QuadScene().params;
    // The constructor used the default minimum, so the slope for 0.1 is set by hand: -0.1333 × -3
    // = 0.4.
    scene.params.minSizeSlope = -0.4f * 0.1f / 0.3f;
    // Far larger than half the viewport, tiny, and behind the camera.
    scene.Add({0, 0, -3}, 100.0f);
    scene.Add({0, 0, -3}, 0.001f);
    scene.Add({0, 0, 3}, 1.0f);
    const std::vector<ParticleVertex> v = scene.Generate();
    const float viewportWidthAt3 = 0.4f / 0.3f * 3.0f;
    EXPECT_NEAR(Distance(v[0].position, v[1].position), 0.5f * viewportWidthAt3, 1e-4f);
    EXPECT_NEAR(Distance(v[4].position, v[5].position), 0.1f * viewportWidthAt3, 1e-4f);
    // At z = +3 the limits turn negative, -0.667 × 3 = -2 for the maximum, so no width is left and
    // the corners meet at the particle's centre.
    for (int k = 8; k < 12; ++k)
        ExpectNear(v[k].position, {0, 0, 3}, "behind", k);
}

// Both scenes hold three particles with equal angles about all three axes and differ just in
// sameRotation, so the two results must agree within 1e-4.
TEST(ParticleQuadGeometryTest, OneSharedRotationGivesTheQuadsOfTheirOwnRotations)
{
    QuadScene own;
    for (int i = 0; i < 3; ++i)
    {
        own.Add({float(i), 0, -10}, 1.0f, 0.3f);
        own.rotationX.push_back(0.7f);
        own.rotationY.push_back(-0.2f);
    }
    own.settings.normalDirection = 0.3f;
    // Copied before either Generate call, so both scenes start from params not yet completed.
    QuadScene shared = own;
    shared.params.sameRotation = true;
    const std::vector<ParticleVertex> a = own.Generate();
    const std::vector<ParticleVertex> b = shared.Generate();
    for (size_t k = 0; k < a.size(); ++k)
    {
        ExpectNear(b[k].position, a[k].position, "corner", int(k));
        ExpectNear(b[k].normal, a[k].normal, "normal", int(k));
    }

    // A quarter turn about x tips the top edge away from the viewer.
    QuadScene tipped;
    // Corner 0's offset (-0.5, 0.5, 0) turns into (-0.5, 0, -0.5), which puts it at z = -10.5.
    tipped.Add({0, 0, -10});
    tipped.rotationX = {kPi / 2};
    tipped.rotationY = {0};
    const std::vector<ParticleVertex> t = tipped.Generate();
    ExpectNear(t[0].position, {-0.5f, 0, -10.5f}, "corner", 0);
}

// Generate returns vertices from a vector it has already initialised, which could not show whether
// the generator left its output alone.
TEST(ParticleQuadGeometryTest, ModesThatDrawNoQuadsWriteNothing)
{
    for (uint16_t mode : {uint16_t(kParticleRenderMesh), uint16_t(9)})
    {
        QuadScene scene;
        scene.settings.renderMode = mode;
        scene.Add({0, 0, -10});
        CompleteParticleRenderParams(scene.params, scene.settings, false);
        ParticleGeometrySource source;
        source.position = scene.position.data();
        source.rotation = scene.rotation.data();
        source.count = 1;
        ParticleRenderArrays arrays;
        arrays.color = scene.color.data();
        arrays.size = scene.size.data();
        arrays.count = 1;
        unsigned char out[sizeof(ParticleVertex) * 4];
        // A known pattern makes a write visible in any byte, including padding that a comparison
        // of fields would miss.
        std::memset(out, 0xAB, sizeof(out));
        GenerateParticleQuads(scene.params, scene.settings, source, arrays, reinterpret_cast<ParticleVertex*>(out));
        for (unsigned char byte : out)
            ASSERT_EQ(byte, 0xAB) << "mode " << mode;
    }
}

} // namespace
