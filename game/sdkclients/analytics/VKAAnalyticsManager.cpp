#include "game/sdkclients/analytics/VKAAnalyticsManager.h"

#include "game/sdkclients/analytics/VKAAnalyticsBinding.h"
#include "game/sdkclients/analytics/VKAAnalyticsSettings.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/Json.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/Debug.h"

#include <string>

namespace Game
{
namespace
{
constexpr char kInitRefused[] =
    "VKAAnalyticsManager.Init needs a live host component and a non-empty key, secret and custom fields";
constexpr char kDefaultCustomField1[] = "none";
constexpr char kDefaultCustomField2[] = "none";
constexpr char kLoggingEvent[] = "VKAAnalytics: event ";
constexpr char kLoggingAppStart[] = "VKAAnalytics: application start";
constexpr char kLoggingAppResume[] = "VKAAnalytics: application resume";
constexpr char kLoggingAppPause[] = "VKAAnalytics: application pause";
constexpr char kLoggingAppQuit[] = "VKAAnalytics: application quit";
constexpr char kLoggingContextA[] = "VKAAnalytics: context event A";
constexpr char kLoggingContextB[] = "VKAAnalytics: context event B";
constexpr char kLoggingEventWithContext[] = "VKAAnalytics: event with context ";

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

void DebugLine(const char* text)
{
    VKAAnalyticsManager::DebugLog(Text(text));
}

// The name is only read once the line will be written.
void DebugLine(const char* text, const Ref<brisol::String>& name)
{
    if (*VKAAnalyticsManager::s_DebugLogging)
        VKAAnalyticsManager::DebugLog(brisol::Concat(Text(text).Get(), name.Get()));
}

bool IsMissing(const Ref<brisol::String>& text)
{
    return brisol::IsNullOrEmpty(text.Get());
}
} // namespace

BRISOL_REGISTER(VKAAnalyticsManager, "Bilm", "Game")
void VKAAnalyticsManager::Bind(brisol::ClassBuilder<VKAAnalyticsManager>& c)
{
    using brisol::String;
    using OrvexEngine::MonoBehaviour;
    c.Field("platform", &VKAAnalyticsManager::platform, brisol::kFieldPrivate);
    c.Field("appKey", &VKAAnalyticsManager::appKey, brisol::kFieldPrivate);
    c.Field("appSecret", &VKAAnalyticsManager::appSecret, brisol::kFieldPrivate);
    c.Method<&VKAAnalyticsManager::get_Instance>("get_Instance");
    c.Method<static_cast<void (VKAAnalyticsManager::*)(Ref<MonoBehaviour>, Ref<String>, Ref<String>)>(
        &VKAAnalyticsManager::Init)>("Init");
    c.Method<static_cast<void (VKAAnalyticsManager::*)(
        Ref<MonoBehaviour>, Ref<String>, Ref<String>, Ref<String>, Ref<String>)>(&VKAAnalyticsManager::Init)>(
        "Init");
    c.Method<&VKAAnalyticsManager::LogEvent>("LogEvent");
    c.Method<&VKAAnalyticsManager::LogAppStart>("LogAppStart");
    c.Method<&VKAAnalyticsManager::LogAppResume>("LogAppResume");
    c.Method<&VKAAnalyticsManager::LogAppPause>("LogAppPause");
    c.Method<&VKAAnalyticsManager::LogAppQuit>("LogAppQuit");
    c.Method<&VKAAnalyticsManager::LogContextEventA>("LogContextEventA");
    c.Method<&VKAAnalyticsManager::LogContextEventB>("LogContextEventB");
    c.Method<&VKAAnalyticsManager::LogEventWithContext>("LogEventWithContext");
    c.Method<&VKAAnalyticsManager::Flush>("Flush");
    c.Method<&VKAAnalyticsManager::get_DebugLogging>("get_DebugLogging");
    c.Method<&VKAAnalyticsManager::set_DebugLogging>("set_DebugLogging");
    c.Method<&VKAAnalyticsManager::get_CanUseNetwork>("get_CanUseNetwork");
    c.Method<&VKAAnalyticsManager::set_CanUseNetwork>("set_CanUseNetwork");
    c.Method<&VKAAnalyticsManager::get_appKey>("get_appKey");
    c.Method<&VKAAnalyticsManager::set_appKey>("set_appKey");
    c.Method<&VKAAnalyticsManager::get_appSecret>("get_appSecret");
    c.Method<&VKAAnalyticsManager::set_appSecret>("set_appSecret");
    c.Method<&VKAAnalyticsManager::get_SdkVersion>("get_SdkVersion");
    c.Method<&VKAAnalyticsManager::DebugLog>("DebugLog");
    c.Method<&VKAAnalyticsManager::ToJson>("ToJson");
}

void VKAAnalyticsManager::ctor()
{
    platform = brisol::New<VKAAnalyticsBinding>();
}

Ref<VKAAnalyticsManager> VKAAnalyticsManager::get_Instance()
{
    if (s_Instance->IsNull())
        s_Instance = brisol::New<VKAAnalyticsManager>();
    return *s_Instance;
}

void VKAAnalyticsManager::Init(Ref<OrvexEngine::MonoBehaviour> host, Ref<brisol::String> key,
                               Ref<brisol::String> secret)
{
    Init(std::move(host), std::move(key), std::move(secret), Text(kDefaultCustomField1),
         Text(kDefaultCustomField2));
}

void VKAAnalyticsManager::Init(Ref<OrvexEngine::MonoBehaviour> host, Ref<brisol::String> key,
                               Ref<brisol::String> secret, Ref<brisol::String> customField1,
                               Ref<brisol::String> customField2)
{
    if (!host || IsMissing(key) || IsMissing(secret) || IsMissing(customField1) || IsMissing(customField2))
        brisol::Raise<brisol::ArgumentException>(kInitRefused);
    appKey = key;
    appSecret = secret;
    VKAAnalyticsSettings::customField2 = std::move(customField2);
    VKAAnalyticsSettings::customField1 = std::move(customField1);
    platform->Init(std::move(host), std::move(key), std::move(secret));
}

void VKAAnalyticsManager::LogEvent(Ref<brisol::String> name)
{
    if (name.IsNull())
        return;
    DebugLine(kLoggingEvent, name);
    platform->LogEvent(std::move(name));
}

void VKAAnalyticsManager::LogAppStart()
{
    DebugLine(kLoggingAppStart);
    platform->LogAppStart();
}

void VKAAnalyticsManager::LogAppResume()
{
    DebugLine(kLoggingAppResume);
    platform->LogAppResume();
}

void VKAAnalyticsManager::LogAppPause()
{
    DebugLine(kLoggingAppPause);
    platform->LogAppPause();
}

void VKAAnalyticsManager::LogAppQuit()
{
    DebugLine(kLoggingAppQuit);
    platform->LogAppQuit();
}

void VKAAnalyticsManager::LogContextEventA(Ref<brisol::Object> context)
{
    if (context.IsNull())
        return;
    DebugLine(kLoggingContextA);
    platform->LogContextEventA(std::move(context));
}

void VKAAnalyticsManager::LogContextEventB(Ref<brisol::Object> context)
{
    if (context.IsNull())
        return;
    DebugLine(kLoggingContextB);
    platform->LogContextEventB(std::move(context));
}

void VKAAnalyticsManager::LogEventWithContext(Ref<brisol::String> name, Ref<brisol::Object> context)
{
    if (name.IsNull() || context.IsNull())
        return;
    DebugLine(kLoggingEventWithContext, name);
    platform->LogEventWithContext(std::move(name), std::move(context));
}

void VKAAnalyticsManager::Flush()
{
    platform->Flush();
}

bool VKAAnalyticsManager::get_DebugLogging()
{
    return *s_DebugLogging;
}

void VKAAnalyticsManager::set_DebugLogging(bool enabled)
{
    s_DebugLogging = enabled;
    platform->SetDebugLogging(enabled);
}

bool VKAAnalyticsManager::get_CanUseNetwork()
{
    return *s_CanUseNetwork;
}

void VKAAnalyticsManager::set_CanUseNetwork(bool allowed)
{
    s_CanUseNetwork = allowed;
    platform->SetCanUseNetwork(allowed);
}

Ref<brisol::String> VKAAnalyticsManager::get_SdkVersion()
{
    return *VKAAnalyticsSettings::versionText;
}

void VKAAnalyticsManager::DebugLog(Ref<brisol::String> message)
{
    if (*s_DebugLogging)
        OrvexEngine::Debug::Log(Ref<brisol::Object>(std::move(message)));
}

Ref<brisol::String> VKAAnalyticsManager::ToJson(Ref<brisol::Object> value)
{
    if (value.IsNull())
        return Text("");
    Ref<brisol::String> json = brisol::JsonWriter::Write(value);
    return json.IsNull() ? Text("") : json;
}
} // namespace Game
