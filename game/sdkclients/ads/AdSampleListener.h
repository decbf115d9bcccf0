#pragma once

// AdSampleListener: a developer's log of the ad bridge's callbacks. While
// enabled it writes one engine log line per ad message (all but the
// parental gate's) and keeps a reward flag: set by a reward, cleared when a
// rewarded video appears. AdTestWindow reads and clears what it keeps.

#include "game/sdkclients/ads/AdBridgeManager.h"
#include "scriptapi/MonoBehaviour.h"

namespace Game
{
class AdSampleListener : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(AdSampleListener, OrvexEngine::MonoBehaviour)

public:
    void ctor();
    void OnEnable();
    void OnDisable();

#define GAME_AD_SAMPLE_HANDLER(receiver, event, level) void Heard_##receiver(Ref<brisol::String> adUnitId);
    GAME_AD_BRIDGE_AD_RECEIVERS(GAME_AD_SAMPLE_HANDLER)
#undef GAME_AD_SAMPLE_HANDLER

    // Two texts the window shows (nothing here fills them) and the reward
    // flag.
    Ref<brisol::String> text1;
    Ref<brisol::String> text2;
    bool rewarded = false;

private:
    void Heard(const char* receiver, const Ref<brisol::String>& adUnitId);
};
} // namespace Game
