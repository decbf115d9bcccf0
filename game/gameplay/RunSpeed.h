#pragma once

// The run's speed controller, difficulty stage choice and chaser spacing:
// the arithmetic the run controller does each frame, over plain values so
// the rules can be checked on their own.

#include <cstdint>
#include <optional>
#include <span>

namespace Game::RunSpeed
{
// What the speed controller reads in one frame.
struct SpeedFrame
{
    float speed = 0.0f;
    float targetSpeed = 0.0f;
    bool boosted = false;
    // The configuration lets a boosted runner brake too.
    bool brakeWhileBoosted = false;
    bool hasPiece = false;
    bool pieceHoldsSpeed = false;
    bool inControlledSection = false;
    bool raisedLimit = false;
    bool fixedSpeedSection = false;
    float boostRemaining = 0.0f;
    float boostTopSpeed = 0.0f;
    float timeScale = 1.0f;
    // Four values for normal running, then four for fixed-speed sections.
    float accelerations[8] = {};
    float speedFactor = 1.0f;
    float accelerationRate = 0.0f;
    float boostBrakeThreshold = 0.0f;
    float sectionLimitA = 0.0f;
    float sectionLimitB = 0.0f;
    // The runner's path node index over the current piece's point count.
    float sectionProgress = 0.0f;
};

// The index (0 to 3) of the base acceleration for a speed ratio; the ratio
// bounds are compared in float, so 0.65 and 0.85 fall in the lower band.
int32_t AccelerationBand(float speedRatio);

// The acceleration handed to the runner this frame, or none when the
// controller leaves the runner's speed alone.
std::optional<float> StepAcceleration(const SpeedFrame& frame);

// The difficulty row for a progress: the last row whose threshold the
// progress has reached; none for a table of fewer than two rows.
std::optional<int32_t> SelectStageRow(std::span<const float> thresholds, float progress);

// What the chaser spacing reads in one frame.
struct ChaserFrame
{
    float timeSinceStumble = 0.0f;
    float stumbleWindow = 10.0f;
    bool zoneFlag = false;
    bool sliding = false;
    bool recentTurn = false;
    // Boosted, raised limit or fixed speed.
    bool fast = false;
    bool deadByChaser = false;
};

constexpr float kStartChaserGap = 7.5f;

// The gap the chaser is steered toward.
float ChaserTargetGap(const ChaserFrame& frame);
// The gap moved toward the target by at most 10 units a second.
float MoveChaserGap(float gap, float target, float deltaTime);
} // namespace Game::RunSpeed
