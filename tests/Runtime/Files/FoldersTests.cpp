/*
 * Checks where the application's folders lie and how missing ones are created. Bundle and home are
 * shared by the whole program, while the creation tests work in a temporary folder of their own.
 */
#include "Runtime/Files/ApplicationFolders.h"
#include "Runtime/Files/FolderUtilities.h"

#include "FilesTestSupport.h"

#include <filesystem>

namespace
{
using Folders = FileSystemTest;

TEST_F(Folders, ApplicationFoldersLiveInTheBundle)
{
    EXPECT_EQ(GetApplicationFolder(), TestBundle());
    EXPECT_EQ(GetDataFolderPath(), TestBundle() + "/Data");
    EXPECT_EQ(GetStreamingAssetsPath(), TestBundle() + "/Data/Raw");
    EXPECT_STREQ(GetSharedFolderName(), "Shared");
}

TEST_F(Folders, PersistentDataIsCreatedUnderTheConfiguredHome)
{
    const std::string documents = TestHome() + "/Documents";
    EXPECT_EQ(std::string_view(GetPersistentDataPath()), documents);
    EXPECT_TRUE(IsFolderOnDisk(documents));

    // Gone since: made again, parents included.
    std::filesystem::remove_all(TestHome());
    EXPECT_EQ(std::string_view(GetPersistentDataPath()), documents);
    EXPECT_TRUE(IsFolderOnDisk(documents));

    // A file where the folder should be: no folder to offer.
    std::filesystem::remove_all(documents);
    WriteFileOnDisk(documents, "in the way");
    EXPECT_TRUE(GetPersistentDataPath().empty());
    // The home outlives this test, so the blocking file has to go or later callers would get no
    // persistent folder.
    std::filesystem::remove(documents);
}

TEST_F(Folders, CreateDirectoryRecursiveMakesMissingParents)
{
    OutputRecorder quiet;
    WriteFileOnDisk(InFolder("file"), "");
    const struct
    {
        std::string path;
        bool created;
    } cases[] = {
        {"", true},
        {InFolder(""), true},
        {InFolder("a/b/c"), true},
        {InFolder("a/b/c"), true},
        {"relative/one", true},
        {InFolder("file"), false},
        {InFolder("file/below"), false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(CreateDirectoryRecursive(c.path), c.created) << c.path;
        // An empty path succeeds but names no folder to look for.
        if (c.created && !c.path.empty())
        {
            // Relative paths land in the test's folder because it is the current directory.
            EXPECT_TRUE(IsFolderOnDisk(c.path[0] == '/' ? c.path : InFolder(c.path))) << c.path;
        }
    }
}

TEST_F(Folders, UniqueTemporaryDirectories)
{
    const std::string base = InFolder("cache-");
    // The second argument is the number of attempts; with none, nothing is created.
    EXPECT_EQ(CreateUniqueTemporaryDirectory(base, 0), "");
    EXPECT_TRUE(std::filesystem::is_empty(m_Folder.Path()));

    const std::string first = CreateUniqueTemporaryDirectory(base, 3);
    const std::string second = CreateUniqueTemporaryDirectory(base, 3);
    for (const std::string& made : {first, second})
    {
        // The name is the base followed directly by 32 lowercase hexadecimal digits, with no
        // separator added.
        ASSERT_EQ(made.size(), base.size() + 32);
        EXPECT_EQ(made.compare(0, base.size(), base), 0);
        EXPECT_EQ(made.find_first_not_of("0123456789abcdef", base.size()), std::string::npos);
        EXPECT_TRUE(IsFolderOnDisk(made));
    }
    EXPECT_NE(first, second);

    OutputRecorder recorder;
    EXPECT_EQ(CreateUniqueTemporaryDirectory(InFolder("missing/cache-"), 2), "");
    // Both attempts fail because the parent is missing and is not created, and each logs its own
    // warning. The generated digits are unpredictable, so only the start of the message is
    // compared.
    ASSERT_EQ(OutputRecorder::Messages().size(), 2u);
    EXPECT_EQ(OutputRecorder::Messages()[0].first.rfind(
                  "Failed to create temporary cache directory '" + InFolder("missing/cache-"), 0),
              0u);
    EXPECT_EQ(OutputRecorder::Messages()[0].second, kLogTypeWarning);
}
} // namespace
