/*
 * Builds the one line of text that the message feed shows and keeps it in s_Composed. RequestFeed
 * makes a web request whose callback passes the reply to ReceiveReply, while ComposeFromList takes
 * a list directly; both go through Compose. When no entry can be used, they fall back to
 * ComposeRandomMessage, which takes a localised text. Composed hands out the latest result, which
 * is empty until one of these has run.
 */
#include "game/data/MessageFeed.h"

#include "game/data/GameConfig.h"
#include "game/data/GameLogger.h"
#include "game/data/JsonText.h"
#include "game/data/LocalizationService.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Format.h"
#include "platform/brisol/NumberParse.h"
#include "scriptapi/Random.h"

namespace Game
{
namespace
{
brisol::ClassStatic<std::string> s_Composed;

constexpr char kFirstKey[] = "first";
constexpr char kSecondKey[] = "second";
constexpr char kLinkKey[] = "link";
constexpr char kOpening[] = "[feed]";
constexpr char kSeparator[] = " - ";
constexpr char kTerminator[] = " *** ";
constexpr char kRandomMessagePrefix[] = "feed.message.";
// Just under 39, so that truncation gives 0 to 38 even for a random value of exactly 1.
constexpr float kRandomMessageSpan = 38.9999f;
// A backslash and the letter n, two characters as they stand in the language table, not a real
// line break.
constexpr char kEscapedLineBreak[] = "\\n";

constexpr char kStatusKey[] = "status";
constexpr char kFeedKey[] = "feed";
constexpr int32_t kStatusOk = 200;
constexpr char kFeedPath[] = "feed/messages";
constexpr char kEnabledSetting[] = "MessageFeedEnabled";

std::string Utf8(const Ref<brisol::String>& text)
{
    return text.IsNull() ? std::string() : text->ToUTF8();
}

GameLogger& EntryLogger()
{
    static GameLogger logger("FeedEntry");
    return logger;
}

// The composed entries after `opening`, the list reversed first; false and
// nothing composed when no entry reads.
bool Compose(const Ref<JsonList>& list, const char* opening)
{
    // Reverses the caller's own list, so composing the same list twice gives the entries in
    // alternating order.
    list->Reverse();
    std::string text = opening;
    bool composed = false;
    for (int32_t index = 0; index < list->get_Count(); ++index)
    {
        FeedEntry entry;
        if (!FeedEntry::Parse(list->get_Item(index), entry))
            continue;
        // With the opening [feed], the list (A, B), (C, D) becomes "[feed]C - D *** A - B *** ".
        // The link is not part of the text.
        text += Utf8(entry.First) + kSeparator + Utf8(entry.Second) + kTerminator;
        composed = true;
    }
    // Stored only when complete and not empty of entries, so a failed attempt leaves the previous
    // text in place.
    if (composed)
        s_Composed = text;
    return composed;
}

// The feed list of a reply of status 200 (null for another status); a
// dictionary without the list raises.
Ref<JsonList> FeedOf(const Ref<JsonObject>& reply)
{
    int32_t status = 0;
    Ref<brisol::Object> statusValue;
    reply->TryGetValue(brisol::NewStringFromUTF8(kStatusKey), statusValue);
    // The status goes through its text form, so the number 200 and the text "200" both pass. A
    // missing status counts as another status: it gives null and raises nothing.
    if (statusValue.IsNull() ||
        !brisol::TryParseInt32(
            brisol::NewStringFromUTF8(brisol::ObjectToText(statusValue.Get()).c_str()).Get(), status) ||
        status != kStatusOk)
        return nullptr;
    Ref<JsonList> feed = AsJsonList(reply->get_Item(brisol::NewStringFromUTF8(kFeedKey)));
    if (feed.IsNull())
        brisol::Raise<brisol::InvalidCastException>("The feed is no list");
    return feed;
}

// Raises when the key is missing; Parse catches that and rejects the entry.
Ref<brisol::String> TextUnder(const Ref<JsonObject>& dictionary, const char* key)
{
    Ref<brisol::Object> value = dictionary->get_Item(brisol::NewStringFromUTF8(key));
    return AsJsonString(value);
}
} // namespace

// All three keys are required. After a false result the entry may be partly filled and has to be
// discarded, as Compose does by using a new one for each element.
bool FeedEntry::Parse(const Ref<brisol::Object>& value, FeedEntry& entry)
{
    Ref<JsonObject> dictionary = AsJsonObject(value);
    if (dictionary.IsNull())
    {
        EntryLogger().Warning("Feed entry unreadable: not a dictionary");
        return false;
    }
    try
    {
        entry.First = TextUnder(dictionary, kFirstKey);
        entry.Second = TextUnder(dictionary, kSecondKey);
        entry.Link = TextUnder(dictionary, kLinkKey);
        entry.Used = false;
    }
    catch (const brisol::ScriptException& raised)
    {
        EntryLogger().Warning("Feed entry unreadable: " + Utf8(raised.GetException()->get_Message()));
        return false;
    }
    return true;
}

BRISOL_REGISTER(MessageFeed, "Bilm", "Game")
void MessageFeed::Bind(brisol::ClassBuilder<MessageFeed>& c)
{
    c.Method<&MessageFeed::ComposeRandomMessage>("ComposeRandomMessage");
    c.Method<&MessageFeed::RequestFeed>("RequestFeed");
    c.Method<&MessageFeed::IsEnabled>("IsEnabled");
}

GameLogger& MessageFeed::Logger()
{
    static GameLogger logger("Game.MessageFeed");
    return logger;
}

// The result tells whether the list supplied the text; a text is composed in either case.
bool MessageFeed::ComposeFromList(const Ref<JsonList>& list)
{
    if (list.IsNull() || list->get_Count() == 0 || !Compose(list, kOpening))
    {
        ComposeRandomMessage();
        return false;
    }
    return true;
}

void MessageFeed::ComposeRandomMessage()
{
    // A random value of 0 gives 1, 0.5 gives 20 and 1 gives 39, so the language table needs the
    // messages 1 to 39. For a missing one Get returns the key, which is then shown.
    const int32_t n = 1 + static_cast<int32_t>(OrvexEngine::Random::get_value() * kRandomMessageSpan);
    const std::string key = kRandomMessagePrefix + std::to_string(n);
    std::string message =
        Utf8(LocalizationService::GetOrCreate()->Get(brisol::NewStringFromUTF8(key.c_str())));
    // Each two-character mark is replaced by the three-character separator, and the search goes on
    // behind it. The minus 1 leaves out the closing zero that sizeof counts.
    for (size_t at = message.find(kEscapedLineBreak); at != std::string::npos;
         at = message.find(kEscapedLineBreak, at + sizeof kSeparator - 1))
        message.replace(at, sizeof kEscapedLineBreak - 1, kSeparator);
    s_Composed = std::string(kTerminator) + message + kTerminator;
}

// The transfer is not used. Script exceptions from reading the reply are caught and logged, so a
// malformed reply ends in a random message like a failed request; true means the text came from
// the reply.
bool MessageFeed::ReceiveReply(const Ref<brisol::Object>&, bool succeeded, const Ref<brisol::Object>& reply)
{
    if (succeeded)
    {
        try
        {
            if (reply.IsNull())
            {
                Logger().Warning("Feed reply missing");
                // Raised within the try block, so a missing reply takes the same way to the random
                // message as an unreadable one.
                brisol::RaiseNullReference("No reply");
            }
            const Ref<JsonObject> dictionary = AsJsonObject(reply);
            if (dictionary.IsNull())
                brisol::Raise<brisol::InvalidCastException>("The reply is no dictionary");
            const Ref<JsonList> feed = FeedOf(dictionary);
            // Here the text opens with the separator, not with the [feed] mark that
            // ComposeFromList uses. An empty feed goes on to the random message without a warning.
            if (!feed.IsNull() && feed->get_Count() > 0 && Compose(feed, kSeparator))
                return true;
        }
        catch (const brisol::ScriptException& raised)
        {
            Logger().Warning("Feed reply unreadable: " + Utf8(JsonText::Serialize(reply)) + " | " +
                             Utf8(raised.GetException()->get_Message()));
        }
    }
    ComposeRandomMessage();
    return false;
}

// The callback captures nothing and drops the result of ReceiveReply; the outcome is read through
// Composed.
Ref<WebRequest> MessageFeed::RequestFeed()
{
    return brisol::New<WebRequest>(brisol::NewStringFromUTF8(kFeedPath),
                                   WebRequestCallback([](const Ref<brisol::Object>& transfer, bool succeeded,
                                                         const Ref<brisol::Object>& reply)
                                                      { ReceiveReply(transfer, succeeded, reply); }));
}

bool MessageFeed::IsEnabled()
{
    Logger();
    return GameConfig::GetBool(kEnabledSetting, true);
}

// Refers to the live text, which the next composition changes; a caller that wants to keep it
// takes a copy.
const std::string& MessageFeed::Composed()
{
    return *s_Composed;
}
} // namespace Game
