#pragma once

// ApproachAnimator: a piece's object that plays its animation once as the
// runner comes within five pieces, and shows or hides its renderer on the
// runner's piece changes.

#include "game/track/TrackPieceListener.h"
#include "scriptapi/Animation.h"
#include "scriptapi/Renderer.h"

namespace Game
{
class ApproachAnimator : public TrackPieceListener
{
    BRISOL_CLASS(ApproachAnimator, TrackPieceListener)

public:
    static constexpr int32_t kPlayWithin = 5;

    void OnPieceAhead(int32_t steps) override { OnApproach(steps); }
    // Out of sight once the runner has left the piece after it; back, and
    // ready to play again, when the runner is two pieces before it.
    void OnPieceIsSecondBehind() override { Hide(); }
    void OnPieceIsSecondNext() override { Show(); }
    void OnApproach(int32_t steps);
    void Hide();
    void Show();

    Ref<OrvexEngine::Renderer> AnimatorRenderer;
    Ref<OrvexEngine::Animation> ApproachAnimation;
    bool Played = false;
};
} // namespace Game
