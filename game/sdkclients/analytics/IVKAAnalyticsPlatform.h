#pragma once

// Where the publisher analytics manager's calls end: the native library's
// binding (VKAAnalyticsBinding) or the script-side HTTP client
// (VKAAnalyticsHttpPlatform). The manager has checked the arguments already.

#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"
#include "scriptapi/MonoBehaviour.h"

namespace Game
{
using brisol::Ref;

class IVKAAnalyticsPlatform : public brisol::Interface
{
    BRISOL_CLASS(IVKAAnalyticsPlatform, brisol::Interface)

public:
    virtual void Init(Ref<OrvexEngine::MonoBehaviour> host, Ref<brisol::String> appKey,
                      Ref<brisol::String> appSecret) = 0;
    virtual void LogEvent(Ref<brisol::String> name) = 0;
    virtual void LogAppStart() = 0;
    virtual void LogAppResume() = 0;
    virtual void LogAppPause() = 0;
    virtual void LogAppQuit() = 0;
    virtual void LogContextEventA(Ref<brisol::Object> context) = 0;
    virtual void LogContextEventB(Ref<brisol::Object> context) = 0;
    virtual void LogEventWithContext(Ref<brisol::String> name, Ref<brisol::Object> context) = 0;
    virtual void Flush() = 0;
    virtual void SetDebugLogging(bool enabled) = 0;
    virtual void SetCanUseNetwork(bool allowed) = 0;
};
} // namespace Game
