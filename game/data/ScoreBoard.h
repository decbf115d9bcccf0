#pragma once

// ScoreBoard: the score entries of the local player and the player's
// friends on the two boards (A by best score, B by best run tally). A login
// fills them from the server profile; until then there are none, and the
// rankings answer none. Ranking a board stores the player's rank on it in
// the player record and, when the rank moved, leaves a notification mark
// (board A: id -1, kind 3 up or 4 down; board B: id -2, kind 5 or 6) for
// the menus' badges. The scene holds the one board, which registers itself
// as the service when it wakes.

#include "game/data/GameLogger.h"
#include "game/data/GameService.h"
#include "platform/brisol/List.h"
#include "platform/brisol/String.h"

#include <cstdint>
#include <memory>

namespace Game
{
class PlayerEntry : public brisol::Object
{
    BRISOL_CLASS(PlayerEntry, brisol::Object)

public:
    void ctor();

    brisol::Ref<brisol::String> name;
    int32_t scoreA = 0;
    int32_t scoreB = 0;
    int32_t rankA = 1;
    int32_t rankB = 1;
    bool isPlayer = false;
    // The id the friend-picture service keeps the entry's picture under.
    brisol::Ref<brisol::String> pictureId;
};

class ScoreBoard : public GameService
{
    BRISOL_CLASS(ScoreBoard, GameService)

public:
    using EntryList = brisol::List<brisol::Ref<PlayerEntry>>;

    static constexpr int32_t kBoardA = 1;
    static constexpr int32_t kMarkIdA = -1;
    static constexpr int32_t kMarkIdB = -2;
    static constexpr int32_t kMarkUpA = 3;
    static constexpr int32_t kMarkDownA = 4;
    static constexpr int32_t kMarkUpB = 5;
    static constexpr int32_t kMarkDownB = 6;

    void Awake();
    // Rebuilds the entries from the server profile: the player first (each
    // best the larger of the profile's and the record's), then the friends
    // when the player has a platform identity. Without a profile nothing
    // changes.
    void Fill();
    // Sorts the entries best first (ties keep their fill order), ranks all of
    // them and answers the first maximumCount; none while there are no
    // entries. With keepStoredRank the mark is refreshed but the stored rank
    // stays, so a later ranking still sees the move.
    brisol::Ref<EntryList> RankBoardA(int32_t maximumCount, bool keepStoredRank);
    brisol::Ref<EntryList> RankBoardB(int32_t maximumCount, bool keepStoredRank);

    // The player's stored rank: board 1 is A, any other number B.
    static int32_t GetStoredRank(int32_t board);
    // Ranks the list in its order and answers a new list of its first maximumCount.
    static brisol::Ref<EntryList> AssignRanks(const brisol::Ref<EntryList>& list, int32_t maximumCount, bool boardA);
    // The first entry of the list that is the player's; none when absent.
    static brisol::Ref<PlayerEntry> FindPlayerEntry(const brisol::Ref<EntryList>& list);

    brisol::Ref<EntryList> entries;
    static inline std::shared_ptr<GameLogger> logger;

private:
    brisol::Ref<EntryList> Rank(int32_t maximumCount, bool keepStoredRank, bool boardA);
    static bool MayShowFriends();
};
} // namespace Game
