#pragma once

#include "Runtime/BaseClasses/GameManager.h"

#include <cstdint>

// One clock: its time now and at the previous step, the step, a smoothed step
// and the inverse of the step.
struct TimeHolder
{
    double currentTime = 0.0;
    double lastTime = 0.0;
    float deltaTime = 0.0f;
    float smoothDeltaTime = 0.0f;
    float smoothingWeight = 0.0f;
    float invDeltaTime = 0.0f;
};

// 1 / x for x above 1e-5, else 1.
float SafeInverse(float x);

// The engine's clock. Once per frame the frame clock advances from the real
// clock, scaled and clamped; the fixed-step loop then advances the fixed clock
// in equal steps until it has caught up. Readers use the active clock: the
// fixed one while a fixed step runs, the frame one otherwise. Real seconds are
// the process clock of platform/foundation, so stepped runs are deterministic.
class TimeManager : public GlobalGameManager
{
    ORVEX_DECLARE_CLASS(TimeManager, GlobalGameManager, ClassID::TimeManager, false)
    ORVEX_DECLARE_SERIALIZE(TimeManager)
public:
    static constexpr float kDefaultFixedTimestep = 0.02f;
    static constexpr float kDefaultMaximumDeltaTime = 0.33333334f;

    TimeManager(MemLabelId label, ObjectCreationMode mode);

    // Installs the delayed calls' reader of these clocks.
    static void InitializeClass();
    static void CleanupClass();

    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;

    // Advances the frame clock; once per frame.
    void Update();
    // True when a fixed step is due: the fixed clock is active until the
    // next call returns false.
    bool StepFixedTime();
    void ResetTime(bool playing);
    // Refuses values outside 0 to 100 (and NaN) with an error.
    void SetTimeScale(float scale);
    void SetMaximumDeltaTime(float maximum);
    // Marks the next frame step as a first step.
    void ResetAfterPause();
    void ResetAfterLevelLoad();

    double GetRealtimeSinceStartup() const;
    const TimeHolder& GetActiveTime() const { return m_ActiveTime; }
    const TimeHolder& GetFixedTime() const { return m_FixedTime; }
    const TimeHolder& GetDynamicTime() const { return m_DynamicTime; }
    double GetCurTime() const { return m_ActiveTime.currentTime; }
    float GetDeltaTime() const { return m_ActiveTime.deltaTime; }
    float GetSmoothDeltaTime() const { return m_ActiveTime.smoothDeltaTime; }
    float GetFixedDeltaTime() const { return m_FixedTime.deltaTime; }
    float GetTimeScale() const { return m_TimeScale; }
    float GetMaximumDeltaTime() const { return m_MaximumDeltaTime; }
    int32_t GetFrameCount() const { return m_FrameCount; }
    int32_t GetRenderFrameCount() const { return m_RenderFrameCount; }
    double GetTimeSinceLevelLoad() const { return m_ActiveTime.currentTime + m_LevelLoadOffset; }
    double GetRealDelta() const { return m_RealDelta; }
    bool IsInFixedStep() const { return m_InFixedStep; }

private:
    TimeHolder m_FixedTime;
    TimeHolder m_DynamicTime;
    TimeHolder m_ActiveTime;
    bool m_FirstFrame = true;
    bool m_FirstStepAfterReset = true;
    bool m_FirstFixedStep = true;
    int32_t m_FrameCount = 0;
    int32_t m_RenderFrameCount = 0;
    double m_ZeroTime = 0.0;
    double m_StartTime = 0.0;
    double m_LevelLoadOffset = 0.0;
    double m_RealtimeSinceStartup = 0.0;
    double m_RealDelta = 0.0;
    bool m_InFixedStep = false;
    float m_TimeScale = 1.0f;
    float m_MaximumDeltaTime = kDefaultMaximumDeltaTime;
};

// The manager of slot 7; null before the global managers are loaded.
TimeManager* GetTimeManager();
// The first step of every frame.
void PlayerLoopUpdateTime();
