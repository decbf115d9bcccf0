#include "FileSystemTestFixture.h"

#include "Classes/Orvex/DevicePaths.h"
#include "Runtime/VirtualFileSystem/FileAccessor.h"
#include "Runtime/VirtualFileSystem/FileEntryData.h"
#include "Runtime/VirtualFileSystem/LocalFileSystemiPhone.h"

#include <string>

namespace
{
using LocalFileSystemDeviceTest = FileSystemTest;

TEST_F(LocalFileSystemDeviceTest, DataFolderIsInsideTheBundleAndResolvesLocally)
{
    LocalFileSystemHandler* local = GetFileSystem()->GetLocalHandler();
    const std::string bundle = GetBundlePath();
    EXPECT_EQ(local->GetApplicationPath(), bundle);
    EXPECT_EQ(GetFileSystem()->GetApplicationFolder(), bundle);
    EXPECT_EQ(local->GetDataFolder(), bundle + "/Data");
    EXPECT_EQ(local->GetManagedFolder(), bundle + "/Data/Managed");
    EXPECT_EQ(local->GetCachesFolder(), std::string(GetCachesPath()));

    GetFileSystem()->SetCurrentDirectory(local->GetDataFolder());
    FileEntryData entry(GetFileSystem()->ToAbsolutePath("level0").c_str());
    EXPECT_STREQ(entry.GetPath(), (bundle + "/Data/level0").c_str());
    EXPECT_EQ(entry.handler, GetFileSystem()->GetRoot());
}

TEST_F(LocalFileSystemDeviceTest, BackupFlagsFollowTheExcludeAttribute)
{
    const std::string path = PathOf("save.dat");
    WriteText(path, "x");
    FileEntryData entry(path.c_str());
    if (!SetExcludeFromBackup(path.c_str(), true))
        GTEST_SKIP() << "the temporary folder's file system refuses extended attributes";
    ASSERT_TRUE(SetExcludeFromBackup(path.c_str(), false));

    const struct
    {
        uint32_t mask;
        uint32_t values;
        bool answer;
    } steps[] = {
        {2, 2, true},  // no backup bit in the mask: nothing to do
        {1, 0, true},  // bit 1 cleared alone: left as it is
        {8, 0, false}, // clearing a mark that is not there fails
        {11, 3, true}, // set
        {1, 1, true},  // set again
        {8, 0, true},  // clear the mark that is there
        {8, 0, false}, // and it is gone
    };
    for (const auto& step : steps)
        EXPECT_EQ(entry.SetFlags(step.mask, step.values), step.answer) << step.mask << "/" << step.values;
}
} // namespace
