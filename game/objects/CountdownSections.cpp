/*
 * Keeps each numbered section as JSON text in the player preferences and turns it into
 * CountdownEntry objects on request. Store writes the text unparsed, so malformed text comes to
 * light only when Stored passes it to Read. Each call to Stored parses anew, so changes to the
 * returned list are not saved.
 */
#include "game/objects/CountdownSections.h"

#include "game/data/JsonText.h"
#include "game/data/JsonValue.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/TimeSpan.h"
#include "scriptapi/PlayerPrefs.h"

#include <cmath>

namespace Game
{
namespace
{
constexpr int64_t kUnixEpochTicks = 621355968000000000LL;
constexpr int64_t kLastTicks = brisol::DateTime::kMaxTicks;

Ref<brisol::String> Text(const std::string& text)
{
    return brisol::NewStringFromUTF8(text.data(), text.size());
}

// An absent member gives null, not an error.
Ref<brisol::Object> Member(const Ref<JsonObject>& entry, const char* name)
{
    Ref<brisol::Object> value;
    entry->TryGetValue(Text(name), value);
    return value;
}

// Seconds since 1970 as a UTC date, held inside the calendar.
brisol::DateTime EndOf(const Ref<brisol::Object>& value)
{
    double seconds = 0.0;
    // A value that is neither a whole number nor a usable double counts as 0 seconds, the start of
    // 1970, so the entry reads as long expired.
    if (const int64_t* whole = brisol::Unbox<int64_t>(value.Get()))
        seconds = static_cast<double>(*whole);
    else if (const double* number = brisol::Unbox<double>(value.Get()); number && !std::isnan(*number))
        seconds = *number;
    // Doubles of this size near 1970 lie 128 ticks apart, far finer than the seconds shown.
    const double ticks = static_cast<double>(kUnixEpochTicks) + seconds * double(brisol::TimeSpan::kTicksPerSecond);
    // Both bounds are tested before the cast, since converting a double outside the int64 range is
    // undefined; infinities are caught here too.
    if (ticks <= 0.0)
        return brisol::DateTime::FromTicks(0, brisol::DateTime::kUtc);
    if (ticks >= static_cast<double>(kLastTicks))
        return brisol::DateTime::FromTicks(kLastTicks, brisol::DateTime::kUtc);
    return brisol::DateTime::FromTicks(static_cast<int64_t>(ticks), brisol::DateTime::kUtc);
}
} // namespace

BRISOL_REGISTER(CountdownEntry, "Bilm", "Game")
void CountdownEntry::Bind(brisol::ClassBuilder<CountdownEntry>& c)
{
    c.Field("Title", &CountdownEntry::Title);
    c.Field("Count", &CountdownEntry::Count);
    c.Field("Items", &CountdownEntry::Items);
}

// Stored and Store both build their key here, so they agree: section 2 is the prefix followed by
// "2".
std::string CountdownSections::KeyOf(int32_t index)
{
    return kKeyPrefix + std::to_string(index);
}

Ref<CountdownSections::Section> CountdownSections::Stored(int32_t index)
{
    const Ref<brisol::String> text = OrvexEngine::PlayerPrefs::GetString(Text(KeyOf(index)), Text(""));
    return Read(text ? text->ToUTF8() : std::string());
}

void CountdownSections::Store(int32_t index, const std::string& text)
{
    OrvexEngine::PlayerPrefs::SetString(Text(KeyOf(index)), Text(text));
}

// Gives a list in every case, empty when the text cannot be read as a JSON list, so callers need
// not test for null.
Ref<CountdownSections::Section> CountdownSections::Read(const std::string& text)
{
    const Ref<Section> section = brisol::New<Section>();
    Ref<JsonList> list;
    try
    {
        list = AsJsonList(JsonText::Deserialize(Text(text).Get()));
    }
    catch (const brisol::ScriptException&)
    {
        // A damaged escape: the section is unreadable, so there is nothing to time.
    }
    if (!list)
        return section;
    for (int32_t i = 0; i < list->get_Count(); ++i)
    {
        const Ref<JsonObject> stored = AsJsonObject(list->get_Item(i));
        // Skipped elements close up: if the first is a bare number and the second an object, that
        // object becomes entry 0, the one the panel judges.
        if (!stored)
            continue;
        const Ref<CountdownEntry> entry = brisol::New<CountdownEntry>();
        entry->Title = AsJsonString(Member(stored, kTitleField));
        entry->EndTime = EndOf(Member(stored, kEndField));
        entry->Count = JsonValue::ToInt(Member(stored, kCountField));
        entry->Items = AsJsonList(Member(stored, kItemsField));
        // An entry without an item list gets an empty one, which IsTimed then counts as no items.
        if (!entry->Items)
            entry->Items = NewJsonList();
        section->Add(entry);
    }
    return section;
}
} // namespace Game
