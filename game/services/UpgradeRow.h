#pragma once

// One upgrade in the upgrade screen: its name, icon, next level's
// description, a five-pip level meter, a new-content badge and either one
// price or a sale (regular and reduced price), with the buy button or, once
// maxed, the maxed button.

#include "game/data/GameLogger.h"
#include "game/data/SaveDataStore.h"
#include "game/gameplay/BadgeDisplay.h"
#include "game/services/UpgradeDefinition.h"
#include "platform/brisol/List.h"
#include "scriptapi/Behaviour.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "toolkit/UITextLabel.h"

#include <cstdint>

namespace Game
{

class UpgradeRow : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UpgradeRow, OrvexEngine::MonoBehaviour)

public:
    using BehaviourList = brisol::List<Ref<OrvexEngine::Behaviour>>;
    using ObjectList = brisol::List<Ref<OrvexEngine::GameObject>>;

    static constexpr int32_t kBuyButton = 0;
    static constexpr int32_t kMaxedButton = 1;

    void ctor();
    void Awake();
    void Start();

    void SetDefinition(Ref<UpgradeDefinition> value);
    void Refresh();
    void ShowSalePrices(bool show);
    void ShowButton(int32_t index);

    // The price of the player's next level, the level-5 price from level 4 on.
    static int32_t GetNextLevelPrice(const Ref<UpgradeDefinition>& upgrade, bool sale);
    // The description key of the player's next level (the last level's once maxed).
    static Ref<brisol::String> GetLevelText(const Ref<UpgradeDefinition>& upgrade);
    static GameLogger& Logger();

    Ref<OrvexEngine::GameObject> target;
    Ref<OrvexEngine::GameObject> handler;
    Ref<UpgradeDefinition> definition;
    Ref<BehaviourList> levelPips;
    Ref<BehaviourList> maxedPips;
    Ref<ObjectList> buttons;
    // Shown only for a real sale; the two labels among them show its prices.
    Ref<BehaviourList> saleWidgets;
    Ref<Toolkit::UIGameLabel> regularPriceLabel;
    Ref<Toolkit::UIGameLabel> salePriceLabel;
    Ref<Toolkit::UIGameLabel> priceLabel;
    Ref<OrvexEngine::Behaviour> priceIcon;
    Ref<SaveDataStore> store;
    Ref<BadgeDisplay> badge;

private:
    bool IsMaxed() const;
};
} // namespace Game
