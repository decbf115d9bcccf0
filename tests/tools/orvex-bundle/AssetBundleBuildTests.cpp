// `orvex-bundle bundle`: what it refuses, and the archive it writes, read
// back with the archive reader and the serialized-file dump.
#include "tests/support/ContentBundle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace
{
using ::testing::HasSubstr;

TEST(AssetBundleBuild, RefusesWhatABundleCannotHold)
{
    const struct
    {
        const char* what;
        std::vector<std::string> options;
        std::string description;
        std::string error;
    } cases[] = {
        {"a scene", {}, "scene \"Assets/S.orvex\"\nobject GameObject 1\n", "a bundle's files hold assets, not scenes"},
        {"a reference into a bundle that is no dependency",
         {},
         "object Transform 1\n  m_GameObject: &\"shared/assets\":4\n",
         "bad reference: the content describes no file 'shared/assets'"},
        {"an unknown option", {"--level", "9"}, "object GameObject 1\n", "unknown option --level 9"},
        {"an unknown compression", {"--compression", "zip"}, "object GameObject 1\n", "unknown option --compression zip"},
    };
    for (const auto& entry : cases)
    {
        TestContent content;
        content.Write("things.objects", entry.description);
        TemporaryFolder out;
        const ToolRun run = content.BuildAssetBundle(out / "b.bundle", "b", entry.options);
        EXPECT_NE(run.status, 0) << entry.what;
        EXPECT_THAT(run.errors, HasSubstr(entry.error)) << entry.what;
        EXPECT_FALSE(std::filesystem::exists(out / "b.bundle")) << entry.what;
    }
    TestContent content;
    TemporaryFolder out;
    const ToolRun slash = content.BuildAssetBundle(out / "b.bundle", "../b");
    EXPECT_EQ(slash.status, 2);
}

TEST(AssetBundleBuild, TheFirstFileHoldsTheBundleObjectListingTheResourcesLowerCased)
{
    TestContent content;
    content.Write("assets.objects", R"(
object TextAsset 2 resource "Assets/Notes/ReadMe.txt"
  m_Name: "ReadMe"
object TextAsset 3
  m_Name: "Unlisted"
)");
    TemporaryFolder out;
    const ToolRun run = content.BuildAssetBundle(out / "notes.bundle", "Notes", {"--dependencies", "Base,Extra",
                                                                                 "--compression", "none"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const ToolRun listing = RunToolProgram(ORVEX_ARCHIVE_TOOL, {"list", out / "notes.bundle"}, out / "errors.txt");
    ASSERT_EQ(listing.status, 0);
    const std::vector<std::string> lines = [&] {
        std::vector<std::string> split;
        std::istringstream in(listing.output);
        for (std::string line; std::getline(in, line);)
            split.push_back(line.substr(0, line.find('\t')));
        return split;
    }();
    EXPECT_EQ(lines, (std::vector<std::string>{"CAB-notes", "assets"}));
    const ToolRun bundleFile = RunToolProgram(ORVEX_ARCHIVE_TOOL, {"cat", out / "notes.bundle", "CAB-notes"},
                                              out / "errors.txt");
    std::ofstream(out / "cab", std::ios::binary) << bundleFile.output;
    const ToolRun dump = RunToolProgram(ORVEX_DUMP_TOOL, {out / "cab"}, out / "errors.txt");
    EXPECT_THAT(dump.output, HasSubstr("path: \"archive:/CAB-notes/assets\""));
    EXPECT_THAT(dump.output, HasSubstr("first (string) = \"assets/notes/readme.txt\""));
    EXPECT_THAT(dump.output, HasSubstr("m_AssetBundleName (string) = \"notes\""));
    EXPECT_THAT(dump.output, HasSubstr("[0] (string) = \"base\""));
    EXPECT_THAT(dump.output, HasSubstr("[1] (string) = \"extra\""));
    EXPECT_THAT(dump.output, HasSubstr("m_RuntimeCompatibility (unsigned int) = 1"));
    EXPECT_THAT(dump.output, ::testing::Not(HasSubstr("unlisted")));
}

} // namespace
