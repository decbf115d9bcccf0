// The screen fader against colours and durations no caller should pass and
// against its object destroyed in the middle of a fade: whatever came
// before, the next sound fade shows its target and the frames go on.
#include "Runtime/GUI/GUIClassList.h"
#include "Runtime/GUI/GUIInternalCallList.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "Runtime/Textures/TextureClasses.h"
#include "Runtime/Textures/TextureInternalCallList.h"
#include "game/hud/ScreenFader.h"
#include "scriptapi/GameObject.h"
#include "tests/game/data/Frames/GameFrameFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
using Game::ScreenFader;
using OrvexEngine::Color;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

class FaderHostileTest : public GameFrameTest
{
protected:
    void SetUp() override
    {
        RegisterShaderClasses();
        RegisterTextureClasses();
        RegisterGUIClasses();
        GameFrameTest::SetUp();
        RegisterTextureInternalCalls();
        RegisterGUIInternalCalls();
    }

    void Run(double seconds)
    {
        for (double gone = 0.0; gone < seconds - 1e-9; gone += 0.05)
            Frame(0.05);
    }

    static bool Finite(Color color)
    {
        return std::isfinite(color.r) && std::isfinite(color.g) && std::isfinite(color.b) && std::isfinite(color.a);
    }
};

// A colour out of range or not a number is shown as the nearest colour the
// overlay can show, so it neither spins for ever nor poisons later fades.
TEST_F(FaderHostileTest, AColourOutsideTheOverlaysRangeIsShownInRangeAndLaterFadesReachTheirTarget)
{
    struct Case
    {
        const char* name;
        Color target;
        Color shown;
    };
    const Case cases[] = {
        {"not a number", Color(kNaN, kNaN, kNaN, kNaN), Color(0.0f, 0.0f, 0.0f, 0.0f)},
        {"infinite", Color(kInfinity, -kInfinity, kInfinity, kInfinity), Color(1.0f, 0.0f, 1.0f, 1.0f)},
        {"past the ends", Color(-2.0f, 3.0f, 0.5f, 7.0f), Color(0.0f, 1.0f, 0.5f, 1.0f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScreenFader::FadeTo(c.target, 0.5f);
        Run(1.0);
        EXPECT_TRUE(Finite(ScreenFader::GetColor()));
        EXPECT_EQ(ScreenFader::GetColor(), c.shown);

        ScreenFader::FadeToBlack(0.5f);
        Run(1.0);
        EXPECT_EQ(ScreenFader::GetColor(), Color(0.0f, 0.0f, 0.0f, 1.0f));
        ScreenFader::FadeToClear(0.0f);
        EXPECT_EQ(ScreenFader::GetColor(), Color(0.0f, 0.0f, 0.0f, 0.0f));
        EXPECT_TRUE(ScreenFader::get_Instance()->parked);
    }
}

TEST_F(FaderHostileTest, DurationsWithoutAnEndOrBelowZeroNeitherBreakTheOverlayNorTheNextFade)
{
    ScreenFader::FadeToBlack(-1.0f);
    EXPECT_EQ(ScreenFader::GetColor(), Color(0.0f, 0.0f, 0.0f, 1.0f));
    ScreenFader::FadeToClear(kNaN);
    EXPECT_EQ(ScreenFader::GetColor(), Color(0.0f, 0.0f, 0.0f, 0.0f));

    // An endless fade stands still until a later one takes over.
    ScreenFader::FadeToBlack(kInfinity);
    Run(1.0);
    EXPECT_EQ(ScreenFader::GetColor(), Color(0.0f, 0.0f, 0.0f, 0.0f));
    ScreenFader::FadeToBlack(0.5f);
    Run(1.0);
    EXPECT_EQ(ScreenFader::GetColor(), Color(0.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(FaderHostileTest, AFaderDestroyedMidFadeIsMadeAfreshByTheNextFade)
{
    ScreenFader::FadeToBlack(1.0f);
    Run(0.5);
    const brisol::Ref<ScreenFader> first = ScreenFader::get_Instance();
    OrvexEngine::Object::DestroyImmediate(brisol::Ref<OrvexEngine::Object>(first->get_gameObject().Get()));
    Run(0.5);

    ScreenFader::FadeToBlack(1.0f);
    EXPECT_NE(ScreenFader::get_Instance().Get(), first.Get());
    Run(1.05);
    EXPECT_EQ(ScreenFader::GetColor(), Color(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(MessagesOfType(kLogTypeException), std::vector<std::string>());
}
} // namespace
