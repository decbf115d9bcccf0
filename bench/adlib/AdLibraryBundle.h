#pragma once
// The one bundle of the ad library's benchmark program: a temporary folder
// named by --bundle, holding the shipped MRAID script. A case that needs
// settings writes them to its Info.txt.

#include "platform/foundation/Bundle.h"
#include "tests/support/TemporaryHome.h"

#include <filesystem>
#include <string>

inline const TemporaryFolder& AdLibraryBundle()
{
    static const TemporaryFolder* bundle = []
    {
        const auto* folder = new TemporaryFolder();
        const std::filesystem::path scripts = std::filesystem::path(folder->Path()) / "MRAID.bundle";
        std::filesystem::create_directories(scripts);
        std::filesystem::copy_file(std::string(ORVEX_CONTENT_DIR) + "/bundle/MRAID.bundle/mraid.adnexajs",
                                   scripts / "mraid.adnexajs");
        const std::string option = "--bundle=" + folder->Path();
        const char* arguments[] = {"bench", option.c_str()};
        foundation::SetProcessArguments(2, arguments);
        return folder;
    }();
    return *bundle;
}
