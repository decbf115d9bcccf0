#include "game/data/WholeFile.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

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
