/*
 * Turns the shell's notifications into flags and, later, into script calls. The Notify functions
 * only mark an entry of one array; ProcessDeferredApplicationEvents empties the entries in enum
 * order, calling the script method CoreMethod finds for an ad or display event and sending a
 * message to game objects for pause and resume. The enum's values serve as array indices and as
 * loop bounds, so reordering them changes the delivery.
 */
#include "Runtime/Player/DeferredApplicationEvents.h"

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/FindGameObjects.h"
#include "Runtime/BaseClasses/MessageData.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Player/PlayerEntryPoints.h"

#include <array>

namespace
{
std::array<bool, kDeferredApplicationEventCount> g_Flags{};

// Clears the flag and answers whether it was set.
bool Take(DeferredApplicationEvent event)
{
    const bool set = g_Flags[event];
    g_Flags[event] = false;
    return set;
}

// Null before the scripts are loaded, and in a build without the class.
ScriptingMethodPtr CoreMethod(DeferredApplicationEvent event)
{
    if (GetMonoManager() == nullptr)
        return nullptr;
    // Looked up at each delivery, so no method pointer is kept here between frames.
    const CoreScriptingClassesReader core = GetCoreScriptingClasses();
    switch (event)
    {
    case kDeferredDisplaysUpdated:
        return core->displayFireDisplaysUpdated;
    case kDeferredBannerWasClicked:
        return core->adBannerViewFireBannerWasClicked;
    case kDeferredBannerWasLoaded:
        return core->adBannerViewFireBannerWasLoaded;
    case kDeferredBannerFailedToLoad:
        return core->adBannerViewFireBannerFailedToLoad;
    case kDeferredInterstitialWasLoaded:
        return core->adInterstitialAdFireInterstitialWasLoaded;
    case kDeferredInterstitialWasViewed:
        return core->adInterstitialAdFireInterstitialWasViewed;
    // Pause and resume end here, as they have no static method and go out as messages instead.
    default:
        return nullptr;
    }
}

void SendApplicationPause(bool paused)
{
    MessageData data = MessageData::FromBool(paused);
    SendMessageToAllActiveGameObjects(kOnApplicationPause, data);
}
} // namespace

void SetDeferredApplicationEvent(DeferredApplicationEvent event)
{
    g_Flags[event] = true;
}

bool IsDeferredApplicationEventSet(DeferredApplicationEvent event)
{
    return g_Flags[event];
}

void ProcessDeferredApplicationEvents()
{
    // The bounds name the first and last events with a script method. One added between them also
    // needs a case in CoreMethod, or its flag is cleared with no call made.
    for (int index = kDeferredDisplaysUpdated; index <= kDeferredInterstitialWasViewed; ++index)
    {
        const auto event = static_cast<DeferredApplicationEvent>(index);
        // The flag is taken before the method is looked up, so an event that finds no method is
        // dropped, not retried in the next frame.
        if (!Take(event))
            continue;
        if (ScriptingMethodPtr method = CoreMethod(event))
        {
            ScriptingInvocationNoArgs invocation(method);
            ScriptingExceptionRef exception;
            invocation.Invoke(&exception);
        }
    }
    if (Take(kDeferredWillPause))
        SendApplicationPause(true);
    // When both flags are set in one frame, game objects receive true and then false.
    if (Take(kDeferredWillResume))
        SendApplicationPause(false);
}

void NotifyWillPause()
{
    SetDeferredApplicationEvent(kDeferredWillPause);
}

void NotifyWillResume()
{
    SetDeferredApplicationEvent(kDeferredWillResume);
}

void NotifyBannerWasClicked()
{
    SetDeferredApplicationEvent(kDeferredBannerWasClicked);
}

void NotifyBannerWasLoaded()
{
    SetDeferredApplicationEvent(kDeferredBannerWasLoaded);
}

void NotifyBannerFailedToLoad()
{
    SetDeferredApplicationEvent(kDeferredBannerFailedToLoad);
}

void NotifyInterstitialWasLoaded()
{
    SetDeferredApplicationEvent(kDeferredInterstitialWasLoaded);
}

void NotifyInterstitialWasViewed()
{
    SetDeferredApplicationEvent(kDeferredInterstitialWasViewed);
}
