#pragma once
// A replay of the main road's kind through bilm on the built game bundle,
// as a new player on the replay's phone: a fresh home, the replay's device
// profile (the replays' DeviceProfile.txt unless another is named) and a
// folder for the frames the replay marks.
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

// Plays the replay on the road's home as it stands: a test that gives the
// home a player's history first plays a returning player.
inline void PlayRoadOn(RoadRun& road, const std::string& input,
                       const std::string& profile = kReplays + "/DeviceProfile.txt")
{
    const std::string environment = "HOME='" + road.home.Path() + "' ORVEX_DEVICE_PROFILE='" + profile + "'";
    road.run = RunBilm(ORVEX_BUILT_BUNDLE, road.home.Path(),
                       "--input '" + input + "' --screenshots '" + road.shots.Path() + "'", 1800, environment);
}

inline std::unique_ptr<RoadRun> PlayRoad(const std::string& input,
                                         const std::string& profile = kReplays + "/DeviceProfile.txt")
{
    auto road = std::make_unique<RoadRun>();
    PlayRoadOn(*road, input, profile);
    return road;
}
