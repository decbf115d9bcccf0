/*
 * Turns a decoded push payload into a RemoteNotificationRecord in one pass over its top-level
 * entries. The "aps" dictionary goes to ReadAps, which overwrites a field only when an entry of
 * the expected kind is present, so the record's defaults survive for the rest. The other entries
 * are copied unchanged into userInfo.
 */
#include "platform/foundation/RemoteNotificationRecord.h"

#include <algorithm>
#include <limits>

namespace foundation
{
namespace
{
void ReadAps(const Dictionary& aps, RemoteNotificationRecord& record)
{
    if (const auto alert = aps.find("alert"); alert != aps.end())
    {
        if (alert->second.As<Dictionary>() != nullptr)
        {
            if (const Value* body = alert->second.Find("body"))
                if (const std::string* text = body->As<std::string>())
                    record.alertBody = *text;
            // Any number but zero keeps the action; without this key, or with a plain text alert,
            // hasAction stays true.
            if (const Value* showView = alert->second.Find("show-view"))
                if (const Number* flag = showView->As<Number>())
                    record.hasAction = flag->AsDouble() != 0.0;
        }
        else if (const std::string* text = alert->second.As<std::string>())
            record.alertBody = *text;
    }
    if (const auto badge = aps.find("badge"); badge != aps.end())
        if (const Number* number = badge->second.As<Number>())
            // A badge past the 32-bit range shows the nearest one instead of wrapping.
            record.badgeNumber = static_cast<int32_t>(
                std::clamp<int64_t>(number->AsInteger(), std::numeric_limits<int32_t>::min(),
                                    std::numeric_limits<int32_t>::max()));
    if (const auto sound = aps.find("sound"); sound != aps.end())
        if (const std::string* name = sound->second.As<std::string>())
            record.soundName = *name;
}
} // namespace

RemoteNotificationRecord ParseRemoteNotification(const Value& payload)
{
    RemoteNotificationRecord record;
    const Dictionary* entries = payload.As<Dictionary>();
    if (entries == nullptr)
        return record;
    for (const auto& [key, value] : *entries)
    {
        if (key == "aps")
        {
            if (const Dictionary* aps = value.As<Dictionary>())
                ReadAps(*aps, record);
            // An "aps" of the wrong kind is skipped here too, so it never shows up in userInfo.
            continue;
        }
        // Created at the first other key, so callers can tell a payload of "aps" alone by the
        // empty optional.
        if (!record.userInfo)
            record.userInfo.emplace();
        record.userInfo->emplace(key, value);
    }
    return record;
}
} // namespace foundation
