/*
 * Builds one list of score entries and ranks it for either board. Fill takes the entries from the
 * server profile and the player record; Rank then sorts that same list in place, so its order is
 * that of the last ranking. Each ranking writes places into the entries, compares the player's
 * place with the one stored in the player record, and passes a move on to the badge store as a
 * mark. Fill has to find a profile once before a ranking gives a list.
 */
#include "game/data/ScoreBoard.h"

#include "game/common/ServerNames.h"
#include "game/data/ConfigModel.h"
#include "game/data/GameConfig.h"
#include "game/data/RemoteInitManager.h"
#include "game/data/SaveDataStore.h"
#include "game/data/ServiceRegistry.h"
#include "game/data/StateRecord.h"
#include "game/pluginbridges/gamecentre/GameCenterBinding.h"
#include "game/sdkclients/platformservices/PlatformServices.h"
#include "game/services/StateRegistry.h"

#include <algorithm>
#include <vector>

namespace Game
{
namespace
{
// Fill passes names and picture ids through here, so the entries it makes hold no null text.
brisol::Ref<brisol::String> TextOrEmpty(const brisol::Ref<brisol::String>& text)
{
    return text.IsNull() ? brisol::NewStringFromUTF8("") : text;
}

// Null both when there is no state registry and when the registry has no record; callers must
// check before reading scores or ranks.
brisol::Ref<StateRecord> PlayerRecord()
{
    const brisol::Ref<StateRegistry> state = StateRegistry::Instance();
    return state ? state->GetPlayerRecord() : nullptr;
}
} // namespace

BRISOL_REGISTER(PlayerEntry, "Bilm", "Game")
void PlayerEntry::Bind(brisol::ClassBuilder<PlayerEntry>& c)
{
    c.Flags(brisol::kClassSerializable);
    c.Field("name", &PlayerEntry::name);
    c.Field("scoreA", &PlayerEntry::scoreA);
    c.Field("scoreB", &PlayerEntry::scoreB);
    c.Field("rankA", &PlayerEntry::rankA);
    c.Field("rankB", &PlayerEntry::rankB);
    c.Field("isPlayer", &PlayerEntry::isPlayer);
    c.Field("pictureId", &PlayerEntry::pictureId);
}

// An entry reads rank 1 on both boards until a ranking has run, so a rank says nothing before
// that.
void PlayerEntry::ctor()
{
    rankA = 1;
    rankB = 1;
    pictureId = brisol::NewStringFromUTF8("");
}

BRISOL_REGISTER(ScoreBoard, "Bilm", "Game")
void ScoreBoard::Bind(brisol::ClassBuilder<ScoreBoard>& c)
{
    c.Field("entries", &ScoreBoard::entries, brisol::kFieldPrivate);
    c.Method<&ScoreBoard::Awake>("Awake");
    c.Method<&ScoreBoard::Fill>("Fill");
    c.Method<&ScoreBoard::RankBoardA>("RankBoardA");
    c.Method<&ScoreBoard::RankBoardB>("RankBoardB");
}

// Registers under the full class name, the name from which ServiceRegistry::Find builds its key. A
// board that wakes later replaces this one there, and also replaces the logger, which is static.
void ScoreBoard::Awake()
{
    logger = std::make_shared<GameLogger>(GetClass()->GetFullName());
    ServiceRegistry::Register(GetClass()->GetFullName(), brisol::Ref<brisol::Object>(this));
}

// One of the three conditions is enough: a platform user id, a signed-in Game Center player, or a
// non-empty app id override. Game Center is asked about the player only when it is available.
bool ScoreBoard::MayShowFriends()
{
    return PlatformServices::HasPlatformUserId() ||
           (GameCenterBinding::IsGameCenterAvailable() && GameCenterBinding::IsPlayerAuthenticated()) ||
           !GameConfig::GetString(kAppIdOverrideKey, "").empty();
}

void ScoreBoard::Fill()
{
    const brisol::Ref<RemoteInitManager> remote = RemoteInitManager::get_Instance();
    const brisol::Ref<ConfigModel> profile = remote ? remote->get_ServerProfile() : nullptr;
    // Leaving before the list is replaced keeps the entries of an earlier fill.
    if (profile.IsNull())
        return;
    const brisol::Ref<StateRecord> record = PlayerRecord();
    entries = brisol::New<EntryList>();
    auto player = brisol::New<PlayerEntry>();
    player->isPlayer = true;
    player->pictureId = TextOrEmpty(profile->PlatformPlayerId);
    player->name = TextOrEmpty(profile->AlternateId);
    // With 1200 in the profile and 1500 in the record the entry gets 1500; a missing record counts
    // as 0.
    player->scoreA = std::max(profile->BestScore, record ? record->BestScore : 0);
    player->scoreB = std::max(profile->BestRunTally, record ? record->BestRunTally : 0);
    // The player goes in ahead of the friends, and the sort is stable, so on equal scores the
    // player ranks above them. Being added before the friends check, the player is on the board
    // even when friends may not be shown.
    entries->Add(player);
    if (!MayShowFriends() || profile->DistanceMessages.IsNull())
        return;
    for (const brisol::Ref<DistanceMessageRecord>& friendRecord : *profile->DistanceMessages)
    {
        if (friendRecord.IsNull())
            continue;
        // isPlayer stays false here, which is how FindPlayerEntry tells friends from the player.
        auto entry = brisol::New<PlayerEntry>();
        entry->name = TextOrEmpty(friendRecord->AlternateId);
        entry->scoreA = friendRecord->BestScore;
        entry->scoreB = friendRecord->BestRunTally;
        entry->pictureId = TextOrEmpty(friendRecord->PlatformPlayerId);
        entries->Add(entry);
    }
}

// Answers -1 without a record. Rank treats the same value as "not ranked yet", so a caller cannot
// tell the two cases apart.
int32_t ScoreBoard::GetStoredRank(int32_t board)
{
    const brisol::Ref<StateRecord> record = PlayerRecord();
    if (record.IsNull())
        return -1;
    return board == kBoardA ? record->BoardRankA : record->BoardRankB;
}

// Ranks are written into the entries themselves, past the cut as well: five entries with a
// maximumCount of 3 get ranks 1 to 5, and the first three are returned. A null entry uses up its
// place, so with a null in second place the next entry gets rank 3. The other board's ranks stay
// as they are.
brisol::Ref<ScoreBoard::EntryList> ScoreBoard::AssignRanks(const brisol::Ref<EntryList>& list, int32_t maximumCount,
                                                           bool boardA)
{
    auto ranked = brisol::New<EntryList>();
    if (list.IsNull())
        return ranked;
    for (int32_t index = 0; index < list->get_Count(); ++index)
    {
        const brisol::Ref<PlayerEntry>& entry = list->get_Item(index);
        if (entry.IsNull())
            continue;
        (boardA ? entry->rankA : entry->rankB) = index + 1;
        if (index < maximumCount)
            ranked->Add(entry);
    }
    return ranked;
}

brisol::Ref<PlayerEntry> ScoreBoard::FindPlayerEntry(const brisol::Ref<EntryList>& list)
{
    if (list.IsNull())
        return nullptr;
    for (const brisol::Ref<PlayerEntry>& entry : *list)
    {
        if (entry && entry->isPlayer)
            return entry;
    }
    return nullptr;
}

brisol::Ref<ScoreBoard::EntryList> ScoreBoard::RankBoardA(int32_t maximumCount, bool keepStoredRank)
{
    return Rank(maximumCount, keepStoredRank, true);
}

brisol::Ref<ScoreBoard::EntryList> ScoreBoard::RankBoardB(int32_t maximumCount, bool keepStoredRank)
{
    return Rank(maximumCount, keepStoredRank, false);
}

// Shared body of both boards; boardA selects the score, the rank field, the stored rank and the
// marks, which must all belong to the same board.
brisol::Ref<ScoreBoard::EntryList> ScoreBoard::Rank(int32_t maximumCount, bool keepStoredRank, bool boardA)
{
    if (entries.IsNull())
        return nullptr;
    // Null entries go last, so that every real entry's rank is its place.
    std::vector<brisol::Ref<PlayerEntry>> sorted;
    for (const brisol::Ref<PlayerEntry>& entry : *entries)
        sorted.push_back(entry);
    // Two nulls compare as equal and a null never comes before an entry, which keeps the ordering
    // consistent, as std::stable_sort requires.
    std::stable_sort(sorted.begin(), sorted.end(), [boardA](const auto& a, const auto& b) {
        if (a.IsNull() || b.IsNull())
            return b.IsNull() && !a.IsNull();
        return boardA ? a->scoreA > b->scoreA : a->scoreB > b->scoreB;
    });
    entries->Clear();
    for (const brisol::Ref<PlayerEntry>& entry : sorted)
        entries->Add(entry);
    const brisol::Ref<EntryList> ranked = AssignRanks(entries, maximumCount, boardA);

    const brisol::Ref<StateRegistry> state = StateRegistry::Instance();
    const brisol::Ref<StateRecord> record = state ? state->GetPlayerRecord() : nullptr;
    // Without a record the ranking is still returned, but no rank is stored and no mark is left.
    if (record.IsNull())
    {
        if (logger)
            logger->Warning("No player record to keep the board's rank in");
        return ranked;
    }
    // The search covers the returned part only: a player placed below maximumCount leaves the
    // stored rank and the marks untouched.
    if (const brisol::Ref<PlayerEntry> player = FindPlayerEntry(ranked))
    {
        int32_t& stored = boardA ? record->BoardRankA : record->BoardRankB;
        const int32_t rank = boardA ? player->rankA : player->rankB;
        // The first ranking has nothing to compare with, so it stores the rank without a mark,
        // even with keepStoredRank.
        if (stored == -1)
            stored = rank;
        else if (stored != rank)
        {
            const int32_t up = boardA ? kMarkUpA : kMarkUpB;
            const int32_t down = boardA ? kMarkDownA : kMarkDownB;
            if (const brisol::Ref<SaveDataStore> marks = ServiceRegistry::Find<SaveDataStore>())
            {
                // Both directions are cleared first, so a board keeps one mark, for its latest
                // move. A smaller rank is better: stored 5 and now 2 leaves the up mark, stored 2
                // and now 5 the down mark.
                marks->RemoveMarksOfKind(up);
                marks->RemoveMarksOfKind(down);
                marks->AddMark(boardA ? kMarkIdA : kMarkIdB, stored < rank ? down : up);
            }
            if (!keepStoredRank)
                stored = rank;
        }
    }
    // Reached on every ranking that has a record, whether or not the rank moved, so each such call
    // costs a save.
    state->Save();
    return ranked;
}
} // namespace Game
