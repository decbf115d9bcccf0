#pragma once

// OrvexEngine.iOS.NotificationServices: the push registration's device token.

#include "platform/brisol/Array.h"
#include "platform/brisol/Registration.h"

namespace OrvexEngine::iOS
{
class NotificationServices : public brisol::Object
{
    BRISOL_CLASS(NotificationServices, brisol::Object)

public:
    // The token's bytes, or null while the device has none.
    static brisol::Ref<brisol::Array> get_deviceToken();
};
} // namespace OrvexEngine::iOS
