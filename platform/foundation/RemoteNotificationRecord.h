#pragma once
// What a push payload tells the scripts: the alert, badge and sound the
// system would show from its "aps" entry, and everything else the sender put
// beside it as user info.

#include "platform/foundation/Value.h"

#include <cstdint>
#include <optional>
#include <string>

namespace foundation
{
struct RemoteNotificationRecord
{
    std::string alertBody;
    bool hasAction = true;
    int32_t badgeNumber = 0;
    std::string soundName;
    // Every key but "aps"; none while the payload has no other key.
    std::optional<Dictionary> userInfo;
};

// A payload that is no dictionary, or an "aps" that is none, leaves the
// alert, badge and sound at their defaults; entries of the wrong kind are
// passed over rather than guessed at.
RemoteNotificationRecord ParseRemoteNotification(const Value& payload);
} // namespace foundation
