/*
 * Steps the player frame by frame and compares what a forward mover and a screen fader show with
 * the time that has passed. The mover is held against game time summed over the frames, the fader
 * against real time, since a fade must finish while the game is paused. The fader is reached
 * through static calls, so the fades started within one test act on one shared overlay and a later
 * fade starts from what the earlier one left. The time scale is just as global, and the fixture's
 * teardown puts it back to 1.
 */
#include "Runtime/GUI/GUIClassList.h"
#include "Runtime/GUI/GUIInternalCallList.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "Runtime/Textures/TextureClasses.h"
#include "Runtime/Textures/TextureInternalCallList.h"
#include "game/hud/ForwardMover.h"
#include "game/hud/ScreenFader.h"
#include "scriptapi/GUITexture.h"
#include "scriptapi/Time.h"
#include "scriptapi/Transform.h"
#include "tests/game/data/Frames/GameFrameFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using Game::ScreenFader;
using OrvexEngine::Color;
using OrvexEngine::Vector3;

class RunComponentsTest : public GameFrameTest
{
protected:
    // The fader's overlay is a GUI texture over a texture of its own.
    void SetUp() override
    {
        // The base set-up runs between the class registrations and the internal calls; keep that
        // order when adding a module.
        RegisterShaderClasses();
        RegisterTextureClasses();
        RegisterGUIClasses();
        GameFrameTest::SetUp();
        RegisterTextureInternalCalls();
        RegisterGUIInternalCalls();
    }

    void TearDown() override
    {
        // The paused fade test ends with the scale at 0. Teardown runs even when an ASSERT leaves
        // a test early, so the reset belongs here and not at the end of a test.
        OrvexEngine::Time::set_timeScale(1.0f);
        GameFrameTest::TearDown();
    }

    // Steps frames of `step` seconds of real time until `seconds` have gone.
    void Run(double seconds, double step = 0.05)
    {
        // Sums of 0.05 are inexact and can land just under the goal, which would cost an extra
        // frame; the 1e-9 absorbs that. Run(0.3) steps six frames. A time that is no multiple of
        // the step is overshot, not cut short.
        for (double gone = 0.0; gone < seconds - 1e-9; gone += step)
            Frame(step);
    }

    static float Alpha() { return ScreenFader::GetColor().a; }
    static Vector3 FaderPosition() { return ScreenFader::get_Instance()->get_transform()->get_position(); }
};

// ---- forward mover -----------------------------------------------------

TEST_F(RunComponentsTest, TheMoverGoesAlongWorldForwardInScaledTimeWhicheverWayItFaces)
{
    struct Case
    {
        const char* name;
        float speed;
        float timeScale;
        Vector3 facing;
    };
    const Case cases[] = {
        {"default speed", 10.0f, 1.0f, Vector3(0.0f, 0.0f, 0.0f)},
        {"paused", 10.0f, 0.0f, Vector3(0.0f, 0.0f, 0.0f)},
        {"turned right", 10.0f, 1.0f, Vector3(0.0f, 90.0f, 0.0f)},
        {"tipped over", 10.0f, 1.0f, Vector3(90.0f, 0.0f, 45.0f)},
        {"backwards", -4.0f, 0.5f, Vector3(0.0f, 0.0f, 0.0f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const brisol::Ref<OrvexEngine::GameObject> object = Make("Mover");
        object->get_transform()->set_eulerAngles(c.facing);
        object->get_transform()->set_position(Vector3(3.0f, 2.0f, 0.0f));
        const brisol::Ref<Game::ForwardMover> mover = object->AddComponent<Game::ForwardMover>();
        // The default is checked on the fresh component, before the case's own speed overwrites
        // it.
        EXPECT_EQ(mover->speed, 10.0f);
        mover->speed = c.speed;
        OrvexEngine::Time::set_timeScale(c.timeScale);
        // One frame passes before the start is read, so whatever the mover does in its first frame
        // stays out of the measurement.
        Frame(0.05);
        const Vector3 start = object->get_transform()->get_position();
        // The game time the frames gave, which the loop may cut short.
        float gameTime = 0.0f;
        for (int frame = 0; frame < 20; ++frame)
        {
            Frame(0.05);
            gameTime += OrvexEngine::Time::get_deltaTime();
        }
        // Twenty frames of 0.05 make one real second, so game time should come to the scale
        // itself: 1, 0.5 or, paused, 0. The wide tolerance leaves room for frames the loop
        // shortens.
        EXPECT_NEAR(gameTime, c.timeScale, 0.1f);
        const Vector3 position = object->get_transform()->get_position();
        EXPECT_NEAR(position.x, start.x, 1e-4f);
        EXPECT_NEAR(position.y, start.y, 1e-4f);
        // Distance is held against the summed game time, not the nominal second, so a shortened
        // frame does not fail it. Backwards gives about -4 * 0.5 = -2 along z, and the turned and
        // tipped cases still move along z alone.
        EXPECT_NEAR(position.z - start.z, c.speed * gameTime, 1e-3f);
        OrvexEngine::Object::DestroyImmediate(brisol::Ref<OrvexEngine::Object>(object.Get()));
    }
}

// ---- screen fader ------------------------------------------------------

TEST_F(RunComponentsTest, TheFaderIsMadeOnceStartsClearAndSurvivesInItsOwnObject)
{
    const brisol::Ref<ScreenFader> fader = ScreenFader::get_Instance();
    ASSERT_TRUE(fader);
    EXPECT_EQ(ScreenFader::get_Instance().Get(), fader.Get());
    EXPECT_EQ(ScreenFader::GetColor(), Color(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(fader->get_transform()->get_localScale(), Vector3(2.0f, 2.0f, 1.0f));
    // Clear from the start, yet not parked: an alpha of 0 does not by itself mean the overlay has
    // been moved away.
    EXPECT_FALSE(fader->parked);
    EXPECT_TRUE(fader->GetComponent<OrvexEngine::GUITexture>());
}

TEST_F(RunComponentsTest, APausedGameFadesToBlackInOneSecondOfRealTime)
{
    OrvexEngine::Time::set_timeScale(0.0f);
    ScreenFader::FadeToBlack(1.0f);
    float previous = Alpha();
    // Fifteen frames are 0.75 s of the one-second fade, so the alpha must lie strictly between 0.5
    // and 1. The 0.3 s that follow bring the total to 1.05 s, just past the end.
    for (int step = 0; step < 15; ++step)
    {
        Frame(0.05);
        EXPECT_GE(Alpha(), previous);
        previous = Alpha();
    }
    EXPECT_GT(Alpha(), 0.5f);
    EXPECT_LT(Alpha(), 1.0f);
    Run(0.3);
    EXPECT_EQ(ScreenFader::GetColor(), Color(0.0f, 0.0f, 0.0f, 1.0f));
}

// The newer fade starts from what is shown and the older one gives up at
// its next step: the alpha only falls from the moment of the switch.
TEST_F(RunComponentsTest, ASecondFadeTakesOverFromTheShownColourWithoutAJump)
{
    ScreenFader::FadeToBlack(1.0f);
    Run(0.5);
    const float reached = Alpha();
    // Without a visible alpha to fall from, the checks below would pass on an overlay that never
    // darkened.
    ASSERT_GT(reached, 0.3f);
    ScreenFader::FadeToClear(2.0f);
    EXPECT_EQ(Alpha(), reached);
    float previous = reached;
    // Fifty frames are 2.5 s, longer than the two-second fade. Were the older fade still stepping,
    // it would push the alpha up and break the falling order.
    for (int step = 0; step < 50; ++step)
    {
        Frame(0.05);
        EXPECT_LE(Alpha(), previous);
        previous = Alpha();
    }
    EXPECT_EQ(Alpha(), 0.0f);
}

TEST_F(RunComponentsTest, AClearOverlayIsParkedOutOfViewAndComesBackWhenItShowsAgain)
{
    ScreenFader::FadeToBlack(0.5f);
    Run(0.6);
    ScreenFader::FadeToClear(0.5f);
    // Until the alpha drops below the threshold the overlay has to stay at the origin; the step
    // that takes it below must also park it, as no frame runs between the loop and the checks.
    while (Alpha() >= ScreenFader::kParkAlpha)
    {
        EXPECT_EQ(FaderPosition(), Vector3(0.0f, 0.0f, 0.0f));
        Frame(0.05);
    }
    EXPECT_TRUE(ScreenFader::get_Instance()->parked);
    EXPECT_EQ(FaderPosition(), ScreenFader::kParkPosition);

    ScreenFader::FadeToBlack(1.0f);
    // Starting a fade does not move the overlay. The first step does, once the alpha is above the
    // threshold again.
    EXPECT_EQ(FaderPosition(), ScreenFader::kParkPosition);
    Frame(0.05);
    EXPECT_GT(Alpha(), ScreenFader::kParkAlpha);
    EXPECT_FALSE(ScreenFader::get_Instance()->parked);
    EXPECT_EQ(FaderPosition(), Vector3(0.0f, 0.0f, 0.0f));
}

// No time to fade over shows the target at once, never a NaN colour.
TEST_F(RunComponentsTest, AFadeWithNoDurationShowsItsTargetAtOnce)
{
    struct Case
    {
        const char* name;
        Color target;
        float duration;
        bool parked;
    };
    const Case cases[] = {
        {"black in no time", Color(0.0f, 0.0f, 0.0f, 1.0f), 0.0f, false},
        {"red in negative time", Color(1.0f, 0.0f, 0.0f, 0.6f), -1.0f, false},
        {"clear in no time", Color(0.0f, 0.0f, 0.0f, 0.0f), 0.0f, true},
        {"black in negative zero", Color(0.0f, 0.0f, 0.0f, 1.0f), -0.0f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScreenFader::FadeTo(c.target, c.duration);
        // Read before any frame has run, so the target has to be set inside the call itself.
        EXPECT_EQ(ScreenFader::GetColor(), c.target);
        Frame(0.05);
        const Color shown = ScreenFader::GetColor();
        EXPECT_FALSE(std::isnan(shown.r) || std::isnan(shown.a));
        EXPECT_EQ(shown, c.target);
        // Parking follows the target's alpha, not the missing duration. The cases share one fader,
        // so the last one also brings the overlay back from the park the clear case left it in.
        EXPECT_EQ(ScreenFader::get_Instance()->parked, c.parked);
    }
}

TEST_F(RunComponentsTest, AFadeToTheShownColourEndsAtOnceAndAnOlderFadeStopsForIt)
{
    ScreenFader::FadeToBlack(1.0f);
    Run(0.2);
    const Color shown = ScreenFader::GetColor();
    ScreenFader::FadeTo(shown, 1.0f);
    // Long enough for either fade to finish: had the older one gone on, the overlay would be black
    // by now.
    Run(1.5);
    EXPECT_EQ(ScreenFader::GetColor(), shown);
}

// The game scene brings its own fader object: it becomes the fader, and the
// copy a reloaded scene brings goes away rather than piling up.
TEST_F(RunComponentsTest, TheScenesFaderObjectIsTheFaderAndALaterCopyRemovesItself)
{
    const auto sceneFader = [this](const char* name) {
        const brisol::Ref<OrvexEngine::GameObject> object = Make(name);
        // The object is inactive while its components are added, so the fader goes active with its
        // texture already in place.
        object->SetActive(false);
        object->AddComponent<OrvexEngine::GUITexture>();
        object->AddComponent<ScreenFader>();
        object->SetActive(true);
        return object;
    };
    const brisol::Ref<OrvexEngine::GameObject> first = sceneFader("SceneFader");
    EXPECT_EQ(ScreenFader::get_Instance()->get_gameObject().Get(), first.Get());
    EXPECT_EQ(ScreenFader::GetColor(), Color(0.0f, 0.0f, 0.0f, 0.0f));

    const brisol::Ref<OrvexEngine::GameObject> copy = sceneFader("SceneFader");
    Frame(0.05);
    // The reference is never reassigned, so it tests false because the object behind it was
    // destroyed.
    EXPECT_FALSE(copy);
    EXPECT_TRUE(first);
    ScreenFader::FadeToBlack(0.0f);
    // Read from the first object's own texture, which shows that the static fade still draws there
    // after the copy has gone.
    EXPECT_EQ(first->GetComponent<OrvexEngine::GUITexture>()->get_color(), Color(0.0f, 0.0f, 0.0f, 1.0f));
}
} // namespace
