// The text tests see only the DejaVu fonts, through a fontconfig
// configuration of their own that also lists the DejaVu Sans typeface under
// "Arial", as a system whose font service aliases that name does. Fontconfig
// reads its configuration once, at the first match, so it is set up before
// any test runs.
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
void UsePrivateFontConfiguration()
{
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("orvex-text-tests-" + std::to_string(getpid()));
    std::filesystem::create_directories(home / "cache");
    const std::filesystem::path configuration = home / "fonts.conf";
    std::ofstream file(configuration);
    file << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
         << "  <dir>/usr/share/fonts/truetype/dejavu</dir>\n"
         << "  <cachedir>" << (home / "cache").string() << "</cachedir>\n"
         << "  <match target=\"scan\">\n"
         << "    <test name=\"family\"><string>DejaVu Sans</string></test>\n"
         << "    <edit name=\"family\" mode=\"append\"><string>Arial</string></edit>\n"
         << "  </match>\n"
         << "</fontconfig>\n";
    file.close();
    setenv("FONTCONFIG_FILE", configuration.c_str(), 1);
}
} // namespace

int main(int argc, char** argv)
{
    UsePrivateFontConfiguration();
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
