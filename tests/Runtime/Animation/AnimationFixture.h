#pragma once

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClassList.h"
#include "Runtime/Animation/AnimationClock.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Animation/Clips/AnimationClip.h"
#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "tests/support/HierarchyTestFixture.h"

#include <string>
#include <vector>

// Animation components in a running hierarchy on a clock the test steps:
// frames and fixed steps update the manager's lists as the player loop does.
class AnimationTest : public HierarchyTest
{
protected:
    void RegisterExtraClasses() override { RegisterAnimationClasses(); }

    void SetUp() override
    {
        HierarchyTest::SetUp();
        s_Time = 0.0;
        s_InFixedStep = false;
        SetDelayedCallClockReader(&ReadStateClock);
        SetAnimationClockReader(&ReadClock);
    }
    void TearDown() override
    {
        SetDelayedCallClockReader(nullptr);
        SetAnimationClockReader(nullptr);
        HierarchyTest::TearDown();
    }

    // One frame of `seconds`: the frame list is updated.
    static void Frame(double seconds)
    {
        s_Time += seconds;
        AnimationManager::Update();
    }
    // One fixed step of `seconds`: the physics list is updated.
    static void FixedStep(double seconds)
    {
        s_Time += seconds;
        s_InFixedStep = true;
        AnimationManager::Update();
        s_InFixedStep = false;
    }

    // A legacy clip moving `path` along x from 0 at 0 s to `length` at
    // `length` s, linearly.
    AnimationClip& MoveClip(const char* name, const char* path, float length, int32_t wrapMode = 0)
    {
        AnimationClip& clip = Produce<AnimationClip>();
        clip.SetName(name);
        clip.m_Legacy = true;
        clip.m_WrapMode = wrapMode;
        Vector3Curve curve;
        curve.path = path;
        const Vector3f slope(1.0f, 0.0f, 0.0f);
        curve.curve.m_Curve.push_back(KeyframeTpl<Vector3f>(0.0f, Vector3f(0, 0, 0), slope, slope));
        curve.curve.m_Curve.push_back(KeyframeTpl<Vector3f>(length, Vector3f(length, 0, 0), slope, slope));
        clip.m_PositionCurves.push_back(curve);
        clip.AwakeFromLoad(kDidLoadFromDisk);
        return clip;
    }

    // An Animation on the transform's game object with the clips, the first
    // the default one; awakened as loading does (so it plays the default).
    Animation& AddAnimation(Transform& transform, const std::vector<AnimationClip*>& clips,
                            bool playAutomatically = true)
    {
        Animation& animation = Produce<Animation>();
        animation.Reset();
        animation.SetPlayAutomatically(playAutomatically);
        std::vector<PPtr<AnimationClip>> references(clips.begin(), clips.end());
        animation.SetClips(references);
        if (!clips.empty())
            animation.SetClip(clips.front());
        transform.GetGameObject().AddComponentInternal(&animation);
        animation.AwakeFromLoad(kDidLoadFromDisk);
        return animation;
    }

    static inline double s_Time = 0.0;
    static inline bool s_InFixedStep = false;

private:
    static DelayedCallClock ReadStateClock()
    {
        DelayedCallClock clock;
        clock.activeTime = s_Time;
        return clock;
    }
    static AnimationClock ReadClock() { return {s_Time, s_InFixedStep}; }
};
