/*
 * Checks which GUIStyleState a GUIStyle picks for a mix of hover, active, on and focus, and how
 * float colours become bytes. The suite sets up the object tables and classes once; each test gets
 * a fresh texture, which Give assigns to states so that they qualify, and the choice is watched as
 * it moves. The GUI's enabled flag is shared state, so it is set to 1 before and after each test.
 */
#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/TextureClasses.h"

#include <gtest/gtest.h>

namespace
{

// Which of the eight states a style draws with: only states with a texture
// that exists are chosen.
class StyleStateTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        InitializeObjectTables();
        RegisterEngineClasses();
        RegisterTextureClasses();
        BuildClassDerivationMatrix();
    }
    static void TearDownTestSuite() { CleanupObjectTables(); }

    void SetUp() override
    {
        texture = Object::Produce(ClassID::Texture2D, 0, kMemBaseObject, kCreateObjectDefault);
        GetGUIState(0).enabled = 1;
    }
    void TearDown() override
    {
        DeleteObjectUnderLock(texture);
        GetGUIState(0).enabled = 1;
    }

    void Give(GUIStyleState& state) { state.m_Background.instanceID = texture->GetInstanceID(); }

    // Returns the chosen state by reference, so tests compare addresses with the style's members
    // to tell which one it is.
    const GUIStyleState& Chosen(bool hover, bool active, bool on, bool focus)
    {
        return style.GetStyleState(GetGUIState(0), hover, active, on, focus);
    }

    Object* texture = nullptr;
    GUIStyle style;
};

TEST_F(StyleStateTest, AStateWithoutABackgroundIsNeverChosen)
{
    EXPECT_EQ(&Chosen(true, true, false, true), &style.m_Normal);
    Give(style.m_Hover);
    EXPECT_EQ(&Chosen(true, true, false, false), &style.m_Hover);
    Give(style.m_Active);
    // Hover and active both have a background now, and active wins.
    EXPECT_EQ(&Chosen(true, true, false, false), &style.m_Active);
    // Focus without its own look shows the hover look, hovered or not.
    EXPECT_EQ(&Chosen(false, false, false, true), &style.m_Hover);
    Give(style.m_Focused);
    EXPECT_EQ(&Chosen(false, false, false, true), &style.m_Focused);
}

TEST_F(StyleStateTest, AnOnControlFallsBackToOnNormalThenNormal)
{
    EXPECT_EQ(&Chosen(true, false, true, false), &style.m_Normal);
    Give(style.m_OnNormal);
    EXPECT_EQ(&Chosen(true, false, true, false), &style.m_OnNormal);
    Give(style.m_OnHover);
    EXPECT_EQ(&Chosen(true, false, true, false), &style.m_OnHover);
}

TEST_F(StyleStateTest, ADisabledGUIDrawsTheNormalLook)
{
    Give(style.m_Hover);
    Give(style.m_Active);
    Give(style.m_OnNormal);
    Give(style.m_OnHover);
    GetGUIState(0).enabled = 0;
    EXPECT_EQ(&Chosen(true, true, false, false), &style.m_Normal);
    // Disabling drops hover and active but keeps the on side.
    EXPECT_EQ(&Chosen(true, true, true, false), &style.m_OnNormal);
}

TEST_F(StyleStateTest, ColoursConvertRoundingAndClamping)
{
    // Scaled by 255, 0.5 gives 127.5 and rounds up to 128, and 0.998 gives 254.49 and rounds down
    // to 254; -0.5 and 1.5 are clamped to 0 and 255.
    const ColorRGBA32 color = GUIColorTo32(ColorRGBAf(-0.5f, 0.5f, 1.5f, 0.998f));
    EXPECT_EQ(color.r, 0);
    EXPECT_EQ(color.g, 128);
    EXPECT_EQ(color.b, 255);
    EXPECT_EQ(color.a, 254);
}

} // namespace
