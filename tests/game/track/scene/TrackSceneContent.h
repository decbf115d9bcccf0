#pragma once

// How the track scene test reads its frames: the scene's camera, which the
// test moves behind the runner, the sky it clears to, and the game scene's
// pickup pool (gold coins, content/pickups) the coin lines take from.

#include "tests/support/ContentBundle.h"
#include "tests/support/OffscreenGameScene.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

// The scene's main camera, which the run test places itself.
inline constexpr const char* kTrackCameraName = "GameCamera";

// The colours as the frame shows them: the first environment's road, the
// coins and the sky.
struct FrameColour
{
    int r, g, b;
};
inline constexpr FrameColour kRoadColour{107, 158, 77};
inline constexpr FrameColour kCoinColour{255, 217, 26};
inline constexpr FrameColour kSkyColour{140, 191, 242};

inline bool Near(const uint8_t* pixel, FrameColour colour)
{
    return std::abs(pixel[0] - colour.r) <= 12 && std::abs(pixel[1] - colour.g) <= 12 &&
           std::abs(pixel[2] - colour.b) <= 12;
}
inline bool IsRoad(const uint8_t* pixel)
{
    return Near(pixel, kRoadColour);
}

struct FrameCounts
{
    int road = 0;
    int coin = 0;
    int sky = 0;
};

inline FrameCounts CountFrame(const OffscreenGameScene::Picture& picture)
{
    FrameCounts counts;
    for (int y = 0; y < OffscreenGameScene::kFrameHeight; ++y)
        for (int x = 0; x < OffscreenGameScene::kFrameWidth; ++x)
        {
            const uint8_t* pixel = picture.At(x, y);
            counts.road += Near(pixel, kRoadColour);
            counts.coin += Near(pixel, kCoinColour);
            counts.sky += Near(pixel, kSkyColour);
        }
    return counts;
}

inline std::string ReadGameContentFile(const std::string& name)
{
    std::ifstream file(std::string(ORVEX_CONTENT_DIR) + "/" + name);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// False when the game content is not as this expects: the game scene has to
// carry the pickup pool the coin lines take their coins from.
inline bool AddTrackSceneContent(const TestContent&)
{
    return ReadGameContentFile("level0.objects").find("poolName: \"Pickups\"") != std::string::npos;
}
