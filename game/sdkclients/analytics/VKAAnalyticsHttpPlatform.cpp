#include "game/sdkclients/analytics/VKAAnalyticsHttpPlatform.h"

#include "game/sdkclients/analytics/VKAAnalyticsManager.h"
#include "game/sdkclients/analytics/VKAAnalyticsSender.h"
#include "game/sdkclients/analytics/VKAAnalyticsSenderHost.h"
#include "platform/brisol/Exception.h"

namespace Game
{
namespace
{
using Settings = VKAAnalyticsSettings;

void Put(const Ref<VKAAnalyticsEvent>& event, const char* key, Ref<brisol::String> value)
{
    event->Add(brisol::NewStringFromUTF8(key), Ref<brisol::Object>(std::move(value)));
}

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}
} // namespace

BRISOL_REGISTER(IVKAAnalyticsSender, "Bilm", "Game")
void IVKAAnalyticsSender::Bind(brisol::ClassBuilder<IVKAAnalyticsSender>& c)
{
    c.Method<&IVKAAnalyticsSender::SetHost>("SetHost");
    c.Method<&IVKAAnalyticsSender::Send>("Send");
    c.Method<&IVKAAnalyticsSender::Flush>("Flush");
}

BRISOL_REGISTER(VKAAnalyticsSenderHost, "Bilm", "Game")
void VKAAnalyticsSenderHost::Bind(brisol::ClassBuilder<VKAAnalyticsSenderHost>&) {}

BRISOL_REGISTER(VKAAnalyticsHttpPlatform, "Bilm", "Game")
void VKAAnalyticsHttpPlatform::Bind(brisol::ClassBuilder<VKAAnalyticsHttpPlatform>& c)
{
    c.Interface<IVKAAnalyticsPlatform>();
    c.Field("sender", &VKAAnalyticsHttpPlatform::sender, brisol::kFieldPrivate);
    c.Method<&VKAAnalyticsHttpPlatform::LogLifecycleEvent>("LogLifecycleEvent");
}

void VKAAnalyticsHttpPlatform::ctor(Ref<IVKAAnalyticsSender> newSender)
{
    if (newSender.IsNull())
        brisol::Raise<brisol::ArgumentNullException>("sender");
    sender = std::move(newSender);
}

void VKAAnalyticsHttpPlatform::Init(Ref<OrvexEngine::MonoBehaviour> host, Ref<brisol::String>,
                                    Ref<brisol::String>)
{
    sender->SetHost(std::move(host));
}

void VKAAnalyticsHttpPlatform::LogEvent(Ref<brisol::String> name)
{
    Ref<VKAAnalyticsEvent> event = Settings::ShortDeviceInfo();
    Put(event, Settings::kEventNameKey, std::move(name));
    sender->Send(event);
}

void VKAAnalyticsHttpPlatform::LogAppStart()
{
    Ref<VKAAnalyticsEvent> event = Settings::FullDeviceInfo();
    Put(event, Settings::kEventNameKey, *Settings::appStartEventName);
    Put(event, Settings::kFirstLaunchKey, Settings::get_FirstLaunchFlag());
    Put(event, Settings::kEventTypeKey, Text(kApplicationEventType));
    sender->Send(event);
}

void VKAAnalyticsHttpPlatform::LogAppResume()
{
    LogLifecycleEvent(*Settings::resumeEventName);
}

void VKAAnalyticsHttpPlatform::LogAppPause()
{
    LogLifecycleEvent(*Settings::pauseEventName);
}

void VKAAnalyticsHttpPlatform::LogAppQuit()
{
    LogLifecycleEvent(*Settings::quitEventName);
}

void VKAAnalyticsHttpPlatform::LogLifecycleEvent(Ref<brisol::String> name)
{
    Ref<VKAAnalyticsEvent> event = Settings::ShortDeviceInfo();
    const bool resuming = brisol::StringEquals(name.Get(), Settings::resumeEventName->Get());
    Put(event, Settings::kEventNameKey, std::move(name));
    if (resuming)
    {
        Put(event, Settings::kFirstLaunchKey, Settings::get_FirstLaunchFlag());
        Put(event, Settings::kEventTypeKey, Text(kApplicationEventType));
    }
    sender->Send(event);
}

void VKAAnalyticsHttpPlatform::LogEventWithContext(Ref<brisol::String> name, Ref<brisol::Object> context)
{
    Ref<VKAAnalyticsEvent> event = Settings::ShortDeviceInfo();
    Put(event, Settings::kEventNameKey, std::move(name));
    Put(event, Settings::kContextKey, VKAAnalyticsManager::ToJson(std::move(context)));
    sender->Send(event);
}

Ref<VKAAnalyticsEvent> VKAAnalyticsHttpPlatform::ContextEvent(const Ref<brisol::String>& name,
                                                              const Ref<brisol::Object>& context)
{
    Ref<VKAAnalyticsEvent> event = Settings::ShortDeviceInfo();
    Put(event, Settings::kContextKey, VKAAnalyticsManager::ToJson(context));
    Put(event, Settings::kEventNameKey, name);
    Put(event, Settings::kEventTypeKey, name);
    return event;
}

void VKAAnalyticsHttpPlatform::LogContextEventA(Ref<brisol::Object> context)
{
    sender->Send(ContextEvent(*Settings::contextEventAName, context));
}

void VKAAnalyticsHttpPlatform::LogContextEventB(Ref<brisol::Object> context)
{
    Ref<VKAAnalyticsEvent> event = ContextEvent(*Settings::contextEventBName, context);
    Put(event, Settings::kContextBExtraAKey, Text(kContextBExtraText));
    Put(event, Settings::kContextBExtraBKey, Text(kContextBExtraText));
    sender->Send(event);
}

void VKAAnalyticsHttpPlatform::Flush()
{
    if (*VKAAnalyticsManager::s_CanUseNetwork)
        sender->Flush();
}
} // namespace Game
