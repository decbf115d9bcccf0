/*
 * Claims two kinds of item and checks what each claim leaves behind in the runner, the effect, the
 * loop sound, the run statistics and a static pickup setting. The claim tests reset the run
 * statistics first, because the counters are static and the expected counts are absolute. The last
 * test builds the same two kinds from table text and checks that class, price and type name come
 * back.
 */
#include "game/data/StatTracker.h"
#include "game/gameplay/PooledPickup.h"
#include "game/services/ItemCatalog.h"
#include "game/services/ItemKinds.h"
#include "tests/game/data/RecordTestSupport.h"
#include "tests/game/objects/PickupFrameFixture.h"

#include <gtest/gtest.h>

namespace
{
using ItemKindClaimTest = PickupFrameTest;

TEST_F(ItemKindClaimTest, ARunLoopAidMarksTheRunnerLightsItsEffectAndStartsTheLoop)
{
    Game::StatTracker::ResetRun();
    m_Effects->ExtraEffect1 = Make("LoopEffect")->AddComponent<OrvexEngine::ParticleSystem>();
    Ref<Game::RunLoopItem> item = brisol::New<Game::RunLoopItem>();
    EXPECT_FALSE(item->IsSpecialKind());

    EXPECT_TRUE(item->Claim());
    EXPECT_TRUE(item->Claimed);
    EXPECT_TRUE(m_Runner->get_HasLoopEffect());
    EXPECT_TRUE(m_Effects->ExtraEffect1->get_isPlaying());
    EXPECT_TRUE(m_Audio->runLoopSource->get_isPlaying());
    EXPECT_EQ(m_Audio->runLoopSource->get_clip().Get(), m_Clips[static_cast<int32_t>(Game::SoundId::RunLoop)].Get());
    // Both counters start at 0 after ResetRun, so one claim takes 15 and 64 to 1.
    EXPECT_EQ(Game::StatTracker::GetRunStat(15), 1);
    EXPECT_EQ(Game::StatTracker::GetRunStat(64), 1);

    // An inactive effect stays dark; the rest of the claim still happens.
    m_Effects->ExtraEffect1->Stop();
    m_Effects->ExtraEffect1->get_gameObject()->SetActive(false);
    // Cleared by hand, so that the flag found set below can come from the second claim alone.
    m_Runner->HasLoopEffect = false;
    // The item is still marked as claimed here. Claim runs in full again without ResetClaim and
    // takes stat 15 from 1 to 2.
    EXPECT_TRUE(item->Claim());
    EXPECT_FALSE(m_Effects->ExtraEffect1->get_isPlaying());
    EXPECT_TRUE(m_Runner->get_HasLoopEffect());
    EXPECT_EQ(Game::StatTracker::GetRunStat(15), 2);
}

TEST_F(ItemKindClaimTest, APickupSettingAidSwitchesTheSettingForTheRunAndItsResetSwitchesItOff)
{
    Game::StatTracker::ResetRun();
    // The setting is static and may be left on by an earlier test, which would let the check after
    // Claim pass for nothing.
    Game::PooledPickup::set_SpawnSetting(false);
    Ref<Game::PickupSettingItem> item = brisol::New<Game::PickupSettingItem>();

    EXPECT_TRUE(item->Claim());
    EXPECT_TRUE(Game::PooledPickup::get_SpawnSetting());
    EXPECT_EQ(Game::StatTracker::GetRunStat(16), 1);
    EXPECT_EQ(Game::StatTracker::GetRunStat(64), 1);

    item->ResetClaim();
    EXPECT_FALSE(item->Claimed);
    EXPECT_FALSE(Game::PooledPickup::get_SpawnSetting());
}

TEST_F(ItemKindClaimTest, TheCatalogueMakesBothAidsFromTheirTypeNamesAndTheirFormReadsBack)
{
    ASSERT_TRUE(Game::ItemCatalog::LoadFromText(
        WrappedTable("[{\"type\": \"RunLoopItem\", \"price\": \"300\", \"id\": \"5\"},"
                     " {\"type\": \"PickupSettingItem\", \"price\": \"2\", \"currency\": \"Gems\", \"id\": \"6\"}]")));
    const Ref<Game::ItemDefinition> loop = Game::ItemCatalog::FindByKey(5);
    const Ref<Game::ItemDefinition> setting = Game::ItemCatalog::FindByKey(6);
    // These stop the test before the lines below dereference a missing definition.
    ASSERT_FALSE(loop.IsNull());
    ASSERT_FALSE(setting.IsNull());
    EXPECT_EQ(loop->GetClass(), Game::RunLoopItem::StaticClass());
    EXPECT_EQ(setting->GetClass(), Game::PickupSettingItem::StaticClass());
    // Only the head starts and multiplier aids scale with the coin multiplier.
    EXPECT_EQ(loop->GetEffectivePrice(), 300);
    EXPECT_EQ(brisol::StringToUTF8(setting->TypeName.Get()), "PickupSettingItem");
}
} // namespace
