#include "Runtime/Player/NotificationServicesInternalCalls.h"

#include "Runtime/Player/PlayerState.h"
#include "platform/brisol/Array.h"
#include "platform/foundation/RemoteNotificationRecord.h"

#include <cstring>

namespace NotificationServicesInternalCalls
{
ScriptingArrayRef get_deviceToken()
{
    const foundation::Data* token = GetPlayerState().deviceToken.As<foundation::Data>();
    if (token == nullptr)
        return nullptr;
    ScriptingArrayRef bytes = brisol::NewArray(brisol::ClassOf<uint8_t>(), token->size());
    if (!token->empty())
        std::memcpy(bytes->GetData(), token->data(), token->size());
    return bytes;
}

int32_t get_receivedRemoteTotal()
{
    return static_cast<int32_t>(GetPlayerState().remoteNotifications.size());
}

int32_t get_receivedLocalTotal()
{
    return static_cast<int32_t>(GetPlayerState().localNotifications.size());
}

void* ReceivedRemoteRecordAt(int32_t index)
{
    const std::vector<foundation::Value>& received = GetPlayerState().remoteNotifications;
    if (index < 0 || static_cast<size_t>(index) >= received.size())
        return nullptr;
    return new foundation::RemoteNotificationRecord(
        foundation::ParseRemoteNotification(received[static_cast<size_t>(index)]));
}
} // namespace NotificationServicesInternalCalls
