#pragma once

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

// What a curve answers outside its key range. Serialized data may hold other
// values; those behave as Repeat.
enum class CurveWrapMode : int32_t
{
    PingPong = 0,
    Repeat = 1,
    Clamp = 2,
};

// Zero of a curve value; for rotations all four components (a slope or a
// coefficient, not the identity rotation).
template <typename T>
constexpr T CurveZero()
{
    if constexpr (std::is_same_v<T, Quaternionf>)
        return Quaternionf(0.0f, 0.0f, 0.0f, 0.0f);
    else
        return T{};
}

// One key of a curve. A slope of +infinity makes the segment it bounds
// stepped: the left key's value holds until the next key's time.
template <typename T>
struct KeyframeTpl
{
    float time = 0.0f;
    T value = CurveZero<T>();
    T inSlope = CurveZero<T>();
    T outSlope = CurveZero<T>();

    constexpr KeyframeTpl() = default;
    constexpr KeyframeTpl(float inTime, const T& inValue) : time(inTime), value(inValue) {}
    constexpr KeyframeTpl(float inTime, const T& inValue, const T& inInSlope, const T& inOutSlope)
        : time(inTime), value(inValue), inSlope(inInSlope), outSlope(inOutSlope)
    {
    }
};

using Keyframe = KeyframeTpl<float>;
using KeyframeVec3 = KeyframeTpl<Vector3f>;
using KeyframeQuat = KeyframeTpl<Quaternionf>;

// The cubic of one segment. Inside [time, timeEnd) the curve's value at x is
// d + t(c + t(b + t a)) with t = x - time, per component. time and timeEnd may
// be shifted from the keys' own times when the segment answers for a repeated
// copy of the curve.
template <typename T>
struct CurveCache
{
    int32_t index = 0; // left key of the segment; the search hint
    float time = std::numeric_limits<float>::infinity();
    float timeEnd = 0.0f;
    T a = CurveZero<T>();
    T b = CurveZero<T>();
    T c = CurveZero<T>();
    T d = CurveZero<T>();
};

// A keyframed curve evaluated as a cubic Hermite spline between neighbouring
// keys, over float, Vector3f or Quaternionf values. Each evaluation path keeps
// the cubic of the last segment it used, so sampling forward through time costs
// one range test and one polynomial per sample. Evaluation writes those caches:
// one curve must not be evaluated from two threads at once (EvaluateWithoutCache
// and WrapTime only read).
template <typename T>
class AnimationCurveTpl
{
public:
    using KeyframeType = KeyframeTpl<T>;
    using Cache = CurveCache<T>;

    AnimationCurveTpl();

    // Clamped to the key range; an empty curve gives zero (for quaternions
    // all four components zero).
    T EvaluateClamp(float x);

    // Left and right key of the segment holding x; both are the last key at
    // its time. The cache's index is tried first as a hint.
    std::pair<int, int> FindIndexForSampling(const Cache& cache, float x) const;
    // Fills `cache` with the cubic of the segment (left, right) shifted in time
    // by timeOffset.
    void CalculateCacheData(Cache& cache, int left, int right, float timeOffset) const;
    // Every change of the keys must be followed by this; the key-changing
    // operations of the curve do it themselves except RemoveNonFiniteKeys.
    void InvalidateCaches();
    // (first key time, last key time); (+infinity, -infinity) when empty.
    std::pair<float, float> GetRange() const;

    // Float curves only.

    // With both wrap modes applied outside the key range.
    float Evaluate(float x) requires std::is_same_v<T, float>;
    float EvaluateWithoutCache(float x) const requires std::is_same_v<T, float>;
    // x brought into the key range by the wrap modes.
    float WrapTime(float x) const requires std::is_same_v<T, float>;
    // Inserts the key at its sorted place and returns its index, or -1 (and
    // inserts nothing) when a key with exactly that time exists.
    int AddKey(const KeyframeType& key) requires std::is_same_v<T, float>;
    // Removes the keys with indices in [first, end).
    void RemoveKeys(int first, int end) requires std::is_same_v<T, float>;
    // Removes keys whose time or value is infinite or not a number, keeping
    // the order of the rest. Leaves the caches alone: call InvalidateCaches.
    void RemoveNonFiniteKeys() requires std::is_same_v<T, float>;
    // Stretches the curve in time; slopes shrink by the same factor.
    void ScaleTime(float factor) requires std::is_same_v<T, float>;

    Cache m_Cache;                       // used by Evaluate
    Cache m_ClampCache;                  // used by EvaluateClamp
    dynamic_array<KeyframeType> m_Curve; // sorted by ascending time
    CurveWrapMode m_PreInfinity = CurveWrapMode::Clamp;
    CurveWrapMode m_PostInfinity = CurveWrapMode::Clamp;
    // The Euler order of the rotation the curve's owner animates; evaluation
    // does not use it.
    int32_t m_RotationOrder = kOrderZXY;

private:
    // Makes `cache` answer the constant value of key `index` over [from, to).
    void SetConstantCache(Cache& cache, int index, float from, float to) const;
};

using AnimationCurve = AnimationCurveTpl<float>;
using AnimationCurveVec3 = AnimationCurveTpl<Vector3f>;
using AnimationCurveQuat = AnimationCurveTpl<Quaternionf>;

extern template class AnimationCurveTpl<float>;
extern template class AnimationCurveTpl<Vector3f>;
extern template class AnimationCurveTpl<Quaternionf>;
