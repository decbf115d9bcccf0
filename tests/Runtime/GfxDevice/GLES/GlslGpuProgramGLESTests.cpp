/*
 * Compiles combined GLSL sources on a real Mesa context and checks what the program object records
 * about them. Program() joins the shader parts into one source, and Make() hands it to a
 * GlslGpuProgramGLES together with the fixture's channels, parameters and property list, which the
 * constructor fills in. The tests compare those records with what GL itself reports for the linked
 * program, and read the log for the failure cases. The last test goes the other way: it sends a
 * value buffer through ApplyParameters and counts the GL calls a repeat makes.
 */
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"

#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "tests/Runtime/GfxDevice/GLES/GLApiFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TracingGL.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace
{
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Combined ES 3.0 programs as the shader baker stores them.
std::string Program(const std::string& common, const std::string& vertex, const std::string& fragment)
{
    // The version line has to come first in a GLSL source, and the common part sits outside both
    // conditionals so that either stage sees it. The added newlines keep each directive at the
    // start of its own line, even when a part does not end in one.
    return "#version 300 es\n" + common + "\n#ifdef VERTEX\n" + vertex + "\n#endif\n#ifdef FRAGMENT\n" + fragment +
           "\n#endif\n";
}

const std::string kPlainVertex = "in vec4 in_POSITION0;\nvoid main() { gl_Position = in_POSITION0; }";
const std::string kPlainFragment = "out vec4 color;\nvoid main() { color = vec4(1.0); }";

// The records below are shared by all programs a test makes, so results of a second Make() land on
// top of the first unless the test resets them. The log starts capturing with the fixture, before
// any program is compiled.
class GlslProgram : public GLApiOnMesa
{
protected:
    std::unique_ptr<GlslGpuProgramGLES> Make(const std::string& source, const char* name = "Test/Shader")
    {
        return std::make_unique<GlslGpuProgramGLES>(api, source, channels, parameters, &usedProperties, name);
    }

    std::vector<std::string> ValueNames() const
    {
        std::vector<std::string> names;
        for (const auto& value : parameters.GetValueParams())
            names.push_back(value.name.GetName());
        // Sorted because the driver chooses the order in which it lists active uniforms.
        std::sort(names.begin(), names.end());
        return names;
    }
    const GpuProgramParameters::ValueParameter* Value(const char* name) const
    {
        for (const auto& value : parameters.GetValueParams())
            if (std::strcmp(value.name.GetName(), name) == 0)
                return &value;
        // Null means that reflection recorded no such name. The tests dereference the result
        // directly, so a uniform they look up must be used by its shader, or the compiler may drop
        // it.
        return nullptr;
    }

    BindingSlotSet channels;
    GpuProgramParameters parameters;
    std::vector<int32_t> usedProperties;
    LogCapture log;
};

TEST_F(GlslProgram, BindsAttributesToFixedLocationsAndRecordsTheirChannels)
{
    auto program = Make(Program("", R"(
in vec4 in_POSITION0;
in vec4 in_COLOR0;
in vec2 in_TEXCOORD0;
in vec2 in_TEXCOORD4;
out vec4 tint;
void main() { tint = in_COLOR0 + vec4(in_TEXCOORD0, in_TEXCOORD4); gl_Position = in_POSITION0; })",
                                "in vec4 tint;\nout vec4 color;\nvoid main() { color = tint; }"));
    ASSERT_TRUE(program->IsSupported());
    EXPECT_EQ(program->GetImplementationKind(), 6);
    const GLuint glProgram = program->GetGLProgram();
    EXPECT_EQ(api.gl.GetAttribLocation(glProgram, "in_POSITION0"), 0);
    EXPECT_EQ(api.gl.GetAttribLocation(glProgram, "in_COLOR0"), 1);
    EXPECT_EQ(api.gl.GetAttribLocation(glProgram, "in_TEXCOORD0"), 3);
    // Attribute locations and channel slots are numbered differently: TEXCOORD0 has location 3 but
    // slot 4, and TEXCOORD4 has location 7 but slot 8. TEXCOORD4 still gets its fixed location
    // although no channel is recorded for it.
    EXPECT_EQ(api.gl.GetAttribLocation(glProgram, "in_TEXCOORD4"), 7);
    EXPECT_EQ(channels.channelOfSlot[0], kShaderChannelVertex);
    EXPECT_EQ(channels.channelOfSlot[1], kShaderChannelColor);
    EXPECT_EQ(channels.channelOfSlot[4], kShaderChannelTexCoord0);
    EXPECT_EQ(channels.channelOfSlot[8], -1) << "TexCoord4 names no channel";
    // Slots 0, 1 and 4 give 1 + 2 + 16 = 19. Bit 8 stays clear, in step with the -1 in that slot.
    EXPECT_EQ(channels.slotMask, (1u << 0) | (1u << 1) | (1u << 4));
}

TEST_F(GlslProgram, TangentIsBoundToTheFirstFreeSlotOnlyWhenNamedTwice)
{
    const std::string fragment = "out vec4 color;\nvoid main() { color = vec4(1.0); }";
    // The single mention sits in a comment and must not claim a channel. A tangent that is really
    // used appears at least twice, once in its declaration and once in the code, as in the second
    // source.
    auto once = Make(Program("", "in vec4 in_POSITION0;\nvoid main() { gl_Position = in_POSITION0; } // TANGENT",
                             fragment));
    EXPECT_EQ(channels.channelMask & (1u << kShaderChannelTangent), 0u);

    // Without this reset the second program would be checked against a channel set the first one
    // had already written to.
    channels = BindingSlotSet();
    auto twice = Make(Program("", "in vec4 in_POSITION0;\nin vec4 in_TANGENT0;\n"
                                  "void main() { gl_Position = in_POSITION0 + in_TANGENT0; }",
                              fragment));
    ASSERT_TRUE(twice->IsSupported());
    EXPECT_EQ(channels.channelOfSlot[6], kShaderChannelTangent);
    EXPECT_EQ(api.gl.GetAttribLocation(twice->GetGLProgram(), "in_TANGENT0"), 5);
}

TEST_F(GlslProgram, AnAttributePastTheContextsLimitIsReportedAndTheProgramStillLinks)
{
    // Has to be lowered before Make(), which compares against it. With 8 attributes the valid
    // locations are 0 to 7, so TEXCOORD4 at 7 is the last that fits and TEXCOORD5 falls outside.
    caps.gles.maxVertexAttributes = 8;
    auto program = Make(Program("", "in vec4 in_POSITION0;\nin vec4 in_TEXCOORD5;\n"
                                    "void main() { gl_Position = in_POSITION0 + in_TEXCOORD5; }",
                                kPlainFragment));
    EXPECT_THAT(log.TakeMessages(), ElementsAre("Shader uses too many vertex attributes for this platform"));
    // An attribute that has no bound location gets one from the linker, so the report does not
    // stop the program from linking. The channel set still shows nothing for it.
    EXPECT_NE(program->GetGLProgram(), 0u);
    EXPECT_TRUE(program->IsSupported());
    EXPECT_EQ(channels.channelOfSlot[9], -1);
}

TEST_F(GlslProgram, TheCompiledFragmentGetsOnePrecisionStatementAfterItsPreamble)
{
    // GLSL wants extension directives ahead of ordinary code, so a precision statement placed
    // before this line would break the shader. That is why it has to go between the directive and
    // the first declaration.
    const std::string fragmentBody = "#extension GL_EXT_shader_texture_lod : enable\nout vec4 color;\n"
                                     "void main() { color = vec4(1.0); }";
    auto program = Make(Program("", kPlainVertex, fragmentBody));
    ASSERT_TRUE(program->IsSupported());
    char source[1024] = {};
    api.gl.GetShaderSource(program->GetShader(GlslGpuProgramGLES::kSlotFragment), sizeof(source), nullptr, source);
    EXPECT_THAT(std::string(source), ::testing::StartsWith("#version 300 es\n"));
    // One unbroken substring pins the order as well as the content: directive, precision, then the
    // declaration.
    EXPECT_THAT(std::string(source),
                HasSubstr("#extension GL_EXT_shader_texture_lod : enable\nprecision highp float;\nout vec4 color;"));

    auto declared = Make(Program("", kPlainVertex, "precision mediump float;\n" + kPlainFragment));
    // The buffer is reused without clearing. GL ends the text it writes with a null, so remains of
    // the first source are not searched.
    api.gl.GetShaderSource(declared->GetShader(GlslGpuProgramGLES::kSlotFragment), sizeof(source), nullptr, source);
    EXPECT_EQ(std::string(source).find("precision highp"), std::string::npos);
}

TEST_F(GlslProgram, AFailedCompileNamesTheShaderAndLeavesTheProgramUnsupported)
{
    // The undeclared identifier makes the fragment stage fail, and no program object may remain.
    // The name given to Make() is what ties the console note to a shader.
    auto program = Make(Program("", kPlainVertex, "out vec4 color;\nvoid main() { color = undefined; }"),
                        "Custom/Broken");
    EXPECT_FALSE(program->IsSupported());
    EXPECT_EQ(program->GetGLProgram(), 0u);
    EXPECT_THAT(log.TakeConsoleText(), HasSubstr("Note: Creation of internal variant of shader 'Custom/Broken' "
                                                 "failed.\n"));
}

TEST_F(GlslProgram, AnEmptySourceIsASupportedProgramWithoutGLObjects)
{
    auto program = Make("");
    // Being supported does not imply that a GL program exists, so code that needs the object has
    // to check the name for zero as well.
    EXPECT_TRUE(program->IsSupported());
    EXPECT_EQ(program->GetGLProgram(), 0u);
}

TEST_F(GlslProgram, ReflectionNamesArraysBuiltinsAndSamplerUnits)
{
    auto program = Make(Program("", kPlainVertex, R"(
precision highp float;
struct LightSource { vec4 diffuse; vec4 atten; };
uniform LightSource _glesLightSource[4];
uniform vec4 _Color;
uniform float foo[1];
uniform vec3 bar[3];
uniform mat4 _Transform;
uniform sampler2D _MainTex;
uniform samplerCube _Cube;
uniform mediump sampler2DShadow hlslcc_zcmp_ShadowMapTexture;
out vec4 color;
void main()
{
    color = _Color * foo[0] + vec4(bar[0] + bar[1] + bar[2], 1.0) + _glesLightSource[2].atten;
    color += _Transform * texture(_MainTex, vec2(0.5)) + texture(_Cube, vec3(1.0));
    color.x += texture(hlslcc_zcmp_ShadowMapTexture, vec3(0.5));
})"));
    ASSERT_TRUE(program->IsSupported());
    // The driver reports the light structs' members up to the one used.
    EXPECT_THAT(ValueNames(), ::testing::IsSupersetOf({"_Color", "_Transform", "bar", "bar0", "bar1", "bar2", "foo0",
                                                       "orvex_LightAtten2", "orvex_LightColor0"}));
    // Built-in uniforms must appear under their engine names alone; no name with the original
    // prefix may be left in the list.
    EXPECT_THAT(ValueNames(), ::testing::Not(::testing::Contains(HasSubstr("_gles"))));
    // A one-element array yields just its element, foo0. The three-element bar yields bar0 to bar2
    // plus an entry for the whole array.
    EXPECT_THAT(ValueNames(), ::testing::Not(::testing::Contains("foo")));
    // A column count of 0 marks the whole-array entry, while the elements carry the real count, 3
    // for a vec3.
    EXPECT_EQ(Value("bar")->columnCount, 0);
    EXPECT_EQ(Value("bar2")->columnCount, 3);
    // Each element has its own location, so the number appended to the name must match the
    // subscript GL knows it by.
    EXPECT_EQ(Value("bar2")->index, api.gl.GetUniformLocation(program->GetGLProgram(), "bar[2]"));
    EXPECT_EQ(Value("_Transform")->isMatrix, 1);
    EXPECT_EQ(Value("_Transform")->rowCount, 4);

    const auto& textures = parameters.GetTextureParams();
    ASSERT_EQ(textures.size(), 3u);
    for (int unit = 0; unit < 3; ++unit)
    {
        // Units are handed out in list order from 0. Which sampler comes first is up to the
        // driver, so the loop checks positions and the names are compared separately after
        // sorting.
        EXPECT_EQ(textures[unit].samplerUnit, unit);
        // Starts at -1, which is no valid unit, so a query that writes nothing cannot pass for
        // unit 0.
        GLint bound = -1;
        api.gl.GetUniformiv(program->GetGLProgram(), textures[unit].index, &bound);
        EXPECT_EQ(bound, unit) << textures[unit].name.GetName();
    }
    std::vector<std::string> textureNames;
    for (const auto& texture : textures)
        textureNames.push_back(texture.name.GetName());
    std::sort(textureNames.begin(), textureNames.end());
    // The shadow sampler is listed without its hlslcc_zcmp_ prefix, so materials find it under the
    // plain property name.
    EXPECT_THAT(textureNames, ElementsAre("_Cube", "_MainTex", "_ShadowMapTexture"));
    EXPECT_EQ(std::find_if(textures.begin(), textures.end(),
                           [](const auto& texture) { return texture.dimension == 4; })
                  ->name.GetName(),
              std::string("_Cube"));
    EXPECT_FALSE(usedProperties.empty());
}

TEST_F(GlslProgram, AUniformBlockArrayIsCutTo99ElementsSixteenBytesApart)
{
    auto program = Make(Program("", kPlainVertex, R"(
precision highp float;
layout(std140) uniform Lights { vec4 first; vec4 items[150]; };
out vec4 color;
void main() { color = first + items[149]; })"));
    ASSERT_TRUE(program->IsSupported());
    const auto& buffers = parameters.GetConstantBuffers();
    ASSERT_EQ(buffers.size(), 1u);
    EXPECT_STREQ(buffers[0].name.GetName(), "Lights");
    // The cut applies to the listed values, not to the buffer: one vec4 and 150 elements still
    // take 16 * 151 = 2416 bytes, as the GL block requires.
    EXPECT_EQ(buffers[0].size, 16 * 151);
    std::vector<int> itemOffsets;
    // The column count keeps out an entry that stands for the array as a whole, such as bar has in
    // the reflection test, and leaves the vec4 elements.
    for (const auto& value : buffers[0].values)
        if (std::strncmp(value.name.GetName(), "items", 5) == 0 && value.columnCount == 4)
            itemOffsets.push_back(value.index);
    std::sort(itemOffsets.begin(), itemOffsets.end());
    ASSERT_EQ(itemOffsets.size(), 99u);
    EXPECT_EQ(itemOffsets.front(), 16);
    // In std140 a vec4 array has a stride of 16 bytes, and items follows first at offset 16. The
    // last element kept is number 98, at 16 + 1568 = 1584.
    EXPECT_EQ(itemOffsets.back(), 16 + 98 * 16);
    EXPECT_THAT(log.TakeMessages(), ElementsAre("GLSL: array sizes larger than 99 not supported"));
}

TEST_F(GlslProgram, MoreSamplersThanTextureUnitsLeaveALinkedButUnsupportedProgram)
{
    // Two samplers against one unit. The shader reads both, so neither can be optimised away and
    // bring the count back within the limit.
    caps.maxTextureUnits = 1;
    auto program = Make(Program("", kPlainVertex, R"(
precision highp float;
uniform sampler2D a;
uniform sampler2D b;
out vec4 color;
void main() { color = texture(a, vec2(0.0)) + texture(b, vec2(0.0)); })"),
                        "Many/Samplers");
    // GL accepts the program and the refusal comes from the class, so a non-zero name alone does
    // not mean the program may be used. A failed compile differs in leaving no name at all.
    EXPECT_NE(program->GetGLProgram(), 0u);
    EXPECT_FALSE(program->IsSupported());
    EXPECT_THAT(log.TakeConsoleText(), HasSubstr("Warning: Shader 'Many/Samplers' exceeds the number of texture "
                                                 "image units, marking as unsupported.\n"));
}

TEST(GlslBuiltinNames, FixedFunctionLightStateMapsToEngineNames)
{
    EXPECT_STREQ(LookupBuiltinName("_glesLightSource[2].atten"), "orvex_LightAtten2");
    EXPECT_STREQ(LookupBuiltinName("_glesLightSource[0].diffuse"), "orvex_LightColor0");
    EXPECT_STREQ(LookupBuiltinName("_glesLightSource[3].spotDirection"), "orvex_SpotDirection3");
    EXPECT_STREQ(LookupBuiltinName("_glesLightModel.ambient"), "glstate_lightmodel_ambient");
    // Light indices run from 0 to 3. An index past that has no engine name and gives null instead
    // of a made-up one.
    EXPECT_EQ(LookupBuiltinName("_glesLightSource[4].atten"), nullptr);
}

TEST_F(GlslProgram, AppliedValuesReachTheProgramAndRepeatedVectorsAreNotSentAgain)
{
    auto program = Make(Program("", kPlainVertex, R"(
precision highp float;
uniform vec4 _Color;
uniform float _Scale;
uniform mat3 _Rotation;
uniform int _Count;
out vec4 color;
void main() { color = vec4(_Rotation * _Color.xyz, _Scale) * float(_Count); })"));
    ASSERT_TRUE(program->IsSupported());
    // The value buffer: each parameter's data in parameter order.
    std::vector<float> values;
    // The order of the parameters is the driver's, so the buffer is filled by walking the list and
    // choosing by name. Values are packed without gaps: 4 floats for _Color, 1 each for _Scale and
    // _Count, and 16 for the matrix, 22 in all.
    for (const auto& value : parameters.GetValueParams())
    {
        const std::string name = value.name.GetName();
        if (name == "_Color")
            values.insert(values.end(), {0.25f, 0.5f, 0.75f, 1.0f});
        else if (name == "_Scale")
            values.push_back(3.0f);
        else if (name == "_Count")
            values.push_back(7.0f);
        else
            for (int i = 0; i < 16; ++i)
                values.push_back(static_cast<float>(i));
    }
    TracingGL trace(api);
    ApplyParameters(api, *program, parameters, reinterpret_cast<const uint8_t*>(values.data()));
    const GLuint glProgram = program->GetGLProgram();
    EXPECT_EQ(api.GetProgram(), glProgram);
    float color[4] = {};
    glGetUniformfv(glProgram, Value("_Color")->index, color);
    EXPECT_THAT(color, ElementsAre(0.25f, 0.5f, 0.75f, 1.0f));
    float rotation[9] = {};
    glGetUniformfv(glProgram, Value("_Rotation")->index, rotation);
    // The buffer holds a full 4x4 matrix with the values 0 to 15, while the shader takes a mat3.
    // The first three of each group of four are sent, so 3, 7 and 11 are skipped and 12 to 15 are
    // unused.
    EXPECT_THAT(rotation, ElementsAre(0.f, 1.f, 2.f, 4.f, 5.f, 6.f, 8.f, 9.f, 10.f));
    GLint count = 0;
    api.gl.GetUniformiv(glProgram, Value("_Count")->index, &count);
    // The integer uniform is stored as the float 7.0 in the buffer and must be converted on the
    // way, not copied bit by bit.
    EXPECT_EQ(count, 7);

    // Drops the calls of the first pass, so the counts below belong to the repeat with identical
    // values.
    trace.Reset();
    ApplyParameters(api, *program, parameters, reinterpret_cast<const uint8_t*>(values.data()));
    EXPECT_EQ(trace.Count("glUniform4fv"), 0);
    EXPECT_EQ(trace.Count("glUniform1fv"), 0);
    // Scalars and integers are compared with the last values sent, just as vectors are, so an
    // unchanged buffer causes none of these calls.
    EXPECT_EQ(trace.Count("glUniform1iv"), 0);
    EXPECT_EQ(trace.Count("glUniformMatrix3fv"), 1) << "matrices are always sent";
}
} // namespace
