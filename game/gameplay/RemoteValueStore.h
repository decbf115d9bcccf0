#pragma once

// RemoteValueStore: texts by key that the server holds for the signed-in
// platform user, from two replies. Every entry of either reply is kept; each
// one the second reply brings is announced by key. All its state is
// class-wide; the component itself holds nothing.

#include "game/data/WebRequest.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Delegate.h"
#include "platform/brisol/Event.h"
#include "scriptapi/MonoBehaviour.h"

#include <cstdint>
#include <map>
#include <string>

namespace Game
{
class ValueAddedHandler : public brisol::DelegateType<void, Ref<brisol::String>>
{
    BRISOL_CLASS(ValueAddedHandler, brisol::MulticastDelegate)
};

class RemoteValueStore : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(RemoteValueStore, OrvexEngine::MonoBehaviour)

public:
    // Settings naming where the two requests go; the user id follows them.
    static constexpr char kFirstAddressKey[] = "remoteValues.firstAddress";
    static constexpr char kFirstAddressDefault[] = "https://values.bilm.example/v1/shared?user=";
    static constexpr char kSecondAddressKey[] = "remoteValues.secondAddress";
    static constexpr char kSecondAddressDefault[] = "https://values.bilm.example/v1/player?user=";
    // The fields of one entry of a reply's list.
    static constexpr char kEntryKeyField[] = "key";
    static constexpr char kEntryValueField[] = "value";

    // The empty text for the empty key and for a key never received.
    static Ref<brisol::String> GetValue(Ref<brisol::String> key);
    static int32_t get_FirstReplyApplied() { return *firstReplyApplied; }
    static bool get_SecondReplyApplied() { return *secondReplyApplied; }

    // Both requests, only for a known platform user.
    static void Fetch();
    static void RequestFirst();
    static void RequestSecond();
    // The request RequestFirst / RequestSecond hands to the queue.
    static Ref<WebRequest> MakeFirstRequest();
    static Ref<WebRequest> MakeSecondRequest();
    // The user id as one query value: its UTF-8 bytes, all but the
    // unreserved ones (letters, digits, "-", ".", "_", "~") as %XX.
    static std::string EncodeQueryValue(const std::string& text);

    static bool OnFirstReply(bool success, Ref<brisol::Object> reply);
    static bool OnSecondReply(bool success, Ref<brisol::Object> reply);

    static void add_ValueAdded(Ref<ValueAddedHandler> handler) { ValueAdded.Add(handler); }
    static void remove_ValueAdded(Ref<ValueAddedHandler> handler) { ValueAdded.Remove(handler); }

    static inline brisol::StaticEvent<ValueAddedHandler> ValueAdded;
    static inline brisol::ClassStatic<std::map<std::string, std::string>> values;
    static inline brisol::ClassStatic<int32_t> firstReplyApplied{0};
    static inline brisol::ClassStatic<bool> secondReplyApplied{false};

private:
    // Calls `store` with the key and value texts of each usable entry.
    template <typename Store>
    static void ForEachEntry(bool success, const Ref<brisol::Object>& reply, Store store);
    static Ref<WebRequest> MakeRequest(const char* addressKey, const char* addressDefault,
                                       bool (*onReply)(bool, Ref<brisol::Object>));
};
} // namespace Game
