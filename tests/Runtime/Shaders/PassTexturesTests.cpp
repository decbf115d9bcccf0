#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Shaders/Shaderform/PassTextures.h"
#include "Runtime/Shaders/Shaderform/SubProgram.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Shaderform;

namespace
{
// Keeps every binding it is given, stage by stage.
class BindingDevice : public RecordingGfxDevice
{
public:
    struct Call
    {
        int stage;
        std::vector<TextureBinding> bindings;
    };
    void SetTextures(int stage, int count, const TextureBinding* textures) override
    {
        calls.push_back({stage, std::vector<TextureBinding>(textures, textures + count)});
    }
    std::vector<Call> calls;
};

TEST(PassTextures, EachSamplerGetsTheMaterialsTextureElseTheGlobalOneElseNone)
{
    const uint8_t source[] = {'x'};
    SubProgram program(0, source, sizeof(source), nullptr);
    // The GL reflection's order: the uniform's location first, then its unit.
    program.parameters.AddTextureParam(7, 0, "_PTMain", 2, nullptr);
    program.parameters.AddTextureParam(8, 1, "_PTShared", 2, nullptr);
    program.parameters.AddTextureParam(9, 2, "_PTMissing", 2, nullptr);

    ShaderPropertySheet material(kMemShader), global(kMemShader);
    material.SetTextureById(FastPropertyName("_PTMain"), 11, 2);
    global.SetTextureById(FastPropertyName("_PTMain"), 99, 2);
    global.SetTextureById(FastPropertyName("_PTShared"), 12, 2);

    SubProgram* programs[kStageSlotCount] = {};
    programs[kVertexStage] = &program;
    BindingDevice device;
    BindPassTextures(programs, &material, &global, device);

    ASSERT_EQ(device.calls.size(), 1u) << "stages without a program or without samplers bind nothing";
    EXPECT_EQ(device.calls[0].stage, kVertexStage);
    const std::vector<TextureBinding>& bindings = device.calls[0].bindings;
    ASSERT_EQ(bindings.size(), 3u);
    const int expected[3][2] = {{0, 11}, {1, 12}, {2, 0}};
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(bindings[i].textureUnit, expected[i][0]) << "the unit, not the uniform's location";
        EXPECT_EQ(bindings[i].samplerUnit, expected[i][0]);
        EXPECT_EQ(bindings[i].texture, expected[i][1]);
    }
}
} // namespace
