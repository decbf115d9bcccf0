#pragma once

// PlatformServices: the game's face of the publisher's platform library.
// Only the achievement hand-over is needed here; on this system the library
// takes nothing further once the achievements went to game centre, so the
// hand-over has no effect.

#include <string>
#include <vector>

namespace Game
{
class PlatformServices
{
public:
    static void ReportAchievements(const std::vector<std::string>& reported);
};
} // namespace Game
