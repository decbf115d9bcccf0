#pragma once

#include "Runtime/Math/SphericalHarmonicsL2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/Hash128.h"

#include <cstdint>
#include <utility>
#include <vector>

// One cell of the probes' tetrahedralization. Inner cells turn an offset from
// vertex 3 into the first three barycentric weights with the left 3x3 part of
// the matrix; outer cells (fourth index -1: cubic extrusion, -2: at most
// quadratic) keep in each row the affine coefficients of a polynomial in the
// extrusion parameter. Element (row r, column c) is matrix[r + 3c].
struct LightProbeCell
{
    int32_t indices[4];
    int32_t neighbors[4]; // neighbour k lies across the face opposite vertex k
    float matrix[12];

    bool IsOuter() const { return indices[3] < 0; }
};

struct ProbeSetIndex
{
    Hash128 m_Hash;
    int32_t m_Offset = 0;
    int32_t m_Size = 0;
};

// Per probe 12 floats: for each of red, green and blue the constant term,
// then the three first-order terms. Owned by the realtime GI.
struct RealtimeProbeData
{
    const float* coefficients = nullptr;
    size_t entryCount = 0;
};

// Baked lighting at points of a scene and the cells between them: the
// light-probe asset as the run-time code reads it. Renderers are lit by
// locating their position in a cell and blending its probes.
class LightProbes
{
public:
    std::vector<LightProbeCell> m_Tetrahedra;
    std::vector<Vector3f> m_HullRays; // one per probe
    std::vector<ProbeSetIndex> m_ProbeSets;
    std::vector<Vector3f> m_Positions;
    std::vector<SphericalHarmonicsL2> m_BakedCoefficients;

    size_t GetProbeCount() const { return m_Positions.size(); }
    // Fills `out` with probe i's harmonics (zero beyond the baked ones) plus
    // its realtime terms scaled by `realtimeWeight`; always true.
    bool GetProbeCoefficients(int32_t probe, float realtimeWeight, SphericalHarmonicsL2& out) const;
    // The blended harmonics at the position; the hint is the cell the search
    // starts from and receives the cell found (-1 with no cells or probes).
    void GetInterpolatedLightProbe(const Vector3f& position, float realtimeWeight, int32_t& hint,
                                   float weights[4], float& t, SphericalHarmonicsL2& out) const;
    // The cell containing the position (or where the walk stopped) and its
    // weights; `steps` receives the number of cells visited.
    int32_t FindTetrahedron(const Vector3f& position, int32_t hint, float weights[4], float& t,
                            int32_t& steps) const;

    void RebuildProbeSetMap();
    // The first probe of the set with that hash, or -1.
    int32_t FindProbeSetOffset(const Hash128& hash) const;
    // Attaches the realtime output when it has one entry per probe; none detaches.
    void SetRealtimeProbeData(const RealtimeProbeData* data);

private:
    void GetCellWeights(const LightProbeCell& cell, const Vector3f& position, float weights[4], float& t) const;

    std::vector<std::pair<Hash128, ProbeSetIndex>> m_ProbeSetMap;
    RealtimeProbeData m_Realtime;
};

// The loaded light-probe assets by instance id: whatever loads one registers
// its data here, and the lightmap settings resolve their reference through it.
void RegisterLightProbes(int32_t instanceID, LightProbes* probes);
void UnregisterLightProbes(int32_t instanceID);
LightProbes* FindLightProbes(int32_t instanceID);
