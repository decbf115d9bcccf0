/*
 * Runs the file helpers against a real temporary folder, and checks results with the plain disk
 * helpers of the test support so that a helper is not judged by itself alone. The fixture starts
 * each test with a five-byte "file.txt" and an empty "folder". The file system's current directory
 * is that temporary folder, so a relative name and its InFolder form mean the same item. Tests may
 * delete or change these items freely, since the next test gets a new folder.
 */
#include "Runtime/Files/FileUtilities.h"

#include "FilesTestSupport.h"
#include "Runtime/Files/FileHandle.h"

#include <sys/xattr.h>

namespace
{
class FileUtilities : public FileSystemTest
{
protected:
    void SetUp() override
    {
        // The base creates the file system and sets its current directory; without it the relative
        // paths in the tests would not resolve to the items made below.
        FileSystemTest::SetUp();
        WriteFileOnDisk(InFolder("file.txt"), "hello");
        mkdir(InFolder("folder").c_str(), 0755);
    }
};

TEST_F(FileUtilities, ExistenceTestsTellFilesFromFolders)
{
    // A folder is not a file and a file is not a created directory, so at most one of the two
    // answers is true per row. The last path, 2000 characters long, must give a plain no from
    // both.
    const struct
    {
        std::string path;
        bool fileExists;
        bool directoryCreated;
    } cases[] = {
        {InFolder("file.txt"), true, false},
        {InFolder("folder"), false, true},
        {InFolder("missing"), false, false},
        // Relative paths resolve against the current directory.
        {"file.txt", true, false},
        {"folder", false, true},
        {"folder/../file.txt", true, false},
        {std::string(2000, 'a'), false, false},
    };
    for (const auto& c : cases)
    {
        // The path is cut to 60 characters only in the failure message, to keep the long row
        // readable.
        EXPECT_EQ(FileExists(c.path.c_str()), c.fileExists) << c.path.substr(0, 60);
        EXPECT_EQ(IsDirectoryCreated(c.path.c_str()), c.directoryCreated) << c.path.substr(0, 60);
    }
    EXPECT_EQ(ResolveFilePath("file.txt"), InFolder("file.txt"));
    EXPECT_TRUE(IsAbsoluteFilePath("/x"));
    EXPECT_FALSE(IsAbsoluteFilePath("x"));
}

TEST_F(FileUtilities, CreateDirectoryAnswersAndReportsOnlyRealFailures)
{
    OutputRecorder recorder;
    EXPECT_TRUE(CreateDirectory("folder"));
    // A name already taken by a file is refused without a print, while an existing folder counts
    // as success.
    EXPECT_FALSE(CreateDirectory("file.txt"));
    EXPECT_TRUE(OutputRecorder::Prints().empty());

    EXPECT_TRUE(CreateDirectory("new"));
    EXPECT_TRUE(IsFolderOnDisk(InFolder("new")));

    EXPECT_FALSE(CreateDirectory("no/parent"));
    // Only the last component is ever created: with "no" missing, the call fails and leaves no
    // "no" behind. The one print names the resolved absolute path, not the relative one passed in.
    EXPECT_FALSE(ExistsOnDisk(InFolder("no")));
    ASSERT_EQ(OutputRecorder::Prints().size(), 1u);
    EXPECT_EQ(OutputRecorder::Prints()[0], "CreateDirectory '" + InFolder("no/parent") + "' failed: \n");
}

TEST_F(FileUtilities, ReadStringFromFileGivesTheWholeFileOrNothing)
{
    WriteFileOnDisk(InFolder("empty"), "");
    // The length is given because the content holds a zero byte; built from the bare literal, the
    // string would end after "a".
    WriteFileOnDisk(InFolder("binary"), std::string("a\0b\xff", 4));

    // Starts non-empty so that reading the empty file has to clear the old text to pass.
    EngineString text("previous");
    EXPECT_TRUE(ReadStringFromFile(text, InFolder("empty").c_str()));
    EXPECT_TRUE(text.empty());

    EXPECT_TRUE(ReadStringFromFile(text, InFolder("binary").c_str()));
    EXPECT_EQ(std::string_view(text), std::string_view("a\0b\xff", 4));

    text = "kept";
    // When the file cannot be opened the caller's text survives, unlike the folder case below,
    // where opening works, reading fails and the text is lost.
    EXPECT_FALSE(ReadStringFromFile(text, InFolder("missing").c_str()));
    EXPECT_EQ(std::string_view(text), "kept");

    // A folder opens as a stream but reads nothing.
    EXPECT_FALSE(ReadStringFromFile(text, InFolder("folder").c_str()));
    EXPECT_TRUE(text.empty());
}

TEST_F(FileUtilities, WriteAndReadBack)
{
    const std::string path = InFolder("data.bin");
    const char bytes[] = "0123456789";
    ASSERT_TRUE(WriteBytesToFile(bytes, 10, path.c_str()));
    EXPECT_EQ(GetFileLength(path.c_str()), 10u);

    // Positions and sizes are in bytes of the ten-byte file. Reading 4 at 3 gives "3456"; 4 at 8
    // would need 12 bytes and fails; 0 at 10 sits exactly on the end and succeeds.
    const struct
    {
        uint64_t position;
        uint64_t size;
        bool read;
        const char* expected;
    } cases[] = {
        {0, 10, true, "0123456789"},
        {3, 4, true, "3456"},
        {10, 0, true, ""},
        // Asking for bytes past the end is a failure, not a short success.
        {8, 4, false, nullptr},
        {20, 1, false, nullptr},
    };
    for (const auto& c : cases)
    {
        char buffer[16] = {};
        EXPECT_EQ(ReadFromFile(path.c_str(), buffer, c.position, c.size), c.read)
            << c.position << "+" << c.size;
        // Failing rows have no expected text, because the buffer's content after a failed read is
        // not part of what is checked.
        if (c.expected != nullptr)
        {
            EXPECT_EQ(std::string(buffer, c.size), c.expected);
        }
    }

    // Writing zero bytes still replaces the content: the file goes from length 10 to 0 rather than
    // keeping its old bytes.
    ASSERT_TRUE(WriteBytesToFile(bytes, 0, path.c_str()));
    EXPECT_EQ(GetFileLength(path.c_str()), 0u);
    EXPECT_FALSE(WriteBytesToFile(bytes, 10, InFolder("missing/data.bin").c_str()));
    char buffer[4];
    EXPECT_FALSE(ReadFromFile(InFolder("missing.bin").c_str(), buffer, 0, 1));
}

TEST_F(FileUtilities, WriteToATooLongPathWritesNothing)
{
    // Cut to the file system's limit, the path would name a file in the folder.
    const std::string prefix = InFolder("");
    // Makes prefix plus name exactly kMaxFilePathLength characters, so the suffix puts the path 9
    // over the limit and a cut at the limit would yield precisely prefix plus name.
    const std::string name(kMaxFilePathLength - prefix.size(), 'n');
    const std::string path = prefix + name + "-and-more";
    EXPECT_FALSE(WriteBytesToFile("x", 1, path.c_str()));
    EXPECT_FALSE(ExistsOnDisk(prefix + name));
    // A length query on a path that cannot be used answers 0, the same as for an empty file.
    EXPECT_EQ(GetFileLength(path.c_str()), 0u);
}

TEST_F(FileUtilities, FolderContentsAreSortedFilteredAndAdded)
{
    WriteFileOnDisk(InFolder("folder/b"), "");
    WriteFileOnDisk(InFolder("folder/a"), "");
    WriteFileOnDisk(InFolder("folder/.hidden"), "");
    mkdir(InFolder("folder/sub").c_str(), 0755);
    WriteFileOnDisk(InFolder("folder/sub/deep"), "");

    // The existing element must survive, which shows that results are added to the set and do not
    // replace it.
    std::set<std::string> contents = {"already"};
    ASSERT_TRUE(GetFolderContentsAtPath(InFolder("folder").c_str(), 0, contents));
    // Entries come back as full paths. The subfolder is listed but not entered, so "sub/deep" is
    // absent.
    EXPECT_EQ(contents, (std::set<std::string>{"already", InFolder("folder/.hidden"), InFolder("folder/a"),
                                               InFolder("folder/b"), InFolder("folder/sub")}));

    std::set<std::string> visibleFiles;
    ASSERT_TRUE(GetFolderContentsAtPath(
        InFolder("folder").c_str(), kFileEnumerationSkipHiddenFiles | kFileEnumerationSkipVisibleDirectories,
        visibleFiles));
    // The first flag drops ".hidden" and the second drops "sub", leaving the two plain files.
    EXPECT_EQ(visibleFiles, (std::set<std::string>{InFolder("folder/a"), InFolder("folder/b")}));

    std::set<std::string> none;
    EXPECT_FALSE(GetFolderContentsAtPath(InFolder("missing").c_str(), 0, none));
    EXPECT_TRUE(none.empty());
}

TEST_F(FileUtilities, DeleteRemovesATree)
{
    mkdir(InFolder("folder/sub").c_str(), 0755);
    WriteFileOnDisk(InFolder("folder/sub/deep"), "x");
    EXPECT_TRUE(DeleteFileOrDirectoryRecursive(InFolder("folder").c_str()));
    EXPECT_FALSE(ExistsOnDisk(InFolder("folder")));
    // The same call takes a single file as well as a folder with content.
    EXPECT_TRUE(DeleteFileOrDirectoryRecursive(InFolder("file.txt").c_str()));
    EXPECT_FALSE(ExistsOnDisk(InFolder("file.txt")));
}

TEST_F(FileUtilities, InUseFollowsLocksOnTheFileAndInsideFolders)
{
    WriteFileOnDisk(InFolder("folder/inside"), "x");
    EXPECT_FALSE(IsFileOrDirectoryInUse(InFolder("folder/inside").c_str()));
    EXPECT_FALSE(IsFileOrDirectoryInUse(InFolder("folder").c_str()));

    FileHandle holder;
    // The lock is held by this same process, so the check must not depend on the holder being
    // another one.
    ASSERT_TRUE(holder.Open(InFolder("folder/inside").c_str(), FileOpenMode::Read));
    ASSERT_TRUE(holder.Lock(FileLockMode::Exclusive));
    EXPECT_TRUE(IsFileOrDirectoryInUse(InFolder("folder/inside").c_str()));
    EXPECT_TRUE(IsFileOrDirectoryInUse(InFolder("folder").c_str()));

    ASSERT_TRUE(holder.Lock(FileLockMode::Unlock));
    // The handle is still open here; it is the lock, not the open handle, that makes a file count
    // as in use.
    EXPECT_FALSE(IsFileOrDirectoryInUse(InFolder("folder/inside").c_str()));
}

TEST_F(FileUtilities, BackupFlagsMarkTheFile)
{
    const std::string path = InFolder("file.txt");
    const char* attribute = "user.com.apple.MobileBackup";
    EXPECT_TRUE(SetFileFlags(path.c_str(), 8, 8));
    // With a null buffer and size 0, getxattr returns the size of the value, so 1 means the
    // attribute exists with one byte, and -1 below means it is gone.
    EXPECT_EQ(getxattr(path.c_str(), attribute, nullptr, 0), 1);
    // The second argument selects the bit to change and the third gives its new value, so 8 with 0
    // clears the mark.
    EXPECT_TRUE(SetFileFlags(path.c_str(), 8, 0));
    EXPECT_EQ(getxattr(path.c_str(), attribute, nullptr, 0), -1);
    // Bit 2 means nothing on this device.
    EXPECT_TRUE(SetFileFlags(path.c_str(), 2, 2));
}

TEST_F(FileUtilities, CurrentDirectoryChangesWhatRelativePathsMean)
{
    SetCurrentDirectoryPath(InFolder("folder").c_str());
    // Now resolves to "folder/file.txt", which does not exist; the same file is reached through
    // "..".
    EXPECT_FALSE(FileExists("file.txt"));
    EXPECT_TRUE(FileExists("../file.txt"));
    SetCurrentDirectoryPath("");
    EXPECT_EQ(GetFileSystem()->GetCurrentDirectory(), "");
}
} // namespace
