#include "game/sdkclients/analytics/VKAAnalyticsBinding.h"

#include "game/sdkclients/analytics/VKAAnalyticsManager.h"
#include "game/sdkclients/analytics/VKAAnalyticsSettings.h"
#include "publisher/bridges/PublisherBridges.h"

#include <string>

namespace Game
{
namespace
{
std::string NativeText(const Ref<brisol::String>& text)
{
    return brisol::StringToUTF8(text.Get());
}
} // namespace

BRISOL_REGISTER(VKAAnalyticsBinding, "Bilm", "Game")
void VKAAnalyticsBinding::Bind(brisol::ClassBuilder<VKAAnalyticsBinding>& c)
{
    c.Interface<IVKAAnalyticsPlatform>();
    c.Method<&VKAAnalyticsBinding::NativeInit>("NativeInit");
    c.Method<&VKAAnalyticsBinding::NativeLogAnalyticsEvent>("NativeLogAnalyticsEvent");
    c.Method<&VKAAnalyticsBinding::NativeLogAppStart>("NativeLogAppStart");
    c.Method<&VKAAnalyticsBinding::NativeLogEventWithJsonContext>("NativeLogEventWithJsonContext");
    c.Method<&VKAAnalyticsBinding::NativeFlushAnalyticsQueue>("NativeFlushAnalyticsQueue");
    c.Method<&VKAAnalyticsBinding::NativeSetDebugLogging>("NativeSetDebugLogging");
    c.Method<&VKAAnalyticsBinding::NativeSetCanUseNetwork>("NativeSetCanUseNetwork");
}

void VKAAnalyticsBinding::Init(Ref<OrvexEngine::MonoBehaviour>, Ref<brisol::String> appKey,
                               Ref<brisol::String> appSecret)
{
    NativeInit(std::move(appKey), std::move(appSecret));
}

void VKAAnalyticsBinding::LogEvent(Ref<brisol::String> name)
{
    NativeLogAnalyticsEvent(std::move(name));
}

void VKAAnalyticsBinding::LogAppStart()
{
    NativeLogAppStart();
}

void VKAAnalyticsBinding::LogContextEventA(Ref<brisol::Object> context)
{
    NativeLogEventWithJsonContext(*VKAAnalyticsSettings::contextEventAName,
                                  VKAAnalyticsManager::ToJson(std::move(context)));
}

void VKAAnalyticsBinding::LogContextEventB(Ref<brisol::Object> context)
{
    NativeLogEventWithJsonContext(*VKAAnalyticsSettings::nativeContextEventBName,
                                  VKAAnalyticsManager::ToJson(std::move(context)));
}

void VKAAnalyticsBinding::LogEventWithContext(Ref<brisol::String> name, Ref<brisol::Object> context)
{
    NativeLogEventWithJsonContext(std::move(name), VKAAnalyticsManager::ToJson(std::move(context)));
}

void VKAAnalyticsBinding::Flush()
{
    NativeFlushAnalyticsQueue();
}

void VKAAnalyticsBinding::SetDebugLogging(bool enabled)
{
    NativeSetDebugLogging(enabled);
}

void VKAAnalyticsBinding::SetCanUseNetwork(bool allowed)
{
    NativeSetCanUseNetwork(allowed);
}

void VKAAnalyticsBinding::NativeInit(Ref<brisol::String> appKey, Ref<brisol::String> appSecret)
{
    AnalyticsBridgeInit(NativeText(appKey).c_str(), NativeText(appSecret).c_str());
}

void VKAAnalyticsBinding::NativeLogAnalyticsEvent(Ref<brisol::String> name)
{
    AnalyticsBridgeLogEvent(NativeText(name).c_str());
}

void VKAAnalyticsBinding::NativeLogAppStart()
{
    AnalyticsBridgeLogAppStart();
}

void VKAAnalyticsBinding::NativeLogEventWithJsonContext(Ref<brisol::String> name, Ref<brisol::String> json)
{
    AnalyticsBridgeLogEventWithJSON(NativeText(name).c_str(), NativeText(json).c_str());
}

void VKAAnalyticsBinding::NativeFlushAnalyticsQueue()
{
    AnalyticsBridgeFlushQueue();
}

void VKAAnalyticsBinding::NativeSetDebugLogging(bool enabled)
{
    AnalyticsBridgeSetDebugLogging(enabled ? 1 : 0);
}

void VKAAnalyticsBinding::NativeSetCanUseNetwork(bool allowed)
{
    AnalyticsBridgeSetCanUseNetwork(allowed ? 1 : 0);
}
} // namespace Game
