/*
 * Registers the key/value entry and its list with the class system, and holds the entry's
 * constructor and the list's log text. The fields are registered as private beside their public
 * accessors, although C++ code reaches them directly.
 */
#include "game/sdkclients/measurement/EventParam.h"

#include <string>

namespace Game
{
using brisol::Ref;

namespace
{
constexpr char kKeysOpening[] = "keys: ";
constexpr char kKeyPrefix[] = "[";
constexpr char kKeySuffix[] = "]";
constexpr char kKeySeparator[] = ", ";
} // namespace

BRISOL_REGISTER(EventParam, "Bilm", "Game")
void EventParam::Bind(brisol::ClassBuilder<EventParam>& c)
{
    c.Field("key", &EventParam::key, brisol::kFieldPrivate);
    c.Field("value", &EventParam::value, brisol::kFieldPrivate);
    c.Field("retryCount", &EventParam::retryCount, brisol::kFieldPrivate);
    c.Field("inFlight", &EventParam::inFlight, brisol::kFieldPrivate);
    c.Method<&EventParam::ctor>(".ctor");
    c.Method<&EventParam::get_Key>("get_Key");
    c.Method<&EventParam::set_Key>("set_Key");
    c.Method<&EventParam::get_Value>("get_Value");
    c.Method<&EventParam::set_Value>("set_Value");
    c.Method<&EventParam::get_RetryCount>("get_RetryCount");
    c.Method<&EventParam::set_RetryCount>("set_RetryCount");
    c.Method<&EventParam::get_InFlight>("get_InFlight");
    c.Method<&EventParam::set_InFlight>("set_InFlight");
}

BRISOL_REGISTER(EventParamList, "Bilm", "Game")
void EventParamList::Bind(brisol::ClassBuilder<EventParamList>& c)
{
    c.Interface(brisol::IList::StaticClass());
    BindMembers(c);
    c.Method<&EventParamList::KeysToString>("KeysToString");
}

// The in-flight mark is not a parameter: a new entry starts unmarked, so entries rebuilt from a
// file need theirs set again.
void EventParam::ctor(Ref<brisol::String> keyText, Ref<brisol::String> valueText, int32_t retries)
{
    key = std::move(keyText);
    value = std::move(valueText);
    retryCount = retries;
}

// Values are left out, so a log line shows only which keys were involved. An empty list gives the
// opening alone.
Ref<brisol::String> EventParamList::KeysToString()
{
    std::string text = kKeysOpening;
    for (int32_t index = 0; index < get_Count(); ++index)
    {
        if (index > 0)
            text += kKeySeparator;
        const Ref<EventParam> entry = get_Item(index);
        // A null entry is written as empty brackets, which keeps the number of brackets equal to
        // the list's count: a, null, b gives "keys: [a], [], [b]".
        text += kKeyPrefix + (entry.IsNull() ? std::string() : brisol::StringToUTF8(entry->key.Get())) + kKeySuffix;
    }
    return brisol::NewStringFromUTF8(text.data(), text.size());
}
} // namespace Game
