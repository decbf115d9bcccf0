/*
 * Tests the screen rectangle, the reset defaults and the drawing of GUI text, using the
 * fixed-width bitmap font of TextMeshTest so that sizes can be worked out by hand. MakeText places
 * an element in viewport fractions, and GetScreenRect or Draw then turns them into pixels of the
 * rectangle passed in. The drawing tests add a shader layer on top, whose parts are created after
 * the layout fixture and destroyed after it too.
 */
#include "Runtime/BaseClasses/AddComponent.h"
#include "Runtime/PlatformEntry/ScreenManagerIPhone.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Text/GUIText.h"
#include "tests/Runtime/Text/TextMeshFixture.h"
#include "tests/support/ShaderTestDevice.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
class GUITextTest : public TextMeshTest
{
protected:
    void SetUp() override
    {
        TextMeshTest::SetUp();
        CreateScreenManager();
        // The surface has the same 800 by 600 size as the rectangle the tests pass in.
        GetScreenManagerIPhone()->NotifySurfaceSizeChanged(800, 600, 1);
        Material& material = Produce<Material>();
        material.Reset();
        font->SetMaterial(PPtr<Material>(material.GetInstanceID()));
    }
    void TearDown() override
    {
        TextMeshTest::TearDown();
        ReleaseScreenManager();
    }

    GUIText& MakeText(const char* text, const Vector3f& position)
    {
        GameObject& gameObject = MakeObject("text", Listener::kNone);
        gameObject.GetTransform().SetLocalPosition(position);
        auto& element = *static_cast<GUIText*>(AddComponent(gameObject, ClassID::GUIText));
        element.SetFont(font);
        element.SetText(EngineString(text));
        return element;
    }
};

TEST_F(GUITextTest, MiddleCentredPixelCorrectTextIsCentredOnItsSnappedPosition)
{
    GUIText& text = MakeText("Bilm", Vector3f(0.5f, 0.65f, 0.0f));
    text.SetAnchor(4);
    text.SetAlignment(1);
    text.SetPixelOffset(Vector2f(0.3f, 0.0f));
    // Four letters of advance 6 make 24 pixels, and one line is 12 high. The anchor point is 0.5 *
    // 800 + 0.3 = 400.3 across, which snaps to 400, and 0.65 * 600 = 390 up.
    const Rectf rect = text.GetScreenRect(Rectf{0.0f, 0.0f, 800.0f, 600.0f});
    EXPECT_FLOAT_EQ(rect.width, 24.0f);
    EXPECT_FLOAT_EQ(rect.height, 12.0f);
    EXPECT_FLOAT_EQ(rect.x + rect.width / 2.0f, 400.0f);
    EXPECT_FLOAT_EQ(rect.y + rect.height / 2.0f, 390.0f);
}

TEST_F(GUITextTest, EmptyTextHasNoRectangle)
{
    GUIText& text = MakeText("", Vector3f(0.5f, 0.5f, 0.0f));
    EXPECT_EQ(text.GetScreenRect(Rectf{0.0f, 0.0f, 800.0f, 600.0f}).width, 0.0f);
    // Empty text returns before a mesh generator is made, so none is left in the cache.
    EXPECT_EQ(GetTextMeshGeneratorCount(), 0u);
}

TEST_F(GUITextTest, ResetRestoresTheLayoutDefaults)
{
    GUIText& text = MakeText("x", Vector3f(0.0f, 0.0f, 0.0f));
    // Each value set here differs from its default, so a Reset that skipped one would show.
    text.SetTabSize(9.0f);
    text.SetPixelCorrect(false);
    text.SetAnchor(5);
    text.Reset();
    EXPECT_EQ(text.GetTabSize(), 4.0f);
    EXPECT_TRUE(text.GetPixelCorrect());
    EXPECT_EQ(text.GetAnchor(), 0);
    EXPECT_EQ(text.GetLineSpacing(), 1.0f);
}

// The element's material has no shader of its own: it draws with the error
// shader's one pass on the recording device.
class GUITextDrawTest : public GUITextTest
{
protected:
    void SetUp() override
    {
        GUITextTest::SetUp();
        ShaderKeywords::Create();
        InitializeShaderTags();
        Shader& shader = Produce<Shader>();
        shader.SetScriptText("Shader \"Hidden/Error\" { SubShader { Pass { Program \"vp\" { SubProgram \"gles3 \" "
                             "{ \"error-vp\" } } Program \"fp\" { SubProgram \"gles3 \" { \"error-fp\" } } } } }");
        GetBuiltinResourceManager().RegisterResource(ClassID::Shader, "Internal-ErrorShader.shader",
                                                     shader.GetInstanceID());
        GetBuiltinResourceManager().SetAllowLoadingAll(true);
        // The error shader is looked up by name, so this call has to follow both the registration
        // and the permission to load.
        Shader::GetErrorShader();
    }
    void TearDown() override
    {
        // Pending shader changes and the default shader are dealt with while the objects still
        // exist; the tags and keywords go last, in the reverse of their creation.
        Shader::ProcessPendingShaderChanges();
        Shader::UnloadDefaultShader();
        GetBuiltinResourceManager().UnloadAll();
        GUITextTest::TearDown();
        DestroyGlobalShaderState();
        DestroyShaderTags();
        ShaderKeywords::Destroy();
    }

    ScopedGraphicsCaps caps;
    ShaderTestDevice device;
};

TEST_F(GUITextDrawTest, EveryMaterialTagSubMeshIsDrawn)
{
    GUIText& text = MakeText("a<material=1>b</material><material=2>c</material>", Vector3f(0.5f, 0.5f, 0.0f));
    text.Draw(Rectf{0.0f, 0.0f, 800.0f, 600.0f});
    // The untagged letter and the two tagged ones fall into three sub-meshes. Each holds one quad,
    // which is two triangles or 6 indices.
    ASSERT_EQ(device.draws.size(), 3u);
    std::set<int32_t> starts;
    for (const RecordedDraw& draw : device.draws)
    {
        ASSERT_EQ(draw.ranges.size(), 1u);
        EXPECT_EQ(draw.ranges[0].indexCount, 6) << "one letter's quad";
        // Equal counts alone would also pass if one sub-mesh were drawn three times; three
        // different start offsets rule that out.
        starts.insert(draw.ranges[0].firstIndexByte);
    }
    EXPECT_EQ(starts.size(), 3u) << "each sub-mesh's own indices";
}
} // namespace
