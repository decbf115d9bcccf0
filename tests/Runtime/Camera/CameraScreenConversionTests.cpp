/*
 * Checks how a camera converts between world, camera, viewport and screen space, and how its
 * matrices are saved, derived and kept. The fixture installs a recording device and a render
 * manager, then builds cameras with a fixed pose and target size, so expected values can be worked
 * out by hand. The first tests compare points, rays and projection planes with those values inside
 * small tolerances. The later ones run a list of changes on one camera and, after each change,
 * compare the kept inverse matrices and planes with freshly computed ones bit by bit. Steps in
 * such a list build on one another, so their order is part of the test.
 */
#include "Runtime/BaseClasses/AddComponent.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Math/Quaternion.h"
#include "tests/support/HierarchyTestFixture.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>

namespace
{
// Absolute tolerance, applied alike to world units, pixels and viewport fractions. Matrix elements
// use a tighter one of their own.
constexpr float kTolerance = 2e-3f;

// A camera rendering into an 800 × 600 target, standing at (1, 2, 3) and
// turned 90° about y, so no axis of its view lines up with the world's.
class CameraConversionTest : public HierarchyTest
{
protected:
    void RegisterExtraClasses() override { RegisterCameraClasses(); }
    // The device is installed before the base fixture starts, and the render manager exists before
    // a test can make its first camera.
    void SetUp() override
    {
        SetGfxDevice(&m_Device);
        HierarchyTest::SetUp();
        CreateRenderManager();
    }
    // Not the exact reverse of SetUp: the manager outlives the base teardown, so objects going
    // away there can still reach it. The device is detached last.
    void TearDown() override
    {
        HierarchyTest::TearDown();
        DestroyRenderManager();
        SetGfxDevice(nullptr);
    }

    // Builds a camera whose pixel size does not depend on a screen or a real texture. The target,
    // projection and pose are set before AwakeFromLoad, so the camera wakes with its final state.
    Camera& MakeCamera(bool orthographic)
    {
        GameObject& gameObject = MakeObject("camera", Listener::kNone);
        Camera* camera = static_cast<Camera*>(AddComponent(gameObject, ClassID::Camera));
        // No texture is created for this id; it only makes the camera count as having a target, so
        // the size given next is the one it measures by.
        camera->SetTargetTexture(1234);
        camera->SetTargetTextureSize(800, 600);
        camera->SetOrthographic(orthographic);
        gameObject.GetTransform().SetPosition(Vector3f(1, 2, 3));
        // A quarter turn about y takes the view direction from world +z to +x and the camera's
        // right from +x to -z. Expected values below rely on both.
        gameObject.GetTransform().SetRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), kPI / 2));
        camera->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        return *camera;
    }

    static void ExpectNear(const Vector3f& actual, const Vector3f& expected, const char* what)
    {
        EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
        EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
        EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
    }

    // Compares all 16 elements by index, so it does not depend on whether they are stored by row
    // or by column. A NaN on either side fails.
    static void ExpectNear(const Matrix4x4f& actual, const Matrix4x4f& expected, const char* what)
    {
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(actual.m_Data[i], expected.m_Data[i], 1e-4f) << what << " element " << i;
    }

    // Owned by the fixture and installed by address, so TearDown has to detach it before this
    // member is destroyed.
    RecordingGfxDevice m_Device;
};

// Takes points to the screen and viewport and back under both projections. The round trip works
// because the z of a screen or viewport point carries the distance along the view.
TEST_F(CameraConversionTest, PointsComeBackFromScreenAndViewport)
{
    // The camera looks along world +x: points in front of it have x > 1.
    const Vector3f points[] = {{11, 2, 3}, {6, 3, 1}, {50, -20, 12}, {1.5f, 2.1f, 2.9f}};
    // The orthographic view is 5 units high on either side of its centre, so (50, -20, 12), 22
    // units below the camera, lands outside the viewport. It must still project and come back.
    for (bool orthographic : {false, true})
    {
        Camera& camera = MakeCamera(orthographic);
        for (const Vector3f& point : points)
        {
            // Starts as false so that the check passes only if the call sets it.
            bool projected = false;
            const Vector3f screen = camera.WorldToScreenPoint(point, &projected);
            EXPECT_TRUE(projected);
            // Depth is measured along the view and not as straight-line distance: (6, 3, 1) is 5
            // units deep, although it is also one unit up and two to the right.
            EXPECT_NEAR(screen.z, point.x - 1.0f, kTolerance) << "depth along the view";
            ExpectNear(camera.ScreenToWorldPoint(screen), point, orthographic ? "ortho screen" : "screen");
            const Vector3f viewport = camera.WorldToViewportPoint(point);
            // Both routes to viewport space must agree: directly from the world, and through
            // pixels.
            ExpectNear(camera.ScreenToViewportPoint(screen), viewport, "screen to viewport");
            ExpectNear(camera.ViewportToWorldPoint(viewport), point,
                       orthographic ? "ortho viewport" : "viewport");
        }
    }
}

TEST_F(CameraConversionTest, TheViewCentreAndEdgesLandWhereTheProjectionSays)
{
    Camera& camera = MakeCamera(false);
    // The angle is vertical. Half of it is 45°, whose tangent is 1, so the half height of the view
    // equals the distance ahead.
    camera.SetFieldOfView(90.0f);
    // Ten units ahead, the half height at 90° is ten units and the half width
    // 10 × 800 / 600; the camera's right is world -z.
    ExpectNear(camera.WorldToScreenPoint(Vector3f(11, 2, 3)), Vector3f(400, 300, 10), "centre");
    // Ten units ahead, ten up and 13.33 to the right, which is towards lower z: exactly the upper
    // right corner, (1, 1).
    ExpectNear(camera.WorldToViewportPoint(Vector3f(11, 12, 3 - 40.0f / 3.0f)), Vector3f(1, 1, 10), "corner");
    // Starts as true so that the false has to come from the call. The point is 5 units straight
    // above the camera, at depth 0, where the perspective divide has no result.
    bool projected = true;
    EXPECT_EQ(camera.WorldToScreenPoint(Vector3f(1, 7, 3), &projected), Vector3f(0, 0, 0))
        << "a point on the camera plane cannot be projected";
    EXPECT_FALSE(projected);

    const float nearPlane = camera.GetNear();
    // Camera space looks down its negative z axis, so a positive viewport depth comes back with
    // its sign turned.
    ExpectNear(camera.ViewportToCameraPoint(Vector3f(0.5f, 0.5f, nearPlane)), Vector3f(0, 0, -nearPlane),
               "centre of the near plane");
    ExpectNear(camera.ViewportToCameraPoint(Vector3f(1, 1, nearPlane)),
               Vector3f(nearPlane * 4.0f / 3.0f, nearPlane, -nearPlane), "corner of the near plane");
}

TEST_F(CameraConversionTest, RaysStartOnTheNearPlaneAndRunAlongTheView)
{
    Camera& perspective = MakeCamera(false);
    const Ray centre = perspective.ScreenPointToRay(Vector2f(400, 300));
    ExpectNear(centre.origin, Vector3f(1.0f + perspective.GetNear(), 2, 3), "perspective origin");
    ExpectNear(centre.direction, Vector3f(1, 0, 0), "perspective direction");
    const Ray corner = perspective.ScreenPointToRay(Vector2f(800, 600));
    // The same corner pixel at depth 100. The line from the ray's origin to this point must have
    // the ray's direction, which ties the two conversions together.
    const Vector3f far = perspective.ScreenToWorldPoint(Vector3f(800, 600, 100));
    ExpectNear(corner.direction, Normalize(far - corner.origin), "a corner ray passes its far point");

    Camera& orthographic = MakeCamera(true);
    // Pixel x = 0 is the left edge. Left is world +z, so the origin moves by the half width, 5 × 4
    // / 3 = 6.67, from z = 3 to about 9.67, while the direction stays the same as at the centre.
    const Ray side = orthographic.ScreenPointToRay(Vector2f(0, 300));
    ExpectNear(side.direction, Vector3f(1, 0, 0), "orthographic rays are parallel");
    ExpectNear(side.origin, Vector3f(1.0f + orthographic.GetNear(), 2, 3 + 5.0f * 4.0f / 3.0f),
               "orthographic origin at the left edge");
}

TEST_F(CameraConversionTest, FrustumWidthAtFarFollowsTheProjection)
{
    Camera& perspective = MakeCamera(false);
    perspective.SetFieldOfView(90.0f);
    perspective.SetFar(100.0f);
    // At 90° the height at distance 100 is 200, and the aspect of 4 / 3 makes the width about
    // 266.67. The tolerance is wider because the value is large.
    EXPECT_NEAR(perspective.GetFrustumWidthAtFar(), 200.0f * 4.0f / 3.0f, 0.05f);
    Camera& orthographic = MakeCamera(true);
    // An orthographic width does not grow with distance: a height of 10 times 4 / 3, whatever the
    // far plane is.
    EXPECT_NEAR(orthographic.GetFrustumWidthAtFar(), 10.0f * 4.0f / 3.0f, kTolerance);
}

TEST_F(CameraConversionTest, AnEmptyViewportGivesFiniteAnswers)
{
    Camera& camera = MakeCamera(false);
    // With no pixels, a conversion that divides by the viewport's width or height would divide by
    // zero.
    camera.SetTargetTextureSize(0, 0);
    const Vector3f viewport = camera.ScreenToViewportPoint(Vector3f(10, 10, 5));
    // Only x and y collapse to 0; the depth of 5 passes through.
    EXPECT_EQ(viewport, Vector3f(0, 0, 5));
    EXPECT_EQ(camera.ScreenToWorldPoint(Vector3f(10, 10, 5)), Vector3f(0, 0, 0));
    const Ray ray = camera.ScreenPointToRay(Vector2f(10, 10));
    ExpectNear(ray.origin, Vector3f(1, 2, 3), "falls back to the camera position");
    // The fallback direction is a fixed world +z, not the way this camera looks, which is +x.
    EXPECT_EQ(ray.direction, Vector3f(0, 0, 1));
    EXPECT_TRUE(std::isfinite(camera.GetFrustumWidthAtFar()));
}

TEST_F(CameraConversionTest, ProjectionPlanesAreReadBackFromExplicitMatrices)
{
    Camera& camera = MakeCamera(false);
    // Both fields differ from the planes of every matrix below, so a result shows whether it came
    // from the matrix or from the fields.
    camera.SetNear(0.3f);
    camera.SetFar(1000.0f);
    Matrix4x4f perspective;
    perspective.SetPerspective(60.0f, 1.5f, 0.5f, 200.0f);
    Matrix4x4f orthographic;
    orthographic.SetOrtho(-4, 4, -3, 3, 2.0f, 50.0f);
    Matrix4x4f offCentre;
    // Its left and right edges, -1 and 3, are not symmetric about the view axis. Its own planes,
    // 0.7 and 80, are therefore not what the camera reports.
    offCentre.SetFrustum(-1, 3, 1, -1, 0.7f, 80.0f);
    const struct
    {
        const Matrix4x4f* explicitProjection; // null: derived from the fields
        float nearPlane, farPlane;
    } cases[] = {
        {nullptr, 0.3f, 1000.0f},
        {&perspective, 0.5f, 200.0f},
        {&orthographic, 2.0f, 50.0f},
        {&offCentre, 0.3f, 1000.0f}, // skewed: the fields answer
    };
    for (const auto& c : cases)
    {
        if (c.explicitProjection != nullptr)
            camera.SetProjectionMatrix(*c.explicitProjection);
        else
            camera.ResetProjectionMatrix();
        EXPECT_NEAR(camera.GetProjectionNear(), c.nearPlane, 1e-3f);
        EXPECT_NEAR(camera.GetProjectionFar(), c.farPlane, 0.05f);
    }
}

TEST_F(CameraConversionTest, AnObliqueProjectionKeepsTheLastStraightOneForNewNearPlanes)
{
    Camera& camera = MakeCamera(false);
    Matrix4x4f frustum;
    frustum.SetFrustum(-1, 1, 0.5f, -0.5f, 1.0f, 100.0f);
    camera.SetProjectionMatrix(frustum);
    // Only two elements change. With columns stored one after another, 2 and 6 are the x and y
    // terms of the depth row, which tilt the near plane and leave the sides of the view alone.
    Matrix4x4f oblique = frustum;
    oblique.m_Data[2] = 0.25f;
    oblique.m_Data[6] = -0.5f;
    camera.SetProjectionMatrix(oblique);
    ExpectNear(camera.GetNonObliqueProjectionMatrix(), frustum, "non-oblique");

    Matrix4x4f expected;
    // Moving the near plane from 1 to 2 doubles the edges, from 1 and 0.5 to 2 and 1, so the view
    // keeps its angles. The far plane comes from the camera's field, not from the 100 in the
    // explicit matrix.
    expected.SetFrustum(-2, 2, 1, -1, 2.0f, camera.GetFar());
    ExpectNear(camera.GetProjectionWithNear(2.0f), expected, "near moved to 2");

    // Drops the explicit projection and the straight one remembered with it, so the next answer
    // must follow the field of view and the 800 × 600 aspect.
    camera.ResetProjectionMatrix();
    camera.SetFieldOfView(50.0f);
    Matrix4x4f derived;
    derived.SetPerspective(50.0f, 800.0f / 600.0f, 0.75f, camera.GetFar());
    ExpectNear(camera.GetProjectionWithNear(0.75f), derived, "a derived projection is computed again");
}

TEST_F(CameraConversionTest, RestoredMatricesKeepWhetherTheyWereDerived)
{
    Camera& camera = MakeCamera(false);
    Matrix4x4f fixedView;
    fixedView.SetTranslate(Vector3f(0, 0, -7));
    camera.SetWorldToCameraMatrix(fixedView);
    // A saved state has to record that the view was explicit as well as its values; otherwise the
    // move below would replace it.
    const Camera::MatrixState explicitView = camera.SaveMatrixState();

    camera.ResetWorldToCameraMatrix();
    const Camera::MatrixState derivedView = camera.SaveMatrixState();
    camera.RestoreMatrixState(explicitView);
    camera.GetGameObject().GetTransform().SetPosition(Vector3f(100, 0, 0));
    ExpectNear(camera.GetWorldToCameraMatrix(), fixedView, "the explicit view stays");

    // This state was saved with the camera at x = 1, yet x = 100 is expected. Restoring it brings
    // back the deriving, not the old matrix.
    camera.RestoreMatrixState(derivedView);
    EXPECT_NEAR(camera.GetCameraToWorldMatrix().GetPosition().x, 100.0f, kTolerance)
        << "a derived view follows the transform again";
}
// The inverse is kept between questions: each change of the view, whichever
// way it comes, is seen by the next one.
TEST_F(CameraConversionTest, TheCameraToWorldMatrixFollowsEveryChangeOfTheView)
{
    Camera& camera = MakeCamera(false);
    Transform& transform = camera.GetGameObject().GetTransform();
    Matrix4x4f fixedView;
    fixedView.SetTranslate(Vector3f(0, 0, -7));
    // The steps accumulate. A view that translates by (0, 0, -7) belongs to a camera at (0, 0, 7),
    // and a transform moved under it shows only once the view is derived again, hence (8, 8, 8) at
    // the end.
    const struct
    {
        const char* change;
        std::function<void()> apply;
        Vector3f position;
    } steps[] = {
        {"asked first", [] {}, Vector3f(1, 2, 3)},
        {"asked again", [] {}, Vector3f(1, 2, 3)},
        {"the transform moved", [&] { transform.SetPosition(Vector3f(4, 5, 6)); }, Vector3f(4, 5, 6)},
        {"an explicit view", [&] { camera.SetWorldToCameraMatrix(fixedView); }, Vector3f(0, 0, 7)},
        {"the transform moved under it", [&] { transform.SetPosition(Vector3f(8, 8, 8)); },
         Vector3f(0, 0, 7)},
        {"the view derived again", [&] { camera.ResetWorldToCameraMatrix(); }, Vector3f(8, 8, 8)},
    };
    for (const auto& step : steps)
    {
        step.apply();
        const Vector3f position = camera.GetCameraToWorldMatrix().GetPosition();
        EXPECT_NEAR(position.x, step.position.x, kTolerance) << step.change;
        EXPECT_NEAR(position.y, step.position.y, kTolerance) << step.change;
        EXPECT_NEAR(position.z, step.position.z, kTolerance) << step.change;
    }
}
} // namespace

namespace
{
// Whatever changed the view, the kept inverse is the one a fresh inversion of
// the current view gives, bit for bit: a rotation that keeps the position, a
// parent that moves, a change undone before the next question, a view whose
// values are not numbers.
TEST_F(CameraConversionTest, TheKeptCameraToWorldMatrixIsTheInverseOfTheCurrentView)
{
    Camera& camera = MakeCamera(false);
    Transform& transform = camera.GetGameObject().GetTransform();
    Transform& parent = MakeObject("rig", Listener::kNone).GetTransform();
    Matrix4x4f fixedView;
    fixedView.SetTranslate(Vector3f(0, 0, -7));
    Matrix4x4f notANumber = fixedView;
    // NaN is unequal even to itself, so comparing the kept view with the current one by value
    // would never find them the same.
    notANumber.m_Data[5] = std::nanf("");
    const struct
    {
        const char* change;
        std::function<void()> apply;
    } steps[] = {
        {"asked first", [] {}},
        {"turned in place", [&] { transform.SetRotation(AxisAngleToQuaternion(Vector3f(1, 0, 0), 0.3f)); }},
        {"scaled", [&] { transform.SetLocalScale(Vector3f(2, 3, 4)); }},
        {"parented", [&] { transform.SetParent(&parent); }},
        {"the parent moved", [&] { parent.SetPosition(Vector3f(-5, 0, 9)); }},
        {"the parent turned", [&] { parent.SetRotation(AxisAngleToQuaternion(Vector3f(0, 0, 1), 1.1f)); }},
        {"moved and moved back",
         [&]
         {
             // Read before the move so that the second call can undo the first. No matrix is asked
             // for in between, so the camera sees both moves at once.
             const Vector3f position = transform.GetPosition();
             transform.SetPosition(position + Vector3f(3, 0, 0));
             transform.SetPosition(position);
         }},
        {"a view of no numbers", [&] { camera.SetWorldToCameraMatrix(notANumber); }},
        {"asked again of no numbers", [] {}},
        {"a view of numbers again", [&] { camera.SetWorldToCameraMatrix(fixedView); }},
        {"derived again", [&] { camera.ResetWorldToCameraMatrix(); }},
        {"unparented", [&] { transform.SetParent(nullptr); }},
    };
    for (const auto& step : steps)
    {
        step.apply();
        Matrix4x4f expected;
        // The expected inverse is built from the view the camera reports now, so no position has
        // to be worked out by hand for the parented and scaled steps.
        InvertMatrix4x4General(camera.GetWorldToCameraMatrix(), expected);
        const Matrix4x4f kept = camera.GetCameraToWorldMatrix();
        for (int i = 0; i < 16; ++i)
        {
            // Comparing the bits lets equal NaN patterns match, which a float comparison would
            // reject, and tells 0 from -0, which it would not.
            uint32_t keptBits, expectedBits;
            std::memcpy(&keptBits, &kept.m_Data[i], sizeof(keptBits));
            std::memcpy(&expectedBits, &expected.m_Data[i], sizeof(expectedBits));
            EXPECT_EQ(keptBits, expectedBits) << step.change << ", element " << i;
        }
    }
}
} // namespace

namespace
{
// The count is in floats, not bytes. Equal NaN patterns count as the same, while 0 and -0 do not.
bool SameBits(const float* a, const float* b, size_t count)
{
    return std::memcmp(a, b, count * sizeof(float)) == 0;
}

// The kept inverse of the world-to-clip matrix and its kept planes are what
// a fresh inversion and extraction of the current matrix give, bit for bit,
// after every change of the view or of the projection.
TEST_F(CameraConversionTest, TheKeptClipToWorldMatrixAndPlanesFollowEveryChangeOfTheViewAndProjection)
{
    Camera& camera = MakeCamera(false);
    Transform& transform = camera.GetGameObject().GetTransform();
    Matrix4x4f fixedView;
    fixedView.SetTranslate(Vector3f(0, 0, -7));
    Matrix4x4f frustum;
    frustum.SetFrustum(-1, 2, 1, -1, 0.5f, 40.0f);
    // A zero matrix has no inverse. The steps go from an invertible projection to this one and
    // back, so neither outcome may linger into the next question.
    Matrix4x4f singular;
    singular.SetZero();
    // Taken before any step, while neither matrix has been set explicitly.
    Camera::MatrixState saved = camera.SaveMatrixState();
    // Order matters here too: the field of view and far plane steps near the end come after the
    // projection is derived again, since an explicit projection would hide them. Setting the far
    // plane to the near plane leaves a depth range of zero.
    const struct
    {
        const char* change;
        std::function<void()> apply;
    } steps[] = {
        {"asked first", [] {}},
        {"asked again", [] {}},
        {"the transform moved", [&] { transform.SetPosition(Vector3f(4, 5, 6)); }},
        {"turned in place", [&] { transform.SetRotation(AxisAngleToQuaternion(Vector3f(1, 0, 0), 0.3f)); }},
        {"a wider view", [&] { camera.SetFieldOfView(80.0f); }},
        {"a nearer near plane", [&] { camera.SetNear(0.05f); }},
        {"a farther far plane", [&] { camera.SetFar(5000.0f); }},
        {"another aspect", [&] { camera.SetAspect(2.5f); }},
        {"the aspect from the viewport again", [&] { camera.ResetAspect(); }},
        {"a narrower viewport",
         [&] {
             // Half the width of an 800 × 600 target is 400 × 600, so an aspect taken from the
             // viewport drops from 4 / 3 to 2 / 3.
             camera.SetNormalizedViewportRect(Rectf{0.25f, 0.0f, 0.5f, 1.0f});
         }},
        {"a larger target",
         [&]
         {
             // The narrowed rectangle still applies, so the viewport becomes 512 × 300, half of
             // 1024 wide.
             camera.SetTargetTextureSize(1024, 300);
             camera.ResetAspectIfImplicit();
         }},
        {"orthographic", [&] { camera.SetOrthographic(true); }},
        {"a larger orthographic size", [&] { camera.SetOrthographicSize(9.0f); }},
        {"perspective again", [&] { camera.SetOrthographic(false); }},
        {"an explicit projection", [&] { camera.SetProjectionMatrix(frustum); }},
        {"a singular explicit projection", [&] { camera.SetProjectionMatrix(singular); }},
        {"an invertible explicit projection again", [&] { camera.SetProjectionMatrix(frustum); }},
        {"an explicit view", [&] { camera.SetWorldToCameraMatrix(fixedView); }},
        {"the matrices restored", [&] { camera.RestoreMatrixState(saved); }},
        {"the view derived again", [&] { camera.ResetWorldToCameraMatrix(); }},
        {"the projection derived again", [&] { camera.ResetProjectionMatrix(); }},
        {"a field of view of NaN", [&] { camera.SetFieldOfView(std::numeric_limits<float>::quiet_NaN()); }},
        {"a finite field of view again", [&] { camera.SetFieldOfView(50.0f); }},
        {"an infinite far plane", [&] { camera.SetFar(std::numeric_limits<float>::infinity()); }},
        {"the near plane at the far plane", [&] { camera.SetFar(camera.GetNear()); }},
        {"a finite far plane again", [&] { camera.SetFar(300.0f); }},
    };
    for (const auto& step : steps)
    {
        step.apply();
        Matrix4x4f expectedInverse;
        InvertMatrix4x4General(camera.GetWorldToClipMatrix(), expectedInverse);
        Plane expectedPlanes[6];
        ExtractProjectionPlanes(camera.GetWorldToClipMatrix(), expectedPlanes);
        EXPECT_TRUE(SameBits(camera.GetClipToWorldMatrix().m_Data, expectedInverse.m_Data, 16))
            << step.change;
        // The pointer is fetched again after each change and read before the next one, so the test
        // does not rely on it staying valid.
        const Plane* planes = camera.GetWorldToClipPlanes();
        for (int i = 0; i < 6; ++i)
        {
            // Reads x, y and z of the normal as three adjacent floats. The distance is compared on
            // its own, so nothing is assumed about where it lies relative to the normal.
            EXPECT_TRUE(SameBits(&planes[i].normal.x, &expectedPlanes[i].normal.x, 3))
                << step.change << " " << i;
            EXPECT_TRUE(SameBits(&planes[i].distance, &expectedPlanes[i].distance, 1))
                << step.change << " " << i;
        }
    }
}
} // namespace
