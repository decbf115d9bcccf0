#include "Runtime/Player/TimeManager.h"

#include "Runtime/Animation/AnimationClock.h"
#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Director/DirectorFrameTime.h"
#include "Runtime/Camera/RenderingTime.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Particles/ParticleFrameServices.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Shaders/ShaderTimeParameters.h"
#include "Runtime/Text/TextFrameClock.h"

#include "platform/foundation/Clock.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kMinimumFixedTimestep = 0.0001f;
constexpr float kMaximumFixedTimestep = 10.0f;
constexpr double kShortestFrame = 1e-5;
constexpr float kMaximumTimeScale = 100.0f;

// Seconds since the process clock's first reading.
double RealSeconds()
{
    return foundation::GetClockTime();
}

DelayedCallClock ReadTimeManagerClocks()
{
    DelayedCallClock clock;
    if (const TimeManager* time = GetTimeManager())
    {
        clock.fixedTime = time->GetFixedTime().currentTime;
        clock.dynamicTime = time->GetDynamicTime().currentTime;
        clock.activeTime = time->GetActiveTime().currentTime;
        clock.frameCount = time->GetFrameCount();
    }
    return clock;
}

RenderingTime ReadRenderingTime()
{
    RenderingTime clock;
    if (const TimeManager* time = GetTimeManager())
    {
        clock.time = time->GetActiveTime().currentTime;
        clock.deltaTime = time->GetActiveTime().deltaTime;
        clock.invDeltaTime = time->GetActiveTime().invDeltaTime;
    }
    return clock;
}

ShaderClock ReadShaderClock()
{
    ShaderClock clock;
    if (const TimeManager* time = GetTimeManager())
    {
        clock.time = time->GetTimeSinceLevelLoad();
        clock.deltaTime = time->GetDeltaTime();
        clock.smoothDeltaTime = time->GetSmoothDeltaTime();
    }
    return clock;
}

AnimationClock ReadAnimationTime()
{
    AnimationClock clock;
    if (const TimeManager* time = GetTimeManager())
    {
        clock.currentTime = time->GetCurTime();
        clock.inFixedStep = time->IsInFixedStep();
    }
    return clock;
}

ParticleFrameTime ReadParticleFrameTime()
{
    ParticleFrameTime clock;
    if (const TimeManager* time = GetTimeManager())
    {
        clock.deltaTime = time->GetDeltaTime();
        clock.fixedDeltaTime = time->GetFixedDeltaTime();
        clock.currentTime = time->GetCurTime();
    }
    return clock;
}

DirectorFrameTime ReadDirectorFrameTime()
{
    DirectorFrameTime clock;
    if (const TimeManager* time = GetTimeManager())
    {
        clock.deltaTime = time->GetDeltaTime();
        clock.realDeltaTime = float(time->GetRealDelta());
        clock.fixedDeltaTime = time->GetFixedDeltaTime();
        clock.timeScale = time->GetTimeScale();
    }
    return clock;
}

int32_t ReadTextFrameCount()
{
    const TimeManager* time = GetTimeManager();
    return time != nullptr ? time->GetFrameCount() : 0;
}
} // namespace

float SafeInverse(float x)
{
    return x > 1e-5f ? 1.0f / x : 1.0f;
}

TimeManager::TimeManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
    m_FixedTime.deltaTime = kDefaultFixedTimestep;
    ResetTime(IsWorldPlaying());
}

void TimeManager::InitializeClass()
{
    SetDelayedCallClockReader(&ReadTimeManagerClocks);
    SetRenderingTimeSource(&ReadRenderingTime);
    SetShaderClockSource(&ReadShaderClock);
    SetTextFrameCountSource(&ReadTextFrameCount);
    SetAnimationClockReader(&ReadAnimationTime);
    SetParticleFrameTimeSource(&ReadParticleFrameTime);
    SetDirectorFrameTimeSource(&ReadDirectorFrameTime);
}

void TimeManager::CleanupClass()
{
    SetDelayedCallClockReader(nullptr);
    SetRenderingTimeSource(nullptr);
    SetShaderClockSource(nullptr);
    SetTextFrameCountSource(nullptr);
    SetAnimationClockReader(nullptr);
    SetParticleFrameTimeSource(nullptr);
    SetDirectorFrameTimeSource(nullptr);
}

void TimeManager::Reset()
{
    GlobalGameManager::Reset();
    m_FixedTime.deltaTime = kDefaultFixedTimestep;
    m_TimeScale = 1.0f;
    m_MaximumDeltaTime = kDefaultMaximumDeltaTime;
}

void TimeManager::AwakeFromLoad(AwakeFromLoadMode mode)
{
    GlobalGameManager::AwakeFromLoad(mode);
    // Loading awakens managers without the consistency pass: stored values
    // are repaired before anything divides or steps by them.
    CheckConsistency();
    m_FixedTime.smoothDeltaTime = m_FixedTime.deltaTime;
    m_FixedTime.invDeltaTime = 1.0f / m_FixedTime.deltaTime;
}

void TimeManager::CheckConsistency()
{
    GlobalGameManager::CheckConsistency();
    // NaN fails both comparisons; it becomes the smallest step.
    float step = m_FixedTime.deltaTime;
    if (!(step >= kMinimumFixedTimestep))
        step = kMinimumFixedTimestep;
    if (step > kMaximumFixedTimestep)
        step = kMaximumFixedTimestep;
    m_FixedTime.deltaTime = step;
    if (!(m_MaximumDeltaTime >= step))
        m_MaximumDeltaTime = step;
    // A stored scale outside what SetTimeScale accepts would let one frame
    // owe the fixed loop more steps than it can ever run.
    if (std::isnan(m_TimeScale))
        m_TimeScale = 1.0f;
    m_TimeScale = std::clamp(m_TimeScale, 0.0f, kMaximumTimeScale);
}

void TimeManager::ResetTime(bool playing)
{
    m_FixedTime.currentTime = m_FixedTime.lastTime = 0.0;
    m_FixedTime.invDeltaTime = 1.0f / m_FixedTime.deltaTime;

    m_DynamicTime = TimeHolder();
    if (playing)
    {
        m_DynamicTime.deltaTime = 0.02f;
        m_DynamicTime.invDeltaTime = 50.0f;
    }
    m_ActiveTime = m_DynamicTime;

    m_FirstFrame = m_FirstStepAfterReset = m_FirstFixedStep = true;
    m_FrameCount = m_RenderFrameCount = 0;
    m_StartTime = m_ZeroTime = RealSeconds();
    m_LevelLoadOffset = m_RealtimeSinceStartup = m_RealDelta = 0.0;
}

void TimeManager::Update()
{
    ++m_FrameCount;
    ++m_RenderFrameCount;
    const double now = RealSeconds();
    m_RealDelta = (now - m_StartTime) - m_RealtimeSinceStartup;
    m_RealtimeSinceStartup = now - m_StartTime;
    if (m_FirstFrame)
    {
        m_FirstFrame = false;
        return;
    }

    const double current = m_DynamicTime.currentTime;
    double next;
    if (m_FirstStepAfterReset)
    {
        next = current + static_cast<double>(m_TimeScale * 0.02f);
    }
    else
    {
        const double sinceZero = now - m_ZeroTime;
        const double elapsed = sinceZero - current;
        if (elapsed > m_MaximumDeltaTime || std::isnan(elapsed))
            next = current + static_cast<double>(m_MaximumDeltaTime * m_TimeScale);
        else if (elapsed < kShortestFrame)
            next = current + static_cast<double>(m_TimeScale * static_cast<float>(kShortestFrame));
        else if (std::fabs(m_TimeScale - 1.0f) <= 1e-6f)
            next = sinceZero;
        else
            next = current + static_cast<double>(m_TimeScale * static_cast<float>(elapsed));
    }

    const float delta = static_cast<float>(next - current);
    m_DynamicTime.lastTime = current;
    m_DynamicTime.currentTime = next;
    m_DynamicTime.deltaTime = delta;
    m_DynamicTime.invDeltaTime = SafeInverse(delta);

    m_DynamicTime.smoothingWeight = m_DynamicTime.smoothingWeight * 0.8f + 0.2f;
    const float share = 0.2f / m_DynamicTime.smoothingWeight;
    m_DynamicTime.smoothDeltaTime = (1.0f - share) * m_DynamicTime.smoothDeltaTime + share * delta;

    m_ActiveTime = m_DynamicTime;
    m_ZeroTime = now - next;
    if (m_FirstStepAfterReset)
    {
        m_FirstStepAfterReset = false;
        m_DynamicTime.smoothingWeight = 0.0f;
    }
}

bool TimeManager::StepFixedTime()
{
    const double next = m_FixedTime.currentTime + static_cast<double>(m_FixedTime.deltaTime);
    if (next <= m_DynamicTime.currentTime || m_FirstFixedStep)
    {
        m_FixedTime.lastTime = m_FixedTime.currentTime;
        if (!m_FirstFixedStep)
            m_FixedTime.currentTime = next;
        m_ActiveTime = m_FixedTime;
        m_InFixedStep = true;
        m_FirstFixedStep = false;
        return true;
    }
    m_ActiveTime = m_DynamicTime;
    m_InFixedStep = false;
    return false;
}

void TimeManager::SetTimeScale(float scale)
{
    if (scale >= 0.0f && scale <= kMaximumTimeScale)
    {
        m_TimeScale = scale;
        return;
    }
    ReportLogMessage("Time.timeScale is out of range. Needs to be between 0 and 100.", 0, "", 0, kLogModeError);
}

void TimeManager::SetMaximumDeltaTime(float maximum)
{
    m_MaximumDeltaTime = maximum < m_FixedTime.deltaTime ? m_FixedTime.deltaTime : maximum;
}

void TimeManager::ResetAfterPause()
{
    m_FirstStepAfterReset = true;
}

void TimeManager::ResetAfterLevelLoad()
{
    m_LevelLoadOffset = -m_DynamicTime.currentTime;
    m_FirstFrame = true;
    m_FirstStepAfterReset = true;
}

double TimeManager::GetRealtimeSinceStartup() const
{
    return RealSeconds() - m_StartTime;
}

template <class TransferFunction>
void TimeManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_FixedTime.deltaTime, "Fixed Timestep", kMetaSimpleEditor);
    transfer.Transfer(m_MaximumDeltaTime, "Maximum Allowed Timestep", kMetaSimpleEditor);
    transfer.Transfer(m_TimeScale, "m_TimeScale", kMetaSimpleEditor);
}

ORVEX_IMPLEMENT_SERIALIZE(TimeManager)

TimeManager* GetTimeManager()
{
    return static_cast<TimeManager*>(GetManagerByIndex(kTimeManager));
}

void PlayerLoopUpdateTime()
{
    if (TimeManager* time = GetTimeManager())
        time->Update();
}
