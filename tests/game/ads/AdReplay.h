#pragma once
// An input replay of the built game bundle through bilm's shell in this
// process, with the ad library asking a loopback ad server: a copy of the
// bundle whose Info.txt names the server and whose local configuration file
// (beside the bundle) names the placements' ad units, a home of its own and
// the replays' phone. Frame by frame it notes what the shell and the player
// did, and it holds each frame until no transfer runs and the ad library's
// operation queue (where a creative's MRAID script is read) is idle: the
// server answers in real time while stepped frames run free, so without the
// hold an answer would land on whichever frame happened to be running.

#include "Classes/UI/DisplayManager.h"
#include "Runtime/PlatformEntry/PlayerPrefs.h"
#include "Runtime/Player/PlayerEntryPoints.h"
#include "game/common/GameNames.h"
#include "game/services/AdManager.h"
#include "platform/net/Connection.h"
#include "publisher/AdnexaSDK/Internal/MPAPIEndpoints.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "tests/support/GameScene.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// What one display-link frame left behind.
struct ReplayFrame
{
    uint64_t frame = 0;
    int presented = 0; // presented frames so far
    bool paused = false;
    bool adShowing = false;
    std::vector<std::string> lines; // log messages of the frame
};

struct AdReplay
{
    // The settings of the bundle's copy: Info.txt lines replaced and the
    // local configuration's lines.
    std::vector<std::pair<std::string, std::string>> info;
    std::vector<std::pair<std::string, std::string>> config;
    std::string input;
    long frames = 0;
    // The test's own actions after chosen frames.
    std::map<uint64_t, std::function<void()>> actions;

    TemporaryFolder place; // the bundle's copy, its local configuration, the home
    TemporaryFolder shots;
    std::vector<ReplayFrame> timeline;
    int status = -1;

    // Plays the replay; the preferences a former launch left are set first.
    void Play(const std::vector<std::pair<std::string, int>>& preferences = {})
    {
        const std::string bundle = MakeBundle();
        const ScopedEnvironmentVariable home("ORVEX_HOME", (place / "home").c_str());
        const ScopedEnvironmentVariable phone("ORVEX_DEVICE_PROFILE",
                                              ORVEX_CONTENT_DIR "/replays/DeviceProfile.txt");
        for (const auto& [key, value] : preferences)
            PlayerPrefs::SetInt(key, value);
        PlayerPrefs::Sync();
        // The loopback server speaks plain HTTP.
        adnexa::MPAPIEndpoints::setUsesHTTPS(false);
        LogCapture log;
        ShellGameRun run;
        run.bundle = bundle;
        run.input = input;
        run.screenshots = shots.Path();
        run.frames = frames;
        for (long frame = 1; frame <= frames; ++frame)
            run.actions[frame] = [this, &log, frame]
            {
                if (const auto action = actions.find(frame); action != actions.end())
                    action->second();
                Note(frame, log);
            };
        status = run.Run();
        adnexa::MPAPIEndpoints::setUsesHTTPS(true);
    }

    // The first frame whose log has the line (0 for none).
    uint64_t FrameOf(const std::string& line) const
    {
        for (const ReplayFrame& frame : timeline)
            if (std::find(frame.lines.begin(), frame.lines.end(), line) != frame.lines.end())
                return frame.frame;
        return 0;
    }
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        for (const ReplayFrame& frame : timeline)
            lines.insert(lines.end(), frame.lines.begin(), frame.lines.end());
        return lines;
    }
    const ReplayFrame& At(uint64_t frame) const { return timeline.at(frame - 1); }

private:
    std::string MakeBundle()
    {
        const std::filesystem::path built(ORVEX_BUILT_BUNDLE);
        const std::filesystem::path bundle = place / "bundle";
        std::filesystem::create_directories(bundle);
        std::filesystem::create_directory_symlink(built / "Data", bundle / "Data");
        for (const char* file :
             {"number_translations.json", "MRAID.bundle", "MPAdBrowserController.txt", "MPCloseButtonX.png"})
            if (std::filesystem::exists(built / file))
                std::filesystem::create_symlink(built / file, bundle / file);
        std::ifstream builtInfo(built / "Info.txt");
        std::ofstream copy(bundle / "Info.txt");
        for (std::string line; std::getline(builtInfo, line);)
        {
            const bool replaced =
                std::any_of(info.begin(), info.end(),
                            [&](const auto& setting) { return line.rfind(setting.first + " ", 0) == 0; });
            if (!replaced)
                copy << line << "\n";
        }
        for (const auto& [key, value] : info)
            copy << key << " = " << value << "\n";
        // The game reads its local configuration beside the bundle.
        std::ofstream local(place.Path() + Game::kLocalConfigFile);
        for (const auto& [key, value] : config)
            local << key << " = " << value << "\n";
        return bundle.string();
    }

    void Note(long frame, LogCapture& log)
    {
        using namespace std::chrono_literals;
        // A request or a read the frame started has ended and its calls are
        // queued for the next turn before the next frame runs.
        adnexa::MPCoreInstanceProvider::sharedProvider()
            .sharedOperationQueue()
            .WaitUntilAllOperationsAreFinished();
        EXPECT_TRUE(net::Connection::WaitUntilNoneRunning(60s)) << "frame " << frame;
        ReplayFrame noted;
        noted.frame = static_cast<uint64_t>(frame);
        const DisplayManager* manager = DisplayManager::Instance();
        noted.presented = manager->MainDisplay() ? manager->MainDisplay()->GetPresentedFrameCount() : 0;
        noted.paused = IsPlayerPaused();
        noted.adShowing = Game::AdManager::IsShowing();
        noted.lines = log.TakeMessages();
        timeline.push_back(std::move(noted));
    }
};
