#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/TextureDimension.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/DefaultTextures.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Shaders/Shaderform/PassTextures.h"
#include "Runtime/Shaders/Shaderform/PropertyLookup.h"
#include "Runtime/Shaders/Shaderform/SubProgram.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <string>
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

TEST(PassTextures, EachSamplerGetsTheMaterialsTextureElseTheGlobalOneElseTheDefault)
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
    // The missing one gets the engine's default 2D texture (none until the
    // built-in textures exist).
    const int expected[3][2] = {{0, 11}, {1, 12}, {2, GetDefaultTextureIdForDimension(kTexDim2D)}};
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(bindings[i].textureUnit, expected[i][0]) << "the unit, not the uniform's location";
        EXPECT_EQ(bindings[i].samplerUnit, expected[i][0]);
        EXPECT_EQ(bindings[i].texture, expected[i][1]);
    }
}
} // namespace

namespace
{
TEST(PassTextures, ASamplerTakesATextureOfItsDimensionBuiltinFirstThenLocalThenGlobal)
{
    RecordingGfxDevice device;
    SetGfxDevice(&device);
    const FastPropertyName white("white");
    const FastPropertyName blackCube("blackCube");
    ASSERT_TRUE(white.IsBuiltinTexture());
    // As the built-in textures bind them: the texture's dimension second, the
    // declaration ("any") third.
    BuiltinShaderParams& builtins = device.GetBuiltinParamValues();
    builtins.textures[white.BuiltinIndex()] = {31, kTexDim2D, kTexDimAny, white.index};
    builtins.textures[blackCube.BuiltinIndex()] = {32, kTexDimCube, kTexDimAny, blackCube.index};

    ShaderPropertySheet material(kMemShader), global(kMemShader);
    material.SetTextureById(FastPropertyName("_PTBoth"), 11, kTexDim2D);
    global.SetTextureById(FastPropertyName("_PTBoth"), 21, kTexDimCube);
    material.SetTextureById(FastPropertyName("_PTFlat"), 12, kTexDim2D);
    // Declared with a built-in default and nothing assigned.
    const TexturePropertyDeclaration declaration{kTexDim2D, "white"};
    material.AddTextureProperty(FastPropertyName("_PTUnset"), &declaration);

    struct Case
    {
        const char* name;
        int wanted;
        TextureID texture;
        int source;
        int dimension;
    };
    const Case cases[] = {
        {"_PTBoth", kTexDim2D, 11, kPropertyFromLocal, kTexDim2D},
        {"_PTBoth", kTexDimAny, 11, kPropertyFromLocal, kTexDim2D},
        {"_PTBoth", kTexDimCube, 21, kPropertyFromGlobal, kTexDimCube},
        {"_PTFlat", kTexDimCube, 0, kPropertyNotFound, kTexDimCube}, // the default cube texture
        {"_PTUnset", kTexDim2D, 31, kPropertyFromBuiltin, kTexDim2D},
        {"_PTUnset", kTexDimCube, 0, kPropertyNotFound, kTexDimCube},
        {"white", kTexDim2D, 31, kPropertyFromBuiltin, kTexDim2D},
        {"blackCube", kTexDim2D, 0, kPropertyNotFound, kTexDim2D},
        {"_PTNowhere", kTexDimAny, 0, kPropertyNotFound, kTexDim2D},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + " as " + std::to_string(c.wanted));
        PropertyLocation location;
        const TextureValue value =
            GetTextureProperty(&material, &global, FastPropertyName(c.name).index, c.wanted, location);
        EXPECT_EQ(value.textureID, c.texture);
        EXPECT_EQ(location.source, c.source);
        EXPECT_EQ(value.dimension, c.dimension);
    }
    SetGfxDevice(nullptr);
}
} // namespace
