// Push payloads from arbitrary bytes: the JSON either fails to read or gives
// a record, and the payload's conversion to script collections either raises
// the invalid-value exception or converts back to the same value.
#include "FuzzEntry.h"

#include "Runtime/Player/NotificationValueConversion.h"
#include "platform/brisol/Exception.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RemoteNotificationRecord.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace
{
void CheckRoundTrip(const foundation::Value& value)
{
    try
    {
        const brisol::Ref<brisol::Object> script = ConvertPlatformValueToScript(value);
        // JSON gives no 16-bit numbers, data or dates, so nothing is dropped
        // or changes its form on the way back.
        if (!(ConvertScriptValueToPlatform(script.Get()) == value))
            std::abort();
    }
    catch (const brisol::ScriptException& raised)
    {
        if (raised.GetException()->GetMessageUTF8() != kInvalidNotificationValueMessage)
            std::abort();
    }
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<foundation::Value> payload = foundation::ReadJson(text);
    if (!payload)
        return 0;
    const foundation::RemoteNotificationRecord record = foundation::ParseRemoteNotification(*payload);
    if (record.userInfo && record.userInfo->count("aps") != 0)
        std::abort();
    CheckRoundTrip(*payload);
    return 0;
}
