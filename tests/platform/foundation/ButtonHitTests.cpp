#include "platform/foundation/Button.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using namespace foundation;

TEST(ButtonHit, APointHitsTheBoundsGrownByTheTouchAreaInsets)
{
    // A 30 x 30 close button at (285, 5) in a 320-point-wide ad.
    const struct
    {
        EdgeInsets insets;
        float x, y; // in the ad's coordinates
        bool hitsButton;
    } cases[] = {
        {{}, 285, 5, true},             // the top-left corner belongs to it
        {{}, 314.9f, 34.9f, true},      // so does everything short of the far edges
        {{}, 315, 20, false},           // the right edge does not
        {{}, 284, 20, false},           // no insets: no point outside
        {{5, 5, 5, 5}, 280, 0, true},   // grown by 5 on every side
        {{5, 5, 5, 5}, 279.9f, 20, false},
        {{5, 5, 5, 5}, 319.9f, 39.9f, true},
        {{0, 10, 0, 0}, 275, 20, true}, // only the left grows
        {{0, 10, 0, 0}, 300, 36, false},
        {{-5, -5, -5, -5}, 287, 7, false}, // negative insets shrink it
        {{-5, -5, -5, -5}, 290, 10, true},
    };
    for (const auto& c : cases)
    {
        auto ad = std::make_shared<View>(Rect{0, 0, 320, 50});
        auto behind = std::make_shared<View>(Rect{0, 0, 320, 50});
        auto button = std::make_shared<Button>(0, Rect{285, 5, 30, 30});
        button->touchAreaInsets = c.insets;
        ad->AddSubview(behind);
        ad->AddSubview(button);
        EXPECT_EQ(ad->HitTest(c.x, c.y) == button.get(), c.hitsButton) << c.x << "," << c.y;
        EXPECT_EQ(button->PointInside(c.x - 285, c.y - 5), c.hitsButton) << c.x << "," << c.y;
    }
}

TEST(ButtonHit, HiddenAndTransparentViewsAreSkippedWithWhatTheyHold)
{
    auto top = std::make_shared<View>(Rect{0, 0, 100, 100});
    auto back = std::make_shared<View>(Rect{0, 0, 100, 100});
    auto front = std::make_shared<View>(Rect{0, 0, 100, 100});
    auto inFront = std::make_shared<View>(Rect{10, 10, 20, 20});
    top->AddSubview(back);
    top->AddSubview(front);
    front->AddSubview(inFront);
    EXPECT_EQ(top->HitTest(15, 15), inFront.get());
    EXPECT_EQ(top->HitTest(50, 50), front.get());
    front->alpha = 0.005f;
    EXPECT_EQ(top->HitTest(15, 15), back.get());
    front->alpha = 1;
    front->hidden = true;
    EXPECT_EQ(top->HitTest(15, 15), back.get());
    EXPECT_EQ(top->HitTest(150, 15), nullptr);
}
} // namespace
