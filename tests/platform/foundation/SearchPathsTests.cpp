/*
 * Checks how the documents, library and caches folders are derived from four environment
 * variables, and that asking for a folder also creates it. ORVEX_HOME wins over the XDG variables,
 * and those win over the defaults below HOME. Each test works in its own temporary folder, so the
 * folders made on the way stay out of the user's home. The helper that makes a folder with its
 * parents is tested on its own at the end.
 */
#include "platform/foundation/SearchPaths.h"

#include "platform/foundation/Bundle.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
using foundation::SearchPathDirectory;

// A path that does not exist makes stat() fail and counts as no folder. Links are followed, so a
// link to a folder counts as one.
bool IsFolder(const std::string& path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

class SearchPaths : public ::testing::Test
{
protected:
    TemporaryFolder m_Root;
};

TEST_F(SearchPaths, FoldersFollowTheConfiguredHome)
{
    const std::string id = foundation::GetMainBundleIdentifier();
    const std::string home = m_Root / "home";
    const std::string explicitHome = m_Root / "orvex";
    const std::string data = m_Root / "data";
    const std::string cache = m_Root / "cache";
    // The pointers refer to the strings above, which have to outlive the loop. Only an explicit
    // home puts the caches below the library; otherwise they lie directly in the cache folder
    // under the bundle identifier.
    const struct
    {
        const char* orvexHome;
        const char* xdgData;
        const char* xdgCache;
        std::string documents, library, caches;
    } cases[] = {
        {explicitHome.c_str(), data.c_str(), cache.c_str(), explicitHome + "/Documents",
         explicitHome + "/Library", explicitHome + "/Library/Caches"},
        {nullptr, data.c_str(), cache.c_str(), data + "/" + id + "/Documents", data + "/" + id + "/Library",
         cache + "/" + id},
        {nullptr, nullptr, nullptr, home + "/.local/share/" + id + "/Documents",
         home + "/.local/share/" + id + "/Library", home + "/.cache/" + id},
        // Empty or relative XDG values are ignored, as the XDG rules say.
        {"", "", "relative/cache", home + "/.local/share/" + id + "/Documents",
         home + "/.local/share/" + id + "/Library", home + "/.cache/" + id},
    };
    for (const auto& c : cases)
    {
        // HOME is set in every round, also where another variable wins, so that a wrong fallback
        // would still land in the temporary folder. The four variables last for one round only.
        ScopedEnvironmentVariable homeVariable("HOME", home.c_str());
        ScopedEnvironmentVariable orvexHome("ORVEX_HOME", c.orvexHome);
        ScopedEnvironmentVariable xdgData("XDG_DATA_HOME", c.xdgData);
        ScopedEnvironmentVariable xdgCache("XDG_CACHE_HOME", c.xdgCache);
        EXPECT_EQ(foundation::SearchPathForDirectory(SearchPathDirectory::Documents), c.documents);
        EXPECT_EQ(foundation::SearchPathForDirectory(SearchPathDirectory::Library), c.library);
        EXPECT_EQ(foundation::SearchPathForDirectory(SearchPathDirectory::Caches), c.caches);
        // Nothing here creates these folders, so the three lookups above must have done it.
        EXPECT_TRUE(IsFolder(c.documents) && IsFolder(c.library) && IsFolder(c.caches)) << c.documents;
    }
}

TEST_F(SearchPaths, NoHomeAtAllGivesEmptyPaths)
{
    ScopedEnvironmentVariable homeVariable("HOME", nullptr);
    ScopedEnvironmentVariable orvexHome("ORVEX_HOME", nullptr);
    ScopedEnvironmentVariable xdgData("XDG_DATA_HOME", nullptr);
    ScopedEnvironmentVariable xdgCache("XDG_CACHE_HOME", nullptr);
    EXPECT_EQ(foundation::SearchPathForDirectory(SearchPathDirectory::Documents), "");
    EXPECT_EQ(foundation::SearchPathForDirectory(SearchPathDirectory::Caches), "");
    EXPECT_EQ(foundation::SearchPathForDirectory(static_cast<SearchPathDirectory>(1)), "");
}

TEST_F(SearchPaths, CreateFolderWithParents)
{
    const std::string deep = m_Root / "a/b/c";
    EXPECT_TRUE(foundation::CreateFolderWithParents(deep));
    EXPECT_TRUE(IsFolder(deep));
    // A folder that is already there counts as success, so callers need not check first.
    EXPECT_TRUE(foundation::CreateFolderWithParents(deep));

    const std::string file = m_Root / "file";
    FILE* stream = fopen(file.c_str(), "w");
    ASSERT_NE(stream, nullptr);
    fclose(stream);
    // A regular file blocks the path both as the last part and as a parent. The empty path fails
    // too.
    EXPECT_FALSE(foundation::CreateFolderWithParents(file));
    EXPECT_FALSE(foundation::CreateFolderWithParents(file + "/below"));
    EXPECT_FALSE(foundation::CreateFolderWithParents(""));
}
} // namespace
