#include "game/screens/ItemCard.h"

#include "game/data/LocalizationService.h"
#include "game/data/ObjectiveDefinition.h"

namespace Game
{
namespace
{
using brisol::Ref;

Ref<ObjectiveDefinition> FirstGoal(const Ref<ChallengeDefinition>& entry)
{
    if (!entry || !entry->Goals || entry->Goals->get_Count() < 1)
        return nullptr;
    return entry->Goals->get_Item(0);
}

Ref<brisol::String> Localized(const Ref<brisol::String>& key)
{
    const Ref<LocalizationService> texts = LocalizationService::GetOrCreate();
    return texts && key ? texts->Get(key) : key;
}

void SetText(const Ref<Toolkit::UITextLabel>& label, const Ref<brisol::String>& text)
{
    if (label)
        label->set_text(text ? text : brisol::NewStringFromUTF8(""));
}
} // namespace

BRISOL_REGISTER(ItemCard, "Bilm", "Game")
void ItemCard::Bind(brisol::ClassBuilder<ItemCard>& c)
{
    c.Field("progressFill", &ItemCard::progressFill);
    c.Field("titleLabel", &ItemCard::titleLabel);
    c.Field("descriptionLabel", &ItemCard::descriptionLabel);
    c.Field("objective", &ItemCard::objective);
    c.Field("shownProgress", &ItemCard::shownProgress);
    c.Field("contextKey", &ItemCard::contextKey);
    c.Method<static_cast<void (ItemCard::*)(Ref<ChallengeDefinition>, Ref<brisol::String>)>(&ItemCard::Bind)>(
        "Bind");
    c.Method<&ItemCard::SetProgress>("SetProgress");
    c.Method<&ItemCard::IsRequirementMet>("IsRequirementMet");
}

void ItemCard::Bind(Ref<ChallengeDefinition> entry, Ref<brisol::String> key)
{
    objective = entry;
    contextKey = key;
    const Ref<ObjectiveDefinition> goal = FirstGoal(entry);
    shownProgress = goal ? goal->value : 0;
    SetText(titleLabel, entry ? Localized(entry->Title) : nullptr);
    SetText(descriptionLabel, entry ? Localized(entry->TextA) : nullptr);
    SetProgress(static_cast<float>(shownProgress));
}

void ItemCard::SetProgress(float value)
{
    if (!progressFill)
        return;
    const Ref<ObjectiveDefinition> goal = FirstGoal(objective);
    progressFill->set_fillAmount(goal && goal->count > 0 ? value / static_cast<float>(goal->count) : 0.0f);
}

bool ItemCard::IsRequirementMet()
{
    const Ref<ObjectiveDefinition> goal = FirstGoal(objective);
    return goal && goal->value >= goal->count;
}
} // namespace Game
