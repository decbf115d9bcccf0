#pragma once

// PauseMenu: the panel a paused run shows inside the run HUD: a first page
// with the player's three current objectives and its buttons, a second page,
// buttons shared by both and one optional button the track allows or not.
// ObjectiveSlots: the first page's three objective cards with their ticks.

#include "platform/brisol/Array.h"
#include "scriptapi/Behaviour.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "toolkit/UISprite.h"

namespace Game
{
class ObjectiveSlots : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(ObjectiveSlots, OrvexEngine::MonoBehaviour)

public:
    static constexpr int32_t kSlotCount = 3;
    static constexpr float kHiddenX = 1000.0f;

    void ctor();
    void Refresh();

    brisol::Ref<brisol::ArrayOf<brisol::Ref<OrvexEngine::GameObject>>> slots;
    brisol::Ref<brisol::ArrayOf<brisol::Ref<Toolkit::UISprite>>> checkMarks;
    brisol::Ref<OrvexEngine::Behaviour> emptyNotice;
    brisol::Ref<OrvexEngine::Behaviour> normalPartA;
    brisol::Ref<OrvexEngine::Behaviour> normalPartB;
};

class PauseMenu : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(PauseMenu, OrvexEngine::MonoBehaviour)

public:
    void ctor() {}
    void Show();
    void Hide();
    void ShowFirstPage();
    void ShowSecondPage();
    bool get_OptionalAllowed() const { return optionalAllowed; }
    void set_OptionalAllowed(bool value) { optionalAllowed = value; }

    brisol::Ref<OrvexEngine::GameObject> panel;
    brisol::Ref<ObjectiveSlots> objectiveSlots;
    brisol::Ref<OrvexEngine::GameObject> firstPage;
    brisol::Ref<OrvexEngine::GameObject> secondPage;
    brisol::Ref<OrvexEngine::GameObject> optionalButton;
    brisol::Ref<OrvexEngine::GameObject> sharedButtons;
    bool optionalAllowed = false;
};
} // namespace Game
