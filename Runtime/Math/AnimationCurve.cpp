/*
 * Evaluates keyframed curves of floats, vectors and rotations by turning the segment around a time
 * into cubic coefficients and caching them, so later times in the same span need only the
 * polynomial. Evaluate applies the wrap modes through m_Cache, while EvaluateClamp holds the end
 * keys and uses m_ClampCache. On a miss, FindIndexForSampling searches from the last segment used,
 * CalculateCacheData or SetConstantCache refills the cache, and EvaluateCubic reads it. Keys must
 * stay sorted by time, and cached coefficients describe the old keys until InvalidateCaches runs.
 */
#include "Runtime/Math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace
{
// Has three uses: as a slope it marks a stepped segment, as a cache start it makes each lookup
// miss, and as a cache end it leaves the span open.
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Segments narrower than this are evaluated as if they were this wide, so two
// keys at one time give a finite (if steep) cubic.
constexpr float kMinSegmentWidth = 0.0001f;
// How far back from the first miss a clamped value before the first key is
// cached, so that sampling forward from far before the curve hits the cache.
constexpr float kPreClampCacheSpan = 1000.0f;

template <typename T>
constexpr int kComponentCount = std::is_same_v<T, float>      ? 1
                                : std::is_same_v<T, Vector3f> ? 3
                                                              : 4;

// These plain overloads win over the templates for float, which has no GetPtr, so the component
// loops can treat a float as an array of one.
inline float* Components(float& value)
{
    return &value;
}
inline const float* Components(const float& value)
{
    return &value;
}
template <typename T>
float* Components(T& value)
{
    return value.GetPtr();
}
template <typename T>
const float* Components(const T& value)
{
    return value.GetPtr();
}

template <typename T>
T EvaluateCubic(const CurveCache<T>& cache, float x)
{
    // Measured from the span's start, so d is the value at the left key and the powers of t stay
    // small far along the time axis.
    const float t = x - cache.time;
    T result;
    for (int i = 0; i < kComponentCount<T>; ++i)
    {
        const float a = Components(cache.a)[i];
        const float b = Components(cache.b)[i];
        const float c = Components(cache.c)[i];
        const float d = Components(cache.d)[i];
        Components(result)[i] = d + t * (c + t * (b + t * a));
    }
    return result;
}

bool CacheHit(float time, float timeEnd, float x)
{
    // Half-open: a time exactly on a key belongs to the segment that starts there, and a span of
    // zero width never hits.
    return time <= x && x < timeEnd;
}

// x wrapped into [first, first + range) by repetition. A curve whose keys
// all share one time has nothing to repeat: every time lands on that key.
float RepeatTime(float x, float first, float range)
{
    if (range <= 0.0f)
        return first;
    // Using floor, not truncation, also brings times before the first key into range: with first 1
    // and range 2, x = 0 gives 1 + (-1 + 2) = 2.
    return first + ((x - first) - range * std::floor((x - first) / range));
}

float PingPongTime(float x, float first, float range)
{
    if (range <= 0.0f)
        return first;
    // One full cycle is there and back, two ranges long, and e is the signed distance from its
    // turning point. With first 0 and range 2, x = 3 gives e = 3 - 0 - 2 = 1 and the result 2 - 1
    // = 1, on the way back.
    const float e = (x - first) - 2.0f * range * std::floor((x - first) / (2.0f * range)) - range;
    return first + (range - std::fabs(e));
}
} // namespace

template <typename T>
AnimationCurveTpl<T>::AnimationCurveTpl() = default;

// Returns the keys on either side of x, the left one at or before it. It needs at least one key;
// with none the pair would be {0, -1}.
template <typename T>
std::pair<int, int> AnimationCurveTpl<T>::FindIndexForSampling(const Cache& cache, float x) const
{
    const int count = int(m_Curve.size());
    const int hint = cache.index;
    // The hint may be stale (keys removed without invalidating): use it only
    // when it names a key.
    if (hint >= 0 && hint < count)
    {
        if (x > m_Curve[hint].time)
        {
            // Sampling usually moves in small steps, so the hinted segment and the next two are
            // tried before the binary search. With hint 4 and x between keys 5 and 6, the second
            // pass returns {5, 6}.
            for (int j = 0; j < 3; ++j)
            {
                if (hint + j + 1 < count && x < m_Curve[hint + j + 1].time)
                    return {hint + j, std::min(count - 1, hint + j + 1)};
            }
        }
        else
        {
            for (int j = 0; j < 3; ++j)
            {
                // When x sits on the last key there is no right neighbour, and the minimum makes
                // both indices name that key.
                if (hint - j >= 0 && x >= m_Curve[hint - j].time)
                    return {hint - j, std::min(count - 1, hint - j + 1)};
            }
        }
    }

    // Finds the first key later than x, so a key exactly at x becomes the left one. At the last
    // key's time both indices name it, giving a span of zero width that is evaluated once and
    // never hit again.
    const auto* firstAfter =
        std::upper_bound(m_Curve.begin(), m_Curve.end(), x,
                         [](float time, const KeyframeType& key) { return time < key.time; });
    const int atOrBefore = int(firstAfter - m_Curve.begin());
    // Callers search inside the key range; a time before the first key (keys
    // read out of order, say) still names keys that exist.
    return {std::max(atOrBefore - 1, 0), std::min(atOrBefore, count - 1)};
}

template <typename T>
void AnimationCurveTpl<T>::CalculateCacheData(Cache& cache, int left, int right, float timeOffset) const
{
    const KeyframeType& leftKey = m_Curve[left];
    const KeyframeType& rightKey = m_Curve[right];
    cache.index = left;
    // The offset moves the segment to the repetition being sampled, so later times there hit
    // without wrapping. With keys at 0 and 2 in repeat mode, x = 5 wraps to 1, the offset is 4 and
    // the span becomes [4, 6).
    cache.time = leftKey.time + timeOffset;
    cache.timeEnd = rightKey.time + timeOffset;

    const float dx = std::max(rightKey.time - leftKey.time, kMinSegmentWidth);
    const float dx2 = dx * dx;
    const float dx3 = dx2 * dx;

    bool stepped[kComponentCount<T>];
    for (int i = 0; i < kComponentCount<T>; ++i)
        stepped[i] =
            Components(leftKey.outSlope)[i] == kInfinity || Components(rightKey.inSlope)[i] == kInfinity;
    // A rotation's components only make sense together: one stepped
    // component holds the whole rotation.
    if constexpr (std::is_same_v<T, Quaternionf>)
    {
        const bool any = std::find(std::begin(stepped), std::end(stepped), true) != std::end(stepped);
        std::fill(std::begin(stepped), std::end(stepped), any);
    }

    for (int i = 0; i < kComponentCount<T>; ++i)
    {
        const float leftValue = Components(leftKey.value)[i];
        float& a = Components(cache.a)[i];
        float& b = Components(cache.b)[i];
        float& c = Components(cache.c)[i];
        float& d = Components(cache.d)[i];
        // An infinite slope in the formulas below would yield infinities or NaN, so a stepped
        // component becomes a constant that holds the left value until the right key.
        if (stepped[i])
        {
            a = b = c = 0.0f;
            d = leftValue;
            continue;
        }
        const float dy = Components(rightKey.value)[i] - leftValue;
        const float m1 = Components(leftKey.outSlope)[i] * dx;
        const float m2 = Components(rightKey.inSlope)[i] * dx;
        // These are the Hermite coefficients for t in time units, with m1 and m2 the slopes scaled
        // to the segment's width. From 0 to 4 over a width of 2 with both slopes 2, dy, m1 and m2
        // are all 4, so a and b vanish and c = 2 leaves a straight line.
        a = (m1 + m2 - 2.0f * dy) / dx3;
        b = (3.0f * dy - 2.0f * m1 - m2) / dx2;
        c = Components(leftKey.outSlope)[i];
        d = leftValue;
    }
}

// Stores a stretch on which one key's value holds in the same form as a segment, so later times
// there take the ordinary hit path.
template <typename T>
void AnimationCurveTpl<T>::SetConstantCache(Cache& cache, int index, float from, float to) const
{
    cache.index = index;
    cache.time = from;
    cache.timeEnd = to;
    cache.a = cache.b = cache.c = CurveZero<T>();
    cache.d = m_Curve[index].value;
}

// An infinite start time alone rules out a hit, so the old coefficients and end time may stay.
// Index 0 is just a fresh search hint.
template <typename T>
void AnimationCurveTpl<T>::InvalidateCaches()
{
    m_Cache.index = 0;
    m_Cache.time = kInfinity;
    m_ClampCache.index = 0;
    m_ClampCache.time = kInfinity;
}

template <typename T>
std::pair<float, float> AnimationCurveTpl<T>::GetRange() const
{
    // The inverted range is neutral when ranges are merged by minimum and maximum: an empty curve
    // leaves the other range unchanged.
    if (m_Curve.empty())
        return {kInfinity, -kInfinity};
    return {m_Curve.front().time, m_Curve.back().time};
}

template <typename T>
T AnimationCurveTpl<T>::EvaluateClamp(float x)
{
    const int count = int(m_Curve.size());
    // Curves of one key or none are answered before the cache is consulted or filled.
    if (count == 1)
        return m_Curve[0].value;
    if (count == 0)
        return CurveZero<T>();
    if (CacheHit(m_ClampCache.time, m_ClampCache.timeEnd, x))
        return EvaluateCubic(m_ClampCache, x);

    const float first = m_Curve.front().time;
    const float last = m_Curve.back().time;
    if (x > last)
    {
        SetConstantCache(m_ClampCache, count - 1, last, kInfinity);
        return m_Curve[count - 1].value;
    }
    if (x < first)
    {
        // With the first key at 0, x = -50 caches [-1050, 0), so playback moving forward from
        // there hits until the curve begins.
        SetConstantCache(m_ClampCache, 0, x - kPreClampCacheSpan, first);
        return m_Curve[0].value;
    }
    const auto [left, right] = FindIndexForSampling(m_ClampCache, x);
    CalculateCacheData(m_ClampCache, left, right, 0.0f);
    return EvaluateCubic(m_ClampCache, x);
}

template <typename T>
float AnimationCurveTpl<T>::Evaluate(float x) requires std::is_same_v<T, float>
{
    const int count = int(m_Curve.size());
    if (count == 1)
        return m_Curve[0].value;
    if (CacheHit(m_Cache.time, m_Cache.timeEnd, x))
        return EvaluateCubic(m_Cache, x);
    if (count == 0)
        return 0.0f;

    const float first = m_Curve.front().time;
    const float last = m_Curve.back().time;
    const float range = last - first;
    if (x >= last)
    {
        // The last key's own time is handled here as well: in repeat mode it wraps to the first
        // key, while clamping holds the last value.
        switch (m_PostInfinity)
        {
        case CurveWrapMode::Clamp:
            SetConstantCache(m_Cache, count - 1, last, kInfinity);
            break;
        case CurveWrapMode::Repeat:
        {
            // Rounding in the wrap can land slightly outside the key range, and the clamp brings
            // it back before the search.
            const float wrapped = std::clamp(RepeatTime(x, first, range), first, last);
            const auto [left, right] = FindIndexForSampling(m_Cache, wrapped);
            // The difference x - wrapped is a whole number of ranges up to rounding, which places
            // the cached segment around x itself.
            CalculateCacheData(m_Cache, left, right, x - wrapped);
            break;
        }
        default:
            // Ping-pong mirrors every other copy, which one shifted cubic
            // cannot describe.
            return EvaluateWithoutCache(x);
        }
    }
    else if (x < first)
    {
        switch (m_PreInfinity)
        {
        case CurveWrapMode::Clamp:
            SetConstantCache(m_Cache, 0, x - kPreClampCacheSpan, first);
            break;
        case CurveWrapMode::Repeat:
        {
            const float wrapped = RepeatTime(x, first, range);
            const auto [left, right] = FindIndexForSampling(m_Cache, wrapped);
            CalculateCacheData(m_Cache, left, right, x - wrapped);
            break;
        }
        default:
            return EvaluateWithoutCache(x);
        }
    }
    else
    {
        const auto [left, right] = FindIndexForSampling(m_Cache, x);
        CalculateCacheData(m_Cache, left, right, 0.0f);
    }
    return EvaluateCubic(m_Cache, x);
}

// Maps a time into the key range without touching the caches. Times from the first key to the
// last, both included, come back unchanged, so the last key's time does not wrap here as it does
// in Evaluate's repeat case.
template <typename T>
float AnimationCurveTpl<T>::WrapTime(float x) const requires std::is_same_v<T, float>
{
    if (m_Curve.empty())
        return x;
    const float first = m_Curve.front().time;
    const float last = m_Curve.back().time;
    if (x >= first && x <= last)
        return x;

    const CurveWrapMode mode = x < first ? m_PreInfinity : m_PostInfinity;
    const float range = last - first;
    switch (mode)
    {
    case CurveWrapMode::Clamp:
        return x < first ? first : last;
    case CurveWrapMode::PingPong:
        return PingPongTime(x, first, range);
    // Any mode other than clamp and ping-pong repeats.
    default:
        return RepeatTime(x, first, range);
    }
}

// Takes only the search hint from m_Cache and writes nothing back, so a call leaves the cached
// segment as it was. It weighs the two values and scaled slopes directly: halfway between 0 and 4
// with flat slopes, both value weights are 0.5 and the result is 2.
template <typename T>
float AnimationCurveTpl<T>::EvaluateWithoutCache(float x) const requires std::is_same_v<T, float>
{
    const int count = int(m_Curve.size());
    if (count == 0)
        return 0.0f;
    if (count == 1)
        return m_Curve[0].value;

    const float wrapped = WrapTime(x);
    const auto [left, right] = FindIndexForSampling(m_Cache, wrapped);
    const Keyframe& leftKey = m_Curve[left];
    const Keyframe& rightKey = m_Curve[right];
    if (leftKey.outSlope == kInfinity || rightKey.inSlope == kInfinity)
        return leftKey.value;

    const float dx = rightKey.time - leftKey.time;
    float s = 0.0f, m1 = 0.0f, m2 = 0.0f;
    if (dx != 0.0f)
    {
        // Keys at one time skip this block, which avoids dividing by zero; s stays 0 and the
        // result is the left value.
        s = (wrapped - leftKey.time) / dx;
        m1 = leftKey.outSlope * dx;
        m2 = rightKey.inSlope * dx;
    }
    const float s2 = s * s;
    const float s3 = s2 * s;
    return leftKey.value * (2.0f * s3 - 3.0f * s2 + 1.0f) + m1 * (s3 - 2.0f * s2 + s) + m2 * (s3 - s2) +
           rightKey.value * (3.0f * s2 - 2.0f * s3);
}

// Returns the new key's index, or -1 without inserting when a key already has that time. The index
// is taken before push_back, which may move the storage and leave the position dangling. Adding
// time 2 to 0, 1, 3 appends it and rotates it into place, giving 0, 1, 2, 3 and index 2.
template <typename T>
int AnimationCurveTpl<T>::AddKey(const KeyframeType& key) requires std::is_same_v<T, float>
{
    InvalidateCaches();
    const auto* position =
        std::lower_bound(m_Curve.begin(), m_Curve.end(), key.time,
                         [](const Keyframe& existing, float time) { return existing.time < time; });
    if (position != m_Curve.end() && position->time == key.time)
        return -1;

    const size_t index = size_t(position - m_Curve.begin());
    m_Curve.push_back(key);
    std::rotate(m_Curve.begin() + index, m_Curve.end() - 1, m_Curve.end());
    return int(index);
}

// Removes keys from first up to but not including end. Both are clamped, so with five keys (3, 99)
// removes the last two, and (4, 2) removes none.
template <typename T>
void AnimationCurveTpl<T>::RemoveKeys(int first, int end) requires std::is_same_v<T, float>
{
    const int count = int(m_Curve.size());
    first = std::clamp(first, 0, count);
    end = std::clamp(end, first, count);
    m_Curve.erase(m_Curve.begin() + first, m_Curve.begin() + end);
    InvalidateCaches();
}

// The remaining keys keep their order, so the curve stays sorted. Slopes are not tested, because
// an infinite one is how a key is stepped.
template <typename T>
void AnimationCurveTpl<T>::RemoveNonFiniteKeys() requires std::is_same_v<T, float>
{
    auto* newEnd = std::remove_if(m_Curve.begin(), m_Curve.end(),
                                  [](const Keyframe& key)
                                  { return !std::isfinite(key.time) || !std::isfinite(key.value); });
    m_Curve.erase(newEnd, m_Curve.end());
}

template <typename T>
void AnimationCurveTpl<T>::ScaleTime(float factor) requires std::is_same_v<T, float>
{
    for (Keyframe& key : m_Curve)
    {
        // A slope is value per time, so it shrinks as time stretches: factor 2 moves a key from 3
        // to 6 and turns slope 4 into 2. The factor must be above zero, since zero would divide by
        // zero and a negative one would reverse the key order.
        key.time *= factor;
        key.inSlope /= factor;
        key.outSlope /= factor;
    }
    InvalidateCaches();
}

// The member bodies are defined in this source file, so a curve type used elsewhere needs its
// instantiation here to link.
template class AnimationCurveTpl<float>;
// Member by member: clang 14 would also instantiate the float-only members of
// a whole-class instantiation, whose constraints exclude these types.
#define ORVEX_INSTANTIATE_GENERIC_CURVE_MEMBERS(T)                                                           \
    template AnimationCurveTpl<T>::AnimationCurveTpl();                                                      \
    template T AnimationCurveTpl<T>::EvaluateClamp(float);                                                   \
    template std::pair<int, int> AnimationCurveTpl<T>::FindIndexForSampling(const Cache&, float) const;      \
    template void AnimationCurveTpl<T>::CalculateCacheData(Cache&, int, int, float) const;                   \
    template void AnimationCurveTpl<T>::InvalidateCaches();                                                  \
    template std::pair<float, float> AnimationCurveTpl<T>::GetRange() const;                                 \
    template void AnimationCurveTpl<T>::SetConstantCache(Cache&, int, float, float) const;
// A new member meant for vectors and rotations has to be added to the macro's list as well.
ORVEX_INSTANTIATE_GENERIC_CURVE_MEMBERS(Vector3f)
ORVEX_INSTANTIATE_GENERIC_CURVE_MEMBERS(Quaternionf)
#undef ORVEX_INSTANTIATE_GENERIC_CURVE_MEMBERS
