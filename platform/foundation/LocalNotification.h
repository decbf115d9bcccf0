#pragma once
// Stands in for the platform's local notification: what it shows, when it
// fires and how it repeats. Scheduled ones fire from a main run-loop timer on
// the clock service, so a stepped run delivers them at the same frame every
// time; delivery goes through the application delegate like a received one.

#include "platform/foundation/Value.h"

#include <cstdint>
#include <optional>
#include <string>

namespace foundation
{
struct LocalNotification
{
    std::optional<Date> fireDate;
    std::optional<std::string> timeZoneName;
    // Calendar-unit bits; 0 fires once.
    int64_t repeatInterval = 0;
    std::optional<std::string> repeatCalendar;
    std::optional<std::string> alertBody;
    std::optional<std::string> alertAction;
    std::optional<std::string> alertLaunchImage;
    std::optional<std::string> soundName;
    bool hasAction = true;
    int64_t applicationIconBadgeNumber = 0;
    std::optional<Dictionary> userInfo;

    bool operator==(const LocalNotification& other) const = default;
};

// The form the application delegate receives it in, and back; entries of
// the wrong kind read as unset.
Value LocalNotificationToValue(const LocalNotification& notification);
LocalNotification LocalNotificationFromValue(const Value& value);

// Delivers it to the shared application after `seconds` on the clock.
void ScheduleLocalNotification(const LocalNotification& notification, double seconds);

// The platform's name of the default notification sound.
inline constexpr char kDefaultNotificationSoundName[] = "UILocalNotificationDefaultSoundName";
} // namespace foundation
