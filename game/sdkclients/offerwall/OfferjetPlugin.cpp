// The class binds its deprecated operations like the others (the binding
// templates expand where they are written, so this comes before any include).
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

#include "game/sdkclients/offerwall/OfferjetPlugin.h"

#include "game/sdkclients/ads/AdBridge.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Format.h"
#include "platform/brisol/Guid.h"
#include "platform/brisol/NumberParse.h"
#include "scriptapi/Debug.h"
#include "scriptapi/GameObject.h"

#include <string>
#include <vector>

namespace Game
{
namespace
{
using EventRegistry = brisol::Dictionary<Ref<brisol::String>, Ref<OfferjetEvent>>;

// The registry of placement events, keyed by GUID text. CreateEvent fills it, FindEvent reads it
// and GetEventCount counts it. The unary plus turns the lambda into a plain function pointer,
// which works only while the lambda captures nothing.
brisol::ClassStatic<Ref<EventRegistry>> s_Events(+[]() { return brisol::New<EventRegistry>(); });

// The ad bridge's editor test, which tests can set.
bool InEditor()
{
    // Asked again on each operation, so a value set by a test takes effect from the next call on.
    return AdBridge::InEditor();
}

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

// Puts the receiver's name in front of the quoted text, as in TapPointsSpent: "abc" is not a
// number, so the log tells which answer was unreadable.
void ReportBadNumber(const char* receiver, const Ref<brisol::String>& text)
{
    OrvexEngine::Debug::LogError(brisol::Format("{0}: \"{1}\" is not a number", receiver, text));
}

// A receiver's number; an error (and false) when the text is not one.
bool ParseNumber(const char* receiver, const Ref<brisol::String>& text, int32_t& value)
{
    // Callers may use the value only after a true result; the ones below drop the whole answer on
    // false.
    if (brisol::TryParseInt32(text.Get(), value))
        return true;
    ReportBadNumber(receiver, text);
    return false;
}

// Serves the lists whose handlers take no argument. A list without subscribers is passed over, so
// an answer nobody waits for has no effect.
template <typename Handler>
void RaiseNotice(brisol::StaticEvent<Handler>& list)
{
    if (list.HasHandlers())
        list.Invoke();
}

// The list is tested before the text, and && stops there: with no subscriber the text is neither
// parsed nor reported. With one, "25" invokes the list with 25, while "abc" logs an error under
// the receiver's name and invokes nothing.
void RaisePoints(brisol::StaticEvent<OfferjetPointsHandler>& list, const char* receiver,
                 const Ref<brisol::String>& text)
{
    int32_t points = 0;
    if (list.HasHandlers() && ParseNumber(receiver, text, points))
        list.Invoke(points);
}

// Follows the same order as RaisePoints, then casts the number without a range check: "0" arrives
// as OfferWall, "1" as FullScreenAd, and "7" as an OfferjetViewType of value 7 that has no name.
// Handlers therefore need a branch for unknown codes.
void RaiseView(brisol::StaticEvent<OfferjetViewHandler>& list, const char* receiver, const Ref<brisol::String>& text)
{
    int32_t view = 0;
    if (list.HasHandlers() && ParseNumber(receiver, text, view))
        list.Invoke(static_cast<OfferjetViewType>(view));
}

// The parts of an answer split at every ",".
std::vector<Ref<brisol::String>> SplitAtCommas(const Ref<brisol::String>& text)
{
    // The result holds one part more than the text has commas and is never empty: "a,,b" gives
    // "a", "" and "b", and an empty text gives a single empty part. Callers can index parts[0]
    // freely but must check the size before going further.
    std::vector<Ref<brisol::String>> parts;
    const std::string whole = brisol::StringToUTF8(text.Get());
    size_t start = 0;
    // The search works on UTF-8 bytes. That cannot cut a character in two, because the comma's
    // byte value never occurs inside a multi-byte sequence.
    for (size_t comma = whole.find(','); comma != std::string::npos; comma = whole.find(',', start))
    {
        parts.push_back(Text(whole.substr(start, comma - start).c_str()));
        start = comma + 1;
    }
    // Adds what follows the last comma. After a trailing comma, start equals the length, which
    // substr accepts and answers with an empty string.
    parts.push_back(Text(whole.substr(start).c_str()));
    return parts;
}

Ref<brisol::String> NewGuidText()
{
    return brisol::Guid::NewGuid().ToText();
}

// Common path of the placement-event receivers: looks the event up by GUID and runs the step on
// it. A null or unregistered GUID ends here silently, with no log entry. The step runs before the
// function returns, so a lambda may capture the receiver's locals by reference.
template <typename Step>
void WithEvent(const Ref<brisol::String>& guid, Step step)
{
    if (Ref<OfferjetEvent> event = OfferjetPlugin::FindEvent(guid))
        step(*event);
}
} // namespace

BRISOL_REGISTER(OfferjetNoticeHandler, "Bilm", "Game")
void OfferjetNoticeHandler::Bind(brisol::ClassBuilder<OfferjetNoticeHandler>&) {}

BRISOL_REGISTER(OfferjetPointsHandler, "Bilm", "Game")
void OfferjetPointsHandler::Bind(brisol::ClassBuilder<OfferjetPointsHandler>&) {}

BRISOL_REGISTER(OfferjetViewHandler, "Bilm", "Game")
void OfferjetViewHandler::Bind(brisol::ClassBuilder<OfferjetViewHandler>&) {}

// Binds the pair of functions that OFFERJET_CALLBACK_LIST generates in the header. Adjacent string
// literals join, so ConnectSucceeded is bound as "add_ConnectSucceeded" and
// "remove_ConnectSucceeded". The last statement has no semicolon; the place of use supplies it.
#define OFFERJET_BIND_LIST(Name)                                                                                \
    c.Method<&OfferjetPlugin::add_##Name>("add_" #Name);                                                        \
    c.Method<&OfferjetPlugin::remove_##Name>("remove_" #Name)
// The bound name is the C++ name turned into text, so renaming a method also changes the name it
// is reached by. An overloaded method cannot go through this macro, because its bare name does not
// select one function.
#define OFFERJET_BIND(Name) c.Method<&OfferjetPlugin::Name>(#Name)

BRISOL_REGISTER(OfferjetPlugin, "Bilm", "Game")
void OfferjetPlugin::Bind(brisol::ClassBuilder<OfferjetPlugin>& c)
{
    using brisol::String;
    OFFERJET_BIND_LIST(ConnectSucceeded);
    OFFERJET_BIND_LIST(ConnectFailed);
    OFFERJET_BIND_LIST(GetTapPointsSucceeded);
    OFFERJET_BIND_LIST(GetTapPointsFailed);
    OFFERJET_BIND_LIST(SpendTapPointsSucceeded);
    OFFERJET_BIND_LIST(SpendTapPointsFailed);
    OFFERJET_BIND_LIST(AwardTapPointsSucceeded);
    OFFERJET_BIND_LIST(AwardTapPointsFailed);
    OFFERJET_BIND_LIST(TapPointsEarned);
    OFFERJET_BIND_LIST(FullScreenAdSucceeded);
    OFFERJET_BIND_LIST(FullScreenAdFailed);
    OFFERJET_BIND_LIST(DisplayAdSucceeded);
    OFFERJET_BIND_LIST(DisplayAdFailed);
    OFFERJET_BIND_LIST(VideoAdStarted);
    OFFERJET_BIND_LIST(VideoAdFailed);
    OFFERJET_BIND_LIST(VideoAdCompleted);
    OFFERJET_BIND_LIST(ShowOffersFailed);
    OFFERJET_BIND_LIST(ViewShown);
    OFFERJET_BIND_LIST(ViewDismissed);

    // The receivers for the native plugin's answers start here. A new receiver needs an entry in
    // this block as well as its declaration.
    OFFERJET_BIND(OfferjetConnectSuccess);
    OFFERJET_BIND(OfferjetConnectFail);
    OFFERJET_BIND(TapPointsLoaded);
    OFFERJET_BIND(TapPointsLoadedError);
    OFFERJET_BIND(TapPointsSpent);
    OFFERJET_BIND(TapPointsSpendError);
    OFFERJET_BIND(TapPointsAwarded);
    OFFERJET_BIND(TapPointsAwardError);
    OFFERJET_BIND(CurrencyEarned);
    OFFERJET_BIND(FullScreenAdLoaded);
    OFFERJET_BIND(FullScreenAdError);
    OFFERJET_BIND(DisplayAdLoaded);
    OFFERJET_BIND(DisplayAdError);
    OFFERJET_BIND(VideoAdStart);
    OFFERJET_BIND(VideoAdError);
    OFFERJET_BIND(VideoAdComplete);
    OFFERJET_BIND(ShowOffersError);
    OFFERJET_BIND(ViewOpened);
    OFFERJET_BIND(ViewClosed);
    OFFERJET_BIND(SendEventCompleteWithContent);
    OFFERJET_BIND(SendEventComplete);
    OFFERJET_BIND(SendEventFail);
    OFFERJET_BIND(ContentIsReady);
    OFFERJET_BIND(ContentDidAppear);
    OFFERJET_BIND(ContentDidDisappear);
    OFFERJET_BIND(DidRequestAction);

    OFFERJET_BIND(SetCallbackHandlerName);
    // The three connect overloads share one bound name and differ only in their parameters. Each
    // cast picks the overload whose address is taken; without it the template argument would be
    // ambiguous.
    c.Method<static_cast<void (*)(Ref<String>, Ref<String>)>(&OfferjetPlugin::RequestOfferjetConnect)>(
        "RequestOfferjetConnect");
    c.Method<static_cast<void (*)(Ref<String>, Ref<String>, Ref<OfferjetTextMap>)>(
        &OfferjetPlugin::RequestOfferjetConnect)>("RequestOfferjetConnect");
    c.Method<static_cast<void (*)(Ref<String>, Ref<String>, Ref<OfferjetValueMap>)>(
        &OfferjetPlugin::RequestOfferjetConnect)>("RequestOfferjetConnect");
    OFFERJET_BIND(EnableLogging);
    OFFERJET_BIND(SendSegmentationParams);
    OFFERJET_BIND(ActionComplete);
    OFFERJET_BIND(SetUserID);
    OFFERJET_BIND(ShowOffers);
    OFFERJET_BIND(ShowOffersWithCurrencyID);
    OFFERJET_BIND(GetTapPoints);
    OFFERJET_BIND(SpendTapPoints);
    OFFERJET_BIND(AwardTapPoints);
    OFFERJET_BIND(QueryTapPoints);
    OFFERJET_BIND(ShowDefaultEarnedCurrencyAlert);
    OFFERJET_BIND(SetCurrencyMultiplier);
    OFFERJET_BIND(GetDisplayAd);
    OFFERJET_BIND(GetDisplayAdWithCurrencyID);
    OFFERJET_BIND(ShowDisplayAd);
    OFFERJET_BIND(HideDisplayAd);
    OFFERJET_BIND(SetDisplayAdContentSize);
    OFFERJET_BIND(SetDisplayAdSize);
    OFFERJET_BIND(EnableDisplayAdAutoRefresh);
    OFFERJET_BIND(MoveDisplayAd);
    OFFERJET_BIND(SetTransitionEffect);
    OFFERJET_BIND(GetFullScreenAd);
    OFFERJET_BIND(GetFullScreenAdWithCurrencyID);
    OFFERJET_BIND(ShowFullScreenAd);
    OFFERJET_BIND(SetVideoCacheCount);
    OFFERJET_BIND(SendIAPEvent);
    OFFERJET_BIND(CreateEvent);
    OFFERJET_BIND(SendEvent);
    OFFERJET_BIND(ShowEvent);
    OFFERJET_BIND(EnableEventAutoPresent);
    OFFERJET_BIND(EnableEventPreload);
    OFFERJET_BIND(EventRequestCompleted);
    OFFERJET_BIND(EventRequestCancelled);
}

#undef OFFERJET_BIND
#undef OFFERJET_BIND_LIST

void OfferjetPlugin::Awake()
{
    // The same text becomes the object's name and the registered target. If the two differed,
    // answers would be addressed to an object that does not carry that name.
    const Ref<brisol::String> name = Text(GetClass()->GetFullName().c_str());
    get_gameObject()->set_name(name);
    // Does nothing in the editor, where the rename and the persistence across scenes still take
    // place.
    SetCallbackHandlerName(name);
    OrvexEngine::Object::DontDestroyOnLoad(Ref<OrvexEngine::Object>(this));
}

// Like the other plain notices, this leaves the answer's text unread: the call itself is the
// message.
void OfferjetPlugin::OfferjetConnectSuccess(Ref<brisol::String>)
{
    RaiseNotice(ConnectSucceeded);
}

void OfferjetPlugin::OfferjetConnectFail(Ref<brisol::String>)
{
    RaiseNotice(ConnectFailed);
}

// The text is the point count as a decimal number. GetTapPoints returns nothing itself;
// subscribers of GetTapPointsSucceeded get the count from here.
void OfferjetPlugin::TapPointsLoaded(Ref<brisol::String> text)
{
    RaisePoints(GetTapPointsSucceeded, "TapPointsLoaded", text);
}

void OfferjetPlugin::TapPointsLoadedError(Ref<brisol::String>)
{
    RaiseNotice(GetTapPointsFailed);
}

void OfferjetPlugin::TapPointsSpent(Ref<brisol::String> text)
{
    RaisePoints(SpendTapPointsSucceeded, "TapPointsSpent", text);
}

void OfferjetPlugin::TapPointsSpendError(Ref<brisol::String>)
{
    RaiseNotice(SpendTapPointsFailed);
}

// Unlike the load and spend answers, this one passes no number on: AwardTapPointsSucceeded is a
// notice list, and the text is ignored.
void OfferjetPlugin::TapPointsAwarded(Ref<brisol::String>)
{
    RaiseNotice(AwardTapPointsSucceeded);
}

void OfferjetPlugin::TapPointsAwardError(Ref<brisol::String>)
{
    RaiseNotice(AwardTapPointsFailed);
}

// Needs a number like the other point answers, so an unreadable text is logged and TapPointsEarned
// is not raised.
void OfferjetPlugin::CurrencyEarned(Ref<brisol::String> text)
{
    RaisePoints(TapPointsEarned, "CurrencyEarned", text);
}

void OfferjetPlugin::FullScreenAdLoaded(Ref<brisol::String>)
{
    RaiseNotice(FullScreenAdSucceeded);
}

void OfferjetPlugin::FullScreenAdError(Ref<brisol::String>)
{
    RaiseNotice(FullScreenAdFailed);
}

void OfferjetPlugin::DisplayAdLoaded(Ref<brisol::String>)
{
    RaiseNotice(DisplayAdSucceeded);
}

void OfferjetPlugin::DisplayAdError(Ref<brisol::String>)
{
    RaiseNotice(DisplayAdFailed);
}

void OfferjetPlugin::VideoAdStart(Ref<brisol::String>)
{
    RaiseNotice(VideoAdStarted);
}

void OfferjetPlugin::VideoAdError(Ref<brisol::String>)
{
    RaiseNotice(VideoAdFailed);
}

void OfferjetPlugin::VideoAdComplete(Ref<brisol::String>)
{
    RaiseNotice(VideoAdCompleted);
}

void OfferjetPlugin::ShowOffersError(Ref<brisol::String>)
{
    RaiseNotice(ShowOffersFailed);
}

void OfferjetPlugin::ViewOpened(Ref<brisol::String> text)
{
    RaiseView(ViewShown, "ViewOpened", text);
}

void OfferjetPlugin::ViewClosed(Ref<brisol::String> text)
{
    RaiseView(ViewDismissed, "ViewClosed", text);
}

// Success comes through two receivers that differ only in the flag they hand to the event: true
// here, false in SendEventComplete. Each gets the bare GUID as its text.
void OfferjetPlugin::SendEventCompleteWithContent(Ref<brisol::String> guid)
{
    WithEvent(guid, [](OfferjetEvent& event) { event.TriggerSendEventSucceeded(true); });
}

void OfferjetPlugin::SendEventComplete(Ref<brisol::String> guid)
{
    WithEvent(guid, [](OfferjetEvent& event) { event.TriggerSendEventSucceeded(false); });
}

void OfferjetPlugin::SendEventFail(Ref<brisol::String> guid)
{
    // The answer carries only the GUID, so there is no error text to pass on. The event's listener
    // gets null as the error and must not count on a message.
    WithEvent(guid, [](OfferjetEvent& event) { event.TriggerSendEventFailed(nullptr); });
}

// Expects "guid,status". With "g,2" the event registered as g gets status 2. A text with fewer or
// more than two parts is dropped without a log entry, while a status that is not a number is
// logged before the answer is dropped.
void OfferjetPlugin::ContentIsReady(Ref<brisol::String> text)
{
    const std::vector<Ref<brisol::String>> parts = SplitAtCommas(text);
    if (parts.size() != 2)
        return;
    int32_t status = 0;
    if (!ParseNumber("ContentIsReady", parts[1], status))
        return;
    WithEvent(parts[0], [status](OfferjetEvent& event) { event.TriggerContentIsReady(status); });
}

void OfferjetPlugin::ContentDidAppear(Ref<brisol::String> guid)
{
    WithEvent(guid, [](OfferjetEvent& event) { event.TriggerContentDidAppear(); });
}

void OfferjetPlugin::ContentDidDisappear(Ref<brisol::String> guid)
{
    WithEvent(guid, [](OfferjetEvent& event) { event.TriggerContentDidDisappear(); });
}

// Expects "guid,type,identifier,quantity" and hands the last three to the event, which asks its
// listener to act. Parts after the fourth are ignored.
void OfferjetPlugin::DidRequestAction(Ref<brisol::String> text)
{
    const std::vector<Ref<brisol::String>> parts = SplitAtCommas(text);
    // Checked before the indexing below, which reads up to parts[3].
    if (parts.size() < 4)
    {
        OrvexEngine::Debug::LogError(brisol::Format("DidRequestAction: \"{0}\" has fewer than four parts", text));
        return;
    }
    int32_t type = 0;
    int32_t quantity = 0;
    // Here an unreadable number does not stop the request, unlike in ContentIsReady: it becomes 0
    // and nothing is logged. For "g,1,gem,x" the event gets type 1, identifier "gem" and quantity
    // 0. The explicit reset makes the result independent of what a failed parse leaves in the
    // variable.
    if (!brisol::TryParseInt32(parts[1].Get(), type))
        type = 0;
    if (!brisol::TryParseInt32(parts[3].Get(), quantity))
        quantity = 0;
    const Ref<brisol::String> identifier = parts[2];
    // Capturing by reference works because WithEvent calls the step at once and does not keep it.
    WithEvent(parts[0], [&](OfferjetEvent& event) { event.TriggerDidRequestAction(type, identifier, quantity); });
}

void OfferjetPlugin::SetCallbackHandlerName(Ref<brisol::String> name)
{
    if (!InEditor())
        OfferjetPluginBinding::SetCallbackHandlerName(name);
}

void OfferjetPlugin::RequestOfferjetConnect(Ref<brisol::String> appId, Ref<brisol::String> secretKey)
{
    if (!InEditor())
        OfferjetPluginBinding::RequestOfferjetConnect(appId, secretKey);
}

// Copies the text flags into a value map so that one binding overload serves both kinds of map.
// Null flags become an empty map, which sets no flags.
void OfferjetPlugin::RequestOfferjetConnect(Ref<brisol::String> appId, Ref<brisol::String> secretKey,
                                            Ref<OfferjetTextMap> flags)
{
    if (InEditor())
        return;
    const Ref<OfferjetValueMap> values = brisol::New<OfferjetValueMap>();
    if (!flags.IsNull())
    {
        // A null text stays a null value in the copy, and the binding then leaves that flag out.
        for (auto [key, value] : *flags)
            values->set_Item(key, Ref<brisol::Object>(value.Get()));
    }
    OfferjetPluginBinding::RequestOfferjetConnect(appId, secretKey, values);
}

void OfferjetPlugin::RequestOfferjetConnect(Ref<brisol::String> appId, Ref<brisol::String> secretKey,
                                            Ref<OfferjetValueMap> flags)
{
    if (!InEditor())
        OfferjetPluginBinding::RequestOfferjetConnect(appId, secretKey, flags);
}

void OfferjetPlugin::EnableLogging(bool enable)
{
    if (!InEditor())
        OfferjetPluginBinding::EnableLogging(enable);
}

// Works in two steps: the parameters are written into a native dictionary, then the plugin is told
// to send the dictionary of that name. Both steps must use the same name, and the writing has to
// come first.
void OfferjetPlugin::SendSegmentationParams(Ref<OfferjetValueMap> parameters)
{
    if (InEditor())
        return;
    const Ref<brisol::String> name = Text(OfferjetPluginBinding::kSegmentationDictionaryName);
    // With null parameters this writes nothing, yet the send below still goes out.
    OfferjetPluginBinding::SetKeyToValue(parameters, name);
    OfferjetPluginBinding::SendSegmentationParams(name);
}

void OfferjetPlugin::ActionComplete(Ref<brisol::String> actionId)
{
    if (!InEditor())
        OfferjetPluginBinding::ActionComplete(actionId);
}

void OfferjetPlugin::SetUserID(Ref<brisol::String> userId)
{
    if (!InEditor())
        OfferjetPluginBinding::SetUserID(userId);
}

void OfferjetPlugin::ShowOffers()
{
    if (!InEditor())
        OfferjetPluginBinding::ShowOffers();
}

void OfferjetPlugin::ShowOffersWithCurrencyID(Ref<brisol::String> currencyId, bool showCurrencySelector)
{
    if (!InEditor())
        OfferjetPluginBinding::ShowOffersWithCurrencyID(currencyId, showCurrencySelector);
}

void OfferjetPlugin::GetTapPoints()
{
    if (!InEditor())
        OfferjetPluginBinding::GetTapPoints();
}

void OfferjetPlugin::SpendTapPoints(int32_t points)
{
    if (!InEditor())
        OfferjetPluginBinding::SpendTapPoints(points);
}

void OfferjetPlugin::AwardTapPoints(int32_t points)
{
    if (!InEditor())
        OfferjetPluginBinding::AwardTapPoints(points);
}

int32_t OfferjetPlugin::QueryTapPoints()
{
    // The one operation here that returns a number straight from the plugin. The 0 given in the
    // editor cannot be told apart from a real count of 0.
    return InEditor() ? 0 : OfferjetPluginBinding::QueryTapPoints();
}

void OfferjetPlugin::ShowDefaultEarnedCurrencyAlert()
{
    if (!InEditor())
        OfferjetPluginBinding::ShowDefaultEarnedCurrencyAlert();
}

void OfferjetPlugin::SetCurrencyMultiplier(float multiplier)
{
    if (!InEditor())
        OfferjetPluginBinding::SetCurrencyMultiplier(multiplier);
}

void OfferjetPlugin::GetDisplayAd()
{
    if (!InEditor())
        OfferjetPluginBinding::GetDisplayAd();
}

void OfferjetPlugin::GetDisplayAdWithCurrencyID(Ref<brisol::String> currencyId)
{
    if (!InEditor())
        OfferjetPluginBinding::GetDisplayAdWithCurrencyID(currencyId);
}

void OfferjetPlugin::ShowDisplayAd()
{
    if (!InEditor())
        OfferjetPluginBinding::ShowDisplayAd();
}

void OfferjetPlugin::HideDisplayAd()
{
    if (!InEditor())
        OfferjetPluginBinding::HideDisplayAd();
}

// Hands the code on unchanged, so the editor test and the choice of size stand in one place.
void OfferjetPlugin::SetDisplayAdContentSize(int32_t sizeCode)
{
    SetDisplayAdSize(sizeCode);
}

void OfferjetPlugin::SetDisplayAdSize(int32_t sizeCode)
{
    // Tested first so that no text is made for a call that would go nowhere.
    if (InEditor())
        return;
    const char* size = sizeCode == 1 ? "640x100" : sizeCode == 2 ? "768x90" : "320x50";
    OfferjetPluginBinding::SetDisplayAdFrame(Text(size));
}

void OfferjetPlugin::EnableDisplayAdAutoRefresh(bool enable)
{
    if (!InEditor())
        OfferjetPluginBinding::EnableDisplayAdAutoRefresh(enable);
}

void OfferjetPlugin::MoveDisplayAd(int32_t x, int32_t y)
{
    if (!InEditor())
        OfferjetPluginBinding::MoveDisplayAd(x, y);
}

void OfferjetPlugin::SetTransitionEffect(int32_t effect)
{
    if (!InEditor())
        OfferjetPluginBinding::SetTransitionEffect(effect);
}

void OfferjetPlugin::GetFullScreenAd()
{
    if (!InEditor())
        OfferjetPluginBinding::GetFullScreenAd();
}

void OfferjetPlugin::GetFullScreenAdWithCurrencyID(Ref<brisol::String> currencyId)
{
    if (!InEditor())
        OfferjetPluginBinding::GetFullScreenAdWithCurrencyID(currencyId);
}

void OfferjetPlugin::ShowFullScreenAd()
{
    if (!InEditor())
        OfferjetPluginBinding::ShowFullScreenAd();
}

// Ignores the count on every platform, not just in the editor. The method stays callable because
// Bind still lists it.
void OfferjetPlugin::SetVideoCacheCount(int32_t) {}

void OfferjetPlugin::SendIAPEvent(Ref<brisol::String> name, float price, int32_t quantity,
                                  Ref<brisol::String> currencyCode)
{
    if (!InEditor())
        OfferjetPluginBinding::SendIAPEvent(name, price, quantity, currencyCode);
}

Ref<brisol::String> OfferjetPlugin::CreateEvent(Ref<OfferjetEvent> event, Ref<brisol::String> name,
                                                Ref<brisol::String> parameter)
{
    // Leaves before the registry is touched, so events made in the editor are neither registered
    // nor found by GUID.
    if (InEditor())
        return nullptr;
    Ref<brisol::String> guid = NewGuidText();
    // Setting an item under an existing key would replace the event stored there, and its answers
    // would reach the wrong object. A GUID already in use is therefore drawn again.
    while ((*s_Events)->ContainsKey(guid))
        guid = NewGuidText();
    (*s_Events)->set_Item(guid, event);
    // Called only after the event is in the registry: an answer that comes back during this call
    // already finds it, whereas in the opposite order WithEvent would drop it.
    OfferjetPluginBinding::CreateEventWithGuid(guid, name, parameter);
    return guid;
}

void OfferjetPlugin::SendEvent(Ref<brisol::String> guid)
{
    OfferjetPluginBinding::SendEventWithGuid(guid);
}

void OfferjetPlugin::ShowEvent(Ref<brisol::String> guid)
{
    if (!InEditor())
        OfferjetPluginBinding::PresentEventWithGuid(guid);
}

void OfferjetPlugin::EnableEventAutoPresent(Ref<brisol::String> guid, bool enable)
{
    if (!InEditor())
        OfferjetPluginBinding::EnableEventAutoPresent(guid, enable);
}

void OfferjetPlugin::EnableEventPreload(Ref<brisol::String> guid, bool enable)
{
    if (!InEditor())
        OfferjetPluginBinding::EnableEventPreload(guid, enable);
}

// Takes the GUID of the event, not one of the request, because the native side tracks the open
// request through its event. EventRequestCancelled works the same way.
void OfferjetPlugin::EventRequestCompleted(Ref<brisol::String> guid)
{
    if (!InEditor())
        OfferjetPluginBinding::EventRequestCompleted(guid);
}

void OfferjetPlugin::EventRequestCancelled(Ref<brisol::String> guid)
{
    if (!InEditor())
        OfferjetPluginBinding::EventRequestCancelled(guid);
}

// The result starts as null and is filled only by a successful lookup, so callers test it instead
// of catching an error. A null GUID, which is what an event made in the editor holds, skips the
// lookup.
Ref<OfferjetEvent> OfferjetPlugin::FindEvent(Ref<brisol::String> guid)
{
    Ref<OfferjetEvent> event;
    if (!guid.IsNull())
        (*s_Events)->TryGetValue(guid, event);
    return event;
}

// Counts the registrations made by CreateEvent; calls made in the editor add nothing to it.
int32_t OfferjetPlugin::GetEventCount()
{
    return (*s_Events)->get_Count();
}
} // namespace Game

// Gives the two known view codes their names. RaiseView does not consult this list, so a code
// missing here still reaches the handlers as a number.
BRISOL_REGISTER_ENUM(Game::OfferjetViewType, "Bilm", "Game", "OfferjetViewType")
{
    c.Value("OfferWall", Game::OfferjetViewType::OfferWall);
    c.Value("FullScreenAd", Game::OfferjetViewType::FullScreenAd);
}
