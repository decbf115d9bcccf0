/*
 * Fits a score list and the player's own row to the stored rank. Apply first gathers the holders
 * and the player record, then moves the list's parent, resizes the panel's clipping and switches
 * the own row on or off. Everything is checked before the first change, so a missing piece cannot
 * leave the layout half applied.
 */
#include "game/screens/BoardListLayout.h"

#include "game/screens/LeaderboardList.h"
#include "game/screens/OwnEntryRow.h"
#include "game/screens/PlayerEntryView.h"
#include "game/screens/PrefabResources.h"
#include "game/services/StateRegistry.h"
#include "scriptapi/Transform.h"

namespace Game
{
namespace
{
using brisol::Ref;

bool Alive(const Ref<brisol::Object>& object)
{
    return PrefabResources::Alive(object);
}

// Gives null for a component that is not alive, so callers need to test only the parent.
Ref<OrvexEngine::Transform> ParentOf(const Ref<OrvexEngine::Component>& component)
{
    return Alive(Ref<brisol::Object>(component.Get())) ? component->get_transform()->get_parent() : nullptr;
}
} // namespace

BRISOL_REGISTER(BoardListLayout, "Bilm", "Game")
void BoardListLayout::Bind(brisol::ClassBuilder<BoardListLayout>& c)
{
    c.Field("ShiftedY", &BoardListLayout::ShiftedY);
    c.Field("DefaultY", &BoardListLayout::DefaultY);
    c.Field("ShortClipHeight", &BoardListLayout::ShortClipHeight);
    c.Field("FullClipHeight", &BoardListLayout::FullClipHeight);
    c.Method<&BoardListLayout::Apply>("Apply");
}

void BoardListLayout::ctor()
{
    // The header initializes all four to 0; the working values are set here. The short clip is 111
    // lower than the full one.
    ShiftedY = 56.0f;
    DefaultY = 0.0f;
    ShortClipHeight = 409.0f;
    FullClipHeight = 520.0f;
}

GameLogger& BoardListLayout::Log()
{
    static GameLogger log("BoardListLayout");
    return log;
}

void BoardListLayout::Apply(Ref<Toolkit::UIPanel> listPanel, Ref<LeaderboardList> listAnchor, int32_t boardId,
                            Ref<PlayerEntryView> ownRow, Ref<PlayerEntry> ownEntry)
{
    const Ref<OrvexEngine::Transform> anchorParent = ParentOf(Ref<OrvexEngine::Component>(listAnchor.Get()));
    const Ref<OrvexEngine::Transform> rowParent = ParentOf(Ref<OrvexEngine::Component>(ownRow.Get()));
    const Ref<OwnEntryRow> row = rowParent ? rowParent->GetComponent<OwnEntryRow>() : nullptr;
    const Ref<StateRegistry> state = StateRegistry::Instance();
    const Ref<StateRecord> record = state ? state->GetPlayerRecord() : nullptr;
    // listAnchor and ownRow are covered indirectly: their parents are null unless both are alive.
    // The record only has to exist; the rank comes from ScoreBoard.
    if (!Alive(Ref<brisol::Object>(listPanel.Get())) || !anchorParent || !row || ownEntry.IsNull() ||
        record.IsNull())
    {
        Log().Warning("The own row stays as it is: its list, holder, entry or the player record is missing");
        return;
    }
    // Rank 6 is the first to be pinned; rank 5 still gets the full list.
    const bool pinned = ScoreBoard::GetStoredRank(boardId) >= kFirstPinnedRank;
    OrvexEngine::Vector3 position = anchorParent->get_localPosition();
    position.y = pinned ? ShiftedY : DefaultY;
    anchorParent->set_localPosition(position);
    OrvexEngine::Vector4 clip = listPanel->get_clipArea();
    // Only the height changes; the other clip values are written back as they were read.
    clip.w = pinned ? ShortClipHeight : FullClipHeight;
    listPanel->set_clipArea(clip);
    row->SetEnabled(pinned);
    // When not pinned, Setup is skipped and the disabled row keeps its earlier contents.
    if (pinned)
        ownRow->Setup(ownEntry, listAnchor, true, true);
}
} // namespace Game
