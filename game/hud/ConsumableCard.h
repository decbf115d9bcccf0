#pragma once

// ConsumableCard: the store card of one consumable item: name, icon,
// description, how many the player holds, the price (both prices with the
// sale decorations while the offer is below the regular price) or, for a
// full stack, the status text; and the new-item badge.

#include "game/data/GameLogger.h"
#include "game/data/SaveDataStore.h"
#include "game/gameplay/BadgeDisplay.h"
#include "game/services/ItemDefinition.h"
#include "scriptapi/Behaviour.h"
#include "scriptapi/MonoBehaviour.h"
#include "toolkit/UITextLabel.h"

namespace Game
{
class ConsumableCard : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(ConsumableCard, OrvexEngine::MonoBehaviour)

public:
    static constexpr int32_t kSeenCategory = 2;
    static constexpr char kSecondarySpriteName[] = "icon_coin";

    void Awake();
    void Start();
    void SetItem(brisol::Ref<ItemDefinition> value);
    void Refresh();
    void ShowSale(bool onSale);
    void RefreshNewBadge();

    brisol::Ref<OrvexEngine::GameObject> buttonTarget;
    brisol::Ref<OrvexEngine::GameObject> actionTarget;
    brisol::Ref<ItemDefinition> item;
    brisol::Ref<OrvexEngine::Behaviour> saleDecoration1;
    brisol::Ref<OrvexEngine::Behaviour> saleDecoration2;
    brisol::Ref<OrvexEngine::Behaviour> saleDecoration3;
    brisol::Ref<OrvexEngine::Behaviour> saleDecoration4;
    brisol::Ref<OrvexEngine::Behaviour> saleDecoration5;
    brisol::Ref<OrvexEngine::Behaviour> priceDecoration;
    brisol::Ref<Toolkit::UITextLabel> regularPriceLabel;
    brisol::Ref<Toolkit::UITextLabel> salePriceLabel;
    brisol::Ref<Toolkit::UITextLabel> priceLabel;
    brisol::Ref<SaveDataStore> saveStore;
    brisol::Ref<BadgeDisplay> badge;

private:
    static GameLogger& Logger();
    bool IsMaxed();
};
} // namespace Game
