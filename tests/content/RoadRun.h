#pragma once
// A replay of the main road's kind through bilm on the built game bundle,
// as a new player on the replay's phone: a fresh home, the replay's device
// profile and a folder for the frames the replay marks.
#include "tests/content/BilmRun.h"
#include "tests/support/TemporaryHome.h"

#include <memory>
#include <string>

inline const std::string kReplays = std::string(ORVEX_CONTENT_DIR) + "/replays";

struct RoadRun
{
    TemporaryFolder home;
    TemporaryFolder shots;
    ToolRun run;
};

inline std::unique_ptr<RoadRun> PlayRoad(const std::string& input)
{
    auto road = std::make_unique<RoadRun>();
    const std::string environment =
        "HOME='" + road->home.Path() + "' ORVEX_DEVICE_PROFILE='" + kReplays + "/DeviceProfile.txt'";
    road->run = RunBilm(ORVEX_BUILT_BUNDLE, road->home.Path(),
                        "--input '" + input + "' --screenshots '" + road->shots.Path() + "'", 1800, environment);
    return road;
}
