/*
 * Declares the card's state and its wiring. The widget references, targets and tab list are fields
 * exposed to the runtime, while saveStore and badge are looked up by the card's own code. Callers
 * supply a definition through SetCharacter and call Refresh when the unlock, price or selection
 * state behind it has changed.
 */
#pragma once

#include "game/common/ScreenNames.h"

// CharacterCard: the store card of one playable character: name, icon, a
// new-character badge, and by state one of three tab objects: locked (with
// its price, both prices and the sale decorations while the sale price is
// below the price), owned, or selected (lit).

#include "game/data/CharacterDefinition.h"
#include "game/data/GameLogger.h"
#include "game/data/SaveDataStore.h"
#include "game/gameplay/BadgeDisplay.h"
#include "platform/brisol/List.h"
#include "scriptapi/Behaviour.h"
#include "scriptapi/MonoBehaviour.h"
#include "toolkit/UITextLabel.h"
#include "toolkit/UIWidget.h"

namespace Game
{
class CharacterCard : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(CharacterCard, OrvexEngine::MonoBehaviour)

public:
    using ObjectList = brisol::List<brisol::Ref<OrvexEngine::GameObject>>;

    // Passed to the save store together with the character id when asking whether the character is
    // new.
    static constexpr int32_t kSeenCategory = 5;
    // The three tab constants are positions in tabs, so the list must hold the locked, owned and
    // selected objects in that order.
    static constexpr int32_t kLockedTab = 0;
    static constexpr int32_t kOwnedTab = 1;
    static constexpr int32_t kSelectedTab = 2;
    static constexpr const char* kSelectCaptionKey = ScreenNames::kCharacterSelectKey;
    static constexpr const char* kSecondCaptionKey = ScreenNames::kCharacterOwnedKey;
    static constexpr const char* kLockedCaptionKey = ScreenNames::kCharacterLockedKey;
    // Names the same child as CardParts::kDescriptionChild; ShowOwned tints it.
    static constexpr char kColourChild[] = "Description";

    void ctor();
    void Awake();
    void Start();
    void SetCharacter(brisol::Ref<CharacterDefinition> value);
    void Refresh();
    void ShowSale(bool onSale);
    void SelectTab(int32_t index);
    void SetHighlight(bool on);
    void RefreshNewBadge();

    // Receives the clicks of the card's Button child, assigned during Refresh.
    brisol::Ref<OrvexEngine::GameObject> buttonTarget;
    brisol::Ref<OrvexEngine::GameObject> tabTarget;
    brisol::Ref<Toolkit::UIWidget> highlight;
    brisol::Ref<ObjectList> tabs;
    brisol::Ref<CharacterDefinition> character;
    // The five decorations switch together in ShowSale; one that is not set is passed over.
    brisol::Ref<OrvexEngine::Behaviour> saleDecoration1;
    brisol::Ref<OrvexEngine::Behaviour> saleDecoration2;
    brisol::Ref<OrvexEngine::Behaviour> saleDecoration3;
    brisol::Ref<OrvexEngine::Behaviour> saleDecoration4;
    brisol::Ref<OrvexEngine::Behaviour> saleDecoration5;
    brisol::Ref<Toolkit::UITextLabel> regularPriceLabel;
    // Carries the price when there is no reduction. While a sale shows, it is disabled in favour
    // of regularPriceLabel and salePriceLabel.
    brisol::Ref<Toolkit::UITextLabel> priceLabel;
    brisol::Ref<Toolkit::UITextLabel> salePriceLabel;
    brisol::Ref<OrvexEngine::Behaviour> priceDecoration;
    brisol::Ref<SaveDataStore> saveStore;
    brisol::Ref<BadgeDisplay> badge;

private:
    static GameLogger& Logger();
    void ShowOwned(bool selected);
    void ShowLocked();
};
} // namespace Game
