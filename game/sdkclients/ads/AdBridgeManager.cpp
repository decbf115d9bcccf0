/*
 * Turns the string messages sent to one named game object into static events, and logs them. The
 * receiver list from the header is expanded twice here, once to register names with the class and
 * once to define the bodies, so a new one-string message is added in that list alone. Awake
 * settles which component is the instance. The parental gate question has its own path, because
 * its one string carries two values that must be split before its event can be raised.
 */
#include "game/sdkclients/ads/AdBridgeManager.h"

#include "game/sdkclients/ads/AdBridgeLog.h"
#include "scriptapi/GameObject.h"

#include <string>

namespace Game
{
namespace
{
constexpr char kSeparator[] = ": ";
constexpr char kQuestionSeparator[] = " - ";

std::string Utf8(const Ref<brisol::String>& text)
{
    return text.IsNull() ? std::string() : brisol::StringToUTF8(text.Get());
}

void LogReceived(const char* receiver, const char* separator, const Ref<brisol::String>& payload,
                 AdBridgeLogLevel level)
{
    // The inner brackets matter: they make a std::string first, since two plain character pointers
    // cannot be added. A null payload leaves just the name and the separator.
    AdBridgeLog::Log(receiver + (separator + Utf8(payload)), level);
}

// The text before the first "/" and the text between it and the next one
// (or the end); false without a "/". What follows a second "/" is dropped.
bool SplitQuestion(const std::string& payload, std::string& adUnitId, std::string& question)
{
    const size_t first = payload.find('/');
    if (first == std::string::npos)
        return false;
    const size_t second = payload.find('/', first + 1);
    adUnitId = payload.substr(0, first);
    // For "unit/3+4/x" the slashes are at 4 and 8, so the question is 8 - 4 - 1 = 3 characters,
    // "3+4". "unit/" still succeeds, with an empty question.
    question =
        payload.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    return true;
}

Ref<brisol::String> Text(const std::string& text)
{
    return brisol::NewStringFromUTF8(text.c_str());
}
} // namespace

BRISOL_REGISTER(AdUnitCallback, "Bilm", "Game")
void AdUnitCallback::Bind(brisol::ClassBuilder<AdUnitCallback>&) {}

BRISOL_REGISTER(ParentalGateQuestionCallback, "Bilm", "Game")
void ParentalGateQuestionCallback::Bind(brisol::ClassBuilder<ParentalGateQuestionCallback>&) {}

BRISOL_REGISTER(AdBridgeManager, "Bilm", "Game")
void AdBridgeManager::Bind(brisol::ClassBuilder<AdBridgeManager>& c)
{
    c.Method<&AdBridgeManager::get_Instance>("get_Instance");
// The strings are built from the list entry: adViewDidLoadAd registers "adViewDidLoadAd",
// "add_adViewDidLoadAdEvent" and "remove_adViewDidLoadAdEvent". Messages find their receiver by
// name, so renaming an entry also changes which message it answers.
#define GAME_AD_BRIDGE_BIND(receiver, event, level)                                                          \
    c.Method<&AdBridgeManager::receiver>(#receiver);                                                         \
    c.Method<&AdBridgeManager::add_##event>("add_" #event);                                                  \
    c.Method<&AdBridgeManager::remove_##event>("remove_" #event);
    GAME_AD_BRIDGE_RECEIVERS(GAME_AD_BRIDGE_BIND)
#undef GAME_AD_BRIDGE_BIND
    c.Method<&AdBridgeManager::rewardedVideoDidReceiveParentalGateQuestionForAdUnitID>(
        "rewardedVideoDidReceiveParentalGateQuestionForAdUnitID");
    c.Method<&AdBridgeManager::add_rewardedVideoDidReceiveParentalGateQuestionEvent>(
        "add_rewardedVideoDidReceiveParentalGateQuestionEvent");
    c.Method<&AdBridgeManager::remove_rewardedVideoDidReceiveParentalGateQuestionEvent>(
        "remove_rewardedVideoDidReceiveParentalGateQuestionEvent");
}

void AdBridgeManager::Awake()
{
    // The first component wins. A later one destroys its whole game object and returns before it
    // can take over the instance or the object name.
    if (OrvexEngine::Object::op_Implicit(Ref<OrvexEngine::Object>(s_Instance.Get().Get())))
    {
        OrvexEngine::Object::Destroy(Ref<OrvexEngine::Object>(get_gameObject().Get()));
        return;
    }
    s_Instance = Ref<AdBridgeManager>(this);
    // The component may have been put on an object of any name; messages reach it only under this
    // one.
    get_gameObject()->set_name(Text(kGameObjectName));
    OrvexEngine::Object::DontDestroyOnLoad(Ref<OrvexEngine::Object>(get_gameObject().Get()));
}

// The event is raised before the line is logged, so whatever a handler logs itself appears ahead
// of the receiver's own line.
#define GAME_AD_BRIDGE_RECEIVE(receiver, event, level)                                                       \
    void AdBridgeManager::receiver(Ref<brisol::String> adUnitId)                                             \
    {                                                                                                        \
        event.Invoke(adUnitId);                                                                              \
        LogReceived(#receiver, kSeparator, adUnitId, AdBridgeLogLevel::level);                               \
    }
GAME_AD_BRIDGE_RECEIVERS(GAME_AD_BRIDGE_RECEIVE)
#undef GAME_AD_BRIDGE_RECEIVE

void AdBridgeManager::rewardedVideoDidReceiveParentalGateQuestionForAdUnitID(Ref<brisol::String> payload)
{
    // The payload is taken apart only when somebody listens. With no handlers even a payload
    // without a "/" reaches the log call below, which writes it whole.
    if (rewardedVideoDidReceiveParentalGateQuestionEvent.HasHandlers())
    {
        // Without a "/" there is no question to hand on: nothing is raised
        // and nothing logged.
        std::string adUnitId;
        std::string question;
        if (!SplitQuestion(Utf8(payload), adUnitId, question))
            return;
        rewardedVideoDidReceiveParentalGateQuestionEvent.Invoke(Text(adUnitId), Text(question));
    }
    LogReceived("rewardedVideoDidReceiveParentalGateQuestionForAdUnitID", kQuestionSeparator, payload,
                AdBridgeLogLevel::Info);
}
} // namespace Game
