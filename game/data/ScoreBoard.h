#pragma once

// ScoreBoard: the score entries of the local player and the player's
// friends on the two boards (A by best score, B by best distance). The
// entries come from the server profile after a login; until a profile has
// filled them there are none, and the rankings answer none. The scene holds
// the one board, which registers itself as the service when it wakes.

#include "game/data/GameLogger.h"
#include "platform/brisol/List.h"
#include "platform/brisol/String.h"
#include "game/data/GameService.h"

#include <cstdint>
#include <memory>

namespace Game
{
class PlayerEntry : public brisol::Object
{
    BRISOL_CLASS(PlayerEntry, brisol::Object)

public:
    brisol::Ref<brisol::String> name;
    int32_t scoreA = 0;
    int32_t scoreB = 0;
    int32_t rankA = 1;
    int32_t rankB = 1;
    bool isPlayer = false;
    brisol::Ref<brisol::String> pictureId;
};

class ScoreBoard : public GameService
{
    BRISOL_CLASS(ScoreBoard, GameService)

public:
    using EntryList = brisol::List<brisol::Ref<PlayerEntry>>;

    void Awake();
    // The local player's entry takes the record's bests where they are
    // higher; nothing while there are no entries.
    void UpdateLocalEntry();
    // None while there are no entries.
    brisol::Ref<EntryList> RankBoardA(int32_t maximumCount, bool keepStoredRank);
    brisol::Ref<EntryList> RankBoardB(int32_t maximumCount, bool keepStoredRank);

    brisol::Ref<EntryList> entries;
    static inline std::shared_ptr<GameLogger> logger;
};
} // namespace Game
