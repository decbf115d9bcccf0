/*
 * Warms up small shaders on a recording device and checks the draws, the GPU programs asked for,
 * the frames and the console message. Variants writes the text of a program from keyword lists,
 * MakeShader loads the finished shader, and WarmupAllShaders or WarmupShaderVariants draws it. The
 * tests then look through m_Device.calls; where a test clears that list after loading, the counts
 * cover the warmup alone.
 */
#include "Runtime/Logging/Console.h"
#include "Runtime/Shaders/ShaderWarmup.h"
#include "Runtime/Shaders/Shaderform/Pass.h"
#include "Runtime/Shaders/Shaderform/Program.h"
#include "Runtime/Shaders/Shaderform/SubShader.h"
#include "tests/Runtime/Shaders/ShaderAssetFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{
std::string g_Console;

int CaptureConsole(int, const char* format, va_list args)
{
    // Text beyond 255 characters is cut off. The pieces are appended, so g_Console holds
    // everything since it was last cleared.
    char text[256];
    vsnprintf(text, sizeof(text), format, args);
    g_Console += text;
    return 0;
}

// A program of the stage kind with one variant per keyword list, each
// variant's text `prefix` followed by its keywords.
std::string Variants(const std::string& program, const std::string& prefix,
                     std::initializer_list<std::string> keywordLists)
{
    // With the prefix "x" and the lists "" and "AB" this gives two variants: x-none without
    // keywords, and x-AB with the keywords WA and WB.
    std::string text = "Program \"" + program + "\" { ";
    for (const std::string& keywords : keywordLists)
    {
        text += "SubProgram \"gles3 \" { ";
        if (!keywords.empty())
        {
            text += "Keywords { ";
            // Each letter stands for a keyword of its own, so "AB" is a set of two and not one
            // longer name.
            for (char keyword : keywords)
                text += "\"W" + std::string(1, keyword) + "\" ";
            text += "} ";
        }
        // This text serves as the variant's source: Created looks for it in the recorded calls and
        // failingSources names it.
        text += "\"" + prefix + "-" + (keywords.empty() ? "none" : keywords) + "\" } ";
    }
    return text + "} ";
}

class ShaderWarmupTest : public ShaderAssetTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the console is captured only
        // while the base fixture is ready.
        ShaderAssetTest::SetUp();
        g_Console.clear();
        SetConsoleCallback(&CaptureConsole);
    }
    void TearDown() override
    {
        SetConsoleCallback(nullptr);
        ShaderAssetTest::TearDown();
    }

    int Draws() const { return m_Device.CountCalls("DrawBlock"); }
    // Whether the device was asked for the program of that source.
    bool Created(const std::string& source) const
    {
        // The closing bracket belongs to the search, so "base-vp-A" does not match a call for
        // "base-vp-AB".
        const std::string call = "CreateGpuProgram(" + source + ")";
        return std::find(m_Device.calls.begin(), m_Device.calls.end(), call) != m_Device.calls.end();
    }
};

TEST_F(ShaderWarmupTest, EveryVariantIsDrawnOnceAndSharedPassesOnlyForTheFirstShader)
{
    // Four vertex and four fragment variants: the fragment program is walked.
    MakeShader("Shader \"W/Base\" { SubShader { Pass { Name \"SHARED\" " +
               Variants("vp", "base-vp", {"", "A", "B", "AB"}) +
               Variants("fp", "base-fp", {"", "A", "B", "AB"}) + "} } }");
    // Its own pass has more vertex variants than fragment ones.
    MakeShader("Shader \"W/User\" { SubShader { UsePass \"W/Base/SHARED\" Pass { " +
               Variants("vp", "user-vp", {"", "A", "B"}) + Variants("fp", "user-fp", {"", "A"}) + "} } }");
    GlobalShaderState& global = GetGlobalShaderState();
    global.keywords = ShaderKeywordSet();
    // A keyword is switched on so that the check below can tell a restored set from one merely
    // left empty.
    global.keywords.Enable(5);
    const ShaderKeywordSet before = global.keywords;
    // Scaled and moved, so an identity matrix left behind by the warmup would be noticed.
    float world[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1};
    m_Device.SetWorldMatrix(world);
    m_Device.calls.clear();

    WarmupAllShaders();

    EXPECT_EQ(Draws(), 4 + 3) << "the shared pass once, the user's own pass by its vertex variants";
    // The fragment program of the shared pass is walked, yet the matching vertex variants must be
    // created along with it. For the user's pass it is the other way round.
    for (const char* source :
         {"base-vp-A", "base-vp-B", "base-vp-AB", "base-fp-AB", "user-vp-A", "user-vp-B"})
        EXPECT_TRUE(Created(source)) << source << " has its GPU program now";
    // Finding the text at position 0 checks only how the message begins; what follows the counts
    // is left open.
    EXPECT_EQ(g_Console.rfind("Shader warmup: 2 shaders 7 combinations ", 0), 0u) << g_Console;
    EXPECT_EQ(m_Device.CountCalls("BeginFrame"), 1);
    EXPECT_EQ(m_Device.CountCalls("EndFrame"), 1) << "the frame begun for the warmup is ended";
    EXPECT_TRUE(global.keywords == before) << "the caller's keywords come back";
    EXPECT_EQ(0, memcmp(m_Device.GetWorldMatrix(), world, sizeof(world))) << "the matrices come back";

    m_Device.calls.clear();
    g_Console.clear();
    WarmupAllShaders();
    EXPECT_EQ(Draws(), 7) << "a second warmup draws again";
}

TEST_F(ShaderWarmupTest, VariantsFailingWhileWarmedAreDroppedAndTheRestStillDrawn)
{
    // Set before the shader is loaded, so these sources fail no matter when they are first asked
    // for.
    m_Device.failingSources = {"fragile-vp-A", "fragile-vp-AB"};
    Shader* shader = MakeShader("Shader \"W/Fragile\" { SubShader { Pass { " +
                                Variants("vp", "fragile-vp", {"", "A", "B", "AB"}) +
                                Variants("fp", "fragile-fp", {""}) + "} } }");
    m_Device.calls.clear();
    WarmupAllShaders();
    // There are four vertex variants against one fragment variant, so the vertex program sets the
    // pace: none, A, B and AB. A and AB fail, but their keyword sets are still drawn with a
    // variant that remains.
    EXPECT_EQ(Draws(), 4) << "each listed set is drawn, failed ones with the next best variant";
    EXPECT_EQ(g_Console.rfind("Shader warmup: 1 shaders 4 combinations ", 0), 0u) << g_Console;
    const Shaderform::Program& program =
        *shader->GetRuntimeShader()->subShaders[0]->passes[0]->state.programs[Shaderform::kVertexStage];
    // Four variants less the two failed ones leave "none" and "B".
    EXPECT_EQ(program.subPrograms.size(), 2u) << "the failed variants are gone";
}

TEST_F(ShaderWarmupTest, WithoutARendererOrABufferNothingIsWarmed)
{
    MakeShader("Shader \"W/One\" { SubShader { Pass { " + Variants("vp", "one-vp", {"", "A"}) +
               Variants("fp", "one-fp", {""}) + "} } }");
    // The renderer is usable in this half and only the buffer fails; the second half turns this
    // round.
    m_Device.GetHostDynamicVBO().failReservations = true;
    WarmupAllShaders();
    EXPECT_EQ(Draws(), 0);
    EXPECT_EQ(g_Console, "") << "no chunk, no message";

    m_Device.GetHostDynamicVBO().failReservations = false;
    m_Device.SetRendererForTest(4);
    WarmupAllShaders();
    EXPECT_EQ(Draws(), 0);
    // Giving up must not leave a frame open.
    EXPECT_EQ(m_Device.IsInsideFrame(), false);
}

TEST_F(ShaderWarmupTest, ACollectionWarmsTheFirstPassOfEachLightModeOnce)
{
    Shader* shader = MakeShader(
        "Shader \"W/Lit\" { "
        "SubShader { LOD 300 Pass { Tags { \"LightMode\" = \"ForwardBase\" } " +
        Variants("vp", "far-vp", {""}) + Variants("fp", "far-fp", {""}) +
        "} } "
        "SubShader { LOD 100 Pass { " +
        Variants("vp", "always-vp", {""}) + Variants("fp", "always-fp", {""}) +
        "} Pass { Tags { \"LightMode\" = \"ForwardBase\" } " + Variants("vp", "base-vp", {"", "A"}) +
        Variants("fp", "base-fp", {""}) + "} Pass { Tags { \"LightMode\" = \"ForwardBase\" } " +
        Variants("vp", "second-vp", {""}) + Variants("fp", "second-fp", {""}) + "} } }");
    // The limit is global, so it is saved here and put back at the end.
    const int lod = Shader::GetGlobalMaximumLOD();
    // 200 shuts out the LOD 300 subshader, so the LOD 100 one is searched for passes.
    Shaderform::SetGlobalMaximumLOD(200);

    ShaderKeywordSet a;
    a.Enable(ShaderKeywords::GetIndex("WA"));
    ShaderVariantList list;
    // Each entry pairs a keyword set with a light mode. Mode 4 is ForwardBase and is drawn with WA
    // on, mode 12 is skipped, and mode 8 is ShadowCaster, for which this shader has no pass. That
    // makes one draw for three entries.
    list.shaders.push_back(
        {PPtr<Shader>(shader), {{a, 4}, {ShaderKeywordSet(), 12}, {ShaderKeywordSet(), 8}}});
    m_Device.calls.clear();
    WarmupShaderVariants(list);
    EXPECT_TRUE(list.warmedUp);
    EXPECT_EQ(Draws(), 1) << "ForwardBase drawn once; light mode 12 skipped; no ShadowCaster pass";
    EXPECT_TRUE(Created("base-vp-A"))
        << "the first ForwardBase pass of the first subshader within the LOD limit";

    // The recorded calls are not cleared here, so a count that stays at 1 means nothing was added.
    // The list's warmedUp flag makes the difference to WarmupAllShaders, which draws again each
    // time.
    WarmupShaderVariants(list);
    EXPECT_EQ(Draws(), 1) << "a warmed collection draws nothing";
    Shaderform::SetGlobalMaximumLOD(lod);
}
} // namespace
