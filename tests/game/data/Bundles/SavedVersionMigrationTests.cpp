/*
 * Checks what becomes of a player's environment and stored bundles when the saved version is below
 * the content version. Two tests set the version numbers on the player record and call one
 * migration step by hand; the last goes through Save and Load to show that Load migrates by
 * itself. The registry is a shared instance, so each test first sets the record fields it relies
 * on.
 */
#include "game/services/StateRegistry.h"
#include "tests/game/data/Bundles/BundleSceneFixture.h"

#include <gmock/gmock.h>

namespace
{
using Game::StateRegistry;

// The content version is 1.9: a saved version below it, compared part by
// part, sends the player back to environment 1; 1.10 is above 1.9.
TEST_F(BundleSceneTest, ASavedVersionBelowTheContentVersionPartByPartResetsTheEnvironment)
{
    const brisol::Ref<StateRegistry> registry = StateRegistry::Instance();
    ASSERT_TRUE(registry);
    struct Case
    {
        int32_t major;
        int32_t minor;
        bool older;
    };
    // -1.-1 is the default saved version, 1.0.
    const Case cases[] = {{-1, -1, true}, {1, 8, true}, {0, 95, true}, {1, 9, false}, {1, 10, false}, {2, 0, false}};
    // 0.95 is older because the major part decides first. 1.10 is not, because 10 is compared with
    // 9 as a whole number; read as a decimal it would be below 1.9.
    for (const Case& test : cases)
    {
        const brisol::Ref<Game::StateRecord> record = registry->GetPlayerRecord();
        record->SavedVersionMajor = test.major;
        record->SavedVersionMinor = test.minor;
        // 3 differs from the reset value 1, so both a reset and its absence can be seen.
        record->CurrentEnvironment = 3;
        EXPECT_EQ(registry->IsSavedVersionOlder(), test.older) << test.major << "." << test.minor;
        registry->MigrateEnvironment();
        EXPECT_EQ(record->CurrentEnvironment, test.older ? 1 : 3) << test.major << "." << test.minor;
    }
}

TEST_F(BundleSceneTest, AnOlderSavedVersionMarksTheStoredPromotionBundleForAFreshDownload)
{
    const brisol::Ref<StateRegistry> registry = StateRegistry::Instance();
    ASSERT_TRUE(registry);
    // Both bundles are stored at version 2, so a migration that touched more than the promotion
    // would show.
    manager->versionTable->SetVersion(Text(Game::kPromoBundleName), 2);
    manager->versionTable->SetVersion(Text("environment-harbour"), 2);
    const brisol::Ref<Game::StateRecord> record = registry->GetPlayerRecord();
    record->SavedVersionMajor = 1;
    record->SavedVersionMinor = 10;
    registry->MigrateBundleCache();
    EXPECT_TRUE(manager->IsBundleCached(Text(Game::kPromoBundleName))) << "1.10 is not older than 1.9";
    // Only the minor part changes, from 10 to 2, which puts 1.2 below 1.9.
    record->SavedVersionMinor = 2;
    registry->MigrateBundleCache();
    // The number asked for is one above the lowest 32-bit value. The migrated entry holds that
    // lowest value, so no version from here up counts as stored, while its latest version stays 2.
    EXPECT_FALSE(manager->HasCachedVersion(Text(Game::kPromoBundleName), -2147483647));
    EXPECT_TRUE(manager->IsBundleCached(Text("environment-harbour")));
    EXPECT_THAT(VersionTableFile(), testing::HasSubstr("{\"name\":\"promo\",\"version\":-2147483648,\"latest\":2}"));
}
} // namespace

namespace
{
// The record is saved with the running version, 1.0, which the load then
// finds below the content version 1.9.
TEST_F(BundleSceneTest, ALoadOfARecordSavedByAnOlderVersionMigratesIt)
{
    const brisol::Ref<StateRegistry> registry = StateRegistry::Instance();
    ASSERT_TRUE(registry);
    registry->GetPlayerRecord()->CurrentEnvironment = 3;
    registry->Save();
    EXPECT_TRUE(registry->Load());
    // The migration leaves the saved version as it was read; only the environment goes from 3 to
    // 1.
    EXPECT_EQ(registry->GetPlayerRecord()->SavedVersionMinor, 0);
    EXPECT_EQ(registry->GetPlayerRecord()->CurrentEnvironment, 1);
}
} // namespace
