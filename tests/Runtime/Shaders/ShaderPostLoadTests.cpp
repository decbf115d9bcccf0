/*
 * Builds shaders by hand from small passes and checks what loading settles on: the active
 * subshader, the subshader used by each render path, the queue, the flags and the passes that
 * survive. MakePass and MakeSubShader assemble the input, a RuntimeShader takes it, and the tests
 * read the results back from its fields after PostLoad or RemoveUnsupportedSubShaders. The fixture
 * registers the shader tags before a test body runs and resets the global LOD limit after it.
 */
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/Shaderform/RuntimeShader.h"
#include "Runtime/Shaders/Shaderform/SubShader.h"
#include "tests/Runtime/Shaders/ShaderformFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace Shaderform;
using namespace shaderform_test;

namespace
{
// A pass with the light mode; without a fragment stage the device cannot draw it.
Pass* MakePass(const char* lightMode, bool drawable = true)
{
    Pass* pass = NewShaderObject<Pass>(Pass::kNormal);
    pass->name = lightMode;
    // An empty light mode leaves the tag out of the map.
    if (lightMode[0] != '\0')
        pass->tags[kTagLightMode] = GetShaderTagID(lightMode);
    GiveProgram(*pass, kVertexStage, MakeProgram(kVertexStage, {{"v", Keywords({})}}));
    if (drawable)
        GiveProgram(*pass, kFragmentStage, MakeProgram(kFragmentStage, {{"f", Keywords({})}}));
    // The tag map alone does not set the light mode in the pass state; this call derives it from
    // the tag, so it has to follow the tag assignment.
    pass->ResolveLightMode();
    return pass;
}

// Passes keep the order of the list, so an index such as shadowCasterPass = 1 means the second one
// given.
SubShader* MakeSubShader(int lod, std::initializer_list<Pass*> passes)
{
    auto* subShader = NewShaderObject<SubShader>();
    subShader->lod = lod;
    for (Pass* pass : passes)
        subShader->AddPass(pass);
    return subShader;
}

class ShaderPostLoad : public ::testing::Test
{
protected:
    void SetUp() override { InitializeShaderTags(); }
    // The limit is global and would reach the next test; the largest int shuts out no LOD.
    void TearDown() override { SetGlobalMaximumLOD(2147483647); }

    ShaderTestDevice device;
    // Declared after the device, so it is destroyed first, while the device still exists.
    RuntimeShader shader;
};
} // namespace

TEST_F(ShaderPostLoad, RenderPathsUseTheFirstEligibleSubShaderNeverALaterOneThanAnEarlierPath)
{
    struct Case
    {
        const char* description;
        std::vector<std::pair<int, std::vector<const char*>>> subShaders; // lod, light modes
        // With -1 the LOD 100 subshaders below still qualify, so the shader sets no limit of its
        // own.
        int maximumLOD;
        int active;
        // Subshader index per render path, -1 for none. Slot 0 is vertex-lit, 1 its lightmapped
        // form and 2 forward.
        int paths[5];
    };
    // In the first case LOD 300 exceeds 250, so subshader 1 becomes active. In the second, forward
    // settles on subshader 0 while deferred first appears in subshader 1; a later index than
    // forward's is not allowed, so deferred stays at -1.
    const Case cases[] = {
        {"LOD limit skips the forward subshader",
         {{300, {"ForwardBase"}}, {200, {"Vertex"}}},
         250,
         1,
         {1, -1, -1, -1, -1}},
        {"deferred may not use a later subshader than forward",
         {{100, {"ForwardBase"}}, {100, {"Deferred", "ForwardBase"}}},
         -1,
         0,
         {-1, -1, 0, -1, -1}},
        {"lightmapped vertex-lit is never cleared",
         {{100, {"Vertex"}}, {100, {"VertexLM"}}},
         -1,
         0,
         {0, 1, -1, -1, -1}},
        {"an always pass serves vertex-lit and forward", {{100, {"Always"}}}, -1, 0, {0, -1, 0, -1, -1}},
    };
    for (const Case& test : cases)
    {
        RuntimeShader built;
        for (const auto& [lod, modes] : test.subShaders)
        {
            auto* subShader = NewShaderObject<SubShader>();
            subShader->lod = lod;
            for (const char* mode : modes)
                subShader->AddPass(MakePass(mode));
            built.subShaders.push_back(subShader);
        }
        built.maximumLOD = test.maximumLOD;
        built.PostLoad();
        EXPECT_EQ(built.activeSubShader, test.active) << test.description;
        for (int path = 0; path < 5; ++path)
            EXPECT_EQ(built.pathSubShader[path], test.paths[path]) << test.description << " path " << path;
    }
}

TEST_F(ShaderPostLoad, QueueAndFlagsComeFromTheActiveSubShadersTags)
{
    SubShader* subShader = MakeSubShader(100, {MakePass("ForwardBase")});
    subShader->tags[kTagQueue] = GetShaderTagID("Transparent+1");
    subShader->tags[kTagIgnoreProjector] = GetShaderTagID("True");
    subShader->tags[GetShaderTagID("DisableBatching")] = GetShaderTagID("LodFading");
    // Lower case here and "True" above give the same ID, since tag names ignore letter case.
    subShader->tags[kTagForceNoShadowCasting] = GetShaderTagID("true");
    shader.subShaders.push_back(subShader);
    shader.PostLoad();
    EXPECT_EQ(shader.queue, 3001);
    EXPECT_EQ(shader.GetSubShaderQueue(0), 3001);
    EXPECT_TRUE(shader.ignoreProjector);
    EXPECT_EQ(shader.disableBatching, 2);
    EXPECT_FALSE(subShader->castsShadows);
    EXPECT_TRUE(shader.hasLitPaths);

    // The capture starts only now, so it holds just the messages of the second PostLoad.
    LogCapture log;
    subShader->tags[kTagQueue] = GetShaderTagID("Nowhere");
    shader.PostLoad();
    // An unknown queue name leaves the subshader at -1, and the shader falls back to 2000 instead
    // of keeping the 3001 from the first load.
    EXPECT_EQ(shader.queue, 2000);
    EXPECT_EQ(subShader->queue, -1);
    const std::vector<std::string> messages = log.TakeMessages();
    EXPECT_EQ(messages,
              (std::vector<std::string>{"Undefined Queue: 'Nowhere'", "Undefined Queue: 'Nowhere'"}));
}

TEST_F(ShaderPostLoad, UnsupportedPassesTakeTheirRenderPathGroupOrTheWholeSubShaderWithThem)
{
    LogCapture log;
    // 0: an unsupported forward-add pass removes the forward base pass too.
    // 1: an unsupported Vertex pass drops the subshader silently.
    // 2: without passes: dropped with a message.
    // 3: an unsupported shadow caster removes the other unlit passes only.
    shader.subShaders = {
        MakeSubShader(100, {MakePass("ForwardBase"), MakePass("ForwardAdd", false), MakePass("Vertex")}),
        MakeSubShader(100, {MakePass("Vertex", false), MakePass("ForwardBase")}),
        MakeSubShader(100, {}),
        MakeSubShader(100, {MakePass("Always"), MakePass("ShadowCaster", false), MakePass("Deferred")}),
    };
    // Index 1 is the ShadowCaster pass. Once that pass and "Always" are gone only one pass is
    // left, so the index has to become -1 or it would point past the end.
    shader.subShaders[3]->shadowCasterPass = 1;
    shader.RemoveUnsupportedSubShaders();
    // The original subshaders 0 and 3 survive and move up to 0 and 1. ASSERT stops the test here,
    // because the next lines index into the list.
    ASSERT_EQ(shader.subShaders.size(), 2u);
    ASSERT_EQ(shader.subShaders[0]->passCount, 1);
    EXPECT_EQ(shader.subShaders[0]->passes[0]->name, "Vertex");
    ASSERT_EQ(shader.subShaders[1]->passCount, 1);
    EXPECT_EQ(shader.subShaders[1]->passes[0]->name, "Deferred");
    EXPECT_EQ(shader.subShaders[1]->shadowCasterPass, -1);
    const std::string console = log.TakeConsoleText();
    EXPECT_NE(console.find("Pass 'ForwardAdd' has no fragment shader"), std::string::npos);
    EXPECT_NE(console.find("All passes removed"), std::string::npos);
}

TEST_F(ShaderPostLoad, BlendModesTheDeviceLacksMakeAPassUnsupported)
{
    Pass* pass = MakePass("ForwardBase");
    pass->state.srcBlend = {1.0f, -1};
    pass->state.dstBlend = {0.0f, -1};
    pass->state.srcBlendAlpha = {1.0f, -1};
    pass->state.dstBlendAlpha = {0.0f, -1};
    pass->state.colorMask = {15.0f, -1};
    pass->state.blendOp = {2.0f, -1}; // subtract
    pass->state.blendOpAlpha = {2.0f, -1};
    pass->state.CreateStateObjects(0, nullptr, nullptr);
    EXPECT_FALSE(pass->IsSupported());
    // The same pass gives a different answer after this line, so support is judged against the
    // current caps at each call and not remembered.
    GetGraphicsCaps().hasBlendSub = true;
    EXPECT_TRUE(pass->IsSupported());
    // This pass was added to no subshader, so the test releases it itself.
    pass->Release();
}
