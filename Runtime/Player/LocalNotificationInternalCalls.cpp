#include "Runtime/Player/LocalNotificationInternalCalls.h"

#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Player/NotificationValueConversion.h"
#include "Runtime/Player/PlayerState.h"
#include "platform/brisol/Hashtable.h"
#include "platform/foundation/Calendars.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/LocalNotification.h"
#include "platform/foundation/TimeZoneNames.h"

#include <algorithm>
#include <optional>
#include <string>

namespace LocalNotificationInternalCalls
{
namespace
{
// 2001-01-01 00:00 UTC in seconds after 1970.
constexpr double kReferenceDateUnixSeconds = 978307200.0;

foundation::LocalNotification* NotificationOf(brisol::Object* self)
{
    return static_cast<foundation::LocalNotification*>(ScriptingObjectGetNativeHandle(self));
}

ScriptingStringRef TextOrNull(const std::optional<std::string>& text)
{
    return text ? ScriptingStringFromNative(*text) : ScriptingStringRef();
}

std::optional<std::string> OptionalText(brisol::String* text)
{
    return text != nullptr ? std::optional<std::string>(text->ToUTF8()) : std::nullopt;
}

std::vector<std::string> DeviceCalendars()
{
    return foundation::CalendarIdentifiers(foundation::GetDeviceProfile().systemVersion);
}

template <typename Field>
ScriptingStringRef GetText(brisol::Object* self, Field field)
{
    const foundation::LocalNotification* notification = NotificationOf(self);
    return notification != nullptr ? TextOrNull(notification->*field) : ScriptingStringRef();
}

template <typename Field>
void SetText(brisol::Object* self, Field field, brisol::String* text)
{
    if (foundation::LocalNotification* notification = NotificationOf(self))
        notification->*field = OptionalText(text);
}
} // namespace

void InitWrapper(brisol::Object* self)
{
    ScriptingHandleObject& handleObject = ScriptingObjectToHandleObject(self);
    // A second construction of the same object must not leak the first.
    delete static_cast<foundation::LocalNotification*>(handleObject.m_NativeHandle);
    handleObject.m_NativeHandle = new foundation::LocalNotification();
}

void Destroy(brisol::Object* self)
{
    auto* handleObject = dynamic_cast<ScriptingHandleObject*>(self);
    if (handleObject == nullptr || handleObject->m_NativeHandle == nullptr)
        return;
    delete static_cast<foundation::LocalNotification*>(handleObject->m_NativeHandle);
    handleObject->m_NativeHandle = nullptr;
}

double GetFireDate(brisol::Object* self)
{
    const foundation::LocalNotification* notification = NotificationOf(self);
    if (notification == nullptr || !notification->fireDate)
        return 0.0;
    return notification->fireDate->secondsSince1970 - kReferenceDateUnixSeconds;
}

void SetFireDate(brisol::Object* self, double secondsSinceReferenceDate)
{
    if (foundation::LocalNotification* notification = NotificationOf(self))
        notification->fireDate = foundation::Date{secondsSinceReferenceDate + kReferenceDateUnixSeconds};
}

ScriptingStringRef get_timeZone(brisol::Object* self)
{
    return GetText(self, &foundation::LocalNotification::timeZoneName);
}

void set_timeZone(brisol::Object* self, brisol::String* name)
{
    foundation::LocalNotification* notification = NotificationOf(self);
    if (notification == nullptr)
        return;
    std::optional<std::string> zone = OptionalText(name);
    if (zone && !foundation::IsKnownTimeZoneName(*zone))
        zone.reset();
    notification->timeZoneName = zone;
}

int32_t get_repeatInterval(brisol::Object* self)
{
    const foundation::LocalNotification* notification = NotificationOf(self);
    return notification != nullptr ? static_cast<int32_t>(notification->repeatInterval) : 0;
}

void set_repeatInterval(brisol::Object* self, int32_t units)
{
    if (foundation::LocalNotification* notification = NotificationOf(self))
        notification->repeatInterval = units;
}

int32_t get_repeatCalendar(brisol::Object* self)
{
    const foundation::LocalNotification* notification = NotificationOf(self);
    if (notification == nullptr)
        return 0;
    const std::string identifier =
        notification->repeatCalendar.value_or(foundation::CurrentCalendarIdentifier());
    const std::vector<std::string> calendars = DeviceCalendars();
    const auto found = std::find(calendars.begin(), calendars.end(), identifier);
    return found != calendars.end() ? static_cast<int32_t>(found - calendars.begin()) : 0;
}

void set_repeatCalendar(brisol::Object* self, int32_t calendar)
{
    foundation::LocalNotification* notification = NotificationOf(self);
    const std::vector<std::string> calendars = DeviceCalendars();
    if (notification != nullptr && calendar >= 0 && static_cast<size_t>(calendar) < calendars.size())
        notification->repeatCalendar = calendars[static_cast<size_t>(calendar)];
}

ScriptingStringRef get_alertBody(brisol::Object* self)
{
    return GetText(self, &foundation::LocalNotification::alertBody);
}

void set_alertBody(brisol::Object* self, brisol::String* text)
{
    SetText(self, &foundation::LocalNotification::alertBody, text);
}

ScriptingStringRef get_alertAction(brisol::Object* self)
{
    return GetText(self, &foundation::LocalNotification::alertAction);
}

void set_alertAction(brisol::Object* self, brisol::String* text)
{
    SetText(self, &foundation::LocalNotification::alertAction, text);
}

ScriptingStringRef get_alertLaunchImage(brisol::Object* self)
{
    return GetText(self, &foundation::LocalNotification::alertLaunchImage);
}

void set_alertLaunchImage(brisol::Object* self, brisol::String* text)
{
    SetText(self, &foundation::LocalNotification::alertLaunchImage, text);
}

ScriptingStringRef get_soundName(brisol::Object* self)
{
    return GetText(self, &foundation::LocalNotification::soundName);
}

void set_soundName(brisol::Object* self, brisol::String* text)
{
    SetText(self, &foundation::LocalNotification::soundName, text);
}

int32_t get_hasAction(brisol::Object* self)
{
    const foundation::LocalNotification* notification = NotificationOf(self);
    return ScriptingBoolFromNative(notification != nullptr && notification->hasAction);
}

void set_hasAction(brisol::Object* self, int32_t hasAction)
{
    if (foundation::LocalNotification* notification = NotificationOf(self))
        notification->hasAction = hasAction != 0;
}

int32_t get_applicationIconBadgeNumber(brisol::Object* self)
{
    const foundation::LocalNotification* notification = NotificationOf(self);
    return notification != nullptr ? static_cast<int32_t>(notification->applicationIconBadgeNumber) : 0;
}

void set_applicationIconBadgeNumber(brisol::Object* self, int32_t number)
{
    if (foundation::LocalNotification* notification = NotificationOf(self))
        notification->applicationIconBadgeNumber = number;
}

ScriptingStringRef get_defaultSoundName()
{
    return ScriptingStringFromNative(foundation::kDefaultNotificationSoundName);
}

ScriptingObjectRef get_userInfo(brisol::Object* self)
{
    const foundation::LocalNotification* notification = NotificationOf(self);
    if (notification == nullptr)
        return nullptr;
    if (!notification->userInfo)
        return brisol::New<brisol::Hashtable>();
    return ConvertPlatformValueToScript(foundation::Value(*notification->userInfo));
}

void set_userInfo(brisol::Object* self, brisol::Object* dictionary)
{
    foundation::LocalNotification* notification = NotificationOf(self);
    if (notification == nullptr)
        return;
    if (dictionary == nullptr)
    {
        notification->userInfo.reset();
        return;
    }
    foundation::Value converted = ConvertScriptValueToPlatform(dictionary);
    foundation::Dictionary* entries = converted.As<foundation::Dictionary>();
    if (entries == nullptr)
        RaiseOrvexException("%s", kInvalidNotificationValueMessage);
    notification->userInfo = std::move(*entries);
}

void* ReceivedLocalRecordAt(int32_t index)
{
    const std::vector<foundation::Value>& received = GetPlayerState().localNotifications;
    if (index < 0 || static_cast<size_t>(index) >= received.size())
        return nullptr;
    return new foundation::LocalNotification(
        foundation::LocalNotificationFromValue(received[static_cast<size_t>(index)]));
}
} // namespace LocalNotificationInternalCalls
