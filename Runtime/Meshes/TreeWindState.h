#pragma once

#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Meshes/TreeWindParameters.h"

#include <array>

// The vectors tree shaders read, in the order of their property names
// (TreeWindProperties.h).
enum TreeWindOutput : int
{
    kTreeWindVector,
    kTreeWindGlobal,
    kTreeWindBranch,
    kTreeWindBranchTwitch,
    kTreeWindBranchWhip,
    kTreeWindBranchAnchor,
    kTreeWindBranchAdherences,
    kTreeWindTurbulences,
    kTreeWindLeaf1Ripple,
    kTreeWindLeaf1Tumble,
    kTreeWindLeaf1Twitch,
    kTreeWindLeaf2Ripple,
    kTreeWindLeaf2Tumble,
    kTreeWindLeaf2Twitch,
    kTreeWindFrondRipple,
    kTreeWindOutputCount
};

using TreeWindOutputs = std::array<Vector4f, kTreeWindOutputCount>;

// One tree model's wind: eases towards the direction and strength it is
// given, adds gusts, runs ten oscillators and fills the shader vectors.
class TreeWindState
{
public:
    explicit TreeWindState(const TreeWindParameters& parameters) : m_Parameters(parameters) {}

    // A change of direction takes up to the direction-change time (a reversal
    // all of it), of strength up to the strength-change time; both start at
    // the last advance.
    void SetDirectionAndStrength(const Vector3f& direction, float strength);
    // Advances to time t. Disabled, the shaders get calm values instead.
    void Advance(double time, bool enabled);
    // Only moves the clock, so a wind that skipped frames resumes without a jump.
    void SetLastTime(double time) { m_LastTime = time; }

    const TreeWindOutputs& GetOutputs() const { return m_Outputs; }
    const Vector3f& GetTargetDirection() const { return m_TargetDirection; }
    float GetTargetStrength() const { return m_TargetStrength; }
    float GetCurrentStrength() const { return m_CurrentStrength; }
    float GetGust() const { return m_Gust; }
    void SetGustingEnabled(bool enabled) { m_GustingEnabled = enabled; }

private:
    void SetCalmOutputs();
    void UpdateGust(double time, double dt);
    void StartGust(double time);
    void UpdateDirection(double time);
    void UpdateStrength(double time);
    void FillOutputs(float strength);

    TreeWindParameters m_Parameters;

    float m_CurrentStrength = 0.0f;
    Vector3f m_CurrentDirection{};
    double m_LastTime = -1.0;

    bool m_GustingEnabled = false;
    float m_Gust = 0.0f;
    float m_GustTarget = 0.0f;
    double m_GustStartTime = 0.0;
    float m_GustStartValue = 0.0f;
    double m_GustRiseEnd = 0.0;
    double m_GustFallStart = 0.0;
    double m_GustEnd = 0.0;

    float m_TargetStrength = 0.0f;
    double m_StrengthChangeStart = 0.0;
    double m_StrengthChangeEnd = 0.0;
    float m_StrengthAtChangeStart = 0.0f;

    Vector3f m_TargetDirection{};
    Vector3f m_IntermediateDirection{};
    double m_DirectionChangeStart = 0.0;
    double m_DirectionChangeEnd = 0.0;
    Vector3f m_DirectionAtChangeStart{};

    std::array<float, 10> m_OscillatorPhases{};

    TreeWindOutputs m_Outputs{};
};
