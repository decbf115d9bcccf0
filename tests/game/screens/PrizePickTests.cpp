/*
 * Plays the prize board through taps and checks what each pick costs and gives. A test sets the
 * prize kind and amount before Open, which copies them into the table's single entry, shows the
 * board and steps frames until it accepts taps; Pick then taps a slot and waits for the next tap
 * to be allowed. Results show up in the board's own counters, the player record, the runner and
 * the confirm dialog, so tests compare those before and after. The reveal tests at the end start
 * from an open board and drive its timed effects directly.
 */
#include "Runtime/Meshes/MeshClassList.h"
#include "game/hud/PowerUpPanel.h"
#include "game/screens/ConfirmDialog.h"
#include "game/screens/PrizePickScreen.h"
#include "game/screens/RunHud.h"
#include "game/services/ItemCatalog.h"
#include "scriptapi/MeshRenderer.h"
#include "scriptapi/PlayerPrefs.h"
#include "scriptapi/Random.h"
#include "tests/game/data/RecordTestSupport.h"
#include "tests/game/screens/EndOfRunFixture.h"

#include "platform/brisol/ClassOf.h"
#include <gtest/gtest.h>
#include <iterator>
#include <limits>

#include <string>
#include <vector>

namespace
{
using Game::PrizePickScreen;
using Game::PrizeSlot;

// The board of six slots and six tokens, its prize table of one entry a
// test sets, and the run HUD's power-up panel whose item slot 0 holds item 3.
class PrizePickTest : public EndOfRunTest
{
protected:
    // The item that the first pick ever gives, whatever prize the tapped slot holds.
    static constexpr int32_t kSlot0Item = 3;

    void AddParts() override
    {
        // The board's one-time flags are the player's preferences, which
        // outlive a test: every test starts as a new player.
        for (const char* key : {PrizePickScreen::kFirstPickKey, PrizePickScreen::kPayIntroKey})
            OrvexEngine::PlayerPrefs::DeleteKey(Text(key));
        // The catalog knows ids 0 to 4, which covers each kind the panel's slots hold below.
        ASSERT_TRUE(Game::ItemCatalog::LoadFromText(
            WrappedTable("[{\"id\": \"0\"}, {\"id\": \"1\"}, {\"id\": \"2\"}, {\"id\": \"3\"}, {\"id\": \"4\"}]")));
        m_Hud = AddPart<Game::RunHud>("Hud");
        const Ref<OrvexEngine::GameObject> panelObject = Make("PowerUps");
        panelObject->get_transform()->set_parent(m_Hud->get_transform());
        m_Panel = panelObject->AddComponent<Game::PowerUpPanel>();
        // Slots 0 and 3 hold each other's number, so code that took a slot index for an item kind
        // would give item 0 instead of 3.
        const int32_t kinds[] = {kSlot0Item, 1, 2, 0, 4};
        m_Panel->itemKinds = brisol::NewArray(brisol::ClassOf<int32_t>(), std::size(kinds));
        for (size_t slot = 0; slot < std::size(kinds); ++slot)
            m_Panel->itemKinds->At<int32_t>(slot) = kinds[slot];
        AddPart<Game::ConfirmDialog>("Dialog");
        m_Board = AddPart<PrizePickScreen>("Prizes");
        m_Table = m_Board->get_gameObject()->AddComponent<Game::PrizeTable>();
        m_Entry = brisol::New<Game::PrizeTableEntry>();
        // With a single entry every slot gets the same prize, so a test need not care which slot
        // it taps or what the random draw gives.
        m_Table->entries->Add(m_Entry);
        for (int index = 0; index < PrizePickScreen::kSlotCount; ++index)
        {
            const Ref<OrvexEngine::GameObject> slot = Make(("Slot" + std::to_string(index)).c_str());
            slot->get_transform()->set_parent(m_Board->get_transform());
            m_Board->slots->Add(slot->AddComponent<PrizeSlot>());
            const Ref<OrvexEngine::GameObject> token = Make(("Token" + std::to_string(index)).c_str());
            token->get_transform()->set_parent(m_Board->get_transform());
            m_Board->tokens->Add(token->AddComponent<Toolkit::UISprite>());
        }
    }

    // The board shown with the free picks, until picking is allowed.
    void Open(int32_t freePicks)
    {
        // The entry is filled here and not in AddParts, so a test can choose its prize after
        // set-up, as long as it does so before Open.
        m_Entry->kind = m_Kind;
        m_Entry->amount = m_Amount;
        // A fixed seed makes each opening draw the same values on every run.
        OrvexEngine::Random::set_seed(7);
        m_Board->freePicks = freePicks;
        m_Board->Show();
        m_Board->SkipHint();
        // A failed assertion leaves only this helper, so the calling test goes on with a board
        // that is not ready.
        ASSERT_TRUE(FramesUntil([&] { return m_Board->canTap && m_Board->boardActive; }, 400));
    }

    Ref<PrizeSlot> Slot(int index) { return m_Board->slots->get_Item(index); }

    // A tap on the slot, then the second the next tap waits for.
    void Pick(int index)
    {
        m_Board->OnSlotTapped(Slot(index)->get_gameObject());
        // The result of the wait is not checked, so Pick also serves for taps the board turns
        // down.
        FramesUntil([&] { return m_Board->canTap; }, 100);
    }

    // A player who has picked before and has seen the pay introduction.
    void Returning()
    {
        // Set on the board itself and, in the tests here, before Open. Without the first flag, the
        // first pick would give the slot-zero item in place of the slot's prize.
        m_Board->firstPickMade = 1;
        m_Board->payIntroSeen = true;
    }

    // Kind 1 pays coins and kind 2 adds to the score. Left at 0 with no amount, the prize does not
    // touch the balance, so a paid pick changes it by exactly its price.
    int32_t m_Kind = 0;
    int32_t m_Amount = 0;
    Ref<Game::RunHud> m_Hud;
    Ref<Game::PowerUpPanel> m_Panel;
    Ref<PrizePickScreen> m_Board;
    Ref<Game::PrizeTable> m_Table;
    Ref<Game::PrizeTableEntry> m_Entry;
};

TEST_F(PrizePickTest, FiveFreePicksBecomeTwoTokensAndTheFirstPickEverGivesOneItemOfSlotZero)
{
    m_Kind = 1;
    m_Amount = 500;
    Open(5);
    // Opening with five free picks leaves two, and the active tokens counted below must agree with
    // that number.
    EXPECT_EQ(m_Board->freePicks, 2);
    int activeTokens = 0;
    for (const auto& token : *m_Board->tokens)
        activeTokens += token->get_gameObject()->get_activeSelf() ? 1 : 0;
    EXPECT_EQ(activeTokens, 2);
    const int32_t coins = m_Record->Coins;
    // Slot 0 holds 500 coins, yet the balance stays put: the first pick ever replaces the prize
    // with one item.
    Pick(0);
    EXPECT_EQ(m_Record->GetConsumableCount(kSlot0Item), 1);
    EXPECT_EQ(m_Record->Coins, coins);
    EXPECT_EQ(m_Board->firstPickMade, 1);
    // Later picks give what the slot holds.
    EXPECT_EQ(m_Board->runCoins, 0);
    Pick(1);
    EXPECT_EQ(m_Record->GetConsumableCount(kSlot0Item), 1);
    // A coin prize is added twice over, to the player's balance and to the board's count of coins
    // won in this run.
    EXPECT_EQ(m_Record->Coins, coins + 500);
    EXPECT_EQ(m_Board->runCoins, 500);
}

TEST_F(PrizePickTest, PaidPicksCostTwoHundredThenDoubleAndAShortBalanceOnlyAsks)
{
    Returning();
    m_Record->Coins = 1500;
    Open(0);
    std::vector<int32_t> paid;
    for (int index = 0; index < 3; ++index)
    {
        const int32_t before = m_Record->Coins;
        Pick(index);
        paid.push_back(before - m_Record->Coins);
    }
    // The three picks take 200 + 400 + 800 = 1400 of the 1500 coins, which leaves 100 against a
    // next price of 1600.
    EXPECT_EQ(paid, (std::vector<int32_t>{200, 400, 800}));
    EXPECT_EQ(m_Board->price, 1600);
    // 100 coins left: the question comes and the slot stays closed.
    Pick(3);
    EXPECT_FALSE(Slot(3)->picked);
    EXPECT_EQ(m_Record->Coins, 100);
    EXPECT_EQ(m_Manager->confirmDialog->get_gameObject()->get_activeSelf(), true);
}

// A free pick spends one of the tokens the player record holds, which are
// its free picks; a board opened with more picks than tokens spends no token
// below none.
TEST_F(PrizePickTest, AFreePickSpendsOneOfTheRecordsTokens)
{
    struct Case
    {
        int32_t tokens;
        int32_t left;
    };
    // Two picks take three tokens to one, and one token to none with the second pick still opening
    // its slot. The cases share a board, so the second one works only if showing it again closes
    // the slots opened before.
    for (const Case c : {Case{3, 1}, Case{1, 0}})
    {
        SCOPED_TRACE(c.tokens);
        m_Record->TokenCount = c.tokens;
        Returning();
        Open(2);
        Pick(0);
        Pick(1);
        EXPECT_TRUE(Slot(0)->picked);
        EXPECT_TRUE(Slot(1)->picked);
        EXPECT_EQ(m_Record->TokenCount, c.left);
    }
}

// A coin prize on a run's coins at the top of the range holds them there.
TEST_F(PrizePickTest, ACoinPrizeOnAFullRunCountHoldsItAtTheTop)
{
    m_Kind = 1;
    m_Amount = 500;
    Returning();
    Open(1);
    // Only 100 below the top, so an unguarded addition of 500 would pass the largest value by 400
    // and wrap.
    m_Board->runCoins = std::numeric_limits<int32_t>::max() - 100;
    Pick(0);
    EXPECT_EQ(m_Board->runCoins, std::numeric_limits<int32_t>::max());
}

// A price below zero or doubled past the largest balance is no pick the
// player can pay: no coins come out of a paid pick.
TEST_F(PrizePickTest, ANegativeOrOverflowingPriceNeverPaysThePlayer)
{
    struct Case
    {
        int32_t price;
        int32_t coins;
        std::vector<int32_t> paid;
    };
    // At -200 both taps are refused and cost nothing. At 1,500,000,000 the first pick is paid and
    // leaves 600,000,000, but the doubled price of 3,000,000,000 exceeds the 32-bit maximum of
    // 2,147,483,647, so the second is refused.
    const Case cases[] = {
        {-200, 1000, {0, 0}},
        {1'500'000'000, 2'100'000'000, {1'500'000'000, 0}},
    };
    for (const Case& each : cases)
    {
        Returning();
        m_Record->Coins = each.coins;
        // Both fields get the value, so the board starts at this price whether it goes by its base
        // or its current one.
        m_Board->basePrice = m_Board->price = each.price;
        Open(0);
        std::vector<int32_t> paid;
        for (int index = 0; index < static_cast<int>(each.paid.size()); ++index)
        {
            const int32_t before = m_Record->Coins;
            Pick(index);
            paid.push_back(before - m_Record->Coins);
        }
        EXPECT_EQ(paid, each.paid) << "price " << each.price;
        EXPECT_TRUE(m_Manager->confirmDialog->get_gameObject()->get_activeSelf()) << "price " << each.price;
        // Closes the question, so that the next case cannot pass on a dialog left open by this
        // one.
        m_Manager->confirmDialog->OnCancelButton();
    }
}

// A board gone with its not-enough-coins question open (the scene
// unloading) leaves no answer that opens the store at the next yes.
TEST_F(PrizePickTest, ABoardDestroyedWithItsQuestionOpenLeavesNoAnswers)
{
    Returning();
    // Ten coins do not cover the first price of 200, so the tap opens the question and hooks up
    // its answers.
    m_Record->Coins = 10;
    Open(0);
    Pick(0);
    // The answer events are static and outlive any board. Without this check the test would also
    // pass if no handler had ever been attached.
    ASSERT_TRUE(Game::ConfirmDialog::Confirmed.HasHandlers());
    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(m_Board.Get()));
    EXPECT_FALSE(Game::ConfirmDialog::Confirmed.HasHandlers());
    EXPECT_FALSE(Game::ConfirmDialog::Cancelled.HasHandlers());
}

TEST_F(PrizePickTest, ATapWithinASecondOrOnAnOpenSlotDoesNothing)
{
    Returning();
    // Enough coins for several picks, so a tap that is turned down below is refused for its timing
    // or its slot, not for its price.
    m_Record->Coins = 5000;
    Open(0);
    // No frame passes between these two taps, so the second falls inside the wait that the first
    // one started.
    m_Board->OnSlotTapped(Slot(0)->get_gameObject());
    m_Board->OnSlotTapped(Slot(1)->get_gameObject());
    FramesUntil([&] { return m_Board->canTap; }, 100);
    EXPECT_TRUE(Slot(0)->picked);
    EXPECT_FALSE(Slot(1)->picked);
    const int32_t coins = m_Record->Coins;
    // The wait is over by now, so only the open slot stands in the way: no coins are taken and the
    // pick count stays at 1.
    Pick(0);
    EXPECT_EQ(m_Record->Coins, coins);
    EXPECT_EQ(m_Board->picksMade, 1);
}

TEST_F(PrizePickTest, AScorePrizeMovesTheRunScoreNotTheBalance)
{
    Returning();
    m_Kind = 2;
    m_Amount = 10;
    Open(1);
    // The multiplier is already in the slot's prize when the board opens, so the pick adds this
    // amount as it stands.
    const int32_t amount = Slot(0)->prize->amount;
    EXPECT_EQ(amount, 10 * m_Registry->GetTotalMultiplier());
    const int32_t coins = m_Record->Coins;
    m_Runner->Score = 100;
    Pick(0);
    EXPECT_EQ(m_Runner->Score, 100 + amount);
    EXPECT_EQ(m_Record->Coins, coins);
}

TEST_F(PrizePickTest, AnEarlyEndCalledTwiceEndsOnceOnTheGameOverScreenWithoutAReviveOffer)
{
    Returning();
    Open(2);
    // Starting from 0, one end hands over the board's 42 coins; a second end adding them again
    // would leave 84.
    m_Runner->RunCoins = 0;
    m_Board->runCoins = 42;
    m_Board->OnAllPicked();
    m_Board->OnAllPicked();
    ASSERT_TRUE(FramesUntil([&] { return !m_Board->isShowing; }, 400));
    // The condition is never true, so this simply lets 50 more frames pass, time in which a second
    // end could still show the screen again.
    FramesUntil([] { return false; }, 50);
    EXPECT_EQ(m_GameOver->shows, 1);
    EXPECT_FALSE(m_Board->get_gameObject()->get_activeSelf());
    EXPECT_EQ(m_Runner->RunCoins, 42);
    // The first letter is left out so that both spellings, capital and small, are found.
    for (const auto& entry : m_Log.Take())
        EXPECT_EQ(entry.message.find("evive"), std::string::npos) << entry.message;
}

TEST_F(PrizePickTest, TheDrawWalksTheEnabledWeightsAndAValueOfOneDrawsNothing)
{
    m_Table->entries->Clear();
    // The enabled weights add up to 2 + 0 + 1 = 3. The disabled 5 must not count: with it in the
    // sum, 0.5 would land on kind 2.
    const struct
    {
        int32_t kind, weight;
        bool enabled;
    } rows[] = {{1, 2, true}, {2, 5, false}, {3, 1, true}, {4, 0, true}};
    for (const auto& row : rows)
    {
        const Ref<Game::PrizeTableEntry> entry = brisol::New<Game::PrizeTableEntry>();
        entry->kind = row.kind;
        entry->amount = row.kind * 10;
        entry->weight = row.weight;
        entry->enabled = row.enabled;
        m_Table->entries->Add(entry);
    }
    // Each value is scaled by the total of 3: 0.5 gives 1.5, inside the first weight of 2; 0.7
    // gives 2.1 and falls to kind 3; 1.0 gives 3, past the last weight, so an empty prize of kind
    // 0 comes back.
    const struct
    {
        float value;
        int32_t kind;
    } draws[] = {{0.0f, 1}, {0.5f, 1}, {0.7f, 3}, {0.999f, 3}, {1.0f, 0}};
    for (const auto& draw : draws)
    {
        const Ref<Game::PrizeTableEntry> drawn = m_Table->Draw(draw.value);
        EXPECT_EQ(drawn->kind, draw.kind) << draw.value;
        EXPECT_EQ(drawn->amount, draw.kind * 10) << draw.value;
        // Even when the first entry is drawn, the result is another object with the same kind and
        // amount.
        EXPECT_NE(drawn.Get(), m_Table->entries->get_Item(0).Get());
    }
}
} // namespace

namespace
{
// The operations a scene's messages may send to the board.
class PrizeRevealTest : public PrizePickTest
{
protected:
    // The mesh classes are registered ahead of everything else because a test below adds a
    // MeshRenderer. The board is then opened without free picks, so each reveal test starts in a
    // state ready for taps.
    void SetUp() override
    {
        RegisterMeshClasses();
        PrizePickTest::SetUp();
        Returning();
        Open(0);
    }

    // Slot 0 with a hidden label and a hidden prize sprite of scale 2.
    Ref<PrizeSlot> SlotWithPrize()
    {
        const Ref<PrizeSlot> slot = Slot(0);
        const Ref<OrvexEngine::GameObject> label = Make("Label");
        label->get_transform()->set_parent(slot->get_transform());
        slot->label = label->AddComponent<Toolkit::UITextLabel>();
        slot->label->set_enabled(false);
        const Ref<OrvexEngine::GameObject> sprite = Make("Prize");
        sprite->get_transform()->set_parent(slot->get_transform());
        // The depth differs from the other axes, so the final scale shows whether each axis grew
        // from its own starting value.
        sprite->get_transform()->set_localScale(OrvexEngine::Vector3{2.0f, 2.0f, 1.0f});
        slot->prizeSprite = sprite->AddComponent<Toolkit::UISprite>();
        slot->prizeSprite->set_enabled(false);
        return slot;
    }
    // Undoes what Returning set during set-up, so that the introduction is due again.
    void AwaitPayIntro()
    {
        m_Board->payIntroSeen = false;
        m_Board->payIntroPending = true;
    }
};

// The label grows at once, the prize after a pause; only the end of the
// prize's pop brings the pay introduction that was waiting.
TEST_F(PrizeRevealTest, ARevealedSlotGrowsItsLabelThenItsPrizeAndThenThePayIntroductionComes)
{
    const Ref<PrizeSlot> slot = SlotWithPrize();
    AwaitPayIntro();
    // Called directly, without a tap, so no price or prize is involved and only the reveal is
    // timed.
    m_Board->RevealSlot(slot);
    EXPECT_TRUE(slot->label->get_enabled());
    EXPECT_TRUE(slot->prizeSprite->get_enabled());
    // 25 frames of 0.02 seconds make half a second.
    for (int frame = 0; frame < 25; ++frame)
        Frame(0.02);
    EXPECT_TRUE(m_Board->payIntroPending) << "half a second in, the prize still grows";
    ASSERT_TRUE(FramesUntil([&] { return !m_Board->payIntroPending; }, 100));
    EXPECT_TRUE(m_Board->payIntroSeen);
    const OrvexEngine::Vector3 label = slot->label->get_transform()->get_localScale();
    const OrvexEngine::Vector3 prize = slot->prizeSprite->get_transform()->get_localScale();
    EXPECT_FLOAT_EQ(label.x, 64.0f);
    EXPECT_FLOAT_EQ(label.y, 64.0f);
    // The prize ends at four times its own scale: 2 becomes 8 across and 1 becomes 4 in depth.
    EXPECT_FLOAT_EQ(prize.x, 8.0f);
    EXPECT_FLOAT_EQ(prize.z, 4.0f);
}

TEST_F(PrizeRevealTest, TheDelayedPayIntroductionComesAfterItsWaitAndOnlyWhenDue)
{
    // The second round needs its flags set afresh, because the first one leaves the introduction
    // seen.
    for (const bool due : {true, false})
    {
        m_Board->payIntroSeen = false;
        m_Board->payIntroPending = due;
        m_Board->StartCoroutine(m_Board->DelayedEnterPayMode(0.5f));
        // 20 frames make 0.4 seconds, still short of the 0.5 second wait; the ten after them bring
        // it to 0.6.
        for (int frame = 0; frame < 20; ++frame)
            Frame(0.02);
        EXPECT_FALSE(m_Board->payIntroSeen) << due;
        for (int frame = 0; frame < 10; ++frame)
            Frame(0.02);
        EXPECT_EQ(m_Board->payIntroSeen, due) << due;
        // The waiting flag is down after either round, whether the introduction came or was not
        // due.
        EXPECT_FALSE(m_Board->payIntroPending) << due;
    }
}

TEST_F(PrizeRevealTest, HidingARendererReachesTheRendererOfTheComponentsObject)
{
    const Ref<OrvexEngine::GameObject> holder = Make("Shown");
    const Ref<OrvexEngine::MeshRenderer> renderer = holder->AddComponent<OrvexEngine::MeshRenderer>();
    // The transform is passed, not the renderer, so the call has to find the renderer through the
    // object they share.
    PrizePickScreen::HideRenderer(holder->get_transform());
    EXPECT_FALSE(renderer->get_enabled());
    // An object without a renderer and a null component are both accepted; these calls only have
    // to return.
    PrizePickScreen::HideRenderer(Make("Bare")->get_transform());
    PrizePickScreen::HideRenderer(nullptr);
}
} // namespace
