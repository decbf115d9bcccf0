#pragma once

// What the track scene test adds to the demo content, and how it reads its
// frames: a camera the test moves behind the runner, a sky to clear to, and
// the pickup pool the coin lines take their coins from (yellow boxes, one
// prefab per pickup kind), built by the piece generator like the track.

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

inline std::string ReadDemoContentFile(const std::string& name)
{
    std::ifstream file(std::string(ORVEX_CONTENT_DIR) + "/" + name);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// False when the demo content is not as this expects.
inline bool AddTrackSceneContent(const TestContent& content)
{
    // The pickups' script joins the scripts the player knows by class.
    std::string managers = ReadDemoContentFile("globalgamemanagers.objects");
    const size_t list = managers.find("m_Scripts: [");
    const size_t at = list == std::string::npos ? list : managers.find(']', list);
    if (at == std::string::npos)
        return false;
    managers.insert(at, ", &globalgamemanagers.assets:9901");
    content.Write("globalgamemanagers.objects", managers);
    content.Write("globalgamemanagers.assets.objects",
                  ReadDemoContentFile("globalgamemanagers.assets.objects") + R"(
object MonoScript 9901
  m_ClassName: "PooledPickup"
  m_Namespace: "Game"
  m_AssemblyName: "Bilm.dll"
)");
    std::string pickups = R"(into "resources.assets" ids 95000
template colour
object Material ~0
  m_Name: "Coin"
  m_Shader: &80000
  m_SavedProperties: {m_Colors: [{first: {name: "_Color"}, second: {r: 1, g: 0.85, b: 0.1, a: 1}}]}
end
colour
template pickup
object GameObject ~0 resource "Pickups/Pickup$kind"
  m_Name: "Pickup$kind"
  m_IsActive: true
  m_Component: [{first: @Transform, second: &~1}, {first: @MonoBehaviour, second: &~2}]
object Transform ~1
  m_GameObject: &~0
  m_Children: [&~4]
object MonoBehaviour ~2
  m_GameObject: &~0
  m_Script: &globalgamemanagers.assets:9901
object GameObject ~3
  m_Name: "Model"
  m_IsActive: true
  m_Component: [{first: @Transform, second: &~4}, {first: @MeshFilter, second: &~5}, {first: @MeshRenderer, second: &~6}]
object Transform ~4
  m_GameObject: &~3
  m_Father: &~1
  m_LocalScale: {x: 0.5, y: 0.5, z: 0.15}
object MeshFilter ~5
  m_GameObject: &~3
  m_Mesh: &80001
object MeshRenderer ~6
  m_GameObject: &~3
  m_Materials: [&95000]
end
)";
    std::string pools;
    for (int kind = 0; kind <= 10; ++kind)
    {
        pickups += "pickup kind=" + std::to_string(kind) + "\n";
        pools += std::string(pools.empty() ? "" : ", ") +
                 "{prefab: &resources.assets:" + std::to_string(95002 + 7 * kind) + ", preloadCount: 0}";
    }
    content.Write("track/pickups.pieces", pickups);
    content.Write("level1.objects", ReadDemoContentFile("level1.objects") + R"(
object GameObject 9010
  m_Name: "PickupPool"
  m_IsActive: true
  m_Component: [{first: @Transform, second: &9011}, {first: @MonoBehaviour, second: &9012}]

object Transform 9011
  m_GameObject: &9010

object MonoBehaviour 9012
  m_GameObject: &9010
  m_Script: &globalgamemanagers.assets:4100
  poolName: "Pickups"
  configuredPrefabPools: [)" + pools + R"(]
)");
    return true;
}
