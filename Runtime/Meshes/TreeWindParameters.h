#pragma once

#include "Runtime/Math/Vector3.h"

#include <array>

// A wind curve: ten values at wind strengths 0, 1/9, ..., 1.
using TreeWindCurve = std::array<float, 10>;

// Sampled at strength s in [0, 1]: the two points around 9 s interpolated;
// from 1 on the last point.
float SampleTreeWindCurve(const TreeWindCurve& curve, float strength);

struct TreeWindLeafParameters
{
    TreeWindCurve ripple{};
    float rippleScalar = 0.0f;
    std::array<TreeWindCurve, 3> tumble{};
    TreeWindCurve twitch{};
    float twitchScalar = 0.0f;
};

// How one tree model sways, as its asset's wind data describes it. Times are
// in seconds; curves are sampled at the wind's strength.
struct TreeWindParameters
{
    float strengthChangeTime = 0.0f;
    float directionChangeTime = 0.0f;
    float anchorLift = 0.0f;
    float anchorDistance = 0.0f;
    // Per oscillator, its phase speed; oscillator 0 drives the global sway,
    // 1 and 2 the branches, 3 to 5 the first leaf group, 6 to 8 the second,
    // 9 the fronds.
    std::array<TreeWindCurve, 10> frequencies{};

    TreeWindCurve global{};
    float globalHeight = 0.0f;
    float globalExponent = 0.0f;
    std::array<TreeWindCurve, 2> branch{};
    std::array<float, 4> branchTwitch{};
    std::array<TreeWindCurve, 2> branchWhip{};
    std::array<TreeWindCurve, 3> adherences{};
    std::array<float, 2> turbulences{};
    std::array<TreeWindLeafParameters, 2> leaves{};
    TreeWindCurve frond{};
    std::array<float, 2> frondScalars{};

    float gustFrequency = 0.0f;
    float gustStrengthMin = 0.0f;
    float gustStrengthMax = 0.0f;
    float gustHoldMin = 0.0f;
    float gustHoldMax = 0.0f;
    float gustRiseScale = 1.0f;
    float gustFallScale = 1.0f;

    Vector3f anchorBase{};
    float adherenceScale = 1.0f;
    // Whether the adherence scale multiplies the second and the third adherence.
    bool scaleSecondAdherence = false;
    bool scaleThirdAdherence = false;
};
