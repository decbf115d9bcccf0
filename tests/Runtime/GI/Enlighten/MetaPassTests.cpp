/*
 * Tests three parts of rendering a material's albedo for global illumination: finding the meta
 * pass, falling back to the Standard material, and refusing to render without a device. The first
 * two build shaders from text through the shader fixture and ask FindMetaPass for a pass index.
 * The last is a plain TEST that first asserts there is no graphics device, because it checks the
 * refusal path.
 */
#include "Runtime/GI/Enlighten/GIMetaPass.h"
#include "Runtime/GI/Enlighten/GIMetaRender.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Shaders/Material.h"
#include "tests/Runtime/Shaders/ShaderAssetFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace
{
using GIMetaPassTest = ShaderAssetTest;

// A file that cannot be opened gives an empty string rather than an error, so a wrong name shows
// up only in the caller's later expectations.
std::string ReadContentShader(const std::string& name)
{
    std::ifstream file(std::string(ORVEX_CONTENT_DIR) + "/shaders/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

TEST_F(GIMetaPassTest, TheLastMetaPassOfTheShaderIsTheMaterialsMetaPass)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> lightModes; // "" for none
        // Zero-based pass index, or -1 when no pass has the Meta light mode. In TwoMeta both 0 and
        // 2 qualify and 2 must win.
        int expected;
    };
    const Case cases[] = {
        {"TwoMeta", {"Meta", "ForwardBase", "Meta"}, 2},
        {"FirstMeta", {"Meta", "ForwardBase", "ShadowCaster"}, 0},
        {"NoMeta", {"", "ForwardBase"}, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string passes;
        for (size_t pass = 0; pass < c.lightModes.size(); ++pass)
        {
            const std::string tags =
                c.lightModes[pass].empty() ? "" : "Tags { \"LightMode\"=\"" + c.lightModes[pass] + "\" } ";
            // The pass number is appended to the case name, as in TwoMeta0 and TwoMeta1, so that
            // no two passes share a program name.
            passes += "Pass { " + tags + Programs(std::string(c.name) + std::to_string(pass)) + "} ";
        }
        Shader* shader =
            MakeShader("Shader \"Test/" + std::string(c.name) + "\" { SubShader { " + passes + "} }");
        Material* material = Material::CreateMaterial(shader, 0);
        EXPECT_EQ(FindMetaPass(*material), c.expected);
    }
}

TEST_F(GIMetaPassTest, StandardStandsInWithItsMetaPass)
{
    // Has to run before the shader is made. It also shows that a null answer is not kept, since
    // the next call must find the new shader.
    EXPECT_EQ(GetDefaultMetaMaterial(), nullptr) << "no Standard shader yet";
    MakeShader(ReadContentShader("Standard.shader"));
    Material* standard = GetDefaultMetaMaterial();
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(standard->GetShader()->GetNameString(), "Standard");
    EXPECT_EQ(standard->GetHideFlags(), 61u);
    EXPECT_EQ(FindMetaPass(*standard), standard->GetPassCount() - 1) << "its meta pass comes last";
    EXPECT_EQ(GetDefaultMetaMaterial(), standard) << "made once and kept";
}
} // namespace

namespace
{
TEST(GIMetaRender, AlbedoNeedsAGraphicsDeviceAndLeavesTheOutputAlone)
{
    ASSERT_FALSE(IsGfxDevice());
    LogCapture log;
    GIMetaRequest request;
    request.width = request.height = 2;
    // 2 x 2 texels at four bytes each. The 0xEE fill makes a stray write visible, even one that
    // only clears the buffer.
    std::vector<uint8_t> output(16, 0xEE);
    EXPECT_FALSE(RenderAlbedo(request, output.data()));
    const std::vector<LogCapture::Entry> entries = log.Take();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message, "Error: Global Illumination requires a graphics device to render albedo.");
    EXPECT_EQ(output, std::vector<uint8_t>(16, 0xEE));
}
} // namespace
