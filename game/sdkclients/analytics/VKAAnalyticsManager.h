#pragma once

// VKAAnalyticsManager: the one entry through which plugin scripts log the
// publisher's analytics events. It checks arguments, writes debug lines while
// DebugLogging is on, and hands every call to its platform, which is always
// the native library's binding here.

#include "game/sdkclients/analytics/IVKAAnalyticsPlatform.h"
#include "platform/brisol/ClassStatics.h"

namespace Game
{
class VKAAnalyticsManager : public brisol::Object
{
    BRISOL_CLASS(VKAAnalyticsManager, brisol::Object)

public:
    void ctor();

    // Made with its platform at the first read; main thread only.
    static Ref<VKAAnalyticsManager> get_Instance();

    // The long form with two default custom fields.
    void Init(Ref<OrvexEngine::MonoBehaviour> host, Ref<brisol::String> appKey,
              Ref<brisol::String> appSecret);
    // ArgumentException, before anything is stored or sent, unless the host
    // is a live component and every text holds something.
    void Init(Ref<OrvexEngine::MonoBehaviour> host, Ref<brisol::String> appKey, Ref<brisol::String> appSecret,
              Ref<brisol::String> customField1, Ref<brisol::String> customField2);

    // A null name or context does nothing, not even a debug line.
    void LogEvent(Ref<brisol::String> name);
    void LogAppStart();
    void LogAppResume();
    void LogAppPause();
    void LogAppQuit();
    void LogContextEventA(Ref<brisol::Object> context);
    void LogContextEventB(Ref<brisol::Object> context);
    void LogEventWithContext(Ref<brisol::String> name, Ref<brisol::Object> context);
    void Flush();

    // The flags are the class's; setting one also tells the platform at once.
    bool get_DebugLogging();
    void set_DebugLogging(bool enabled);
    bool get_CanUseNetwork();
    void set_CanUseNetwork(bool allowed);

    Ref<brisol::String> get_appKey() { return appKey; }
    void set_appKey(Ref<brisol::String> value) { appKey = std::move(value); }
    Ref<brisol::String> get_appSecret() { return appSecret; }
    void set_appSecret(Ref<brisol::String> value) { appSecret = std::move(value); }

    static Ref<brisol::String> get_SdkVersion();
    // Written to the engine log only while DebugLogging is on.
    static void DebugLog(Ref<brisol::String> message);
    // "" for null; standard JSON of dictionaries, lists and texts; "" too for
    // what the JSON writer refuses (another kind of value inside), which the
    // native side then logs without a context.
    static Ref<brisol::String> ToJson(Ref<brisol::Object> value);

    Ref<IVKAAnalyticsPlatform> platform;
    Ref<brisol::String> appKey;
    Ref<brisol::String> appSecret;

    static inline brisol::ClassStatic<bool> s_DebugLogging{false};
    static inline brisol::ClassStatic<bool> s_CanUseNetwork{true};
    static inline brisol::ClassStatic<Ref<VKAAnalyticsManager>> s_Instance;
};
} // namespace Game
