// A pass drawn through the client hands the real device the programs and
// the values of each draw, as it does drawn on the real device itself.
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClientFactory.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "tests/Runtime/Shaders/ShaderformFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Shaderform;
using namespace shaderform_test;

namespace
{
constexpr int32_t kRenderer = 11;

// Set by MakeDevice while the client is being created, so it can be read only after that. It does
// not own the device.
ShaderTestDevice* s_Real = nullptr;

GfxDevice* MakeDevice(int32_t, bool)
{
    s_Real = new ShaderTestDevice();
    return s_Real;
}

enum class Route
{
    // The direct route is the baseline: the same expectations run against the bare device and both
    // client modes.
    kDirect,
    kClientWithoutThread,
    kClientWithThread,
};

class PassThroughClient : public testing::TestWithParam<Route>
{
protected:
    void SetUp() override
    {
        if (GetParam() == Route::kDirect)
        {
            direct = std::make_unique<ShaderTestDevice>();
            real = direct.get();
        }
        else
        {
            // The factory has to be registered before the client is made, since creating the
            // client is what calls MakeDevice and fills s_Real.
            SetRealGfxDeviceFactory(kRenderer, &MakeDevice);
            const uint32_t flags = GetParam() == Route::kClientWithThread ? 1 : 0;
            client.reset(static_cast<GfxDeviceClient*>(CreateGfxDeviceClientOrDirect(kRenderer, flags)));
            ASSERT_NE(client, nullptr);
            SetGfxDevice(client.get());
            real = s_Real;
        }
        global.properties = globalSheet;
        // Comes last, so that the pass is built with the device of this route already in place.
        MakePass();
    }
    void TearDown() override
    {
        // The pass and its programs go first, while the device they were used with still exists.
        // Then the client is destroyed, and the global device pointers, the factory and the
        // threading mode are reset so that the next route starts afresh.
        pass->Release();
        globalSheet->Release(kMemShader);
        if (client != nullptr)
        {
            client.reset();
            SetGfxDevice(nullptr);
            SetRealGfxDevice(nullptr);
            SetRealGfxDeviceFactory(kRenderer, nullptr);
            SetGfxThreadingMode(0);
        }
        direct.reset();
    }

    // A vertex stage reading a vector and a matrix, a fragment stage one float.
    void MakePass()
    {
        // The parameters added here fix the layout the device receives: 4 floats of _PCTint
        // followed by 16 of _PCBend for the vertex stage, and a single float for the fragment
        // stage.
        auto* vertex = NewShaderObject<Program>(1, kVertexStage);
        SubProgram* vertexVariant = MakeVariant("vertex", {});
        vertexVariant->parameters.AddValueParam(0, 0, 4, "_PCTint", -1, nullptr);
        vertexVariant->parameters.AddMatrixParam(1, 0, "_PCBend", 4, 4, -1, nullptr);
        vertex->AddSubProgram(vertexVariant);
        GiveProgram(*pass, kVertexStage, vertex);
        auto* fragment = NewShaderObject<Program>(1, kFragmentStage);
        SubProgram* fragmentVariant = MakeVariant("fragment", {});
        fragmentVariant->parameters.AddValueParam(0, 0, 1, "_PCFade", -1, nullptr);
        fragment->AddSubProgram(fragmentVariant);
        GiveProgram(*pass, kFragmentStage, fragment);
    }
    void Draw(float tint, float bend, float fade)
    {
        sheet.SetVector(FastPropertyName("_PCTint"), {tint, 0, 0, 1});
        float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, bend, 0, 0, 1};
        sheet.SetMatrix(FastPropertyName("_PCBend"), matrix);
        sheet.SetFloat(FastPropertyName("_PCFade"), fade);
        pass->ApplyPass(0, &sheet, global, nullptr);
        // With a render thread the values reach the real device some time after ApplyPass returns.
        // Waiting here is what lets the test read stageValues without racing the worker.
        GetGfxDevice().FinishRendering();
    }
    static std::vector<float> VertexValues(float tint, float bend)
    {
        // Bend is element 12 of the matrix and so lands at index 16, after the 4 floats of the
        // tint.
        return {tint, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, bend, 0, 0, 1};
    }

    std::unique_ptr<ShaderTestDevice> direct;
    std::unique_ptr<GfxDeviceClient> client;
    // Points at the device that receives the draws, whichever route made it, and owns nothing.
    ShaderTestDevice* real = nullptr;
    Pass* pass = NewShaderObject<Pass>(Pass::kNormal);
    ShaderPropertySheet sheet{kMemShader};
    ShaderPropertySheet* globalSheet = NewShaderObject<ShaderPropertySheet>(kMemShader);
    GlobalShaderState global;
};

TEST_P(PassThroughClient, EachDrawHandsTheDeviceTheValuesOfThatDraw)
{
    // The third draw repeats the second, so unchanged values must still leave the device with the
    // right contents. The fourth then changes all three.
    const float draws[][3] = {{2, 3, 0.5f}, {4, 5, 0.25f}, {4, 5, 0.25f}, {6, 7, 1}};
    for (const auto& draw : draws)
    {
        SCOPED_TRACE(draw[0]);
        Draw(draw[0], draw[1], draw[2]);
        EXPECT_EQ(real->stageValues[kVertexStage], VertexValues(draw[0], draw[1]));
        EXPECT_EQ(real->stageValues[kFragmentStage], std::vector<float>{draw[2]});
    }
    // One vertex and one fragment program for four draws: a program is created once and used
    // again, not made anew for each draw.
    EXPECT_EQ(real->programsCreated, 2);
}

INSTANTIATE_TEST_SUITE_P(Routes, PassThroughClient,
                         testing::Values(Route::kDirect, Route::kClientWithoutThread,
                                         Route::kClientWithThread));
} // namespace
