/*
 * Checks a quadratic curve and a colour gradient against values worked out by hand. The curve is
 * tested at its ends and middle, the gradient with its default keys, with unsorted keys, and with
 * one key or none. Gradients with chosen keys come from the fixture's helper, which replaces the
 * key list and keeps the order it is given, so any sorting is left to the gradient.
 */
#include "game/objects/CurveAndGradient.h"
#include "platform/brisol/New.h"
#include "tests/game/data/Frames/GameFrameFixture.h"

#include <gtest/gtest.h>

namespace
{
using brisol::Ref;
using Game::ColorGradient;
using OrvexEngine::Color;
using OrvexEngine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

class CurveAndGradientTest : public GameFrameTest
{
protected:
    Ref<ColorGradient> Gradient(std::initializer_list<std::pair<float, Color>> keys)
    {
        Ref<ColorGradient> gradient = brisol::New<ColorGradient>();
        gradient->Keys = brisol::New<ColorGradient::KeyList>();
        for (const auto& [time, colour] : keys)
        {
            Ref<Game::ColorGradientKey> key = brisol::New<Game::ColorGradientKey>();
            key->KeyTime = time;
            key->KeyColor = colour;
            gradient->Keys->Add(key);
        }
        return gradient;
    }
};

TEST_F(CurveAndGradientTest, TheQuadraticCurvePassesItsMiddleWithTheChordsDirection)
{
    // The points are given as start, end, then control point (1, 2, 0). The middle is a quarter of
    // each end plus half the control point: x = 0.5 + 0.5 = 1, y = 1.
    Ref<Game::QuadraticCurve> curve = brisol::New<Game::QuadraticCurve>(0.f, 0.f, 0.f, 2.f, 0.f, 0.f, 1.f, 2.f, 0.f);
    ExpectNear(curve->Evaluate(0.5f), Vector3(1, 1, 0));
    ExpectNear(curve->Tangent(0.5f), Vector3(2, 0, 0));
    ExpectNear(curve->Evaluate(0.0f), Vector3(0, 0, 0));
    ExpectNear(curve->Evaluate(1.0f), Vector3(2, 0, 0));
    // The tangent is not normalised: at the start it is twice the way to the control point, 2 *
    // (1, 2, 0).
    ExpectNear(curve->Tangent(0.0f), Vector3(2, 4, 0));
}

TEST_F(CurveAndGradientTest, ANewGradientRunsFromWhiteToBlack)
{
    Ref<ColorGradient> gradient = brisol::New<ColorGradient>();
    const Color grey = gradient->Evaluate(0.25f);
    EXPECT_FLOAT_EQ(grey.r, 0.75f);
    EXPECT_FLOAT_EQ(grey.g, 0.75f);
    EXPECT_FLOAT_EQ(grey.b, 0.75f);
    EXPECT_FLOAT_EQ(grey.a, 1.0f);
    EXPECT_EQ(gradient->Keys->get_Count(), 2);
}

TEST_F(CurveAndGradientTest, KeysAreSortedAlphaBlendsAndUnsmoothedStepsAtTheMiddle)
{
    // Sorted by time the keys are red at 0, green at 0.5 and a fully transparent blue at 1.
    Ref<ColorGradient> gradient = Gradient({{1.0f, Color(0, 0, 1, 0)}, {0.0f, Color(1, 0, 0, 1)}, {0.5f, Color(0, 1, 0, 1)}});
    // Smoothed, 0.75 lies halfway from green to blue, so alpha is 0.5 too. Times outside the keys
    // give the end keys. Unsmoothed, the nearer key wins: the switch from red to green is at 0.25,
    // between the cases 0.2 and 0.3.
    const struct
    {
        bool smooth;
        float t;
        Color colour;
    } cases[] = {{true, 0.25f, Color(0.5f, 0.5f, 0, 1)},    {true, 0.75f, Color(0, 0.5f, 0.5f, 0.5f)},
                 {true, -1.0f, Color(1, 0, 0, 1)},          {true, 2.0f, Color(0, 0, 1, 0)},
                 {false, 0.2f, Color(1, 0, 0, 1)},          {false, 0.3f, Color(0, 1, 0, 1)},
                 {false, 0.8f, Color(0, 0, 1, 0)}};
    for (const auto& c : cases)
    {
        gradient->Smooth = c.smooth;
        const Color got = gradient->Evaluate(c.t);
        EXPECT_NEAR(got.r, c.colour.r, 1e-5f) << c.t;
        EXPECT_NEAR(got.g, c.colour.g, 1e-5f) << c.t;
        EXPECT_NEAR(got.b, c.colour.b, 1e-5f) << c.t;
        EXPECT_NEAR(got.a, c.colour.a, 1e-5f) << c.t;
    }
}

TEST_F(CurveAndGradientTest, ASingleKeyOrNoKeysAnswerWithoutFailing)
{
    // A single key answers for every time, here 0.9 for a key at 0.3, as there is no second key to
    // blend with.
    EXPECT_EQ(Gradient({{0.3f, Color(0.1f, 0.2f, 0.3f, 0.4f)}})->Evaluate(0.9f), Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(Gradient({})->Evaluate(0.5f), Color(0, 0, 0, 0));
}
} // namespace
