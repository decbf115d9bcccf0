/*
 * Turns a notification into a dictionary value and back, and hands that value to the application
 * after a delay. Both directions rely on the same literal keys, so a key changed in one must be
 * changed in the other. Unset optional fields add no entry, and an absent entry reads back as
 * unset or as the field's default.
 */
#include "platform/foundation/LocalNotification.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"

namespace foundation
{
namespace
{
// Unset and empty stay distinct: an unset text leaves no entry, an empty one is stored as an empty
// string.
void PutText(Dictionary& entries, const char* key, const std::optional<std::string>& text)
{
    if (text)
        entries[key] = Value(*text);
}

// Gives nothing both for an absent key and for an entry that is not a string, so callers need no
// check of their own.
std::optional<std::string> TextAt(const Value& value, const char* key)
{
    const Value* entry = value.Find(key);
    const std::string* text = entry != nullptr ? entry->As<std::string>() : nullptr;
    return text != nullptr ? std::optional<std::string>(*text) : std::nullopt;
}

// Booleans are stored as numbers too, which lets hasAction be read through here.
std::optional<int64_t> IntegerAt(const Value& value, const char* key)
{
    const Value* entry = value.Find(key);
    const Number* number = entry != nullptr ? entry->As<Number>() : nullptr;
    return number != nullptr ? std::optional<int64_t>(number->AsInteger()) : std::nullopt;
}
} // namespace

Value LocalNotificationToValue(const LocalNotification& notification)
{
    Dictionary entries;
    if (notification.fireDate)
        entries["fireDate"] = Value(*notification.fireDate);
    PutText(entries, "timeZone", notification.timeZoneName);
    // The integers and hasAction have no unset state, so they are written even at their defaults.
    entries["repeatInterval"] = Value(Number::Integer(notification.repeatInterval));
    PutText(entries, "repeatCalendar", notification.repeatCalendar);
    PutText(entries, "alertBody", notification.alertBody);
    PutText(entries, "alertAction", notification.alertAction);
    PutText(entries, "alertLaunchImage", notification.alertLaunchImage);
    PutText(entries, "soundName", notification.soundName);
    entries["hasAction"] = Value(Number::Bool(notification.hasAction));
    entries["applicationIconBadgeNumber"] = Value(Number::Integer(notification.applicationIconBadgeNumber));
    if (notification.userInfo)
        entries["userInfo"] = Value(*notification.userInfo);
    return Value(std::move(entries));
}

LocalNotification LocalNotificationFromValue(const Value& value)
{
    LocalNotification notification;
    // An entry of another kind than Date leaves fireDate unset.
    if (const Value* fireDate = value.Find("fireDate"))
        if (const Date* date = fireDate->As<Date>())
            notification.fireDate = *date;
    notification.timeZoneName = TextAt(value, "timeZone");
    notification.repeatInterval = IntegerAt(value, "repeatInterval").value_or(0);
    notification.repeatCalendar = TextAt(value, "repeatCalendar");
    notification.alertBody = TextAt(value, "alertBody");
    notification.alertAction = TextAt(value, "alertAction");
    notification.alertLaunchImage = TextAt(value, "alertLaunchImage");
    notification.soundName = TextAt(value, "soundName");
    // Falls back to 1 to match the struct's default of true: a missing entry gives true, a stored
    // 0 gives false.
    notification.hasAction = IntegerAt(value, "hasAction").value_or(1) != 0;
    notification.applicationIconBadgeNumber = IntegerAt(value, "applicationIconBadgeNumber").value_or(0);
    if (const Value* info = value.Find("userInfo"))
        if (const Dictionary* entries = info->As<Dictionary>())
            notification.userInfo = *entries;
    return notification;
}

void ScheduleLocalNotification(const LocalNotification& notification, double seconds)
{
    // Converted now and captured by value, because the caller's notification may be gone when the
    // timer fires.
    const Value delivered = LocalNotificationToValue(notification);
    // The delay is `seconds` alone; fireDate travels inside the value and is not consulted here.
    RunLoop::Main().Schedule(Timer::Make(
        seconds, false, [delivered] { Application::Shared().InjectLocalNotification(delivered); }));
}
} // namespace foundation
