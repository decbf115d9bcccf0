#pragma once

// OrvexEngine.iOS.NotificationServices: the push registration's device token.

#include "platform/brisol/Array.h"
#include "platform/brisol/Registration.h"
#include "scriptapi/LocalNotification.h"
#include "scriptapi/RemoteNotification.h"

#include <cstdint>

namespace OrvexEngine::iOS
{
class NotificationServices : public brisol::Object
{
    BRISOL_CLASS(NotificationServices, brisol::Object)

public:
    // The token's bytes, or null while the device has none.
    static brisol::Ref<brisol::Array> get_deviceToken();

    // How many notifications arrived since launch; the lists only grow, so a
    // reader keeps its own place in them.
    static int32_t get_receivedRemoteTotal();
    static int32_t get_receivedLocalTotal();
    // The push payload received `index`-th (0 first), or null past the end.
    static brisol::Ref<RemoteNotification> ReceivedRemoteAt(int32_t index);
    // The local notification shown `index`-th (0 first), or null past the end.
    static brisol::Ref<LocalNotification> ReceivedLocalAt(int32_t index);
};
} // namespace OrvexEngine::iOS
