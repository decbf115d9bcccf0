#pragma once

// ConsumableButton: one consumable-item button of the run HUD's item row,
// showing how many of its item the player holds.

#include "platform/brisol/ClassStatics.h"
#include "scriptapi/Collider.h"
#include "scriptapi/MonoBehaviour.h"
#include "toolkit/UITextLabel.h"

namespace Game
{
class ConsumableButton : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(ConsumableButton, OrvexEngine::MonoBehaviour)

public:
    // The item index a kind without its own item gives.
    static constexpr int32_t kFallbackItemIndex = 7;

    void ctor() {}
    // Kinds 1 to 4 have an item of their own; any other kind logs an error.
    int32_t GetItemIndex();
    // The item catalogue holds the button's item.
    bool IsAvailable();
    void Show(float x);
    void Hide();

    static int32_t get_ShownCount() { return *shownCount; }

    int32_t kind = 0;
    brisol::Ref<Toolkit::UITextLabel> countLabel;
    brisol::Ref<OrvexEngine::Collider> buttonCollider;

    static inline brisol::ClassStatic<int32_t> shownCount{0};

private:
    bool shown = false;
};
} // namespace Game
