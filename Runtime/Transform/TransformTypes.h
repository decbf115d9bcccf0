#pragma once

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"

#include <cstdint>

// What changed, as "OnTransformChanged" reports it and the pending byte keeps.
enum TransformChangeMask : uint32_t
{
    kPositionChanged = 0x01,
    kRotationChanged = 0x02,
    kScaleChanged = 0x08,
    kAnimatedChanged = 0x10,
    kParentChanged = 0x20,
    kRectLayoutOrReawakeChanged = 0x40,
    kInheritedChanged = 0x100,

    kPositionRotationChanged = kPositionChanged | kRotationChanged,
    kTRSChanged = kPositionChanged | kRotationChanged | kScaleChanged,
    kTRSAndParentChanged = kTRSChanged | kParentChanged,
    // What every descendant of a changed transform is told besides the change.
    kChildChangeBits = kInheritedChanged | kPositionChanged,
};

// The kind of a local scale; kept per transform and recomputed on every scale change.
enum ScaleType : uint8_t
{
    kNoScale = 0,
    kUniformScale = 1,
    kNonUniformScale = 2,
    kNonUniformScaleMirrored = 6,
};

// The bits of a world matrix, beside TransformType's kNoScaleTransform (0),
// kUniformScaleTransform (1) and kNonUniformScaleTransform (2): an odd number
// of mirroring levels flips the handedness.
using TransformTypeBits = uint32_t;
constexpr TransformTypeBits kOddNegativeScaleTransform = 0x04;

// Two scale components within this distance count as equal.
constexpr float kScaleEpsilon = 1e-4f;

ScaleType ClassifyScale(const Vector3f& scale);

// Folds one more level of a chain into the bits gathered so far: scale bits
// accumulate, the mirror bit toggles. Resolve the result before use.
inline TransformTypeBits AccumulateTransformType(TransformTypeBits gathered, uint32_t levelBits)
{
    return ((gathered | levelBits) & ~kOddNegativeScaleTransform) |
           ((gathered ^ levelBits) & kOddNegativeScaleTransform);
}

// A non-uniform scale anywhere on the chain makes the uniform bit meaningless.
inline TransformTypeBits ResolveTransformType(TransformTypeBits bits)
{
    if ((bits & kNonUniformScaleTransform) != 0)
        bits &= ~static_cast<TransformTypeBits>(kUniformScaleTransform);
    return bits;
}
