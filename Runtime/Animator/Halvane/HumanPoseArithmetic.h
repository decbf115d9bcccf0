#pragma once

#include "Runtime/Animator/Halvane/HumanPose.h"

// Whole-pose arithmetic for additive animation, mixing, layering and
// mirroring. Each touches the body and goal frames, muscles, fingers and
// translation degrees of freedom only; look-at, goal weights and hints and
// the hands' other values are left alone. An output may alias an input.
namespace halvane::human
{
// The frame moved through w of its translation and turned through about w of
// its angle (WeightRotation), with unit scale.
xform WeightFrame(const xform& x, float w);

// a with b applied on top of it.
void HumanPoseAdd(HumanPose& out, const HumanPose& a, const HumanPose& b);
// a relative to b, so that adding the result onto b gives a back.
void HumanPoseSub(HumanPose& out, const HumanPose& a, const HumanPose& b);
// in scaled by w: frames turn by w of their angle, values scale by w.
void HumanPoseWeight(HumanPose& out, const HumanPose& in, float w);
// Left and right exchanged, in place.
void HumanPoseMirror(HumanPose& pose);
// One goal's frame as the mirror shows it (the exchange of sides is the
// caller's): a mirrored foot or hand would face backwards or palm out, so it
// takes a half turn about its own axis as well.
xform MirrorGoalFrame(const xform& frame, Goal goal);

// A weighted mix: ZeroHumanPose, one accumulate per input, then finish with
// the weight sum (a sum below 1 is completed towards the identity rotation).
void HumanPoseAccumulate(HumanPose& out, const HumanPose& in, float w);
void HumanPoseBlendFinish(HumanPose& pose, float totalWeight);

// Layers over the parts the mask selects; a weight of 0 or less does nothing.
void HumanPoseLayerBlendOverride(HumanPose& destination, const HumanPose& source, float w,
                                 const HumanPoseMask& mask);
void HumanPoseLayerBlendAdditive(HumanPose& destination, const HumanPose& source, float w,
                                 const HumanPoseMask& mask);
} // namespace halvane::human
