/*
 * Checks that a clear drawn as a quad covers the viewport, restores the device state it changes,
 * and does nothing when the clear shader has too few passes. A test first installs a shader with a
 * chosen number of passes under the built-in name, then calls ClearWithQuad and looks at the draws
 * the device recorded.
 */
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/GraphicsHelper.h"
#include "tests/Runtime/Shaders/ShaderAssetFixture.h"

#include <gmock/gmock.h>

#include <cstring>
#include <string>

namespace
{
class ClearWithQuadTest : public ShaderAssetTest
{
protected:
    void RegisterTestClasses() override
    {
        ShaderAssetTest::RegisterTestClasses();
        RegisterCameraClasses();
    }
    // The built-in clear shader with that many passes.
    void InstallClearShader(int passCount)
    {
        // The error shader is installed before the clear shader is made.
        InstallErrorShader("Shader \"Hidden/Error\" { SubShader { Pass { " + Programs("error") + "} } }");
        std::string passes;
        // Numbered program names, "clear0" onwards, keep the passes distinct from one another.
        for (int pass = 0; pass < passCount; ++pass)
            passes += "Pass { " + Programs("clear" + std::to_string(pass)) + "} ";
        Shader* shader = MakeShader("Shader \"Hidden/InternalClear\" { SubShader { " + passes + "} }");
        GetBuiltinResourceManager().RegisterResource(ClassID::Shader, "Internal-Clear.shader",
                                                     shader->GetInstanceID());
    }
};

TEST_F(ClearWithQuadTest, TheQuadCoversTheViewportAndTheMatricesComeBack)
{
    InstallClearShader(8);
    // A scale of 2 differs from the identity and from the quad's own projection, so a matrix that
    // was not put back would show.
    float projection[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1};
    m_Device.SetProjectionMatrix(projection);
    m_Device.SetWireframe(true);
    GraphicsHelper::ClearWithQuad(6 | 8, ColorRGBAf(0, 1, 0, 1), nullptr);
    // The test stops here on a wrong count, since the next line takes the first draw.
    ASSERT_EQ(m_Device.draws.size(), 1u);
    const RecordedDraw& quad = m_Device.draws[0];
    ASSERT_EQ(quad.VertexCount(), 4);
    // The unit square at z -100 under the unit-square projection.
    EXPECT_EQ(quad.FloatAt(2, 0), 1.0f);
    EXPECT_EQ(quad.FloatAt(2, 4), 1.0f);
    EXPECT_EQ(quad.FloatAt(2, 8), -100.0f);
    EXPECT_EQ(memcmp(m_Device.GetProjectionMatrix(), projection, sizeof(projection)), 0);
    EXPECT_TRUE(m_Device.GetWireframe());
}

TEST_F(ClearWithQuadTest, AClearShaderWithoutItsEightPassesDrawsNothing)
{
    // One pass short of eight is enough to refuse the draw.
    InstallClearShader(7);
    GraphicsHelper::ClearWithQuad(1, ColorRGBAf(0, 1, 0, 1), nullptr);
    EXPECT_TRUE(m_Device.draws.empty());
}
} // namespace
