#include "Runtime/BaseClasses/AddComponent.h"
#include "Runtime/PlatformEntry/ScreenManagerIPhone.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Text/GUIText.h"
#include "tests/Runtime/Text/TextMeshFixture.h"

#include <gtest/gtest.h>

namespace
{
class GUITextTest : public TextMeshTest
{
protected:
    void SetUp() override
    {
        TextMeshTest::SetUp();
        CreateScreenManager();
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
    EXPECT_EQ(GetTextMeshGeneratorCount(), 0u);
}

TEST_F(GUITextTest, ResetRestoresTheLayoutDefaults)
{
    GUIText& text = MakeText("x", Vector3f(0.0f, 0.0f, 0.0f));
    text.SetTabSize(9.0f);
    text.SetPixelCorrect(false);
    text.SetAnchor(5);
    text.Reset();
    EXPECT_EQ(text.GetTabSize(), 4.0f);
    EXPECT_TRUE(text.GetPixelCorrect());
    EXPECT_EQ(text.GetAnchor(), 0);
    EXPECT_EQ(text.GetLineSpacing(), 1.0f);
}
} // namespace
