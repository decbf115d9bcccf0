/*
 * Checks which visible nodes the depth pass and the replacement pass draw, in what order, and how
 * many pass changes they cost. The fixture builds materials from generated shader text and pairs
 * each recording renderer with a visible node; running a pass then fills a shared list of draws,
 * each holding a renderer id and a submesh index. Nodes hold plain pointers to the renderers, so
 * both lists are cleared together whenever a test starts a new case.
 */
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderLoops/DepthPass.h"
#include "Runtime/Camera/RenderLoops/ReplacementPass.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "tests/Runtime/Camera/RenderLoops/CommandBufferFixture.h"
#include "tests/support/RecordingRenderer.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace
{

class DepthPassTest : public CommandBufferFixture
{
protected:
    // A material whose shader has one plain pass and, unless told otherwise,
    // a shadow caster; its queue as given.
    Material* MakeCasterMaterial(int queue, bool caster = true)
    {
        // The counter gives each shader and its programs a name of their own. It is not reset
        // between the cases of a test, so a later case cannot collide with an earlier shader.
        const std::string name = "Test/Caster" + std::to_string(m_ShaderCount++);
        std::string passes = "Pass { " + Programs(name + "base") + "} ";
        if (caster)
            passes += "Pass { Tags { \"LightMode\" = \"ShadowCaster\" } " + Programs(name + "caster") + "} ";
        Shader* shader = MakeShader("Shader \"" + name + "\" { SubShader { " + passes + "} }");
        Material* material = Make<Material>();
        material->SetShader(shader);
        material->SetCustomRenderQueue(queue);
        return material;
    }
    // A renderer at view depth `depth` (the camera looks down -z from the origin).
    RecordingRenderer& MakeRenderer(std::vector<int32_t> materials, float depth, float lodFade = 0.0f)
    {
        // The id is the list's size before the push, so the first renderer is 0 and the ids in the
        // expected draws follow the order of the MakeRenderer calls.
        m_Renderers.push_back(std::make_unique<RecordingRenderer>(static_cast<int>(m_Renderers.size()),
                                                                  m_Draws, std::move(materials)));
        // The node borrows the renderer; m_Renderers keeps it alive and must hold it until the
        // pass has run.
        VisibleNode node;
        node.worldAABB = AABB(Vector3f(0, 0, -depth), Vector3f(1, 1, 1));
        node.renderer = m_Renderers.back().get();
        node.lodFade = lodFade;
        m_Nodes.push_back(node);
        return *m_Renderers.back();
    }
    void RenderDepth() { RenderDepthPass(m_Nodes.data(), m_Nodes.size(), nullptr, -1, false, m_Context); }
    int SetPassCalls() { return m_Device.GetFrameStats().counters.setPassCalls; }

    int m_ShaderCount = 0;
    std::vector<RecordingRenderer::Draw> m_Draws;
    std::vector<std::unique_ptr<RecordingRenderer>> m_Renderers;
    std::vector<VisibleNode> m_Nodes;
};

TEST_F(DepthPassTest, OnlyOpaqueMaterialsWithACasterReachTheDepthTexture)
{
    // Five renderers, ids 0 to 4, of which only id 1 may draw. Queue 3000 is too late while 2500
    // still counts as opaque; id 2 has no caster pass, id 3 has its shadow casting set to 3, and
    // id 4 has a material ID of 0.
    MakeRenderer({MakeCasterMaterial(3000)->GetInstanceID()}, 1.0f);
    MakeRenderer({MakeCasterMaterial(2500)->GetInstanceID()}, 2.0f);
    MakeRenderer({MakeCasterMaterial(2000, false)->GetInstanceID()}, 3.0f);
    MakeRenderer({MakeCasterMaterial(2000)->GetInstanceID()}, 4.0f).SetCastShadows(3);
    MakeRenderer({0}, 5.0f);
    RenderDepth();
    EXPECT_THAT(m_Draws, ElementsAre(RecordingRenderer::Draw{1, 0}));
}

TEST_F(DepthPassTest, ARendererWithTwoCasterMaterialsGetsOneNodeAndTwoDraws)
{
    RecordingRenderer& renderer = MakeRenderer(
        {MakeCasterMaterial(2000)->GetInstanceID(), MakeCasterMaterial(2000)->GetInstanceID()}, 1.0f);
    RenderDepth();
    EXPECT_EQ(renderer.nodesAdded, 1);
    // Both draws come from one renderer at one depth, so only their presence is checked and not
    // their order.
    EXPECT_THAT(m_Draws, UnorderedElementsAre(RecordingRenderer::Draw{0, 0}, RecordingRenderer::Draw{0, 1}));
}

TEST_F(DepthPassTest, NearerObjectsDrawFirstAndLODFadesOfOneSixteenthShareAPass)
{
    struct Case
    {
        float secondFade;
        int setPasses;
    };
    // The first object fades at 0.51, and 0.51 * 16 = 8.16 falls in step 8. 0.55 gives 8.8, also
    // step 8, so one pass serves both; rounding to the nearest step would split them. 0.70 gives
    // 11.2, step 11, and -0.51 has the other sign, so each of these needs a second pass.
    for (const Case& test : {Case{0.55f, 1}, Case{0.70f, 2}, Case{-0.51f, 2}})
    {
        // Emptying the lists restarts the ids at 0, which the expected draws rely on.
        m_Renderers.clear();
        m_Nodes.clear();
        m_Draws.clear();
        Material* material = MakeCasterMaterial(2000);
        // The farther object is added first, so drawing id 1 before id 0 shows that depth decides
        // and not list order.
        MakeRenderer({material->GetInstanceID()}, 9.0f, 0.51f);
        MakeRenderer({material->GetInstanceID()}, 2.0f, test.secondFade);
        // The device's counter keeps running over the cases, so only the difference belongs to
        // this render.
        const int before = SetPassCalls();
        RenderDepth();
        EXPECT_EQ(SetPassCalls() - before, test.setPasses) << test.secondFade;
        EXPECT_THAT(m_Draws, ElementsAre(RecordingRenderer::Draw{1, 0}, RecordingRenderer::Draw{0, 0}))
            << test.secondFade;
    }
}

// A mirrored object draws with its own winding even when an unmirrored one
// of the same material came just before it, and the other way round.
TEST_F(DepthPassTest, ObjectsOfOneMaterialDrawWithTheirOwnWinding)
{
    class WindingRenderer : public RecordingRenderer
    {
    public:
        WindingRenderer(int id, std::vector<Draw>& draws, std::vector<int32_t> materials,
                        std::vector<float>& windings)
            : RecordingRenderer(id, draws, std::move(materials)), m_Windings(windings)
        {
        }
        void Render(int32_t subMesh, const BindingSlotSet& channels) override
        {
            RecordingRenderer::Render(subMesh, channels);
            // The value is read during the draw because the next object may overwrite it.
            // Component 3 of this vector carries the winding sign, -1 for a mirrored object and 1
            // for an unmirrored one.
            static const FastPropertyName kParams("orvex_WorldTransformParams");
            m_Windings.push_back(GetGfxDevice().GetBuiltinParamValues().vectors[kParams.BuiltinIndex()][3]);
        }

    private:
        // Refers to a vector local to one round of the loop, so a renderer must not be drawn after
        // the round that made it.
        std::vector<float>& m_Windings;
    };
    for (const bool mirroredFirst : {true, false})
    {
        m_Renderers.clear();
        m_Nodes.clear();
        m_Draws.clear();
        std::vector<float> windings;
        Material* material = MakeCasterMaterial(2000);
        // Nearer first: the mirrored one at depth 1 when it comes first.
        for (const bool mirrored : {mirroredFirst, !mirroredFirst})
        {
            const int id = static_cast<int>(m_Renderers.size());
            m_Renderers.push_back(std::make_unique<WindingRenderer>(
                id, m_Draws, std::vector<int32_t>{material->GetInstanceID()}, windings));
            VisibleNode node;
            // Id 0 lies at depth 1 and id 1 at depth 2, so the draw order equals the order of
            // adding and each recorded sign can be matched to its object.
            node.worldAABB = AABB(Vector3f(0, 0, -1.0f - static_cast<float>(id)), Vector3f(1, 1, 1));
            node.renderer = m_Renderers.back().get();
            // Type 4 stands for a mirrored transform here and 0 for a plain one.
            node.transformType = mirrored ? 4 : 0;
            m_Nodes.push_back(node);
        }

        RenderDepth();

        ASSERT_THAT(m_Draws, ElementsAre(RecordingRenderer::Draw{0, 0}, RecordingRenderer::Draw{1, 0}));
        EXPECT_THAT(windings, mirroredFirst ? ElementsAre(-1.0f, 1.0f) : ElementsAre(1.0f, -1.0f))
            << (mirroredFirst ? "mirrored first" : "mirrored second");
    }
}

TEST_F(DepthPassTest, AnEmptyListDrawsNothing)
{
    RenderDepth();
    Shader* replacement =
        MakeShader("Shader \"Test/Empty\" { SubShader { Pass { " + Programs("empty") + "} } }");
    // The replacement shader is valid, so only the count of zero keeps this pass from drawing. The
    // pointer may be null, as the vector is empty.
    RenderReplacementPass(m_Nodes.data(), 0, *replacement, "RenderType", m_Context);
    EXPECT_THAT(m_Draws, IsEmpty());
    EXPECT_EQ(SetPassCalls(), 0);
}

TEST_F(DepthPassTest, ReplacementSubShadersDrawEveryPassByTagValue)
{
    Shader* replacement = MakeShader("Shader \"Test/Replacement\" { "
                                     "SubShader { Tags { \"RenderType\" = \"Opaque\" } Pass { " +
                                     Programs("opaque0") + "} Pass { " + Programs("opaque1") +
                                     "} } "
                                     "SubShader { Tags { \"RenderType\" = \"Cutout\" } Pass { " +
                                     Programs("cutout") + "} } }");
    Shader* opaque =
        MakeShader("Shader \"Test/Opaque\" { SubShader { Tags { \"RenderType\" = \"Opaque\" } Pass { " +
                   Programs("o") + "} } }");
    Shader* other =
        MakeShader("Shader \"Test/Other\" { SubShader { Tags { \"RenderType\" = \"Glass\" } Pass { " +
                   Programs("g") + "} } }");
    Material* opaqueMaterial = Make<Material>();
    opaqueMaterial->SetShader(opaque);
    Material* otherMaterial = Make<Material>();
    otherMaterial->SetShader(other);
    MakeRenderer({opaqueMaterial->GetInstanceID()}, 1.0f);
    MakeRenderer({otherMaterial->GetInstanceID()}, 2.0f);
    // Renderer 0 has the tag value "Opaque" and matches the first subshader, whose two passes each
    // draw it: hence the same entry twice. Renderer 1 is "Glass", which no subshader offers, so it
    // is left out. The "Cutout" subshader finds no object.
    RenderReplacementPass(m_Nodes.data(), m_Nodes.size(), *replacement, "RenderType", m_Context);
    EXPECT_THAT(m_Draws, ElementsAre(RecordingRenderer::Draw{0, 0}, RecordingRenderer::Draw{0, 0}));
}
} // namespace
