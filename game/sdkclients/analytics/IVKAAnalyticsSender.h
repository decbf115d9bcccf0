#pragma once

// How the HTTP client's events leave: posted at once when they may be, kept
// in memory until a flush otherwise.

#include "game/sdkclients/analytics/VKAAnalyticsSettings.h"
#include "scriptapi/MonoBehaviour.h"

namespace Game
{
class IVKAAnalyticsSender : public brisol::Interface
{
    BRISOL_CLASS(IVKAAnalyticsSender, brisol::Interface)

public:
    // True when the sender had no live host and takes this one.
    virtual bool SetHost(Ref<OrvexEngine::MonoBehaviour> host) = 0;
    virtual void Send(Ref<VKAAnalyticsEvent> event) = 0;
    virtual void Flush() = 0;
};
} // namespace Game
