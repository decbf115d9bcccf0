// Streamed textures write their pixels to a data file named after their
// description: two descriptions of one name in different folders must not
// share that file silently.
#include "tests/support/ContentBundle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{
using ::testing::HasSubstr;

std::string ReadWholeFile(const std::string& path)
{
    // Binary mode keeps the bytes as they are, so that the size taken from the result is the
    // file's own.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(StreamedTextureStems, TwoDescriptionsOfOneNameCannotShareTheirStreamFile)
{
    const TestContent content;
    content.Write("small/spot.texture", "radial 2 streamed\n");
    // Folder and size differ, but the stem is spot in both, so both would write spot.resS.
    content.Write("large/spot.texture", "radial 4 streamed\n");
    content.Write("things.objects", "object Texture2D 1 from \"small/spot.texture\"\n"
                                    "object Texture2D 2 from \"large/spot.texture\"\n");
    TemporaryFolder data;
    // The build gets a folder that does not exist yet, so that the last check can tell whether the
    // refused build left output behind.
    const ToolRun build = content.Build(data / "Data");
    EXPECT_EQ(build.status, 1);
    EXPECT_THAT(build.errors, HasSubstr("spot.resS"));
    EXPECT_FALSE(std::filesystem::exists(data / "Data"));
}

TEST(StreamedTextureStems, ObjectsOfOneDescriptionShareItsStreamFile)
{
    const TestContent content;
    content.Write("spot.texture", "radial 2 streamed\n");
    content.Write("things.objects", "object Texture2D 1 from \"spot.texture\"\n"
                                    "object Texture2D 2 from \"spot.texture\"\n");
    TemporaryFolder data;
    const ToolRun build = content.Build(data.Path());
    ASSERT_EQ(build.status, 0) << build.errors;
    // Two objects, one description: 16 bytes are one 2 x 2 image at 4 bytes a pixel, where writing
    // it once per object would give 32.
    EXPECT_EQ(ReadWholeFile(data / "spot.resS").size(), 16u);
}
} // namespace
