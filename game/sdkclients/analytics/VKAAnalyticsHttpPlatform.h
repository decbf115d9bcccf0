#pragma once

// VKAAnalyticsHttpPlatform: the publisher analytics client that reports by
// itself over HTTP instead of through the native library: every call becomes
// one event dictionary (device information, the event's names and context)
// handed to its sender. Nothing in the game makes one; it is there for
// targets without the native library.

#include "game/sdkclients/analytics/IVKAAnalyticsPlatform.h"
#include "game/sdkclients/analytics/IVKAAnalyticsSender.h"

namespace Game
{
class VKAAnalyticsHttpPlatform : public brisol::Object, public IVKAAnalyticsPlatform
{
    BRISOL_CLASS(VKAAnalyticsHttpPlatform, brisol::Object)

public:
    // What the application events carry as their second name.
    static constexpr const char* kApplicationEventType = "application";
    // What the two extra fields of context event B hold.
    static constexpr const char* kContextBExtraText = "app_store";

    // ArgumentNullException without a sender.
    void ctor(Ref<IVKAAnalyticsSender> sender);

    // Only the host is used: the key and secret are read from the manager.
    void Init(Ref<OrvexEngine::MonoBehaviour> host, Ref<brisol::String> appKey,
              Ref<brisol::String> appSecret) override;
    void LogEvent(Ref<brisol::String> name) override;
    void LogAppStart() override;
    void LogAppResume() override;
    void LogAppPause() override;
    void LogAppQuit() override;
    void LogLifecycleEvent(Ref<brisol::String> name);
    void LogContextEventA(Ref<brisol::Object> context) override;
    void LogContextEventB(Ref<brisol::Object> context) override;
    void LogEventWithContext(Ref<brisol::String> name, Ref<brisol::Object> context) override;
    void Flush() override;
    // The manager's flags are read where they matter.
    void SetDebugLogging(bool) override {}
    void SetCanUseNetwork(bool) override {}

    Ref<IVKAAnalyticsSender> sender;

private:
    Ref<VKAAnalyticsEvent> ContextEvent(const Ref<brisol::String>& name, const Ref<brisol::Object>& context);
};
} // namespace Game
