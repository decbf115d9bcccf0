/*
 * Displays one content pack entry as a list button. Bind stores the entry and calls Refresh, which
 * fills in the texts, icon and badge and then picks the state object to show through ShowState.
 * The state objects' click messages go to the owner, so owner has to be set before the refresh
 * that wires them. Missing children or components are skipped, so a prefab may leave parts out.
 */
#include "game/screens/ContentPackButton.h"

#include "game/data/ServiceRegistry.h"
#include "game/screens/PrefabResources.h"
#include "scriptapi/Transform.h"
#include "toolkit/UIButtons.h"
#include "toolkit/UILocalize.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITools.h"

namespace Game
{
namespace
{
using brisol::Ref;

bool Alive(const Ref<brisol::Object>& object)
{
    return PrefabResources::Alive(object);
}

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}
} // namespace

BRISOL_REGISTER(ContentPackButton, "Bilm", "Game")
void ContentPackButton::Bind(brisol::ClassBuilder<ContentPackButton>& c)
{
    c.Field("ownerIndex", &ContentPackButton::ownerIndex);
    c.Field("owner", &ContentPackButton::owner);
    c.Field("buttonBehaviour", &ContentPackButton::buttonBehaviour);
    c.Field("stateObjects", &ContentPackButton::stateObjects);
    c.Field("entry", &ContentPackButton::entry, brisol::kFieldPrivate);
    c.Field("saveData", &ContentPackButton::saveData, brisol::kFieldPrivate);
    c.Field("badge", &ContentPackButton::badge, brisol::kFieldPrivate);
    c.Method<&ContentPackButton::Awake>("Awake");
    c.Method<&ContentPackButton::Start>("Start");
    c.Method<&ContentPackButton::Refresh>("Refresh");
    c.Method<&ContentPackButton::RefreshBadge>("RefreshBadge");
    c.Method<&ContentPackButton::ShowState>("ShowState");
}

void ContentPackButton::ctor()
{
    stateObjects = brisol::New<ObjectList>();
}

void ContentPackButton::Awake()
{
    badge = GetComponent<BadgeDisplay>();
}

void ContentPackButton::Start()
{
    // The list's panel draws the button.
    if (const Ref<Toolkit::UIPanel> panel = GetComponent<Toolkit::UIPanel>())
        OrvexEngine::Object::Destroy(panel);
    saveData = ServiceRegistry::Find<SaveDataStore>();
}

void ContentPackButton::Bind(Ref<ContentPackEntry> bound)
{
    entry = bound;
    Refresh();
}

// A null key is replaced by an empty one, so a button bound to another entry does not keep the
// previous entry's text.
void ContentPackButton::SetKey(const char* path, const Ref<brisol::String>& key)
{
    const Ref<OrvexEngine::Transform> child = get_transform()->Find(Text(path));
    if (!child)
        return;
    if (const Ref<Toolkit::UILocalize> localize = child->get_gameObject()->GetComponent<Toolkit::UILocalize>())
        localize->SetKey(key.IsNull() ? Text("") : key);
}

void ContentPackButton::Refresh()
{
    // Without an entry the button keeps whatever it showed before.
    if (!entry)
        return;
    for (const Ref<OrvexEngine::GameObject>& state : *stateObjects)
    {
        if (!Alive(Ref<brisol::Object>(state.Get())))
            continue;
        // Set again on each refresh, so a changed owner takes effect with the next one.
        if (const Ref<Toolkit::UIButtonMessage> message = state->GetComponent<Toolkit::UIButtonMessage>())
            message->target = owner;
    }
    SetKey(kTitlePath, entry->titleKey);
    SetKey(kDescriptionPath, entry->descriptionKey);
    if (const Ref<OrvexEngine::Transform> icon = get_transform()->Find(Text(kIconPath)))
    {
        if (const Ref<Toolkit::UISprite> sprite = icon->get_gameObject()->GetComponent<Toolkit::UISprite>())
            sprite->set_spriteName(entry->iconName.IsNull() ? Text("") : entry->iconName);
    }
    RefreshBadge();
    // Installed is tested first and wins: an entry both installed and available shows the
    // installed state.
    if (entry->installed)
    {
        SetKey(kStatusPath, Text(kInstalledKey));
        ShowState(kInstalledState);
    }
    else if (entry->available)
    {
        SetKey(kStatusPath, Text(kAvailableKey));
        ShowState(kAvailableState);
    }
    else
    {
        SetKey(kStatusPath, Text(""));
        // No state has index -1, so every state object is hidden and the button behaviour is
        // disabled.
        ShowState(-1);
    }
}

void ContentPackButton::RefreshBadge()
{
    if (!entry)
        return;
    // Looked up here as well because Bind can run before Start has stored the save data. If none
    // is found, the entry counts as not new.
    if (!saveData)
        saveData = ServiceRegistry::Find<SaveDataStore>();
    const bool isNew = saveData && saveData->IsNew(ContentPackList::kSeenCategory, entry->index);
    if (!Alive(Ref<brisol::Object>(badge.Get())))
        return;
    // The comparison and isNew are joined before the choice: the entry at kBadgedEntry passes 0
    // while it is new, and any other entry passes -1 even when new.
    badge->SetCount(0, entry->index == kBadgedEntry && isNew ? 0 : -1);
}

// Hides all states before showing one, so a change of state leaves no old object visible. The
// index may be out of range: with one state object, index 1 fails the check and nothing is shown.
void ContentPackButton::ShowState(int32_t index)
{
    for (const Ref<OrvexEngine::GameObject>& state : *stateObjects)
    {
        if (Alive(Ref<brisol::Object>(state.Get())))
            Toolkit::UITools::SetActive(state, false);
    }
    bool shown = false;
    if (index >= 0 && index < stateObjects->get_Count())
    {
        const Ref<OrvexEngine::GameObject> state = stateObjects->get_Item(index);
        if (Alive(Ref<brisol::Object>(state.Get())))
        {
            Toolkit::UITools::SetActive(state, true);
            shown = true;
        }
    }
    // Follows what was really shown, so a valid index whose object is gone also disables the
    // button.
    if (Alive(Ref<brisol::Object>(buttonBehaviour.Get())))
        buttonBehaviour->set_enabled(shown);
}
} // namespace Game
