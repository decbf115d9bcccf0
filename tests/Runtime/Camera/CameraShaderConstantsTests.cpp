/*
 * Checks the shader vectors and matrices that a camera's SetShaderConstants leaves in a recording
 * device. The fixture builds one camera sized by a 200 x 100 target, so its aspect is 2. A test
 * changes the camera, has the constants set up, then reads them back from the device. The vector
 * helper does that set-up itself, while the matrix helper reads whatever the last set-up left, so
 * its callers must do the set-up first.
 */
#include "Runtime/BaseClasses/AddComponent.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Textures/TextureClasses.h"
#include "tests/support/HierarchyTestFixture.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

using ::testing::ElementsAre;
using ::testing::FloatNear;

namespace
{
class CameraShaderConstantsTest : public HierarchyTest
{
protected:
    void RegisterExtraClasses() override
    {
        RegisterCameraClasses();
        RegisterTextureClasses();
    }
    // The device is in place before the hierarchy is built, and the render manager before the
    // camera is added and woken. TearDown goes in reverse, so the hierarchy is torn down while the
    // manager and the device still exist.
    void SetUp() override
    {
        SetGfxDevice(&device);
        HierarchyTest::SetUp();
        CreateRenderManager();
        GameObject& gameObject = MakeObject("camera", Listener::kNone);
        camera = static_cast<Camera*>(AddComponent(gameObject, ClassID::Camera));
        camera->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        // Sized by a target: there is no screen here.
        camera->SetTargetTexture(12345);
        camera->SetTargetTextureSize(200, 100);
    }
    void TearDown() override
    {
        HierarchyTest::TearDown();
        DestroyRenderManager();
        SetGfxDevice(nullptr);
    }
    // Copies the 16 floats out, so the result does not change when a later set-up overwrites the
    // device's parameters.
    Matrix4x4f Matrix(int index)
    {
        Matrix4x4f matrix;
        std::copy_n(device.GetBuiltinParamValues().matrices[index], 16, matrix.GetPtr());
        return matrix;
    }
    // Does a whole set-up with a new state object on each call, so the result reflects setters
    // called just before it.
    std::vector<float> Vector(int index)
    {
        GlobalShaderState context;
        camera->SetShaderConstants(context, camera->GetCameraMatrices());
        const float* v = device.GetBuiltinParamValues().vectors[index];
        return {v[0], v[1], v[2], v[3]};
    }

    ScopedGraphicsCaps caps;
    RecordingGfxDevice device;
    Camera* camera = nullptr;
};

TEST_F(CameraShaderConstantsTest, PlanesAndScreenComeFromTheProjectionAndThePixelRectangle)
{
    camera->SetNear(0.5f);
    camera->SetFar(100.0f);
    EXPECT_THAT(Vector(kShaderVecProjectionParams), ElementsAre(1.0f, 0.5f, 100.0f, FloatNear(0.01f, 1e-7f)));
    // far / near is 100 / 0.5 = 200. The first two values are 1 - 200 = -199 and 200; the last two
    // are these divided by far, -1.99 and 2.
    EXPECT_THAT(Vector(kShaderVecZBufferParams),
                ElementsAre(-199.0f, 200.0f, FloatNear(-1.99f, 1e-5f), FloatNear(2.0f, 1e-5f)));
    // After width and height come 1 + 1/200 = 1.005 and 1 + 1/100 = 1.01.
    EXPECT_THAT(Vector(kShaderVecScreenParams), ElementsAre(200.0f, 100.0f, 1.005f, 1.01f));
    EXPECT_EQ(Vector(kShaderVecOrthoParams)[3], 0.0f) << "perspective";

    // A script's projection moves the planes the shaders are told about,
    // although the fields keep theirs.
    Matrix4x4f projection;
    projection.SetPerspective(60.0f, 2.0f, 2.0f, 50.0f);
    camera->SetProjectionMatrix(projection);
    // The planes now have to be worked out from the matrix elements, which costs precision, hence
    // the tolerances on near and far. The last value is 1 / 50 = 0.02.
    EXPECT_THAT(Vector(kShaderVecProjectionParams),
                ElementsAre(1.0f, FloatNear(2.0f, 1e-4f), FloatNear(50.0f, 1e-2f), FloatNear(0.02f, 1e-5f)));
    EXPECT_EQ(camera->GetNear(), 0.5f);

    camera->ResetProjectionMatrix();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(3.0f);
    // The half height of 3 times the aspect of 2 gives the half width of 6. The final 1 marks an
    // orthographic camera, where the perspective one gave 0.
    EXPECT_THAT(Vector(kShaderVecOrthoParams), ElementsAre(6.0f, 3.0f, 0.0f, 1.0f));
}

// The inverse projection is kept from one set-up to the next: a projection
// that changes between frames, or cameras that take turns, must each get
// the inverse of their own.
TEST_F(CameraShaderConstantsTest, TheInverseProjectionFollowsEveryChangeOfProjection)
{
    GameObject& otherObject = MakeObject("other camera", Listener::kNone);
    Camera* other = static_cast<Camera*>(AddComponent(otherObject, ClassID::Camera));
    other->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    other->SetTargetTexture(12345);
    other->SetTargetTextureSize(200, 100);
    // An orthographic projection is far from the first camera's perspective, so an inverse taken
    // from the wrong camera cannot pass the product check.
    other->SetOrthographic(true);

    // Both factors are read from the device, so this must run after the frame's set-up and before
    // the next one.
    const auto expectInverseOfProjection = [&](const char* what)
    {
        const Matrix4x4f product = Matrix(kShaderMatCameraProjection) * Matrix(kShaderMatCameraInvProjection);
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                EXPECT_NEAR(product.Get(row, column), row == column ? 1.0f : 0.0f, 1e-4f)
                    << what << " at " << row << ", " << column;
    };
    GlobalShaderState context;
    // The order matters: a repeat that may reuse the kept inverse, a change within one camera, a
    // switch to the other, and a return to a projection already seen but no longer the latest.
    const struct
    {
        const char* what;
        Camera* camera;
        float far;
    } frames[] = {{"first frame", camera, 100.0f},
                  {"same projection", camera, 100.0f},
                  {"far plane moved", camera, 20.0f},
                  {"another camera", other, 100.0f},
                  {"back to the first", camera, 20.0f}};
    for (const auto& frame : frames)
    {
        frame.camera->SetFar(frame.far);
        frame.camera->SetShaderConstants(context, frame.camera->GetCameraMatrices());
        expectInverseOfProjection(frame.what);
    }
}
} // namespace

namespace
{
// Projections a caller may hand over one after another: each must get the
// inverse a fresh inversion gives, bit for bit, whatever came before.
TEST_F(CameraShaderConstantsTest, TheInverseProjectionIsAFreshInverseOfEachProjectionHandedOver)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Matrix4x4f perspective;
    perspective.SetPerspective(60.0f, 2.0f, 0.5f, 100.0f);
    // An oblique near plane moves only elements off the diagonal.
    Matrix4x4f skewed = perspective;
    // Compared with the plain perspective, which comes just before it in the list, only these two
    // elements differ. A comparison of the diagonals alone would take the two for equal.
    skewed.Get(2, 0) = 0.25f;
    skewed.Get(2, 1) = -0.125f;
    Matrix4x4f singular;
    singular.SetZero();
    Matrix4x4f withNaN = perspective;
    withNaN.Get(2, 2) = nan;
    const struct
    {
        const char* what;
        Matrix4x4f projection;
    } projections[] = {
        {"a perspective", perspective},
        {"nothing invertible", singular},
        {"the perspective again", perspective},
        {"skewed", skewed},
        {"a NaN", withNaN},
        {"the NaN again", withNaN},
        {"singular again", singular},
        {"back to the start", perspective},
    };
    GlobalShaderState context;
    for (const auto& step : projections)
    {
        CameraMatrices matrices = camera->GetCameraMatrices();
        // The camera itself is left alone; the projection is replaced in a copy of its matrices,
        // so nothing but the handed-over matrix can tell the steps apart.
        matrices.projection = step.projection;
        camera->SetShaderConstants(context, matrices);
        Matrix4x4f expected;
        InvertMatrix4x4General(step.projection, expected);
        // Bytes are compared because a NaN is not equal to itself, and == would also let 0 pass
        // for -0. For the singular matrix, the expectation is whatever the inversion leaves in its
        // output.
        EXPECT_EQ(std::memcmp(device.GetBuiltinParamValues().matrices[kShaderMatCameraInvProjection],
                              expected.GetPtr(), sizeof(float) * 16),
                  0)
            << step.what;
    }
}
} // namespace
