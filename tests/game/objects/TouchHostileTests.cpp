// Touch input as a broken driver or a hostile device might deliver it:
// densities that are not positive numbers, offsets that are not numbers or
// too large to square.
#include "game/objects/TouchControlScheme.h"
#include "tests/game/objects/InputFrameFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using brisol::Ref;
using Game::SwipeSector;
using Game::TouchControlScheme;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(TouchHostileTest, ADensityThatIsNoPositiveNumberCountsAsTheReference)
{
    for (const float dpi : {0.0f, -326.0f, -1e-30f, kNaN, kInf, -kInf})
        EXPECT_FLOAT_EQ(TouchControlScheme::SwipeThreshold(dpi), 25.0f) << "dpi " << dpi;
}

TEST(TouchHostileTest, HugeOffsetsKeepTheirDirectionAndNonNumbersHaveNone)
{
    struct Case
    {
        float dx;
        float dy;
        SwipeSector sector;
    };
    const Case cases[] = {
        {0.0f, 3e38f, SwipeSector::Up},       {0.0f, -3e38f, SwipeSector::Down},
        {3e38f, 0.0f, SwipeSector::Right},    {-3e38f, 1e37f, SwipeSector::Left},
        {1e30f, 1e31f, SwipeSector::Up},      {kNaN, 100.0f, SwipeSector::None},
        {100.0f, kNaN, SwipeSector::None},    {kInf, 0.0f, SwipeSector::None},
        {0.0f, -kInf, SwipeSector::None},     {kInf, kInf, SwipeSector::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TouchControlScheme::ClassifySwipe(c.dx, c.dy, 0.0f), c.sector) << c.dx << ", " << c.dy;
}

class TouchHostileSchemeTest : public InputFrameTest
{
protected:
    void SetUp() override
    {
        InputFrameTest::SetUp();
        scheme = Make("Controls")->AddComponent<TouchControlScheme>();
        scheme->Activate(&run);
        run.nearTurn = true;
    }

    bool AnyRequest() const
    {
        return scheme->jumpRequest || scheme->slideRequest || scheme->turnLeftRequest || scheme->turnRightRequest;
    }

    Ref<TouchControlScheme> scheme;
};

TEST_F(TouchHostileSchemeTest, MovesToPositionsThatAreNotNumbersOrInfiniteRaiseNoRequest)
{
    const float moves[][2] = {{kNaN, 100.0f}, {100.0f, kNaN}, {kInf, 100.0f}, {100.0f, -kInf}, {3e38f, 3e38f}};
    for (const auto& move : moves)
    {
        scheme->OnTouchBegan(100.0f, 100.0f);
        scheme->OnTouchMoved(move[0], move[1]);
        EXPECT_FALSE(AnyRequest()) << move[0] << ", " << move[1];
        EXPECT_TRUE(scheme->Touching) << "the finger is still followed";
    }
    EXPECT_EQ(run.CountOf("StartStep 1") + run.CountOf("StartStep -1"), 0);

    // A start that is no number: no move from it is a swipe either.
    scheme->OnTouchBegan(kNaN, kNaN);
    scheme->OnTouchMoved(100.0f, 400.0f);
    EXPECT_FALSE(AnyRequest());

    // And the scheme still recognises an ordinary swipe afterwards.
    scheme->OnTouchBegan(100.0f, 100.0f);
    scheme->OnTouchMoved(100.0f, 300.0f);
    EXPECT_TRUE(scheme->jumpRequest);
}
} // namespace
