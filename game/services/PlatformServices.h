#pragma once

// PlatformServices: the game's face of the publisher's platform library.
// The achievement hand-over (on this system the library takes nothing
// further once the achievements went to game centre, so it has no effect)
// and the name of the screen now shown, which the platform's callbacks
// compare with.

#include <string>
#include <vector>

namespace Game
{
class PlatformServices
{
public:
    static void ReportAchievements(const std::vector<std::string>& reported);
    static void SetCurrentScreenName(const std::string& name);
    static std::string GetCurrentScreenName();
};
} // namespace Game
