#pragma once
// The zone-based video network's SDK set-up, shared by its custom events:
// the first call of the process configures the SDK with the shared router
// and, when the game gave one in its global settings, the user's id; later
// calls change nothing, whatever their values.

#include <string>
#include <vector>

namespace adnexa
{
class AdColonyCustomEvent
{
public:
    static void initializeAdColonyCustomEventWithAppIdAllZoneIds(const std::string& appId,
                                                                 const std::vector<std::string>& allZoneIds);
    // The next call sets the SDK up again (a fresh SDK in tests).
    static void forgetSetUp();
};
} // namespace adnexa
