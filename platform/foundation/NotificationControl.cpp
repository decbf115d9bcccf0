/*
 * Lets text commands drive the application's notification entry points. Control picks the action
 * by verb, checks the argument text and only then injects a payload, token or error into the
 * shared application, or schedules a local notification. A false result means an unknown verb or
 * an argument that was refused, and in that case nothing has been injected or scheduled.
 */
#include "platform/foundation/NotificationControl.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/EngineHooks.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/LocalNotification.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

namespace foundation
{
namespace
{
std::optional<Data> ReadHex(std::string_view text)
{
    if (text.empty() || text.size() % 2 != 0)
        return std::nullopt;
    Data bytes;
    for (size_t i = 0; i < text.size(); i += 2)
    {
        uint8_t byte = 0;
        const auto [end, error] = std::from_chars(text.data() + i, text.data() + i + 2, byte, 16);
        // Requires both characters to be used: "1g" parses as 1 but stops at the g, so the whole
        // text is refused.
        if (error != std::errc() || end != text.data() + i + 2)
            return std::nullopt;
        bytes.push_back(byte);
    }
    return bytes;
}

bool ScheduleLocal(std::string_view arguments)
{
    const size_t space = arguments.find(' ');
    // With no space, find gives npos and the whole text is the delay; "2.5 Hello there" splits
    // into 2.5 and the body "Hello there".
    const std::string_view delay = arguments.substr(0, space);
    double seconds = 0.0;
    const auto [end, error] = std::from_chars(delay.data(), delay.data() + delay.size(), seconds);
    // from_chars also reads "inf" and "nan", hence the finite check.
    if (error != std::errc() || end != delay.data() + delay.size() || !std::isfinite(seconds) ||
        seconds < 0.0)
        return false;
    LocalNotification notification;
    notification.fireDate = Date{GetWallClockTime() + seconds};
    if (space != std::string_view::npos)
        notification.alertBody = std::string(arguments.substr(space + 1));
    ScheduleLocalNotification(notification, seconds);
    return true;
}

bool Control(std::string_view verb, std::string_view arguments)
{
    Application& application = Application::Shared();
    if (verb == "remote")
    {
        std::optional<Value> payload = ReadJson(arguments);
        // Valid JSON is not enough: the top level has to be a dictionary, so a bare array or
        // number is refused.
        if (!payload || payload->As<Dictionary>() == nullptr)
            return false;
        application.InjectRemoteNotification(*payload, nullptr);
        return true;
    }
    if (verb == "token")
    {
        std::optional<Data> token = ReadHex(arguments);
        if (!token)
            return false;
        application.InjectDeviceToken(Value(std::move(*token)));
        return true;
    }
    if (verb == "fail")
    {
        application.InjectRegistrationError(Value(std::string(arguments)));
        return true;
    }
    if (verb == "local")
        return ScheduleLocal(arguments);
    return false;
}
} // namespace

void RegisterNotificationControl()
{
    RegisterStandInControl("notifications", &Control);
}
} // namespace foundation
