#include "game/sdkclients/analytics/IVKAAnalyticsPlatform.h"

namespace Game
{
BRISOL_REGISTER(IVKAAnalyticsPlatform, "Bilm", "Game")
void IVKAAnalyticsPlatform::Bind(brisol::ClassBuilder<IVKAAnalyticsPlatform>& c)
{
    c.Method<&IVKAAnalyticsPlatform::Init>("Init");
    c.Method<&IVKAAnalyticsPlatform::LogEvent>("LogEvent");
    c.Method<&IVKAAnalyticsPlatform::LogAppStart>("LogAppStart");
    c.Method<&IVKAAnalyticsPlatform::LogAppResume>("LogAppResume");
    c.Method<&IVKAAnalyticsPlatform::LogAppPause>("LogAppPause");
    c.Method<&IVKAAnalyticsPlatform::LogAppQuit>("LogAppQuit");
    c.Method<&IVKAAnalyticsPlatform::LogContextEventA>("LogContextEventA");
    c.Method<&IVKAAnalyticsPlatform::LogContextEventB>("LogContextEventB");
    c.Method<&IVKAAnalyticsPlatform::LogEventWithContext>("LogEventWithContext");
    c.Method<&IVKAAnalyticsPlatform::Flush>("Flush");
    c.Method<&IVKAAnalyticsPlatform::SetDebugLogging>("SetDebugLogging");
    c.Method<&IVKAAnalyticsPlatform::SetCanUseNetwork>("SetCanUseNetwork");
}
} // namespace Game
