#pragma once

#include "Runtime/Animator/AnimatorStateInfo.h"

#include <cstdint>

class AnimationClip;

// One clip's event window of one frame, for the animator's event sweep: the
// events between the two normalized times fire.
struct AnimationClipEventInfo
{
    AnimationClip* m_Clip = nullptr;
    float m_Time = 0.0f;         // normalized, wrapped into the clip
    float m_PreviousTime = 0.0f; // normalized, wrapped
    AnimatorStateInfo m_StateInfo;
    int32_t m_ClipInstanceID = 0;
    float m_Weight = 0.0f;
    float m_EventSpeed = 0.0f;
};
