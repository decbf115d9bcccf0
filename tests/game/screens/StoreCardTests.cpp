/*
 * Tests what store cards show: the atlas a badge takes as its card moves through a clipped list,
 * the category and id it works out, the prices on character and consumable cards, and the run
 * distance text. Set-up creates the player record and hands the manager both badge atlases before
 * waking it without its part search. The price tests read the labels straight after SetCharacter
 * or SetItem, whereas the badge tests step a frame before they look.
 */
#include "game/hud/CharacterCard.h"
#include "game/hud/ConsumableCard.h"
#include "game/hud/PowerUpRow.h"
#include "game/hud/SeenBadge.h"
#include "game/screens/RunCounterLabels.h"
#include "game/services/StateRegistry.h"
#include "tests/game/screens/ScreensFrameFixture.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITextLabel.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using OrvexEngine::Vector3;

class StoreCardTest : public ScreensFrameTest
{
protected:
    void SetUp() override
    {
        ScreensFrameTest::SetUp();
        Make("State")->AddComponent<Game::StateRegistry>()->GetPlayerRecord();
        m_Unseen = Make("UnseenAtlas")->AddComponent<Toolkit::UIAtlas>();
        m_Seen = Make("SeenAtlas")->AddComponent<Toolkit::UIAtlas>();
        m_Manager->unseenBadgeAtlas = m_Unseen;
        m_Manager->seenBadgeAtlas = m_Seen;
        Wake(false);
        m_Log.Take();
    }

    Ref<OrvexEngine::GameObject> Under(const Ref<OrvexEngine::GameObject>& parent, const char* name)
    {
        const Ref<OrvexEngine::GameObject> child = Make(name);
        child->get_transform()->set_parent(parent->get_transform());
        return child;
    }

    // A list (clipped to 400 x 200 around its origin) whose card at height
    // y carries a badge sprite of height 20.
    Ref<Game::SeenBadge> BadgeInList(const char* listName, float y, Ref<OrvexEngine::GameObject>* cardOut = nullptr)
    {
        const Ref<OrvexEngine::GameObject> list = Make(listName);
        const Ref<Toolkit::UIPanel> panel = list->AddComponent<Toolkit::UIPanel>();
        panel->set_clipMode(Toolkit::ClipMode::ClipA);
        panel->set_clipArea(OrvexEngine::Vector4(0.0f, 0.0f, 400.0f, 200.0f));
        // The card sits two levels below the panel, so the list's name and clip area belong to an
        // object further up than the badge's direct parent.
        const Ref<OrvexEngine::GameObject> card = Under(Under(list, "Grid"), "Card");
        const Ref<OrvexEngine::GameObject> sprite = Under(card, Game::SeenBadge::kSpriteChild);
        // The scale is the sprite's size here, so it reaches 10 above and 10 below the card's
        // height.
        sprite->get_transform()->set_localScale(Vector3(20.0f, 20.0f, 1.0f));
        sprite->AddComponent<Toolkit::UISprite>();
        card->get_transform()->set_localPosition(Vector3(0.0f, y, 0.0f));
        if (cardOut)
            *cardOut = card;
        // The badge is added last, when its sprite child, the panel and the card's height are
        // already there for it to find.
        return card->AddComponent<Game::SeenBadge>();
    }

    Ref<Toolkit::UIAtlas> m_Unseen, m_Seen;
};

TEST_F(StoreCardTest, ABadgeSeesItsCardOnlyWhileBothEdgesAreInsideTheClipArea)
{
    const Ref<Game::SeenBadge> badge = BadgeInList("ItemList", 95.0f);
    Frame(0.02);
    // Its upper edge, at 105, is outside the area's 100.
    EXPECT_EQ(badge->sprite->get_atlas().Get(), m_Unseen.Get());
    // At 85 the sprite spans 75 to 95, inside the area's -100 to 100, so both edges are in view
    // and the atlas changes.
    badge->get_transform()->set_localPosition(Vector3(0.0f, 85.0f, 0.0f));
    Frame(0.02);
    EXPECT_EQ(badge->sprite->get_atlas().Get(), m_Seen.Get());
    // Far below the area the badge takes the unseen atlas again, so having been in view once does
    // not stick.
    badge->get_transform()->set_localPosition(Vector3(0.0f, -300.0f, 0.0f));
    Frame(0.02);
    EXPECT_EQ(badge->sprite->get_atlas().Get(), m_Unseen.Get());
}

TEST_F(StoreCardTest, TheListsNameTellsTheBadgeWhatItsCardShows)
{
    struct Case
    {
        const char* list;
        int32_t category;
        int32_t second;
        int32_t id;
    };
    // The currency list and the list with an unknown name expect id 0, which is none of the three
    // ids placed on the card.
    const Case cases[] = {
        {"PowerUpList", 0, 9, 6}, {"ItemList", 2, 8, 4},   {"CurrencyList", 3, 11, 0},
        {"CharacterList", 5, 10, 2}, {"Elsewhere", 0, 11, 0},
    };
    for (const Case& each : cases)
    {
        SCOPED_TRACE(each.list);
        Ref<OrvexEngine::GameObject> card;
        const Ref<Game::SeenBadge> badge = BadgeInList(each.list, 0.0f, &card);
        // The card carries a power-up, an item and a character at once, with ids 6, 4 and 2. The
        // contentId then tells which of them the badge read, and only the list's name can have
        // made the choice.
        const Ref<Game::PowerUp> powerUp = brisol::New<Game::PowerUp>();
        powerUp->Kind = 6;
        card->AddComponent<Game::PowerUpRow>()->ShownPowerUp = powerUp;
        const Ref<Game::ItemDefinition> item = brisol::New<Game::ItemDefinition>();
        item->Id = 4;
        card->AddComponent<Game::ConsumableCard>()->item = item;
        card->AddComponent<Game::CharacterCard>()->character = brisol::New<Game::CharacterDefinition>(2);
        // The badge was added before the three components, so it can read their ids only now and
        // not on being added.
        Frame(0.02);
        EXPECT_EQ(badge->category, each.category);
        EXPECT_EQ(badge->secondCategory, each.second);
        EXPECT_EQ(badge->contentId, each.id);
    }
}

TEST_F(StoreCardTest, ACharacterCardShowsItsPricesByStateAndSale)
{
    const Ref<Game::StateRegistry> state = Game::StateRegistry::Instance();
    for (int32_t id = 0; id < 2; ++id)
        state->Characters->Add(brisol::New<Game::CharacterDefinition>(id));
    struct Case
    {
        bool unlocked;
        int32_t sale;
        bool saleShown;
        const char* price;
    };
    // The regular price is 1000 in every case. Only a lower sale price counts as a sale, so 600
    // brings up the sale labels, while 1000 and 1200 appear as the plain price and 0 falls back to
    // the regular 1000. An unlocked character shows no sale, even at 600.
    const Case cases[] = {
        {false, 0, false, "1000"}, {false, 1200, false, "1200"}, {false, 1000, false, "1000"},
        {false, 600, true, ""},    {true, 600, false, ""},
    };
    for (const Case& each : cases)
    {
        SCOPED_TRACE(each.sale);
        const Ref<OrvexEngine::GameObject> object = Make("Card");
        const Ref<Game::CharacterCard> card = object->AddComponent<Game::CharacterCard>();
        card->priceLabel = Under(object, "Price")->AddComponent<Toolkit::UIGameLabel>();
        card->salePriceLabel = Under(object, "SalePrice")->AddComponent<Toolkit::UIGameLabel>();
        card->regularPriceLabel = Under(object, "RegularPrice")->AddComponent<Toolkit::UIGameLabel>();
        for (int tab = 0; tab < 3; ++tab)
            card->tabs->Add(Under(object, "Tab"));
        // Character 0 counts as the selected one, so the cases use character 1 to see the tabs for
        // locked and owned alone.
        const Ref<Game::CharacterDefinition> character = state->Characters->get_Item(1);
        character->unlocked = each.unlocked;
        character->price = 1000;
        character->salePrice = each.sale;
        card->SetCharacter(character);
        EXPECT_EQ(card->salePriceLabel->get_enabled(), each.saleShown);
        EXPECT_EQ(card->priceLabel->get_enabled(), !each.saleShown);
        if (each.saleShown)
        {
            // A sale shows two figures, the reduced 600 and the regular 1000 on its own label,
            // while the plain price label is off.
            EXPECT_EQ(card->salePriceLabel->get_text()->ToUTF8(), "600");
            EXPECT_EQ(card->regularPriceLabel->get_text()->ToUTF8(), "1000");
        }
        else if (each.price[0] != '\0')
        {
            EXPECT_EQ(card->priceLabel->get_text()->ToUTF8(), each.price);
        }
        // Locked characters show tab 0, owned ones tab 1 (0 is selected).
        EXPECT_TRUE(card->tabs->get_Item(each.unlocked ? 1 : 0)->get_activeSelf());
    }
}

TEST_F(StoreCardTest, AConsumableCardShowsTheOfferOnlyWhenBelowTheRegularPrice)
{
    struct Case
    {
        int32_t offer;
        bool saleShown;
        const char* price;
    };
    // Against the regular 300, an offer of 200 is a sale. An offer of 0 means none and 300 is no
    // reduction, so both show 300, while 500 replaces the plain price without being called a sale.
    const Case cases[] = {{0, false, "300"}, {300, false, "300"}, {500, false, "500"}, {200, true, ""}};
    for (const Case& each : cases)
    {
        SCOPED_TRACE(each.offer);
        const Ref<OrvexEngine::GameObject> object = Make("Card");
        const Ref<Game::ConsumableCard> card = object->AddComponent<Game::ConsumableCard>();
        card->priceLabel = Under(object, "Price")->AddComponent<Toolkit::UIGameLabel>();
        card->salePriceLabel = Under(object, "SalePrice")->AddComponent<Toolkit::UIGameLabel>();
        card->regularPriceLabel = Under(object, "RegularPrice")->AddComponent<Toolkit::UIGameLabel>();
        card->buttonTarget = Make("Store");
        const Ref<Game::ItemDefinition> item = brisol::New<Game::ItemDefinition>();
        item->Id = 0;
        item->Price = 300;
        item->SalePrice = each.offer;
        card->SetItem(item);
        EXPECT_EQ(card->salePriceLabel->get_enabled(), each.saleShown);
        EXPECT_EQ(card->priceLabel->get_enabled(), !each.saleShown);
        if (each.saleShown)
            EXPECT_EQ(card->salePriceLabel->get_text()->ToUTF8(), "200");
        else
            EXPECT_EQ(card->priceLabel->get_text()->ToUTF8(), each.price);
    }
}

TEST_F(StoreCardTest, CardsRefreshedWithoutTheirEntryWarnAndChangeNothing)
{
    const Ref<OrvexEngine::GameObject> object = Make("Card");
    const Ref<Game::CharacterCard> character = object->AddComponent<Game::CharacterCard>();
    const Ref<Game::ConsumableCard> item = object->AddComponent<Game::ConsumableCard>();
    // Neither card has been given an entry or any labels, so Refresh must stop early. One warning
    // from each card makes the two counted below.
    character->Refresh();
    item->Refresh();
    EXPECT_EQ(MessagesOfType(kLogTypeWarning).size(), 2u);
}

TEST_F(StoreCardTest, TheRunDistanceLabelKeepsItsFraction)
{
    // The half in 12.5 is kept, while a whole distance gets neither a decimal point nor a
    // thousands separator.
    EXPECT_EQ(Game::RunCounterLabels::DistanceText(12.5f), "12.5");
    EXPECT_EQ(Game::RunCounterLabels::DistanceText(1234.0f), "1234");
}
} // namespace
