/*
 * Checks the shader checker and the content it guards. The first tests write small shader texts to
 * temporary files through ShaderFile, run CheckShaderFile on them and compare the messages with
 * the expected file and line. The later ones check the shipped shaders as a whole, then parse some
 * of them and look inside their passes. For light passes, ExpectEveryLightFindsItsOwnVariant runs
 * the variant selection on the parsed keywords and requires an exact match. The fixture prepares
 * shader parsing before any of this.
 */
#include "tools/orvex-shader/ShaderCheck.h"

#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/Shaderform/ParseShaderText.h"
#include "Runtime/Shaders/Shaderform/Program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// A file holding a whole shader text.
struct WholeText
{
    // The struct exists to pick a constructor: ShaderFile wraps a plain string as GLSL, but writes
    // a WholeText just as it is.
    std::string text;
};

// A file holding a one-pass shader whose "gles3 " variant carries `glsl`.
class ShaderFile
{
public:
    explicit ShaderFile(const std::string& glsl)
        : ShaderFile(WholeText{"Shader \"Test/Check\" {\nSubShader {\nPass {\nProgram \"vp\" {\n"
                               "SubProgram \"gles3 \" {\n\"" +
                               glsl + "\"\n}\n}\n}\n}\n}\n"})
    {
    }
    explicit ShaderFile(const WholeText& whole)
    {
        char path[] = "/tmp/orvex-shader-test-XXXXXX";
        close(mkstemp(path));
        m_Path = path;
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the checker finds the complete text.
        std::ofstream(m_Path) << whole.text;
    }
    // Removes the file, so a ShaderFile must outlive each check that uses its path.
    ~ShaderFile() { unlink(m_Path.c_str()); }
    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
};

// One text serves both stages, and the VERTEX and FRAGMENT macros select the part to compile. The
// #version line stands outside both blocks because each stage needs it first.
const char kGoodGlsl[] =
    "#version 300 es\n"
    "#ifdef VERTEX\nin vec4 in_POSITION0;\nvoid main() { gl_Position = in_POSITION0; }\n#endif\n"
    "#ifdef FRAGMENT\nout vec4 color;\nvoid main() { color = vec4(1.0); }\n#endif\n";

class ShaderCheckTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { PrepareShaderParsing(); }
};

TEST_F(ShaderCheckTest, GoodVariantChecksClean)
{
    ShaderFile file(kGoodGlsl);
    std::ostringstream messages;
    EXPECT_TRUE(CheckShaderFile(file.Path(), messages)) << messages.str();
    EXPECT_EQ(messages.str(), "");
}

TEST_F(ShaderCheckTest, BrokenVariantFailsWithFileAndLine)
{
    std::string broken = kGoodGlsl;
    // The 9 is the length of "vec4(1.0)", so just that expression is swapped for an unknown name.
    // The vertex stage stays valid and the error must come from the fragment stage.
    broken.replace(broken.find("vec4(1.0)"), 9, "undeclared");
    ShaderFile file(broken);
    std::ostringstream messages;
    EXPECT_FALSE(CheckShaderFile(file.Path(), messages));
    EXPECT_EQ(messages.str().rfind(file.Path() + ":6: frag: ERROR:", 0), 0u) << messages.str();
}

TEST_F(ShaderCheckTest, ParseErrorsAndMissingVersionAreReported)
{
    ShaderFile noVersion("#ifdef VERTEX\nvoid main() {}\n#endif\n#ifdef FRAGMENT\nvoid main() {}\n#endif\n");
    std::ostringstream messages;
    EXPECT_FALSE(CheckShaderFile(noVersion.Path(), messages));
    EXPECT_NE(messages.str().find(":6: vert: the stage text does not start with #version 300 es"),
              std::string::npos)
        << messages.str();

    // The quote ends the GLSL string at once and the brace closes the variant. The wrapper's own
    // closing quote then opens a string that never ends, which makes the whole text a syntax
    // error.
    ShaderFile unterminated("\" }");
    // Empties the stream, so the next search cannot match a message from the check before.
    messages.str("");
    EXPECT_FALSE(CheckShaderFile(unterminated.Path(), messages));
    EXPECT_NE(messages.str().find(": Parse error: syntax error"), std::string::npos) << messages.str();
    messages.str("");
    EXPECT_FALSE(CheckShaderFile("/nonexistent/shader", messages));
    EXPECT_EQ(messages.str(), "/nonexistent/shader:0: cannot read the file\n");
}
// Beside the GLSL variant, a vertex and a fragment "metal " variant.
std::string WithMetalVariants(const std::string& fragmentMsl)
{
    // The first literal is made a std::string because two character arrays cannot be added. The
    // vertex variant is fixed and valid, so the outcome depends on the fragment text, which starts
    // right after its opening quote.
    return std::string("Shader \"Test/Metal\" {\nSubShader {\nPass {\nProgram \"vp\" {\n"
                       "SubProgram \"gles3 \" {\n\"") +
           kGoodGlsl +
           "\"\n}\nSubProgram \"metal \" { \"vertex float4 vert(uint id [[vertex_id]]) { return float4(0); "
           "}\" }\n"
           "}\nProgram \"fp\" {\nSubProgram \"metal \" {\n\"" +
           fragmentMsl + "\"\n}\n}\n}\n}\n}\n";
}

TEST_F(ShaderCheckTest, MetalVariantsGoThroughTheKitsLibraryCompiler)
{
    const std::string good = "fragment half4 frag() { return half4(1); }\n";
    // A message does not have to mean failure: the warning case must print one and still pass. The
    // last case is valid Metal code, but holds a vertex function where the fragment program needs
    // a fragment one.
    const struct
    {
        const char* name;
        std::string fragment;
        bool ok;
        const char* message; // empty: no message at all
    } cases[] = {
        {"good", good, true, ""},
        {"warning", "#warning slow path\n" + good, true, ": metal: warning: "},
        {"error", "#error unfinished\n" + good, false, ": metal: program_source:1:"},
        {"unbalanced", "fragment half4 frag() { return half4(1);\n", false, ": metal: program_source:"},
        {"no fragment function", "vertex float4 other() { return float4(0); }\n", false,
         ": metal: no fragment function"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string text = WithMetalVariants(c.fragment);
        const auto fragmentLine = 1 + std::count(text.begin(), text.begin() + text.find(c.fragment), '\n');
        ShaderFile file(WholeText{text});
        std::ostringstream messages;
        EXPECT_EQ(CheckShaderFile(file.Path(), messages), c.ok) << messages.str();
        if (std::string(c.message).empty())
            EXPECT_EQ(messages.str(), "");
        else
            EXPECT_NE(messages.str().find(file.Path() + ":" + std::to_string(fragmentLine) + c.message),
                      std::string::npos)
                << messages.str();
    }
}

// The lighting fixture's shaders stand in for content on screen, so they
// must compile as the shipped ones do.
TEST_F(ShaderCheckTest, EveryShippedShaderChecksClean)
{
    for (const char* folder : {ORVEX_CONTENT_SHADERS, ORVEX_LIGHTING_SHADERS})
    {
        // Counted per folder, so an empty folder fails even when the other one has shaders.
        int checked = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
        {
            if (entry.path().extension() != ".shader")
                continue;
            std::ostringstream messages;
            EXPECT_TRUE(CheckShaderFile(entry.path().string(), messages)) << messages.str();
            ++checked;
        }
        EXPECT_GT(checked, 0) << folder;
    }
}
TEST_F(ShaderCheckTest, ClearShaderHasAPassPerClearFlagCombination)
{
    std::ifstream file(std::string(ORVEX_CONTENT_SHADERS) + "/Internal-Clear.shader");
    std::stringstream text;
    text << file.rdbuf();
    const std::string source = text.str();
    Shaderform::ShaderErrorList errors;
    auto shader = Shaderform::ParseShaderText(source.data(), source.size(), 11, errors);
    ASSERT_NE(shader, nullptr);
    ASSERT_EQ(shader->subShaders.size(), 1u);
    // The loop below indexes the passes by flag value, so there must be exactly eight, one for
    // each combination of three bits.
    ASSERT_EQ(shader->subShaders[0]->passes.size(), 8u);
    // The pass number is read as bits: 1 turns on the colour mask, 2 depth writing and 4 the
    // stencil operation. Pass 5 is 4 + 1, so it must have colour mask 15, depth write 0 and
    // stencil pass 2. The depth test is the same in all eight.
    for (int flags = 0; flags < 8; ++flags)
    {
        const auto& pass = static_cast<const Shaderform::ParserPass&>(*shader->subShaders[0]->passes[flags]);
        EXPECT_TRUE(pass.state.colorMask.IsConstant((flags & 1) ? 15.0f : 0.0f)) << flags;
        EXPECT_TRUE(pass.state.depthWrite.IsConstant((flags & 2) ? 1.0f : 0.0f)) << flags;
        EXPECT_TRUE(pass.state.stencil.pass.IsConstant((flags & 4) ? 2.0f : 0.0f)) << flags;
        EXPECT_TRUE(pass.state.depthTest.IsConstant(8.0f)) << flags;
    }
}

// Parses a shader file and hands the result to the caller. The error list is dropped here, so a
// caller has to test the pointer to learn whether parsing worked.
std::unique_ptr<Shaderform::ParserShader> ParseShaderAt(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    const std::string source = text.str();
    Shaderform::ShaderErrorList errors;
    return Shaderform::ParseShaderText(source.data(), source.size(), 11, errors);
}

// Every light keyword set (with the colour space's keyword appended when
// `withGamma`) must find a vertex program in the pass made for exactly it,
// not the nearest other light's.
void ExpectEveryLightFindsItsOwnVariant(const std::string& path, size_t passIndex,
                                        const std::vector<const char*>& lights, bool withGamma)
{
    // A failed ASSERT leaves just this function, so the calling test still goes on to its next
    // pass.
    const auto shader = ParseShaderAt(path);
    ASSERT_NE(shader, nullptr) << path;
    ASSERT_GT(shader->subShaders[0]->passes.size(), passIndex) << path;
    const auto& pass = static_cast<const Shaderform::ParserPass&>(*shader->subShaders[0]->passes[passIndex]);
    constexpr int kVertexProgram = 1;
    ASSERT_NE(pass.programs[kVertexProgram], nullptr) << path;
    // Keeps the order of the program's variants, so the index chosen below points to the keywords
    // of the chosen variant.
    dynamic_array<ShaderKeywordSet> variants;
    for (const auto& subProgram : *pass.programs[kVertexProgram])
        variants.push_back(subProgram->keywords);
    const dynamic_array<ShaderKeywordSet> noFailedVariants;
    // The empty entry tests each light without a colour space keyword. The gamma entry starts with
    // a space because it is appended directly, as in "POINT ORVEX_COLORSPACE_GAMMA".
    std::vector<const char*> spaces = {""};
    if (withGamma)
        spaces.push_back(" ORVEX_COLORSPACE_GAMMA");
    for (const char* light : lights)
        for (const char* space : spaces)
        {
            const std::string keywords = std::string(light) + space;
            ShaderKeywordSet requested;
            ShaderKeywords::ParseKeywordString(keywords, requested);
            const int chosen = Shaderform::Program::SelectSubProgramIndex(requested, variants, noFailedVariants);
            // A negative result means that no variant was chosen, and it must not be used as an
            // index on the next line.
            ASSERT_GE(chosen, 0) << path << " pass " << passIndex << ": " << keywords;
            // Selection may settle for a near match, so a valid index is not enough. If
            // "POINT_COOKIE SHADOWS_CUBE" had no variant and another were chosen, the two sets
            // would differ here.
            EXPECT_TRUE(variants[chosen] == requested) << path << " pass " << passIndex << ": " << keywords;
        }
}

// The deferred loops ask each light pass for the light's type keyword (a
// sun's or a point light's with a cookie has its own), its shadow keywords
// and, for gamma cameras, the colour space's.
TEST_F(ShaderCheckTest, EveryDeferredLightPassHasAVariantForEveryLightItDraws)
{
    const struct
    {
        const char* shader;
        size_t pass;
    } lightPasses[] = {{"Internal-DeferredShading.shader", 0},
                       {"Internal-PrePassLighting.shader", 0},
                       {"Internal-PrePassLighting.shader", 1}};
    // Eleven light sets, each with and without the gamma keyword, make 22 requests for each of the
    // three passes.
    const std::vector<const char*> lights = {"DIRECTIONAL",
                                             "DIRECTIONAL SHADOWS_SCREEN",
                                             "DIRECTIONAL_COOKIE",
                                             "DIRECTIONAL_COOKIE SHADOWS_SCREEN",
                                             "POINT",
                                             "POINT SHADOWS_CUBE",
                                             "POINT_COOKIE",
                                             "POINT_COOKIE SHADOWS_CUBE",
                                             "SPOT",
                                             "SPOT SHADOWS_DEPTH",
                                             "SPOT SHADOWS_DEPTH SHADOWS_NATIVE"};
    for (const auto& lightPass : lightPasses)
        ExpectEveryLightFindsItsOwnVariant(std::string(ORVEX_CONTENT_SHADERS) + "/" + lightPass.shader,
                                           lightPass.pass, lights, true);
}

// The forward loop draws each further pixel light in the additive pass with
// its type keyword, a cookied sun's or point light's its own, and the shadow
// keywords of its map or cube: a sun's shadow comes collected on screen or
// from its own map. A cookied sun never becomes the base pass's main light,
// so it always lands here, and the base pass needs no cookie variants.
TEST_F(ShaderCheckTest, EveryForwardAddPassHasAVariantForEveryLightItDraws)
{
    // The additive pass is the second in both shaders, so reordering their passes would point this
    // test at the wrong one.
    constexpr size_t kForwardAddPass = 1;
    const std::string litPasses[] = {std::string(ORVEX_CONTENT_SHADERS) + "/Lit.shader",
                                     std::string(ORVEX_LIGHTING_SHADERS) + "/LitTextured.shader"};
    const std::vector<const char*> lights = {"DIRECTIONAL",
                                             "DIRECTIONAL SHADOWS_SCREEN",
                                             "DIRECTIONAL SHADOWS_DEPTH",
                                             "DIRECTIONAL SHADOWS_DEPTH SHADOWS_NATIVE",
                                             "DIRECTIONAL_COOKIE",
                                             "DIRECTIONAL_COOKIE SHADOWS_SCREEN",
                                             "DIRECTIONAL_COOKIE SHADOWS_DEPTH",
                                             "DIRECTIONAL_COOKIE SHADOWS_DEPTH SHADOWS_NATIVE",
                                             "POINT",
                                             "POINT SHADOWS_CUBE",
                                             "POINT_COOKIE",
                                             "POINT_COOKIE SHADOWS_CUBE",
                                             "SPOT",
                                             "SPOT SHADOWS_DEPTH",
                                             "SPOT SHADOWS_DEPTH SHADOWS_NATIVE"};
    // Gamma is left out here, so each shader gets 15 requests, one for each light set.
    for (const std::string& path : litPasses)
        ExpectEveryLightFindsItsOwnVariant(path, kForwardAddPass, lights, false);
}
} // namespace
