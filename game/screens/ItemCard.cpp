/*
 * Draws one challenge and pays out its reward. Bind stores the challenge and redraws the card from
 * two sources: the first goal gives the count, while the player record says whether the challenge
 * is complete and whether a reward waits. AnimateProgress moves the trailing bar by a tween that
 * calls SetTrailFill and OnTrailDone by name. Claim changes the record, saves it and binds the
 * same challenge again, so the card shows the new state.
 */
#include "game/screens/ItemCard.h"

#include "game/data/LocalizationService.h"
#include "game/data/StateRecord.h"
#include "game/screens/ChallengeIcons.h"
#include "game/screens/ChallengePanel.h"
#include "game/screens/RewardCredit.h"
#include "game/services/StateRegistry.h"
#include "scriptapi/Transform.h"
#include "tween/TweenLibrary.h"

#include <algorithm>

namespace Game
{
namespace
{
brisol::Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

// The card follows the first goal alone; further goals in the list are not read. A missing
// challenge, a missing list and an empty list all give null.
brisol::Ref<ObjectiveDefinition> FirstGoal(const brisol::Ref<ChallengeDefinition>& entry)
{
    if (!entry || !entry->Goals || entry->Goals->get_Count() == 0)
        return nullptr;
    return entry->Goals->get_Item(0);
}

// Gives the filled part of a bar, at most 1: 3 of 4 is 0.75, and 6 of 4 is 1. A target of zero or
// less counts as reached, which also avoids dividing by zero.
float Fraction(float value, int32_t target)
{
    return target <= 0 ? 1.0f : std::min(1.0f, value / static_cast<float>(target));
}
} // namespace

BRISOL_REGISTER(ItemCard, "Bilm", "Game")
void ItemCard::Bind(brisol::ClassBuilder<ItemCard>& c)
{
    c.Field("objectiveIcon", &ItemCard::objectiveIcon);
    c.Field("rewardIcon", &ItemCard::rewardIcon);
    c.Field("completeIndicator", &ItemCard::completeIndicator);
    c.Field("titleLabel", &ItemCard::titleLabel);
    c.Field("descriptionLabel", &ItemCard::descriptionLabel);
    c.Field("claimMark", &ItemCard::claimMark);
    c.Method<&ItemCard::Awake>("Awake");
    c.Method<&ItemCard::OnTrailDone>("OnTrailDone");
    c.Method<&ItemCard::SetTrailFill>("SetTrailFill");
    c.Method<&ItemCard::Claim>("Claim");
}

void ItemCard::Awake()
{
    // The bars are found by child name, and a card may lack either one; the methods that draw them
    // check for null.
    if (const brisol::Ref<OrvexEngine::Transform> bar = get_transform()->Find(Text(kProgressPath)))
        progressFill = bar->GetComponent<Toolkit::UIFilledSprite>();
    if (const brisol::Ref<OrvexEngine::Transform> trail = get_transform()->Find(Text(kTrailPath)))
        trailFill = trail->GetComponent<Toolkit::UIFilledSprite>();
    if (claimMark)
        claimMark->SetActive(false);
}

void ItemCard::StopTrail()
{
    // The tween is attached to the trail's game object, so it must be stopped there and not on the
    // card's. The flag is cleared by hand, without waiting for OnTrailDone.
    if (trailFill)
        Tween::TweenLibrary::Stop(trailFill->get_gameObject());
    animating = false;
}

void ItemCard::Bind(brisol::Ref<ChallengeDefinition> entry, brisol::Ref<brisol::String> key)
{
    // A trail still running would go on drawing the former challenge.
    StopTrail();
    // Stored first, because SetProgress, UpdateIcons and UpdateClaimMark read the challenge from
    // the field.
    objective = entry;
    contextKey = key;
    const brisol::Ref<ObjectiveDefinition> goal = FirstGoal(entry);
    if (!goal)
    {
        UpdateClaimMark();
        return;
    }
    // Kept so that AnimateProgress can tell whether a later value differs from the one drawn here.
    shownProgress = goal->count;
    const brisol::Ref<LocalizationService> texts = LocalizationService::GetOrCreate();
    if (titleLabel && entry->Title)
        titleLabel->set_text(texts->Get(entry->Title));
    if (descriptionLabel && entry->TextA)
        descriptionLabel->set_text(texts->Get(entry->TextA));
    SetProgress(static_cast<float>(goal->count));
    UpdateIcons();
    UpdateClaimMark();
}

void ItemCard::UpdateIcons()
{
    if (!objective)
    {
        if (objectiveIcon)
            objectiveIcon->set_spriteName(Text(""));
        return;
    }
    const int32_t reward = static_cast<int32_t>(objective->RewardKind);
    if (objectiveIcon)
        objectiveIcon->set_spriteName(Text(ChallengeIcons::ObjectiveIconName(static_cast<int32_t>(objective->Category))));
    if (rewardIcon)
        rewardIcon->set_spriteName(Text(ChallengeIcons::RewardIconNameForCard(reward)));
    // Only cards bound with the challenge panel's key have their large badge icon set; a card
    // without that child is left alone.
    if (contextKey && contextKey->ToUTF8() == ChallengePanel::kChallengeKey)
    {
        if (const brisol::Ref<OrvexEngine::Transform> badge = get_transform()->Find(Text(kPanelRewardIconPath)))
        {
            if (const brisol::Ref<Toolkit::UISprite> sprite = badge->GetComponent<Toolkit::UISprite>())
                sprite->set_spriteName(Text(ChallengeIcons::RewardIconName(reward)));
        }
    }
    const bool complete = IsComplete();
    if (completeIndicator)
        completeIndicator->set_enabled(complete);
    // A collected reward shows no icon; one waiting to be claimed still does.
    if (rewardIcon)
        rewardIcon->set_enabled(
            !complete ||
            StateRegistry::Instance()->GetPlayerRecord()->ClaimedRewards->Contains(objective->ChallengeId));
}

void ItemCard::SetProgress(float value)
{
    const brisol::Ref<ObjectiveDefinition> goal = FirstGoal(objective);
    if (!progressFill || !goal)
        return;
    // Completion comes from the record and overrides the count: a completed challenge at 2 of 5
    // still draws a full bar, not 0.4.
    progressFill->set_fillAmount(IsComplete() ? 1.0f : Fraction(value, goal->targetId));
    // The trail jumps to the same fill, so the next animation starts level with the bar.
    if (trailFill)
        trailFill->set_fillAmount(progressFill->get_fillAmount());
}

void ItemCard::AnimateProgress(int32_t value)
{
    // A second animation replaces the first, whose end must not end it.
    StopTrail();
    const brisol::Ref<ObjectiveDefinition> goal = FirstGoal(objective);
    // Nothing trails behind the bar: the animation is over at once.
    if (!goal || !trailFill)
        return;
    // From here until OnTrailDone or StopTrail clears it, get_Animating reports a running
    // animation.
    animating = true;
    // Only the trail moves; the main bar keeps its fill. Bound at 2 of 10 and animated to 5, the
    // trail runs from 0.2 to 0.5 in half a second. An unchanged value still starts a tween, but a
    // very short one, so that OnTrailDone arrives by the same path almost at once.
    Tween::TweenLibrary::ValueTo(
        trailFill->get_gameObject(),
        Tween::TweenLibrary::Hash("from", trailFill->get_fillAmount(), "to",
                                  Fraction(static_cast<float>(value), goal->targetId), "time",
                                  value == shownProgress ? 0.001f : 0.5f, "onupdate", Text("SetTrailFill"),
                                  "onupdatetarget", get_gameObject(), "oncomplete", Text("OnTrailDone"),
                                  "oncompletetarget", get_gameObject()));
}

void ItemCard::SetTrailFill(float value)
{
    if (trailFill)
        trailFill->set_fillAmount(value);
}

bool ItemCard::IsRequirementMet() const
{
    const brisol::Ref<ObjectiveDefinition> goal = FirstGoal(objective);
    // Despite its name, targetId holds the count to reach. This compares the live count, whereas
    // IsComplete asks the record, so the two can differ.
    return goal && goal->count >= goal->targetId;
}

bool ItemCard::IsComplete() const
{
    if (HasNoObjective())
        return false;
    return StateRegistry::Instance()->GetPlayerRecord()->CompletedObjectives->Contains(objective->ChallengeId);
}

bool ItemCard::HasNoObjective() const
{
    return !FirstGoal(objective);
}

void ItemCard::ShowLockedDescription()
{
    if (descriptionLabel)
        descriptionLabel->set_text(LocalizationService::GetOrCreate()->Get(Text(kLockedDescriptionKey)));
}

void ItemCard::UpdateClaimMark()
{
    if (!objective || !claimMark)
        return;
    // ClaimedRewards holds the rewards still waiting to be collected, whatever its name suggests:
    // Claim pays only for an id in the list and takes it out.
    claimMark->SetActive(
        StateRegistry::Instance()->GetPlayerRecord()->ClaimedRewards->Contains(objective->ChallengeId));
}

void ItemCard::Claim()
{
    if (!objective)
        return;
    const brisol::Ref<StateRegistry> registry = StateRegistry::Instance();
    const brisol::Ref<StateRecord> record = registry->GetPlayerRecord();
    // An id not in the list has nothing to collect, so a second press pays nothing.
    if (!record->ClaimedRewards->Contains(objective->ChallengeId))
        return;
    record->ClaimedRewards->Remove(objective->ChallengeId);
    // A claim in the menus has no run to pay into: the reward goes to the
    // record itself, which the save below keeps.
    if (objective->RewardKind == ChallengeReward::Coins)
        record->Coins = AddBounded(record->Coins, objective->RewardAmount);
    else if (objective->RewardKind == ChallengeReward::Gems)
        record->Gems = AddBounded(record->Gems, objective->RewardAmount);
    // Saved after both the removal and the credit, so the stored record holds the two changes
    // together.
    registry->Save();
    // Binding again refreshes the icons and hides the claim mark, as the id has left the list.
    Bind(objective, contextKey);
}
} // namespace Game
