/*
 * Checks how a catalogue document becomes the versions and addresses that bundle loads use. Apart
 * from the last test, which goes through a request, the tests build JSON text, hand the parsed
 * object straight to the helper's callback and read the catalogue the helper holds. Each test
 * starts with an empty catalogue of its own on the shared helper.
 */
#include "game/data/JsonText.h"
#include "game/data/ServiceRegistry.h"
#include "game/services/HttpHelper.h"
#include "tests/game/data/Bundles/BundleSceneFixture.h"

#include <gmock/gmock.h>

namespace
{
using Game::HttpHelper;
using testing::HasSubstr;

brisol::Ref<brisol::Object> Json(const std::string& text)
{
    return Game::JsonText::Deserialize(brisol::NewStringFromUTF8(text.c_str()).Get());
}

// The items are pasted in as raw text, so a test can pass malformed ones; an empty string gives an
// empty array.
std::string Catalogue(const std::string& items)
{
    return "{\"content\": {\"bundles\": [" + items + "]}}";
}

// The version is written as a quoted text, which lets a test try "3.9" or "seven" as well as whole
// numbers.
std::string Item(const char* file, const char* version, const char* url)
{
    return std::string("{\"file\": \"") + file + "\", \"version\": \"" + version + "\", \"extra\": \"\", \"url\": \"" +
           url + "\"}";
}

class ContentCatalogueTest : public BundleSceneTest
{
protected:
    void SetUp() override
    {
        BundleSceneTest::SetUp();
        helper = Game::ServiceRegistry::Find<HttpHelper>();
        ASSERT_TRUE(helper) << "the service root holds the catalogue's helper";
        helper->catalogue = brisol::New<Game::ContentCatalogue>();
    }
    // The helper is shared by the program's scene: a catalogue left on it
    // would give the next test's loads its versions.
    void TearDown() override
    {
        // The helper is null when the set-up found none, and the base's cleanup has to run in that
        // case too.
        if (helper)
            helper->catalogue = nullptr;
        BundleSceneTest::TearDown();
    }
    brisol::Ref<HttpHelper> helper;
};

// Files are matched by the name the bundle download gives them.
TEST_F(ContentCatalogueTest, TheLatestVersionTruncatesItsTextAndTheFirstEntryOfItGivesTheAddress)
{
    // "3.9" truncates to 3 and so ties with the first entry, which wins by its position. "seven"
    // is logged and passed over, and the 8 belongs to a file name of content 1.0, which does not
    // match.
    ASSERT_TRUE(helper->OnCatalogueText(nullptr, true,
                                        Json(Catalogue(Item("environment-harbour_linux_1_9.bundle", "3", "first") + "," +
                                                       Item("environment-harbour_linux_1_9.bundle", "3.9", "second") + "," +
                                                       Item("environment-harbour_linux_1_9.bundle", "seven", "third") + "," +
                                                       Item("environment-harbour_linux_1_0.bundle", "8", "other")))));
    // Drops what reading the document logged, so that the message checked below comes from the
    // lookups.
    m_Log.Take();
    EXPECT_EQ(helper->catalogue->GetLatestVersion(Text("environment-harbour")), 3);
    EXPECT_EQ(brisol::StringToUTF8(helper->catalogue->GetLatestUrl(Text("environment-harbour")).Get()), "first");
    EXPECT_THAT(m_Log.TakeConsoleText(), HasSubstr("A catalogue version is no number: \"seven\""));
    // A bundle without an entry gives -1 and an empty address.
    EXPECT_EQ(helper->catalogue->GetLatestVersion(Text("environment-canyon")), -1);
    EXPECT_EQ(brisol::StringToUTF8(helper->catalogue->GetLatestUrl(Text("environment-canyon")).Get()), "");
}

TEST_F(ContentCatalogueTest, AFaultyDocumentKeepsWhatWasReadBeforeTheFault)
{
    struct Case
    {
        std::string text;
        bool hasEntries;
        int32_t filled;
    };
    // The first four documents hold no entry at all. The last two follow a good entry with one
    // that lacks fields, or with a plain number.
    const Case cases[] = {
        {"[1]", false, 0},
        {"{\"content\": {}}", false, 0},
        {"{\"content\": {\"bundles\": {}}}", false, 0},
        {Catalogue(""), false, 0},
        {Catalogue(Item("environment-harbour_linux_1_9.bundle", "3", "a") + ", {\"file\": \"x\", \"version\": \"1\"}"), true, 1},
        {Catalogue(Item("environment-harbour_linux_1_9.bundle", "3", "a") + ", 4"), true, 1},
    };
    for (const Case& test : cases)
    {
        // A new catalogue for each row, so that the entries found belong to this row's document.
        helper->catalogue = brisol::New<Game::ContentCatalogue>();
        EXPECT_FALSE(helper->OnCatalogueText(nullptr, true, Json(test.text))) << test.text;
        ASSERT_EQ(helper->catalogue->HasEntries(), test.hasEntries) << test.text;
        if (test.hasEntries)
        {
            // The list has the length of the document's array, 2, and the slot of the faulty item
            // stays null. Code that walks the entries has to expect that.
            EXPECT_EQ(helper->catalogue->entries->get_Count(), 2) << test.text;
            EXPECT_TRUE(helper->catalogue->entries->get_Item(0)) << test.text;
            EXPECT_FALSE(helper->catalogue->entries->get_Item(1)) << test.text;
            // The call returned false, yet the entry read before the fault still answers lookups.
            EXPECT_EQ(helper->catalogue->GetLatestVersion(Text("environment-harbour")), 3) << test.text;
        }
        // Without its first letter the word matches both "Catalogue" and "catalogue".
        EXPECT_THAT(m_Log.TakeConsoleText(), HasSubstr("atalogue")) << test.text;
    }
}

// A value that is no text reads as null: that entry never matches.
TEST_F(ContentCatalogueTest, AnEntryOfTheWrongKindsReadsAsNullFields)
{
    ASSERT_TRUE(helper->OnCatalogueText(
        nullptr, true, Json(Catalogue("{\"file\": 3, \"version\": [], \"extra\": null, \"url\": {}}"))));
    EXPECT_EQ(helper->catalogue->GetLatestVersion(Text("environment-harbour")), -1);
}

TEST_F(ContentCatalogueTest, AReadCatalogueRaisesTheKnownVersionOfAStoredPromotionBundle)
{
    manager->versionTable->SetVersion(Text(Game::kPromoBundleName), 2);
    ASSERT_TRUE(helper->OnCatalogueText(nullptr, true, Json(Catalogue(Item("promo_linux_1_9.bundle", "4", "")))));
    EXPECT_EQ(manager->versionTable->GetLatest(Text(Game::kPromoBundleName)), 4);
    // The stored version is 2 and the latest is now 4, so the stored copy no longer counts as
    // cached.
    EXPECT_FALSE(manager->IsBundleCached(Text(Game::kPromoBundleName)));
    EXPECT_FALSE(helper->CheckBundleVersion(Text("environment-harbour"))) << "no entry to raise";
}

// The shipped configuration holds the catalogue document; both switches on
// keep it from loading.
TEST_F(ContentCatalogueTest, ARequestLoadsTheConfigurationsCatalogueUnlessBothSwitchesAreOn)
{
    Game::GameConfig::SetBool(Game::kCatalogueOfflineKey, true, 5);
    Game::GameConfig::SetBool(Game::kCatalogueEnabledKey, true, 5);
    helper->RequestCatalogue(nullptr);
    // Gives a load that was started in spite of the switches some frames to show itself.
    Step(5);
    EXPECT_FALSE(helper->HasEntries());
    Game::GameConfig::SetBool(Game::kCatalogueOfflineKey, false, 5);
    // Cleared so that the second request starts afresh after the one before it.
    helper->loadRequested = false;
    helper->RequestCatalogue(nullptr);
    EXPECT_TRUE(StepUntil([&] { return !helper->IsLoading(); }));
    EXPECT_TRUE(helper->HasEntries());
    EXPECT_EQ(helper->catalogue->GetLatestVersion(Text("environment-forest")), -1) << "the shipped catalogue is for content 1.0";
}
} // namespace
