#include "game/data/WholeFile.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
// What this program's fsync calls were given, while a test listens: the
// path of each descriptor and, for a folder, the names it held then.
struct SyncCall
{
    std::string path;
    bool folder;
    std::vector<std::string> names;
};
bool s_Listening = false;
std::vector<SyncCall> s_Syncs;
} // namespace

// Stands in for the C library's fsync in this program (the game's writer
// calls it by name) and hands every call on.
extern "C" int fsync(int descriptor)
{
    if (s_Listening)
    {
        char path[4096] = {};
        const ssize_t length =
            ::readlink(("/proc/self/fd/" + std::to_string(descriptor)).c_str(), path, sizeof path - 1);
        struct stat status = {};
        ::fstat(descriptor, &status);
        SyncCall call{std::string(path, length > 0 ? size_t(length) : 0), S_ISDIR(status.st_mode), {}};
        if (call.folder)
        {
            for (const auto& entry : std::filesystem::directory_iterator(call.path))
                call.names.push_back(entry.path().filename().string());
        }
        s_Syncs.push_back(call);
    }
    static const auto next = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
    return next(descriptor);
}

namespace
{
std::string Read(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(WholeFile, ANewTextReplacesTheOldOneWholeAndLeavesNothingBeside)
{
    TemporaryFolder folder;
    const std::string path = folder / "save.json";
    ASSERT_TRUE(Game::WriteWholeFile(path, "first, longer text"));
    ASSERT_TRUE(Game::WriteWholeFile(path, "second"));
    EXPECT_EQ(Read(path), "second");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
    struct stat status = {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644u);
}

TEST(WholeFile, AFailedWriteKeepsTheOldFileAndSaysWhy)
{
    TemporaryFolder folder;
    std::string error;
    EXPECT_FALSE(Game::WriteWholeFile(folder / "missing/save.json", "x", &error));
    EXPECT_NE(error.find("missing/save.json"), std::string::npos);
    // A folder in the file's place: the rename fails, the folder stays.
    std::filesystem::create_directory(folder / "taken");
    std::ofstream(folder / "taken/inside") << "kept";
    EXPECT_FALSE(Game::WriteWholeFile(folder / "taken", "x", &error));
    EXPECT_EQ(Read(folder / "taken/inside"), "kept");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

size_t EntriesOf(const std::string& folder)
{
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

// Each write is cut off part way by the file-size limit, which ends the
// writing process as a crash or a power cut would: the next whole write
// leaves the file alone in its folder, however many were cut off before.
TEST(WholeFile, WritesCutOffPartWayLeaveNothingBehindOnceAWholeWriteFollows)
{
    TemporaryFolder folder;
    const std::string path = folder / "save.json";
    ASSERT_TRUE(Game::WriteWholeFile(path, "kept"));
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            const rlimit limit = {16, 16};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            Game::WriteWholeFile(path, std::string(4096, 'x'));
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the write was not cut off";
        EXPECT_EQ(Read(path), "kept") << attempt;
    }
    ASSERT_TRUE(Game::WriteWholeFile(path, "new"));
    EXPECT_EQ(Read(path), "new");
    EXPECT_EQ(EntriesOf(folder.Path()), 1u);
}

// The rename is a change of the folder: the folder is synced after it, or a
// power cut may bring back the old name.
TEST(WholeFile, TheFolderIsSyncedAfterTheNewFileHasItsName)
{
    TemporaryFolder folder;
    const std::string path = folder / "save.json";
    s_Syncs.clear();
    s_Listening = true;
    const bool written = Game::WriteWholeFile(path, "text");
    s_Listening = false;
    ASSERT_TRUE(written);
    ASSERT_FALSE(s_Syncs.empty());
    EXPECT_FALSE(s_Syncs.front().folder) << "the file's bytes first";
    EXPECT_TRUE(s_Syncs.back().folder);
    EXPECT_EQ(std::filesystem::path(s_Syncs.back().path), std::filesystem::path(folder.Path()));
    EXPECT_EQ(s_Syncs.back().names, std::vector<std::string>{"save.json"});
}

TEST(WholeFile, NoPathWritesNothingAnywhere)
{
    // Without a persistent data folder the game's file paths are empty: no
    // temporary file may appear in the working folder.
    TemporaryFolder folder;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    std::string error;
    EXPECT_FALSE(Game::WriteWholeFile("", "x", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 0);
    std::filesystem::current_path(before);
}
} // namespace
