// A scene path of the build settings or a link in a GI directory must not
// let the build reach outside the content and data folders: it replaces the
// target directory wholesale, so an escaping path deletes whatever is there.
#include "tests/support/TemporaryHome.h"
#include "tools/orvex-bundle/SceneGIData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace
{
namespace fs = std::filesystem;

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

// root/content is the content folder, root/data the data folder, and
// root/Outside/GI/Town a directory of neither that a bad path lands on.
struct Folders
{
    TemporaryFolder root;
    fs::path content = fs::path(root.Path()) / "content";
    fs::path data = fs::path(root.Path()) / "data";
    fs::path outside = fs::path(root.Path()) / "Outside/GI/Town/keep.ecm";

    Folders()
    {
        fs::create_directories(content);
        fs::create_directories(data);
        Put(outside, "not the build's");
    }

    ContentDescription WithLevel(const std::string& scenePath) const
    {
        ContentDescription description;
        description.folder = content.string();
        FileDescription level;
        level.name = "level0";
        level.scenePath = scenePath;
        description.files.push_back(level);
        return description;
    }
};

TEST(SceneGIDataEscape, AScenePathLeavingTheFoldersIsRefusedAndDeletesNothing)
{
    Folders folders;
    const std::string cases[] = {"../Outside/Town.orvex", "Assets/../../Outside/Town.orvex",
                                 (fs::path(folders.root.Path()) / "Outside/Town.orvex").string()};
    for (const std::string& scenePath : cases)
    {
        SCOPED_TRACE(scenePath);
        EXPECT_FALSE(CopySceneGIData(folders.WithLevel(scenePath), folders.data.string()));
        EXPECT_EQ(Read(folders.outside), "not the build's");
    }
}

TEST(SceneGIDataEscape, ALinkInTheGIDataIsRefusedInsteadOfCopyingWhatItPointsAt)
{
    const char* const kScene = "Assets/Scenes/Town.orvex";
    const char* const kGI = "Assets/Scenes/GI/Town";
    for (const bool wholeDirectory : {false, true})
    {
        SCOPED_TRACE(wholeDirectory ? "the GI directory is a link" : "a file in it is a link");
        Folders folders;
        const fs::path source = folders.content / kGI;
        if (wholeDirectory)
        {
            fs::create_directories(source.parent_path());
            fs::create_directory_symlink(folders.outside.parent_path(), source);
        }
        else
        {
            Put(source / "3f/3f000000000000000000000000000001.rsc.neo", "kit data");
            fs::create_symlink(folders.outside, source / "3f/3f000000000000000000000000000001.ecm");
        }

        EXPECT_FALSE(CopySceneGIData(folders.WithLevel(kScene), folders.data.string()));
        const fs::path target = folders.data / kGI;
        EXPECT_FALSE(fs::exists(target / "keep.ecm"));
        EXPECT_FALSE(fs::exists(target / "3f/3f000000000000000000000000000001.ecm"));
        EXPECT_EQ(Read(folders.outside), "not the build's");
    }
}
} // namespace
