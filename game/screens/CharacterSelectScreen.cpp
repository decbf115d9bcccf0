/*
 * Fills a carousel's slots from the registry's characters and selects or buys the centred one.
 * `OnStartHook` gathers the slots, `Show` writes each character into its slot, and the select and
 * buy actions both resolve their target through `GetFocusedCharacter` before changing the player's
 * record. Two numberings must agree: a character's `id` is its position in `slots`, while a slot's
 * `characterId` is a position in the registry's list.
 */
#include "game/screens/CharacterSelectScreen.h"

#include "game/hud/CharacterSlotView.h"
#include "game/screens/PrefabResources.h"
#include "game/screens/StatusBar.h"
#include "game/screens/UIManager.h"
#include "game/services/StateRegistry.h"
#include "toolkit/UILocalize.h"

namespace Game
{
namespace
{
using brisol::Ref;

bool Alive(const Ref<brisol::Object>& object)
{
    return PrefabResources::Alive(object);
}

Ref<StateRegistry::CharacterList> Characters()
{
    const Ref<StateRegistry> state = StateRegistry::Instance();
    return state ? state->Characters : nullptr;
}
} // namespace

BRISOL_REGISTER(CharacterSelectScreen, "Bilm", "Game")
void CharacterSelectScreen::Bind(brisol::ClassBuilder<CharacterSelectScreen>& c)
{
    c.Field("centerOnChild", &CharacterSelectScreen::centerOnChild);
    c.Field("slots", &CharacterSelectScreen::slots, brisol::kFieldPrivate);
    c.Field("infoPanel", &CharacterSelectScreen::infoPanel);
    c.Method<&CharacterSelectScreen::SelectFocused>("SelectFocused");
    c.Method<&CharacterSelectScreen::BuyFocused>("BuyFocused");
    c.Method<&CharacterSelectScreen::OnPanelButton>("OnPanelButton");
    c.Method<&CharacterSelectScreen::ClosePanel>("ClosePanel");
}

void CharacterSelectScreen::ctor()
{
    slots = brisol::New<TransformList>();
}

void CharacterSelectScreen::OnStartHook()
{
    GameScreen::OnStartHook();
    // Emptied first so that a repeated start does not append the same slots again and leave the
    // list with duplicates.
    slots->Clear();
    const auto views = brisol::New<brisol::List<Ref<CharacterSlotView>>>();
    // `true` includes inactive slots. Leaving one out would move every later slot down a place,
    // and characters would land in the wrong slots, since the position found here is what `id` is
    // matched against.
    get_gameObject()->GetComponentsInChildren<CharacterSlotView>(true, views);
    for (const Ref<CharacterSlotView>& view : *views)
        slots->Add(view->get_transform());
}

void CharacterSelectScreen::Show()
{
    GameScreen::Show();
    if (const Ref<StateRegistry::CharacterList> characters = Characters())
    {
        for (const Ref<CharacterDefinition>& character : *characters)
            UpdateSlot(character);
    }
    if (Alive(Ref<brisol::Object>(infoPanel.Get())))
        SetPanelVisible(true);
}

// Characters without a usable slot are skipped: with five slots, id 4 fills the last and id 5 is
// ignored. Before the slots are gathered the list is empty, so every call returns early.
void CharacterSelectScreen::UpdateSlot(const Ref<CharacterDefinition>& character)
{
    if (!character)
        return;
    const int32_t index = character->id;
    if (index < 0 || index >= slots->get_Count())
        return;
    const Ref<OrvexEngine::Transform> slot = slots->get_Item(index);
    if (!Alive(Ref<brisol::Object>(slot.Get())))
        return;
    const Ref<CharacterSlotView> view = slot->GetComponent<CharacterSlotView>();
    if (!view)
        return;
    view->Setup(character);
    // The slot writes the name's key; the label's localiser shows its words.
    if (Alive(Ref<brisol::Object>(view->nameLabel.Get())))
    {
        if (const Ref<Toolkit::UILocalize> localize = view->nameLabel->GetComponent<Toolkit::UILocalize>())
            localize->SetKey(character->nameKey);
    }
}

// Goes from the centred object to its slot view and then to the registry's list by `characterId`.
// Null covers a missing carousel, nothing centred, an object without a slot view, and an id
// outside the list, such as 5 among five characters.
Ref<CharacterDefinition> CharacterSelectScreen::GetFocusedCharacter()
{
    if (!Alive(Ref<brisol::Object>(centerOnChild.Get())))
        return nullptr;
    const Ref<OrvexEngine::GameObject> centred = centerOnChild->get_centeredObject();
    if (!Alive(Ref<brisol::Object>(centred.Get())))
        return nullptr;
    const Ref<CharacterSlotView> view = centred->GetComponent<CharacterSlotView>();
    const Ref<StateRegistry::CharacterList> characters = Characters();
    if (!view || !characters || view->characterId < 0 || view->characterId >= characters->get_Count())
        return nullptr;
    return characters->get_Item(view->characterId);
}

bool CharacterSelectScreen::SelectFocused()
{
    // A non-null character came from the registry's list, so the registry exists and is used below
    // without a further check. A locked character leaves the selection as it was.
    const Ref<CharacterDefinition> character = GetFocusedCharacter();
    if (!character || !character->unlocked)
        return false;
    // The registry's next save keeps it.
    StateRegistry::Instance()->GetPlayerRecord()->SelectedCharacter = character->id;
    return true;
}

bool CharacterSelectScreen::BuyFocused()
{
    const Ref<CharacterDefinition> character = GetFocusedCharacter();
    if (!character)
        return false;
    // An owned character counts as success straight away, so pressing buy again never reaches the
    // purchase.
    if (character->unlocked)
        return true;
    if (!StateRegistry::Instance()->GetPlayerRecord()->CanBuyCharacter(character->id))
        return false;
    Buy(character);
    // Read again after the purchase, so the answer reflects whether the character really became
    // unlocked.
    return character->unlocked;
}

void CharacterSelectScreen::Buy(const Ref<CharacterDefinition>& character)
{
    StateRegistry::Instance()->GetPlayerRecord()->BuyCharacter(character->id);
    // The unlocked flag is what tells a completed purchase. Without it, neither the currency
    // counters nor the slot are redrawn.
    if (!character->unlocked)
        return;
    const Ref<UIManager> manager = *UIManager::Instance;
    if (manager && Alive(Ref<brisol::Object>(manager->statusBar.Get())))
        manager->statusBar->RefreshCounters();
    UpdateSlot(character);
}

void CharacterSelectScreen::OnPanelButton(Ref<OrvexEngine::GameObject> button)
{
    if (!Alive(Ref<brisol::Object>(button.Get())) || button->get_name().IsNull())
        return;
    const std::string name = button->get_name()->ToUTF8();
    for (const char* known : kPanelButtons)
    {
        if (name == known)
        {
            SetPanelVisible(false);
            return;
        }
    }
}

void CharacterSelectScreen::ClosePanel()
{
    SetPanelVisible(false);
}

// Switches the panel together with all its children, so child objects with their own active state
// follow it as well.
void CharacterSelectScreen::SetPanelVisible(bool visible)
{
    if (Alive(Ref<brisol::Object>(infoPanel.Get())))
        infoPanel->SetActiveRecursively(visible);
}
} // namespace Game
