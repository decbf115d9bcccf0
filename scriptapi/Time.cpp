/*
 * Forwards the script-side clock accessors to the engine's own time functions. Bind publishes them
 * under their script names, and each body reaches the engine through a static InternalCall named
 * by its full managed signature. No time value is cached here, so two reads in one script are two
 * engine calls.
 */
#include "scriptapi/Time.h"

#include "scriptapi/InternalCall.h"

namespace OrvexEngine
{

BRISOL_REGISTER(Time, "OrvexEngine", "OrvexEngine")
void Time::Bind(brisol::ClassBuilder<Time>& c)
{
    // Abstract and sealed together are how a static class is marked in managed metadata: scripts
    // can neither create nor derive from it.
    c.Flags(brisol::kClassAbstract | brisol::kClassSealed);
    c.Method<&Time::get_time>("get_time");
    c.Method<&Time::get_deltaTime>("get_deltaTime");
    c.Method<&Time::get_fixedDeltaTime>("get_fixedDeltaTime");
    c.Method<&Time::set_maximumDeltaTime>("set_maximumDeltaTime");
    c.Method<&Time::get_smoothDeltaTime>("get_smoothDeltaTime");
    c.Method<&Time::get_timeScale>("get_timeScale");
    c.Method<&Time::set_timeScale>("set_timeScale");
    c.Method<&Time::get_frameCount>("get_frameCount");
    c.Method<&Time::get_realtimeSinceStartup>("get_realtimeSinceStartup");
}

float Time::get_time()
{
    // The string and the template signature describe the same function separately, so change both
    // together; the compiler can't compare them.
    static InternalCall<float()> icall{"OrvexEngine.Time::get_time()"};
    return icall();
}

float Time::get_deltaTime()
{
    static InternalCall<float()> icall{"OrvexEngine.Time::get_deltaTime()"};
    return icall();
}

float Time::get_fixedDeltaTime()
{
    static InternalCall<float()> icall{"OrvexEngine.Time::get_fixedDeltaTime()"};
    return icall();
}

void Time::set_maximumDeltaTime(float value)
{
    static InternalCall<void(float)> icall{"OrvexEngine.Time::set_maximumDeltaTime(System.Single)"};
    icall(value);
}

float Time::get_smoothDeltaTime()
{
    static InternalCall<float()> icall{"OrvexEngine.Time::get_smoothDeltaTime()"};
    return icall();
}

float Time::get_timeScale()
{
    static InternalCall<float()> icall{"OrvexEngine.Time::get_timeScale()"};
    return icall();
}

void Time::set_timeScale(float value)
{
    static InternalCall<void(float)> icall{"OrvexEngine.Time::set_timeScale(System.Single)"};
    // The value leaves here unchecked; the 0 to 100 limit is not applied on this side.
    icall(value);
}

int32_t Time::get_frameCount()
{
    static InternalCall<int32_t()> icall{"OrvexEngine.Time::get_frameCount()"};
    return icall();
}

float Time::get_realtimeSinceStartup()
{
    static InternalCall<float()> icall{"OrvexEngine.Time::get_realtimeSinceStartup()"};
    return icall();
}

} // namespace OrvexEngine
