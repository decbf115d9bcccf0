// The store's power-up rows built with every part the row shows, as the
// store's card template carries them: the count against the level with the
// offer, the owned and selected states, the new badge and the buy button
// three levels down.

#include "game/data/SaveDataStore.h"
#include "game/data/ServiceRegistry.h"
#include "game/gameplay/BadgeDisplay.h"
#include "game/hud/CardParts.h"
#include "game/hud/PowerUpRow.h"
#include "tests/game/screens/StoreScreenFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Game::PowerUpRow;
namespace CardParts = Game::CardParts;

// Gives the base fixture's list a row prefab that carries every part, so the rows a test reads are
// copies made by the store itself. The helpers fall in two groups: those that build the prefab
// before the screen wakes, and static readers that turn a live row into keys, texts and flags a
// test can compare.
class PowerUpRowTest : public StoreScreenTest
{
protected:
    // The prefab has to be in place before the screen wakes, because the list makes its rows from
    // it. The ServiceRegistry component goes into the scene here too, since the buy test finds its
    // SaveDataStore through it.
    void BeforeWake() override
    {
        StoreScreenTest::BeforeWake();
        m_PowerUps->cardPrefab = RowPrefab();
        Make("GameRoot")->AddComponent<Game::ServiceRegistry>();
    }

    // A localized label carries the UILocalize that KeyOf reads; a plain one holds text written
    // straight to it, which TextOf reads.
    Ref<Toolkit::UIGameLabel> Label(const Ref<OrvexEngine::GameObject>& parent, const char* name,
                                    bool localized)
    {
        const Ref<OrvexEngine::GameObject> child = Under(parent, name);
        if (localized)
            child->AddComponent<Toolkit::UILocalize>();
        return child->AddComponent<Toolkit::UIGameLabel>();
    }

    // Two kinds of part are set up here: children found by the name constants of CardParts and
    // PowerUpRow, and parts handed to the row through its fields. A part the row looks up by name
    // must keep that name, while a field part may be called anything.
    Ref<OrvexEngine::GameObject> RowPrefab()
    {
        const Ref<OrvexEngine::GameObject> row = Under(m_Prefabs, "RowPrefab");
        // The action sits under Body and Offer, so a lookup of it has to go below the row's direct
        // children.
        const Ref<OrvexEngine::GameObject> action = Under(Under(Under(row, "Body"), "Offer"), "Action");
        action->AddComponent<Toolkit::UIButtonMessage>()->functionName = Text("OnBuyClicked");
        const Ref<Game::BadgeDisplay> badge = row->AddComponent<Game::BadgeDisplay>();
        badge->Marker = Under(row, "New");
        const Ref<PowerUpRow> component = row->AddComponent<PowerUpRow>();
        for (const char* name : {CardParts::kNameChild, CardParts::kDescriptionChild,
                                 PowerUpRow::kFirstStatusChild, PowerUpRow::kSecondStatusChild})
            Label(row, name, true);
        Label(row, PowerUpRow::kThirdStatusChild, false);
        Under(row, CardParts::kIconChild)->AddComponent<Toolkit::UISprite>();
        Under(row, CardParts::kSecondarySpriteChild)->AddComponent<Toolkit::UISprite>();
        component->HighlightWidget = Under(row, "Highlight")->AddComponent<Toolkit::UISprite>();
        // The order matters: the variant constants are positions in this list, and ActiveVariant
        // returns such a position.
        for (const char* name : {"NotOwned", "Owned", "Selected"})
            component->Variants->Add(Under(row, name));
        // The five sprites share one name because they are reached through the list and not by
        // lookup.
        for (int32_t part = 0; part < 5; ++part)
            component->OfferParts->Add(Under(row, "OfferPart")->AddComponent<Toolkit::UISprite>());
        component->TargetLabel = Label(row, "Target", false);
        component->CountLabel = Label(row, "Count", false);
        component->ProgressLabel = Label(row, "Progress", false);
        component->OwnedPart = Under(row, "OwnedBack")->AddComponent<Toolkit::UISprite>();
        return row;
    }

    // Call it after OpenStore, which fills the cards; it gives the row in the list, not the
    // prefab.
    Ref<PowerUpRow> Row(int32_t index)
    {
        return m_PowerUps->cards->get_Item(index)->GetComponent<PowerUpRow>();
    }

    static Ref<OrvexEngine::GameObject> Part(const Ref<PowerUpRow>& row, const char* name)
    {
        return CardParts::Child(row->get_gameObject(), name);
    }

    // A null key reads as an empty string, so a missing key fails the comparison instead of
    // stopping the test run on a null pointer.
    static std::string KeyOf(const Ref<PowerUpRow>& row, const char* name)
    {
        const Ref<brisol::String> key = Part(row, name)->GetComponent<Toolkit::UILocalize>()->key;
        return key ? key->ToUTF8() : std::string();
    }

    // Asks for the base type UIWidget, so one helper serves labels and sprites alike. It reads the
    // enabled flag of the component, not the active state of its object.
    static bool WidgetOn(const Ref<PowerUpRow>& row, const char* name)
    {
        return Part(row, name)->GetComponent<Toolkit::UIWidget>()->get_enabled();
    }

    static std::string TextOf(const Ref<Toolkit::UITextLabel>& label) { return label->get_text()->ToUTF8(); }

    // Returns whether the offer is up and, on the way, checks that the row is in one of its two
    // layouts. With one part on and another off both flags end false and the first check fails. An
    // empty list would leave both true and count as shown.
    static bool OfferShown(const Ref<PowerUpRow>& row)
    {
        bool all = true;
        bool none = true;
        for (int32_t index = 0; index < row->OfferParts->get_Count(); ++index)
        {
            const bool enabled = row->OfferParts->get_Item(index)->get_enabled();
            all = all && enabled;
            none = none && !enabled;
        }
        EXPECT_TRUE(all || none) << "the offer parts show together";
        // The target and progress labels go with the offer, while the count and the owned
        // background are its opposite.
        EXPECT_EQ(row->TargetLabel->get_enabled(), all);
        EXPECT_EQ(row->ProgressLabel->get_enabled(), all);
        EXPECT_EQ(row->CountLabel->get_enabled(), !all);
        EXPECT_EQ(row->OwnedPart->get_enabled(), !all);
        return all;
    }

    // Gives -1 when no variant is active. If several are, the check fails for each extra one and
    // the last index is returned.
    static int32_t ActiveVariant(const Ref<PowerUpRow>& row)
    {
        int32_t active = -1;
        for (int32_t index = 0; index < row->Variants->get_Count(); ++index)
        {
            if (row->Variants->get_Item(index)->get_activeSelf())
            {
                EXPECT_EQ(active, -1) << "one variant at a time";
                active = index;
            }
        }
        return active;
    }

    // The selected character (the registry's only one) uses `kind`.
    static void SelectCharacterWith(int32_t kind)
    {
        const Ref<Game::CharacterDefinition> character = brisol::New<Game::CharacterDefinition>(0);
        character->powerUpKind = kind;
        character->value32 = character->id;
        Game::StateRegistry::Instance()->Characters->Add(character);
    }
};

// The level is 3 throughout and only the progress moves. The offer appears just for progress that
// has started and is still below the level.
TEST_F(PowerUpRowTest, ANotOwnedRowCountsItsLevelUntilProgressStartsThenOffersProgressAgainstTheTarget)
{
    struct Case
    {
        int32_t progress;
        bool offered;
        const char* count;
        const char* target;
        const char* shownProgress;
    };
    // Progress 0 shows the level, 3; progress 2 offers 2 against 3; progress 3 has reached the
    // level, so the count is back; progress 7 is past it and the count shows 7. An empty string
    // means that Refresh must leave that label unwritten.
    const Case cases[] = {
        {0, false, "3", "", ""},
        {2, true, "", "3", "2"},
        {3, false, "3", "", ""},
        {7, false, "7", "", ""},
    };
    const Ref<Game::PowerUp> powerUp = AddPowerUp(5, 250);
    powerUp->Level = 3;
    powerUp->DescriptionKey = Text("powerup.description");
    powerUp->IconName = Text("icon_magnet");
    OpenStore(0);
    const Ref<PowerUpRow> row = Row(0);
    for (const Case& each : cases)
    {
        SCOPED_TRACE(each.progress);
        // Cleared for each case, so that text written by the case before cannot satisfy or spoil
        // this one.
        row->CountLabel->set_text(Text(""));
        row->TargetLabel->set_text(Text(""));
        row->ProgressLabel->set_text(Text(""));
        // The row keeps hold of this same power-up, so a change made here is seen at the next
        // Refresh.
        powerUp->Progress = each.progress;
        row->Refresh();
        EXPECT_EQ(OfferShown(row), each.offered);
        EXPECT_EQ(TextOf(row->CountLabel), each.count);
        EXPECT_EQ(TextOf(row->TargetLabel), each.target);
        EXPECT_EQ(TextOf(row->ProgressLabel), each.shownProgress);
        EXPECT_EQ(KeyOf(row, CardParts::kNameChild), "powerup.name");
        EXPECT_EQ(KeyOf(row, CardParts::kDescriptionChild), "powerup.description");
        EXPECT_EQ(KeyOf(row, PowerUpRow::kFirstStatusChild), PowerUpRow::kNotOwnedKey);
        EXPECT_TRUE(WidgetOn(row, PowerUpRow::kFirstStatusChild));
        EXPECT_FALSE(WidgetOn(row, PowerUpRow::kSecondStatusChild));
        EXPECT_TRUE(WidgetOn(row, CardParts::kSecondarySpriteChild));
        EXPECT_EQ(
            Part(row, CardParts::kIconChild)->GetComponent<Toolkit::UISprite>()->get_spriteName()->ToUTF8(),
            "icon_magnet");
        EXPECT_EQ(ActiveVariant(row), PowerUpRow::kNotOwnedVariant);
    }
}

TEST_F(PowerUpRowTest, AnOwnedRowShowsItsCountAndIsHighlightedOnlyWhileTheSelectedCharacterUsesIt)
{
    struct Case
    {
        int32_t characterKind;
        int32_t variant;
        bool firstStatus;
        OrvexEngine::Color highlight;
        OrvexEngine::Color description;
    };
    const OrvexEngine::Color white(1.0f, 1.0f, 1.0f, 1.0f);
    // Kind 5 is the power-up's own, so the row is selected, tinted, and shows the second status
    // alone. Kind 2 belongs to another power-up, so the row is merely owned, with a white
    // highlight and both statuses on.
    const Case cases[] = {
        {5,
         PowerUpRow::kSelectedVariant,
         false,
         {206.0f / 255.0f, 179.0f / 255.0f, 137.0f / 255.0f, 1.0f},
         {52.0f / 255.0f, 48.0f / 255.0f, 45.0f / 255.0f, 1.0f}},
        {2, PowerUpRow::kOwnedVariant, true, white, {87.0f / 255.0f, 78.0f / 255.0f, 69.0f / 255.0f, 1.0f}},
    };
    const Ref<Game::PowerUp> powerUp = AddPowerUp(5, 250);
    powerUp->Level = 3;
    // Progress that would offer it were it not owned.
    powerUp->Progress = 2;
    Record()->OwnedPowerUps->Add(5);
    SelectCharacterWith(0);
    OpenStore(0);
    const Ref<PowerUpRow> row = Row(0);
    // The character is changed in place between the cases, so the registry keeps its single entry.
    const Ref<Game::CharacterDefinition> character = Game::StateRegistry::Instance()->Characters->get_Item(0);
    for (const Case& each : cases)
    {
        SCOPED_TRACE(each.characterKind);
        character->powerUpKind = each.characterKind;
        row->Refresh();
        // Progress 2 of level 3 would bring the offer up on a row not owned; ownership has to win
        // over it.
        EXPECT_FALSE(OfferShown(row));
        EXPECT_EQ(ActiveVariant(row), each.variant);
        EXPECT_EQ(WidgetOn(row, PowerUpRow::kFirstStatusChild), each.firstStatus);
        EXPECT_TRUE(WidgetOn(row, PowerUpRow::kSecondStatusChild));
        EXPECT_EQ(KeyOf(row, PowerUpRow::kSecondStatusChild), PowerUpRow::kSelectedKey);
        EXPECT_FALSE(WidgetOn(row, CardParts::kSecondarySpriteChild));
        EXPECT_EQ(row->HighlightWidget->get_color(), each.highlight);
        EXPECT_EQ(Part(row, CardParts::kDescriptionChild)->GetComponent<Toolkit::UIWidget>()->get_color(),
                  each.description);
    }
    // Checked after the loop because the last case leaves the row owned but not selected, the
    // state in which the first status is on.
    EXPECT_EQ(KeyOf(row, PowerUpRow::kFirstStatusChild), PowerUpRow::kOwnedKey);
}

// The tap goes through the row's own button, whose target the row set to
// its owner, the list: the power-up is bought, marked seen (its badge goes)
// and the row shows it owned.
TEST_F(PowerUpRowTest, ATapOnTheRowsBuyButtonBuysItAndTheRowShowsItOwnedWithoutItsBadge)
{
    AddPowerUp(5, 250);
    Record()->Coins = 1000;
    OpenStore(0);
    const Ref<PowerUpRow> row = Row(0);
    const Ref<Game::SaveDataStore> store = Game::ServiceRegistry::Find<Game::SaveDataStore>();
    ASSERT_TRUE(store);
    // The expected badge follows what the store says about power-up 5: a count of 0 while it is
    // new, kHidden once it has been seen.
    const int32_t badgeBefore = store->IsNew(0, 5) ? 0 : Game::BadgeDisplay::kHidden;
    EXPECT_EQ(row->Badge->get_LastCount(), badgeBefore);

    const Ref<OrvexEngine::GameObject> button = Part(row, CardParts::kActionChild);
    // Asserted before the tap, since the message goes to this target and a wrong one would make
    // each later check fail for an unclear reason.
    ASSERT_EQ(button->GetComponent<Toolkit::UIButtonMessage>()->target.Get(),
              m_PowerUps->get_gameObject().Get());
    button->GetComponent<Toolkit::UIButtonMessage>()->OnClick();

    // No Refresh is called in this test, so the purchase itself has to redraw the row. The price
    // of 250 leaves 750 of the 1000 coins, and with no character selected here the row ends as
    // owned, not selected.
    EXPECT_TRUE(Record()->OwnsPowerUp(5));
    EXPECT_EQ(Record()->Coins, 750);
    EXPECT_EQ(ActiveVariant(row), PowerUpRow::kOwnedVariant);
    EXPECT_EQ(row->Badge->get_LastCount(), Game::BadgeDisplay::kHidden);
}

TEST_F(PowerUpRowTest, ARowWhoseOwnerIsGoneOrThatHasNoPowerUpOnlyWarns)
{
    AddPowerUp(5, 250)->Level = 3;
    OpenStore(0);
    const Ref<PowerUpRow> row = Row(0);
    // A marker text, together with the ownership added below, makes an unwanted refresh visible:
    // it would overwrite the text or move the row to the owned variant.
    row->CountLabel->set_text(Text("before"));
    Record()->OwnedPowerUps->Add(5);
    // Drops what opening the store has logged, so that the count below covers just the two calls
    // that follow.
    m_Log.Take();

    // The owner is a destroyed object here, not a null reference, so the row has to notice that
    // what it still refers to is gone.
    row->Owner = Make("Gone");
    OrvexEngine::Object::DestroyImmediate(row->Owner);
    row->Refresh();
    // With the owner restored, the second warning can come only from the missing power-up.
    // SetPowerUp refreshes by itself, which is why two entries are expected after one call of
    // Refresh.
    row->Owner = m_PowerUps->get_gameObject();
    row->SetPowerUp(nullptr);

    EXPECT_EQ(TextOf(row->CountLabel), "before");
    EXPECT_EQ(ActiveVariant(row), PowerUpRow::kNotOwnedVariant);
    const std::vector<LogCapture::Entry> logged = m_Log.Take();
    ASSERT_EQ(logged.size(), 2u);
    for (const LogCapture::Entry& entry : logged)
        EXPECT_NE(entry.message.find("shows nothing"), std::string::npos) << entry.message;
}

// Rows whose parts were lost (destroyed variants and offer parts, emptied
// lists) still refresh what is left.
TEST_F(PowerUpRowTest, ARowMissingPartsRefreshesWhatIsLeft)
{
    AddPowerUp(5, 250)->Level = 3;
    OpenStore(0);
    const Ref<PowerUpRow> row = Row(0);
    // Each list gets both kinds of gap: an entry whose object is destroyed but still listed, and a
    // null one at the end.
    OrvexEngine::Object::DestroyImmediate(row->Variants->get_Item(0));
    row->Variants->Add(nullptr);
    OrvexEngine::Object::DestroyImmediate(row->OfferParts->get_Item(1));
    row->OfferParts->Add(nullptr);
    OrvexEngine::Object::DestroyImmediate(row->CountLabel->get_gameObject());
    // Progress 2 below level 3 brings up the offer, so this Refresh walks the damaged offer parts
    // and writes the target label.
    row->ShownPowerUp->Progress = 2;
    row->Refresh();
    EXPECT_TRUE(row->OfferParts->get_Item(0)->get_enabled());
    EXPECT_EQ(TextOf(row->TargetLabel), "3");

    row->Variants = nullptr;
    row->OfferParts = nullptr;
    // An index past the three variants, asked for while there is no list at all, must be harmless
    // as well.
    row->SelectVariant(7);
    row->Refresh();
    EXPECT_EQ(TextOf(row->ProgressLabel), "2");
}
} // namespace
