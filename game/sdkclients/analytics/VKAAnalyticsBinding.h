#pragma once

// The publisher analytics library reached through its native bridge
// (publisher/bridges/PublisherBridges.h). The native library follows the
// application's resume, pause and quit itself, so those calls stop here.
// Texts go as UTF-8 copies alive for the call; a null text goes as "".

#include "game/sdkclients/analytics/IVKAAnalyticsPlatform.h"

namespace Game
{
class VKAAnalyticsBinding : public brisol::Object, public IVKAAnalyticsPlatform
{
    BRISOL_CLASS(VKAAnalyticsBinding, brisol::Object)

public:
    void Init(Ref<OrvexEngine::MonoBehaviour> host, Ref<brisol::String> appKey,
              Ref<brisol::String> appSecret) override;
    void LogEvent(Ref<brisol::String> name) override;
    void LogAppStart() override;
    void LogAppResume() override {}
    void LogAppPause() override {}
    void LogAppQuit() override {}
    void LogContextEventA(Ref<brisol::Object> context) override;
    void LogContextEventB(Ref<brisol::Object> context) override;
    void LogEventWithContext(Ref<brisol::String> name, Ref<brisol::Object> context) override;
    void Flush() override;
    void SetDebugLogging(bool enabled) override;
    void SetCanUseNetwork(bool allowed) override;

    static void NativeInit(Ref<brisol::String> appKey, Ref<brisol::String> appSecret);
    static void NativeLogAnalyticsEvent(Ref<brisol::String> name);
    static void NativeLogAppStart();
    static void NativeLogEventWithJsonContext(Ref<brisol::String> name, Ref<brisol::String> json);
    static void NativeFlushAnalyticsQueue();
    static void NativeSetDebugLogging(bool enabled);
    static void NativeSetCanUseNetwork(bool allowed);
};
} // namespace Game
