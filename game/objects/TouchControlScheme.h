#pragma once

// TouchControlScheme: swipes and double taps as the runner's commands. A
// swipe up or down raises the up or down request, a sideways swipe steps the
// runner one lane, two touch-begins in quick succession activate the
// collected power-up. Swipe directions are screen angles clockwise from up;
// the sector borders turn with the device's tilt. The pointer forwarder
// feeds it the first touch (or the mouse).

#include "game/gameplay/SteeringInput.h"
#include "scriptapi/Vector3.h"

#include <cstdint>

namespace Game
{
enum class SwipeSector
{
    None,
    Up,
    Down,
    Right,
    Left,
};

class TouchControlScheme : public SteeringInput
{
    BRISOL_CLASS(TouchControlScheme, SteeringInput)

public:
    void ctor();

    // The run controller's taking of the scheme is its activation: from
    // then on a double tap reaches that controller.
    void Init(SteeringTarget* controller) override { Activate(controller); }
    void Activate(SteeringTarget* controller);
    void OnTouchBegan(float x, float y);
    void OnTouchMoved(float x, float y);
    void OnTouchEnded(float x, float y);
    float GetSteering(bool intro) override;
    float ReadAxis() override;
    static void ActivatePowerUp();

    // The distance a swipe must pass, in screen points: 25 at 160 dpi,
    // scaled by the screen's density (a density of 0 counts as 160).
    static float SwipeThreshold(float dpi);
    // The sector of a movement (dx, dy; y up) with the device tilted by
    // `tilt` (ReadAxis's value).
    static SwipeSector ClassifySwipe(float dx, float dy, float tilt);

    // The scheme activated last.
    static brisol::Ref<TouchControlScheme> GetCurrent();

    bool Touching = false;
    float TouchStartX = 0.0f;
    float TouchStartY = 0.0f;
    int32_t TapCount = 0;
    float TapWindow = 0.0f;
    float TapCooldown = 0.0f;
    OrvexEngine::Vector3 Tilt;

private:
    bool AcceptsSwipes();
    void StepSideways(SwipeSector side, float distance, float threshold);
    void EndSwipe();
};
} // namespace Game
