#pragma once

// RunTuning: the run's tuning values as scene-editable fields, reached
// through one static instance. The run controller reads the speed and
// difficulty values and writes the stage values and passed flags; the track
// placement, the pooled pickups' magnet and the game audio read the rest.
// The last component to wake or be enabled is the one readers see.

#include "scriptapi/MonoBehaviour.h"

namespace Game
{
class RunTuning : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(RunTuning, OrvexEngine::MonoBehaviour)

public:
    void ctor();
    void Awake();
    void OnEnable();
    void Register();

    static brisol::Ref<RunTuning> get_instance();
    static void set_instance(brisol::Ref<RunTuning> value);

    // Set while the runner's section count is at least `sectionThreshold`.
    bool sectionReached{};
    float placementSpacing{};
    float magnetRangeSquared{};
    float magnetPull{};
    float magnetMaxSpeed{};
    // The speed controller's boost acceleration; -0.01 times it brakes.
    float accelerationRate{};
    float reserveA{};
    // Boost length above which a boost still accelerates; also the speed at
    // which the boost loop reaches full volume.
    float boostBrakeThreshold{};
    float reserveB{};
    float sectionThreshold{};
    // Stage values, copied from each new difficulty stage.
    int32_t stageCountA{};
    int32_t stageCountB{};
    float stageDistance{};
    float debugDistanceA{};
    // Gems collected below this run distance mark the early-gems preference.
    float earlyGemsDistance{};
    float debugDistanceC{};
    int32_t placementCount{};
    float placementRange{};
    // The two best distances of earlier runs, copied in at run start.
    float bestDistanceA{};
    float bestDistanceB{};
    bool stageFlag{};
    bool passedBestA{};
    bool passedBestB{};
    bool reserveFlag{};
    float reserveC{};
    float reserveD{};
    float placementScale{};
    float placementChance{};
    float placementWeight1{};
    float placementWeight2{};
    float placementWeight3{};
    float placementWeight4{};
    float debugScale{};
};
} // namespace Game
