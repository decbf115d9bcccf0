/*
 * Converts one offer between a JSON object and typed fields. The constructor sets empty texts and
 * an empty list, then overwrites them with the members the record holds. ToDictionary writes the
 * same keys back, nested lines included, and ToJson serialises that result.
 */
#include "game/data/ShopOffer.h"

#include "game/common/GameNames.h"
#include "game/common/ServerNames.h"
#include "game/data/JsonText.h"
#include "game/data/JsonValue.h"
#include "game/data/RecordFields.h"
#include "platform/brisol/Format.h"

namespace Game
{
BRISOL_REGISTER(ShopOffer, "Bilm", "Game")
void ShopOffer::Bind(brisol::ClassBuilder<ShopOffer>& c)
{
    c.Field("TextA", &ShopOffer::TextA);
    c.Field("TextB", &ShopOffer::TextB);
    c.Field("NumberA", &ShopOffer::NumberA);
    c.Field("NumberB", &ShopOffer::NumberB);
    c.Field("Lines", &ShopOffer::Lines);
}

void ShopOffer::ctor(Ref<JsonObject> record)
{
    TextA = Key("");
    TextB = Key("");
    // Created before the null check, so an offer without a record still has a list to walk.
    Lines = brisol::New<LineList>();
    if (record.IsNull())
        return;
    Ref<brisol::Object> value;
    if (TryGetEntry(record, kOfferNumberKey, value))
        NumberA = JsonValue::ToInt(value);
    if (TryGetEntry(record, kOfferTitleKey, value))
        TextA = TextOf(value);
    if (TryGetEntry(record, kOfferSubtitleKey, value))
        TextB = TextOf(value);
    if (TryGetEntry(record, kEndDateKey, value))
    {
        Ref<brisol::String> text = TextOf(value);
        // An end date that is present but null raises here; only an absent one leaves Expiry at
        // its default.
        if (text.IsNull())
            brisol::RaiseNullReference();
        Expiry = brisol::DateTime::Parse(brisol::StringToUTF8(text.Get()));
    }
    // A null kind is passed over and Kind stays Upgrade. The value is turned to text first, so it
    // need not be a text itself.
    if (TryGetEntry(record, kOfferKindKey, value) && !value.IsNull())
        TryParseMemberName(brisol::ObjectToText(value.Get()), Kind);
    if (TryGetEntry(record, kOfferSecondNumberKey, value))
        NumberB = JsonValue::ToInt(value);
    if (TryGetEntry(record, kOfferLinesKey, value))
    {
        // A value that is no list is ignored, which leaves Lines empty.
        if (Ref<JsonList> lines = AsJsonList(value); !lines.IsNull())
        {
            for (int32_t index = 0; index < lines->get_Count(); ++index)
                Lines->Add(brisol::New<DownloadRecord>(AsJsonObject(lines->get_Item(index))));
        }
    }
}

Ref<JsonObject> ShopOffer::ToDictionary() const
{
    Ref<JsonObject> record = NewJsonObject();
    record->Add(Key(kOfferNumberKey), BoxedInt(NumberA));
    record->Add(Key(kOfferTitleKey), Ref<brisol::Object>(TextA.Get()));
    record->Add(Key(kOfferSubtitleKey), Ref<brisol::Object>(TextB.Get()));
    // Written with ToString and read back with Parse in the constructor, so the two must keep
    // agreeing on the date format.
    record->Add(Key(kEndDateKey), Ref<brisol::Object>(Key(Expiry.ToString().c_str()).Get()));
    record->Add(Key(kOfferKindKey), MemberName(Kind));
    record->Add(Key(kOfferSecondNumberKey), BoxedInt(NumberB));
    Ref<JsonList> lines = NewJsonList();
    // A null list is written as an empty one, so the lines member is present in every record.
    for (int32_t index = 0; !Lines.IsNull() && index < Lines->get_Count(); ++index)
        lines->Add(Ref<brisol::Object>(Lines->get_Item(index)->ToDictionary().Get()));
    record->Add(Key(kOfferLinesKey), Ref<brisol::Object>(lines.Get()));
    return record;
}

Ref<brisol::String> ShopOffer::ToJson() const
{
    return JsonText::Serialize(Ref<brisol::Object>(ToDictionary().Get()));
}
} // namespace Game
