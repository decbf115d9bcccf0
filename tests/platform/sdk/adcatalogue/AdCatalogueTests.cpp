// The stand-ins' catalogue files, written here for each case.

#include "platform/sdk/adcatalogue/AdCatalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace
{
using adcatalogue::Catalogue;

std::optional<Catalogue> ReadText(const std::string& text)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("ad-catalogue-" + std::to_string(std::hash<std::string>{}(text)) +
                                        "-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(path) << text;
    std::optional<Catalogue> read = adcatalogue::ReadCatalogue(path.string());
    std::filesystem::remove(path);
    return read;
}

TEST(AdCatalogue, LinesNameTheirKindAfterTheLastEqualsSign)
{
    const struct
    {
        const char* text;
        std::optional<Catalogue> read;
    } cases[] = {
        {"", Catalogue{}},
        {"# only a comment\n\n", Catalogue{}},
        {" zone-1 =\tvideo \r\nzone-2=rewarded # why\n",
         Catalogue{{"zone-1", "video"}, {"zone-2", "rewarded"}}},
        {"https://x.test/t?a=1&b=2 = video\n", Catalogue{{"https://x.test/t?a=1&b=2", "video"}}},
        {"zone = video\nzone = empty\n", Catalogue{{"zone", "empty"}}},
        {"zone video\n", std::nullopt},
        {"= video\n", std::nullopt},
        {"zone =\n", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadText(c.text), c.read) << c.text;
}

TEST(AdCatalogue, AFileThatCannotBeReadGivesNothing)
{
    EXPECT_EQ(adcatalogue::ReadCatalogue("/no/such/dir/catalogue.txt"), std::nullopt);
}
} // namespace
