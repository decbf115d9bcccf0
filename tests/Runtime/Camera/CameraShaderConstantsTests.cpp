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
    EXPECT_THAT(Vector(kShaderVecProjectionParams),
                ElementsAre(1.0f, 0.5f, 100.0f, FloatNear(0.01f, 1e-7f)));
    EXPECT_THAT(Vector(kShaderVecZBufferParams),
                ElementsAre(-199.0f, 200.0f, FloatNear(-1.99f, 1e-5f), FloatNear(2.0f, 1e-5f)));
    EXPECT_THAT(Vector(kShaderVecScreenParams), ElementsAre(200.0f, 100.0f, 1.005f, 1.01f));
    EXPECT_EQ(Vector(kShaderVecOrthoParams)[3], 0.0f) << "perspective";

    // A script's projection moves the planes the shaders are told about,
    // although the fields keep theirs.
    Matrix4x4f projection;
    projection.SetPerspective(60.0f, 2.0f, 2.0f, 50.0f);
    camera->SetProjectionMatrix(projection);
    EXPECT_THAT(Vector(kShaderVecProjectionParams),
                ElementsAre(1.0f, FloatNear(2.0f, 1e-4f), FloatNear(50.0f, 1e-2f), FloatNear(0.02f, 1e-5f)));
    EXPECT_EQ(camera->GetNear(), 0.5f);

    camera->ResetProjectionMatrix();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(3.0f);
    EXPECT_THAT(Vector(kShaderVecOrthoParams), ElementsAre(6.0f, 3.0f, 0.0f, 1.0f));
}
} // namespace
