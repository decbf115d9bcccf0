/*
 * Blends the light probes around a point into one set of harmonics. GetInterpolatedLightProbe has
 * FindTetrahedron walk from cell to cell, steered by the weights of GetCellWeights, and then sums
 * the probes of the cell it ends in. Inside the hull the weights come straight from the cell's
 * matrix; outside, a polynomial gives the distance by which the hull face is pushed out. Probe
 * sets are looked up in a sorted copy, so RebuildProbeSetMap must run after the sets change and
 * before a lookup.
 */
#include "Runtime/Lighting/LightProbes.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace
{
float Element(const LightProbeCell& cell, int row, int column)
{
    return cell.matrix[row + 3 * column];
}

// Orders by the first word, then the second. The sort and the binary search must share this order.
bool HashLess(const Hash128& a, const Hash128& b)
{
    return a.u64[0] != b.u64[0] ? a.u64[0] < b.u64[0] : a.u64[1] < b.u64[1];
}

// The real root of t^3 + a t^2 + b t + c by Cardano's method.
float SolveCubic(double a, double b, double c)
{
    // Substituting t = x - a/3 removes the square term and leaves x^3 + p x + q. A positive d
    // means one real root, a negative d three.
    const double p = b - a * a / 3.0;
    const double q = 2.0 * a * a * a / 27.0 - a * b / 3.0 + c;
    const double p3 = p / 3.0;
    const double d = p3 * p3 * p3 + (q / 2.0) * (q / 2.0);
    if (d >= 0.0)
    {
        // With a = 0, b = 3, c = -4: p3 = 1, d = 5, u is about 1.618, and u - p3/u gives the root
        // 1.
        const double u = std::cbrt(-q / 2.0 + std::sqrt(d));
        // u is 0 only for a triple root (p = q = 0), which is -a/3.
        return static_cast<float>(u == 0.0 ? -a / 3.0 : u - a / 3.0 - p3 / u);
    }
    // Rounding may carry the cosine just past 1.
    const double theta = std::acos(std::clamp((-q / 2.0) / std::sqrt(-(p3 * p3 * p3)), -1.0, 1.0));
    // Of the three real roots this is the largest, since theta / 3 stays within 0 and 60 degrees.
    // For t^3 - 3t, theta is 90 degrees and the result 2 cos 30, about 1.732.
    return static_cast<float>(2.0 * std::sqrt(-p3) * std::cos(theta / 3.0) - a / 3.0);
}

float SolveQuadratic(float a, float b, float c)
{
    // Nearly no square term: solve the line b t + c instead, or return 0 when that is flat too.
    // This also keeps the division by a below away from zero.
    if (std::fabs(a) < 0.00001f)
        return std::fabs(b) > 0.00001f ? -c / b : 0.0f;
    const float discriminant = b * b - 4.0f * a * c;
    if (discriminant < 0.0f)
        return 0.0f;
    // The root with the positive square root, the larger one when a is positive: 1, -3, 2 gives (1
    // + 3) * 0.5 = 2.
    return (std::sqrt(discriminant) - b) * (0.5f / a);
}

// Barycentric weights of p in the triangle, in the coordinate plane that drops
// the axis of the normal's largest component.
void TriangleWeights(const Vector3f g[3], const Vector3f& p, float weights[4])
{
    const Vector3f n = Cross(g[1] - g[0], g[2] - g[0]);
    const float ax = std::fabs(n.x);
    const float ay = std::fabs(n.y);
    const float az = std::fabs(n.z);
    int u = 1;
    int v = 2;
    // Dropping the largest component keeps the projected triangle as large as it can be, and det
    // away from zero. A normal of (0, 0, 1) selects x and y; ties drop x first, then y.
    if (!(ax >= ay && ax >= az))
    {
        u = 0;
        v = ay >= az ? 2 : 1;
    }
    const Vector3f e0 = g[0] - g[2];
    const Vector3f e1 = g[1] - g[2];
    const Vector3f ep = p - g[2];
    const float det = e0[u] * e1[v] - e1[u] * e0[v];
    weights[0] = (ep[u] * e1[v] - e1[u] * ep[v]) / det;
    weights[1] = (e0[u] * ep[v] - ep[u] * e0[v]) / det;
    weights[2] = 1.0f - weights[0] - weights[1];
    // An outer cell has no fourth vertex; 0 lets it pass the containment test of FindTetrahedron.
    weights[3] = 0.0f;
}

std::map<int32_t, LightProbes*>& Registry()
{
    // Built on first use. The map holds plain pointers and owns nothing, so an asset has to be
    // unregistered before it is destroyed.
    static std::map<int32_t, LightProbes*> registry;
    return registry;
}
} // namespace

bool LightProbes::GetProbeCoefficients(int32_t probe, float realtimeWeight, SphericalHarmonicsL2& out) const
{
    out.SetZero();
    if (probe < 0)
        return true;
    const size_t index = static_cast<size_t>(probe);
    if (index < m_BakedCoefficients.size())
        out = m_BakedCoefficients[index];
    // Independent of the baked part: a probe beyond the baked ones can still receive realtime
    // light. Probe 2 reads floats 24 to 35.
    if (m_Realtime.coefficients != nullptr && index < m_Realtime.entryCount)
    {
        SphericalHarmonicsL1Input input;
        std::copy(m_Realtime.coefficients + 12 * index, m_Realtime.coefficients + 12 * index + 12, input.sh);
        out.AddWeightedL1(input, realtimeWeight);
    }
    return true;
}

void LightProbes::GetCellWeights(const LightProbeCell& cell, const Vector3f& p, float weights[4],
                                 float& t) const
{
    // An index outside the array reads as the origin instead of past its end.
    const auto position = [this](int32_t probe)
    {
        return probe >= 0 && static_cast<size_t>(probe) < m_Positions.size()
                   ? m_Positions[static_cast<size_t>(probe)]
                   : Vector3f(0, 0, 0);
    };
    // Inner cells leave t as the caller passed it.
    if (!cell.IsOuter())
    {
        const Vector3f d = p - position(cell.indices[3]);
        for (int k = 0; k < 3; ++k)
            weights[k] = Element(cell, k, 0) * d.x + Element(cell, k, 1) * d.y + Element(cell, k, 2) * d.z;
        weights[3] = 1.0f - weights[0] - weights[1] - weights[2];
        return;
    }
    const Vector3f h[3] = {position(cell.indices[0]), position(cell.indices[1]), position(cell.indices[2])};
    // The sign of this triple product tells on which side of the hull face the point lies.
    const float s = Dot(p - h[0], Cross(h[1] - h[0], h[2] - h[0]));
    if (s > 0.0f)
    {
        // The inner side of the hull face: on into neighbour 3.
        weights[0] = weights[1] = weights[2] = 0.0f;
        // The only negative weight, so the walk picks neighbour 3 next.
        weights[3] = -1.0f;
        t = -s;
        return;
    }
    // Each matrix row, applied to the point, yields one coefficient of the polynomial in t.
    float coefficients[3];
    for (int r = 0; r < 3; ++r)
        coefficients[r] = Element(cell, r, 0) * p.x + Element(cell, r, 1) * p.y + Element(cell, r, 2) * p.z +
                          Element(cell, r, 3);
    t = cell.indices[3] == -1 ? SolveCubic(coefficients[0], coefficients[1], coefficients[2])
                              : SolveQuadratic(coefficients[0], coefficients[1], coefficients[2]);
    Vector3f g[3];
    for (int k = 0; k < 3; ++k)
    {
        const int32_t probe = cell.indices[k];
        const Vector3f ray = probe >= 0 && static_cast<size_t>(probe) < m_HullRays.size()
                                 ? m_HullRays[static_cast<size_t>(probe)]
                                 : Vector3f(0, 0, 0);
        // Each hull vertex slides along its own ray by t, and the point is then weighted within
        // the moved triangle.
        g[k] = h[k] + ray * t;
    }
    TriangleWeights(g, p, weights);
}

int32_t LightProbes::FindTetrahedron(const Vector3f& position, int32_t hint, float weights[4], float& t,
                                     int32_t& steps) const
{
    const int32_t cellCount = static_cast<int32_t>(m_Tetrahedra.size());
    // A hint from an earlier search shortens the walk; an unusable one starts at cell 0. With no
    // cells the loop is skipped and the weights stay unwritten.
    int32_t cell = hint >= 0 && hint < cellCount ? hint : 0;
    int32_t previous = -1;
    int32_t beforePrevious = -1;
    steps = 0;
    while (steps < cellCount)
    {
        const LightProbeCell& current = m_Tetrahedra[static_cast<size_t>(cell)];
        GetCellWeights(current, position, weights, t);
        ++steps;
        if (weights[0] >= 0.0f && weights[1] >= 0.0f && weights[2] >= 0.0f && weights[3] >= 0.0f)
            break;
        // Going A, B, A stops at the second visit to A. Stopping before the move keeps the
        // returned cell paired with the weights just computed for it.
        if (cell == beforePrevious || steps == cellCount)
            break; // oscillating, or out of steps
        // The smallest weight names the vertex whose opposite face the point lies farthest beyond.
        // Weights 0.6, -0.3, 0.8, -0.1 lead to neighbour 1.
        int k = 3;
        if (weights[0] < weights[1] && weights[0] < weights[2] && weights[0] < weights[3])
            k = 0;
        else if (weights[1] < weights[2] && weights[1] < weights[3])
            k = 1;
        else if (weights[2] < weights[3])
            k = 2;
        beforePrevious = previous;
        previous = cell;
        cell = current.neighbors[k];
        if (cell < 0 || cell >= cellCount)
            break; // no neighbour there: the caller blends nothing
    }
    return cell;
}

void LightProbes::GetInterpolatedLightProbe(const Vector3f& position, float realtimeWeight, int32_t& hint,
                                            float weights[4], float& t, SphericalHarmonicsL2& out) const
{
    out.SetZero();
    if (m_Tetrahedra.empty() || m_Positions.empty())
    {
        hint = -1;
        std::fill(weights, weights + 4, 0.0f);
        return;
    }
    int32_t steps = 0;
    hint = FindTetrahedron(position, hint, weights, t, steps);
    // The walk left the cells: the result stays zero, though the weights still hold those of the
    // last cell visited.
    if (hint < 0 || static_cast<size_t>(hint) >= m_Tetrahedra.size())
        return;
    const LightProbeCell& cell = m_Tetrahedra[static_cast<size_t>(hint)];
    // The fourth index of an outer cell is a negative marker, not a probe.
    const int vertices = cell.IsOuter() ? 3 : 4;
    for (int k = 0; k < vertices; ++k)
    {
        SphericalHarmonicsL2 probe;
        GetProbeCoefficients(cell.indices[k], realtimeWeight, probe);
        out.AddWeighted(probe, weights[k]);
    }
}

void LightProbes::RebuildProbeSetMap()
{
    m_ProbeSetMap.clear();
    for (const ProbeSetIndex& set : m_ProbeSets)
        m_ProbeSetMap.emplace_back(set.m_Hash, set);
    // Stable, so that of sets sharing a hash the first in m_ProbeSets is the one found.
    std::stable_sort(m_ProbeSetMap.begin(), m_ProbeSetMap.end(),
                     [](const auto& a, const auto& b) { return HashLess(a.first, b.first); });
}

int32_t LightProbes::FindProbeSetOffset(const Hash128& hash) const
{
    const auto found =
        std::lower_bound(m_ProbeSetMap.begin(), m_ProbeSetMap.end(), hash,
                         [](const auto& entry, const Hash128& key) { return HashLess(entry.first, key); });
    // The search yields the first entry not below the key, which may belong to a larger hash.
    if (found == m_ProbeSetMap.end() || !(found->first == hash))
        return -1;
    return found->second.m_Offset;
}

void LightProbes::SetRealtimeProbeData(const RealtimeProbeData* data)
{
    // A block whose entry count differs is ignored and the earlier one stays attached. Only the
    // pointer to the coefficients is copied, so the floats must outlive their use here.
    if (data == nullptr)
        m_Realtime = RealtimeProbeData();
    else if (data->entryCount == GetProbeCount())
        m_Realtime = *data;
}

void RegisterLightProbes(int32_t instanceID, LightProbes* probes)
{
    // Registering an id again replaces its pointer.
    Registry()[instanceID] = probes;
}

void UnregisterLightProbes(int32_t instanceID)
{
    Registry().erase(instanceID);
}

LightProbes* FindLightProbes(int32_t instanceID)
{
    // Asked several times a frame, mostly by scenes that have no probes.
    const std::map<int32_t, LightProbes*>& registry = Registry();
    if (registry.empty())
        return nullptr;
    const auto found = registry.find(instanceID);
    return found != registry.end() ? found->second : nullptr;
}
