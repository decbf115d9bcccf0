// The screen overlay the runner finds under the run's start-area parent:
// the tunnel's white flash and fade-out, the fog boxes' haze, clear air,
// dark sheet and return, and the set-up that puts it back.

#include "tests/game/gameplay/Frames/HazardFrameFixture.h"

#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "game/objects/ScreenOverlay.h"
#include "scriptapi/Material.h"
#include "tests/support/ShaderTestDevice.h"

#include <gtest/gtest.h>

namespace
{
using Game::ScreenOverlay;
using OrvexEngine::Color;

constexpr char kSheetShader[] =
    "Shader \"Test/Sheet\" { Properties { _Color (\"Color\", Color) = (0.2, 0.4, 0.6, 1) "
    "_Fade (\"Fade\", Float) = 0 } SubShader { Pass { "
    "Program \"vp\" { SubProgram \"gles3 \" { \"sheet-vp\" } } "
    "Program \"fp\" { SubProgram \"gles3 \" { \"sheet-fp\" } } } } }";
const Color kSheetColour(0.2f, 0.4f, 0.6f, 1.0f);

class RunnerOverlayTest : public HazardFrameTest
{
protected:
    void SetUp() override
    {
        HazardFrameTest::SetUp();
        SetGfxDevice(&m_ShaderDevice);
        ShaderKeywords::Create();
        InitializeShaderTags();
        // The start-area parent holds the environment's start prefab, whose
        // child is the overlay sheet.
        const brisol::Ref<OrvexEngine::GameObject> parent = Make("StartAreaParent");
        const brisol::Ref<OrvexEngine::GameObject> start = Make("Start");
        const brisol::Ref<OrvexEngine::GameObject> sheet = Make("Overlay");
        start->get_transform()->set_parent(parent->get_transform());
        sheet->get_transform()->set_parent(start->get_transform());
        sheetMaterial = brisol::New<OrvexEngine::Material>(Text(kSheetShader));
        renderer = sheet->AddComponent<OrvexEngine::MeshRenderer>();
        renderer->set_sharedMaterial(sheetMaterial);
        overlay = sheet->AddComponent<ScreenOverlay>();
        run.startAreaParent = parent->get_transform();
        runner->minimumSpeed = 1.0f;
        StartOn(track[0], 12.0f);
        Step();
    }

    void TearDown() override
    {
        overlay = nullptr;
        renderer = nullptr;
        sheetMaterial = nullptr;
        Shader::ProcessPendingShaderChanges();
        HazardFrameTest::TearDown();
        DestroyGlobalShaderState();
        DestroyShaderTags();
        ShaderKeywords::Destroy();
    }

    float Fade() { return renderer->get_material()->GetFloat(Text(ScreenOverlay::kFadeProperty)); }
    Color Colour() { return renderer->get_material()->GetColor(Text(ScreenOverlay::kColourProperty)); }

    FixtureTrack track{40, 40.0f, 8};
    ShaderTestDevice m_ShaderDevice;
    brisol::Ref<OrvexEngine::Material> sheetMaterial;
    brisol::Ref<OrvexEngine::MeshRenderer> renderer;
    brisol::Ref<ScreenOverlay> overlay;
};

TEST_F(RunnerOverlayTest, TheRunnerFindsTheOverlayUnderTheStartAreaParentOnly)
{
    EXPECT_EQ(runner->GetOverlay().Get(), overlay.Get());
    run.startAreaParent = nullptr;
    EXPECT_TRUE(runner->GetOverlay().IsNull());
    m_Log.Take();
    runner->StartTunnelFogFadeOut();
    EXPECT_EQ(runner->fogDirection, -1) << "the fog fades without an overlay";
    EXPECT_EQ(runner->fogFadeOutTime, 1.3f);
}

// The tunnel turns the sheet white and fades it up to full in half a
// second; the tunnel's end fades it out again over a second and a half.
TEST_F(RunnerOverlayTest, TheTunnelFlashesTheSheetWhiteAndItsEndFadesItOut)
{
    overlay->SetBlack();
    track[1]->id = 281;
    int frames = 0;
    while (runner->CurrentPiece != track[1] && frames++ < 600)
        Step();
    ASSERT_EQ(runner->CurrentPiece, track[1]);
    Step();
    EXPECT_EQ(Colour(), Color(1, 1, 1, 1));
    EXPECT_TRUE(overlay->FadingIn);
    Step(14);
    EXPECT_NEAR(Fade(), 0.5f, 0.05f);
    Step(20);
    EXPECT_EQ(Fade(), 1.0f);
    EXPECT_FALSE(overlay->FadingIn);

    // Off the tunnel piece, or its fog would start again once faded.
    track[1]->id = 1;
    runner->StartTunnelFogFadeOut();
    Step(45);
    EXPECT_NEAR(Fade(), 0.5f, 0.05f);
    Step(50);
    EXPECT_EQ(Fade(), 0.0f);
    EXPECT_FALSE(overlay->FadingOut);
}

// Each fog box's look: the haze's light sheet, clear air's none, the dark
// box's black sheet fading up in half a second, and the restoring box's
// own colour fading out in as long. A box of no fog tag leaves it alone.
TEST_F(RunnerOverlayTest, TheFogBoxesSetTheSheetsFadeAndColour)
{
    struct Case
    {
        const char* tag;
        float fadeAfterASecond;
        Color colour;
    };
    const Case cases[] = {{Game::kFogTags[0], 0.3f, kSheetColour},
                          {Game::kFogTags[1], 0.0f, kSheetColour},
                          {Game::kFogTags[2], 1.0f, Color(0, 0, 0, 1)},
                          {Game::kFogTags[3], 0.0f, kSheetColour},
                          {kPlainTag, 0.6f, kSheetColour}};
    for (const Case& c : cases)
    {
        overlay->RestoreColour();
        overlay->SetFadeValue(0.6f);
        Touch(0, c.tag);
        Step(60);
        EXPECT_FLOAT_EQ(Fade(), c.fadeAfterASecond) << c.tag;
        EXPECT_EQ(Colour(), c.colour) << c.tag;
    }
    // The restoring box fades from wherever the dark one left the sheet.
    Touch(0, Game::kFogTags[2]);
    Step(15);
    Touch(0, Game::kFogTags[3]);
    EXPECT_EQ(Colour(), kSheetColour);
    Step();
    EXPECT_GT(Fade(), 0.4f);
    EXPECT_TRUE(overlay->FadingOut);
}

// The runner's set-up gives the sheet its own material back, unfaded: the
// blackened copy is gone (the fade then works on a fresh copy of its own).
TEST_F(RunnerOverlayTest, SetUpRestoresTheSheetsMaterial)
{
    overlay->SetBlack();
    overlay->SetFadeValue(0.9f);
    const brisol::Ref<OrvexEngine::Material> darkened = renderer->get_sharedMaterial();
    ASSERT_NE(darkened.Get(), sheetMaterial.Get());
    runner->Setup();
    EXPECT_NE(renderer->get_sharedMaterial().Get(), darkened.Get());
    EXPECT_EQ(Fade(), 0.0f);
    EXPECT_EQ(Colour(), kSheetColour);
}
} // namespace
