/*
 * Builds what a render loop test needs: a render manager, a camera double handed to the loop, two
 * shaders made from text and cull results filled by hand. AddRenderer puts renderers into those
 * results, Render runs the loop over them, and Draws picks the draw entries out of the journal.
 * The camera double and the renderers are given the same journal, so one list holds the order of
 * events across them.
 */
#pragma once

#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Textures/TextureClasses.h"
#include "tests/Runtime/Shaders/ShaderAssetFixture.h"
#include "tests/support/RenderLoopDoubles.h"

#include <memory>
#include <string>
#include <vector>

// Whether the expected entries appear in the journal in that order (others
// may come between them).
inline bool AppearsInOrder(const RenderLoopJournal& journal, const std::vector<std::string>& expected)
{
    size_t matched = 0;
    // Each match uses up one journal entry, so an entry expected twice must occur twice. Expected
    // {a, b} is met by a, c, b but not by b, a, where only a is matched. An empty expectation
    // holds for any journal.
    for (const std::string& entry : journal)
        if (matched < expected.size() && entry == expected[matched])
            ++matched;
    return matched == expected.size();
}

// A camera's render loop over hand-made cull results, drawing shaders made
// from text on a device that tells which pass each draw used.
class ForwardRenderLoopTest : public ShaderAssetTest
{
protected:
    void RegisterTestClasses() override
    {
        ShaderAssetTest::RegisterTestClasses();
        RegisterTextureClasses();
    }
    void SetUp() override
    {
        ShaderAssetTest::SetUp();
        CreateRenderManager();
        auto camera = std::make_unique<RenderLoopCameraDouble>(m_Journal);
        // Taken before the move below, which leaves the local pointer empty.
        m_Camera = camera.get();
        m_Loop = std::make_unique<RenderLoop>(std::move(camera));
        m_Lit = MakeShader("Shader \"Test/Lit\" { SubShader { "
                           "Pass { Tags { \"LightMode\"=\"ForwardBase\" } " +
                           Programs("base") +
                           "} "
                           "Pass { Tags { \"LightMode\"=\"ForwardAdd\" } " +
                           Programs("add") + "} } }");
        m_Unlit = MakeShader("Shader \"Test/Unlit\" { SubShader { Pass { " + Programs("unlit") + "} } }");
    }
    void TearDown() override
    {
        // m_Results is a member and outlives the locals of a test body, so its lighting is cleared
        // before the rest of the teardown.
        m_Results.lighting = nullptr;
        // The reverse of SetUp: the loop goes while the render manager still exists.
        m_Loop.reset();
        DestroyRenderManager();
        ShaderAssetTest::TearDown();
    }

    Material* MakeMaterial(Shader* shader, int customQueue = -1)
    {
        Material* material = Material::CreateMaterial(shader, 0);
        material->SetCustomRenderQueue(customQueue);
        return material;
    }
    // A visible renderer at the point with the materials.
    JournalRenderer& AddRenderer(const std::string& name, const Vector3f& at,
                                 std::vector<Material*> materials)
    {
        auto renderer = std::make_unique<JournalRenderer>(name, m_Journal, m_Tracking);
        for (Material* material : materials)
            renderer->materials.push_back(material->GetInstanceID());
        VisibleNode node;
        node.renderer = renderer.get();
        node.worldAABB = AABB(at, Vector3f(0.5f, 0.5f, 0.5f));
        node.worldMatrix.SetTranslate(at);
        m_Results.visibleNodes.push_back(node);
        // Moving the unique_ptr leaves the renderer where it is, so the raw pointer in the node
        // and the returned reference stay valid when the vector grows.
        m_Renderers.push_back(std::move(renderer));
        return *m_Renderers.back();
    }
    void Render()
    {
        // Cleared first, so that Draws tells of the latest Render alone.
        m_Journal.clear();
        m_Loop->Render(1, m_Results, nullptr, false, GetGlobalShaderState());
    }
    std::vector<std::string> Draws() const
    {
        std::vector<std::string> draws;
        for (const std::string& entry : m_Journal)
            if (entry.rfind("draw ", 0) == 0)
                draws.push_back(entry);
        return draws;
    }

    // The journal and the device are declared before m_Renderers and so are destroyed after the
    // renderers that were given them.
    PassTrackingDevice m_Tracking;
    RenderLoopJournal m_Journal;
    RenderLoopCameraDouble* m_Camera = nullptr;
    std::unique_ptr<RenderLoop> m_Loop;
    CullResults m_Results;
    std::vector<std::unique_ptr<JournalRenderer>> m_Renderers;
    Shader* m_Lit = nullptr;
    Shader* m_Unlit = nullptr;
};
