/*
 * Awake builds the pinned row from the row prefab that LeaderboardList names and stores its view
 * in Entry, which SetEnabled then switches along with Background and Parts. If no row can be made,
 * Entry keeps its earlier value, and SetEnabled skips it when it is not alive.
 */
#include "game/screens/OwnEntryRow.h"

#include "game/screens/LeaderboardList.h"
#include "game/screens/PlayerEntryView.h"
#include "game/screens/PrefabResources.h"
#include "scriptapi/Transform.h"

namespace Game
{
using brisol::Ref;

BRISOL_REGISTER(OwnEntryRow, "Bilm", "Game")
void OwnEntryRow::Bind(brisol::ClassBuilder<OwnEntryRow>& c)
{
    c.Field("Entry", &OwnEntryRow::Entry, brisol::kFieldPrivate);
    c.Field("Background", &OwnEntryRow::Background);
    c.Field("Parts", &OwnEntryRow::Parts);
    c.Method<&OwnEntryRow::Awake>("Awake");
    c.Method<&OwnEntryRow::SetEnabled>("SetEnabled");
}

void OwnEntryRow::ctor()
{
    Parts = brisol::New<BehaviourList>();
}

void OwnEntryRow::Awake()
{
    // Log is static, so all holders share one logger and each Awake replaces it.
    Log = std::make_shared<GameLogger>("OwnEntryRow");
    const Ref<OrvexEngine::GameObject> row =
        PrefabResources::Instantiate(PrefabResources::Load(LeaderboardList::kRowPath));
    if (!row)
    {
        Log->Warning(std::string("No row prefab at ") + LeaderboardList::kRowPath);
        return;
    }
    const Ref<OrvexEngine::Transform> transform = row->get_transform();
    // Local position and scale are measured against the parent, so they are reset only after the
    // row hangs under this object.
    transform->set_parent(get_transform());
    transform->set_localPosition(OrvexEngine::Vector3(0.0f, 0.0f, 0.0f));
    transform->set_localScale(OrvexEngine::Vector3(1.0f, 1.0f, 1.0f));
    // The list's row prefab carries its wired view already; a bare row gets one.
    Entry = row->GetComponent<PlayerEntryView>();
    if (!Entry)
        Entry = row->AddComponent<PlayerEntryView>();
}

void OwnEntryRow::SetEnabled(bool enabled)
{
    if (PrefabResources::Alive(Ref<brisol::Object>(Background.Get())))
        Background->set_enabled(enabled);
    for (int32_t index = 0; index < Parts->get_Count(); ++index)
    {
        const Ref<OrvexEngine::Behaviour> part = Parts->get_Item(index);
        // Parts may hold entries that are gone; they are passed over and the rest still switch.
        if (PrefabResources::Alive(Ref<brisol::Object>(part.Get())))
            part->set_enabled(enabled);
    }
    if (PrefabResources::Alive(Ref<brisol::Object>(Entry.Get())))
        Entry->SetVisible(enabled);
}
} // namespace Game
