/*
 * Eases a tree's wind direction and strength towards their targets, adds random gusts and turns
 * the result into the vectors tree shaders read. SetDirectionAndStrength only records a target and
 * the span of the change; Advance moves the state to a given time and refills m_Outputs. They
 * share m_LastTime: a change starts at the last step's time, so a frame's wind is set before its
 * Advance. Gusts draw from one generator common to the tree winds, so the order in which winds
 * advance affects their gusts.
 */
#include "Runtime/Meshes/TreeWindState.h"

#include "Runtime/Math/MathUtility.h"
#include "Runtime/Meshes/TreeWindRandom.h"

#include <cmath>

namespace
{
// Zero stays zero: a wind without direction must not turn into NaNs.
Vector3f NormalizeOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    // A NaN length fails this comparison too and gives zero.
    return length > 0.0f ? v / length : Vector3f::zero;
}

// Works in doubles and narrows only the ratio, so short steps survive at large times. Callers
// handle equal ends themselves, as those would divide by zero.
float Progress(double time, double start, double end)
{
    return static_cast<float>(Clamp((time - start) / (end - start), 0.0, 1.0));
}

// An S curve that only nears its limits: about 0.0025 at 0, 0.5 at 0.5 and 0.9975 at 1.
float Logistic(float f)
{
    return 1.0f / (1.0f + std::exp(-(12.0f * f - 6.0f)));
}
} // namespace

float SampleTreeWindCurve(const TreeWindCurve& curve, float strength)
{
    // Strength 0.5 gives 4.5, halfway between curve[4] and curve[5].
    const float scaled = 9.0f * strength;
    const int index = static_cast<int>(std::floor(scaled));
    // Has to precede the interpolation, which would read curve[10], past the end.
    if (index >= 9)
        return curve[9];
    if (index < 0)
        return curve[0];
    return Lerp(curve[index], curve[index + 1], scaled - static_cast<float>(index));
}

// Only a changed target restarts an ease, so a steady wind can be passed every frame and the
// running change still finishes.
void TreeWindState::SetDirectionAndStrength(const Vector3f& direction, float strength)
{
    if (!(direction == m_TargetDirection))
    {
        m_TargetDirection = direction;
        m_DirectionChangeStart = m_LastTime;
        // For unit vectors, 0 when they agree, 0.5 at a right angle and 1 when opposite. A right
        // angle with a change time of 4 seconds thus takes 4 * 0.75 = 3.
        const float unlikeness = 1.0f - (Dot(m_CurrentDirection, direction) + 1.0f) * 0.5f;
        m_DirectionChangeEnd =
            m_DirectionChangeStart + m_Parameters.directionChangeTime * (0.5f + 0.5f * unlikeness);
        // Starting from the eased direction, not the old target, keeps an interrupted change from
        // jumping.
        m_DirectionAtChangeStart = m_CurrentDirection;
        // Opposite directions sum to zero and have no midpoint to turn through: the direction
        // holds, then flips.
        m_IntermediateDirection = NormalizeOrZero((direction + m_CurrentDirection) * 0.5f);
    }
    if (strength != m_TargetStrength)
    {
        m_StrengthChangeStart = m_LastTime;
        m_StrengthChangeEnd =
            m_StrengthChangeStart +
            m_Parameters.strengthChangeTime * (0.5f + 0.5f * std::fabs(strength - m_CurrentStrength));
        m_StrengthAtChangeStart = m_CurrentStrength;
        m_TargetStrength = strength;
    }
}

void TreeWindState::Advance(double time, bool enabled)
{
    // A last time of -1 means no earlier step; the first step then has length zero instead of the
    // whole time so far.
    const double dt = m_LastTime == -1.0 ? 0.0 : time - m_LastTime;
    m_LastTime = time;
    // m_LastTime has already moved on, so enabling the wind again does not cause one huge step.
    if (!enabled)
    {
        SetCalmOutputs();
        return;
    }
    // Runs before UpdateStrength, so a new gust is sized against the previous step's strength.
    if (m_GustingEnabled)
        UpdateGust(time, dt);
    UpdateDirection(time);
    UpdateStrength(time);

    const float strength = Clamp01(m_CurrentStrength + m_Gust);
    // Summing speed times step means a change in strength alters only how fast a phase moves; the
    // sway itself does not jump.
    for (int k = 0; k < 10; ++k)
        m_OscillatorPhases[k] +=
            static_cast<float>(dt) * SampleTreeWindCurve(m_Parameters.frequencies[k], strength);
    FillOutputs(strength);
}

void TreeWindState::UpdateDirection(double time)
{
    // An empty span counts as finished and takes the target at once.
    const float h = m_DirectionChangeStart == m_DirectionChangeEnd
                        ? 1.0f
                        : Progress(time, m_DirectionChangeStart, m_DirectionChangeEnd);
    // Half linear, half smoothstep: h = 0.25 gives 0.125 + 0.078 = 0.203, which is 0.406 of the
    // way from the start to the midpoint.
    const float l = 0.5f * h + 0.5f * h * h * (3.0f - 2.0f * h);
    const Vector3f blended = l < 0.5f ? Lerp(m_DirectionAtChangeStart, m_IntermediateDirection, 2.0f * l)
                                      : Lerp(m_IntermediateDirection, m_TargetDirection, 2.0f * (l - 0.5f));
    // Blending unit vectors shortens them, so the length is restored here.
    m_CurrentDirection = NormalizeOrZero(blended);
}

void TreeWindState::UpdateStrength(double time)
{
    const float a = m_StrengthChangeStart == m_StrengthChangeEnd
                        ? 0.0f
                        : Progress(time, m_StrengthChangeStart, m_StrengthChangeEnd);
    m_CurrentStrength = Lerp(m_StrengthAtChangeStart, m_TargetStrength, a * a * (3.0f - 2.0f * a));
}

void TreeWindState::UpdateGust(double time, double dt)
{
    // A gust may start once the last has ended or while it holds its peak, not while it rises or
    // falls.
    const bool mayStart = time > m_GustEnd || (time > m_GustRiseEnd && time < m_GustFallStart);
    if (mayStart)
    {
        const float r = DrawTreeWindRandom();
        // With dt on both sides, a step of length zero starts no gust, since 0 < 0 is false.
        if ((1.0f - r) * dt < m_Parameters.gustFrequency * dt * 0.01)
            StartGust(time);
    }

    // During the hold neither branch runs and m_Gust keeps its value.
    if (time < m_GustRiseEnd)
    {
        const float f = static_cast<float>((time - m_GustStartTime) / (m_GustRiseEnd - m_GustStartTime));
        m_Gust = Lerp(m_GustStartValue, m_GustTarget, Logistic(f));
    }
    else if (time > m_GustFallStart && m_GustEnd > 0.0 && m_GustEnd > m_GustFallStart)
    {
        // Not capped at 1: past m_GustEnd the factor soon turns negative, and the clamp below
        // holds the gust at 0.
        const float f = static_cast<float>((time - m_GustFallStart) / (m_GustEnd - m_GustFallStart));
        m_Gust = m_GustTarget * (1.0f - (0.5f * f + 0.5f * Logistic(f)));
    }
    m_Gust = Clamp01(m_Gust);
}

// One draw shapes the whole gust: a small r means a strength near gustStrengthMax and a longer
// rise and fall.
void TreeWindState::StartGust(double time)
{
    const TreeWindParameters& p = m_Parameters;
    const float r = DrawTreeWindRandom();
    m_GustStartTime = time;
    m_GustStartValue = m_Gust;
    // With strengths 0.2 to 0.6, r = 0.25 asks for 0.05 + 0.45 = 0.5; at a current strength of 0.7
    // the cap lowers that to 0.3.
    m_GustTarget =
        std::fmin(p.gustStrengthMin * r + p.gustStrengthMax * (1.0f - r), 1.0f - m_CurrentStrength);
    const float u = p.strengthChangeTime * (0.5f + 0.5f * std::fabs(m_GustTarget - m_CurrentStrength));
    // A gust started during another's hold can have a lower target, and then moves at the fall
    // scale.
    const float rise = m_GustTarget > m_Gust ? p.gustRiseScale : p.gustFallScale;
    m_GustRiseEnd = time + rise * (u * r + 2.0f * u * (1.0f - r));
    m_GustFallStart = m_GustRiseEnd + p.gustHoldMin * r + p.gustHoldMax * (1.0f - r);
    m_GustEnd = m_GustFallStart + p.gustFallScale * (2.0f * u * r + 3.0f * u * (1.0f - r));
}

void TreeWindState::FillOutputs(float s)
{
    const TreeWindParameters& p = m_Parameters;
    const auto sample = [s](const TreeWindCurve& curve) { return SampleTreeWindCurve(curve, s); };
    const std::array<float, 10>& phase = m_OscillatorPhases;
    TreeWindOutputs& out = m_Outputs;

    out[kTreeWindVector] = Vector4f(m_CurrentDirection.x, m_CurrentDirection.y, m_CurrentDirection.z, s);
    out[kTreeWindGlobal] = Vector4f(phase[0], sample(p.global),
                                    p.globalHeight == 0.0f ? 1.0f : 1.0f / p.globalHeight, p.globalExponent);
    out[kTreeWindBranch] = Vector4f(phase[1], sample(p.branch[0]), phase[2], sample(p.branch[1]));
    out[kTreeWindBranchTwitch] =
        Vector4f(p.branchTwitch[0], p.branchTwitch[1], p.branchTwitch[2], p.branchTwitch[3]);
    out[kTreeWindBranchWhip].x = sample(p.branchWhip[0]);
    out[kTreeWindBranchWhip].y = sample(p.branchWhip[1]);

    const Vector3f lifted(m_CurrentDirection.x, m_CurrentDirection.y + p.anchorLift, m_CurrentDirection.z);
    // The anchor is packed below as a unit direction with its length in w.
    const Vector3f anchor = p.anchorBase + p.anchorDistance * (NormalizeOrZero(lifted) * p.adherenceScale);
    const float anchorLength = Magnitude(anchor);
    const Vector3f anchorDirection = NormalizeOrZero(anchor);
    out[kTreeWindBranchAnchor] =
        Vector4f(anchorDirection.x, anchorDirection.y, anchorDirection.z, anchorLength);

    Vector4f& adherences = out[kTreeWindBranchAdherences];
    adherences.x = sample(p.adherences[0]);
    adherences.y = sample(p.adherences[1]) * (p.scaleSecondAdherence ? p.adherenceScale : 1.0f);
    adherences.z = sample(p.adherences[2]) * (p.scaleThirdAdherence ? p.adherenceScale : 1.0f);
    out[kTreeWindTurbulences].x = p.turbulences[0];
    out[kTreeWindTurbulences].y = p.turbulences[1];

    for (int group = 0; group < 2; ++group)
    {
        const TreeWindLeafParameters& leaf = p.leaves[group];
        // Group 0 takes phases 3 to 5 and group 1 phases 6 to 8. The output index relies on each
        // group's ripple, tumble and twitch being consecutive in TreeWindOutput.
        const int first = 3 + 3 * group;
        const int output = kTreeWindLeaf1Ripple + 3 * group;
        Vector4f& ripple = out[output];
        ripple.x = phase[first];
        ripple.y = sample(leaf.ripple);
        ripple.z = leaf.rippleScalar;
        out[output + 1] = Vector4f(phase[first + 1], sample(leaf.tumble[0]), sample(leaf.tumble[1]),
                                   sample(leaf.tumble[2]));
        // Twitch frequency relative to the twitch oscillator's speed; a still
        // oscillator (below one float step) gives none instead of a division by 0.
        const float twitchSpeed = sample(p.frequencies[first + 2]);
        Vector4f& twitch = out[output + 2];
        twitch.x = sample(leaf.twitch);
        twitch.y = twitchSpeed < 1.1920929e-7f ? 0.0f : 10.0f * leaf.twitchScalar / twitchSpeed;
        twitch.z = phase[first + 2];
    }
    out[kTreeWindFrondRipple] = Vector4f(phase[9], sample(p.frond), p.frondScalars[0], p.frondScalars[1]);
}

void TreeWindState::SetCalmOutputs()
{
    // Phases and amplitudes go to 0, while the wind vector keeps a unit direction with strength 0.
    TreeWindOutputs& out = m_Outputs;
    out[kTreeWindVector] = Vector4f(1.0f, 0.0f, 0.0f, 0.0f);
    out[kTreeWindGlobal] = Vector4f(0.0f, 0.0f, 1.0f, 1.0f);
    out[kTreeWindBranch] = Vector4f();
    out[kTreeWindBranchTwitch] = Vector4f();
    for (const TreeWindOutput xy : {kTreeWindBranchWhip, kTreeWindTurbulences})
    {
        out[xy].x = 0.0f;
        out[xy].y = 0.0f;
    }
    for (const TreeWindOutput xyz :
         {kTreeWindBranchAnchor, kTreeWindBranchAdherences, kTreeWindLeaf1Twitch, kTreeWindLeaf2Twitch})
    {
        out[xyz].x = 0.0f;
        out[xyz].y = 0.0f;
        out[xyz].z = 0.0f;
    }
    for (const TreeWindOutput ripple : {kTreeWindLeaf1Ripple, kTreeWindLeaf2Ripple})
    {
        out[ripple].x = 0.0f;
        out[ripple].y = 0.0f;
        out[ripple].z = 1.0f;
    }
    out[kTreeWindLeaf1Tumble] = Vector4f();
    out[kTreeWindLeaf2Tumble] = Vector4f();
    out[kTreeWindFrondRipple] = Vector4f(0.0f, 0.0f, 0.0f, 1.0f);
}
