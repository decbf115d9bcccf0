#include "platform/sdk/gamecentre/PhotoFileName.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
using gamecentre::PhotoFileName;

TEST(PhotoFileNameTests, AnIdNamesOneVisibleFileInTheFolderItself)
{
    struct Case
    {
        std::string id;
        std::string name;
    };
    const Case cases[] = {
        {"G:1234", "G:1234.png"},
        {"G:1.2", "G:1.2.png"},
        {"../../etc/passwd", "%2E%2E%2F.%2E%2Fetc%2Fpasswd.png"},
        {"..", "%2E%2E.png"},
        {".hidden", "%2Ehidden.png"},
        {"a..b", "a.%2Eb.png"},
        {"G:1.", "G:1%2E.png"},
        {std::string("a\0b", 3), "a%00b.png"},
        {"100%", "100%25.png"},
        {"", "%.png"},
    };
    for (const Case& c : cases)
    {
        const std::string name = PhotoFileName(c.id);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(name.find('/'), std::string::npos);
        EXPECT_EQ(name.find(std::string(1, '\0')), std::string::npos);
        EXPECT_EQ(name.find(".."), std::string::npos);
        EXPECT_NE(name.front(), '.');
    }
}

// The escape character is escaped too, so an id that looks encoded never
// shares a file with the id it looks like.
TEST(PhotoFileNameTests, DifferentIdsNeverShareAFile)
{
    const std::string ids[] = {"/", "%2F", "%252F", ".", "%2E", "", "%", "..", ".%2E", "%2E."};
    std::set<std::string> names;
    for (const std::string& id : ids)
        EXPECT_TRUE(names.insert(PhotoFileName(id)).second) << id;
}

TEST(PhotoFileNameTests, AHugeIdOfSlashesStaysOneName)
{
    const std::string name = PhotoFileName(std::string(100000, '/'));
    EXPECT_EQ(name.size(), 300000u + 4u);
    EXPECT_EQ(name.find('/'), std::string::npos);
}
} // namespace
