/*
 * Wraps an iOS local notification as a script object that holds a native handle. A wrapper gets
 * its handle in one of two ways: the constructor has native code set it up, or Adopt stores one
 * that already exists. The property methods then forward to native calls that receive the script
 * object, and Finalize ends the wrapper's life through Destroy. Most values cross as they are;
 * fire dates are converted between script ticks and seconds since 2001, and flags between bool and
 * int32.
 */
#include "scriptapi/LocalNotification.h"

#include "scriptapi/InternalCall.h"

namespace OrvexEngine::iOS
{
namespace
{
// 2001-01-01 00:00:00 UTC, where the platform counts dates from.
constexpr int64_t kReferenceDateTicks = 631139040000000000;
// A tick is 100 nanoseconds, so a second has ten million. Kept as a double so that fractions of a
// second survive both conversions.
constexpr double kTicksPerSecond = 10000000.0;
} // namespace

// The second string is the script namespace. It carries the iOS part, which the native signatures
// below repeat.
BRISOL_REGISTER(LocalNotification, "OrvexEngine", "OrvexEngine.iOS")
void LocalNotification::Bind(brisol::ClassBuilder<LocalNotification>& c)
{
    c.Flags(brisol::kClassSealed);
    // Registered as private: script sees the field in the class but is not meant to set it. In
    // this file Adopt is the one place that assigns it directly.
    c.Field("m_NativeHandle", &LocalNotification::m_NativeHandle, brisol::kFieldPrivate);
    c.Method<&LocalNotification::get_fireDate>("get_fireDate");
    c.Method<&LocalNotification::set_fireDate>("set_fireDate");
    c.Method<&LocalNotification::get_timeZone>("get_timeZone");
    c.Method<&LocalNotification::set_timeZone>("set_timeZone");
    c.Method<&LocalNotification::get_repeatInterval>("get_repeatInterval");
    c.Method<&LocalNotification::set_repeatInterval>("set_repeatInterval");
    c.Method<&LocalNotification::get_repeatCalendar>("get_repeatCalendar");
    c.Method<&LocalNotification::set_repeatCalendar>("set_repeatCalendar");
    c.Method<&LocalNotification::get_alertBody>("get_alertBody");
    c.Method<&LocalNotification::set_alertBody>("set_alertBody");
    c.Method<&LocalNotification::get_alertAction>("get_alertAction");
    c.Method<&LocalNotification::set_alertAction>("set_alertAction");
    c.Method<&LocalNotification::get_hasAction>("get_hasAction");
    c.Method<&LocalNotification::set_hasAction>("set_hasAction");
    c.Method<&LocalNotification::get_alertLaunchImage>("get_alertLaunchImage");
    c.Method<&LocalNotification::set_alertLaunchImage>("set_alertLaunchImage");
    c.Method<&LocalNotification::get_applicationIconBadgeNumber>("get_applicationIconBadgeNumber");
    c.Method<&LocalNotification::set_applicationIconBadgeNumber>("set_applicationIconBadgeNumber");
    c.Method<&LocalNotification::get_soundName>("get_soundName");
    c.Method<&LocalNotification::set_soundName>("set_soundName");
    c.Method<&LocalNotification::get_defaultSoundName>("get_defaultSoundName");
    c.Method<&LocalNotification::get_userInfo>("get_userInfo");
    c.Method<&LocalNotification::set_userInfo>("set_userInfo");
}

// The script constructor. It passes the new object itself to InitWrapper and does nothing else, so
// setting up the wrapper is left wholly to native code.
void LocalNotification::ctor()
{
    static InternalCall<void(brisol::Object*)> icall{"OrvexEngine.iOS.LocalNotification::InitWrapper()"};
    icall(this);
}

// Wraps a notification that already exists. A null pointer gives a null reference, so no wrapper
// is made around nothing. The result has the same finalizer as a constructed wrapper, so Destroy
// will be called for the adopted handle too, and the caller should treat the handle as handed
// over.
brisol::Ref<LocalNotification> LocalNotification::Adopt(void* notification)
{
    if (notification == nullptr)
        return nullptr;
    // Made without its constructor: the handle is the adopted one.
    brisol::Ref<brisol::Object> made = brisol::NewObject(LocalNotification::StaticClass());
    // The cast needs no check because the object was just made from this very class. The made
    // reference holds the object until the typed one is returned.
    auto* adopted = static_cast<LocalNotification*>(made.Get());
    // Has to be set before the wrapper is handed out, since no constructor has run to provide a
    // handle.
    adopted->m_NativeHandle = notification;
    return brisol::Ref<LocalNotification>(adopted);
}

// Run by the runtime when the object is collected; it shares the path of an explicit Destroy.
void LocalNotification::Finalize()
{
    Destroy();
}

brisol::DateTime LocalNotification::get_fireDate()
{
    static InternalCall<double(brisol::Object*)> icall{"OrvexEngine.iOS.LocalNotification::GetFireDate()"};
    const double seconds = icall(this);
    // The seconds are scaled to ticks before the cast, which keeps the fraction: 1.5 becomes
    // 15000000 ticks after the reference date, while casting first would give one whole second.
    // What is left below one tick is cut towards zero. Zero seconds gives the reference date
    // itself, and negative seconds give earlier dates. The result counts from a UTC date and is
    // not turned into local time here.
    return brisol::DateTime::FromTicks(kReferenceDateTicks + static_cast<int64_t>(seconds * kTicksPerSecond));
}

void LocalNotification::set_fireDate(brisol::DateTime value)
{
    static InternalCall<void(brisol::Object*, double)> icall{
        "OrvexEngine.iOS.LocalNotification::SetFireDate(System.Double)"};
    // Converted to UTC first because the reference date is in UTC; a local time would otherwise be
    // off by its zone offset. The subtraction is done on integers, so it is exact, and only the
    // smaller difference becomes a double. One day after the reference date is 864000000000 ticks,
    // which gives 86400.0 seconds.
    icall(this,
          static_cast<double>(value.ToUniversalTime().get_Ticks() - kReferenceDateTicks) / kTicksPerSecond);
}

brisol::Ref<brisol::String> LocalNotification::get_timeZone()
{
    static InternalCall<brisol::Ref<brisol::String>(brisol::Object*)> icall{
        "OrvexEngine.iOS.LocalNotification::get_timeZone()"};
    // The native side returns a counted reference, which is passed straight on. The other string
    // getters work the same way.
    return icall(this);
}

void LocalNotification::set_timeZone(brisol::Ref<brisol::String> value)
{
    static InternalCall<void(brisol::Object*, brisol::String*)> icall{
        "OrvexEngine.iOS.LocalNotification::set_timeZone(System.String)"};
    // Native code gets the bare pointer, while the value parameter keeps the string referenced for
    // the length of the call.
    icall(this, value.Get());
}

int32_t LocalNotification::get_repeatInterval()
{
    static InternalCall<int32_t(brisol::Object*)> icall{
        "OrvexEngine.iOS.LocalNotification::get_repeatInterval()"};
    return icall(this);
}

void LocalNotification::set_repeatInterval(int32_t value)
{
    // The signature text names the CalendarUnit enumeration, but the wrapper takes and passes a
    // plain int32 and does not check that it is a named unit.
    static InternalCall<void(brisol::Object*, int32_t)> icall{
        "OrvexEngine.iOS.LocalNotification::set_repeatInterval(OrvexEngine.iOS.CalendarUnit)"};
    icall(this, value);
}

int32_t LocalNotification::get_repeatCalendar()
{
    static InternalCall<int32_t(brisol::Object*)> icall{
        "OrvexEngine.iOS.LocalNotification::get_repeatCalendar()"};
    return icall(this);
}

void LocalNotification::set_repeatCalendar(int32_t value)
{
    // As with the interval, the CalendarIdentifier crosses as a plain int32.
    static InternalCall<void(brisol::Object*, int32_t)> icall{
        "OrvexEngine.iOS.LocalNotification::set_repeatCalendar(OrvexEngine.iOS.CalendarIdentifier)"};
    icall(this, value);
}

brisol::Ref<brisol::String> LocalNotification::get_alertBody()
{
    static InternalCall<brisol::Ref<brisol::String>(brisol::Object*)> icall{
        "OrvexEngine.iOS.LocalNotification::get_alertBody()"};
    return icall(this);
}

void LocalNotification::set_alertBody(brisol::Ref<brisol::String> value)
{
    static InternalCall<void(brisol::Object*, brisol::String*)> icall{
        "OrvexEngine.iOS.LocalNotification::set_alertBody(System.String)"};
    icall(this, value.Get());
}

brisol::Ref<brisol::String> LocalNotification::get_alertAction()
{
    static InternalCall<brisol::Ref<brisol::String>(brisol::Object*)> icall{
        "OrvexEngine.iOS.LocalNotification::get_alertAction()"};
    return icall(this);
}

void LocalNotification::set_alertAction(brisol::Ref<brisol::String> value)
{
    static InternalCall<void(brisol::Object*, brisol::String*)> icall{
        "OrvexEngine.iOS.LocalNotification::set_alertAction(System.String)"};
    icall(this, value.Get());
}

bool LocalNotification::get_hasAction()
{
    static InternalCall<int32_t(brisol::Object*)> icall{"OrvexEngine.iOS.LocalNotification::get_hasAction()"};
    // Native code answers with an int32, and any nonzero answer reads as true.
    return icall(this) != 0;
}

void LocalNotification::set_hasAction(bool value)
{
    static InternalCall<void(brisol::Object*, int32_t)> icall{
        "OrvexEngine.iOS.LocalNotification::set_hasAction(System.Boolean)"};
    // Normalised to exactly 1 or 0, matching the int32 in the call type.
    icall(this, value ? 1 : 0);
}

brisol::Ref<brisol::String> LocalNotification::get_alertLaunchImage()
{
    static InternalCall<brisol::Ref<brisol::String>(brisol::Object*)> icall{
        "OrvexEngine.iOS.LocalNotification::get_alertLaunchImage()"};
    return icall(this);
}

void LocalNotification::set_alertLaunchImage(brisol::Ref<brisol::String> value)
{
    static InternalCall<void(brisol::Object*, brisol::String*)> icall{
        "OrvexEngine.iOS.LocalNotification::set_alertLaunchImage(System.String)"};
    icall(this, value.Get());
}

int32_t LocalNotification::get_applicationIconBadgeNumber()
{
    static InternalCall<int32_t(brisol::Object*)> icall{
        "OrvexEngine.iOS.LocalNotification::get_applicationIconBadgeNumber()"};
    return icall(this);
}

void LocalNotification::set_applicationIconBadgeNumber(int32_t value)
{
    // The number is passed on unchanged, with no range check on this side.
    static InternalCall<void(brisol::Object*, int32_t)> icall{
        "OrvexEngine.iOS.LocalNotification::set_applicationIconBadgeNumber(System.Int32)"};
    icall(this, value);
}

brisol::Ref<brisol::String> LocalNotification::get_soundName()
{
    static InternalCall<brisol::Ref<brisol::String>(brisol::Object*)> icall{
        "OrvexEngine.iOS.LocalNotification::get_soundName()"};
    return icall(this);
}

void LocalNotification::set_soundName(brisol::Ref<brisol::String> value)
{
    static InternalCall<void(brisol::Object*, brisol::String*)> icall{
        "OrvexEngine.iOS.LocalNotification::set_soundName(System.String)"};
    icall(this, value.Get());
}

brisol::Ref<brisol::String> LocalNotification::get_defaultSoundName()
{
    // The only call here without a receiver: the default sound name does not belong to one
    // notification, so no object is passed.
    static InternalCall<brisol::Ref<brisol::String>()> icall{
        "OrvexEngine.iOS.LocalNotification::get_defaultSoundName()"};
    return icall();
}

brisol::Ref<brisol::Hashtable> LocalNotification::get_userInfo()
{
    static InternalCall<brisol::Ref<brisol::Object>(brisol::Object*)> icall{
        "OrvexEngine.iOS.LocalNotification::get_userInfo()"};
    brisol::Ref<brisol::Object> info = icall(this);
    // The native call is typed as returning a plain object, and this cast is not checked at run
    // time, so it relies on native code returning a Hashtable or null. A null stays null through
    // the cast. The new reference is taken while info still holds the object.
    return brisol::Ref<brisol::Hashtable>(static_cast<brisol::Hashtable*>(info.Get()));
}

void LocalNotification::set_userInfo(brisol::Ref<brisol::Object> value)
{
    // The setter accepts more than the getter returns: the signature asks for any IDictionary, and
    // the C++ parameter is a plain object, so the compiler will not stop a caller from passing
    // something else.
    static InternalCall<void(brisol::Object*, brisol::Object*)> icall{
        "OrvexEngine.iOS.LocalNotification::set_userInfo(System.Collections.IDictionary)"};
    icall(this, value.Get());
}

// Reached from Finalize, and callable earlier to let go of the notification without waiting for
// collection. This side neither clears m_NativeHandle nor remembers the call, so a finalizer that
// runs later makes the same native call again.
void LocalNotification::Destroy()
{
    static InternalCall<void(brisol::Object*)> icall{"OrvexEngine.iOS.LocalNotification::Destroy()"};
    icall(this);
}
} // namespace OrvexEngine::iOS
