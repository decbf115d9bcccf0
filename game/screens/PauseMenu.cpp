/*
 * Fills the three objective cards from the player record and switches the pause panel between its
 * two pages. PauseMenu::Show activates the panel and the cards' object, has ObjectiveSlots read
 * the record anew, and then opens the first page. The page methods only toggle objects, so the
 * cards keep what the last Refresh gave them until Show runs again. The optional button follows a
 * flag that is read whenever a page is opened.
 */
#include "game/screens/PauseMenu.h"

#include "game/common/HudNames.h"
#include "game/hud/RefArrays.h"
#include "game/data/ChallengeDefinition.h"
#include "game/gameplay/RunnerState.h"
#include "game/screens/ItemCard.h"
#include "game/services/StateRegistry.h"
#include "scriptapi/Object.h"
#include "scriptapi/Transform.h"
#include "toolkit/UITools.h"

namespace Game
{
namespace
{
using brisol::Ref;
using Toolkit::UITools;

// A missing or destroyed object is skipped, so a panel wired without one of its parts still
// switches the others.
void SetActive(const Ref<OrvexEngine::GameObject>& object, bool active)
{
    if (OrvexEngine::Object::op_Implicit(Ref<OrvexEngine::Object>(object.Get())))
        UITools::SetActive(object, active);
}
} // namespace

BRISOL_REGISTER(ObjectiveSlots, "Bilm", "Game")
void ObjectiveSlots::Bind(brisol::ClassBuilder<ObjectiveSlots>& c)
{
    c.Field("slots", &ObjectiveSlots::slots);
    c.Field("checkMarks", &ObjectiveSlots::checkMarks);
    c.Field("emptyNotice", &ObjectiveSlots::emptyNotice);
    c.Field("normalPartA", &ObjectiveSlots::normalPartA);
    c.Field("normalPartB", &ObjectiveSlots::normalPartB);
    c.Method<&ObjectiveSlots::Refresh>("Refresh");
}

// Both arrays get the same length, since Refresh uses one index for a slot and its tick.
void ObjectiveSlots::ctor()
{
    slots = RefArrays::Make<OrvexEngine::GameObject>(kSlotCount);
    checkMarks = RefArrays::Make<Toolkit::UISprite>(kSlotCount);
}

// Starts from the normal look and goes over to the empty notice only at the end, so a notice left
// from an earlier call does not linger once there are objectives again.
void ObjectiveSlots::Refresh()
{
    emptyNotice->set_enabled(false);
    normalPartA->set_enabled(true);
    normalPartB->set_enabled(true);
    const Ref<StateRecord> record = StateRegistry::Instance()->GetPlayerRecord();
    const Ref<StateRecord::SlotList> entries = record->ChallengeSlots;
    const Ref<brisol::String> cardKey = brisol::NewStringFromUTF8(HudNames::kObjectiveCardKey);
    const Ref<brisol::String> tick = brisol::NewStringFromUTF8(HudNames::kCheckMarkSprite);
    // The slot arrays hold three; a longer list is not shown past them.
    const int32_t shown = std::min(entries ? entries->get_Count() : 0, kSlotCount);
    for (int32_t i = 0; i < shown; ++i)
    {
        const Ref<ChallengeDefinition> entry = entries->get_Item(i);
        const Ref<OrvexEngine::Transform> slot = RefArrays::At(slots, i)->get_transform();
        const OrvexEngine::Vector3 at = slot->get_localPosition();
        const Ref<ItemCard> card = RefArrays::At(slots, i)->GetComponent<ItemCard>();
        // The card is bound even when the entry is null; such a slot is then moved out of view
        // below.
        card->Bind(entry, cardKey);
        // Progress comes from the first goal alone. An entry without goals leaves the progress as
        // Bind set it.
        if (card->objective && entry && entry->Goals && entry->Goals->get_Count() > 0)
            card->SetProgress(static_cast<float>(entry->Goals->get_Item(0)->value));
        RefArrays::At(checkMarks, i)->set_spriteName(tick);
        // The requirement is asked for after Bind and SetProgress, so the tick is judged on the
        // card's current entry and progress.
        RefArrays::At(checkMarks, i)->set_enabled(card->IsRequirementMet());
        // Slots are hidden by position and stay active: a null entry sends a slot at (0, -40, 0)
        // to (1000, -40, 0), and a later real entry brings it back to x = 0. Only x changes, so
        // the layout's y and z survive.
        slot->set_localPosition(OrvexEngine::Vector3(entry ? 0.0f : kHiddenX, at.y, at.z));
    }
    // The notice needs three slots present and all of them null. One real entry among them, or a
    // list shorter than three, keeps the normal parts on.
    if (entries && entries->get_Count() >= kSlotCount && !entries->get_Item(0) && !entries->get_Item(1) &&
        !entries->get_Item(2))
    {
        emptyNotice->set_enabled(true);
        normalPartA->set_enabled(false);
        normalPartB->set_enabled(false);
    }
}

BRISOL_REGISTER(PauseMenu, "Bilm", "Game")
void PauseMenu::Bind(brisol::ClassBuilder<PauseMenu>& c)
{
    c.Field("panel", &PauseMenu::panel);
    c.Field("objectiveSlots", &PauseMenu::objectiveSlots);
    c.Field("firstPage", &PauseMenu::firstPage);
    c.Field("secondPage", &PauseMenu::secondPage);
    c.Field("optionalButton", &PauseMenu::optionalButton);
    c.Field("sharedButtons", &PauseMenu::sharedButtons);
    c.Field("optionalAllowed", &PauseMenu::optionalAllowed);
    c.Method<&PauseMenu::Show>("Show");
    c.Method<&PauseMenu::Hide>("Hide");
    c.Method<&PauseMenu::ShowFirstPage>("ShowFirstPage");
    c.Method<&PauseMenu::ShowSecondPage>("ShowSecondPage");
    c.Method<&PauseMenu::get_OptionalAllowed>("get_OptionalAllowed");
    c.Method<&PauseMenu::set_OptionalAllowed>("set_OptionalAllowed");
}

void PauseMenu::Show()
{
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    // A stopped runner keeps the menu closed, and nothing has been switched by then. With no
    // runner at all the menu still opens.
    if (runner && runner->IsStopped)
        return;
    SetActive(panel, true);
    SetActive(objectiveSlots->get_gameObject(), true);
    // The cards' object is activated before Refresh reads the record and rebinds them.
    objectiveSlots->Refresh();
    SetActive(firstPage, true);
    SetActive(secondPage, false);
    // The flag only decides whether the button is turned on; turning it off is left to Hide.
    // Clearing the flag while the menu is open therefore shows its effect after the next Hide.
    if (optionalAllowed)
        SetActive(optionalButton, true);
    SetActive(sharedButtons, true);
}

void PauseMenu::Hide()
{
    SetActive(panel, false);
    // Checked here because the helper can test only the game object it receives, and that has to
    // be fetched from objectiveSlots first.
    if (objectiveSlots)
        SetActive(objectiveSlots->get_gameObject(), false);
    SetActive(firstPage, false);
    SetActive(secondPage, false);
    SetActive(optionalButton, false);
    SetActive(sharedButtons, false);
}

void PauseMenu::ShowSecondPage()
{
    SetActive(objectiveSlots->get_gameObject(), false);
    SetActive(firstPage, false);
    SetActive(secondPage, true);
    if (optionalAllowed)
        SetActive(optionalButton, true);
    SetActive(sharedButtons, true);
}

// Returns to the objectives without a Refresh, so the cards show the state read when the menu was
// opened.
void PauseMenu::ShowFirstPage()
{
    SetActive(objectiveSlots->get_gameObject(), true);
    SetActive(firstPage, true);
    SetActive(secondPage, false);
    if (optionalAllowed)
        SetActive(optionalButton, true);
    SetActive(sharedButtons, true);
}
} // namespace Game
