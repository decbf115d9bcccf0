/*
 * OnApproach sets Played on the first call within five steps and only Show clears it, so the
 * animation starts at most once per showing.
 */
#include "game/services/ApproachAnimator.h"

namespace Game
{
BRISOL_REGISTER(ApproachAnimator, "Bilm", "Game")
void ApproachAnimator::Bind(brisol::ClassBuilder<ApproachAnimator>& c)
{
    c.Field("AnimatorRenderer", &ApproachAnimator::AnimatorRenderer);
    c.Field("ApproachAnimation", &ApproachAnimator::ApproachAnimation);
}

void ApproachAnimator::OnApproach(int32_t steps)
{
    if (steps > kPlayWithin || Played)
        return;
    if (!ApproachAnimation.IsNull())
        ApproachAnimation->Play();
    // Set even without an animation, so later steps return at the test above.
    Played = true;
}

void ApproachAnimator::Hide()
{
    if (!AnimatorRenderer.IsNull())
        AnimatorRenderer->set_enabled(false);
}

void ApproachAnimator::Show()
{
    if (!AnimatorRenderer.IsNull())
        AnimatorRenderer->set_enabled(true);
    Played = false;
}
} // namespace Game
