/*
 * Implements the C functions the game calls to drive the offer wall, its points, ads and placement
 * events. Each opens one Transaction, reads or changes the shared state through it, and sends any
 * answer to the game as a named message with a text. Order matters: connect flags must be set
 * before connecting, an ad must be loaded before it is shown, and an event must be created before
 * it is sent or presented. Requests that need a connection answer with their error message or a
 * log line without one.
 */
#include "platform/sdk/offerwall/OfferwallPlugin.h"

#include "platform/foundation/SystemLog.h"
#include "platform/sdk/offerwall/OfferwallDisplayAdView.h"
#include "platform/sdk/offerwall/OfferwallTransaction.h"

#include <charconv>
#include <limits>

using offerwall::detail::Arg;
using offerwall::detail::DecimalText;
using offerwall::detail::Transaction;

namespace
{
// The dictionary of this name is what OfferwallRequestConnect takes as its options.
constexpr const char* kConnectFlags = "connectFlags";

// The SDK answers requests only once connected; before that each fails.
bool Refused(Transaction& step, const std::string& what)
{
    // While disconnected the armed failure is not looked at, so it stays armed for a request made
    // after connecting.
    return !step.state.connected || step.TakeFailure(what);
}

// Points never wrap: a change that would leave the 32-bit range fails.
bool AddPoints(int32_t& balance, int64_t change)
{
    // Summed in 64 bits so that the range can be checked before narrowing. A balance of 5 with a
    // change of -8 gives -3: the call fails and the balance stays 5.
    const int64_t result = int64_t{balance} + change;
    if (result < 0 || result > std::numeric_limits<int32_t>::max())
        return false;
    balance = static_cast<int32_t>(result);
    return true;
}

void AnswerPoints(Transaction& step, const char* method)
{
    // Copies the balance into the figure OfferwallQueryPoints returns, so the game's message and a
    // later query agree.
    step.state.currentPoints = step.state.balance;
    step.Send(method, DecimalText(step.state.currentPoints));
}

void ShowOfferWall(Transaction& step, std::string currencyId)
{
    if (Refused(step, "show"))
    {
        step.Send("ShowOffersError", "failure");
        return;
    }
    // A second request while the wall is up sends no message and keeps the first currency. Views
    // opened for an event carry its guid and do not count as the wall.
    for (const offerwall::OpenView& open : step.state.openViews)
    {
        // One wall at a time, as the SDK presents it.
        if (open.eventGuid.empty() && open.type == offerwall::kOfferWallView)
            return;
    }
    step.state.offerWallCurrency = std::move(currencyId);
    step.OpenView({offerwall::kOfferWallView, {}});
}

// A refused request also clears an ad loaded earlier, so nothing is left to show after the error
// message.
void LoadFullScreenAd(Transaction& step)
{
    // A connected SDK always has its own full-screen ad (nothing is downloaded).
    step.state.fullScreenAdLoaded = !Refused(step, "fullscreen");
    step.Send(step.state.fullScreenAdLoaded ? "FullScreenAdLoaded" : "FullScreenAdError",
              step.state.fullScreenAdLoaded ? "success" : "failure");
}

void LoadDisplayAd(Transaction& step)
{
    // Depends on the connection alone; no armed failure applies. A miss is only logged, and the
    // game gets no message.
    step.state.displayAd.loaded = step.state.connected;
    if (step.state.displayAd.loaded)
        step.Send("DisplayAdLoaded", "success");
    else
        foundation::SystemLog("No Offerjet Display Ads available");
}

bool ParseDimension(const std::string& text, double& value)
{
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // The range test also turns away "inf" and "nan", which from_chars accepts as numbers; NaN
    // fails both comparisons.
    return result.ec == std::errc() && result.ptr == end && value >= 0 && value < 1e7;
}
} // namespace

extern "C"
{
void OfferwallSetCallbackHandlerName(const char* name)
{
    Transaction step;
    step.state.callbackHandlerName = Arg(name);
    foundation::SystemLog("callbackHandlerName: %s", step.state.callbackHandlerName.c_str());
}

void OfferwallRequestConnect(const char* appId, const char* secretKey)
{
    Transaction step;
    step.state.pluginTag = "orvex";
    step.state.appId = Arg(appId);
    // Only whether a secret was given is kept, not its text.
    step.state.secretKeySet = !Arg(secretKey).empty();
    // A copy, so flags set later count only from the next connect. If none were set, this makes an
    // empty dictionary.
    step.state.connectOptions = step.state.dictionaries[kConnectFlags];
    ++step.state.connectRequests;
    // An armed failure is used up only when both the id and the secret are present. A failed
    // attempt also ends an earlier connection.
    step.state.connected = !step.state.appId.empty() && step.state.secretKeySet && !step.TakeFailure("connect");
    step.Send(step.state.connected ? "OfferjetConnectSuccess" : "OfferjetConnectFail",
              step.state.connected ? "success" : "failure");
}

void OfferwallSetKeyToValue(const char* key, const char* value, const char* dictionaryName)
{
    Transaction step;
    // Creates the dictionary on first use and replaces an earlier value of the key. The last field
    // marks whether the entry refers to another dictionary.
    step.state.dictionaries[Arg(dictionaryName)][Arg(key)] = {Arg(value), {}, false};
}

void OfferwallSetKeyToDictionaryRef(const char* key, const char* referencedName, const char* dictionaryName)
{
    Transaction step;
    const std::string referenced = Arg(referencedName);
    // The referenced dictionary must already exist, so inner dictionaries are filled first. Only
    // its name is stored, not its contents.
    if (step.state.dictionaries.count(referenced) == 0)
    {
        foundation::SystemLog("no dictionary reference by the name of: %s", referenced.c_str());
        return;
    }
    step.state.dictionaries[Arg(dictionaryName)][Arg(key)] = {{}, referenced, true};
}

void OfferwallEnableLogging(int32_t enable)
{
    Transaction step;
    step.state.loggingEnabled = enable != 0;
}

void OfferwallSendSegmentationParams(const char* dictionaryName)
{
    Transaction step;
    // Stores a copy as it stands now, so later changes do not alter what was sent. An unknown name
    // sends an empty dictionary and creates it.
    step.state.segmentationSent.push_back(step.state.dictionaries[Arg(dictionaryName)]);
}

void OfferwallActionComplete(const char* actionId)
{
    Transaction step;
    step.state.completedActions.push_back(Arg(actionId));
}

void OfferwallSetUserId(const char* userId)
{
    Transaction step;
    step.state.userId = Arg(userId);
}

void OfferwallShowOffers()
{
    Transaction step;
    ShowOfferWall(step, {});
}

// The second argument has no effect.
void OfferwallShowOffersWithCurrency(const char* currencyId, int32_t)
{
    Transaction step;
    ShowOfferWall(step, Arg(currencyId));
}

void OfferwallGetPoints()
{
    Transaction step;
    if (Refused(step, "points"))
        step.Send("TapPointsLoadedError", "Error loading Tap Points");
    else
        AnswerPoints(step, "TapPointsLoaded");
}

void OfferwallSpendPoints(int32_t points)
{
    Transaction step;
    // The checks run in order: a negative amount fails before an armed failure is used, and the
    // balance changes only if both pass. From a balance of 30, spending 50 would give -20 and is
    // an error, while spending 20 leaves 10 and sends "10".
    if (points < 0 || Refused(step, "spend") || !AddPoints(step.state.balance, -int64_t{points}))
        step.Send("TapPointsSpendError", "Error spending Tap Points");
    else
        AnswerPoints(step, "TapPointsSpent");
}

void OfferwallAwardPoints(int32_t points)
{
    Transaction step;
    // An award that would pass 2147483647 is an error and leaves the balance alone. A negative
    // amount is refused, so an award cannot take points away.
    if (points < 0 || Refused(step, "award") || !AddPoints(step.state.balance, points))
        step.Send("TapPointsAwardError", "Error awarding Tap Points");
    else
        AnswerPoints(step, "TapPointsAwarded");
}

int32_t OfferwallQueryPoints()
{
    Transaction step;
    // This is the figure last answered, not the balance: points earned since then show only after
    // a get, spend or award succeeds.
    return step.state.currentPoints;
}

void OfferwallShowEarnedCurrencyAlert()
{
    Transaction step;
    foundation::SystemLog("offerwall: you earned %d points", step.state.lastEarned);
}

void OfferwallSetCurrencyMultiplier(float multiplier)
{
    Transaction step;
    step.state.currencyMultiplier = multiplier;
}

void OfferwallGetFullScreenAd()
{
    Transaction step;
    LoadFullScreenAd(step);
}

void OfferwallGetFullScreenAdWithCurrency(const char*)
{
    Transaction step;
    LoadFullScreenAd(step);
}

void OfferwallShowFullScreenAd()
{
    Transaction step;
    if (!step.state.fullScreenAdLoaded)
        return;
    // One load allows one showing; the next needs a new request.
    step.state.fullScreenAdLoaded = false;
    step.OpenView({offerwall::kFullScreenAdView, {}});
}

void OfferwallGetDisplayAd()
{
    Transaction step;
    LoadDisplayAd(step);
}

void OfferwallGetDisplayAdWithCurrency(const char*)
{
    Transaction step;
    LoadDisplayAd(step);
}

void OfferwallShowDisplayAd()
{
    Transaction step;
    // Showing does not use up the loaded ad, so it can be hidden and shown again without another
    // load.
    if (!step.state.displayAd.loaded)
        return;
    step.state.displayAd.shown = true;
    offerwall::detail::ShowDisplayAdView(step.state.displayAd);
}

void OfferwallHideDisplayAd()
{
    Transaction step;
    step.state.displayAd.shown = false;
    offerwall::detail::HideDisplayAdView();
}

void OfferwallSetDisplayAdFrame(const char* size)
{
    Transaction step;
    const std::string text = Arg(size);
    const size_t cross = text.find('x');
    double width = 0, height = 0;
    // Exactly one 'x' must part two valid numbers: "320x50" gives width 320 and height 50 and
    // moves the ad to 0,0. Text such as "320" or "1x2x3" leaves the frame as it was.
    if (cross != std::string::npos && text.find('x', cross + 1) == std::string::npos &&
        ParseDimension(text.substr(0, cross), width) && ParseDimension(text.substr(cross + 1), height))
    {
        step.state.displayAd.x = 0;
        step.state.displayAd.y = 0;
        step.state.displayAd.width = width;
        step.state.displayAd.height = height;
    }
    // The text is kept even when it did not parse, so it may not match the width and height.
    step.state.displayAd.size = text;
}

void OfferwallEnableDisplayAdAutoRefresh(int32_t enable)
{
    Transaction step;
    step.state.displayAd.autoRefresh = enable != 0;
}

void OfferwallMoveDisplayAd(int32_t x, int32_t y)
{
    Transaction step;
    // Changes the stored position only; a view already on screen moves at the next
    // OfferwallShowDisplayAd.
    step.state.displayAd.x = x;
    step.state.displayAd.y = y;
}

void OfferwallSetTransitionEffect(int32_t effect)
{
    Transaction step;
    step.state.transitionEffect = effect;
}

void OfferwallSendPurchaseEvent(const char* itemName, float price, int32_t quantity, const char* currencyCode)
{
    Transaction step;
    step.state.purchases.push_back({Arg(itemName), price, quantity, Arg(currencyCode)});
}

void OfferwallCreateEvent(const char* guid, const char* name, const char* parameter)
{
    Transaction step;
    offerwall::PlacementEvent event;
    event.name = Arg(name);
    event.parameter = Arg(parameter);
    // Reusing a guid replaces the whole event, including its content, open request and flags.
    step.state.events[Arg(guid)] = std::move(event);
}

void OfferwallSendEvent(const char* guid)
{
    Transaction step;
    const std::string key = Arg(guid);
    auto found = step.state.events.find(key);
    // An unknown guid gets no message at all, not even a failure.
    if (found == step.state.events.end())
        return;
    if (!step.state.connected)
        step.Send("SendEventFail", key);
    else if (!found->second.hasContent)
        step.Send("SendEventComplete", key);
    else
    {
        step.Send("SendEventCompleteWithContent", key);
        // The content is already here: it is ready at once.
        step.Send("ContentIsReady", key + ",1");
        // Opened after both messages, so the game hears of the content before the view appears.
        if (found->second.autoPresent)
            step.OpenView({offerwall::kOfferWallView, key});
    }
}

void OfferwallPresentEvent(const char* guid)
{
    Transaction step;
    const std::string key = Arg(guid);
    auto found = step.state.events.find(key);
    if (found == step.state.events.end() || !found->second.hasContent)
        return;
    // The content is spent by presenting it, so a second call does nothing until the event is
    // given content again.
    found->second.hasContent = false;
    step.OpenView({offerwall::kOfferWallView, key});
}

void OfferwallEnableEventAutoPresent(const char* guid, int32_t enable)
{
    Transaction step;
    // The flag belongs to an existing event; setting it before OfferwallCreateEvent has no effect.
    auto found = step.state.events.find(Arg(guid));
    if (found != step.state.events.end())
        found->second.autoPresent = enable != 0;
}

void OfferwallEnableEventPreload(const char* guid, int32_t enable)
{
    Transaction step;
    auto found = step.state.events.find(Arg(guid));
    if (found != step.state.events.end())
        found->second.preload = enable != 0;
}

void OfferwallEventRequestCompleted(const char* guid)
{
    Transaction step;
    auto found = step.state.events.find(Arg(guid));
    if (found == step.state.events.end() || !found->second.hasOpenRequest)
        return;
    // Closes the request, so a second answer, of either kind, is ignored until a new request comes
    // in.
    found->second.hasOpenRequest = false;
    foundation::SystemLog("Sending TJEventRequest completed");
}

void OfferwallEventRequestCancelled(const char* guid)
{
    Transaction step;
    auto found = step.state.events.find(Arg(guid));
    if (found == step.state.events.end() || !found->second.hasOpenRequest)
        return;
    // Ends the request just as completing it does; only the logged line differs.
    found->second.hasOpenRequest = false;
    foundation::SystemLog("Sending TJEventRequest cancelled");
}
}
