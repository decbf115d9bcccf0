/*
 * Carries the offer-wall operations across to the native plugin's C functions, turning text into
 * UTF-8 pointers and booleans into 1 or 0. Maps cannot cross in one piece: their entries are
 * written one by one into native dictionaries that are known by name, and a later call makes use
 * of them. Filling a dictionary therefore has to come before the call that relies on it, as
 * connecting with flags shows. There is no editor test at this level; OfferjetPlugin makes it for
 * its callers before coming here.
 */
#include "game/sdkclients/offerwall/OfferjetPluginBinding.h"

#include "platform/brisol/Boxing.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/Format.h"
#include "platform/sdk/offerwall/OfferwallPlugin.h"

#include <optional>
#include <string>

namespace Game
{
namespace
{
// A text argument's UTF-8 copy, alive for the call; null stays null.
class NativeText
{
public:
    // Built as a temporary in the argument list of a native call, it lives until that full
    // statement ends, so several texts in one call stay valid together. A pointer stored in a
    // variable beyond the statement would dangle.
    explicit NativeText(const Ref<brisol::String>& text)
    {
        // The optional stays unset for null, which keeps a null reference apart from an empty
        // text: the first gives a null pointer, the second a pointer to "".
        if (!text.IsNull())
            m_Text = text->ToUTF8();
    }
    // The conversion is implicit so that a NativeText can stand directly where a C function takes
    // const char*. The pointer leads into this object's own copy.
    operator const char*() const { return m_Text ? m_Text->c_str() : nullptr; }

private:
    std::optional<std::string> m_Text;
};

// Gives the text form in which values enter a native dictionary: a boxed true becomes "true", and
// a number or a text goes through ObjectToText.
Ref<brisol::String> ValueText(brisol::Object* value)
{
    // Booleans as the plugin JSON codec writes them, not as "True"/"False".
    if (const bool* flag = brisol::Unbox<bool>(value))
        return brisol::NewStringFromUTF8(*flag ? "true" : "false");
    return brisol::NewStringFromUTF8(brisol::ObjectToText(value).c_str());
}

Ref<brisol::String> DictionaryName(const char* name)
{
    return brisol::NewStringFromUTF8(name);
}
} // namespace

BRISOL_REGISTER(OfferjetPluginBinding, "Bilm", "Game")
void OfferjetPluginBinding::Bind(brisol::ClassBuilder<OfferjetPluginBinding>& c)
{
    using brisol::String;
    c.Method<&OfferjetPluginBinding::SetCallbackHandlerName>("SetCallbackHandlerName");
    // The casts choose between the two connect overloads, which are bound under the same name.
    c.Method<static_cast<void (*)(Ref<String>, Ref<String>)>(&OfferjetPluginBinding::RequestOfferjetConnect)>(
        "RequestOfferjetConnect");
    c.Method<static_cast<void (*)(Ref<String>, Ref<String>, Ref<OfferjetValueMap>)>(
        &OfferjetPluginBinding::RequestOfferjetConnect)>("RequestOfferjetConnect");
    c.Method<&OfferjetPluginBinding::SetKeyToValue>("SetKeyToValue");
    c.Method<&OfferjetPluginBinding::NativeSetKeyToValue>("NativeSetKeyToValue");
    c.Method<&OfferjetPluginBinding::NativeSetKeyToDictionaryRefValue>("NativeSetKeyToDictionaryRefValue");
    c.Method<&OfferjetPluginBinding::EnableLogging>("EnableLogging");
    c.Method<&OfferjetPluginBinding::SendSegmentationParams>("SendSegmentationParams");
    c.Method<&OfferjetPluginBinding::ActionComplete>("ActionComplete");
    c.Method<&OfferjetPluginBinding::SetUserID>("SetUserID");
    c.Method<&OfferjetPluginBinding::ShowOffers>("ShowOffers");
    c.Method<&OfferjetPluginBinding::ShowOffersWithCurrencyID>("ShowOffersWithCurrencyID");
    c.Method<&OfferjetPluginBinding::GetTapPoints>("GetTapPoints");
    c.Method<&OfferjetPluginBinding::SpendTapPoints>("SpendTapPoints");
    c.Method<&OfferjetPluginBinding::AwardTapPoints>("AwardTapPoints");
    c.Method<&OfferjetPluginBinding::QueryTapPoints>("QueryTapPoints");
    c.Method<&OfferjetPluginBinding::ShowDefaultEarnedCurrencyAlert>("ShowDefaultEarnedCurrencyAlert");
    c.Method<&OfferjetPluginBinding::SetCurrencyMultiplier>("SetCurrencyMultiplier");
    c.Method<&OfferjetPluginBinding::GetFullScreenAd>("GetFullScreenAd");
    c.Method<&OfferjetPluginBinding::GetFullScreenAdWithCurrencyID>("GetFullScreenAdWithCurrencyID");
    c.Method<&OfferjetPluginBinding::ShowFullScreenAd>("ShowFullScreenAd");
    c.Method<&OfferjetPluginBinding::GetDisplayAd>("GetDisplayAd");
    c.Method<&OfferjetPluginBinding::GetDisplayAdWithCurrencyID>("GetDisplayAdWithCurrencyID");
    c.Method<&OfferjetPluginBinding::ShowDisplayAd>("ShowDisplayAd");
    c.Method<&OfferjetPluginBinding::HideDisplayAd>("HideDisplayAd");
    c.Method<&OfferjetPluginBinding::SetDisplayAdFrame>("SetDisplayAdFrame");
    c.Method<&OfferjetPluginBinding::EnableDisplayAdAutoRefresh>("EnableDisplayAdAutoRefresh");
    c.Method<&OfferjetPluginBinding::MoveDisplayAd>("MoveDisplayAd");
    c.Method<&OfferjetPluginBinding::SetTransitionEffect>("SetTransitionEffect");
    c.Method<&OfferjetPluginBinding::SendIAPEvent>("SendIAPEvent");
    c.Method<&OfferjetPluginBinding::CreateEventWithGuid>("CreateEventWithGuid");
    c.Method<&OfferjetPluginBinding::SendEventWithGuid>("SendEventWithGuid");
    c.Method<&OfferjetPluginBinding::PresentEventWithGuid>("PresentEventWithGuid");
    c.Method<&OfferjetPluginBinding::EnableEventAutoPresent>("EnableEventAutoPresent");
    c.Method<&OfferjetPluginBinding::EnableEventPreload>("EnableEventPreload");
    c.Method<&OfferjetPluginBinding::EventRequestCompleted>("EventRequestCompleted");
    c.Method<&OfferjetPluginBinding::EventRequestCancelled>("EventRequestCancelled");
}

void OfferjetPluginBinding::SetCallbackHandlerName(Ref<brisol::String> name)
{
    OfferwallSetCallbackHandlerName(NativeText(name));
}

void OfferjetPluginBinding::RequestOfferjetConnect(Ref<brisol::String> appId, Ref<brisol::String> secretKey)
{
    OfferwallRequestConnect(NativeText(appId), NativeText(secretKey));
}

// Writes the flags into the connect dictionary, then connects. For flags a = true and m = {x: 5},
// a is stored as "true", a native dictionary named "m" receives x as "5", and the connect
// dictionary's entry m refers to it. Null flags skip all of this and simply connect.
void OfferjetPluginBinding::RequestOfferjetConnect(Ref<brisol::String> appId, Ref<brisol::String> secretKey,
                                                   Ref<OfferjetValueMap> flags)
{
    if (!flags.IsNull())
    {
        const Ref<brisol::String> connectFlags = DictionaryName(kConnectFlagsDictionaryName);
        // Checked whole first: a refused flag leaves the dictionaries as they were.
        for (auto [key, value] : *flags)
        {
            // Of the generic classes only OfferjetValueMap is accepted as a value, so a nested
            // OfferjetTextMap raises the exception. This also keeps the connect call from being
            // made. Null values pass, since the next loop leaves them out.
            if (!value.IsNull() && value->GetClass()->IsGeneric() &&
                value->GetClass() != brisol::ClassOf<OfferjetValueMap>())
                brisol::Raise<brisol::InvalidOperationException>(
                    "A nested connect flag must be a map of text to value.");
        }
        for (auto [key, value] : *flags)
        {
            // A null flag is not written at all, not even as an empty text.
            if (value.IsNull())
                continue;
            if (value->GetClass() == brisol::ClassOf<OfferjetValueMap>())
            {
                // The cast is valid because the class was compared just above. The flag's key
                // serves as the nested dictionary's name.
                SetKeyToValue(Ref<OfferjetValueMap>(static_cast<OfferjetValueMap*>(value.Get())), key);
                // The key appears twice in different roles: first as the entry in the connect
                // dictionary, then as the name of the dictionary it refers to. The contents are
                // written before the reference is made.
                NativeSetKeyToDictionaryRefValue(key, key, connectFlags);
            }
            else
                NativeSetKeyToValue(key, ValueText(value.Get()), connectFlags);
        }
    }
    // The native connect call takes no flags argument, so the dictionaries have to be complete by
    // now.
    RequestOfferjetConnect(appId, secretKey);
}

// Writes a single level: a map found among the values is turned into text, not into a dictionary
// of its own. Null values for the whole map mean nothing is written.
void OfferjetPluginBinding::SetKeyToValue(Ref<OfferjetValueMap> values, Ref<brisol::String> dictionaryName)
{
    if (values.IsNull())
        return;
    for (auto [key, value] : *values)
        NativeSetKeyToValue(key, ValueText(value.Get()), dictionaryName);
}

void OfferjetPluginBinding::NativeSetKeyToValue(Ref<brisol::String> key, Ref<brisol::String> value,
                                                Ref<brisol::String> dictionaryName)
{
    OfferwallSetKeyToValue(NativeText(key), NativeText(value), NativeText(dictionaryName));
}

void OfferjetPluginBinding::NativeSetKeyToDictionaryRefValue(Ref<brisol::String> key,
                                                             Ref<brisol::String> referencedName,
                                                             Ref<brisol::String> dictionaryName)
{
    OfferwallSetKeyToDictionaryRef(NativeText(key), NativeText(referencedName), NativeText(dictionaryName));
}

void OfferjetPluginBinding::EnableLogging(bool enable)
{
    // The C interface takes an int for a switch, here and in the other calls with a boolean.
    OfferwallEnableLogging(enable ? 1 : 0);
}

void OfferjetPluginBinding::SendSegmentationParams(Ref<brisol::String> dictionaryName)
{
    OfferwallSendSegmentationParams(NativeText(dictionaryName));
}

void OfferjetPluginBinding::ActionComplete(Ref<brisol::String> actionId)
{
    OfferwallActionComplete(NativeText(actionId));
}

void OfferjetPluginBinding::SetUserID(Ref<brisol::String> userId)
{
    OfferwallSetUserId(NativeText(userId));
}

void OfferjetPluginBinding::ShowOffers()
{
    OfferwallShowOffers();
}

void OfferjetPluginBinding::ShowOffersWithCurrencyID(Ref<brisol::String> currencyId, bool showCurrencySelector)
{
    OfferwallShowOffersWithCurrency(NativeText(currencyId), showCurrencySelector ? 1 : 0);
}

void OfferjetPluginBinding::GetTapPoints()
{
    OfferwallGetPoints();
}

void OfferjetPluginBinding::SpendTapPoints(int32_t points)
{
    OfferwallSpendPoints(points);
}

void OfferjetPluginBinding::AwardTapPoints(int32_t points)
{
    OfferwallAwardPoints(points);
}

// Returns the plugin's number directly, while GetTapPoints returns nothing and its count arrives
// through a receiver of OfferjetPlugin.
int32_t OfferjetPluginBinding::QueryTapPoints()
{
    return OfferwallQueryPoints();
}

void OfferjetPluginBinding::ShowDefaultEarnedCurrencyAlert()
{
    OfferwallShowEarnedCurrencyAlert();
}

void OfferjetPluginBinding::SetCurrencyMultiplier(float multiplier)
{
    OfferwallSetCurrencyMultiplier(multiplier);
}

void OfferjetPluginBinding::GetFullScreenAd()
{
    OfferwallGetFullScreenAd();
}

void OfferjetPluginBinding::GetFullScreenAdWithCurrencyID(Ref<brisol::String> currencyId)
{
    OfferwallGetFullScreenAdWithCurrency(NativeText(currencyId));
}

void OfferjetPluginBinding::ShowFullScreenAd()
{
    OfferwallShowFullScreenAd();
}

void OfferjetPluginBinding::GetDisplayAd()
{
    OfferwallGetDisplayAd();
}

void OfferjetPluginBinding::GetDisplayAdWithCurrencyID(Ref<brisol::String> currencyId)
{
    OfferwallGetDisplayAdWithCurrency(NativeText(currencyId));
}

void OfferjetPluginBinding::ShowDisplayAd()
{
    OfferwallShowDisplayAd();
}

void OfferjetPluginBinding::HideDisplayAd()
{
    OfferwallHideDisplayAd();
}

// Takes the size as text in the form width x height, such as the "640x100" that
// OfferjetPlugin::SetDisplayAdSize chooses for code 1.
void OfferjetPluginBinding::SetDisplayAdFrame(Ref<brisol::String> size)
{
    OfferwallSetDisplayAdFrame(NativeText(size));
}

void OfferjetPluginBinding::EnableDisplayAdAutoRefresh(bool enable)
{
    OfferwallEnableDisplayAdAutoRefresh(enable ? 1 : 0);
}

void OfferjetPluginBinding::MoveDisplayAd(int32_t x, int32_t y)
{
    OfferwallMoveDisplayAd(x, y);
}

void OfferjetPluginBinding::SetTransitionEffect(int32_t effect)
{
    OfferwallSetTransitionEffect(effect);
}

void OfferjetPluginBinding::SendIAPEvent(Ref<brisol::String> name, float price, int32_t quantity,
                                         Ref<brisol::String> currencyCode)
{
    // Both text copies last until the native function has returned; price and quantity go through
    // unchanged.
    OfferwallSendPurchaseEvent(NativeText(name), price, quantity, NativeText(currencyCode));
}

// Gives the native event the GUID under which the game registered its own, and the later calls
// name the event by that GUID alone. A null parameter arrives as a null pointer, not as an empty
// text.
void OfferjetPluginBinding::CreateEventWithGuid(Ref<brisol::String> guid, Ref<brisol::String> name,
                                                Ref<brisol::String> parameter)
{
    OfferwallCreateEvent(NativeText(guid), NativeText(name), NativeText(parameter));
}

void OfferjetPluginBinding::SendEventWithGuid(Ref<brisol::String> guid)
{
    OfferwallSendEvent(NativeText(guid));
}

void OfferjetPluginBinding::PresentEventWithGuid(Ref<brisol::String> guid)
{
    OfferwallPresentEvent(NativeText(guid));
}

void OfferjetPluginBinding::EnableEventAutoPresent(Ref<brisol::String> guid, bool enable)
{
    OfferwallEnableEventAutoPresent(NativeText(guid), enable ? 1 : 0);
}

void OfferjetPluginBinding::EnableEventPreload(Ref<brisol::String> guid, bool enable)
{
    OfferwallEnableEventPreload(NativeText(guid), enable ? 1 : 0);
}

// Settles the action request the event has open; the GUID is the event's, as in the calls above.
void OfferjetPluginBinding::EventRequestCompleted(Ref<brisol::String> guid)
{
    OfferwallEventRequestCompleted(NativeText(guid));
}

void OfferjetPluginBinding::EventRequestCancelled(Ref<brisol::String> guid)
{
    OfferwallEventRequestCancelled(NativeText(guid));
}
} // namespace Game
