#include "Runtime/Audio/AudioManagerFileHooks.h"

#include "Runtime/Files/FileUtilities.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"

#include "platform/audiokit/KitResult.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{
// A bank the build writes beside the player files is named by its bare file
// name; the player's data folder is the file system's current directory, not
// the process's working directory.
TEST(AudioFileHooks, ARelativeNameOpensInTheDataFolder)
{
    CreateFileSystem();
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "audio-hooks-data";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "music.resource", std::ios::binary) << "bank";
    SetCurrentDirectoryPath(folder.string().c_str());

    const audiokit::FileHooks hooks = MakeAudioFileHooks();
    uint64_t size = 0;
    void* handle = nullptr;
    ASSERT_EQ(hooks.open("music.resource", &size, &handle), audiokit::kOk);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(hooks.close(handle), audiokit::kOk);
    EXPECT_EQ(hooks.open("missing.resource", &size, &handle), audiokit::kErrFileNotFound);

    DestroyFileSystem();
    std::filesystem::remove_all(folder);
}
} // namespace
