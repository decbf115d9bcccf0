#include "game/data/MessageFeed.h"

#include "game/data/GameLogger.h"
#include "game/data/LocalizationService.h"
#include "platform/brisol/ClassStatics.h"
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
constexpr float kRandomMessageSpan = 38.9999f;
constexpr char kEscapedLineBreak[] = "\\n";

GameLogger& Logger()
{
    static GameLogger logger("FeedEntry");
    return logger;
}

std::string Utf8(const Ref<brisol::String>& text)
{
    return text.IsNull() ? std::string() : text->ToUTF8();
}

Ref<brisol::String> TextUnder(const Ref<JsonObject>& dictionary, const char* key)
{
    Ref<brisol::Object> value = dictionary->get_Item(brisol::NewStringFromUTF8(key));
    return AsJsonString(value);
}
} // namespace

bool FeedEntry::Parse(const Ref<brisol::Object>& value, FeedEntry& entry)
{
    Ref<JsonObject> dictionary = AsJsonObject(value);
    if (dictionary.IsNull())
    {
        Logger().Warning("Feed entry unreadable: not a dictionary");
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
        Logger().Warning("Feed entry unreadable: " + Utf8(raised.GetException()->get_Message()));
        return false;
    }
    return true;
}

namespace MessageFeed
{
bool ComposeFromList(const Ref<JsonList>& list)
{
    if (list.IsNull() || list->get_Count() == 0)
    {
        ComposeRandomMessage();
        return false;
    }
    list->Reverse();
    std::string text = kOpening;
    for (int32_t index = 0; index < list->get_Count(); ++index)
    {
        FeedEntry entry;
        if (FeedEntry::Parse(list->get_Item(index), entry))
            text += Utf8(entry.First) + kSeparator + Utf8(entry.Second) + kTerminator;
    }
    s_Composed = text;
    return true;
}

void ComposeRandomMessage()
{
    const int32_t n = 1 + static_cast<int32_t>(OrvexEngine::Random::get_value() * kRandomMessageSpan);
    const std::string key = kRandomMessagePrefix + std::to_string(n);
    std::string message = Utf8(LocalizationService::GetOrCreate()->Get(brisol::NewStringFromUTF8(key.c_str())));
    for (size_t at = message.find(kEscapedLineBreak); at != std::string::npos;
         at = message.find(kEscapedLineBreak, at + sizeof kSeparator - 1))
        message.replace(at, sizeof kEscapedLineBreak - 1, kSeparator);
    s_Composed = std::string(kTerminator) + message + kTerminator;
}

const std::string& Composed()
{
    return *s_Composed;
}
} // namespace MessageFeed
} // namespace Game
