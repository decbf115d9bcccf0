/*
 * Steps one badge of a BadgeDisplay through four counts and checks, after each SetCount, which
 * entry of the parallel lists of backgrounds, labels and marks is enabled at that badge's index.
 */
#include "game/gameplay/BadgeDisplay.h"
#include "tests/game/objects/PickupFrameFixture.h"
#include "toolkit/UISprite.h"

#include <gtest/gtest.h>

namespace
{
class BadgeDisplayTest : public PickupFrameTest
{
};

TEST_F(BadgeDisplayTest, ANumberedBadgeShowsNothingAMarkOrItsCountUpToNine)
{
    Ref<Game::BadgeDisplay> badges = Make("Badges")->AddComponent<Game::BadgeDisplay>();
    EXPECT_EQ(badges->get_LastCount(), -1);
    // Two badges, so that index 1 can be driven while index 0 shows whether SetCount touches its
    // neighbour.
    for (int i = 0; i < 2; ++i)
    {
        badges->Backgrounds->Add(Make("Background")->AddComponent<Toolkit::UISprite>());
        badges->CountLabels->Add(Make("Count")->AddComponent<Toolkit::UITextLabel>());
        badges->Marks->Add(Make("Mark")->AddComponent<Toolkit::UISprite>());
    }
    const struct
    {
        int32_t count;
        bool background;
        bool label;
        bool mark;
    } cases[] = {{-1, false, false, false}, {0, true, false, true}, {7, true, true, false}, {12, true, false, true}};
    // The cases share one badge, so each must also undo the last: 12 has to switch off the label
    // that 7 switched on.
    for (const auto& c : cases)
    {
        badges->SetCount(1, c.count);
        EXPECT_EQ(badges->get_LastCount(), c.count);
        EXPECT_EQ(badges->Backgrounds->get_Item(1)->get_enabled(), c.background) << c.count;
        EXPECT_EQ(badges->CountLabels->get_Item(1)->get_enabled(), c.label) << c.count;
        EXPECT_EQ(badges->Marks->get_Item(1)->get_enabled(), c.mark) << c.count;
        if (c.label)
        {
            // 7 is the one count here that shows a label, so the expected text can be a literal.
            EXPECT_EQ(badges->CountLabels->get_Item(1)->get_text()->ToUTF8(), "7");
        }
    }
    EXPECT_TRUE(badges->Backgrounds->get_Item(0)->get_enabled()) << "badge 0 is left alone";
}
} // namespace
