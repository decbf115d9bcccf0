#pragma once
// What every case of the ad library's benchmark program runs against: one
// loopback ad server, and one bundle (named by --bundle) whose Info.txt names
// that server and which holds the shipped MRAID script. It is made whole
// before any case reads the bundle's settings: the platform reads Info.txt
// once per bundle. Never destroyed, like the library's shared providers.

#include "platform/foundation/Bundle.h"
#include "publisher/AdnexaSDK/Internal/MPAPIEndpoints.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TemporaryHome.h"

#include <filesystem>
#include <fstream>
#include <string>

struct AdLibraryBench
{
    AdLibraryBench()
    {
        const std::string root = server.Url("");
        host = root.substr(root.find("127.0.0.1"));
        std::ofstream(bundle / "Info.txt") << "AdnexaAdServerHost = " << host << "\n";
        const std::filesystem::path scripts = std::filesystem::path(bundle.Path()) / "MRAID.bundle";
        std::filesystem::create_directories(scripts);
        std::filesystem::copy_file(std::string(ORVEX_CONTENT_DIR) + "/bundle/MRAID.bundle/mraid.adnexajs",
                                   scripts / "mraid.adnexajs");
        const std::string option = "--bundle=" + bundle.Path();
        const char* arguments[] = {"bench", option.c_str()};
        foundation::SetProcessArguments(2, arguments);
        adnexa::MPAPIEndpoints::setUsesHTTPS(false);
    }

    LoopbackHttpServer server;
    TemporaryFolder bundle;
    std::string host;
};

inline AdLibraryBench& TheAdLibraryBench()
{
    static AdLibraryBench* bench = new AdLibraryBench();
    return *bench;
}
