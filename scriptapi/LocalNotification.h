#pragma once

// OrvexEngine.iOS.LocalNotification: a notification the device shows at a
// time of the script's choosing, or one it showed (NotificationServices).
// The native notification lives from construction until finalization.

#include "Runtime/Mono/InternalCallConventions.h"
#include "platform/brisol/DateTime.h"
#include "platform/brisol/Hashtable.h"
#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"

#include <cstdint>

namespace OrvexEngine::iOS
{
class LocalNotification : public ScriptingHandleObject
{
    BRISOL_CLASS(LocalNotification, brisol::Object)

public:
    void ctor();
    // Takes over a native notification (null gives null).
    static brisol::Ref<LocalNotification> Adopt(void* notification);
    void Finalize();

    // Unspecified kind, universal time; 2001-01-01 00:00:00 while unset.
    brisol::DateTime get_fireDate();
    void set_fireDate(brisol::DateTime value);
    brisol::Ref<brisol::String> get_timeZone();
    void set_timeZone(brisol::Ref<brisol::String> value);
    int32_t get_repeatInterval();
    void set_repeatInterval(int32_t value);
    int32_t get_repeatCalendar();
    void set_repeatCalendar(int32_t value);
    brisol::Ref<brisol::String> get_alertBody();
    void set_alertBody(brisol::Ref<brisol::String> value);
    brisol::Ref<brisol::String> get_alertAction();
    void set_alertAction(brisol::Ref<brisol::String> value);
    bool get_hasAction();
    void set_hasAction(bool value);
    brisol::Ref<brisol::String> get_alertLaunchImage();
    void set_alertLaunchImage(brisol::Ref<brisol::String> value);
    int32_t get_applicationIconBadgeNumber();
    void set_applicationIconBadgeNumber(int32_t value);
    brisol::Ref<brisol::String> get_soundName();
    void set_soundName(brisol::Ref<brisol::String> value);
    static brisol::Ref<brisol::String> get_defaultSoundName();
    brisol::Ref<brisol::Hashtable> get_userInfo();
    void set_userInfo(brisol::Ref<brisol::Object> value);
    void Destroy();
};
} // namespace OrvexEngine::iOS
