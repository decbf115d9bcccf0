/*
 * Parses shader texts and checks the resulting tree, the recorded errors and the state a parse
 * leaves behind. The fixture sets the global caps so that variants tagged "gles3 " are kept; Parse
 * starts a new error list and runs the parser, and Messages turns that list into text that can be
 * compared whole. A null tree means the parse failed, while lesser problems leave a tree plus
 * messages. The parser works on a shared context, so several tests parse again after a failure to
 * show that it recovers.
 */
#include "Runtime/GfxDevice/GfxDeviceRenderer.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/Shaderform/ParseShaderText.h"
#include "Runtime/Shaders/Shaderform/ShaderParseContext.h"
#include "Runtime/Shaders/Shaderform/SubProgram.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Shaderform;

namespace
{
constexpr int kOpenGLESRenderer = 11;

// Compares both halves, because a constant and a property reference differ in which half carries
// the meaning. The local copies evaluate each argument once, and the do-while makes the macro a
// single statement.
#define EXPECT_SAME_VALUE(actual, expected)                                                                  \
    do                                                                                                       \
    {                                                                                                        \
        ValueOrProperty a = (actual), e = (expected);                                                        \
        EXPECT_EQ(a.value, e.value) << #actual;                                                              \
        EXPECT_EQ(a.property, e.property) << #actual;                                                        \
    } while (false)

// Parses as an OpenGL ES 3 device does: only "gles3 " variants are kept.
class ParseShaderTextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ShaderKeywords::Create();
        GLESCaps& gles = GetGraphicsCaps().gles;
        // The caps are global, so they are copied before the lines below change them, and TearDown
        // puts them back.
        m_SavedGles = gles;
        gles.apiLevel = 2;
        gles.rendererTags[0] = "gles3 ";
        gles.rendererTagCount = 1;
    }
    void TearDown() override
    {
        GetGraphicsCaps().gles = m_SavedGles;
        // Every token string is freed once: a stray or repeated free is logged.
        EXPECT_TRUE(m_Log.TakeMessages().empty());
    }

    std::unique_ptr<ParserShader> Parse(const std::string& text)
    {
        // A new list for each parse, so Messages speaks only of the latest one.
        m_Errors = ShaderErrorList();
        return ParseShaderText(text.data(), text.size(), kOpenGLESRenderer, m_Errors);
    }

    // One line per record: "7: text" for an error and "6 warning: text" for a warning, each ending
    // in a newline.
    std::string Messages() const
    {
        std::string all;
        for (const ShaderErrorList::Record& error : m_Errors.GetRecords())
            all += std::to_string(error.line) + (error.warning ? " warning: " : ": ") + error.message + "\n";
        return all;
    }

    // The cast holds only for a pass of kind kNormal, hence the check before it. A missing index
    // makes at() throw instead of reading past the end.
    const ParserPass& PassAt(const ParserShader& shader, size_t subShader, size_t pass)
    {
        const ParserBasePass& base = *shader.subShaders.at(subShader)->passes.at(pass);
        EXPECT_EQ(base.kind, ParserBasePass::kNormal);
        return static_cast<const ParserPass&>(base);
    }

    ShaderErrorList m_Errors;
    GLESCaps m_SavedGles;
    // As a member it listens from construction up to TearDown, and so covers each parse of a test,
    // failed ones included.
    LogCapture m_Log;
};

const char kFixture[] = R"(Shader "Test/Fixture" {
Properties {
  [HideInInspector] [hdr] [Custom] _Color ("Main Color", Color) = (1, 0.5, 0.25)
  _Cutoff ("Cutoff", Range(0, 1)) = 0.5
  _Size ("Size", Float) = 2
  _MainTex ("Base", 2D) = "white" { TexGen SphereMap }
}
SubShader {
  Tags { "Queue" = "Transparent+1" LightMode = ForwardBase }
  LOD 200.7
  Blend SrcAlpha OneMinusSrcAlpha
  Pass {
    Name "first"
    Tags { "LightMode" = "Vertex" "Extra" = "1" }
    Blend Off
    ZTest [_ZTest] ZWrite Off Cull Front ColorMask RGB
    Stencil { Ref [_Ref] Comp Equal Pass Replace ZFailBack DecrWrap }
    Fog { Mode Exp2 Density 0.5 }
    Material { Diffuse (1, 1, 1, 0.5) }
    BindChannels { Bind "normal", texcoord0 Bind "texcoord", texcoord0 }
    Program "vp" { SubProgram "gles " { "old" } SubProgram "gles3 " { Keywords { "A" "B" } "code" Vector 3 [_Color] Matrix 0 [_World] 3 } }
    Program "fp" { SubProgram "gles3 " { GpuProgramIndex 7 SetTexture 0 [_MainTex] 2D 1 } }
    SetTexture [_MainTex] { Combine texture * primary Double, texture ConstantColor (1, 0, 0) }
  }
  UsePass "Other/Shader/PASSNAME"
  GrabPass { "_Grabbed" Name "grab" Tags { "A" = "B" } }
}
Fallback "Diffuse", 1
Fallback Off
Dependency "BaseMapShader" = "Base"
CustomEditor "Editor"
}
)";

TEST_F(ParseShaderTextTest, FixtureBuildsTheParseTree)
{
    std::unique_ptr<ParserShader> shader = Parse(kFixture);
    ASSERT_NE(shader, nullptr) << Messages();
    EXPECT_EQ(shader->name, "Test/Fixture");
    // Besides the tree, a parse leaves the shader's name behind in global state.
    EXPECT_EQ(GetCurrentShaderName(), "Test/Fixture");
    // The text has a named fallback and then "Fallback Off". The second does not erase the first:
    // the name stays and the flag is set as well.
    EXPECT_EQ(shader->fallback, "Diffuse");
    EXPECT_TRUE(shader->fallbackOff);
    EXPECT_EQ(shader->customEditor, "Editor");
    ASSERT_EQ(shader->dependencies.size(), 1u);
    EXPECT_EQ(shader->dependencies[0].second, "Base");

    ASSERT_EQ(shader->properties.size(), 4u);
    const ParserProperty& color = shader->properties[0];
    EXPECT_EQ(color.name, "_Color");
    // HideInInspector and hdr become flags, whatever their letter case. Custom is not a known flag
    // and remains as the single attribute.
    EXPECT_EQ(color.flags, ParserProperty::kHideInInspector | ParserProperty::kHDR);
    ASSERT_EQ(color.attributes.size(), 1u);
    // The text gives three numbers, (1, 0.5, 0.25); the missing fourth is filled with 1.
    EXPECT_EQ(color.defaultValue[3], 1.0f);
    EXPECT_EQ(shader->properties[1].type, ParserProperty::kRange);
    // A range keeps its default value in slot 0, with the limits after it: slot 2 holds the upper
    // limit 1.
    EXPECT_EQ(shader->properties[1].defaultValue[0], 0.5f);
    EXPECT_EQ(shader->properties[1].defaultValue[2], 1.0f);
    EXPECT_EQ(shader->properties[2].type, ParserProperty::kFloat);
    EXPECT_EQ(shader->properties[3].textureDimension, 2);
    EXPECT_EQ(shader->properties[3].defaultTexture, "white");

    ASSERT_EQ(shader->subShaders.size(), 1u);
    const ParserSubShader& subShader = *shader->subShaders[0];
    // LOD 200.7 is cut to 200, not rounded to 201.
    EXPECT_EQ(subShader.lod, 200);
    EXPECT_EQ(subShader.tags.at(GetShaderTagID("Queue")), GetShaderTagID("Transparent+1"));
    ASSERT_EQ(subShader.passes.size(), 3u);

    const ParserPass& pass = PassAt(*shader, 0, 0);
    // The pass is written as "first"; its name is stored in upper case, and so is that of the grab
    // pass below.
    EXPECT_EQ(pass.name, "FIRST");
    // A key the subshader already set keeps the subshader's value.
    EXPECT_EQ(pass.state.tags.at(GetShaderTagID("LightMode")), GetShaderTagID("ForwardBase"));
    EXPECT_EQ(pass.state.tags.at(GetShaderTagID("Extra")), GetShaderTagID("1"));
    // For blending the pass wins over the subshader, unlike the LightMode tag above. Blend Off
    // stores source 1 and destination 0, so the subshader's SrcAlpha setting leaves no trace.
    EXPECT_SAME_VALUE(pass.state.blendSrc, ConstantValue(1));
    EXPECT_SAME_VALUE(pass.state.blendDstAlpha, ConstantValue(0));
    // A bracketed name is not resolved while parsing; the tree stores the index of the property
    // name, and the value can come from the material later.
    EXPECT_SAME_VALUE(pass.state.depthTest, PropertyValueOf(FastPropertyName("_ZTest").index));
    EXPECT_SAME_VALUE(pass.state.depthWrite, ConstantValue(0));
    EXPECT_SAME_VALUE(pass.state.cull, ConstantValue(1));
    // RGB gives 8 + 4 + 2 = 14; the bit 1 for alpha is missing.
    EXPECT_SAME_VALUE(pass.state.colorMask, ConstantValue(14));
    EXPECT_SAME_VALUE(pass.state.stencilRef, PropertyValueOf(FastPropertyName("_Ref").index));
    EXPECT_SAME_VALUE(pass.state.stencil.comparison, ConstantValue(3));
    EXPECT_SAME_VALUE(pass.state.stencil.pass, ConstantValue(2));
    // The suffix in ZFailBack directs the operation to the back face state.
    EXPECT_SAME_VALUE(pass.state.stencilBack.depthFail, ConstantValue(7));
    EXPECT_EQ(pass.state.fogMode, 3);
    EXPECT_SAME_VALUE(pass.state.fogDensity, ConstantValue(0.5f));
    // The Fog block sets no start, so the field refers to the built-in fog property instead of a
    // constant.
    EXPECT_SAME_VALUE(pass.state.fogStart, PropertyValueOf(FastPropertyName("orvex_FogStart").index));
    EXPECT_SAME_VALUE(pass.state.diffuse.channels[3], ConstantValue(0.5f));
    // normal -> texcoord0 is refused, texcoord -> texcoord0 kept.
    EXPECT_EQ(pass.state.bindings.sourceForTarget[4], 3);
    // The mask has one bit for each bound target. Only bit 4 is set, so the refused binding left
    // nothing behind.
    EXPECT_EQ(pass.state.bindings.targetMask, 1u << 4);

    // Programs are stored by stage: "vp" at index 1 and "fp" at index 2.
    ASSERT_NE(pass.programs[1], nullptr);
    // The text holds two variants; the one tagged "gles " was dropped.
    ASSERT_EQ(pass.programs[1]->size(), 1u);
    const ParserSubProgram& vertex = *(*pass.programs[1])[0];
    EXPECT_EQ(std::string(vertex.code.begin(), vertex.code.end()), "code");
    EXPECT_TRUE(vertex.keywords.IsEnabled(ShaderKeywords::GetIndex("A")));
    ASSERT_EQ(vertex.vectorParams.size(), 1u);
    EXPECT_EQ(vertex.vectorParams[0].index, 3);
    // Nothing follows the vector's name in the text, so it takes 4 columns. The 3 after [_World]
    // is the row count of the matrix.
    EXPECT_EQ(vertex.vectorParams[0].columnCount, 4);
    ASSERT_EQ(vertex.matrixParams.size(), 1u);
    EXPECT_EQ(vertex.matrixParams[0].rowCount, 3);
    const ParserSubProgram& fragment = *(*pass.programs[2])[0];
    // This variant refers to its code by an index into a blob and carries no source text.
    EXPECT_EQ(fragment.blobIndex, 7);
    ASSERT_EQ(fragment.textures.size(), 1u);
    // In "SetTexture 0 [_MainTex] 2D 1" the last number is the sampler, which may differ from the
    // texture slot.
    EXPECT_EQ(fragment.textures[0].samplerIndex, 1);
    EXPECT_EQ(fragment.textures[0].dimension, 2);

    ASSERT_EQ(pass.textureStages.size(), 1u);
    EXPECT_EQ(pass.textureStages[0].colorCombiner, 0x02010103u);
    EXPECT_EQ(pass.textureStages[0].alphaCombiner, 0x01050004u);
    EXPECT_TRUE(pass.textureStages[0].hasConstantColor);
    // As with the colour property, a constant colour of three numbers gets 1 as its fourth.
    EXPECT_SAME_VALUE(pass.textureStages[0].constantColor.channels[3], ConstantValue(1));

    EXPECT_EQ(subShader.passes[1]->kind, ParserBasePass::kUse);
    // The path of a UsePass is stored as written; "Other/Shader" keeps its mixed case.
    EXPECT_EQ(subShader.passes[1]->name, "Other/Shader/PASSNAME");
    const auto& grab = static_cast<const ParserGrabPass&>(*subShader.passes[2]);
    EXPECT_EQ(grab.kind, ParserBasePass::kGrab);
    EXPECT_EQ(grab.name, "GRAB");
    EXPECT_EQ(grab.textureName, "_Grabbed");
    EXPECT_EQ(grab.tags.at(GetShaderTagID("A")), GetShaderTagID("B"));

    EXPECT_EQ(Messages(), "0: Invalid channel binding (1 to 4)\n"
                          "6 warning: Fixed function TexGen used; it doesn't do anything now\n");
}

TEST_F(ParseShaderTextTest, SyntaxErrorRecordsItsLineAndGivesNothing)
{
    const char text[] = "Shader \"A\" {\n"
                        "SubShader {\n"
                        "Pass {\n"
                        "ZWrite Off\n"
                        "}\n"
                        "\n"
                        "Cull Back Back\n"
                        "}\n"
                        "}\n";
    EXPECT_EQ(Parse(text), nullptr);
    EXPECT_EQ(Messages(), "7: Parse error: syntax error\n");
}

TEST_F(ParseShaderTextTest, GrammarCases)
{
    struct Case
    {
        // Text only has to be good enough for the grammar; false means that no tree comes back at
        // all.
        const char* text;
        bool parses;
        // The complete result of Messages, so warnings have to be listed as well.
        const char* messages;
    };
    // A subshader needs at least one pass, and state may not follow a pass; both end the parse. An
    // unknown program type, a repeated program or a removed combiner is only reported and the tree
    // is still built. A byte order mark is skipped only when all three of its bytes are there.
    const Case cases[] = {
        {"Shader \"A\" { SubShader { } }", false, "1: Parse error: syntax error\n"},
        {"Shader \"A\" { SubShader { Pass { } ZWrite Off } }", false, "1: Parse error: syntax error\n"},
        {"SHADER \"A\" { subshader { PASS { zwrite OFF } } fallback off }", true, ""},
        {"Shader \"A\" { SubShader { Pass { Program \"xx\" { } } } }", true,
         "1: Shader program had errors\n"},
        {"Shader \"A\" { SubShader { Pass {\nProgram \"vp\" { }\nProgram \"vp\" { SubProgram { \"x\" } } } } "
         "}",
         true, "3: Shader program of type 'vp' already exists\n"},
        {"Shader \"A\" { SubShader { Pass { SetTexture [_T] { Combine texture +- primary } } } }", true,
         "1 warning: Support for SetTexture combiner +- has been removed\n"},
        {"Shader \"A\" { } /* open", false, "1: Parse error: Block comment not closed (EOF in comment)\n"},
        {"\xEF\xBB\xBFShader \"A\" { }", true, ""},
        {"\xEF\xBBShader \"A\" { }", false, "1: Parse error: syntax error\n"},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<ParserShader> shader = Parse(c.text);
        EXPECT_EQ(shader != nullptr, c.parses) << c.text;
        EXPECT_EQ(Messages(), c.messages) << c.text;
    }
}

// The repetition is recorded as an error, as the cases above show, yet it is the later program
// that stays in the tree.
TEST_F(ParseShaderTextTest, SecondProgramOfATypeReplacesTheFirst)
{
    std::unique_ptr<ParserShader> shader =
        Parse("Shader \"A\" { SubShader { Pass { Program \"vp\" { SubProgram { \"one\" } } Program \"vp\" { "
              "SubProgram { \"two\" } } } } }");
    ASSERT_NE(shader, nullptr);
    const ParserSubProgram& vertex = *(*PassAt(*shader, 0, 0).programs[1])[0];
    EXPECT_EQ(std::string(vertex.code.begin(), vertex.code.end()), "two");
}

TEST_F(ParseShaderTextTest, NumbersBeyondAnIntSaturate)
{
    // The LOD has twenty digits and overflows even 64 bits. 4294967296 is 2 to the power of 32,
    // which a plain conversion to a 32-bit int would turn into 0, so the test can tell saturating
    // from wrapping.
    std::unique_ptr<ParserShader> shader =
        Parse("Shader \"A\" { SubShader { LOD 99999999999999999999 Pass { Program \"vp\" { SubProgram {"
              " GpuProgramIndex -99999999999999999999 Vector 4294967296 [_V] } } } } }");
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(shader->subShaders[0]->lod, 2147483647);
    const ParserSubProgram& vertex = *(*PassAt(*shader, 0, 0).programs[1])[0];
    // This is the smallest int, written as a subtraction because 2147483648 does not fit an int
    // before the minus is applied.
    EXPECT_EQ(vertex.blobIndex, -2147483647 - 1);
    EXPECT_EQ(vertex.vectorParams[0].index, 2147483647);
}

TEST_F(ParseShaderTextTest, SubProgramsOfOtherPlatformsAreDropped)
{
    const char text[] = "Shader \"A\" { SubShader { Pass { Program \"vp\" {"
                        " SubProgram \"gles \" { Keywords { \"ONLY_IN_GLES2\" } \"two\" }"
                        " SubProgram \"gles3 \" { \"three\" } SubProgram \"d3d11 \" { \"dx\" } } } } }";
    // Parsing a keyword can register it globally. The count must not change, as the only keyword
    // in this text belongs to a variant that is dropped.
    int keywordsBefore = ShaderKeywords::Count();
    std::unique_ptr<ParserShader> shader = Parse(text);
    ASSERT_NE(shader, nullptr);
    const ParserProgram& program = *PassAt(*shader, 0, 0).programs[1];
    ASSERT_EQ(program.size(), 1u);
    EXPECT_EQ(std::string(program[0]->code.begin(), program[0]->code.end()), "three");
    EXPECT_EQ(ShaderKeywords::Count(), keywordsBefore);

    // Without tags every variant naming a platform is dropped.
    GetGraphicsCaps().gles.rendererTagCount = 0;
    shader = Parse(text);
    ASSERT_NE(shader, nullptr);
    // The program itself stays in the tree; only its list of variants is empty.
    EXPECT_TRUE(PassAt(*shader, 0, 0).programs[1]->empty());
}

// A Metal device keeps its own variants only: a GLSL variant it kept would
// be the one chosen and fail to make a program.
TEST_F(ParseShaderTextTest, EachRendererKeepsOnlyItsOwnPlatformsVariants)
{
    const char text[] = "Shader \"A\" { SubShader { Pass { Program \"vp\" {"
                        " SubProgram \"gles3 \" { \"glsl\" } SubProgram \"metal \" { \"msl\" } } } } }";
    const struct
    {
        int renderer;
        const char* kept;
    } cases[] = {{kOpenGLESRenderer, "glsl"}, {kGfxRendererMetal, "msl"}};
    for (const auto& c : cases)
    {
        // Parse always passes the OpenGL ES renderer, so this test calls the parser directly and
        // has to renew the error list itself.
        m_Errors = ShaderErrorList();
        // The size of the array includes the terminating null character, which is not part of the
        // text.
        std::unique_ptr<ParserShader> shader = ParseShaderText(text, sizeof text - 1, c.renderer, m_Errors);
        ASSERT_NE(shader, nullptr) << c.renderer;
        const ParserProgram& program = *PassAt(*shader, 0, 0).programs[1];
        ASSERT_EQ(program.size(), 1u) << c.renderer;
        EXPECT_EQ(std::string(program[0]->code.begin(), program[0]->code.end()), c.kept);
    }
}

TEST_F(ParseShaderTextTest, DeepNestingGrowsTheStackThenRunsOutCleanly)
{
    // Each Category stays open until the closing braces at the end, so the parser has to hold as
    // many levels at once as depth says.
    auto nested = [](int depth)
    {
        std::string text = "Shader \"A\" {";
        for (int i = 0; i < depth; ++i)
            text += " Category {";
        for (int i = 0; i < depth; ++i)
            text += " }";
        return text + " }";
    };
    // 300 levels fit once the stack has grown, while the 100000 below pass its limit and must end
    // in an error instead of a crash.
    EXPECT_NE(Parse(nested(300)), nullptr) << Messages();
    EXPECT_EQ(Parse(nested(100000)), nullptr);
    EXPECT_EQ(Messages(), "1: Parse error: memory exhausted\n");
    // The blocks taken for the larger stack are held in the shared context, so they have to be
    // released even when the parse is given up.
    EXPECT_TRUE(GetShaderParseContext().parserStackBlocks.empty());
    EXPECT_NE(Parse(nested(2)), nullptr);
}

TEST_F(ParseShaderTextTest, ScannerFailureIsAParseErrorOfThatShader)
{
    const char text[] = "Shader \"A\" { }";
    ShaderErrorList errors;
    // The length claims 2 to the power of 40 bytes for a short array, so the scanner has to fail
    // on the size before it reads any of it. The shift needs a 64-bit size_t. Parse cannot be used
    // here, since it takes the length from the string.
    EXPECT_EQ(ParseShaderText(text, static_cast<size_t>(1) << 40, kOpenGLESRenderer, errors), nullptr);
    ASSERT_EQ(errors.GetRecords().size(), 1u);
    EXPECT_EQ(errors.GetRecords().begin()->message, "Parse error: bad buffer in yy_scan_bytes()");
    // The next parse starts fresh.
    EXPECT_NE(Parse(text), nullptr);
}

TEST_F(ParseShaderTextTest, LongTokensOutgrowTheStringBlockWithoutLeaking)
{
    std::string code(100000, 'x');
    std::string text =
        "Shader \"A\" { SubShader { Pass { Program \"vp\" { SubProgram { \"" + code + "\" } } } } }";
    std::unique_ptr<ParserShader> shader = Parse(text);
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ((*PassAt(*shader, 0, 0).programs[1])[0]->code.size(), code.size());
    // Cut off in the middle: the parse fails with the long string still held.
    EXPECT_EQ(Parse("Shader \"" + code + "\" { SubShader {"), nullptr);
    // Here two long strings have already been read when the stray semicolon stops the parse.
    // TearDown then finds any wrong free in the log.
    EXPECT_EQ(Parse("Shader \"A\" { Fallback \"" + code + "\" Fallback \"" + code + "\" ; }"), nullptr);
}
} // namespace
