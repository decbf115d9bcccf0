#pragma once

// ItemCard: the card of one challenge objective: its title, its progress bar
// and whether its goal is met. Panels bind a card to an objective with a
// context key and update its progress.

#include "game/data/ChallengeDefinition.h"
#include "scriptapi/MonoBehaviour.h"
#include "toolkit/UIFilledSprite.h"
#include "toolkit/UITextLabel.h"

namespace Game
{
class ItemCard : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(ItemCard, OrvexEngine::MonoBehaviour)

public:
    void ctor() {}
    // Null unbinds the card and empties its texts and bar.
    void Bind(brisol::Ref<ChallengeDefinition> entry, brisol::Ref<brisol::String> key);
    // The bar at the share of the first goal's target the value reaches.
    void SetProgress(float value);
    // The first goal's progress has reached its target.
    bool IsRequirementMet();

    brisol::Ref<Toolkit::UIFilledSprite> progressFill;
    brisol::Ref<Toolkit::UITextLabel> titleLabel;
    brisol::Ref<Toolkit::UITextLabel> descriptionLabel;
    brisol::Ref<ChallengeDefinition> objective;
    int32_t shownProgress = 0;
    brisol::Ref<brisol::String> contextKey;
};
} // namespace Game
