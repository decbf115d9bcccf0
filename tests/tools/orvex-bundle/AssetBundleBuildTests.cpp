// `orvex-bundle bundle`: what it refuses, and the archive it writes, read
// back with the archive reader and the serialized-file dump.
#include "tests/support/ContentBundle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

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
        {"a scene outside a level file",
         {},
         "scene \"Assets/S.orvex\"\nobject GameObject 1\n",
         "only level files (level0, level1, ...) name a scene"},
        {"a reference into a bundle that is no dependency",
         {},
         "object Transform 1\n  m_GameObject: &\"shared/assets\":4\n",
         "bad reference: the content describes no file 'shared/assets'"},
        {"an unknown option", {"--level", "9"}, "object GameObject 1\n", "unknown option --level 9"},
        {"an unknown compression", {"--compression", "zip"}, "object GameObject 1\n", "unknown option --compression zip"},
    };
    for (const auto& entry : cases)
    {
        // Every row gets its own content and output folder, so the check that no bundle exists
        // cannot be upset by another row.
        TestContent content;
        content.Write("things.objects", entry.description);
        TemporaryFolder out;
        const ToolRun run = content.BuildAssetBundle(out / "b.bundle", "b", entry.options);
        // The rows mix faulty content with faulty options, so only a status other than zero is
        // asked for here.
        EXPECT_NE(run.status, 0) << entry.what;
        EXPECT_THAT(run.errors, HasSubstr(entry.error)) << entry.what;
        EXPECT_FALSE(std::filesystem::exists(out / "b.bundle")) << entry.what;
    }
    TestContent content;
    TemporaryFolder out;
    // A name with a path in it is refused as a wrong command line, with status 2, although no
    // description was written at all.
    const ToolRun slash = content.BuildAssetBundle(out / "b.bundle", "../b");
    EXPECT_EQ(slash.status, 2);
}

// The archive's entry names, in directory order.
std::vector<std::string> ListEntries(const std::string& bundle, const TemporaryFolder& scratch)
{
    // A failure is noted with EXPECT because ASSERT returns without a value and cannot be used in
    // a function that returns one.
    const ToolRun listing = RunToolProgram(ORVEX_ARCHIVE_TOOL, {"list", bundle}, scratch / "errors.txt");
    EXPECT_EQ(listing.status, 0);
    std::vector<std::string> names;
    std::istringstream in(listing.output);
    // Each line starts with the entry's name, followed by a tab. Without a tab, find gives npos
    // and the whole line is taken as the name.
    for (std::string line; std::getline(in, line);)
        names.push_back(line.substr(0, line.find('\t')));
    return names;
}

// The text dump of one of the archive's serialized files.
std::string DumpEntry(const std::string& bundle, const std::string& entry, const TemporaryFolder& scratch)
{
    // Neither status is checked: if reading or dumping fails, the returned text lacks what the
    // caller looks for, and the test fails there.
    const ToolRun file = RunToolProgram(ORVEX_ARCHIVE_TOOL, {"cat", bundle, entry}, scratch / "errors.txt");
    // The dump tool takes a path, so the entry goes through a scratch file that each call
    // overwrites. The unnamed stream closes it before the dump starts.
    std::ofstream(scratch / "entry", std::ios::binary | std::ios::trunc) << file.output;
    return RunToolProgram(ORVEX_DUMP_TOOL, {scratch / "entry"}, scratch / "errors.txt").output;
}

TEST(AssetBundleBuild, LevelDescriptionsMakeABundleOfScenesNamedByTheirSceneFiles)
{
    TestContent content;
    content.Write("level0.objects", "scene \"Assets/Scenes/Harbour.orvex\"\nobject GameObject 1\n"
                                    "  m_Name: \"Lighthouse\"\n");
    // Object 2 names a father in another file, sharedassets1.assets, and the checks below follow
    // that reference into the finished bundle.
    content.Write("level1.objects", "scene \"Assets/Scenes/Quay.orvex\"\nobject GameObject 1\n"
                                    "  m_Component: [{first: @Transform, second: &2}]\n"
                                    "object Transform 2\n  m_GameObject: &1\n"
                                    "  m_Father: &sharedassets1.assets:3\n");
    content.Write("sharedassets1.assets.objects", "object Transform 3\n");
    TemporaryFolder out;
    const ToolRun run = content.BuildAssetBundle(out / "coast.bundle", "Coast");
    ASSERT_EQ(run.status, 0) << run.errors;
    // The names come from the scene files: "Assets/Scenes/Quay.orvex" gives BuildPlayer-Quay.
    // Harbour has a shared assets entry although none was described, because that file holds the
    // bundle object. It comes first in the archive, ahead of its own scene, while for Quay the
    // scene comes first.
    EXPECT_EQ(ListEntries(out / "coast.bundle", out),
              (std::vector<std::string>{"BuildPlayer-Harbour.sharedAssets", "BuildPlayer-Harbour",
                                        "BuildPlayer-Quay", "BuildPlayer-Quay.sharedAssets"}));
    const std::string bundle = DumpEntry(out / "coast.bundle", "BuildPlayer-Harbour.sharedAssets", out);
    EXPECT_THAT(bundle, HasSubstr("first (string) = \"Assets/Scenes/Harbour.orvex\""));
    EXPECT_THAT(bundle, HasSubstr("first (string) = \"Assets/Scenes/Quay.orvex\""));
    EXPECT_THAT(bundle, HasSubstr("m_IsStreamedSceneAssetBundle (bool) = true"));
    // The bundle was built as "Coast"; its name is stored in lower case.
    EXPECT_THAT(bundle, HasSubstr("m_AssetBundleName (string) = \"coast\""));
    // The second scene reaches its shared assets where the bundle mounts them.
    const std::string quay = DumpEntry(out / "coast.bundle", "BuildPlayer-Quay", out);
    // The folder in the path is named after the first scene, Harbour, even for a file that belongs
    // to Quay.
    EXPECT_THAT(quay, HasSubstr("path: \"archive:/BuildPlayer-Harbour/BuildPlayer-Quay.sharedAssets\""));
    const std::string shared = DumpEntry(out / "coast.bundle", "BuildPlayer-Quay.sharedAssets", out);
    EXPECT_THAT(shared, HasSubstr("PreloadData"));
}

TEST(AssetBundleBuild, ABundleOfScenesRefusesResourcesAndTheBundleObjectsPlace)
{
    // The first row names a resource in a bundle of scenes, the second takes local id 2 in the
    // file that holds the bundle object, and the third has a scene in another folder with the same
    // file name, which would give two entries called BuildPlayer-Harbour.
    const struct
    {
        const char* file;
        std::string description;
        std::string error;
    } cases[] = {
        {"sharedassets0.assets.objects", "object TextAsset 5 resource \"Notes/A\"\n",
         "a bundle of scenes lists its scenes, not resources"},
        {"sharedassets0.assets.objects", "object TextAsset 2\n",
         "local id 2 of sharedassets0.assets holds the bundle object the builder computes"},
        {"level1.objects", "scene \"Other/Harbour.orvex\"\nobject GameObject 1\n",
         "another level of the bundle is also named 'Harbour'"},
    };
    for (const auto& entry : cases)
    {
        TestContent content;
        // This level is valid by itself, so the refusal has to come from the file that the row
        // adds.
        content.Write("level0.objects", "scene \"Assets/Scenes/Harbour.orvex\"\nobject GameObject 1\n");
        content.Write(entry.file, entry.description);
        TemporaryFolder out;
        const ToolRun run = content.BuildAssetBundle(out / "b.bundle", "b");
        EXPECT_EQ(run.status, 1) << entry.error;
        EXPECT_THAT(run.errors, HasSubstr(entry.error));
        EXPECT_FALSE(std::filesystem::exists(out / "b.bundle")) << entry.error;
    }
}

TEST(AssetBundleBuild, TheFirstFileHoldsTheBundleObjectListingTheResourcesLowerCased)
{
    TestContent content;
    // The raw string starts with a line break, so the description opens with an empty line. Local
    // id 2 is free to use here, unlike in the first shared assets file of a bundle of scenes,
    // because the bundle object lives in the separate file CAB-notes.
    content.Write("assets.objects", R"(
object TextAsset 2 resource "Assets/Notes/ReadMe.txt"
  m_Name: "ReadMe"
object TextAsset 3
  m_Name: "Unlisted"
)");
    TemporaryFolder out;
    // The bundle's name and its dependencies are given with capitals and expected in lower case
    // below, with the dependencies in the order given.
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
    // CAB-notes, built from the lower-cased bundle name, comes first, and the described file
    // follows under its own name.
    EXPECT_EQ(lines, (std::vector<std::string>{"CAB-notes", "assets"}));
    const ToolRun bundleFile = RunToolProgram(ORVEX_ARCHIVE_TOOL, {"cat", out / "notes.bundle", "CAB-notes"},
                                              out / "errors.txt");
    std::ofstream(out / "cab", std::ios::binary) << bundleFile.output;
    const ToolRun dump = RunToolProgram(ORVEX_DUMP_TOOL, {out / "cab"}, out / "errors.txt");
    // The bundle object sits in CAB-notes and its resources in assets, so it reaches them through
    // the path where the bundle is mounted.
    EXPECT_THAT(dump.output, HasSubstr("path: \"archive:/CAB-notes/assets\""));
    EXPECT_THAT(dump.output, HasSubstr("first (string) = \"assets/notes/readme.txt\""));
    EXPECT_THAT(dump.output, HasSubstr("m_AssetBundleName (string) = \"notes\""));
    EXPECT_THAT(dump.output, HasSubstr("[0] (string) = \"base\""));
    EXPECT_THAT(dump.output, HasSubstr("[1] (string) = \"extra\""));
    EXPECT_THAT(dump.output, HasSubstr("m_RuntimeCompatibility (unsigned int) = 1"));
    // Object 3 has no resource path and so must not be listed. The search is for lower case
    // because listed paths are stored that way.
    EXPECT_THAT(dump.output, ::testing::Not(HasSubstr("unlisted")));
}

} // namespace
