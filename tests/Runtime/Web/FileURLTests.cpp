/*
 * Checks LocalPathOfFileURL against a table of URLs: a local file URL yields its decoded path,
 * anything else yields nullopt.
 */
#include "Runtime/Web/FileURL.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace
{
TEST(FileURLTest, OnlyLocalFileURLsNameAPathWithTheirEscapesDecoded)
{
    struct Case
    {
        const char* url;
        // nullopt means the URL is refused, which an empty path could not say clearly.
        std::optional<std::string> path;
    };
    // Query and fragment are dropped, and %20 becomes one space. An escape that is cut short, is
    // not hexadecimal or decodes to NUL refuses the whole URL.
    const Case cases[] = {
        {"file:///data/demo.bundle", "/data/demo.bundle"},
        {"FILE:///data/demo.bundle", "/data/demo.bundle"},
        {"file://localhost/data/a%20b.bundle", "/data/a b.bundle"},
        {"file:///data/demo.bundle?v=2#top", "/data/demo.bundle"},
        {"file:///data/%c3%a9", "/data/\xc3\xa9"},
        {"file://server/share/demo.bundle", std::nullopt},
        {"file:relative/demo.bundle", std::nullopt},
        {"file:///data/%00.bundle", std::nullopt},
        {"file:///data/%2", std::nullopt},
        {"file:///data/%zz", std::nullopt},
        {"http://127.0.0.1/demo.bundle", std::nullopt},
    };
    for (const Case& item : cases)
        EXPECT_EQ(LocalPathOfFileURL(item.url), item.path) << item.url;
    // A NUL in the text itself would cut the path short where the file opens.
    EXPECT_EQ(LocalPathOfFileURL(std::string("file:///data/a\0/../secret", 25)), std::nullopt);
}
} // namespace
