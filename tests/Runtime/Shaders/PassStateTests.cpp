#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "tests/Runtime/Shaders/ShaderformFixture.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Shaderform;
using namespace shaderform_test;

namespace
{
class PassStateObjects : public ::testing::Test
{
protected:
    void TearDown() override
    {
        pass->Release();
        globalSheet->Release(kMemShader);
    }

    ShaderTestDevice device;
    Pass* pass = NewShaderObject<Pass>(Pass::kNormal);
    PassState& state = pass->state;
    ShaderPropertySheet* globalSheet = NewShaderObject<ShaderPropertySheet>(kMemShader);
};
} // namespace

TEST_F(PassStateObjects, ValuesAreTruncatedAndClampedIntoTheirRanges)
{
    state.srcBlend = {11.7f, -1};
    state.dstBlend = {-3.0f, -1};
    state.blendOp = {-1.0f, -1};
    state.colorMask = {20.0f, -1};
    state.alphaToMask = {0.5f, -1};
    state.depthWrite = {0.0f, -1};
    state.depthFunc = {9.9f, -1};
    state.cullMode = {2.9f, -1};
    state.depthBias = {-2.5f, -1};
    state.slopeDepthBias = {1.25f, -1};
    state.stencilReadMask = {511.0f, -1};
    state.CreateStateObjects(0, nullptr, globalSheet);

    ASSERT_GT(device.StateRecordsMade(), 0);
    const auto& [blend, depth, raster, stencil] = device.LastCreated();
    EXPECT_EQ(blend.srcBlend, 10);
    EXPECT_EQ(blend.dstBlend, 0);
    EXPECT_EQ(blend.blendOp, 0);
    EXPECT_EQ(blend.renderTargetWriteMask, 15);
    EXPECT_EQ(blend.alphaToMask, 1);
    EXPECT_EQ(depth.depthWrite, 0);
    EXPECT_EQ(depth.depthFunc, 8);
    EXPECT_EQ(raster.cullMode, 2);
    EXPECT_EQ(raster.depthBias, -2);
    EXPECT_EQ(raster.slopeScaledDepthBias, 1.25f);
    EXPECT_EQ(stencil.readMask, 255);
    EXPECT_EQ(stencil.writeMask, 255);
    EXPECT_EQ(stencil.stencilEnable, 0);
}

TEST_F(PassStateObjects, PropertyValuesOutsideIntegersBecomeTheNearestValidState)
{
    FastPropertyName value("_TestHostileValue");
    state.srcBlend = {0.0f, value.index};
    state.depthBias = {0.0f, value.index};
    state.stencilRef = {0.0f, value.index};
    GlobalShaderState global;
    global.properties = globalSheet;
    struct Case
    {
        float value;
        uint8_t srcBlend;
        int depthBias;
        int stencilRef;
    };
    const Case cases[] = {{std::numeric_limits<float>::quiet_NaN(), 0, 0, 0},
                          {1e30f, 10, 2147483647, 2147483647},
                          {-1e30f, 0, -2147483647 - 1, -2147483647 - 1},
                          {std::numeric_limits<float>::infinity(), 10, 2147483647, 2147483647},
                          {-std::numeric_limits<float>::infinity(), 0, -2147483647 - 1, -2147483647 - 1},
                          // The ends of the floats within int, and truncation toward zero.
                          {-2147483648.0f, 0, -2147483647 - 1, -2147483647 - 1},
                          {2147483520.0f, 10, 2147483647, 2147483647},
                          {2147483392.0f, 10, 2147483392, 2147483392},
                          {-1.5f, 0, -1, -1},
                          {3.9f, 3, 3, 3}};
    int key = 0;
    for (const Case& test : cases)
    {
        globalSheet->SetFloat(value, test.value);
        state.CreateStateObjects(++key, nullptr, globalSheet);
        ASSERT_GT(device.StateRecordsMade(), 0);
        const auto& [blend, depth, raster, stencil] = device.LastCreated();
        EXPECT_EQ(blend.srcBlend, test.srcBlend) << test.value;
        EXPECT_EQ(raster.depthBias, test.depthBias) << test.value;
        pass->ApplyPass(key, nullptr, global, nullptr);
        EXPECT_EQ(device.GetStencilRef(), test.stencilRef) << test.value;
    }
}

TEST_F(PassStateObjects, TheGeneralStencilBlockFillsTheFacesTheCullModeLeaves)
{
    struct Case
    {
        float cull;
        uint8_t frontFunc, backFunc;
    };
    // General block comparison 3, front block 5, back block unset (8).
    const Case cases[] = {{1.0f, 5, 3}, {2.0f, 3, 8}, {0.0f, 3, 3}};
    int key = 0;
    for (const Case& test : cases)
    {
        state.cullMode = {test.cull, -1};
        state.stencilGeneral.comparison = {3.0f, -1};
        state.stencilGeneral.pass = {2.0f, -1};
        state.stencilFront.comparison = {5.0f, -1};
        state.CreateStateObjects(++key, nullptr, globalSheet);
        ASSERT_GT(device.StateRecordsMade(), 0);
        const auto& [blend, depth, raster, stencil] = device.LastCreated();
        EXPECT_EQ(stencil.stencilEnable, 1) << test.cull;
        EXPECT_EQ(stencil.stencilFuncFront, test.frontFunc) << test.cull;
        EXPECT_EQ(stencil.stencilFuncBack, test.backFunc) << test.cull;
    }
}

TEST_F(PassStateObjects, AValueBoundToAnUndeclaredPropertyFollowsTheGlobalSheetBetweenDraws)
{
    FastPropertyName blendProperty("_TestSrcBlend");
    state.srcBlend = {0.0f, blendProperty.index};
    ShaderPropertySheet defaults(kMemShader);
    dynamic_array<int> shaderStateProperties;
    state.CollectStateProperties(defaults, shaderStateProperties);
    EXPECT_TRUE(state.hasPropertyValues);
    ASSERT_EQ(shaderStateProperties.size(), 1u);

    GlobalShaderState global;
    global.properties = globalSheet;
    globalSheet->SetFloat(blendProperty, 5.0f);
    pass->ApplyPass(0, nullptr, global, nullptr);
    const size_t afterFirst = state.stateObjects.size();
    globalSheet->SetFloat(blendProperty, 2.0f);
    pass->ApplyPass(0, nullptr, global, nullptr);
    ASSERT_EQ(state.stateObjects.size(), afterFirst + 1);
    EXPECT_NE(state.stateObjects[afterFirst - 1].objects.blend, state.stateObjects[afterFirst].objects.blend);

    // Declared as a float of the shader: the material's key decides instead.
    defaults.SetFloat(blendProperty, 1.0f);
    state.CollectStateProperties(defaults, shaderStateProperties);
    EXPECT_FALSE(state.hasPropertyValues);
    EXPECT_EQ(shaderStateProperties.size(), 1u);
}

TEST_F(PassStateObjects, AKeyWithoutObjectsGetsItsOwnInsteadOfTheFirstEntrys)
{
    FastPropertyName mask("_TestMask");
    state.colorMask = {0.0f, mask.index};
    globalSheet->SetFloat(mask, 15.0f);
    state.CreateStateObjects(0, nullptr, globalSheet);

    GlobalShaderState global;
    global.properties = globalSheet;
    ShaderPropertySheet material(kMemShader);
    material.SetFloat(mask, 1.0f);
    dynamic_array<int> ids;
    ids.push_back(mask.index);
    const int key = PassState::ComputeStateKey(ids, &material, globalSheet);
    EXPECT_NE(key, 0);
    pass->ApplyPass(key, &material, global, nullptr);
    ASSERT_NE(state.FindStateObjects(key), nullptr);
    ASSERT_GT(device.StateRecordsMade(), 0);
    const auto& [blend, depth, raster, stencil] = device.LastCreated();
    EXPECT_EQ(blend.renderTargetWriteMask, 1);
    EXPECT_EQ(PassState::ComputeStateKey(dynamic_array<int>(), &material, globalSheet), 0);
}

TEST_F(PassStateObjects, ApplyBindsProgramsThenStateInOrderAndHonoursTheStencilFlag)
{
    GiveProgram(*pass, kVertexStage, MakeProgram(kVertexStage, {{"v", Keywords({})}}));
    state.stencilRef = {3.9f, -1};
    GlobalShaderState global;
    global.properties = globalSheet;
    device.calls.clear();
    EXPECT_NE(pass->ApplyPass(0, nullptr, global, nullptr), nullptr);
    std::vector<std::string> expected = {"CreateGpuProgram(v)", "SetShadersThreadable", "SetBlendState",
                                         "SetDepthState",       "SetRasterState",       "SetStencilState(3)"};
    std::vector<std::string> applied;
    for (const std::string& call : device.calls)
        if (call.rfind("Create", 0) != 0 || call.rfind("CreateGpuProgram", 0) == 0)
            applied.push_back(call);
    EXPECT_EQ(applied, expected);

    global.stencilStateEnabled = false;
    device.calls.clear();
    pass->ApplyPass(0, nullptr, global, nullptr);
    EXPECT_EQ(device.CountCalls("SetStencilState"), 0);
    EXPECT_EQ(device.GetStencilRef(), 3);
}

TEST(PassKinds, OnlyNormalPassesReachTheDevice)
{
    ShaderTestDevice device;
    GlobalShaderState global;
    Pass* placeholder = NewShaderObject<Pass>(Pass::kUsePass);
    EXPECT_EQ(placeholder->ApplyPass(0, nullptr, global, nullptr), nullptr);
    EXPECT_TRUE(device.calls.empty());
    placeholder->Release();
}
