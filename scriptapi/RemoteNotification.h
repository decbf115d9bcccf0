#pragma once

// OrvexEngine.iOS.RemoteNotification: a received push payload as scripts read
// it. The engine makes these; the native record lives until finalization.

#include "Runtime/Mono/InternalCallConventions.h"
#include "platform/brisol/Hashtable.h"
#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"

#include <cstdint>

namespace OrvexEngine::iOS
{
class RemoteNotification : public ScriptingHandleObject
{
    BRISOL_CLASS(RemoteNotification, brisol::Object)

public:
    // Takes over a native record (null gives null).
    static brisol::Ref<RemoteNotification> Adopt(void* record);
    void Finalize();

    brisol::Ref<brisol::String> get_alertBody();
    bool get_hasAction();
    int32_t get_applicationIconBadgeNumber();
    brisol::Ref<brisol::String> get_soundName();
    brisol::Ref<brisol::Hashtable> get_userInfo();
    void Destroy();
};
} // namespace OrvexEngine::iOS
