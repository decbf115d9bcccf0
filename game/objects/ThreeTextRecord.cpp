/*
 * Loads and saves one small record through two parallel key tables: an index picks a dictionary
 * key and the field behind it, for reading in the constructor and for writing in ToDictionary.
 * ToJson serializes what ToDictionary builds, so both forms carry the same six entries.
 */
#include "game/objects/ThreeTextRecord.h"

#include "game/data/JsonText.h"
#include "game/data/RecordFields.h"

#include <string>

namespace Game
{
namespace
{
// The order is the mapping: "title" belongs to First, "subtitle" to Second, "detail" to Third.
// Reordering a table without the arrays below would swap fields silently.
constexpr const char* kTextKeys[] = {"title", "subtitle", "detail"};
constexpr const char* kNumberKeys[] = {"count", "minimum", "maximum"};
} // namespace

BRISOL_REGISTER(ThreeTextRecord, "Bilm", "Game")
void ThreeTextRecord::Bind(brisol::ClassBuilder<ThreeTextRecord>& c)
{
    c.Field("First", &ThreeTextRecord::First);
    c.Field("Second", &ThreeTextRecord::Second);
    c.Field("Third", &ThreeTextRecord::Third);
    c.Field("FirstNumber", &ThreeTextRecord::FirstNumber);
    c.Field("SecondNumber", &ThreeTextRecord::SecondNumber);
    c.Field("ThirdNumber", &ThreeTextRecord::ThirdNumber);
}

void ThreeTextRecord::ctor()
{
    // Only the texts are set here; the numbers keep their in-class defaults 1, 0 and 0.
    First = Second = Third = brisol::NewStringFromUTF8("");
}

void ThreeTextRecord::ctor(Ref<JsonObject> record)
{
    // Runs first so that a missing key leaves its default: with only "maximum" given as "20",
    // ThirdNumber becomes 20 and FirstNumber stays 1.
    ctor();
    Ref<brisol::String>* texts[] = {&First, &Second, &Third};
    int32_t* numbers[] = {&FirstNumber, &SecondNumber, &ThirdNumber};
    for (size_t i = 0; i < 3; ++i)
    {
        Ref<brisol::Object> value;
        if (TryGetEntry(record, kTextKeys[i], value))
            *texts[i] = TextOf(value);
        if (TryGetEntry(record, kNumberKeys[i], value))
            *numbers[i] = ParsedInt32Of(value);
    }
}

Ref<JsonObject> ThreeTextRecord::ToDictionary()
{
    Ref<JsonObject> record = NewJsonObject();
    const Ref<brisol::String> texts[] = {First, Second, Third};
    const int32_t numbers[] = {FirstNumber, SecondNumber, ThirdNumber};
    for (size_t i = 0; i < 3; ++i)
        record->set_Item(Key(kTextKeys[i]), texts[i]);
    for (size_t i = 0; i < 3; ++i)
        record->set_Item(Key(kNumberKeys[i]), brisol::NewStringFromUTF8(std::to_string(numbers[i]).c_str()));
    return record;
}

Ref<brisol::String> ThreeTextRecord::ToJson()
{
    return JsonText::Serialize(ToDictionary());
}

} // namespace Game
