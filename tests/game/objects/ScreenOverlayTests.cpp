#include "game/objects/ScreenOverlay.h"
#include "tests/game/objects/MaterialFrameFixture.h"

#include <gtest/gtest.h>

namespace
{
using Game::ScreenOverlay;
using OrvexEngine::Color;

constexpr double kFrame = 1.0 / 60.0;

class ScreenOverlayTest : public MaterialFrameTest
{
protected:
    Ref<ScreenOverlay> OverlayWith(const char* shader)
    {
        Ref<OrvexEngine::GameObject> sheet = Make("Overlay");
        sheetMaterial = NewMaterial("Sheet", shader);
        renderer = RendererOn(sheet, sheetMaterial);
        Ref<ScreenOverlay> overlay = sheet->AddComponent<ScreenOverlay>();
        Frame(kFrame);
        return overlay;
    }

    float FadeValue() { return renderer->get_material()->GetFloat(Text(ScreenOverlay::kFadeProperty)); }
    Color Colour() { return renderer->get_material()->GetColor(Text(ScreenOverlay::kColourProperty)); }

    // Frames until neither fade runs (at most five seconds).
    int RunFade(ScreenOverlay& overlay)
    {
        int frames = 0;
        while ((overlay.FadingIn || overlay.FadingOut) && frames < 300)
        {
            Frame(kFrame);
            ++frames;
        }
        return frames;
    }

    Ref<OrvexEngine::Material> sheetMaterial;
    Ref<OrvexEngine::MeshRenderer> renderer;
};

// The tunnel's flash: white, a fade up to full over half a second, then a
// fade-out over a second and a half; the fog boxes' black sheet and its
// return to the colour the sheet woke with.
TEST_F(ScreenOverlayTest, TheSheetFadesUpToItsTargetAndOutAgainInTheirTimes)
{
    Ref<ScreenOverlay> overlay = OverlayWith(kFadeShader);
    overlay->SetWhite();
    EXPECT_EQ(Colour(), Color(1, 1, 1, 1));
    overlay->FadeIn(0.5f, 1.0f);
    const int in = RunFade(*overlay);
    EXPECT_NEAR(in, 30, 1);
    EXPECT_EQ(FadeValue(), 1.0f);
    overlay->FadeOut(1.5f);
    const int out = RunFade(*overlay);
    EXPECT_NEAR(out, 90, 1);
    EXPECT_EQ(FadeValue(), 0.0f);

    overlay->SetBlack();
    EXPECT_EQ(Colour(), Color(0, 0, 0, 1));
    overlay->RestoreColour();
    EXPECT_EQ(Colour(), Color(0.5f, 0.25f, 1.0f, 0.75f));
    overlay->SetFadeValue(0.3f);
    EXPECT_FLOAT_EQ(FadeValue(), 0.3f);
}

// Restoring gives the renderer the material it woke with: the faded and
// coloured copy goes, the shared material itself was never touched.
TEST_F(ScreenOverlayTest, RestoringTheMaterialDropsTheFadedCopy)
{
    Ref<ScreenOverlay> overlay = OverlayWith(kFadeShader);
    overlay->SetBlack();
    overlay->SetFadeValue(0.8f);
    EXPECT_NE(renderer->get_sharedMaterial().Get(), sheetMaterial.Get());
    overlay->RestoreMaterial();
    EXPECT_EQ(renderer->get_sharedMaterial().Get(), sheetMaterial.Get());
    EXPECT_FLOAT_EQ(sheetMaterial->GetFloat(Text(ScreenOverlay::kFadeProperty)), 0.0f);
    EXPECT_EQ(sheetMaterial->GetColor(Text(ScreenOverlay::kColourProperty)), Color(0.5f, 0.25f, 1.0f, 0.75f));
}

// A sheet whose material lacks the properties, or that has no renderer,
// changes nothing and ends its fades at once.
TEST_F(ScreenOverlayTest, WithoutThePropertiesOrARendererNothingChanges)
{
    Ref<ScreenOverlay> plain = OverlayWith(kPlainShader);
    plain->SetWhite();
    plain->SetFadeValue(0.5f);
    plain->FadeIn(0.5f, 1.0f);
    EXPECT_EQ(RunFade(*plain), 1);
    EXPECT_FALSE(renderer->get_material()->HasProperty(Text(ScreenOverlay::kFadeProperty)));
    plain->RestoreMaterial();
    EXPECT_EQ(renderer->get_sharedMaterial().Get(), sheetMaterial.Get());

    Ref<ScreenOverlay> bare = Make("Bare")->AddComponent<ScreenOverlay>();
    Frame(kFrame);
    bare->RestoreMaterial();
    bare->SetBlack();
    bare->FadeOut(0.5f);
    EXPECT_EQ(RunFade(*bare), 1);
    EXPECT_TRUE(bare->StoredMaterial.IsNull());
}
} // namespace
