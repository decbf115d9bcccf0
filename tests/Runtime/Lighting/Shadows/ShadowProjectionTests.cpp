/*
 * Runs ComputeShadowProjection on hand-built jobs and checks the matrices, depth ranges and
 * cascade masks it writes back. MakeLocalLightJob describes a point or spot light, while
 * MakeSunJob describes a directional light over a camera, with cull data and splits computed from
 * that camera. Results are judged by sending world points through the matrices. The quality
 * settings live in one static object that the installed quality source copies out, so a test
 * changes them before it builds its job.
 */
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/ShadowCulling.h"
#include "Runtime/Lighting/ShadowQuality.h"
#include "Runtime/Lighting/Shadows/ShadowMapJob.h"
#include "tests/Runtime/Lighting/LightingSceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace
{
// It is a static because the lambda installed in SetUp captures nothing and still has to reach the
// settings.
ShadowQuality& TestQuality()
{
    static ShadowQuality quality;
    return quality;
}

MinMaxAABB Box(const Vector3f& centre, const Vector3f& extent)
{
    return MinMaxAABB(centre - extent, centre + extent);
}

// Compares bits and not values, so even a difference in the last digit counts, and 0 and -0 are
// unequal.
bool SameMatrix(const Matrix4x4f& a, const Matrix4x4f& b)
{
    return std::memcmp(a.GetPtr(), b.GetPtr(), sizeof(float) * 16) == 0;
}

class ShadowProjectionTest : public LightingSceneTest
{
protected:
    void SetUp() override
    {
        LightingSceneTest::SetUp();
        // The static outlives each test, so it is reset here; otherwise the cascades and distance
        // of one test would carry over to the next.
        TestQuality() = ShadowQuality();
        TestQuality().shadowDistance = 20.0f;
        SetShadowQualitySource(
            [](ShadowQuality& quality)
            {
                quality = TestQuality();
                return true;
            });
    }
    void TearDown() override
    {
        SetShadowQualitySource(nullptr);
        LightingSceneTest::TearDown();
    }

    // A job with one caster, as the set-up leaves it for the projection.
    static std::unique_ptr<ShadowMapJob> MakeLocalLightJob(int32_t type, float range, float nearPlane)
    {
        auto job = std::make_unique<ShadowMapJob>();
        job->lightType = type;
        job->lightRange = range;
        job->shadowNearPlane = nearPlane;
        job->lightPosition = Vector3f(1.0f, 2.0f, 3.0f);
        // The light is moved but not turned, so its +z is the world's +z, and the two matrices are
        // plain translations that undo each other. The caster at z 6 with half size 1 then lies 2
        // to 4 units in front of the light at z 3.
        job->lightToWorld.SetTranslate(job->lightPosition);
        job->worldToLightLocal.SetTranslate(-job->lightPosition);
        job->spotCotangent = 1.0f;
        job->casters.push_back(ShadowCaster{0, AABB(Vector3f(1, 2, 6), Vector3f(1, 1, 1)), 0, 1, 1u});
        return job;
    }

    // Sun straight down (light z = -y, x = x, y = z) over a camera at the
    // origin looking along +z; a cube over the ground ten units ahead.
    std::unique_ptr<ShadowMapJob> MakeSunJob(Camera& camera, int32_t cascades, int32_t projection)
    {
        TestQuality().shadowCascades = cascades;
        TestQuality().shadowProjection = projection;
        auto job = std::make_unique<ShadowMapJob>();
        // Fills in the cull data, whose shadowDistance the splits below depend on, so it has to
        // run before them.
        PrepareShadowCullData(camera, camera.GetCameraToWorldMatrix().GetPosition(), 0, -1, nullptr,
                              job->cullData);
        job->cameraFieldOfView = camera.GetFieldOfView();
        job->cameraAspect = camera.GetAspect();
        job->shadowProjection = projection;
        job->lightType = kLightDirectional;
        job->lightToWorld.SetPositionAndAxes(Vector3f(0, 10, 0), Vector3f(1, 0, 0), Vector3f(0, 0, 1),
                                             Vector3f(0, -1, 0));
        job->lightDirection = Vector3f(0, -1, 0);
        const MinMaxAABB cube = Box(Vector3f(0, 1, 10), Vector3f(1, 1, 1));
        const MinMaxAABB ground = Box(Vector3f(0, -0.5f, 10), Vector3f(30, 0.5f, 30));
        job->casters.push_back(ShadowCaster{0, AABB(cube), 0, 1, 1u});
        job->casters.push_back(ShadowCaster{1, AABB(ground), 1, 2, 1u});
        // The ground covers the cube in x and z but ends at y 0, while the cube reaches y 2.
        // Taking in both cube corners raises the top of the box to 2.
        job->casterBounds = ground;
        job->casterBounds.Encapsulate(cube.m_Min);
        job->casterBounds.Encapsulate(cube.m_Max);
        job->receiverCasterBounds = job->casterBounds;
        job->splits = CalculateShadowSplits(kLightDirectional, false, camera.GetNear(),
                                            job->cullData.shadowDistance, TestQuality(), true);
        job->width = 1024;
        // The height keeps the cells square: two cascades give 1024 by 512 with two cells of 512,
        // and four give 1024 by 1024 with four cells of 512.
        job->height = cascades == 2 ? 512 : 1024;
        return job;
    }
};

TEST_F(ShadowProjectionTest, PointLightFacesSpanTheLightsRange)
{
    struct Case
    {
        float range, nearPlane, expectedNear, expectedFar;
    };
    // The near plane has a floor that fits the smaller of 0.1 and one percent of the range: 0.05
    // for range 5 and 0.1 for range 100. A light's own 0.2 lies above the floor and is kept. The
    // far plane is the range plus one percent, so 5 becomes 5.05.
    for (const Case& c : {Case{5.0f, 0.01f, 0.05f, 5.05f}, Case{100.0f, 0.01f, 0.1f, 101.0f},
                          Case{100.0f, 0.2f, 0.2f, 101.0f}})
    {
        std::unique_ptr<ShadowMapJob> job = MakeLocalLightJob(kLightPoint, c.range, c.nearPlane);
        ComputeShadowProjection(*job);
        EXPECT_FLOAT_EQ(job->lightNear, c.expectedNear) << c.range;
        EXPECT_FLOAT_EQ(job->lightFar, c.expectedFar) << c.range;
    }
}

// Receivers read the cube with their direction from the light: the face and
// place the lookup picks must be where that face drew the direction. The
// lookup (the OpenGL ES cube-map rule) takes the direction's largest
// component as the face and (sc, tc) / |ma| as the face's coordinates; a
// face's texel row 0 is the first row drawn, at the bottom of its view.
TEST_F(ShadowProjectionTest, EachCubeFaceDrawsADirectionWhereTheCubeLookupReadsIt)
{
    struct Lookup
    {
        int face;
        float sc, tc, ma;
    };
    // For (3, 1, -0.5) x is the largest component and positive, so the face is 0 with sc 0.5, tc
    // -1 and ma 3, which reads the face at about (0.167, -0.333). On a tie x wins over y, and y
    // over z.
    const auto lookup = [](const Vector3f& r)
    {
        const float ax = std::fabs(r.x), ay = std::fabs(r.y), az = std::fabs(r.z);
        if (ax >= ay && ax >= az)
            return r.x > 0 ? Lookup{0, -r.z, -r.y, ax} : Lookup{1, r.z, -r.y, ax};
        if (ay >= az)
            return r.y > 0 ? Lookup{2, r.x, r.z, ay} : Lookup{3, r.x, -r.z, ay};
        return r.z > 0 ? Lookup{4, r.x, -r.y, az} : Lookup{5, -r.x, -r.y, az};
    };
    std::unique_ptr<ShadowMapJob> job = MakeLocalLightJob(kLightPoint, 10.0f, 0.1f);
    ComputeShadowProjection(*job);
    // Off every axis, so a face mirrored or turned shows.
    const Vector3f directions[] = {{3, 1, -0.5f},  {-3, 0.4f, 1},    {0.5f, 3, -1.2f},
                                   {-1, -3, 0.7f}, {0.8f, -1.1f, 3}, {1.3f, 0.6f, -3}};
    // The directions are listed in face order, so each of the six faces 0 to 5 is tested once.
    for (const Vector3f& direction : directions)
    {
        const Lookup expected = lookup(direction);
        SCOPED_TRACE(testing::Message() << "face " << expected.face);
        const Matrix4x4f toClip = job->faceProjections[expected.face] * job->faceViews[expected.face];
        const Vector3f world = job->lightPosition + direction;
        // This is the clip-space w of the point, the bottom row of the matrix times (x, y, z, 1).
        // It is checked by hand because the division by w would hide that a point lies behind the
        // view: both signs flip and the result can look plausible.
        const float w = toClip.Get(3, 0) * world.x + toClip.Get(3, 1) * world.y + toClip.Get(3, 2) * world.z +
                        toClip.Get(3, 3);
        EXPECT_GT(w, 0.0f) << "behind the face's view";
        if (w <= 0.0f)
            continue;
        Vector3f ndc;
        toClip.PerspectiveMultiplyPoint3(world, ndc);
        // Both sides run from -1 to 1 across a face, so they are compared without any scaling.
        EXPECT_NEAR(ndc.x, expected.sc / expected.ma, 1e-5f);
        EXPECT_NEAR(ndc.y, expected.tc / expected.ma, 1e-5f);
        EXPECT_LT(std::fabs(ndc.z), 1.0f);
    }
}

TEST_F(ShadowProjectionTest, ASpotMapsItsAxisToTheMapsCentre)
{
    std::unique_ptr<ShadowMapJob> job = MakeLocalLightJob(kLightSpot, 10.0f, 0.2f);
    ComputeShadowProjection(*job);
    EXPECT_FLOAT_EQ(job->lightNear, 0.2f);
    // A spot light's far plane is the range itself, without the one percent that a point light
    // adds.
    EXPECT_FLOAT_EQ(job->lightFar, 10.0f);
    Vector3f onAxis, atRange;
    // The light looks along its +z; the map's depth grows with distance.
    job->worldToShadow[0].PerspectiveMultiplyPoint3(job->lightPosition + Vector3f(0, 0, 4), onAxis);
    job->worldToShadow[0].PerspectiveMultiplyPoint3(job->lightPosition + Vector3f(0, 0, 10), atRange);
    // The shadow matrix ends in map coordinates from 0 to 1, so 0.5 in x and y is the centre. A
    // point at the full range of 10 reaches depth 1.
    EXPECT_NEAR(onAxis.x, 0.5f, 1e-5f);
    EXPECT_NEAR(onAxis.y, 0.5f, 1e-5f);
    EXPECT_GT(onAxis.z, 0.0f);
    EXPECT_LT(onAxis.z, atRange.z);
    EXPECT_NEAR(atRange.z, 1.0f, 1e-4f);
}

TEST_F(ShadowProjectionTest, TwoCascadesTileTheMapSideBySide)
{
    Camera& camera = MakeCamera();
    std::unique_ptr<ShadowMapJob> job = MakeSunJob(camera, 2, 1);
    ComputeShadowProjection(*job);
    ASSERT_TRUE(job->cascades[0].valid);
    ASSERT_TRUE(job->cascades[1].valid);
    EXPECT_EQ(job->cellWidth, 512);
    EXPECT_EQ(job->cellHeight, 512);
    Vector3f nearPoint, farPoint;
    job->worldToShadow[0].PerspectiveMultiplyPoint3(Vector3f(0, 0, 1), nearPoint);
    job->worldToShadow[1].PerspectiveMultiplyPoint3(Vector3f(0, 0, 15), farPoint);
    // The cells split the map's width, so cascade 0 owns x from 0 to 0.5 and cascade 1 the rest. A
    // point a unit ahead is looked up through the first matrix and one fifteen ahead through the
    // second.
    EXPECT_GT(nearPoint.x, 0.0f);
    EXPECT_LT(nearPoint.x, 0.5f);
    EXPECT_GT(farPoint.x, 0.5f);
    EXPECT_LT(farPoint.x, 1.0f);
    // The cube's top is nearer the sun than the ground under it.
    Vector3f top, below;
    // Both points lie on one vertical line, which is the sun's direction, so they share a place in
    // the map and differ in depth alone.
    job->worldToShadow[1].PerspectiveMultiplyPoint3(Vector3f(0, 2, 10), top);
    job->worldToShadow[1].PerspectiveMultiplyPoint3(Vector3f(0, 0, 10), below);
    EXPECT_NEAR(top.x, below.x, 1e-5f);
    EXPECT_NEAR(top.y, below.y, 1e-5f);
    EXPECT_LT(top.z, below.z);
    EXPECT_GE(top.z, 0.0f);
    EXPECT_LE(below.z, 1.0f);
}

TEST_F(ShadowProjectionTest, ACameraMovingLessThanATexelKeepsTheCascades)
{
    Camera& camera = MakeCamera();
    std::unique_ptr<ShadowMapJob> before = MakeSunJob(camera, 1, 1);
    ComputeShadowProjection(*before);
    ASSERT_TRUE(before->cascades[0].valid);
    const float texel = before->cascades[0].texelSizeX;
    ASSERT_GT(texel, 0.0f);

    Transform& transform = *camera.GetGameObject().QueryComponent<Transform>();
    // The light's x is the world's x, so this moves the camera along the map's x axis by 0.3 of a
    // texel. The cascade moves in whole texels, which rounds the move to none and leaves the
    // matrices equal bit for bit; otherwise shadow edges would shimmer as the camera moves.
    transform.SetPosition(Vector3f(0.3f * texel, 0, 0));
    std::unique_ptr<ShadowMapJob> nudged = MakeSunJob(camera, 1, 1);
    ComputeShadowProjection(*nudged);
    EXPECT_TRUE(SameMatrix(before->cascades[0].worldToLight, nudged->cascades[0].worldToLight));
    EXPECT_TRUE(SameMatrix(before->cascades[0].projection, nudged->cascades[0].projection));

    transform.SetPosition(Vector3f(1.3f * texel, 0, 0));
    std::unique_ptr<ShadowMapJob> moved = MakeSunJob(camera, 1, 1);
    ComputeShadowProjection(*moved);
    // Entry (0, 3) is the x translation. The camera went 1.3 texels from its start and the cascade
    // followed by one.
    const float shift =
        moved->cascades[0].worldToLight.Get(0, 3) - before->cascades[0].worldToLight.Get(0, 3);
    EXPECT_NEAR(std::fabs(shift), texel, texel * 1e-3f) << "a whole texel";
}

TEST_F(ShadowProjectionTest, NoShadowRangeBeyondTheNearPlaneLeavesEveryCascadeInvalid)
{
    Camera& camera = MakeCamera();
    // With the shadow distance equal to the near plane the range has no length, so there is
    // nothing to fit a cascade to.
    TestQuality().shadowDistance = camera.GetNear();
    std::unique_ptr<ShadowMapJob> job = MakeSunJob(camera, 4, 0);
    ComputeShadowProjection(*job);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_FALSE(job->cascades[i].valid) << i;
        // A usable orthographic shadow matrix has 1 in this corner, so a 0 shows that an invalid
        // cascade has not been given one.
        EXPECT_EQ(job->worldToShadow[i].Get(3, 3), 0.0f) << i;
    }
}
} // namespace

namespace
{
TEST_F(ShadowProjectionTest, CastersJoinOnlyTheCascadesTheyCanShadow)
{
    Camera& camera = MakeCamera();
    struct Case
    {
        int32_t cascades, projection;
        // Bit i stands for cascade i, so 0b1000 means the fourth cascade alone.
        uint32_t nearMask, farMask, besideMask;
    };
    // Near: on the ground a unit ahead; far: fifteen ahead; beside: far off
    // to the side of the view, still in the casters' box. Slices cut along
    // the view only; the stable spheres also across the light.
    for (const Case& c :
         {Case{2, 1, 0b01u, 0b10u, 0u}, Case{4, 0, 0b0001u, 0b1000u, 0b0010u}, Case{1, 0, 1u, 1u, 1u}})
    {
        std::unique_ptr<ShadowMapJob> job = MakeSunJob(camera, c.cascades, c.projection);
        // The three casters follow the cube and the ground, which is why they are checked at
        // indices 2 to 4. Their masks start at 0, so any bit found later was set by
        // ComputeShadowProjection.
        job->casters.push_back(
            ShadowCaster{2, AABB(Vector3f(0, 0.2f, 1), Vector3f(0.1f, 0.1f, 0.1f)), 2, 3, 0u});
        job->casters.push_back(
            ShadowCaster{3, AABB(Vector3f(0, 0.2f, 15), Vector3f(0.1f, 0.1f, 0.1f)), 3, 4, 0u});
        job->casters.push_back(
            ShadowCaster{4, AABB(Vector3f(28, 0.2f, 2), Vector3f(0.1f, 0.1f, 0.1f)), 4, 5, 0u});
        ComputeShadowProjection(*job);
        EXPECT_EQ(job->casters[2].cascadeMask, c.nearMask) << c.cascades << " cascades";
        EXPECT_EQ(job->casters[3].cascadeMask, c.farMask) << c.cascades << " cascades";
        // This caster is at x 28 and z 2. With projection 0 its depth in the view decides, which
        // puts it in the second of four slices or in the single one. With projection 1 the
        // cascades are bounded sideways too, so it joins neither.
        EXPECT_EQ(job->casters[4].cascadeMask, c.besideMask) << c.cascades << " cascades";
    }
}
} // namespace
