/*
 * Builds the store's scene in BeforeWake: first the tab buttons and pages, then three lists, which
 * are put on their pages by index and given a card prefab each. Tests can then fill the catalogues
 * through AddUpgrade and AddPowerUp, open a tab with OpenStore and reach a card's button with
 * BuyButton. The catalogues are static and outlive a single scene, which is why they are emptied
 * both before building and at teardown.
 */
#pragma once

// The store tab screen over the menu screens: four named tab buttons with
// label children and colliders, the power-up, upgrade and item pages with
// their lists (each with its grid and a card prefab built in the scene) and
// the currency page. The catalogues are the tests' own and are emptied
// again afterwards.

#include "Runtime/Physics/PhysicsInternalCallList.h"
#include "game/data/PowerUpCatalog.h"
#include "game/hud/ConsumableCard.h"
#include "game/hud/PowerUpRow.h"
#include "game/screens/ConsumableStoreList.h"
#include "game/screens/PowerUpStoreList.h"
#include "game/screens/UpgradeStoreList.h"
#include "game/services/ItemCatalog.h"
#include "game/services/UpgradeDefinition.h"
#include "game/services/UpgradeRow.h"
#include "scriptapi/Collider.h"
#include "tests/game/screens/MenuScreensFixture.h"
#include "toolkit/UIButtons.h"
#include "toolkit/UIGrid.h"
#include "toolkit/UILocalize.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITextLabel.h"

class StoreScreenTest : public MenuScreensTest
{
protected:
    void BeforeWake() override
    {
        // The tab buttons' colliders.
        RegisterPhysicsInternalCalls();
        ClearCatalogues();
        // Prefabs wait under an inactive holder; their instances come alive.
        m_Prefabs = Make("Prefabs");
        m_Prefabs->SetActive(false);
        for (int32_t tab = 0; tab < Game::StoreTabScreen::kTabCount; ++tab)
        {
            const Ref<OrvexEngine::GameObject> button = Under(m_Store->get_gameObject(),
                                                              Game::StoreTabScreen::kTabNames[tab]);
            button->AddComponent<OrvexEngine::BoxCollider>();
            Under(button, "Label");
            // Button and page are added in the same pass, so one index stands for the same tab in
            // both lists.
            m_Store->tabButtons->Add(button);
            m_Store->pages->Add(Under(m_Store->get_gameObject(), "Page"));
        }
        // The lists come after the loop because AddList looks its page up by index. Pages 0 to 2
        // get one each; the currency page gets none.
        m_PowerUps = AddList<Game::PowerUpStoreList>(0, PowerUpCardPrefab());
        m_Upgrades = AddList<Game::UpgradeStoreList>(1, UpgradeCardPrefab());
        m_Items = AddList<Game::ConsumableStoreList>(2, ItemCardPrefab());
    }

    void TearDown() override
    {
        ClearCatalogues();
        MenuScreensTest::TearDown();
    }

    static void ClearCatalogues()
    {
        Game::UpgradeDefinition::Definitions()->Clear();
        Game::PowerUpCatalog::PowerUps()->Clear();
        Game::ItemCatalog::Items()->Clear();
    }

    Ref<OrvexEngine::GameObject> Under(const Ref<OrvexEngine::GameObject>& parent, const char* name)
    {
        const Ref<OrvexEngine::GameObject> child = Make(name);
        child->get_transform()->set_parent(parent->get_transform());
        return child;
    }

    template <typename T>
    Ref<T> AddList(int32_t page, const Ref<OrvexEngine::GameObject>& prefab)
    {
        const Ref<OrvexEngine::GameObject> pageObject = m_Store->pages->get_Item(page);
        Under(pageObject, Game::StoreItemList::kGridChild)->AddComponent<Toolkit::UIGrid>();
        const Ref<T> list = pageObject->AddComponent<T>();
        // These fields are filled in after the component is added but still before the manager
        // wakes, so the list has them when it first runs.
        list->storeRoot = m_Store->get_gameObject();
        list->cardPrefab = prefab;
        return list;
    }

    // A card whose buy button is three levels down, as the lists expect.
    Ref<OrvexEngine::GameObject> CardWithButton(const char* name)
    {
        const Ref<OrvexEngine::GameObject> card = Under(m_Prefabs, name);
        // The names form the path Frame/Inner/BuyButton that BuyButton looks up, so the two must
        // change together. The card already hangs under the inactive holder, so components added
        // to it later do not wake on the prefab itself.
        Under(Under(Under(card, "Frame"), "Inner"), "BuyButton");
        return card;
    }

    Ref<OrvexEngine::GameObject> PowerUpCardPrefab()
    {
        const Ref<OrvexEngine::GameObject> card = CardWithButton("PowerUpPrefab");
        card->AddComponent<Game::PowerUpRow>();
        return card;
    }

    Ref<OrvexEngine::GameObject> ItemCardPrefab()
    {
        const Ref<OrvexEngine::GameObject> card = CardWithButton("ItemPrefab");
        card->AddComponent<Game::ConsumableCard>();
        return card;
    }

    // The upgrade row with every child it writes.
    Ref<OrvexEngine::GameObject> UpgradeCardPrefab()
    {
        const Ref<OrvexEngine::GameObject> card = CardWithButton("UpgradePrefab");
        const Ref<Game::UpgradeRow> row = card->AddComponent<Game::UpgradeRow>();
        // Nothing but name and place ties these children to the row, so the names matter. The
        // price labels and the price icon further down are assigned to the row's fields instead.
        for (const char* name : {"Title", "LevelText", "ExtraText"})
        {
            const Ref<OrvexEngine::GameObject> child = Under(card, name);
            child->AddComponent<Toolkit::UIGameLabel>();
            child->AddComponent<Toolkit::UILocalize>();
        }
        Under(card, "Icon")->AddComponent<Toolkit::UISprite>();
        Under(card, "PriceSprite")->AddComponent<Toolkit::UISprite>();
        Under(card, "Target")->AddComponent<Toolkit::UIButtonMessage>();
        // The order fixes the indices in the row's list: Buy is button 0 and Maxed is button 1.
        for (const char* name : {"Buy", "Maxed"})
        {
            const Ref<OrvexEngine::GameObject> button = Under(card, name);
            button->AddComponent<Toolkit::UIButtonMessage>();
            row->buttons->Add(button);
        }
        row->regularPriceLabel = Under(card, "RegularPrice")->AddComponent<Toolkit::UIGameLabel>();
        row->salePriceLabel = Under(card, "SalePrice")->AddComponent<Toolkit::UIGameLabel>();
        row->priceLabel = Under(card, "Price")->AddComponent<Toolkit::UIGameLabel>();
        row->priceIcon = Under(card, "PriceIcon")->AddComponent<Toolkit::UISprite>();
        return card;
    }

    static Ref<Game::UpgradeDefinition> AddUpgrade(int32_t id, int32_t order, int32_t price)
    {
        const Ref<Game::UpgradeDefinition> upgrade = brisol::New<Game::UpgradeDefinition>();
        // The id is also the index into the player's upgrade levels. The display order is
        // separate, so a test can add upgrades in another order than the one they are shown in.
        upgrade->Id = id;
        upgrade->DisplayOrder = order;
        upgrade->NameKey = Text("upgrade.name");
        upgrade->DescriptionKey = Text("upgrade.level1");
        upgrade->ExtraKey = Text("upgrade.extra");
        upgrade->IconName = Text("icon");
        // All five prices are equal, so a test can expect one price whatever the upgrade's level.
        upgrade->Prices = {price, price, price, price, price};
        Game::UpgradeDefinition::Definitions()->Add(upgrade);
        const Ref<Game::StateRecord> record = Record();
        // Extends the level list until index id exists: with an empty list, id 3 adds four zeros,
        // for 0 to 3. A list already long enough is left alone, which keeps levels set earlier.
        while (record->UpgradeLevels->get_Count() <= id)
            record->UpgradeLevels->Add(0);
        return upgrade;
    }

    static Ref<Game::PowerUp> AddPowerUp(int32_t kind, int32_t price)
    {
        const Ref<Game::PowerUp> powerUp = brisol::New<Game::PowerUp>();
        powerUp->Kind = kind;
        powerUp->Price = price;
        powerUp->NameKey = Text("powerup.name");
        Game::PowerUpCatalog::PowerUps()->Add(powerUp);
        return powerUp;
    }

    // The instance is used at once, so a state registry must already be in the scene, also for
    // AddUpgrade.
    static Ref<Game::StateRecord> Record() { return Game::StateRegistry::Instance()->GetPlayerRecord(); }

    void OpenStore(int32_t tab)
    {
        // The tab is chosen before the screen is shown, so that showing it already works with that
        // tab. The frame afterwards lets the newly active components start.
        m_Store->SetSelectedTab(tab);
        m_Store->Show();
        Frame(0.02);
    }

    // The buy button of card i of a list.
    template <typename T>
    static Ref<OrvexEngine::GameObject> BuyButton(const Ref<T>& list, int32_t index)
    {
        // The index must belong to a card the list has already built, so the store has to be
        // opened first.
        const Ref<OrvexEngine::GameObject> card = list->cards->get_Item(index);
        return card->get_transform()->Find(Text("Frame/Inner/BuyButton"))->get_gameObject();
    }

    Ref<OrvexEngine::GameObject> m_Prefabs;
    Ref<Game::PowerUpStoreList> m_PowerUps;
    Ref<Game::UpgradeStoreList> m_Upgrades;
    Ref<Game::ConsumableStoreList> m_Items;
};
