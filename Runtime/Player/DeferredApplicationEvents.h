#pragma once
// Events the shell reports between frames (displays updated, the ad banner's
// and interstitial's callbacks, the application about to pause or resume)
// reach scripts only at the next frame: each entry point sets a flag, and the
// player loop delivers the set flags in a fixed order, each once however
// often it was set. Main thread only.

// The flags in their order of delivery.
enum DeferredApplicationEvent : int
{
    kDeferredDisplaysUpdated = 0,
    kDeferredBannerWasClicked,
    kDeferredBannerWasLoaded,
    kDeferredBannerFailedToLoad,
    kDeferredInterstitialWasLoaded,
    kDeferredInterstitialWasViewed,
    kDeferredWillPause,
    kDeferredWillResume,
    kDeferredApplicationEventCount
};

void SetDeferredApplicationEvent(DeferredApplicationEvent event);
bool IsDeferredApplicationEventSet(DeferredApplicationEvent event);

// Called once per frame by the player loop: the script methods of the first
// six flags (static, no arguments; an exception is logged and delivery goes
// on), then "OnApplicationPause" true and false to every active game object.
// Each flag is cleared just before its event is delivered, so the same event
// raised again by one of its handlers is delivered by the next frame, not lost.
void ProcessDeferredApplicationEvents();
