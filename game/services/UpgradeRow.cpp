/*
 * Fills one row of the upgrade list from its definition and the player's saved level.
 * SetDefinition and Start both lead to Refresh, which sets texts, icon, badge and level pips and
 * then picks one of three price displays: maxed, single price or sale beside regular price.
 * ShowSalePrices switches the widgets between the last two and ShowButton leaves one button
 * visible. The target has to be set before SetDefinition, or Refresh just warns and returns.
 */
#include "game/services/UpgradeRow.h"

#include "game/data/ServiceRegistry.h"
#include "game/services/StateRegistry.h"
#include "scriptapi/Transform.h"
#include "toolkit/UIButtons.h"
#include "toolkit/UIButtonSound.h"
#include "toolkit/UILocalize.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITools.h"

#include <algorithm>
#include <string>

namespace Game
{
namespace
{
// The badge category of upgrades in the save-data store.
constexpr int32_t kUpgradeBadgeCategory = 1;
// These names must match the row's child objects; ChildComponent raises for one that is not found.
constexpr char kTitleChild[] = "Title";
constexpr char kIconChild[] = "Icon";
constexpr char kLevelTextChild[] = "LevelText";
constexpr char kExtraTextChild[] = "ExtraText";
constexpr char kTargetChild[] = "Target";
constexpr char kPriceSpriteChild[] = "PriceSprite";
constexpr char kMaxedText[] = "MAX";
constexpr char kPriceSpriteName[] = "icon_price";

Ref<brisol::String> Text(const std::string& text)
{
    return brisol::NewStringFromUTF8(text.c_str());
}

Ref<StateRecord> PlayerRecord()
{
    const Ref<StateRegistry> registry = StateRegistry::Instance();
    if (registry.IsNull())
        brisol::RaiseNullReference("No state registry");
    return registry->GetPlayerRecord();
}

// The saved level within the table: a save file may hold any number.
int32_t PlayerLevel(const Ref<UpgradeDefinition>& upgrade)
{
    // A saved 9 counts as 5 and a saved -1 as 0.
    return std::clamp(PlayerRecord()->GetUpgradeLevel(upgrade->Id), 0, UpgradeDefinition::MaxLevel);
}

template <typename T>
Ref<T> ChildComponent(OrvexEngine::Transform& row, const char* name)
{
    const Ref<OrvexEngine::Transform> child = row.Find(Text(name));
    if (child.IsNull())
        brisol::RaiseNullReference((std::string("Upgrade row without its child ") + name).c_str());
    // Only a missing child raises here. Callers use the component without a null test, so the
    // child must carry it.
    return child->GetComponent<T>();
}

void EnableAll(const Ref<UpgradeRow::BehaviourList>& behaviours, bool enabled)
{
    for (int32_t index = 0; index < behaviours->get_Count(); ++index)
        behaviours->get_Item(index)->set_enabled(enabled);
}
} // namespace

BRISOL_REGISTER(UpgradeRow, "Bilm", "Game")
void UpgradeRow::Bind(brisol::ClassBuilder<UpgradeRow>& c)
{
    c.Field("target", &UpgradeRow::target);
    c.Field("handler", &UpgradeRow::handler);
    c.Field("definition", &UpgradeRow::definition);
    c.Field("levelPips", &UpgradeRow::levelPips);
    c.Field("maxedPips", &UpgradeRow::maxedPips);
    c.Field("buttons", &UpgradeRow::buttons);
    c.Field("saleWidgets", &UpgradeRow::saleWidgets);
    c.Field("regularPriceLabel", &UpgradeRow::regularPriceLabel);
    c.Field("salePriceLabel", &UpgradeRow::salePriceLabel);
    c.Field("priceLabel", &UpgradeRow::priceLabel);
    c.Field("priceIcon", &UpgradeRow::priceIcon);
    c.Method<&UpgradeRow::SetDefinition>("SetDefinition");
    c.Method<&UpgradeRow::Refresh>("Refresh");
    c.Method<&UpgradeRow::ShowSalePrices>("ShowSalePrices");
    c.Method<&UpgradeRow::ShowButton>("ShowButton");
}

void UpgradeRow::ctor()
{
    // Made empty at once, so the loops over them work on a row that has no such widgets.
    levelPips = brisol::New<BehaviourList>();
    maxedPips = brisol::New<BehaviourList>();
    buttons = brisol::New<ObjectList>();
    saleWidgets = brisol::New<BehaviourList>();
}

GameLogger& UpgradeRow::Logger()
{
    static GameLogger logger("UpgradeRow");
    return logger;
}

void UpgradeRow::Awake()
{
    badge = GetComponent<BadgeDisplay>();
}

void UpgradeRow::Start()
{
    // The row answers its buttons, not clicks on itself.
    if (const Ref<Toolkit::UIButtonSound> sound = GetComponent<Toolkit::UIButtonSound>(); !sound.IsNull())
        OrvexEngine::Object::Destroy(sound);
    // Found before Refresh, which shows no new mark while the store is null.
    store = ServiceRegistry::Find<SaveDataStore>();
    ShowSalePrices(false);
    if (!definition.IsNull() && !target.IsNull())
        Refresh();
}

void UpgradeRow::SetDefinition(Ref<UpgradeDefinition> value)
{
    definition = std::move(value);
    Refresh();
}

int32_t UpgradeRow::GetNextLevelPrice(const Ref<UpgradeDefinition>& upgrade, bool sale)
{
    // The price is that of the level to buy next: at level 2 it is level 3's, and at level 5 it
    // stays level 5's.
    const int32_t nextLevel = std::min(PlayerLevel(upgrade) + 1, UpgradeDefinition::MaxLevel);
    return sale ? upgrade->GetSalePriceAtLevel(nextLevel) : upgrade->GetPriceAtLevel(nextLevel);
}

Ref<brisol::String> UpgradeRow::GetLevelText(const Ref<UpgradeDefinition>& upgrade)
{
    std::string key = upgrade->DescriptionKey->ToUTF8();
    // The key's last character is replaced by the next level's digit: at level 2, a key "desc_1"
    // becomes "desc_3". One byte is removed, so the key must end in a one-byte character. An empty
    // key gives the digit alone.
    if (!key.empty())
        key.pop_back();
    return Text(key + std::to_string(std::min(PlayerLevel(upgrade) + 1, UpgradeDefinition::MaxLevel)));
}

bool UpgradeRow::IsMaxed() const
{
    return PlayerRecord()->IsUpgradeMaxed(definition->Id);
}

void UpgradeRow::ShowSalePrices(bool show)
{
    // A maxed upgrade overrides `show`, so it never gets the sale widgets. A row without a
    // definition counts as not maxed, which lets Start call this early.
    const bool maxed = !definition.IsNull() && IsMaxed();
    EnableAll(saleWidgets, show && !maxed);
    const bool single = maxed || !show;
    if (!priceIcon.IsNull())
        priceIcon->set_enabled(single);
    if (!priceLabel.IsNull())
        priceLabel->set_enabled(single);
}

void UpgradeRow::ShowButton(int32_t index)
{
    // All go off first, so one button remains whichever was shown before; `index` must lie within
    // the list.
    for (int32_t each = 0; each < buttons->get_Count(); ++each)
        Toolkit::UITools::SetActive(buttons->get_Item(each), false);
    Toolkit::UITools::SetActive(buttons->get_Item(index), true);
}

void UpgradeRow::Refresh()
{
    if (definition.IsNull() || target.IsNull())
    {
        Logger().Warning("Upgrade row refreshed without its definition or target");
        return;
    }
    for (int32_t index = 0; index < buttons->get_Count(); ++index)
    {
        const Ref<Toolkit::UIButtonMessage> message = buttons->get_Item(index)->GetComponent<Toolkit::UIButtonMessage>();
        // The row's buttons report to the handler, while the child set below reports to the
        // target.
        if (!message.IsNull())
            message->target = handler;
    }
    OrvexEngine::Transform& row = *get_transform();
    ChildComponent<Toolkit::UIButtonMessage>(row, kTargetChild)->target = target;
    ChildComponent<Toolkit::UILocalize>(row, kTitleChild)->SetKey(definition->NameKey);
    ChildComponent<Toolkit::UISprite>(row, kIconChild)->set_spriteName(definition->IconName);
    ChildComponent<Toolkit::UILocalize>(row, kLevelTextChild)->SetKey(GetLevelText(definition));
    ChildComponent<Toolkit::UILocalize>(row, kExtraTextChild)->SetKey(definition->ExtraKey);

    if (!badge.IsNull())
    {
        const bool isNew = !store.IsNull() && store->IsNew(kUpgradeBadgeCategory, definition->Id);
        // A count of 0 is the mark of a new upgrade here, not an empty badge; kHidden removes it.
        badge->SetCount(0, isNew ? 0 : BadgeDisplay::kHidden);
    }

    const int32_t level = PlayerLevel(definition);
    // Level 3 lights the pips at indexes 0, 1 and 2.
    for (int32_t index = 0; index < levelPips->get_Count(); ++index)
        levelPips->get_Item(index)->set_enabled(level >= index + 1);
    EnableAll(maxedPips, level == UpgradeDefinition::MaxLevel);

    const Ref<Toolkit::UISprite> priceSprite = ChildComponent<Toolkit::UISprite>(row, kPriceSpriteChild);
    if (IsMaxed())
    {
        // Has to come before the icon is hidden, because it turns the icon and label on for a
        // maxed upgrade. The label stays on to show the maxed text.
        ShowSalePrices(false);
        priceIcon->set_enabled(false);
        priceLabel->set_text(Text(kMaxedText));
        priceSprite->set_enabled(false);
        ShowButton(kMaxedButton);
        return;
    }
    priceIcon->set_enabled(true);
    const int32_t regular = GetNextLevelPrice(definition, false);
    const int32_t sale = GetNextLevelPrice(definition, true);
    // Tests level 1 and not the next level, the same sign of a running sale that GetEffectivePrice
    // uses.
    if (definition->GetSalePriceAtLevel(1) < 1)
    {
        ShowSalePrices(false);
        priceLabel->set_text(Text(std::to_string(regular)));
    }
    else if (sale >= regular)
    {
        // A sale that saves nothing is shown as a plain price: with 500 regular and 600 on sale
        // the row reads 600.
        priceLabel->set_text(Text(std::to_string(sale)));
        ShowSalePrices(false);
    }
    else
    {
        // With 500 regular and 400 on sale, both labels are filled and the single price is hidden.
        ShowSalePrices(true);
        regularPriceLabel->set_text(Text(std::to_string(regular)));
        salePriceLabel->set_text(Text(std::to_string(sale)));
    }
    // Turned on again because the row may have shown a maxed upgrade before, which hides this
    // sprite.
    priceSprite->set_enabled(true);
    priceSprite->set_spriteName(Text(kPriceSpriteName));
    ShowButton(kBuyButton);
}
} // namespace Game
