#pragma once

// CharacterSelectScreen: every character of the game in a carousel of
// slots, one slot per character by index, centred one at a time. The
// centred character can be made the selected one once it is unlocked, or
// bought while it is locked; an information panel opens with every showing
// and closes from its buttons.

#include "game/data/CharacterDefinition.h"
#include "game/screens/GameScreen.h"
#include "platform/brisol/List.h"
#include "scriptapi/Transform.h"
#include "toolkit/UICenterOnChild.h"

namespace Game
{
class CharacterSelectScreen : public GameScreen
{
    BRISOL_CLASS(CharacterSelectScreen, GameScreen)

public:
    using TransformList = brisol::List<brisol::Ref<OrvexEngine::Transform>>;

    // The screen's prefab; no part of the UI manager opens it.
    static constexpr char kResourcePath[] = "ui/CharacterSelectScreen";
    // The information panel's buttons; each of them closes it.
    static constexpr const char* kPanelButtons[] = {"InfoClose", "InfoOk", "InfoBackdrop", "InfoMore"};

    void ctor();
    void OnStartHook() override;
    void Show() override;
    bool SelectFocused();
    // True when the centred character is owned afterwards; false without a
    // centred character or with too little currency.
    bool BuyFocused();
    void OnPanelButton(brisol::Ref<OrvexEngine::GameObject> button);
    void ClosePanel();

    brisol::Ref<Toolkit::UICenterOnChild> centerOnChild;
    brisol::Ref<TransformList> slots;
    brisol::Ref<OrvexEngine::GameObject> infoPanel;

private:
    void UpdateSlot(const brisol::Ref<CharacterDefinition>& character);
    void SetPanelVisible(bool visible);
    brisol::Ref<CharacterDefinition> GetFocusedCharacter();
    void Buy(const brisol::Ref<CharacterDefinition>& character);
};
} // namespace Game
