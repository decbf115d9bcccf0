/*
 * Builds a complete upgrade row by hand and checks what it shows for a saved level, a set of
 * prices and a badge state. SetUp prepares the player record and one upgrade definition; a test
 * then adjusts the level or sale prices and calls MakeRow, whose single frame lets the row fill
 * its widgets. The helpers read the result back from those widgets, through the component's lists
 * or by child name. The last test drives a BadgeDisplay without a row.
 */
#include "game/gameplay/BadgeDisplay.h"
#include "game/services/StateRegistry.h"
#include "game/services/UpgradeRow.h"
#include "scriptapi/Transform.h"
#include "tests/game/data/Frames/BadgeFrameFixture.h"
#include "toolkit/ToolkitClasses.h"
#include "toolkit/UIButtons.h"
#include "toolkit/UILocalize.h"
#include "toolkit/UISprite.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace
{
using brisol::Ref;
using Game::UpgradeRow;
using testing::ElementsAre;
using testing::HasSubstr;

// Also the index of this upgrade's entry in the record's UpgradeLevels list, so that list needs at
// least three entries.
constexpr int32_t kUpgradeId = 2;

class UpgradeRowTest : public BadgeFrameTest
{
protected:
    void SetUp() override
    {
        Toolkit::RegisterToolkitClasses();
        BadgeFrameTest::SetUp();
        // The registry has to exist before the record is fetched through Instance() further down.
        Make("State")->AddComponent<Game::StateRegistry>();
        StartServices();
        upgrade = brisol::New<Game::UpgradeDefinition>();
        upgrade->Id = kUpgradeId;
        upgrade->NameKey = Text("upgrade.magnet.name");
        // The row puts the level to show in place of the final digit: a saved level of 1 gives
        // "upgrade.magnet.level2", and level 5 stays at "upgrade.magnet.level5".
        upgrade->DescriptionKey = Text("upgrade.magnet.level1");
        upgrade->ExtraKey = Text("upgrade.magnet.extra");
        upgrade->IconName = Text("icon_magnet");
        // The current level is the index of the next price: level 0 costs 100, level 4 costs 500,
        // and level 5 has no price left and counts as maxed.
        upgrade->Prices = {100, 200, 300, 400, 500};
        // No definitions table is loaded: the record holds no levels yet.
        const Ref<Game::StateRecord> record = Game::StateRegistry::Instance()->GetPlayerRecord();
        // Leaves entries 0 to 2 in place, so that SetLevel can replace entry 2 rather than write
        // past the end.
        while (record->UpgradeLevels->get_Count() <= kUpgradeId)
            record->UpgradeLevels->Add(0);
    }

    // A row with every child and widget it shows, started by one frame.
    Ref<UpgradeRow> MakeRow()
    {
        row = Make("Row");
        // The badge is there when the row wakes, as in a loaded scene.
        badge = row->AddComponent<Game::BadgeDisplay>();
        badge->Marker = Child("Badge");
        Ref<UpgradeRow> component = row->AddComponent<UpgradeRow>();
        // These children are assigned to no field of the component; their names and their place
        // under the row are what identify them, so a renamed child would no longer match.
        for (const char* name : {"Title", "LevelText", "ExtraText"})
        {
            Ref<OrvexEngine::GameObject> child = Child(name);
            child->AddComponent<Toolkit::UIGameLabel>();
            child->AddComponent<Toolkit::UILocalize>();
        }
        Child("Icon")->AddComponent<Toolkit::UISprite>();
        Child("PriceSprite")->AddComponent<Toolkit::UISprite>();
        Child("Target")->AddComponent<Toolkit::UIButtonMessage>();
        // Five pips in each list, one for each level. A fully lit row therefore counts 10 over
        // both lists.
        for (int32_t index = 0; index < 5; ++index)
        {
            component->levelPips->Add(Child("Pip")->AddComponent<Toolkit::UISprite>());
            component->maxedPips->Add(Child("MaxPip")->AddComponent<Toolkit::UISprite>());
        }
        // The order matters: the tests pick a button by its index, Buy first and Maxed second.
        for (const char* name : {"Buy", "Maxed"})
        {
            Ref<OrvexEngine::GameObject> button = Child(name);
            button->AddComponent<Toolkit::UIButtonMessage>();
            component->buttons->Add(button);
        }
        component->regularPriceLabel = Child("RegularPrice")->AddComponent<Toolkit::UIGameLabel>();
        component->salePriceLabel = Child("SalePrice")->AddComponent<Toolkit::UIGameLabel>();
        // The two price labels are sale widgets as well, so SaleWidgetsShown reports them first,
        // followed by the ribbon. The plain price label stays outside the list because it is shown
        // when the sale widgets are not.
        component->saleWidgets->Add(component->regularPriceLabel);
        component->saleWidgets->Add(component->salePriceLabel);
        component->saleWidgets->Add(Child("SaleRibbon")->AddComponent<Toolkit::UISprite>());
        component->priceLabel = Child("Price")->AddComponent<Toolkit::UIGameLabel>();
        component->priceIcon = Child("PriceIcon")->AddComponent<Toolkit::UISprite>();
        component->handler = Make("Screen");
        component->target = Make("Shop");
        component->definition = upgrade;
        // The row starts in this frame, so all fields above must be assigned by now; a row without
        // its target would just log a warning.
        Frame(0.02);
        return component;
    }

    // Parents the new object to the current row, so MakeRow must have set row first. Find on the
    // row's transform depends on this link.
    Ref<OrvexEngine::GameObject> Child(const char* name)
    {
        Ref<OrvexEngine::GameObject> child = Make(name);
        child->get_transform()->set_parent(row->get_transform());
        return child;
    }

    // Changes the record alone and leaves existing rows as they are. Tests that check how a level
    // looks call it before MakeRow.
    void SetLevel(int32_t level)
    {
        Game::StateRegistry::Instance()->GetPlayerRecord()->UpgradeLevels->set_Item(kUpgradeId, level);
    }

    // Counts enabled sprites, not active objects: a pip that is off keeps its object and has just
    // its sprite disabled.
    static int32_t Lit(const Ref<UpgradeRow::BehaviourList>& pips)
    {
        int32_t lit = 0;
        for (int32_t index = 0; index < pips->get_Count(); ++index)
            lit += pips->get_Item(index)->get_enabled() ? 1 : 0;
        return lit;
    }

    std::vector<bool> SaleWidgetsShown(const Ref<UpgradeRow>& component)
    {
        std::vector<bool> shown;
        for (int32_t index = 0; index < component->saleWidgets->get_Count(); ++index)
            shown.push_back(component->saleWidgets->get_Item(index)->get_enabled());
        return shown;
    }

    // Compares the localisation key instead of the translated text, so the checks hold without any
    // language table. It looks in the row made last.
    std::string KeyOf(const char* child)
    {
        return row->get_transform()->Find(Text(child))->GetComponent<Toolkit::UILocalize>()->key->ToUTF8();
    }

    static bool Active(const Ref<UpgradeRow>& component, int32_t button)
    {
        return component->buttons->get_Item(button)->get_activeSelf();
    }

    Ref<Game::UpgradeDefinition> upgrade;
    // MakeRow replaces row and badge on each call, so after several calls in one test they refer
    // to the newest row.
    Ref<OrvexEngine::GameObject> row;
    Ref<Game::BadgeDisplay> badge;
};

// Level 1 traced through: one pip is lit, the price is the entry at index 1, "200", and the text
// is that of level 2, the one being bought. No sale is set here, so the plain price stands alone.
TEST_F(UpgradeRowTest, APriceIsTheNextLevelsAndLevelFourShowsTheLast)
{
    struct Case
    {
        int32_t level;
        const char* price;
        int32_t litPips;
        const char* levelKey;
    };
    for (const Case& c : {Case{0, "100", 0, "upgrade.magnet.level1"}, Case{1, "200", 1, "upgrade.magnet.level2"},
                          Case{4, "500", 4, "upgrade.magnet.level5"}})
    {
        SCOPED_TRACE(c.level);
        SetLevel(c.level);
        Ref<UpgradeRow> component = MakeRow();
        EXPECT_EQ(component->priceLabel->get_text()->ToUTF8(), c.price);
        EXPECT_TRUE(component->priceLabel->get_enabled());
        EXPECT_EQ(Lit(component->levelPips), c.litPips);
        EXPECT_EQ(Lit(component->maxedPips), 0);
        EXPECT_EQ(KeyOf("LevelText"), c.levelKey);
        EXPECT_THAT(SaleWidgetsShown(component), ElementsAre(false, false, false));
        EXPECT_TRUE(Active(component, UpgradeRow::kBuyButton));
        EXPECT_FALSE(Active(component, UpgradeRow::kMaxedButton));
    }
}

// With five pips in each list, a sum of 10 is reached only when both lists are fully lit. The
// level text stays at level 5, since there is no sixth to announce.
TEST_F(UpgradeRowTest, AMaxedUpgradeShowsTheFixedTextTheMaxedButtonAndTenPips)
{
    SetLevel(5);
    Ref<UpgradeRow> component = MakeRow();
    EXPECT_EQ(component->priceLabel->get_text()->ToUTF8(), "MAX");
    EXPECT_EQ(Lit(component->levelPips) + Lit(component->maxedPips), 10);
    EXPECT_FALSE(component->priceIcon->get_enabled());
    EXPECT_TRUE(Active(component, UpgradeRow::kMaxedButton));
    EXPECT_FALSE(Active(component, UpgradeRow::kBuyButton));
    EXPECT_EQ(KeyOf("LevelText"), "upgrade.magnet.level5");
    EXPECT_FALSE(row->get_transform()->Find(Text("PriceSprite"))->GetComponent<Toolkit::UISprite>()->get_enabled());
}

// A saved level comes from a file the player can edit, or from a table whose
// top level was lowered since: beyond the top it shows as maxed, below zero
// as level 0.
TEST_F(UpgradeRowTest, ASavedLevelOutsideTheTableShowsAsTheNearestEnd)
{
    // 6 is the first level past the top; the largest int32_t is the one at which adding 1 to find
    // the next level would overflow.
    for (int32_t level : {6, std::numeric_limits<int32_t>::max()})
    {
        SCOPED_TRACE(level);
        SetLevel(level);
        Ref<UpgradeRow> component = MakeRow();
        EXPECT_EQ(component->priceLabel->get_text()->ToUTF8(), "MAX");
        EXPECT_EQ(Lit(component->levelPips) + Lit(component->maxedPips), 10);
        EXPECT_EQ(KeyOf("LevelText"), "upgrade.magnet.level5");
    }
    SetLevel(-3);
    Ref<UpgradeRow> component = MakeRow();
    EXPECT_EQ(component->priceLabel->get_text()->ToUTF8(), "100");
    EXPECT_EQ(Lit(component->levelPips), 0);
    EXPECT_EQ(KeyOf("LevelText"), "upgrade.magnet.level1");
}

// Compares sale and regular price at level 0, where the regular price is 100. An equal sale of 100
// and a dearer one of 150 each show a single price, and it is the sale figure; 60 is below 100, so
// both labels and the ribbon appear and the plain label goes off.
TEST_F(UpgradeRowTest, OnlyASaleBelowTheRegularPriceShowsBothPrices)
{
    struct Case
    {
        std::array<int32_t, 5> sale;
        const char* single;
        bool both;
    };
    for (const Case& c : {Case{{100, 200, 300, 400, 500}, "100", false}, Case{{150, 250, 350, 450, 550}, "150", false},
                          Case{{60, 120, 180, 240, 300}, nullptr, true}})
    {
        SCOPED_TRACE(c.sale[0]);
        upgrade->SalePrices = c.sale;
        SetLevel(0);
        Ref<UpgradeRow> component = MakeRow();
        EXPECT_THAT(SaleWidgetsShown(component), testing::Each(c.both));
        EXPECT_EQ(component->priceLabel->get_enabled(), !c.both);
        if (c.both)
        {
            EXPECT_EQ(component->regularPriceLabel->get_text()->ToUTF8(), "100");
            EXPECT_EQ(component->salePriceLabel->get_text()->ToUTF8(), "60");
        }
        else
        {
            EXPECT_EQ(component->priceLabel->get_text()->ToUTF8(), c.single);
        }
    }
}

TEST_F(UpgradeRowTest, TheRowShowsItsTextsHandsOnItsTargetsAndMarksANewUpgrade)
{
    // Listed as new before the row is made, so the badge is already on after the first frame.
    store->ListOf(1)->Add(kUpgradeId);
    Ref<UpgradeRow> component = MakeRow();
    EXPECT_EQ(KeyOf("Title"), "upgrade.magnet.name");
    EXPECT_EQ(KeyOf("ExtraText"), "upgrade.magnet.extra");
    EXPECT_EQ(row->get_transform()->Find(Text("Icon"))->GetComponent<Toolkit::UISprite>()->get_spriteName()->ToUTF8(),
              "icon_magnet");
    EXPECT_EQ(row->get_transform()->Find(Text("Target"))->GetComponent<Toolkit::UIButtonMessage>()->target,
              component->target);
    EXPECT_EQ(component->buttons->get_Item(1)->GetComponent<Toolkit::UIButtonMessage>()->target, component->handler);
    // 0 stands for a bare mark without a number, which is why the marker is active although the
    // count is zero.
    EXPECT_EQ(badge->Shown, 0);
    EXPECT_TRUE(badge->Marker->get_activeSelf());

    // Marking the upgrade as seen changes the store; Refresh then brings the badge in line with
    // it.
    store->MarkSeen(1, kUpgradeId);
    component->Refresh();
    EXPECT_EQ(badge->Shown, Game::BadgeDisplay::kHidden);
    EXPECT_FALSE(badge->Marker->get_activeSelf());
}

// The row was filled at level 0. Had the second call gone through at level 3, the price would read
// "400", so the unchanged "100" shows that the row stops before touching a widget.
TEST_F(UpgradeRowTest, ARowWithoutATargetOnlyWarns)
{
    Ref<UpgradeRow> component = MakeRow();
    SetLevel(3);
    component->target = nullptr;
    // Drops what was logged while the row was built, so the one warning expected below comes from
    // SetDefinition.
    m_Log.Take();
    component->SetDefinition(upgrade);
    EXPECT_THAT(MessagesOfType(kLogTypeWarning), ElementsAre(HasSubstr("without its definition or target")));
    EXPECT_EQ(component->priceLabel->get_text()->ToUTF8(), "100") << "the row keeps what it showed";
}

TEST_F(UpgradeRowTest, ABadgeShowsAMarkACountUpToNineOrNothing)
{
    Ref<Game::BadgeDisplay> display = Make("Badge")->AddComponent<Game::BadgeDisplay>();
    display->Label = Make("Count")->AddComponent<Toolkit::UIGameLabel>();
    struct Case
    {
        int32_t value;
        int32_t shown;
        const char* label;
    };
    // Negative counts all become -1, 0 is a mark with an empty label, and anything above 9 is cut
    // to 9: 12 shows "9".
    for (const Case& c : {Case{-3, -1, ""}, Case{0, 0, ""}, Case{7, 7, "7"}, Case{12, 9, "9"}})
    {
        display->SetCount(0, c.value);
        EXPECT_EQ(display->Shown, c.shown) << c.value;
        EXPECT_EQ(display->Label->get_text()->ToUTF8(), c.label) << c.value;
    }
    // The first argument picks the kind of badge display; 1 is refused with an exception even
    // though the count of 3 is valid.
    EXPECT_THROW(display->SetCount(1, 3), brisol::ScriptException);
}
} // namespace
