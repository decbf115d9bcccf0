/*
 * Checks a component that fades a material property in and out over time, recolours the material
 * and can replace it, together with a small component that dresses two targets in one material.
 * FadeIn and FadeOut set a flag and the frames that follow move the value, so a test starts a
 * fade, lets frames pass and reads value and flags. The fader changes its renderer's own copy of
 * the material, which is why colours are read through the renderer.
 */
#include "game/objects/MaterialFader.h"
#include "scriptapi/Time.h"
#include "tests/game/objects/MaterialFrameFixture.h"

#include <gtest/gtest.h>

namespace
{
using Game::MaterialFader;
using OrvexEngine::Color;

constexpr double kFrame = 1.0 / 60.0;

class MaterialFaderTest : public MaterialFrameTest
{
protected:
    // The renderer gets its material before the fader is added, and the frame lets the fader start
    // and save the colour it finds. Each call builds a new model and points the renderer member at
    // it, so cases in a loop do not affect one another.
    Ref<MaterialFader> FaderWith(const char* shader)
    {
        Ref<OrvexEngine::GameObject> model = Make("Model");
        renderer = RendererOn(model, NewMaterial("Skin", shader));
        Ref<MaterialFader> fader = model->AddComponent<MaterialFader>();
        Frame(kFrame);
        return fader;
    }

    // Frames until the fade ends; the values after each frame.
    std::vector<float> RunFade(MaterialFader& fader)
    {
        // The cap of 200 frames, over 3 s, keeps a fade that does not end from hanging the test;
        // the fades run here last 0.5 s at most.
        std::vector<float> values;
        while ((fader.FadingIn || fader.FadingOut) && values.size() < 200)
        {
            Frame(kFrame);
            values.push_back(fader.GetFadeValue());
        }
        return values;
    }

    Ref<OrvexEngine::MeshRenderer> renderer;
};

TEST_F(MaterialFaderTest, AFadeInRisesBySteadyStepsAndStopsExactlyAtItsTarget)
{
    // The duration is for the full range from 0 to 1, not for the way to the target. A fade to 0.4
    // uses the same step as a fade to 1 and so ends after about 0.2 s.
    const float cases[] = {1.0f, 0.4f};
    for (const float target : cases)
    {
        Ref<MaterialFader> fader = FaderWith(kFadeShader);
        fader->FadeIn(0.5f, target);
        EXPECT_FLOAT_EQ(fader->GetFadeValue(), 0.0f);
        const std::vector<float> values = RunFade(*fader);
        ASSERT_GE(values.size(), 3u) << target;
        // 1/30 a frame at 60 frames a second, up to the first frame past the
        // target, which is set to the target itself.
        const float step = OrvexEngine::Time::get_deltaTime() / 0.5f;
        // The last difference is left out, because the final value is cut to the target and its
        // step may be shorter.
        for (size_t i = 1; i + 1 < values.size(); ++i)
            EXPECT_NEAR(values[i] - values[i - 1], step, 1e-5f) << target;
        // The value before the last had not passed the target, and one more full step would reach
        // it, so the fade ran neither a frame too long nor a frame too short.
        EXPECT_LE(values[values.size() - 2], target);
        EXPECT_GT(values[values.size() - 2] + step, target - 1e-6f);
        EXPECT_EQ(values.back(), target);
        EXPECT_FALSE(fader->FadingIn);
    }
}

TEST_F(MaterialFaderTest, AFadeOutEndsAtZeroAndANewFadeReplacesTheOppositeOne)
{
    Ref<MaterialFader> fader = FaderWith(kFadeShader);
    // The fade-out starts from the value it finds, here 0.5, and not from 1.
    fader->SetFadeValue(0.5f);
    fader->FadeOut(0.5f);
    Frame(kFrame);
    const float falling = fader->GetFadeValue();
    EXPECT_LT(falling, 0.5f);
    // Started while the fade-out is still running, so it has to clear the other flag as well as
    // set its own.
    fader->FadeIn(0.5f, 1.0f);
    EXPECT_FALSE(fader->FadingOut) << "both flags set would freeze the value";
    Frame(kFrame);
    EXPECT_GT(fader->GetFadeValue(), 0.0f);
    fader->FadeOut(0.5f);
    EXPECT_FALSE(fader->FadingIn);
    RunFade(*fader);
    EXPECT_EQ(fader->GetFadeValue(), 0.0f);
}

// A fade of no time (or less) ends on its first frame at its end value,
// even on a paused frame: the frame over the duration would be no number
// there, and a negative duration runs away from the end for good.
TEST_F(MaterialFaderTest, AFadeWithoutDurationEndsAtOnceEvenOnAPausedFrame)
{
    struct Case
    {
        bool in;
        float duration;
        float target;
        bool paused;
    };
    // For a fade-out the target is just the expected end, 0. The fade-in to 0.4 shows that a fade
    // without duration ends at its target and not at 1.
    const Case cases[] = {{true, 0.0f, 1.0f, true}, {true, 0.0f, 0.4f, false}, {true, -1.0f, 1.0f, false},
                          {false, 0.0f, 0.0f, true}, {false, -1.0f, 0.0f, false}};
    for (const Case& c : cases)
    {
        Ref<MaterialFader> fader = FaderWith(kFadeShader);
        // 0.5 is no case's end value, so a fade that did nothing would be noticed.
        fader->SetFadeValue(0.5f);
        if (c.in)
            fader->FadeIn(c.duration, c.target);
        else
            fader->FadeOut(c.duration);
        // The time scale is global. It goes back to 1 right after the frame and before the checks,
        // so later cases and tests do not run paused.
        OrvexEngine::Time::set_timeScale(c.paused ? 0.0f : 1.0f);
        Frame(kFrame);
        OrvexEngine::Time::set_timeScale(1.0f);
        EXPECT_FALSE(fader->FadingIn || fader->FadingOut) << c.in << " " << c.duration << " " << c.paused;
        EXPECT_EQ(fader->GetFadeValue(), c.target) << c.in << " " << c.duration << " " << c.paused;
    }
}

TEST_F(MaterialFaderTest, OnAMaterialWithoutTheFadePropertyEitherFadeEndsAtOnce)
{
    Ref<MaterialFader> fader = FaderWith(kPlainShader);
    // The value cannot climb without the property, so waiting for it to pass the target would go
    // on for ever. The fade has to end on its first frame.
    fader->FadeIn(0.5f, 0.0f);
    Frame(kFrame);
    EXPECT_FALSE(fader->FadingIn) << "a fade-in toward a value that always reads 0";
    fader->FadeOut(0.5f);
    Frame(kFrame);
    EXPECT_FALSE(fader->FadingOut);
    fader->SetWhite();
    EXPECT_FLOAT_EQ(fader->GetFadeValue(), 0.0f);
}

TEST_F(MaterialFaderTest, TheColourTurnsBlackWithFullAlphaWhiteAndBackToTheColourAtStart)
{
    Ref<MaterialFader> fader = FaderWith(kFadeShader);
    const auto colour = [&] { return renderer->get_material()->GetColor(Text(MaterialFader::kColourProperty)); };
    // These are the defaults from the fade shader's text. The alpha of 0.75 differs from the 1
    // that black and white set, so the last check also proves that alpha is restored.
    EXPECT_EQ(fader->SavedColour, Color(0.5f, 0.25f, 1.0f, 0.75f));
    fader->SetBlack();
    EXPECT_EQ(colour(), Color(0, 0, 0, 1));
    fader->SetWhite();
    EXPECT_EQ(colour(), Color(1, 1, 1, 1));
    fader->RestoreColour();
    EXPECT_EQ(colour(), Color(0.5f, 0.25f, 1.0f, 0.75f));
}

TEST_F(MaterialFaderTest, TheFaderWorksOnItsOwnCopyOfASharedMaterial)
{
    // Two renderers use this material. If the fader wrote 0.7 into it directly, the other object
    // would fade too.
    Ref<OrvexEngine::Material> shared = NewMaterial("Shared", kFadeShader);
    Ref<OrvexEngine::GameObject> model = Make("Model");
    RendererOn(model, shared);
    RendererOn(Make("Other"), shared);
    Ref<MaterialFader> fader = model->AddComponent<MaterialFader>();
    Frame(kFrame);
    fader->SetFadeValue(0.7f);
    EXPECT_FLOAT_EQ(shared->GetFloat(Text(MaterialFader::kFadeProperty)), 0.0f);
}

TEST_F(MaterialFaderTest, AReplacementNeedsARendererAndTheApplierDressesBothTargets)
{
    Ref<MaterialFader> bare = Make("Bare")->AddComponent<MaterialFader>();
    Frame(kFrame);
    // Clears what set-up may have logged, so that the one line counted next comes from the call
    // itself.
    m_Log.Take();
    bare->ApplyReplacementMaterial();
    EXPECT_EQ(m_Log.Take().size(), 1u) << "one error for the missing renderer";

    Ref<MaterialFader> fader = FaderWith(kFadeShader);
    fader->ReplacementMaterial = NewMaterial("Ghost");
    fader->ApplyReplacementMaterial();
    // The replacement itself is put on the renderer, not a copy, so the two pointers are equal.
    EXPECT_EQ(renderer->get_sharedMaterial().Get(), fader->ReplacementMaterial.Get());

    Ref<Game::MaterialApplier> applier = Make("Applier")->AddComponent<Game::MaterialApplier>();
    Ref<OrvexEngine::GameObject> a = Make("A");
    Ref<OrvexEngine::GameObject> b = Make("B");
    RendererOn(a, NewMaterial("OldA"));
    RendererOn(b, NewMaterial("OldB"));
    applier->Material = NewMaterial("Dress");
    // Material and targets are set before the frame in which the applier does its work.
    applier->TargetA = a;
    applier->TargetB = b;
    Frame(kFrame);
    // Checks just the start of the name, since a renderer's own copy may carry a suffix. rfind
    // from position 0 returns 0 only for a name that begins with the text.
    EXPECT_EQ(a->GetComponent<OrvexEngine::Renderer>()->get_material()->get_name()->ToUTF8().rfind("Dress", 0), 0u);
    EXPECT_EQ(b->GetComponent<OrvexEngine::Renderer>()->get_material()->get_name()->ToUTF8().rfind("Dress", 0), 0u);
}
} // namespace
