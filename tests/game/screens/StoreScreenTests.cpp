/*
 * Drives the store screen with tab changes, buy clicks and dialog answers, then checks the active
 * page, the coins and what the save record owns. Catalogue entries and coins are set up before the
 * store opens on a tab; later catalogue changes are followed by Refresh before the cards are read.
 * A buy click hands a list the button of one card and ends in a sale, in the confirm dialog's
 * question or in nothing. Catalogues, stored hints and the dialog's two events are reached through
 * classes rather than the store, so leftovers there can outlive one store.
 */
#include "tests/game/screens/StoreScreenFixture.h"

#include "game/common/PreferenceKeys.h"
#include "game/data/OneTimeHints.h"
#include "game/data/SaveDataStore.h"
#include "game/data/ServiceRegistry.h"
#include "game/screens/NewContentBanner.h"
#include "game/services/ItemKinds.h"
#include "scriptapi/PlayerPrefs.h"
#include "toolkit/UIPanel.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace
{
using brisol::Ref;
using OrvexEngine::Vector3;

bool PageShown(const Ref<Game::StoreTabScreen>& store, int32_t page)
{
    return store->pages->get_Item(page)->get_activeSelf();
}

// The button's collider stands for its clickability. The index must be in range and the button
// must carry a collider, as neither is checked here.
bool TabClickable(const Ref<Game::StoreTabScreen>& store, int32_t tab)
{
    return store->tabButtons->get_Item(tab)->GetComponent<OrvexEngine::Collider>()->get_enabled();
}

Vector3 LabelScale(const Ref<Game::StoreTabScreen>& store, int32_t tab)
{
    return store->tabButtons->get_Item(tab)->get_transform()->Find(brisol::NewStringFromUTF8("Label"))->get_localScale();
}

// Names come in list order, so comparing the whole vector checks the number of cards, their order
// and their entries at once. A name holds the sort key, then the id: price 250 with id 5 gives
// Card0250_0005.
std::vector<std::string> CardNames(const Ref<Game::StoreItemList>& list)
{
    std::vector<std::string> names;
    for (int32_t index = 0; index < list->cards->get_Count(); ++index)
        names.push_back(list->cards->get_Item(index)->get_name()->ToUTF8());
    return names;
}

TEST_F(StoreScreenTest, ACurrencyTabSetBeforeShowingOpensItsPageStyledSelected)
{
    OpenStore(Game::StoreTabScreen::kCurrencyTab);
    for (int32_t tab = 0; tab < Game::StoreTabScreen::kTabCount; ++tab)
    {
        SCOPED_TRACE(tab);
        EXPECT_EQ(PageShown(m_Store, tab), tab == 3);
        // The selected tab is the one that takes no clicks; the other three stay clickable.
        EXPECT_EQ(TabClickable(m_Store, tab), tab != 3);
    }
    // Five frames of 0.05 give the labels 0.25 of frame time to reach their final scale before it
    // is measured.
    for (int i = 0; i < 5; ++i)
        Frame(0.05);
    EXPECT_NEAR(LabelScale(m_Store, 3).x, *Game::TabStyle::selectedScale, 1e-4f);
    EXPECT_NEAR(LabelScale(m_Store, 1).x, 1.0f, 1e-4f);
}

TEST_F(StoreScreenTest, OpeningATabOutsideTheFourChangesNothing)
{
    OpenStore(2);
    // 4 is the first index past the last tab, -1 lies just below the first, and 100 is far
    // outside.
    for (const int32_t tab : {4, -1, 100})
    {
        m_Store->OpenTab(tab);
        EXPECT_EQ(m_Store->selectedTab, 2);
        EXPECT_TRUE(PageShown(m_Store, 2));
        EXPECT_FALSE(PageShown(m_Store, 0));
    }
    // Neither an object that is no tab button nor null moves the selection. The real button
    // afterwards shows that the handler does react, so the two refusals mean something.
    m_Store->OnTabClicked(Make("NoTab"));
    m_Store->OnTabClicked(nullptr);
    EXPECT_EQ(m_Store->selectedTab, 2);
    m_Store->OnTabClicked(m_Store->tabButtons->get_Item(0));
    EXPECT_EQ(m_Store->selectedTab, 0);
    EXPECT_TRUE(PageShown(m_Store, 0));
}

TEST_F(StoreScreenTest, TheLastAffordableLevelIsBoughtThenTheStoreAsksAndAcceptingOpensTheCurrencyPage)
{
    AddUpgrade(0, 1, 300);
    Record()->Coins = 500;
    OpenStore(1);
    ASSERT_EQ(m_Upgrades->cards->get_Count(), 1);

    // 500 coins less the price of 300 leave 200 and raise the level from 0 to 1. The next click
    // finds too little, so the balance stays at 200 and the dialog asks.
    m_Upgrades->OnBuyClicked(BuyButton(m_Upgrades, 0));
    EXPECT_EQ(Record()->Coins, 200);
    EXPECT_EQ(Record()->GetUpgradeLevel(0), 1);
    EXPECT_FALSE(Shown(m_Dialog));

    m_Upgrades->OnBuyClicked(BuyButton(m_Upgrades, 0));
    EXPECT_EQ(Record()->Coins, 200);
    ASSERT_TRUE(Shown(m_Dialog));
    m_Dialog->OnConfirmButton();
    EXPECT_EQ(m_Store->selectedTab, Game::StoreTabScreen::kCurrencyTab);
    EXPECT_TRUE(PageShown(m_Store, 3));
    EXPECT_FALSE(Game::ConfirmDialog::Confirmed.HasHandlers());
    EXPECT_FALSE(Game::ConfirmDialog::Cancelled.HasHandlers());
}

// The store asks for its hints by tab and by sale: the hints must number
// their kinds the same way, each kind shown once.
TEST_F(StoreScreenTest, EachItemPageAndTheFirstUpgradeBoughtShowTheirOwnHintOnce)
{
    // Shown hints are kept in the player preferences, which outlast a single test. They are
    // cleared here so that each hint counts as unseen, and again at the end for the tests that
    // follow.
    Game::OneTimeHints::ResetAll();
    Make("Hints")->AddComponent<Game::OneTimeHints>();
    Frame(0.02);
    const auto stored = [] {
        return OrvexEngine::PlayerPrefs::GetString(Text(Game::kShownHintsKey), Text(""))->ToUTF8();
    };
    AddUpgrade(0, 1, 100);
    Record()->Coins = 500;
    OpenStore(Game::StoreTabScreen::kCurrencyTab);
    EXPECT_FALSE(Shown(m_Message)) << "the currency page has no hint";
    m_Store->OpenTab(1);
    EXPECT_TRUE(Shown(m_Message));
    // The message is closed before the next step, so that a message seen later can only come from
    // a new hint.
    m_Message->Close();
    m_Store->OpenTab(0);
    m_Message->Close();
    m_Store->OpenTab(1);
    EXPECT_FALSE(Shown(m_Message)) << "seen before";
    // Two sales at 100 each fit into the 500 coins. Only the first may add a hint, which is why 3
    // appears once in the stored list below.
    for (int32_t sale = 0; sale < 2; ++sale)
        m_Upgrades->OnBuyClicked(BuyButton(m_Upgrades, 0));
    EXPECT_EQ(Record()->GetUpgradeLevel(0), 2);
    // Kinds are listed in the order of showing: tab 1, tab 0, then 3 for the first upgrade bought.
    // The 0 also proves the hint of tab 0, whose message was closed without a check.
    EXPECT_EQ(stored(), "1,0,3");
    m_Store->OpenTab(2);
    EXPECT_EQ(stored(), "1,0,3,2");
    Game::OneTimeHints::ResetAll();
}

TEST_F(StoreScreenTest, AMaxedUpgradeIsNeitherBoughtNorAskedFor)
{
    AddUpgrade(0, 1, 300);
    Record()->UpgradeLevels->set_Item(0, Game::UpgradeDefinition::MaxLevel);
    // With 0 coins an upgrade below the maximum would bring up the question, and with 10000 it
    // would be sold. The maximum level has to rule out both.
    for (const int32_t coins : {0, 10000})
    {
        Record()->Coins = coins;
        OpenStore(1);
        m_Upgrades->OnBuyClicked(BuyButton(m_Upgrades, 0));
        EXPECT_EQ(Record()->Coins, coins);
        EXPECT_EQ(Record()->GetUpgradeLevel(0), Game::UpgradeDefinition::MaxLevel);
        EXPECT_FALSE(Shown(m_Dialog));
    }
}

TEST_F(StoreScreenTest, AnOwnedPowerUpTheSelectedCharacterLacksGoesToEveryCharacter)
{
    AddPowerUp(4, 100);
    Record()->OwnedPowerUps->Add(4);
    const Ref<Game::StateRegistry> state = Game::StateRegistry::Instance();
    for (int32_t id = 0; id < 3; ++id)
        state->Characters->Add(brisol::New<Game::CharacterDefinition>(id));
    // The balance covers the price of 100, so a mistaken second sale would show as 900 instead of
    // passing unnoticed.
    Record()->Coins = 1000;
    OpenStore(0);

    m_PowerUps->OnBuyClicked(BuyButton(m_PowerUps, 0));
    for (int32_t index = 0; index < state->Characters->get_Count(); ++index)
        EXPECT_EQ(state->Characters->get_Item(index)->powerUpKind, 4) << index;
    // Owned already: nothing was paid.
    EXPECT_EQ(Record()->Coins, 1000);
    EXPECT_FALSE(Shown(m_Dialog));
}

TEST_F(StoreScreenTest, APowerUpIsBoughtWhenAffordableAndANegativePriceAlwaysAsks)
{
    AddPowerUp(5, 250);
    AddPowerUp(6, -5);
    Record()->Coins = 1000;
    OpenStore(0);
    // Ascending price: the negative one comes first.
    ASSERT_EQ(CardNames(m_PowerUps), (std::vector<std::string>{"Card-005_0006", "Card0250_0005"}));

    // Card 1 is the one priced 250: 1000 - 250 leaves 750.
    m_PowerUps->OnBuyClicked(BuyButton(m_PowerUps, 1));
    EXPECT_TRUE(Record()->OwnsPowerUp(5));
    EXPECT_EQ(Record()->Coins, 750);

    // Comparing balance and price alone would let this through, since 750 is more than -5, and
    // subtracting the price would raise the balance to 755.
    m_PowerUps->OnBuyClicked(BuyButton(m_PowerUps, 0));
    EXPECT_FALSE(Record()->OwnsPowerUp(6));
    EXPECT_EQ(Record()->Coins, 750);
    EXPECT_TRUE(Shown(m_Dialog));
    m_Dialog->OnCancelButton();
    EXPECT_EQ(m_Store->selectedTab, 0);
}

// The banner among the store's children counts the shown list's newly
// downloaded entries of its kind (items: 1): shown with the count while
// there are some, the list's clipping shortened under it; hidden with the
// clipping restored once there are none, and on the currency page.
TEST_F(StoreScreenTest, TheBannerCountsTheListsNewDownloadsAndMakesRoomForThem)
{
    Make("GameRoot")->AddComponent<Game::ServiceRegistry>();
    Frame(0.02);
    const Ref<Game::SaveDataStore> save = Game::ServiceRegistry::Get<Game::SaveDataStore>();
    const Ref<OrvexEngine::GameObject> strip = Under(m_Store->get_gameObject(), "Banner");
    const Ref<Game::NewContentBanner> banner = strip->AddComponent<Game::NewContentBanner>();
    banner->countLabel = Under(strip, "Count")->AddComponent<Toolkit::UIGameLabel>();
    const Ref<Toolkit::UIPanel> clip = m_Items->get_gameObject()->AddComponent<Toolkit::UIPanel>();
    clip->set_clipArea(OrvexEngine::Vector4(0.0f, 0.0f, 560.0f, 680.0f));
    const Ref<Game::ItemDefinition> item = brisol::New<Game::ItemDefinition>();
    item->Price = 100;
    Game::ItemCatalog::Items()->Add(item);
    // The second argument is the kind. Marks 7 and 8 are of kind 1 and make the count of 2; mark 9
    // is of kind 0 and must not be counted on this page.
    save->AddMark(7, 1);
    save->AddMark(8, 1);
    save->AddMark(9, 0);
    OpenStore(2);
    EXPECT_TRUE(strip->get_activeSelf());
    EXPECT_EQ(banner->countLabel->get_text()->ToUTF8(), Game::NewContentBanner::CountText(2));
    EXPECT_EQ(clip->get_clipArea().w, Game::NewContentBanner::kShownClipHeight);

    save->RemoveMarksOfKind(1);
    m_Store->Refresh();
    EXPECT_FALSE(strip->get_activeSelf()) << "only the power-ups' kind is left";
    EXPECT_EQ(clip->get_clipArea().w, Game::NewContentBanner::kPlainClipHeight);

    save->AddMark(10, 1);
    m_Store->Refresh();
    // The banner has to be visible again first, otherwise the check on the currency page would
    // pass without the tab change hiding anything.
    ASSERT_TRUE(strip->get_activeSelf());
    m_Store->OpenTab(Game::StoreTabScreen::kCurrencyTab);
    EXPECT_FALSE(strip->get_activeSelf());
}

// A head start's price grows with the coin multiplier: the largest sale
// price grows past the integer range, and a purchase must ask rather than
// take a wrapped price from the balance.
TEST_F(StoreScreenTest, AnItemWhosePriceOverflowsAsksAndTakesNoCoins)
{
    const Ref<Game::ItemDefinition> item = brisol::New<Game::HeadStartItem>();
    item->Id = 1;
    item->Price = 100;
    // Doubled in 32 bits, for example, this value wraps to -2, which 1000 coins would seem to
    // cover. The plain price of 100 is affordable too, so charging it by mistake would show as
    // 900.
    item->SalePrice = std::numeric_limits<int32_t>::max();
    Game::ItemCatalog::Items()->Add(item);
    Record()->Coins = 1000;
    OpenStore(2);
    m_Items->OnBuyClicked(BuyButton(m_Items, 0));
    EXPECT_EQ(Record()->Coins, 1000);
    EXPECT_EQ(Record()->GetConsumableCount(1), 0);
    EXPECT_TRUE(Shown(m_Dialog));
    m_Dialog->OnCancelButton();
}

// The dialog's answers are class-wide: a question asked twice, answered
// once, or a store gone with the question open, must leave no answer that
// turns the next unrelated question's yes into the currency page.
TEST_F(StoreScreenTest, AQuestionAskedTwiceOrLeftOpenLeavesNoAnswerBehind)
{
    AddPowerUp(5, 250);
    Record()->Coins = 10;
    OpenStore(0);
    // Both clicks come before any answer. The single cancel that follows must clear the handlers
    // of both questions.
    m_PowerUps->OnBuyClicked(BuyButton(m_PowerUps, 0));
    m_PowerUps->OnBuyClicked(BuyButton(m_PowerUps, 0));
    m_Dialog->OnCancelButton();
    EXPECT_FALSE(Game::ConfirmDialog::Confirmed.HasHandlers());
    EXPECT_FALSE(Game::ConfirmDialog::Cancelled.HasHandlers());

    m_PowerUps->OnBuyClicked(BuyButton(m_PowerUps, 0));
    // Without a handler in place here, the checks after the destruction would hold trivially.
    ASSERT_TRUE(Game::ConfirmDialog::Confirmed.HasHandlers());
    // Immediate destruction runs the component's teardown within the call, so no frame is needed
    // before the handlers are checked.
    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(m_Store.Get()));
    EXPECT_FALSE(Game::ConfirmDialog::Confirmed.HasHandlers());
    EXPECT_FALSE(Game::ConfirmDialog::Cancelled.HasHandlers());
}

TEST_F(StoreScreenTest, ACatalogueThatGrewOrShrankGetsOneCardPerEntryInItsNewOrder)
{
    AddUpgrade(0, 5, 100);
    AddUpgrade(1, 2, 100);
    OpenStore(1);
    EXPECT_EQ(CardNames(m_Upgrades), (std::vector<std::string>{"Card0002_0001", "Card0005_0000"}));

    AddUpgrade(2, 1, 100);
    m_Store->Refresh();
    EXPECT_EQ(CardNames(m_Upgrades), (std::vector<std::string>{"Card0001_0002", "Card0002_0001", "Card0005_0000"}));

    // The card left over is id 0 with order 5, although it was added first. The catalogue itself
    // is thus in sorted order by now, and removing the front twice drops orders 1 and 2.
    Game::UpgradeDefinition::Definitions()->RemoveAt(0);
    Game::UpgradeDefinition::Definitions()->RemoveAt(0);
    m_Store->Refresh();
    // Cards that are dropped may stay in the container until the frame ends, so the children are
    // counted after one.
    Frame(0.02);
    EXPECT_EQ(CardNames(m_Upgrades), (std::vector<std::string>{"Card0005_0000"}));
    EXPECT_EQ(m_Upgrades->container->get_transform()->get_childCount(), 1);
    m_Upgrades->OnBuyClicked(BuyButton(m_Upgrades, 0));

    // Emptied, the list shows no card of what is gone.
    Game::UpgradeDefinition::Definitions()->Clear();
    m_Store->Refresh();
    Frame(0.02);
    EXPECT_TRUE(CardNames(m_Upgrades).empty());
    EXPECT_EQ(m_Upgrades->container->get_transform()->get_childCount(), 0);
}

TEST_F(StoreScreenTest, AButtonOutsideACardBuysNothing)
{
    AddUpgrade(0, 1, 10);
    Record()->Coins = 100;
    OpenStore(1);
    // Three wrong senders: null, an object outside the lists, and a card itself instead of the
    // button in it. Each goes to all three lists, with enough coins for the upgrade at 10.
    for (const Ref<OrvexEngine::GameObject>& button : {Ref<OrvexEngine::GameObject>(), Make("Loose"),
                                                       m_Upgrades->cards->get_Item(0)})
    {
        m_Upgrades->OnBuyClicked(button);
        m_PowerUps->OnBuyClicked(button);
        m_Items->OnBuyClicked(button);
    }
    EXPECT_EQ(Record()->Coins, 100);
    EXPECT_FALSE(Shown(m_Dialog));
}
} // namespace
