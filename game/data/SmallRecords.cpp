/*
 * Reads eight result numbers from a JSON object and writes them back as an object or as text. Both
 * directions go through EachNumber, so a key and its field are paired in a single place.
 */
#include "game/data/SmallRecords.h"

#include "game/common/SaveNames.h"
#include "game/data/JsonText.h"
#include "game/data/RecordFields.h"

namespace Game
{
namespace
{
// The first four are the keys the player's own profile stores them under.
constexpr char kResultNumberEKey[] = "resultE";
constexpr char kResultNumberFKey[] = "resultF";
constexpr char kResultNumberGKey[] = "resultG";
constexpr char kResultNumberHKey[] = "resultH";
} // namespace

// Self is deduced as const for ToDictionary and as non-const for the constructor, which lets one
// list serve reading and writing. A number added to the record needs its line here, or it is
// neither loaded nor saved.
template <typename Self, typename Visit>
void ResultNumbersRecord::EachNumber(Self& self, Visit&& visit)
{
    visit(kRecordBestScoreKey, self.BestScore);
    visit(kRecordBestRunTallyKey, self.BestRunTally);
    visit(kRecordBestRunCoinsKey, self.BestRunCoins);
    visit(kRecordBestRunGemsKey, self.BestRunGems);
    visit(kResultNumberEKey, self.ResultNumberE);
    visit(kResultNumberFKey, self.ResultNumberF);
    visit(kResultNumberGKey, self.ResultNumberG);
    visit(kResultNumberHKey, self.ResultNumberH);
}

ResultNumbersRecord::ResultNumbersRecord(const Ref<JsonObject>& document)
{
    if (document.IsNull())
        return;
    // A key the document lacks leaves its field at the 0 of the member initialiser.
    EachNumber(*this,
               [&document](const char* key, int32_t& number)
               {
                   Ref<brisol::Object> value;
                   if (TryGetEntry(document, key, value))
                       number = WholeNumberByText(value);
               });
}

Ref<JsonObject> ResultNumbersRecord::ToDictionary() const
{
    Ref<JsonObject> dictionary = brisol::New<JsonObject>();
    EachNumber(*this, [&dictionary](const char* key, const int32_t& number)
               { dictionary->Add(Key(key), BoxedInt(number)); });
    return dictionary;
}

Ref<brisol::String> ResultNumbersRecord::ToJson() const
{
    return JsonText::Serialize(ToDictionary());
}
} // namespace Game
