#pragma once
// The control of the ad-kit stand-ins, named "platformads" among the stand-in
// controls (EngineHooks.h), for tests and the replay's `standin` lines. It
// plays the ad network and the user on the newest banner or interstitial
// still alive:
//   banner load | banner fail TEXT | banner tap [leave] | banner finish
//   interstitial load | interstitial fail TEXT | interstitial unload
//   interstitial tap [leave] | interstitial close
// "leave": the ad's action opens another application. A verb is refused
// when there is no such ad or the ad is in no state for it.

namespace platformads
{
void RegisterPlatformAdsControl();
} // namespace platformads
