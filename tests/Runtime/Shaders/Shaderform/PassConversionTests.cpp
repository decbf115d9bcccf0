/*
 * Turns pass bodies written as shader text into runtime passes and checks what came across. A pass
 * test wraps its body in a one-pass shader, parses it, converts the parsed pass and compares state
 * values, tags and programs. Grab passes skip the parser and start from a hand-filled struct. The
 * converted pass belongs to the test, which gives it back with Release, while the parse tree stays
 * with the fixture. Splitting a UsePass reference is plain string work and runs without the
 * fixture or its device.
 */
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/Shaderform/ParseShaderText.h"
#include "Runtime/Shaders/Shaderform/Pass.h"
#include "Runtime/Shaders/Shaderform/PassConversion.h"
#include "tests/support/ShaderTestDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Shaderform;

namespace
{
class PassConversionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Keyword and tag tables are process-wide, so they are set up here before a test parses
        // text or compares tag values.
        ShaderKeywords::Create();
        InitializeShaderTags();
    }

    // The first pass of the first subshader of a shader whose only pass has
    // the given body, converted.
    Pass* ConvertPass(const std::string& passBody)
    {
        const std::string text = "Shader \"T\" { SubShader { Pass { " + passBody + " } } }";
        ShaderErrorList errors;
        m_Parsed = ParseShaderText(text.data(), text.size(), 11, errors);
        EXPECT_NE(m_Parsed, nullptr) << text;
        // EXPECT_NE only records the failure, so this return keeps the code below from reading a
        // null tree. The caller then stops at its own ASSERT_NE.
        if (!m_Parsed)
            return nullptr;
        const auto& parsed = static_cast<const ParserPass&>(*m_Parsed->subShaders[0]->passes[0]);
        return ConvertParsedPass(parsed, PassConversionContext{});
    }

    // Constructed before SetUp runs and, being declared ahead of the parse tree, destroyed after
    // it.
    ShaderTestDevice m_Device;
    std::unique_ptr<ParserShader> m_Parsed;
};

TEST_F(PassConversionTest, StateValuesAndTagsCarryOver)
{
    Pass* pass =
        ConvertPass("Name \"Main\" Lighting On Cull Front ZTest Greater Blend One One, Zero SrcAlpha "
                    "Stencil { Ref [_Ref] Comp Equal Pass Replace FailBack Invert } Offset [_Factor], 2");
    ASSERT_NE(pass, nullptr);
    // The pass name is stored in upper case, so "Main" becomes "MAIN".
    EXPECT_EQ(pass->name, "MAIN");
    // The body sets no LightMode tag; turning lighting on is what yields the vertex light mode.
    EXPECT_EQ(pass->tags.at(kTagLightMode), kTagVertex);
    EXPECT_TRUE(pass->state.cullMode.IsConstant(1));
    EXPECT_TRUE(pass->state.depthFunc.IsConstant(5));
    // The pair after the comma in Blend is for alpha, source first: "Zero SrcAlpha" puts SrcAlpha,
    // value 5, in the destination factor.
    EXPECT_TRUE(pass->state.dstBlendAlpha.IsConstant(5));
    EXPECT_TRUE(pass->state.stencilGeneral.comparison.IsConstant(3));
    EXPECT_TRUE(pass->state.stencilGeneral.pass.IsConstant(2));
    // FailBack reaches only the back-face state, while Comp and Pass without a suffix are read
    // from the general one.
    EXPECT_TRUE(pass->state.stencilBack.fail.IsConstant(5));
    // A bracketed value is kept as the index of its property, in contrast to the plain 2 next to
    // it, which becomes a constant.
    EXPECT_EQ(pass->state.slopeDepthBias.property, FastPropertyName("_Factor").index);
    EXPECT_TRUE(pass->state.depthBias.IsConstant(2));
    const int ref = FastPropertyName("_Ref").index;
    EXPECT_EQ(pass->state.stencilRef.property, ref);
    EXPECT_EQ(std::count(pass->usedProperties.begin(), pass->usedProperties.end(), ref), 1);
    EXPECT_NE(pass->state.FindStateObjects(0), nullptr);
    pass->Release();
}

// The offset is dropped only for a shadow caster whose two values are both the constant 1. Offset
// 1, 2 stays, and so does [_F], 1, because a property's value is not known at conversion. Tag
// names and values match in either case.
TEST_F(PassConversionTest, ShadowCasterOffsetOfOneOneBecomesNoBias)
{
    struct Case
    {
        const char* body;
        bool biasCleared;
    };
    const Case cases[] = {
        {"Tags { \"LightMode\" = \"ShadowCaster\" } Offset 1, 1", true},
        {"Tags { \"LIGHTMODE\" = \"shadowcaster\" } Offset 1, 1", true},
        {"Tags { \"LightMode\" = \"ShadowCaster\" } Offset 1, 2", false},
        {"Tags { \"LightMode\" = \"ShadowCaster\" } Offset [_F], 1", false},
        {"Tags { \"LightMode\" = \"ForwardBase\" } Offset 1, 1", false},
    };
    for (const Case& c : cases)
    {
        Pass* pass = ConvertPass(c.body);
        ASSERT_NE(pass, nullptr);
        // One flag serves both fields because no kept case contains a 0: Offset 1, 2 leaves both
        // comparisons false.
        EXPECT_EQ(pass->state.depthBias.IsConstant(0), c.biasCleared) << c.body;
        EXPECT_EQ(pass->state.slopeDepthBias.IsConstant(0), c.biasCleared) << c.body;
        pass->Release();
    }
}

TEST_F(PassConversionTest, DeferredPassNeedsDeferredShadingAndLightModeIsKept)
{
    EXPECT_EQ(ConvertPass("Tags { \"LightMode\" = \"Deferred\" }"), nullptr);
    // The capability is read during conversion, so the same tag that gave null above gives a pass
    // once this is set.
    GetGraphicsCaps().supportsDeferredShading = true;
    Pass* pass = ConvertPass("Tags { \"LightMode\" = \"Deferred\" } Lighting On");
    ASSERT_NE(pass, nullptr);
    // Lighting On fills in a light mode only where the body gives none; here the explicit tag
    // wins.
    EXPECT_EQ(pass->tags.at(kTagLightMode), GetShaderTagID("Deferred"));
    pass->Release();
}

TEST_F(PassConversionTest, StageProgramsAreStoredOrBreakThePass)
{
    Pass* pass = ConvertPass("Program \"vp\" { SubProgram \"gles3 \" { \"v\" } } "
                             "Program \"fp\" { SubProgram \"gles3 \" { \"f\" } }");
    ASSERT_NE(pass, nullptr);
    // The "vp" program is stored at index 1 and the "fp" program at index 2.
    EXPECT_NE(pass->state.programs[1], nullptr);
    EXPECT_NE(pass->state.programs[2], nullptr);
    EXPECT_FALSE(pass->state.broken);
    pass->Release();

    // The device rejects the stage's only variant: the pass cannot draw.
    m_Device.unsupportedSources = {"bad"};
    pass = ConvertPass("Program \"vp\" { SubProgram \"gles3 \" { \"bad\" } }");
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(pass->state.programs[1], nullptr);
    EXPECT_TRUE(pass->state.broken);
    pass->Release();
}

TEST_F(PassConversionTest, GrabPassNamesItsTexture)
{
    ParserGrabPass parsed;
    parsed.name = "GRAB";
    Pass* unnamed = ConvertParsedGrabPass(parsed);
    EXPECT_EQ(unnamed->kind, Pass::kGrab);
    // Without a texture name the index is -1, not the index of an empty name.
    EXPECT_EQ(unnamed->grabTextureName, -1);
    parsed.textureName = "_GrabTexture";
    Pass* named = ConvertParsedGrabPass(parsed);
    EXPECT_EQ(named->grabTextureName, FastPropertyName("_GrabTexture").index);
    EXPECT_EQ(named->name, "GRAB");
    unnamed->Release();
    named->Release();
}

// The shader part must hold 1 to 255 characters, so "/PASS" and 256 letters before the slash are
// refused. The pass part may be empty: "Shader/" splits into "Shader" and "".
TEST(UsePassReference, SplitsAtTheLastSlash)
{
    struct Case
    {
        std::string reference;
        bool splits;
        const char* pass;
    };
    const Case cases[] = {
        {"Other/Shader/PASS", true, "PASS"},
        {"Shader/", true, ""},
        {"NoSlash", false, ""},
        {"/PASS", false, ""},
        {std::string(255, 'a') + "/P", true, "P"},
        {std::string(256, 'a') + "/P", false, ""},
    };
    for (const Case& c : cases)
    {
        std::string shader, pass, error;
        EXPECT_EQ(SplitUsePassReference(c.reference, shader, pass, error), c.splits) << c.reference;
        if (!c.splits)
        {
            EXPECT_EQ(error, "UsePass: unable to separate shader/passname part in '" + c.reference + "'");
            continue;
        }
        // Cutting at the last slash leaves earlier ones in the shader name: "Other/Shader/PASS"
        // gives "Other/Shader".
        EXPECT_EQ(shader, c.reference.substr(0, c.reference.rfind('/')));
        EXPECT_EQ(pass, c.pass);
    }
}
} // namespace
