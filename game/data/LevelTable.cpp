/*
 * Keeps the level rows in one shared list, fills it from a JSON text, picks an objective level
 * from it and writes it out again. Load fetches the resource and hands it to LoadFromText, which
 * unwraps the envelope and lets each LevelRow read its own dictionary. PickObjectiveLevel works on
 * the rows then in the list, so a load has to come first. Save goes the other way, from rows
 * through dictionaries to a digest envelope in a file.
 */
#include "game/data/LevelTable.h"

#include "game/common/GameNames.h"
#include "game/data/JsonText.h"
#include "game/data/RecordFields.h"
#include "game/data/ResourceText.h"
#include "game/data/SaveDigest.h"
#include "game/data/WholeFile.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/File.h"
#include "scriptapi/Application.h"

#include <string>

namespace Game
{
namespace
{
brisol::ClassStatic<Ref<LevelTable::RowList>> s_Rows(+[]() { return brisol::New<LevelTable::RowList>(); });

// Appends a single digit, so level has to stay within 0 to 9; both callers run from 1 to 7. Level
// 3 gives kLevelKey followed by "3".
std::string CountKey(int32_t level)
{
    return std::string(kLevelKey) + static_cast<char>('0' + level);
}
} // namespace

BRISOL_REGISTER(LevelRow, "Bilm", "Game")
void LevelRow::Bind(brisol::ClassBuilder<LevelRow>& c)
{
    c.Field("RewardKind", &LevelRow::RewardKind);
    c.Field("RewardAmount", &LevelRow::RewardAmount);
    c.Field("RewardText", &LevelRow::RewardText);
    c.Field("LevelValue", &LevelRow::LevelValue);
    c.Field("ExtraValue", &LevelRow::ExtraValue);
}

void LevelRow::ctor()
{
    Counts.fill(0);
    RewardKind = ChallengeReward::Coins;
    RewardAmount = 0;
    RewardText = Key("");
    LevelValue = 3;
    ExtraValue = 0;
}

// A missing key leaves its field as it was, so a new row keeps the values set by ctor, such as a
// LevelValue of 3.
void LevelRow::FromDictionary(const Ref<JsonObject>& record)
{
    Ref<brisol::Object> value;
    // Successive lookups share one value, so each result has to be read before the next call.
    const auto has = [&](const char* key) { return TryGetEntry(record, key, value); };
    if (has(kLevelValueKey))
        LevelValue = ParsedInt32Of(value);
    for (int32_t level = 1; level <= kObjectiveLevels; ++level)
    {
        if (has(CountKey(level).c_str()))
            Counts[level] = ParsedInt32Of(value);
    }
    if (has(kLevelExtraValueKey))
        ExtraValue = ParsedInt32Of(value);
    if (has(kRewardKindKey))
        ReadMember(value, RewardKind);
    if (has(kRewardAmountKey))
        RewardAmount = ParsedInt32Of(value);
    if (has(kRewardTextKey))
        RewardText = TextOf(value);
}

// Numbers are written as decimal texts because FromDictionary accepts nothing else. Entry 0 of
// Counts is left out.
Ref<JsonObject> LevelRow::ToDictionary() const
{
    Ref<JsonObject> record = NewJsonObject();
    record->Add(Key(kLevelValueKey), DecimalText(LevelValue));
    for (int32_t level = 1; level <= kObjectiveLevels; ++level)
        record->Add(Key(CountKey(level).c_str()), DecimalText(Counts[level]));
    record->Add(Key(kLevelExtraValueKey), DecimalText(ExtraValue));
    record->Add(Key(kRewardKindKey), MemberName(RewardKind));
    record->Add(Key(kRewardAmountKey), DecimalText(RewardAmount));
    record->Add(Key(kRewardTextKey), RewardText);
    return record;
}

Ref<brisol::String> LevelRow::ToJson() const
{
    return JsonText::Serialize(Ref<brisol::Object>(ToDictionary().Get()));
}

GameLogger& LevelTable::Logger()
{
    static GameLogger logger("LevelTable");
    return logger;
}

const Ref<LevelTable::RowList>& LevelTable::Rows()
{
    return *s_Rows;
}

bool LevelTable::Load()
{
    Rows()->Clear();
    Ref<brisol::String> text = LoadResourceText(kLevelTableName);
    return !text.IsNull() && LoadFromText(text);
}

bool LevelTable::LoadFromText(const Ref<brisol::String>& text)
{
    // Cleared in place, not replaced, so a list obtained earlier from Rows() shows the new rows
    // too.
    Rows()->Clear();
    Ref<JsonObject> envelope = AsJsonObject(JsonText::Deserialize(text.Get()));
    if (envelope.IsNull())
        return false;
    Ref<brisol::Object> data;
    TryGetEntry(envelope, kDigestDataKey, data);
    Ref<JsonList> rows = AsJsonList(data);
    if (rows.IsNull())
        return false;
    for (int32_t index = 0; index < rows->get_Count(); ++index)
    {
        Ref<JsonObject> record = AsJsonObject(rows->get_Item(index));
        // Raises instead of skipping the entry; the rows added before it stay in the list.
        if (record.IsNull())
            brisol::RaiseNullReferenceOnAccess();
        Ref<LevelRow> row = brisol::New<LevelRow>();
        row->FromDictionary(record);
        Rows()->Add(row);
    }
    return true;
}

int32_t LevelTable::PickObjectiveLevel(int32_t n, int32_t t)
{
    // Row n + 1 has to exist even for t 0, which reads row n: with 10 rows, n 8 is the last that
    // gets an answer.
    if (n + 1 >= Rows()->get_Count())
        return -999;
    const Ref<LevelRow> row = Rows()->get_Item(t == 0 ? n : n + 1);
    const int32_t threshold = t == 0 ? 3 : t;
    int32_t sum = 0;
    // Counts of 1, 1, 2 with threshold 3 give the sums 1, 2, 4, so the answer is level 3.
    for (int32_t level = 1; level <= LevelRow::kObjectiveLevels; ++level)
    {
        sum += row->Counts[level];
        if (sum >= threshold)
            return level;
    }
    return 0;
}

void LevelTable::Save()
{
    const std::string separator(1, static_cast<char>(brisol::Path::get_DirectorySeparatorChar()));
    const std::string path = brisol::StringToUTF8(OrvexEngine::Application::get_dataPath().Get()) +
                             separator + kTableWriteFolder + separator + kLevelTableFile;
    Ref<JsonList> rows = NewJsonList();
    for (int32_t index = 0; index < Rows()->get_Count(); ++index)
        rows->Add(Rows()->get_Item(index)->ToDictionary());
    std::string error;
    // A failed write is only logged; the rows in memory are unaffected.
    if (!WriteWholeFile(path, JsonCodec::SerializeUTF8(Ref<brisol::Object>(SaveDigest::Wrap(rows).Get())),
                        &error))
        Logger().Warning("Level table not written: " + error);
}
} // namespace Game
