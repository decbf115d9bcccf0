/*
 * Tests the projector component: how it repairs its shape values, which render queue it registers
 * in, which receivers it draws and how its matrices map the volume. The fixture writes shaders as
 * text, hands them to the script mapper and keeps a current camera on the render manager.
 * Receivers are recording renderers placed straight into hand-made cull results, so no culling
 * runs first. RenderQueued takes those results, and the draws it causes are collected in m_Draws
 * for comparison.
 */
#include "LightingSceneFixture.h"

#include "Runtime/BaseClasses/AddComponent.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Lighting/Projector.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Textures/TextureClasses.h"
#include "tests/Runtime/Shaders/ShaderAssetFixture.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/ShaderTestDevice.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// A recording renderer that reports a layer of the test's choice, so that receivers can be put on
// layers a projector ignores.
class LayerRenderer : public RecordingRenderer
{
public:
    LayerRenderer(int id, std::vector<Draw>& draws, std::vector<int32_t> materials, int32_t layer)
        : RecordingRenderer(id, draws, std::move(materials)), m_Layer(layer)
    {
    }
    int32_t GetLayer() const override { return m_Layer; }

private:
    int32_t m_Layer;
};

// Projectors on game objects, shaders made from text, a current camera and
// hand-made cull results.
class ProjectorTest : public LightingSceneTest
{
protected:
    void RegisterExtraClasses() override
    {
        LightingSceneTest::RegisterExtraClasses();
        RegisterShaderClasses();
        RegisterTextureClasses();
    }
    void SetUp() override
    {
        LightingSceneTest::SetUp();
        ShaderKeywords::Create();
        InitializeShaderTags();
        ScriptMapper& mapper = Produce<ScriptMapper>();
        SetManagerInTable(kScriptMapper, &mapper);
        m_Mapper = &mapper;
        m_Camera = &MakeCamera();
        GetRenderManager().SetCurrentCamera(m_Camera);
    }
    void TearDown() override
    {
        // The camera is taken off the render manager while both still exist, before the base
        // fixture tears the scene down. The shader state, tags and keywords go after the scene, in
        // the reverse of their set-up.
        GetRenderManager().SetCurrentCamera(nullptr);
        Shader::ProcessPendingShaderChanges();
        Shader::UnloadDefaultShader();
        GetBuiltinResourceManager().UnloadAll();
        SetManagerInTable(kScriptMapper, nullptr);
        LightingSceneTest::TearDown();
        DestroyGlobalShaderState();
        DestroyShaderTags();
        ShaderKeywords::Destroy();
    }

    // Each pass gets its own program name, made of the shader's name and the pass number:
    // "Test/Blob" with two passes uses "Test/Blob0" and "Test/Blob1". The tags text goes inside
    // the sub-shader ahead of the passes, so it must be a complete Tags block or empty.
    Material& MakeMaterial(const std::string& name, int passes, const std::string& tags = "", int queue = -1)
    {
        std::string body;
        for (int pass = 0; pass < passes; ++pass)
            body += "Pass { " + Programs(name + std::to_string(pass)) + "} ";
        Shader& shader = Produce<Shader>();
        shader.SetScriptText("Shader \"" + name + "\" { SubShader { " + tags + body + "} }");
        m_Mapper->AddShader(shader);
        Material* material = Material::CreateMaterial(&shader, 0);
        material->SetCustomRenderQueue(queue);
        return *material;
    }
    Projector& MakeProjector(Material* material)
    {
        GameObject& gameObject = MakeObject("projector", Listener::kNone);
        Projector& projector = *static_cast<Projector*>(AddComponent(gameObject, ClassID::Projector));
        projector.SetMaterial(material);
        // Reset runs after the material is set, and the queue and drawing tests rely on the
        // material surviving it.
        projector.Reset();
        return projector;
    }
    // A receiver in front of the projector (which looks along +z from the origin).
    void AddReceiver(int id, std::vector<int32_t> materials, int32_t layer = 0, float z = 5.0f)
    {
        m_Renderers.push_back(std::make_unique<LayerRenderer>(id, m_Draws, std::move(materials), layer));
        VisibleNode node;
        // The node holds a plain pointer. The renderer is owned through a unique_ptr, so it stays
        // put when m_Renderers grows.
        node.renderer = m_Renderers.back().get();
        node.worldAABB = AABB(Vector3f(0, 0, z), Vector3f(0.5f, 0.5f, 0.5f));
        m_Results.visibleNodes.push_back(node);
    }

    ShaderTestDevice m_Device;
    ScriptMapper* m_Mapper = nullptr;
    Camera* m_Camera = nullptr;
    CullResults m_Results;
    std::vector<RecordingRenderer::Draw> m_Draws;
    // Declared after m_Draws, so the renderers are destroyed before the list they were given by
    // reference.
    std::vector<std::unique_ptr<LayerRenderer>> m_Renderers;
};

TEST_F(ProjectorTest, ConsistencyKeepsTheClipRangeOpenAndTheShapeNonZero)
{
    // An orthographic range may run backwards but not be empty: a far plane too close to the near
    // one is pushed 0.01 away on its own side, 5 to 5.01 and 4.999 to 4.99, while 3 stays. A
    // perspective range must run forwards from at least 0.01: 0 and 0 become 0.01 and 0.02, and a
    // far plane of 1 behind a near one of 2 becomes 2.01.
    const struct
    {
        bool orthographic;
        float nearPlane, farPlane;
        float expectedNear, expectedFar;
    } cases[] = {
        {true, 5.0f, 5.0f, 5.0f, 5.01f},  {true, 5.0f, 4.999f, 5.0f, 4.99f}, {true, 5.0f, 3.0f, 5.0f, 3.0f},
        {false, 0.0f, 0.0f, 0.01f, 0.02f}, {false, 2.0f, 1.0f, 2.0f, 2.01f}, {false, 1.0f, 9.0f, 1.0f, 9.0f},
    };
    // One projector serves all the cases. Each case sets all three inputs again, so the repaired
    // values of the last one do not carry over.
    Projector& projector = MakeProjector(nullptr);
    for (const auto& c : cases)
    {
        projector.SetOrthographic(c.orthographic);
        projector.SetNearClipPlane(c.nearPlane);
        projector.SetFarClipPlane(c.farPlane);
        projector.CheckConsistency();
        EXPECT_FLOAT_EQ(projector.GetNearClipPlane(), c.expectedNear) << c.nearPlane << " " << c.farPlane;
        EXPECT_FLOAT_EQ(projector.GetFarClipPlane(), c.expectedFar) << c.nearPlane << " " << c.farPlane;
    }
    // Values too close to zero are moved out to 1e-8 and keep their sign, so -1e-9 becomes -1e-8.
    // A size of 3 is left alone.
    projector.SetFieldOfView(0.0f);
    projector.SetAspectRatio(-1e-9f);
    projector.SetOrthographicSize(3.0f);
    projector.CheckConsistency();
    EXPECT_EQ(projector.GetFieldOfView(), 1e-8f);
    EXPECT_EQ(projector.GetAspectRatio(), -1e-8f);
    EXPECT_EQ(projector.GetOrthographicSize(), 3.0f);
}

TEST_F(ProjectorTest, TheQueueIsTheMaterialsWithOpaqueGeometryMovedAfterTheReceivers)
{
    // The opaque queue 2000 is moved to 2501, and so is a projector without a material. 2450 stays
    // although it is below 2501, so the move is not a lower limit on every queue.
    const struct
    {
        int materialQueue; // 0: no material
        int32_t expected;
    } cases[] = {{2000, 2501}, {3000, 3000}, {2450, 2450}, {0, 2501}};
    for (const auto& c : cases)
    {
        Material* material = c.materialQueue == 0 ? nullptr
                                                   : &MakeMaterial("Test/Q" + std::to_string(c.materialQueue), 1,
                                                                   "", c.materialQueue);
        Projector& projector = MakeProjector(material);
        projector.AddToManager();
        EXPECT_EQ(projector.GetRenderQueue(), c.expected);
        EXPECT_TRUE(GetRenderManager().IsQueuedRenderableAt(&projector, c.expected)) << c.materialQueue;
        // Removal has to take the projector out of the queue it was added to, so the same lookup
        // must now fail.
        projector.RemoveFromManager();
        EXPECT_FALSE(GetRenderManager().IsQueuedRenderableAt(&projector, c.expected));
    }
}

TEST_F(ProjectorTest, AProjectorShownWithoutARenderManagerWaitsForTheNextOne)
{
    GetRenderManager().SetCurrentCamera(nullptr);
    DestroyRenderManager();
    Projector& projector = MakeProjector(nullptr);
    // Disabling has to cope with there being no render manager to leave.
    projector.SetEnabled(false);
    CreateRenderManager();
    // The camera setting belonged to the destroyed manager, so the new one is given it again.
    // TearDown also needs a manager in place to clear the camera on.
    GetRenderManager().SetCurrentCamera(m_Camera);
    EXPECT_FALSE(GetRenderManager().IsQueuedRenderableAt(&projector, 2501));
    projector.SetEnabled(true);
    // Enabling is what puts the projector in the new manager, at 2501 because it has no material.
    EXPECT_TRUE(GetRenderManager().IsQueuedRenderableAt(&projector, 2501));
}

TEST_F(ProjectorTest, ReceiversInsideTheVolumeAreDrawnOncePerPassExceptIgnoredLayersAndShaders)
{
    Material& blob = MakeMaterial("Test/Blob", 2);
    Material& plain = MakeMaterial("Test/Plain", 1);
    Material& ignoring = MakeMaterial("Test/Ignoring", 1, "Tags { \"IgnoreProjector\"=\"True\" } ");
    Projector& projector = MakeProjector(&blob);
    // The mask has one bit per layer: 1u << 4 ignores layer 4, where the second receiver sits, and
    // leaves layer 0 alone.
    projector.SetIgnoreLayers(1u << 4);
    // The tag is looked at for each of the receiver's own materials: sub-mesh 0 uses the plain
    // shader and is drawn, while sub-mesh 1 uses the ignoring one and is skipped.
    AddReceiver(1, {plain.GetInstanceID(), ignoring.GetInstanceID()});
    AddReceiver(2, {plain.GetInstanceID()}, 4);               // an ignored layer
    AddReceiver(3, {plain.GetInstanceID()}, 0, -5.0f);         // behind the projector
    AddReceiver(4, {plain.GetInstanceID()}, 0, 150.0f);        // beyond its far plane

    projector.RenderQueued(m_Results, GetGlobalShaderState());
    using Draw = RecordingRenderer::Draw;
    EXPECT_THAT(m_Draws, ElementsAre(Draw{1, 0}, Draw{1, 0})) << "both passes, the first sub-mesh only";

    // The recorder appends, so the list is emptied before the next render. Otherwise the two draws
    // above would still be in it.
    m_Draws.clear();
    m_Results.replacementShader = blob.GetShader();
    projector.RenderQueued(m_Results, GetGlobalShaderState());
    EXPECT_THAT(m_Draws, IsEmpty()) << "replacement renders project nothing";

    // Replacement is switched off again first, so the culling mask is the one thing left that can
    // stop the draws.
    m_Results.replacementShader = nullptr;
    m_Camera->SetCullingMask(~1u);
    projector.RenderQueued(m_Results, GetGlobalShaderState());
    EXPECT_THAT(m_Draws, IsEmpty()) << "the camera does not see the projector's layer";
}

TEST_F(ProjectorTest, TheTextureMatrixMapsTheVolumeOntoTheUnitSquare)
{
    Projector& projector = MakeProjector(nullptr);
    projector.SetOrthographic(true);
    // The size is half the height, so the volume spans -2 to 2 and a coordinate maps as (x + 2) /
    // 4: -2 gives 0 and 0 gives 0.5.
    projector.SetOrthographicSize(2.0f);
    projector.SetNearClipPlane(1.0f);
    projector.SetFarClipPlane(11.0f);
    const ProjectorMatrices m = projector.CalculateMatrices(Matrix4x4f());
    // The volume's corner at (-2, -2) goes to (0, 0), its centre to (0.5, 0.5).
    const Vector3f corner = m.texture.MultiplyPoint3(Vector3f(-2, -2, 6));
    EXPECT_NEAR(corner.x, 0.0f, 1e-6f);
    EXPECT_NEAR(corner.y, 0.0f, 1e-6f);
    const Vector3f centre = m.texture.MultiplyPoint3(Vector3f(0, 0, 6));
    EXPECT_NEAR(centre.x, 0.5f, 1e-6f);
    // Distance: z over far; clip: (z - near) over the range, both in x.
    EXPECT_NEAR(m.distance.MultiplyPoint3(Vector3f(0, 0, 5.5f)).x, 0.5f, 1e-6f);
    // With near 1 and far 11 this is (6 - 1) / (11 - 1) = 0.5. The distance check above divides by
    // far alone, 5.5 / 11 = 0.5, so the two depths differ although the results agree.
    EXPECT_NEAR(m.clip.MultiplyPoint3(Vector3f(0, 0, 6.0f)).x, 0.5f, 1e-6f);
}
} // namespace
