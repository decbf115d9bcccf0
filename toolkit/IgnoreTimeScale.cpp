/*
 * Turns the real-time clock into per-step deltas for components such as SpringPanel, which call
 * StepRealTime once per update and move by what it returns.
 */
#include "toolkit/IgnoreTimeScale.h"

#include "scriptapi/Mathf.h"
#include "scriptapi/Time.h"

#include <algorithm>

namespace Toolkit
{

using OrvexEngine::Time;

BRISOL_REGISTER(IgnoreTimeScale, "Bilm", "")
void IgnoreTimeScale::Bind(brisol::ClassBuilder<IgnoreTimeScale>& c)
{
    c.Field("lastRealTime", &IgnoreTimeScale::lastRealTime);
    c.Field("realDelta", &IgnoreTimeScale::realDelta);
    c.Field("carriedTime", &IgnoreTimeScale::carriedTime);
    c.Field("clockRunning", &IgnoreTimeScale::clockRunning);
    c.Method<&IgnoreTimeScale::OnEnable>("OnEnable");
}

void IgnoreTimeScale::OnEnable()
{
    clockRunning = true;
    realDelta = 0.0f;
    // Starting again from the present moment keeps the time spent disabled out of the next step.
    lastRealTime = Time::get_realtimeSinceStartup();
}

float IgnoreTimeScale::StepRealTime()
{
    const float now = Time::get_realtimeSinceStartup();
    if (!clockRunning)
    {
        clockRunning = true;
        lastRealTime = now;
        realDelta = 0.0f;
        return 0.0f;
    }
    // A 16.4 ms step returns 0.016 and carries 0.4 ms; the next 16.4 ms make 16.8, so 0.017 is
    // returned and -0.2 ms carried.
    carriedTime += std::max(0.0f, now - lastRealTime);
    realDelta = OrvexEngine::Mathf::Round(carriedTime * 1000.0f) * 0.001f;
    carriedTime -= realDelta;
    lastRealTime = now;
    return realDelta;
}

} // namespace Toolkit
