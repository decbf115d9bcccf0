#pragma once

// BoardListLayout: makes room for the player's pinned row below a score
// list. From stored rank 6 on the list moves up and its clipping shortens
// by the pinned row's height, and the pinned row shows the player's entry;
// above that the list takes its full height and the pinned row hides. A
// missing argument, holder or record leaves everything as it was, with one
// warning.

#include "game/data/GameLogger.h"
#include "game/data/ScoreBoard.h"
#include "scriptapi/MonoBehaviour.h"
#include "toolkit/UIPanel.h"

namespace Game
{
class LeaderboardList;
class PlayerEntryView;

class BoardListLayout : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(BoardListLayout, OrvexEngine::MonoBehaviour)

public:
    static constexpr int32_t kFirstPinnedRank = 6;

    void ctor();
    void Apply(brisol::Ref<Toolkit::UIPanel> listPanel, brisol::Ref<LeaderboardList> listAnchor, int32_t boardId,
               brisol::Ref<PlayerEntryView> ownRow, brisol::Ref<PlayerEntry> ownEntry);

    float ShiftedY = 0.0f;
    float DefaultY = 0.0f;
    float ShortClipHeight = 0.0f;
    float FullClipHeight = 0.0f;

    static GameLogger& Log();
};
} // namespace Game
