#pragma once

// PowerUpRow: the row of one power-up in the store's power-up list: its name
// and description, its icon, a progress count against its level (with the
// offer parts while the power-up can be bought), whether the player owns it
// and whether the selected character uses it, and a badge while it is new.
// The list writes the power-up and the row's owner (the list itself, which
// hears the buy button).

#include "game/data/GameLogger.h"
#include "game/data/SaveDataStore.h"
#include "game/gameplay/BadgeDisplay.h"
#include "game/services/PowerUp.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/List.h"
#include "scriptapi/Behaviour.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "toolkit/UITextLabel.h"
#include "toolkit/UIWidget.h"

#include <memory>

namespace Game
{
class PowerUpRow : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(PowerUpRow, OrvexEngine::MonoBehaviour)

public:
    using ObjectList = brisol::List<brisol::Ref<OrvexEngine::GameObject>>;
    using BehaviourList = brisol::List<brisol::Ref<OrvexEngine::Behaviour>>;

    // The variants by what the player has of the power-up.
    static constexpr int32_t kNotOwnedVariant = 0;
    static constexpr int32_t kOwnedVariant = 1;
    static constexpr int32_t kSelectedVariant = 2;
    // The status children: the first tells owned or not, the second whether
    // the selected character uses it, the third takes the owned text.
    static constexpr char kFirstStatusChild[] = "State";
    static constexpr char kSecondStatusChild[] = "Caption";
    static constexpr char kThirdStatusChild[] = "Caption2";
    static constexpr char kNotOwnedKey[] = "ui.character.locked";
    static constexpr char kOwnedKey[] = "ui.character.owned";
    static constexpr char kSelectedKey[] = "ui.character.select";

    void ctor();
    void Awake();
    void Start();
    void SetPowerUp(brisol::Ref<PowerUp> powerUp);
    // The offer parts and the progress labels show while offered and not
    // owned; the owned part and the count otherwise.
    void SetOffered(bool offered);
    void RefreshBadge();
    void SelectVariant(int32_t index);
    void SetHighlight(bool highlighted);
    // Shows the power-up; without one, or once the owner is gone, it only
    // warns.
    void Refresh();

    // The buy button's target; the row shows nothing once it is gone.
    brisol::Ref<OrvexEngine::GameObject> Owner;
    // The target of each variant's click forwarder (where it has one).
    brisol::Ref<OrvexEngine::GameObject> VariantValue;
    brisol::Ref<Toolkit::UIWidget> HighlightWidget;
    brisol::Ref<ObjectList> Variants;
    brisol::Ref<BehaviourList> OfferParts;
    brisol::Ref<Toolkit::UITextLabel> TargetLabel;
    brisol::Ref<Toolkit::UITextLabel> CountLabel;
    brisol::Ref<Toolkit::UITextLabel> ProgressLabel;
    brisol::Ref<OrvexEngine::Behaviour> OwnedPart;
    brisol::Ref<PowerUp> ShownPowerUp;
    brisol::Ref<SaveDataStore> Store;
    brisol::Ref<BadgeDisplay> Badge;

    static inline brisol::ClassStatic<std::shared_ptr<GameLogger>> Log;

private:
    bool Owned() const;
    void ShowNotOwned();
    void ShowOwned();
};
} // namespace Game
