/*
 * Turns a level's row in the level table into a reward kind, an amount, an icon name or a
 * translated sentence. Each call reads the table again through RowOf, which does the range check
 * for all of them. Describe works in two passes: the amount goes into the reward's words, then the
 * words go into the sentence.
 */
#include "game/hud/MissionLevelRewards.h"

#include "game/data/LevelTable.h"
#include "game/data/LocalizationService.h"
#include "game/hud/MissionPanelKeys.h"
#include "game/screens/ChallengeIcons.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/Format.h"

#include <string>

namespace Game
{
namespace
{
// The level is the row's index itself. The result is null while there is no table, and for a level
// below 0 or past the last row.
brisol::Ref<LevelRow> RowOf(int32_t level)
{
    const Ref<LevelTable::RowList>& rows = LevelTable::Rows();
    if (!rows || level < 0 || level >= rows->get_Count())
        return nullptr;
    return rows->get_Item(level);
}

// Gems have a separate text for exactly 1; an amount of 0 or 5 takes the plural. Null means the
// kind has no words, and Describe then fills in an empty string.
const char* WordsKey(int32_t kind, int32_t amount)
{
    switch (kind)
    {
    case LevelRewardTable::kCoins:
        return MissionPanelKeys::kCoinsKey;
    case LevelRewardTable::kGems:
        return amount == 1 ? MissionPanelKeys::kOneGemKey : MissionPanelKeys::kGemsKey;
    case LevelRewardTable::kNothing:
        return MissionPanelKeys::kNothingKey;
    case 3:
        return MissionPanelKeys::kHeadStartsKey;
    case 5:
        return MissionPanelKeys::kMysteryBoxesKey;
    case 6:
        return MissionPanelKeys::kBonusItemsKey;
    case 7:
        return MissionPanelKeys::kLongHeadStartsKey;
    default:
        return nullptr;
    }
}

std::string Localized(const char* key)
{
    return LocalizationService::GetOrCreate()->Get(brisol::NewStringFromUTF8(key))->ToUTF8();
}

// A translation with a broken placeholder shows as it is written.
template <typename... Arguments>
std::string Filled(const std::string& format, const Arguments&... arguments)
{
    try
    {
        return brisol::Format(format.c_str(), arguments...)->ToUTF8();
    }
    catch (const brisol::ScriptException&)
    {
        return format;
    }
}
} // namespace

int32_t LevelRewardTable::GetKind(int32_t level)
{
    const brisol::Ref<LevelRow> row = RowOf(level);
    return row ? static_cast<int32_t>(row->RewardKind) : 0;
}

int32_t LevelRewardTable::GetAmount(int32_t level)
{
    const brisol::Ref<LevelRow> row = RowOf(level);
    return row ? row->RewardAmount : 0;
}

brisol::Ref<brisol::String> LevelRewardTable::GetIcon(int32_t level)
{
    const int32_t kind = GetKind(level);
    // GetKind answers 0, which is also coins, for a level without a row, so the row is tested as
    // well; otherwise such a level would show the coin icon.
    const bool shown = RowOf(level) && kind >= kCoins && kind <= kNothing;
    return brisol::NewStringFromUTF8(shown ? ChallengeIcons::RewardIconName(kind) : "");
}

brisol::Ref<brisol::String> LevelRewardTable::Describe(int32_t level)
{
    const int32_t amount = GetAmount(level);
    const char* wordsKey = WordsKey(GetKind(level), amount);
    const std::string words = wordsKey ? Filled(Localized(wordsKey), amount) : std::string();
    // The level is widened before 1 is added, so the largest int32 cannot overflow. Level 4 gives
    // "5".
    const std::string next = std::to_string(static_cast<int64_t>(level) + 1);
    return brisol::NewStringFromUTF8(Filled(Localized(MissionPanelKeys::kRewardSentenceKey),
                                            brisol::NewStringFromUTF8(words.c_str()),
                                            brisol::NewStringFromUTF8(next.c_str()))
                                         .c_str());
}

// Slots do not follow the order of the kinds: 7 pays into slot 1 and 4 into slot 2, so the slot
// cannot be computed as the kind minus 3.
int32_t LevelRewardTable::ItemSlotOf(int32_t kind)
{
    switch (kind)
    {
    case 3:
        return 0;
    case 7:
        return 1;
    case 4:
        return 2;
    case 5:
        return 3;
    case 6:
        return 4;
    default:
        return -1;
    }
}
} // namespace Game
