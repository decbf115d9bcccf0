#pragma once
// The utility stand-in's device settings: push registration, the badge, the
// status bar's orientation, and the push service's credentials (kept, read
// by nothing else).

#include <cstdint>
#include <optional>
#include <string>

namespace utility
{
struct PushCredentials
{
    std::string appKey;
    std::string appSecret;
    std::optional<std::string> alias;
};

std::optional<PushCredentials> GetPushCredentials();
// The types last asked for; 0 before any request.
int32_t GetRequestedNotificationTypes();
// What the system grants from now on (0 until set: the user said no).
void SetEnabledNotificationTypes(int32_t types);
// Portrait (1) until set.
void SetStatusBarOrientation(int32_t orientation);

// The 32 lower-case hex digits of the MD5 digest of `text`.
std::string Md5Hex(const std::string& text);

void ResetDeviceState();
} // namespace utility
