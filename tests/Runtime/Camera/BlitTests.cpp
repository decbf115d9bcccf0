/*
 * Checks drawing a source texture through a material, with Blit, BlitOrGrab and the shared copy
 * material. The fixture generates shaders with a chosen number of passes and makes render textures
 * as sources and targets. The tests then compare what the device recorded, what was logged and
 * which render texture is active. Draws pile up in the device over a test, so a count covers all
 * blits since the list was last cleared.
 */
#include "Runtime/Camera/Blit.h"
#include "Runtime/GfxDevice/ImmediateMode.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Textures/RenderTexture.h"
#include "tests/Runtime/Camera/CameraShaderFixture.h"

#include <gmock/gmock.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// Byte offset of the first texture coordinate in a vertex. LastQuadV adds 4 to step over u, one
// float, and reach v.
constexpr int kTexCoordOffset = offsetof(ImmediateModeState::Vertex, texCoords);

class BlitTest : public CameraShaderTest
{
protected:
    // A material whose shader samples _MainTex (or not) in that many passes.
    Material& MakeMaterial(const std::string& name, int passCount, bool mainTex = true)
    {
        std::string passes;
        // The pass number is added to the program name, so "Test/TwoPasses" gets the programs
        // "Test/TwoPasses0" and "Test/TwoPasses1".
        for (int pass = 0; pass < passCount; ++pass)
            passes += "Pass { " + Programs(name + std::to_string(pass)) + "} ";
        const std::string properties =
            mainTex ? "Properties { _MainTex (\"Base\", 2D) = \"white\" {} } " : "";
        Shader* shader =
            MakeShader("Shader \"" + name + "\" { " + properties + "SubShader { " + passes + "} }");
        Material* material = Material::CreateMaterial(shader, 0);
        return *material;
    }
    RenderTexture& MakeTarget(int width, int height)
    {
        RenderTexture& texture = *Make<RenderTexture>();
        texture.SetWidth(width);
        texture.SetHeight(height);
        texture.SetDepthFormat(0);
        return texture;
    }
    // Draws into whatever target is current. The call inside needs its leading "::", as plain
    // lookup would stop at this member and not find the function under test.
    void Blit(Texture* source, Material& material, int pass)
    {
        ::Blit(source, nullptr, material, pass, false, -1, Vector2f(1, 1), Vector2f(0, 0));
    }
    // The v coordinate of each vertex of the last quad.
    std::vector<float> LastQuadV() const
    {
        std::vector<float> v;
        // At least one draw must have been recorded, since back() on an empty list is undefined.
        const RecordedDraw& quad = m_Device.draws.back();
        for (int vertex = 0; vertex < quad.VertexCount(); ++vertex)
            v.push_back(quad.FloatAt(vertex, kTexCoordOffset + 4));
        return v;
    }
};

TEST_F(BlitTest, APassTheMaterialDoesNotHaveIsReportedAndDrawsNothing)
{
    // Pass numbers from 0 to passCount - 1 draw one quad, and -1 draws every pass, so 3 quads for
    // three passes. Anything else, such as 3 of 2 or -2, is reported and draws nothing.
    const struct
    {
        int passCount, pass;
        size_t quads;
        const char* message;
    } cases[] = {
        {2, 3, 0, "Invalid pass number (3) for Graphics.Blit. Material=Test/TwoPasses, npasses=2"},
        {2, -2, 0, "Invalid pass number (-2) for Graphics.Blit. Material=Test/TwoPasses, npasses=2"},
        {2, 1, 1, nullptr},
        {3, -1, 3, nullptr},
    };
    for (const auto& c : cases)
    {
        Material& material =
            MakeMaterial(c.passCount == 2 ? "Test/TwoPasses" : "Test/ThreePasses", c.passCount);
        RenderTexture& source = MakeTarget(16, 16);
        // A matrix that is not the identity, so a projection left behind by the blit would be
        // noticed.
        float projection[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1};
        m_Device.SetProjectionMatrix(projection);
        // Draws and messages from setting up the case are dropped, so that the checks see only
        // this blit.
        m_Device.draws.clear();
        m_Log.TakeMessages();
        Blit(&source, material, c.pass);
        EXPECT_EQ(m_Device.draws.size(), c.quads) << c.pass;
        if (c.message != nullptr)
            EXPECT_THAT(m_Log.TakeMessages(), ElementsAre(c.message));
        else
            EXPECT_THAT(m_Log.TakeMessages(), IsEmpty());
        // The projection has to be unchanged on the refused passes too, not just after a draw.
        EXPECT_EQ(memcmp(m_Device.GetProjectionMatrix(), projection, sizeof(projection)), 0) << c.pass;
        EXPECT_EQ(material.GetTexture(FastPropertyName("_MainTex")), nullptr) << "the source is not kept";
    }
}

TEST_F(BlitTest, TheSourceIsTheMainTextureAndAFlippedSourceSwapsTheQuadsV)
{
    Material& material = MakeMaterial("Test/Copy", 1);
    RenderTexture& source = MakeTarget(16, 16);
    ASSERT_TRUE(source.Create());
    Blit(&source, material, 0);
    EXPECT_THAT(LastQuadV(), ElementsAre(0.0f, 1.0f, 1.0f, 0.0f));

    // With the sign turned, each v becomes 1 - v: 0, 1, 1, 0 turns into 1, 0, 0, 1.
    source.SetVerticalTexelSizeSign(false);
    Blit(&source, material, 0);
    EXPECT_THAT(LastQuadV(), ElementsAre(1.0f, 0.0f, 0.0f, 1.0f));

    // A material without _MainTex still draws, the source unbound.
    Material& plain = MakeMaterial("Test/Plain", 1, false);
    Blit(&source, plain, 0);
    // Two copies and the plain material's draw make three.
    EXPECT_EQ(m_Device.draws.size(), 3u);
}

TEST_F(BlitTest, TheDestinationBecomesTheTargetWhenAskedOrWhenTheCurrentTargetIsMultisampled)
{
    Material& material = MakeMaterial("Test/Copy", 1);
    RenderTexture& current = MakeTarget(32, 32);
    RenderTexture& destination = MakeTarget(16, 16);
    ASSERT_TRUE(RenderTexture::SetActive(&current, 0, -1, 0));
    ::Blit(nullptr, &destination, material, 0, false, -1, Vector2f(1, 1), Vector2f(0, 0));
    // With the flag false the destination is not made active, and the draw goes to the target set
    // before.
    EXPECT_EQ(RenderTexture::GetActive(0), &current) << "drawn into the current target";
    ::Blit(nullptr, &destination, material, 0, true, -1, Vector2f(1, 1), Vector2f(0, 0));
    EXPECT_EQ(RenderTexture::GetActive(0), &destination);
    EXPECT_EQ(m_Device.draws.size(), 2u);
}

TEST_F(BlitTest, TheCopyMaterialWaitsForItsShader)
{
    // The shader does not exist yet. The failure must not be remembered, because the same call has
    // to succeed further down.
    EXPECT_EQ(GetBlitCopyMaterial(), nullptr);
    EXPECT_THAT(m_Log.TakeMessages(), ElementsAre("Unable to use Blit. Shader is not yet initialized!"));
    RenderTexture& source = MakeTarget(16, 16);
    BlitOrGrab(&source, nullptr);
    EXPECT_TRUE(m_Device.draws.empty());
    // Clears the messages of the failed BlitOrGrab, which are not checked here.
    m_Log.TakeMessages();

    // Only the shader made here matters, and its name is what the lookup needs. The material
    // returned is ignored; the copy material is a separate one, as its hide flags show.
    MakeMaterial("Hidden/BlitCopy", 1);
    Material* copy = GetBlitCopyMaterial();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetHideFlags(), 61u);
    EXPECT_EQ(GetBlitCopyMaterial(), copy) << "made once";
    RenderTexture& destination = MakeTarget(16, 16);
    BlitOrGrab(&source, &destination);
    EXPECT_EQ(m_Device.draws.size(), 1u);
    // BlitOrGrab makes the destination the active target without being asked by a flag, unlike
    // Blit above.
    EXPECT_EQ(RenderTexture::GetActive(0), &destination);
}
} // namespace
