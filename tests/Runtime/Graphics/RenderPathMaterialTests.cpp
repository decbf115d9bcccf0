/*
 * Exercises PrepareRenderPathMaterial, which fills and later updates a material pointer that the
 * caller passes in. The fixture builds shaders with a chosen number of passes and hands them over
 * as GraphicsSettingsShader references, and ShaderOf turns such a reference back into the Shader
 * for comparison. Each test carries one cached pointer through successive calls, so a result
 * depends on the calls before it.
 */
#include "Runtime/Graphics/RenderPathMaterial.h"
#include "Runtime/Shaders/Material.h"
#include "tests/Runtime/Shaders/ShaderAssetFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class RenderPathMaterialTest : public ShaderAssetTest
{
protected:
    void RegisterTestClasses() override
    {
        // This override replaces the base version, so the base is called to keep the classes the
        // shader tests rely on.
        ShaderAssetTest::RegisterTestClasses();
        RegisterEngineClassOf<GraphicsSettings>();
    }

    // Gives each pass programs under its own name: "Lights" with 2 passes uses Lights0 and
    // Lights1.
    PPtr<GraphicsSettingsShader> MakePathShader(const std::string& name, int passCount)
    {
        std::string passes;
        for (int pass = 0; pass < passCount; ++pass)
            passes += "Pass { " + Programs(name + std::to_string(pass)) + "} ";
        Shader* shader = MakeShader("Shader \"" + name + "\" { SubShader { " + passes + "} }");
        // Drops whatever building the shader logged, so that a test sees just the messages of the
        // calls it makes afterwards.
        m_Log.Take();
        return PPtr<GraphicsSettingsShader>(shader->GetInstanceID());
    }
    static Shader* ShaderOf(const PPtr<GraphicsSettingsShader>& reference)
    {
        // Both reference types carry the same instance ID, so rebuilding the reference from the ID
        // is enough to reach the Shader.
        return PPtr<Shader>(reference.GetInstanceID()).Dereference();
    }
};

TEST_F(RenderPathMaterialTest, TheMaterialIsMadeOnceAndFollowsTheEntrysShader)
{
    Material* cached = nullptr;
    PrepareRenderPathMaterial(PPtr<GraphicsSettingsShader>(), cached, 2);
    EXPECT_EQ(cached, nullptr) << "no shader, nothing to do";

    const PPtr<GraphicsSettingsShader> lights = MakePathShader("Lights", 2);
    PrepareRenderPathMaterial(lights, cached, 2);
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->GetShader(), ShaderOf(lights));
    EXPECT_EQ(cached->GetHideFlags(), 61u);
    Material* first = cached;
    PrepareRenderPathMaterial(lights, cached, 2);
    EXPECT_EQ(cached, first);

    // Three passes where two are required: the count is a minimum, not an exact match.
    const PPtr<GraphicsSettingsShader> other = MakePathShader("Other lights", 3);
    PrepareRenderPathMaterial(other, cached, 2);
    EXPECT_EQ(cached, first) << "re-pointed, not made again";
    EXPECT_EQ(cached->GetShader(), ShaderOf(other));
    EXPECT_TRUE(m_Log.Take().empty());
}

TEST_F(RenderPathMaterialTest, AShaderWithTooFewPassesIsReportedEveryTimeAndChangesNothing)
{
    const PPtr<GraphicsSettingsShader> onePass = MakePathShader("One pass", 1);
    const std::string message = "This custom render path shader needs to have at least 2 passes.";
    Material* cached = nullptr;
    // The second round shows that a refusal is not remembered: the same shader is checked and
    // reported again.
    for (int call = 0; call < 2; ++call)
    {
        PrepareRenderPathMaterial(onePass, cached, 2);
        EXPECT_EQ(cached, nullptr);
        EXPECT_EQ(m_Log.TakeMessages(), std::vector<std::string>{message}) << call;
    }

    const PPtr<GraphicsSettingsShader> twoPasses = MakePathShader("Two passes", 2);
    PrepareRenderPathMaterial(twoPasses, cached, 2);
    // The pointer now holds a material with a valid shader, so the refused call could do damage in
    // two ways, by replacing the material or by re-pointing it. Both are checked.
    Material* kept = cached;
    PrepareRenderPathMaterial(onePass, cached, 2);
    EXPECT_EQ(cached, kept);
    EXPECT_EQ(cached->GetShader(), ShaderOf(twoPasses)) << "the earlier, valid shader stays";
    EXPECT_EQ(m_Log.TakeMessages(), std::vector<std::string>{message});
}
} // namespace
