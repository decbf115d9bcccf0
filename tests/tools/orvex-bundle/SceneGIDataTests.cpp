// The realtime-GI data of a scene reach the data folder byte for byte, under
// the path the player opens them by.
#include "tests/support/ContentBundle.h"
#include "tools/orvex-bundle/SceneGIData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace
{
namespace fs = std::filesystem;

// The demo's level is "Assets/Scenes/Main.orvex".
const char* const kSceneGI = "Assets/Scenes/GI/Main";

// Bytes a text-mode or re-encoding copy would change.
std::string KitBytes(char first)
{
    return std::string{first, '\0', '\r', '\n', '\x1A', '\xFF', '\0', '\x74'};
}

void Put(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Read(const fs::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

TEST(SceneGIData, TheDirectoryBesideTheSceneFile)
{
    EXPECT_EQ(SceneGIDirectory("Assets/Scenes/Town.orvex"), "Assets/Scenes/GI/Town");
    EXPECT_EQ(SceneGIDirectory("Town.orvex"), "GI/Town");
}

TEST(SceneGIData, ALevelsGIDirectoryIsCopiedAsItIsAndReplacesAnEarlierCopy)
{
    const char* const files[] = {"3f/3f000000000000000000000000000001.rsc.neo",
                                 "3f/3f000000000000000000000000000001.ecm",
                                 "a0/a0000000000000000000000000000002.rpc.neo"};
    for (const bool archive : {false, true})
    {
        SCOPED_TRACE(archive ? "archive" : "data files");
        TestContent content(TestContent::Start::kDemo);
        const fs::path source = fs::path(content.Path()) / kSceneGI;
        char first = 'a';
        for (const char* file : files)
            Put(source / file, KitBytes(first++));
        // A GI directory of no level of the build stays out of it.
        Put(fs::path(content.Path()) / "Assets/Scenes/GI/Elsewhere/x.ecm", KitBytes('z'));
        TemporaryFolder data;
        const fs::path target = fs::path(data.Path()) / kSceneGI;
        Put(target / "3f/3f000000000000000000000000000009.rsc.neo", "from an earlier build");

        const ToolRun run = content.Build(data.Path(), archive);
        ASSERT_EQ(run.status, 0) << run.errors;
        first = 'a';
        for (const char* file : files)
            EXPECT_EQ(Read(target / file), KitBytes(first++)) << file;
        EXPECT_FALSE(fs::exists(target / "3f/3f000000000000000000000000000009.rsc.neo"));
        EXPECT_FALSE(fs::exists(fs::path(data.Path()) / "Assets/Scenes/GI/Elsewhere"));
    }
}
} // namespace
