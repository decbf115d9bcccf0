/*
 * Subscribes one handler per ad message while the component is enabled and funnels them all into
 * Heard, which logs the message and keeps the reward flag. The receiver list is expanded here for
 * registration, subscription, removal and definition, so the four stay in step with the handlers
 * declared in the header. The flag is plain state that others poll; nothing is called when it
 * changes.
 */
#include "game/sdkclients/ads/AdSampleListener.h"

#include "scriptapi/Debug.h"

#include <cstring>
#include <string>

namespace Game
{
namespace
{
constexpr char kHeard[] = "AdSampleListener heard ";

void LogHeard(const char* receiver, const Ref<brisol::String>& adUnitId)
{
    // A loaded banner gives "AdSampleListener heard adViewDidLoadAd: " and then its ad unit id; a
    // null id leaves the text after the colon empty.
    std::string line = std::string(kHeard) + receiver;
    // A failed interstitial's line is its name alone.
    if (std::strcmp(receiver, "interstitialDidFailToLoadAd") != 0)
        line += ": " + (adUnitId.IsNull() ? std::string() : brisol::StringToUTF8(adUnitId.Get()));
    OrvexEngine::Debug::Log(Ref<brisol::Object>(brisol::NewStringFromUTF8(line.c_str())));
}
} // namespace

BRISOL_REGISTER(AdSampleListener, "Bilm", "Game")
void AdSampleListener::Bind(brisol::ClassBuilder<AdSampleListener>& c)
{
    c.Field("text1", &AdSampleListener::text1);
    c.Field("text2", &AdSampleListener::text2);
    c.Field("rewarded", &AdSampleListener::rewarded);
#define GAME_AD_SAMPLE_BIND(receiver, event, level)                                                          \
    c.Method<&AdSampleListener::Heard_##receiver>("Heard_" #receiver);
    GAME_AD_BRIDGE_AD_RECEIVERS(GAME_AD_SAMPLE_BIND)
#undef GAME_AD_SAMPLE_BIND
}

void AdSampleListener::ctor()
{
    text1 = brisol::NewStringFromUTF8("");
    text2 = brisol::NewStringFromUTF8("");
    rewarded = false;
}

// A delegate equal to the one added removes it, so each handler is made
// afresh on both sides.
void AdSampleListener::OnEnable()
{
    const Ref<AdSampleListener> self(this);
#define GAME_AD_SAMPLE_ADD(receiver, event, level)                                                           \
    AdBridgeManager::add_##event(                                                                            \
        brisol::MakeDelegate<AdUnitCallback, &AdSampleListener::Heard_##receiver>(self));
    GAME_AD_BRIDGE_AD_RECEIVERS(GAME_AD_SAMPLE_ADD)
#undef GAME_AD_SAMPLE_ADD
}

// The events are static while the handlers are bound to this component, so each one added in
// OnEnable has to be taken off here. A handler left behind would go on logging while the component
// is disabled, and would be called twice per message after the next OnEnable.
void AdSampleListener::OnDisable()
{
    const Ref<AdSampleListener> self(this);
#define GAME_AD_SAMPLE_REMOVE(receiver, event, level)                                                        \
    AdBridgeManager::remove_##event(                                                                         \
        brisol::MakeDelegate<AdUnitCallback, &AdSampleListener::Heard_##receiver>(self));
    GAME_AD_BRIDGE_AD_RECEIVERS(GAME_AD_SAMPLE_REMOVE)
#undef GAME_AD_SAMPLE_REMOVE
}

// Receivers are told apart by the text of their name, so renaming a list entry without changing
// the strings here would stop the flag from following it, with no compile error. In a run of will
// appear, did appear, should reward, did disappear, the first two clear the flag, the third sets
// it and the last leaves it set, so the reward can still be read after the video has closed.
void AdSampleListener::Heard(const char* receiver, const Ref<brisol::String>& adUnitId)
{
    LogHeard(receiver, adUnitId);
    if (std::strcmp(receiver, "rewardedVideoAdShouldReward") == 0)
        rewarded = true;
    else if (std::strcmp(receiver, "rewardedVideoAdWillAppear") == 0 ||
             std::strcmp(receiver, "rewardedVideoAdDidAppear") == 0)
        rewarded = false;
}

// Delegates carry just the ad unit id, so each generated handler adds its own receiver name before
// passing the call on. That is how one shared method knows which message came.
#define GAME_AD_SAMPLE_DEFINE(receiver, event, level)                                                        \
    void AdSampleListener::Heard_##receiver(Ref<brisol::String> adUnitId)                                    \
    {                                                                                                        \
        Heard(#receiver, adUnitId);                                                                          \
    }
GAME_AD_BRIDGE_AD_RECEIVERS(GAME_AD_SAMPLE_DEFINE)
#undef GAME_AD_SAMPLE_DEFINE
} // namespace Game
