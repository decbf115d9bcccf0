#pragma once

#include "game/common/ScreenNames.h"

// ItemCard: the card of one challenge: its title, a progress bar with an
// optional trailing bar that follows the progress, and the claim mark while
// its reward waits to be collected. Panels bind it to a challenge with a
// context key; the claim credits the reward to the player record.

#include "game/data/ChallengeDefinition.h"
#include "scriptapi/Behaviour.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "toolkit/UIFilledSprite.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITextLabel.h"

namespace Game
{
class ItemCard : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(ItemCard, OrvexEngine::MonoBehaviour)

public:
    static constexpr char kProgressPath[] = "Progress";
    static constexpr char kTrailPath[] = "Trail";
    static constexpr const char* kLockedDescriptionKey = ScreenNames::kCardLockedKey;
    // The challenge panel's cards show the large reward icon on this child.
    static constexpr char kPanelRewardIconPath[] = "RewardBadge";

    void Awake();
    void Bind(brisol::Ref<ChallengeDefinition> entry, brisol::Ref<brisol::String> key);
    void SetProgress(float value);
    void AnimateProgress(int32_t value);
    bool IsRequirementMet() const;
    bool IsComplete() const;
    bool HasNoObjective() const;
    void ShowLockedDescription();
    bool get_Animating() const { return animating; }
    void set_Animating(bool value) { animating = value; }
    void OnTrailDone() { animating = false; }
    void SetTrailFill(float value);
    void Claim();

    brisol::Ref<Toolkit::UIFilledSprite> progressFill;
    brisol::Ref<Toolkit::UIFilledSprite> trailFill;
    brisol::Ref<Toolkit::UISprite> objectiveIcon;
    brisol::Ref<Toolkit::UISprite> rewardIcon;
    brisol::Ref<OrvexEngine::Behaviour> completeIndicator;
    brisol::Ref<Toolkit::UITextLabel> titleLabel;
    brisol::Ref<Toolkit::UITextLabel> descriptionLabel;
    brisol::Ref<OrvexEngine::GameObject> claimMark;
    brisol::Ref<ChallengeDefinition> objective;
    int32_t shownProgress = 0;
    brisol::Ref<brisol::String> contextKey;
    bool animating = false;

private:
    void UpdateIcons();
    void UpdateClaimMark();
    // Stops the trailing bar's animation where it stands.
    void StopTrail();
};
} // namespace Game
