/*
 * Computes the runner's acceleration, the difficulty row and the chaser's distance purely from the
 * arguments, keeping nothing between calls. StepAcceleration takes a base value by band and then
 * adjusts it in a fixed order, where later steps can replace earlier ones. ChaserTargetGap gives
 * only a goal; the caller has to keep the current gap and pass it through MoveChaserGap.
 */
#include "game/gameplay/RunSpeed.h"

#include "scriptapi/Mathf.h"

namespace Game::RunSpeed
{
namespace
{
constexpr float kBrakeDeadZone = 0.1f;
constexpr float kBrakeFactor = -0.01f;
constexpr float kAccelerationScale = 0.1f;
constexpr float kRaisedLimitScale = 10.0f;
constexpr float kStillTimeScale = 0.1f;
constexpr float kChaserApproachRate = 10.0f;
} // namespace

int32_t AccelerationBand(float speedRatio)
{
    if (speedRatio < 0.5f)
        return 0;
    if (speedRatio <= 0.65f)
        return 1;
    if (speedRatio <= 0.85f)
        return 2;
    return 3;
}

std::optional<float> StepAcceleration(const SpeedFrame& frame)
{
    const bool braking = frame.speed > frame.targetSpeed && (!frame.boosted || frame.brakeWhileBoosted) &&
                         frame.hasPiece && !frame.pieceHoldsSpeed;
    if (braking)
    {
        // Within 0.1 above the target the speed is left alone, so braking does not chase tiny
        // differences.
        if (frame.speed - frame.targetSpeed < kBrakeDeadZone)
            return std::nullopt;
        return frame.accelerationRate * kBrakeFactor;
    }
    if (frame.speed >= frame.targetSpeed && !frame.boosted && !frame.inControlledSection)
        return std::nullopt;

    // A zero target speed gives an infinite (or undefined) ratio: the top band.
    const float ratio = frame.targetSpeed > 0.0f ? frame.speed / frame.targetSpeed : 1.0f;
    // A speed of 6 against a target of 10 gives ratio 0.6 and band 1, or entry 5 in a fixed-speed
    // section.
    const int32_t band = AccelerationBand(ratio) + (frame.fixedSpeedSection ? 4 : 0);
    float acceleration = frame.accelerations[band] * frame.speedFactor;
    if (frame.boosted)
    {
        // Once the boost runs low and the speed is not above its top, the band's value stays in
        // force.
        if (frame.boostRemaining > frame.boostBrakeThreshold)
            acceleration = frame.accelerationRate;
        else if (frame.speed > frame.boostTopSpeed)
            acceleration = frame.accelerationRate * kBrakeFactor;
    }
    acceleration *= kAccelerationScale;
    if (frame.raisedLimit)
        acceleration *= kRaisedLimitScale;
    if (frame.timeScale <= kStillTimeScale)
        acceleration = 0.0f;
    // Comes last, so a controlled section overrides even the zero set for a nearly still time
    // scale.
    if (frame.inControlledSection && !frame.boosted && frame.hasPiece)
        acceleration = OrvexEngine::Mathf::Lerp(frame.sectionLimitB, frame.sectionLimitA, frame.sectionProgress);
    return acceleration;
}

std::optional<int32_t> SelectStageRow(std::span<const float> thresholds, float progress)
{
    if (thresholds.size() < 2)
        return std::nullopt;
    int32_t row = 0;
    // Thresholds must ascend, as the walk stops at the first one not reached. With 0, 100 and 250,
    // a progress of 120 gives row 1; the first threshold is never compared.
    while (static_cast<size_t>(row) + 1 < thresholds.size() && progress >= thresholds[row + 1])
        ++row;
    return row;
}

float ChaserTargetGap(const ChaserFrame& frame)
{
    // With a window of 10, the 2.5 floor holds past 10 seconds after a stumble; 12 seconds gives
    // 4.6.
    float gap = frame.timeSinceStumble / (2.0f * frame.stumbleWindow) * 46.0f - 23.0f;
    if (gap < 2.5f)
        gap = 2.5f;
    else if (gap > frame.stumbleWindow)
        gap = 10.0f;
    if (frame.zoneFlag)
        gap = 2.5f;
    if (frame.sliding)
        gap += 1.0f;
    else if (frame.recentTurn)
        gap += 5.0f;
    else if (frame.fast)
        gap += 8.0f;
    // Applied after the additions so that nothing widens the zero gap.
    if (frame.deadByChaser)
        gap = 0.0f;
    return gap;
}

float MoveChaserGap(float gap, float target, float deltaTime)
{
    return OrvexEngine::Mathf::MoveTowards(gap, target, kChaserApproachRate * deltaTime);
}
} // namespace Game::RunSpeed
