#include "Runtime/Web/FileURL.h"
#include "game/common/BundleNames.h"
#include "game/services/FileAddress.h"
#include "tests/game/data/Bundles/BundleSceneFixture.h"
#include "tests/support/TemporaryHome.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

namespace
{
using Game::BundleDownload;
using Game::BundleManager;
using testing::ElementsAre;
using testing::HasSubstr;

class BundleDownloadTest : public BundleSceneTest
{
protected:
    brisol::Ref<BundleDownload> NewDownload(const char* name, int32_t version)
    {
        return brisol::New<BundleDownload>(
            Text(name), version, brisol::MakeDelegate<Game::BundleLoadedCallback, &BundleManager::OnBundleDownloaded>(manager),
            brisol::MakeDelegate<Game::BundleFailedCallback, &BundleManager::OnBundleFailed>(manager));
    }
};

// A path given as an address goes through the bundle cache's download.
TEST_F(BundleDownloadTest, AnAddressIsDownloadedThroughTheBundleCacheAndReportedOnce)
{
    BuildBundle("environment-peaks", "environment-peaks_linux_1_9", "alpha\n", {{"alpha", "alpha of environment-peaks"}});
    const std::string path = StreamingAssets() + "/environment-peaks_linux_1_9.bundle";
    const brisol::Ref<BundleDownload> download = NewDownload("environment-peaks", 3);
    // The manager keeps no entry for it: it takes the bundle and lets it go.
    manager->StartCoroutine(download->LoadCached(Text("file://" + path), false));
    ASSERT_TRUE(StepUntil([&] { return download->IsFinished(); }));
    EXPECT_TRUE(download->HasSucceeded());
    EXPECT_FALSE(download->HasFailed());
    EXPECT_EQ(download->GetProgress(), 1.0f);
    EXPECT_TRUE(download->request.IsNull()) << "the request is disposed";
    download->Fail(Text("late"));
    EXPECT_TRUE(events->lines.empty()) << "a failure after the success reaches nobody";

    const brisol::Ref<BundleDownload> broken = NewDownload("environment-peaks", 3);
    std::ofstream(StreamingAssets() + "/not-a-bundle.bin") << "plain bytes";
    manager->StartCoroutine(broken->LoadCached(Text("file://" + StreamingAssets() + "/not-a-bundle.bin"), false));
    ASSERT_TRUE(StepUntil([&] { return broken->IsFinished(); }));
    EXPECT_TRUE(broken->HasFailed());
    ASSERT_EQ(events->lines.size(), 1u);
    EXPECT_THAT(events->lines[0], HasSubstr("failed environment-peaks 3"));
}

TEST_F(BundleDownloadTest, TheBaseAddressIsEmptyWhileRemoteContentIsOff)
{
    EXPECT_EQ(brisol::StringToUTF8(BundleDownload::GetBaseUrl().Get()), "");
    Game::GameConfig::SetBool(Game::kRemoteContentKey, true, 5);
    EXPECT_EQ(brisol::StringToUTF8(BundleDownload::GetBaseUrl().Get()), "https://cdn.bilm.example/content/bundles/");
    EXPECT_TRUE(BundleDownload::IsKnownBundle(Text("promo")));
    EXPECT_FALSE(BundleDownload::IsKnownBundle(Text("../promo")));
}

// A bundle file's address reads back as the file itself, whatever its folder
// is called and wherever the program was started.
TEST(FileAddress, ReadsBackAsTheAbsolutePathOfTheFile)
{
    const std::string here = std::filesystem::current_path().string();
    const struct Case
    {
        std::string path;
        std::string absolute;
        std::string address;
    } cases[] = {
        {"/opt/bilm/Data/Raw/a.bundle", "/opt/bilm/Data/Raw/a.bundle", "file:///opt/bilm/Data/Raw/a.bundle"},
        {"/home/my games/50% #1?/a.bundle", "/home/my games/50% #1?/a.bundle",
         "file:///home/my%20games/50%25%20%231%3F/a.bundle"},
        {"/srv/caf\xc3\xa9/./Raw/../Raw/a.bundle", "/srv/caf\xc3\xa9/Raw/a.bundle", "file:///srv/caf%C3%A9/Raw/a.bundle"},
        {"build/Data/Raw/a.bundle", here + "/build/Data/Raw/a.bundle", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        const std::string address = Game::FileAddressOf(c.path);
        if (!c.address.empty())
        {
            EXPECT_EQ(address, c.address);
        }
        EXPECT_EQ(LocalPathOfFileURL(address), std::optional<std::string>(c.absolute));
    }
}

// ".." after a folder that links elsewhere climbs out of the link's target,
// as the system opens the path: the address names that same file, not the
// one beside the link.
TEST(FileAddress, AFolderLinkFollowedByDotDotReadsBackAsTheFileTheSystemOpens)
{
    const TemporaryFolder folder;
    std::filesystem::create_directories(folder / "real/deep");
    std::filesystem::create_directory_symlink(folder / "real/deep", folder / "link");
    std::ofstream(folder / "real/a.bundle") << "through the link";
    std::ofstream(folder / "a.bundle") << "beside the link";

    const std::optional<std::string> path = LocalPathOfFileURL(Game::FileAddressOf(folder / "link/../a.bundle"));
    ASSERT_TRUE(path.has_value());
    std::ifstream file(*path);
    std::string text;
    std::getline(file, text);
    EXPECT_EQ(text, "through the link") << *path;
}

// Only the game's own bundles load: a name outside its table never becomes
// a path.
TEST_F(BundleDownloadTest, ANameOutsideTheGamesTableFailsWithoutTouchingAFile)
{
    const brisol::Ref<BundleDownload> download = manager->LoadBundle(Text("../../etc/passwd"), false, 2, false);
    ASSERT_TRUE(StepUntil([&] { return download->IsFinished(); }));
    EXPECT_THAT(events->lines, ElementsAre("failed ../../etc/passwd 2 \"Not a bundle of this game: ../../etc/passwd\""));
}
} // namespace
