#pragma once

// What the menus tell the platform layer: the name of the screen now shown,
// which the platform's callbacks compare when an outside event arrives, and
// requests to open the publisher's referral store. This system has no
// referral store view, so a request is only counted.

#include <cstdint>
#include <string>

namespace Game::PlatformScreens
{
void SetCurrentScreenName(const std::string& name);
const std::string& GetCurrentScreenName();
void ShowReferralStore();
int32_t ReferralStoreRequests();
} // namespace Game::PlatformScreens
