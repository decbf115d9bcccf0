/*
 * Holds an animator's default settings, the reading of its older update mode, and the mapping from
 * update mode to director stages and clock.
 */
#include "Runtime/Animator/AnimatorSettings.h"

#include "Runtime/Serialize/SafeReadTransfer.h"

void AnimatorSettings::ResetToDefaults()
{
    m_CullingMode = kAnimatorAlwaysAnimate;
    m_ApplyRootMotion = false;
    m_UpdateMode = kAnimatorUpdatePerFrame;
    m_HasTransformHierarchy = true;
}

void AnimatorSettings::ReadOlderUpdateMode(SafeReadTransfer& transfer)
{
    if (!transfer.IsStoredVersionAtMost(2))
        return;
    bool animatePhysics = false;
    transfer.Transfer(animatePhysics, "m_AnimatePhysics");
    // Only a field really found in the data replaces the mode; otherwise the one already read
    // stays.
    if (transfer.DidReadLastField())
        m_UpdateMode = animatePhysics ? kAnimatorUpdatePerFixedStep : kAnimatorUpdatePerFrame;
}

int32_t AnimatorFirstPassStage(int32_t updateMode)
{
    return updateMode == kAnimatorUpdatePerFixedStep ? 0 : 3;
}

// One stage after the first pass in either case: 0 and 1 for fixed steps, 3 and 4 for frames.
int32_t AnimatorSecondPassStage(int32_t updateMode)
{
    return updateMode == kAnimatorUpdatePerFixedStep ? 1 : 4;
}

DirectorTimeMode AnimatorTimeMode(int32_t updateMode)
{
    return updateMode == kAnimatorUpdatePerFrameUnscaled ? kDirectorTimeUnscaled : kDirectorTimeScaled;
}
