/*
 * Turns a button's kind into an item index, shows how many of that item the player holds, and
 * places or hides the button. Show and Hide also keep shownCount, which the whole class shares,
 * and each button's shown flag makes repeated calls count once. Show doesn't consult IsAvailable,
 * so a caller that needs that check makes it separately.
 */
#include "game/hud/ConsumableButton.h"

#include "game/data/GameLogger.h"
#include "game/services/ItemCatalog.h"
#include "game/services/StateRegistry.h"
#include "scriptapi/Object.h"
#include "scriptapi/Transform.h"
#include "toolkit/UITools.h"

#include <array>
#include <string>

namespace Game
{
namespace
{
// Kinds 1 to 4 in order.
constexpr std::array<int32_t, 4> kItemIndexOfKind{0, 1, 2, 3};

GameLogger& Logger()
{
    static GameLogger logger("ConsumableButton");
    return logger;
}
} // namespace

BRISOL_REGISTER(ConsumableButton, "Bilm", "Game")
void ConsumableButton::Bind(brisol::ClassBuilder<ConsumableButton>& c)
{
    c.Field("kind", &ConsumableButton::kind);
    c.Field("countLabel", &ConsumableButton::countLabel);
    c.Field("buttonCollider", &ConsumableButton::buttonCollider);
    c.Method<&ConsumableButton::GetItemIndex>("GetItemIndex");
    c.Method<&ConsumableButton::IsAvailable>("IsAvailable");
    c.Method<&ConsumableButton::Show>("Show");
    c.Method<&ConsumableButton::Hide>("Hide");
}

int32_t ConsumableButton::GetItemIndex()
{
    // Kind 1 gives index 0 and kind 4 gives 3; kind 0 or 5 falls through to the error and gives 7.
    if (kind >= 1 && kind <= 4)
        return kItemIndexOfKind[static_cast<size_t>(kind - 1)];
    Logger().Error("A consumable button of kind " + std::to_string(kind) + " has no item");
    return kFallbackItemIndex;
}

bool ConsumableButton::IsAvailable()
{
    // The range test comes first, so an unknown kind answers false without logging an error or
    // looking up the fallback index.
    return kind >= 1 && kind <= 4 && !ItemCatalog::FindByKey(GetItemIndex()).IsNull();
}

void ConsumableButton::Show(float x)
{
    const brisol::Ref<StateRegistry> registry = StateRegistry::Instance();
    // Without a registry or label the button still appears, with its count text untouched.
    if (registry && countLabel)
    {
        const int32_t count = registry->GetPlayerRecord()->GetConsumableCount(GetItemIndex());
        countLabel->set_text(brisol::NewStringFromUTF8(std::to_string(count).c_str()));
    }
    Toolkit::UITools::SetActive(get_gameObject(), true);
    OrvexEngine::Vector3 position = get_transform()->get_localPosition();
    position.x = x;
    get_transform()->set_localPosition(position);
    if (buttonCollider)
        buttonCollider->set_enabled(true);
    // Showing a visible button again only moves it and refreshes its count; shownCount must not
    // rise twice for one button.
    if (!shown)
        ++*shownCount;
    shown = true;
}

void ConsumableButton::Hide()
{
    if (buttonCollider)
        buttonCollider->set_enabled(false);
    if (shown)
        --*shownCount;
    shown = false;
    Toolkit::UITools::SetActive(get_gameObject(), false);
}
} // namespace Game
