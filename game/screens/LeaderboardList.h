#pragma once

// LeaderboardList: one board's scrolling list of player rows under its grid
// child, rebuilt whole from the ranked entries it is given. A player ranked
// below fifth also shows in the pinned own row beneath the list, which the
// list's own-row layout moves in and out. The player's row, and the pinned
// row while it shows, carry an arrow when the rank moved.

#include "game/data/GameLogger.h"
#include "game/data/ScoreBoard.h"
#include "platform/brisol/List.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"

#include <memory>
#include <string>

namespace Game
{
class BoardListLayout;
class PlayerEntryView;

class LeaderboardList : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(LeaderboardList, OrvexEngine::MonoBehaviour)

public:
    using RowList = brisol::List<brisol::Ref<PlayerEntryView>>;

    static constexpr char kRowPath[] = "ui/rows/PlayerEntryRow";
    static constexpr char kGridChild[] = "Grid";
    static constexpr char kRowPrefix[] = "Row";

    void ctor();
    void Awake();
    void Populate(brisol::Ref<ScoreBoard::EntryList> newEntries);
    void ShowRankChange(bool up, int32_t rowIndex);
    void ClearRankChanges();
    // Every row drops its picture download.
    void ReleaseRows();
    void Reposition();
    // The row the own-row holder pins; none without a holder.
    brisol::Ref<PlayerEntryView> PinnedRow();
    // A row's name: the prefix and the entry's value on the board, six digits wide.
    std::string RowName(const PlayerEntry& rowEntry) const;

    int32_t board = 0;
    // The own-row holder's layout; the holder also carries the OwnEntryRow.
    brisol::Ref<BoardListLayout> ownRow;
    brisol::Ref<OrvexEngine::GameObject> container;
    brisol::Ref<ScoreBoard::EntryList> entries;
    brisol::Ref<RowList> rows;
    // The row prefab, loaded at the first row built.
    brisol::Ref<OrvexEngine::GameObject> rowPrefab;

private:
    GameLogger& Logger();
    void FindContainer();
    void RemoveRows();
    brisol::Ref<PlayerEntryView> BuildRow(const brisol::Ref<PlayerEntry>& rowEntry);

    std::shared_ptr<GameLogger> m_Logger;
};
} // namespace Game
