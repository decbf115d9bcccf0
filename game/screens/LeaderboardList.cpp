/*
 * Turns a ranked entry list into row objects under the grid and keeps the pinned own row in step
 * with them. Populate drops the old rows, builds new ones in entry order, lays the grid out, then
 * sets each row up a second time and passes the player's entry to the own-row layout. The rows and
 * entries lists share their indices, so row 4 shows entry 4, and the arrow call takes the same
 * index. Populate may run before Awake, so the grid and the logger are also obtained on demand.
 */
#include "game/screens/LeaderboardList.h"

#include "game/data/ServiceRegistry.h"
#include "game/screens/BoardListLayout.h"
#include "game/screens/OwnEntryRow.h"
#include "game/screens/PlayerEntryView.h"
#include "game/screens/PrefabResources.h"
#include "scriptapi/Transform.h"
#include "toolkit/UIDraggablePanel.h"
#include "toolkit/UIGrid.h"
#include "toolkit/UIPanel.h"

#include <cstdio>

namespace Game
{
namespace
{
using brisol::Ref;

// A Ref can still be set after its engine object has been destroyed, so rows, the grid and the
// pinned row are tested here rather than for null alone.
bool Alive(const Ref<brisol::Object>& object)
{
    return PrefabResources::Alive(object);
}
} // namespace

BRISOL_REGISTER(LeaderboardList, "Bilm", "Game")
void LeaderboardList::Bind(brisol::ClassBuilder<LeaderboardList>& c)
{
    c.Field("board", &LeaderboardList::board);
    c.Field("ownRow", &LeaderboardList::ownRow);
    c.Field("container", &LeaderboardList::container, brisol::kFieldPrivate);
    c.Field("entries", &LeaderboardList::entries, brisol::kFieldPrivate);
    c.Field("rows", &LeaderboardList::rows, brisol::kFieldPrivate);
    c.Field("rowPrefab", &LeaderboardList::rowPrefab, brisol::kFieldPrivate);
    c.Method<&LeaderboardList::Awake>("Awake");
    c.Method<&LeaderboardList::Populate>("Populate");
    c.Method<&LeaderboardList::ShowRankChange>("ShowRankChange");
    c.Method<&LeaderboardList::ClearRankChanges>("ClearRankChanges");
    c.Method<&LeaderboardList::ReleaseRows>("ReleaseRows");
    c.Method<&LeaderboardList::Reposition>("Reposition");
}

// Both lists exist from construction, and Populate swaps a null argument for an empty list, so the
// loops over them need no null check.
void LeaderboardList::ctor()
{
    entries = brisol::New<ScoreBoard::EntryList>();
    rows = brisol::New<RowList>();
}

GameLogger& LeaderboardList::Logger()
{
    if (!m_Logger)
        m_Logger = std::make_shared<GameLogger>(GetClass()->GetFullName());
    return *m_Logger;
}

void LeaderboardList::Awake()
{
    m_Logger = std::make_shared<GameLogger>(GetClass()->GetFullName());
    FindContainer();
}

void LeaderboardList::FindContainer()
{
    if (const Ref<OrvexEngine::Transform> grid = get_transform()->Find(brisol::NewStringFromUTF8(kGridChild)))
        container = grid->get_gameObject();
}

std::string LeaderboardList::RowName(const PlayerEntry& rowEntry) const
{
    // On board 1 a scoreA of 1234 gives Row001234; other board values use scoreB. Zeros pad short
    // values, longer ones are not cut, and the prefix with the widest 32-bit integer, 11
    // characters, still fits the buffer.
    char name[32];
    std::snprintf(name, sizeof name, "%s%06d", kRowPrefix, board == 1 ? rowEntry.scoreA : rowEntry.scoreB);
    return name;
}

void LeaderboardList::RemoveRows()
{
    for (int32_t index = 0; index < rows->get_Count(); ++index)
    {
        const Ref<PlayerEntryView> row = rows->get_Item(index);
        if (!Alive(Ref<brisol::Object>(row.Get())))
            continue;
        const Ref<OrvexEngine::GameObject> object = row->get_gameObject();
        // Out of the grid's layout at once; the object goes at the frame's end.
        object->SetActive(false);
        object->get_transform()->set_parent(nullptr);
        OrvexEngine::Object::Destroy(object);
    }
    rows->Clear();
}

Ref<PlayerEntryView> LeaderboardList::BuildRow(const Ref<PlayerEntry>& rowEntry)
{
    if (!Alive(Ref<brisol::Object>(rowPrefab.Get())))
        rowPrefab = PrefabResources::Load(kRowPath);
    const Ref<OrvexEngine::GameObject> object = PrefabResources::Instantiate(rowPrefab);
    const Ref<PlayerEntryView> row = object ? object->GetComponent<PlayerEntryView>() : nullptr;
    // An instance without the view is destroyed so that it does not stay behind in the scene, and
    // the null result makes Populate stop building.
    if (!row)
    {
        if (object)
            OrvexEngine::Object::Destroy(object);
        Logger().Error(std::string("the row prefab '") + kRowPath + "' has no entry view");
        return nullptr;
    }
    const Ref<OrvexEngine::Transform> parent = container->get_transform();
    const Ref<OrvexEngine::Transform> transform = object->get_transform();
    // The parent goes first because the local scale and position are relative to it. Taking the
    // parent's world rotation leaves the row unturned within the grid.
    transform->set_parent(parent);
    transform->set_localScale(OrvexEngine::Vector3(1.0f, 1.0f, 1.0f));
    transform->set_rotation(parent->get_rotation());
    transform->set_localPosition(OrvexEngine::Vector3(0.0f, 0.0f, 0.0f));
    row->Setup(rowEntry, Ref<LeaderboardList>(this), false, false);
    if (rowEntry)
        object->set_name(brisol::NewStringFromUTF8(RowName(*rowEntry).c_str()));
    return row;
}

void LeaderboardList::Populate(Ref<ScoreBoard::EntryList> newEntries)
{
    // The old rows go before any check, so a list that finds no grid ends up empty rather than
    // showing stale rows.
    RemoveRows();
    entries = newEntries.IsNull() ? brisol::New<ScoreBoard::EntryList>() : std::move(newEntries);
    // A list on a page not yet shown has not woken: its grid is found here.
    if (!Alive(Ref<brisol::Object>(container.Get())))
        FindContainer();
    if (!Alive(Ref<brisol::Object>(container.Get())))
    {
        Logger().Error("the list has no grid to hold its rows");
        return;
    }
    for (int32_t index = 0; index < entries->get_Count(); ++index)
    {
        const Ref<PlayerEntryView> row = BuildRow(entries->get_Item(index));
        // Building stops at the first failure instead of skipping it: with 10 entries and a
        // failure at index 4, rows holds 0 to 3, and each of those indices still means the same
        // entry in both lists.
        if (!row)
            break;
        rows->Add(row);
    }
    if (const Ref<Toolkit::UIGrid> grid = container->GetComponent<Toolkit::UIGrid>())
    {
        grid->sorted = false;
        grid->Relayout();
    }
    // Stays null when no built row belongs to the player, and the own-row layout is then given
    // null; with several such entries the last one wins.
    Ref<PlayerEntry> player;
    for (int32_t index = 0; index < rows->get_Count(); ++index)
    {
        const Ref<PlayerEntry> rowEntry = entries->get_Item(index);
        if (rowEntry && rowEntry->isPlayer)
            player = rowEntry;
        const Ref<PlayerEntryView> row = rows->get_Item(index);
        row->Setup(rowEntry, Ref<LeaderboardList>(this), true, false);
        if (rowEntry)
            row->get_gameObject()->set_name(brisol::NewStringFromUTF8(RowName(*rowEntry).c_str()));
    }
    if (Alive(Ref<brisol::Object>(ownRow.Get())))
        ownRow->Apply(GetComponent<Toolkit::UIPanel>(), Ref<LeaderboardList>(this), board, PinnedRow(), player);
    if (const Ref<Toolkit::UIDraggablePanel> panel = GetComponent<Toolkit::UIDraggablePanel>())
        panel->ResetPosition();
}

Ref<PlayerEntryView> LeaderboardList::PinnedRow()
{
    if (!Alive(Ref<brisol::Object>(ownRow.Get())))
        return nullptr;
    const Ref<OwnEntryRow> holder = ownRow->GetComponent<OwnEntryRow>();
    return holder ? holder->Entry : nullptr;
}

void LeaderboardList::ShowRankChange(bool up, int32_t rowIndex)
{
    // A stored rank of -1 (a lost save beside kept marks) asks for row -2: no row has it.
    if (rowIndex < 0 || rowIndex >= rows->get_Count())
        return;
    if (const Ref<PlayerEntryView> row = rows->get_Item(rowIndex); Alive(Ref<brisol::Object>(row.Get())))
        row->ShowIndicator(up);
    // The pinned row gets the arrow only from the first pinned rank on, and only after the row
    // index proved valid, so a rank beyond the built rows marks neither.
    if (!ServiceRegistry::Find<ScoreBoard>() || ScoreBoard::GetStoredRank(board) < BoardListLayout::kFirstPinnedRank)
        return;
    if (const Ref<PlayerEntryView> pinned = PinnedRow(); Alive(Ref<brisol::Object>(pinned.Get())))
        pinned->ShowIndicator(up);
}

void LeaderboardList::ClearRankChanges()
{
    // Goes over the whole list, since which row was marked is not recorded.
    for (int32_t index = 0; index < rows->get_Count(); ++index)
    {
        if (const Ref<PlayerEntryView> row = rows->get_Item(index); Alive(Ref<brisol::Object>(row.Get())))
            row->HideIndicators();
    }
    if (const Ref<PlayerEntryView> pinned = PinnedRow(); Alive(Ref<brisol::Object>(pinned.Get())))
        pinned->HideIndicators();
}

void LeaderboardList::ReleaseRows()
{
    for (int32_t index = 0; index < rows->get_Count(); ++index)
    {
        // The row stays in the list; only its picture work is cancelled.
        if (const Ref<PlayerEntryView> row = rows->get_Item(index); Alive(Ref<brisol::Object>(row.Get())))
            row->CancelPicture();
    }
}

void LeaderboardList::Reposition()
{
    // Unlike Populate, this does not search for a missing grid and does nothing until one has been
    // found.
    if (!Alive(Ref<brisol::Object>(container.Get())))
        return;
    if (const Ref<Toolkit::UIGrid> grid = container->GetComponent<Toolkit::UIGrid>())
        grid->Relayout();
}
} // namespace Game
