/*
 * Checks the helpers that join, split and trim path names, mostly with tables of inputs and
 * expected texts. The forward slash is the usual separator, and an extension is looked for only
 * behind the last one. Most results are compared as text, but SkipPathPrefix hands back a pointer
 * and ConvertSeparatorsToForwardSlashes changes its argument in place.
 */
#include "Runtime/Utilities/PathNameUtility.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
struct TwoInputCase
{
    const char* first;
    const char* second;
    const char* expected;
};

struct OneInputCase
{
    const char* path;
    const char* expected;
};
} // namespace

TEST(PathNameUtility, AppendPathNameJoinsWithOneSlash)
{
    // At most one slash is taken from the second part, and only when the first already ends in
    // one. If either side is empty the other comes back unchanged, so "" with "/b" keeps its
    // leading slash.
    const TwoInputCase cases[] = {
        {"a", "b", "a/b"},
        {"a/", "b", "a/b"},
        {"a", "/b", "a/b"},
        {"a/", "/b", "a/b"},
        {"", "b", "b"},
        {"", "/b", "/b"},
        {"a", "", "a"},
        {"a/", "", "a/"},
        {"", "", ""},
        {"/", "b", "/b"},
        {"a/", "//b", "a//b"}, // only one slash of the name is
                               // dropped
        {"a//", "b", "a//b"},
    };
    for (const TwoInputCase& c : cases)
        EXPECT_EQ(AppendPathName(c.first, c.second), c.expected) << c.first << " + " << c.second;
}

TEST(PathNameUtility, AppendPathNameExtensionAddsTheDotOnlyForAnExtension)
{
    // An extension already present is kept and the new one goes behind it. An empty path still
    // gets the dot, hence ".cfg".
    const TwoInputCase cases[] = {
        {"a/b", "txt", "a/b.txt"},
        {"a/b", "", "a/b"},
        {"a/b.tar", "gz", "a/b.tar.gz"},
        {"", "cfg", ".cfg"},
    };
    for (const TwoInputCase& c : cases)
        EXPECT_EQ(AppendPathNameExtension(c.first, c.second), c.expected) << c.first << " + " << c.second;
}

TEST(PathNameUtility, GetPathNameExtensionLooksOnlyAtTheLastComponent)
{
    // In "a/b.c/d" the dot belongs to a folder, so there is no extension. A dot at the start of a
    // name does count: ".cfg" has the extension "cfg".
    const OneInputCase cases[] = {
        {"x.tar.gz", "gz"},      {"a/b.c/d", ""}, {"name.", ""},  {"noext", ""},
        {"a/b/file.txt", "txt"}, {".cfg", "cfg"}, {"dir.d/", ""}, {"", ""},
    };
    for (const OneInputCase& c : cases)
        EXPECT_EQ(GetPathNameExtension(c.path), c.expected) << c.path;
}

TEST(PathNameUtility, DeletePathNameExtensionLeavesFolderDotsAlone)
{
    // The dot goes too, even with nothing behind it: "name." becomes "name". A name that is all
    // extension vanishes, but the folder's slash stays, so "a/.cfg" gives "a/".
    const OneInputCase cases[] = {
        {"x.tar.gz", "x.tar"}, {"a/b.c/d", "a/b.c/d"}, {"a/b.c/d.e", "a/b.c/d"},
        {"name.", "name"},     {"noext", "noext"},     {".cfg", ""},
        {"a/.cfg", "a/"},      {"dir.d/", "dir.d/"},   {"", ""},
    };
    for (const OneInputCase& c : cases)
        EXPECT_EQ(DeletePathNameExtension(c.path), c.expected) << c.path;
}

TEST(PathNameUtility, GetLastPathNameComponentIsTheTextAfterTheLastSlash)
{
    // A path that ends in a slash has an empty last component, unlike in
    // DeleteLastPathNameComponent, which looks past trailing slashes.
    const OneInputCase cases[] = {
        {"a/b/c", "c"}, {"a/b/", ""}, {"abc", "abc"}, {"/abc", "abc"}, {"/", ""}, {"", ""},
    };
    for (const OneInputCase& c : cases)
        EXPECT_EQ(GetLastPathNameComponent(c.path), c.expected) << c.path;
}

TEST(PathNameUtility, DeleteLastPathNameComponentDropsTheSeparatorsBeforeIt)
{
    // Trailing slashes go first, then the component, then the slashes before it: "a/b//c//"
    // becomes "a/b//c", "a/b//" and finally "a/b". If only leading slashes would remain, a single
    // one is kept as the root, so "//abc" gives "/". Text made of slashes alone has no component
    // and gives "".
    const OneInputCase cases[] = {
        {"a/b/c", "a/b"}, {"a/b/", "a"}, {"a//b", "a"}, {"/abc", "/"}, {"//abc", "/"},      {"/abc/", "/"},
        {"abc", ""},      {"/", ""},     {"///", ""},   {"", ""},      {"a/b//c//", "a/b"},
    };
    for (const OneInputCase& c : cases)
        EXPECT_EQ(DeleteLastPathNameComponent(c.path), c.expected) << c.path;
}

TEST(PathNameUtility, DeleteLastPathNameComponentTakesAnySeparatorOfTheSet)
{
    // A run of mixed separators is dropped as one, as in "a\/b". The root that is kept is written
    // as a forward slash even where the path began with a backslash.
    const OneInputCase cases[] = {
        {"C:\\dir\\file", "C:\\dir"},
        {"a/b\\c", "a/b"},
        {"a\\/b", "a"},
        {"\\abc", "/"},
    };
    for (const OneInputCase& c : cases)
        EXPECT_EQ(DeleteLastPathNameComponent(c.path, "/\\"), c.expected) << c.path;
}

TEST(PathNameUtility, DeleteFirstPathNameComponentIsTheTextAfterTheFirstSlash)
{
    // In "/abc" the first component is the empty text before the slash, so "abc" remains. Without
    // a slash nothing remains.
    const OneInputCase cases[] = {
        {"a/b/c", "b/c"}, {"/abc", "abc"}, {"abc", ""}, {"a/", ""}, {"", ""},
    };
    for (const OneInputCase& c : cases)
        EXPECT_EQ(DeleteFirstPathNameComponent(c.path), c.expected) << c.path;
}

TEST(PathNameUtility, StripLeadingSlashDropsOnlyASingleLeadingSlash)
{
    // A lone "/" is kept, and so are both slashes of "//abc".
    const OneInputCase cases[] = {
        {"/abc", "abc"}, {"/", "/"}, {"//abc", "//abc"}, {"abc", "abc"}, {"", ""}, {"/a/", "a/"},
    };
    for (const OneInputCase& c : cases)
        EXPECT_EQ(StripLeadingSlash(c.path), c.expected) << c.path;
}

TEST(PathNameUtility, ConvertSeparatorsToForwardSlashesChangesEveryBackslash)
{
    // Neighbouring backslashes are converted one by one and not merged, so the length stays the
    // same.
    std::string path = "C:\\a\\\\b/c\\";
    ConvertSeparatorsToForwardSlashes(path);
    EXPECT_EQ(path, "C:/a//b/c/");
}

TEST(PathNameUtility, SkipPathPrefixSkipsThePrefixAndTheSlashesAfterIt)
{
    struct Case
    {
        const char* path;
        const char* prefix;
        PathPrefixMode mode;
        const char* expectedRest;
    };
    // With kPathPrefixAtStart, "x/archive:/file" does not match and comes back whole; with
    // kPathPrefixAnywhere everything up to the end of the prefix is dropped, then the slash.
    const Case cases[] = {
        {"archive:/CAB-1/file", "archive:", kPathPrefixAtStart, "CAB-1/file"},
        {"archive:///file", "archive:", kPathPrefixAtStart, "file"},
        {"x/archive:/file", "archive:", kPathPrefixAtStart, "x/archive:/file"},
        {"x/archive:/file", "archive:", kPathPrefixAnywhere, "file"},
        {"//file", "mem:", kPathPrefixAtStart, "file"}, // not found: slashes at the start still skipped
        {"mem:", "mem:", kPathPrefixAtStart, ""},
        {"a/b", "", kPathPrefixAnywhere, "a/b"},
    };
    for (const Case& c : cases)
    {
        const char* rest = SkipPathPrefix(c.path, c.prefix, std::strlen(c.prefix), c.mode);
        // Equal text says nothing about where the pointer lies, so its position is checked against
        // the start of the path.
        EXPECT_GE(rest, c.path);
        EXPECT_STREQ(rest, c.expectedRest) << c.path << " without " << c.prefix;
    }
}

TEST(PathNameUtility, SkipPathPrefixMatchesOnlyTheGivenLengthOfThePrefix)
{
    const char* path = "mem:/data";
    // Only "mem:" is compared, since the length is 4; the slash after it in the path is then
    // skipped as usual.
    EXPECT_STREQ(SkipPathPrefix(path, "mem:/ignored", 4, kPathPrefixAtStart), "data");
}

TEST(PathNameUtility, SplitTextGivesTheNonEmptyPiecesWithinTheLength)
{
    // The leading, doubled and trailing slashes would each yield an empty piece if those were not
    // left out.
    const std::string text = "/a//bc/d/";
    EXPECT_THAT(SplitText(text.data(), text.size(), '/'), ElementsAre("a", "bc", "d"));
    EXPECT_THAT(SplitText("abc", 3, '/'), ElementsAre("abc"));
    EXPECT_THAT(SplitText("///", 3, '/'), IsEmpty());
    EXPECT_THAT(SplitText("", 0, '/'), IsEmpty());
    // Only `length` characters are read; the text need not be terminated there.
    EXPECT_THAT(SplitText("ab/cd/ef", 4, '/'), ElementsAre("ab", "c"));
}
