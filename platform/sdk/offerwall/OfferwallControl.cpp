/*
 * Carries out the text verbs of the "offerwall" control, playing the user and the service towards
 * the plugin. Control picks a handler by verb, and the handlers check their arguments, change the
 * plugin's state through a Transaction and, where the game should hear of it, send a message.
 * False means an unknown verb, malformed arguments or a state that does not allow the step.
 */
#include "platform/foundation/EngineHooks.h"
#include "platform/sdk/offerwall/OfferwallDisplayAdView.h"
#include "platform/sdk/offerwall/OfferwallState.h"
#include "platform/sdk/offerwall/OfferwallTransaction.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <mutex>
#include <string_view>

namespace offerwall
{
namespace
{
using detail::Transaction;

constexpr std::string_view kFailures[] = {"connect", "show", "points", "spend", "award", "fullscreen"};

// The whole text must be the number: "12x" and "+5" fail, as does a value beyond 32 bits. Callers
// must not use the value after false.
bool ParseInt(std::string_view text, int32_t& value)
{
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

bool Earn(std::string_view arguments)
{
    int32_t points = 0;
    if (!ParseInt(Trimmed(arguments), points) || points <= 0)
        return false;
    Transaction step;
    // Subtracting from the limit avoids overflow in the test itself: with a balance of 2147483600,
    // earning 100 is refused because the balance exceeds 2147483547.
    if (!step.state.connected || step.state.balance > std::numeric_limits<int32_t>::max() - points)
        return false;
    // Only the balance grows here. The figure OfferwallQueryPoints gives stays as it was until a
    // points request is answered.
    step.state.balance += points;
    step.state.lastEarned = points;
    step.Send("CurrencyEarned", detail::DecimalText(points));
    return true;
}

bool Arm(std::string_view arguments)
{
    const std::string_view what = Trimmed(arguments);
    if (std::find(std::begin(kFailures), std::end(kFailures), what) == std::end(kFailures))
        return false;
    Transaction step;
    // Arming the same failure twice stores it twice.
    step.state.armedFailures.emplace_back(what);
    return true;
}

bool GiveContent(std::string_view arguments)
{
    Transaction step;
    auto found = step.state.events.find(std::string(Trimmed(arguments)));
    if (found == step.state.events.end())
        return false;
    // OfferwallSendEvent now reports content for this event, until OfferwallPresentEvent uses it
    // up.
    found->second.hasContent = true;
    return true;
}

// "GUID,TYPE,IDENTIFIER,QUANTITY": the identifier may not hold a comma, as
// the plugin's answer could not carry one either.
bool RequestAction(std::string_view arguments)
{
    // The loop cuts at the first three commas and the rest is the quantity: "g1,2,coins,50" gives
    // g1, 2, coins and 50. In "g1,2,a,b,50" the rest is "b,50", which is no number, so the request
    // is refused. Spaces around the inner commas are not trimmed, so " 2" fails as a type.
    std::string_view parts[4];
    std::string_view rest = Trimmed(arguments);
    for (int i = 0; i < 3; ++i)
    {
        const size_t comma = rest.find(',');
        if (comma == std::string_view::npos)
            return false;
        parts[i] = rest.substr(0, comma);
        rest.remove_prefix(comma + 1);
    }
    parts[3] = rest;
    ActionRequest request;
    if (parts[2].find(',') != std::string_view::npos || !ParseInt(parts[1], request.type) ||
        !ParseInt(parts[3], request.quantity))
        return false;
    request.identifier = std::string(parts[2]);
    Transaction step;
    const std::string guid(parts[0]);
    auto found = step.state.events.find(guid);
    if (found == step.state.events.end())
        return false;
    // One open request per event: a new one replaces an unanswered one.
    found->second.openRequest = request;
    // Stays set until the game reports the request completed or cancelled.
    found->second.hasOpenRequest = true;
    step.Send("DidRequestAction", guid + "," + detail::DecimalText(request.type) + "," + request.identifier + "," +
                                      detail::DecimalText(request.quantity));
    return true;
}

bool Inject(std::string_view arguments)
{
    const std::string_view trimmed = Trimmed(arguments);
    const size_t space = trimmed.find(' ');
    // Splits at the first space only, so the message may hold spaces itself. Without a space the
    // whole text is the method and the message is empty. The method name is not checked against a
    // list.
    const std::string_view method = trimmed.substr(0, space);
    if (method.empty())
        return false;
    Transaction step;
    step.Send(std::string(method), space == std::string_view::npos ? std::string()
                                                                   : std::string(trimmed.substr(space + 1)));
    return true;
}

bool Control(std::string_view verb, std::string_view arguments)
{
    if (verb == "earn")
        return Earn(arguments);
    if (verb == "dismiss")
    {
        Transaction step;
        return step.CloseTopView();
    }
    if (verb == "fail")
        return Arm(arguments);
    if (verb == "content")
        return GiveContent(arguments);
    if (verb == "request")
        return RequestAction(arguments);
    if (verb == "inject")
        return Inject(arguments);
    return false;
}
} // namespace

void RegisterOfferwallControl()
{
    // Repeated calls register the control just once.
    static std::once_flag once;
    std::call_once(once, [] { foundation::RegisterStandInControl("offerwall", Control); });
}

PluginState GetPluginState()
{
    // Returns a copy, so the caller's view of the state does not change with later steps.
    Transaction step;
    return step.state;
}

void ResetPlugin()
{
    {
        // Its views gone, the step's end resumes the player.
        Transaction step;
        step.state = PluginState{};
    }
    // The display ad's view is kept outside PluginState, so clearing the state does not take it
    // off the screen.
    detail::HideDisplayAdView();
}
} // namespace offerwall
