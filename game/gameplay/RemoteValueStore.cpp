/*
 * Asks two addresses for the platform user's texts and merges the replies into one map. Fetch
 * queues both requests, each built by MakeRequest from a configured address and the encoded user
 * id. A reply comes back to its own handler, which lets ForEachEntry pick out the usable entries
 * and stores them. Both handlers write the same map, so for a key that is in both replies the
 * entry handled last stays. GetValue reads that map at any time, before or after the replies.
 */
#include "game/gameplay/RemoteValueStore.h"

#include "game/common/GameNames.h"
#include "game/data/GameConfig.h"
#include "game/data/JsonTree.h"
#include "game/data/WebRequestQueue.h"
#include "game/sdkclients/platformservices/PlatformServices.h"
#include "platform/brisol/Format.h"

#include <cstdio>

namespace Game
{
namespace
{
// Compares with fixed ASCII ranges, so the answer does not depend on the C locale and no byte from
// 0x80 up passes.
bool IsUnreserved(unsigned char byte)
{
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
           byte == '-' || byte == '.' || byte == '_' || byte == '~';
}
} // namespace

BRISOL_REGISTER(ValueAddedHandler, "Bilm", "Game")
void ValueAddedHandler::Bind(brisol::ClassBuilder<ValueAddedHandler>&) {}

BRISOL_REGISTER(RemoteValueStore, "Bilm", "Game")
void RemoteValueStore::Bind(brisol::ClassBuilder<RemoteValueStore>& c)
{
    c.Method<&RemoteValueStore::GetValue>("GetValue");
    c.Method<&RemoteValueStore::get_FirstReplyApplied>("get_FirstReplyApplied");
    c.Method<&RemoteValueStore::get_SecondReplyApplied>("get_SecondReplyApplied");
    c.Method<&RemoteValueStore::Fetch>("Fetch");
    c.Method<&RemoteValueStore::RequestFirst>("RequestFirst");
    c.Method<&RemoteValueStore::RequestSecond>("RequestSecond");
    c.Method<&RemoteValueStore::OnFirstReply>("OnFirstReply");
    c.Method<&RemoteValueStore::OnSecondReply>("OnSecondReply");
    c.Method<&RemoteValueStore::add_ValueAdded>("add_ValueAdded");
    c.Method<&RemoteValueStore::remove_ValueAdded>("remove_ValueAdded");
}

Ref<brisol::String> RemoteValueStore::GetValue(Ref<brisol::String> key)
{
    if (!key || key->GetLength() == 0)
        return brisol::NewStringFromUTF8("");
    // Looked up with find, as operator[] would add an empty entry for each unknown key that is
    // asked for.
    const auto found = values->find(key->ToUTF8());
    if (found == values->end())
        return brisol::NewStringFromUTF8("");
    // Whole, by length: a reply's text may hold NUL characters.
    return brisol::NewStringFromUTF8(found->second.data(), found->second.size());
}

void RemoteValueStore::Fetch()
{
    // Without a user id both addresses would end in an empty user value. RequestFirst and
    // RequestSecond do not test this themselves.
    if (!PlatformServices::HasPlatformUserId())
        return;
    RequestFirst();
    RequestSecond();
}

void RemoteValueStore::RequestFirst()
{
    WebRequestQueue::Send(MakeFirstRequest());
}

void RemoteValueStore::RequestSecond()
{
    WebRequestQueue::Send(MakeSecondRequest());
}

Ref<WebRequest> RemoteValueStore::MakeFirstRequest()
{
    return MakeRequest(kFirstAddressKey, kFirstAddressDefault, &RemoteValueStore::OnFirstReply);
}

Ref<WebRequest> RemoteValueStore::MakeSecondRequest()
{
    return MakeRequest(kSecondAddressKey, kSecondAddressDefault, &RemoteValueStore::OnSecondReply);
}

Ref<WebRequest> RemoteValueStore::MakeRequest(const char* addressKey, const char* addressDefault,
                                              bool (*onReply)(bool, Ref<brisol::Object>))
{
    // An id with "&", "#" or a space would otherwise end the query or the
    // address early, and non-ASCII letters are no valid address at all.
    const std::string address =
        GameConfig::GetString(addressKey, addressDefault) + EncodeQueryValue(PlatformServices::GetPlatformUserId());
    // The lambda holds just a pointer to a static method, so no component has to outlive the
    // request.
    return brisol::New<WebRequest>(brisol::NewStringFromUTF8(address.data(), address.size()), true,
                                   [onReply](const Ref<brisol::Object>&, bool succeeded, const Ref<brisol::Object>& reply)
                                   { onReply(succeeded, reply); });
}

// Works byte by byte: "a b" becomes "a%20b", and a letter of two UTF-8 bytes, C3 A9, becomes
// "%C3%A9".
std::string RemoteValueStore::EncodeQueryValue(const std::string& text)
{
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text)
    {
        // Where char is signed, C3 would reach the format as a negative number and print as
        // FFFFFFC3.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (IsUnreserved(byte))
        {
            encoded.push_back(c);
            continue;
        }
        // Room for "%", two hex digits and the closing NUL.
        char escaped[4];
        std::snprintf(escaped, sizeof(escaped), "%%%02X", byte);
        encoded += escaped;
    }
    return encoded;
}

// A failed reply, or one without a list under the data key, stores nothing and leaves earlier
// values in place. An unusable entry is skipped alone; those after it are still stored.
template <typename Store>
void RemoteValueStore::ForEachEntry(bool success, const Ref<brisol::Object>& reply, Store store)
{
    const Ref<JsonObject> envelope = AsJsonObject(reply);
    if (!success || !envelope)
        return;
    Ref<brisol::Object> data;
    if (!envelope->TryGetValue(brisol::NewStringFromUTF8(kDigestDataKey), data))
        return;
    const Ref<JsonList> list = AsJsonList(data);
    if (!list)
        return;
    const Ref<brisol::String> keyField = brisol::NewStringFromUTF8(kEntryKeyField);
    const Ref<brisol::String> valueField = brisol::NewStringFromUTF8(kEntryValueField);
    // By index, counted again each time: a listener may change the list
    // while it is walked.
    for (int32_t i = 0; i < list->get_Count(); ++i)
    {
        const Ref<JsonObject> entry = AsJsonObject(list->get_Item(i));
        Ref<brisol::Object> key;
        Ref<brisol::Object> value;
        if (!entry || !entry->TryGetValue(keyField, key) || !entry->TryGetValue(valueField, value))
            continue;
        store(brisol::ObjectToText(key.Get()), brisol::ObjectToText(value.Get()));
    }
}

bool RemoteValueStore::OnFirstReply(bool success, Ref<brisol::Object> reply)
{
    // The flag is set per stored entry, so a successful reply with an empty list leaves it at 0.
    ForEachEntry(success, reply, [](const std::string& key, const std::string& value) {
        *firstReplyApplied = 1;
        (*values)[key] = value;
    });
    return true;
}

bool RemoteValueStore::OnSecondReply(bool success, Ref<brisol::Object> reply)
{
    // The value is stored before the event goes out, so a listener that calls GetValue for the
    // announced key finds the new text. A key that is twice in the reply is announced twice.
    ForEachEntry(success, reply, [](const std::string& key, const std::string& value) {
        (*values)[key] = value;
        *secondReplyApplied = true;
        if (ValueAdded.HasHandlers())
            ValueAdded.Invoke(brisol::NewStringFromUTF8(key.data(), key.size()));
    });
    return true;
}
} // namespace Game
