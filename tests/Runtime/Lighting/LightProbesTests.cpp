#include "Runtime/Lighting/LightProbes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// The cell's matrix for an inner cell: the inverse of the columns P0 - P3,
// P1 - P3, P2 - P3, stored as element (r, c) at r + 3c.
LightProbeCell InnerCell(const std::vector<Vector3f>& positions, std::array<int32_t, 4> indices,
                         std::array<int32_t, 4> neighbors)
{
    LightProbeCell cell{};
    const Vector3f p3 = positions[static_cast<size_t>(indices[3])];
    const Vector3f c[3] = {positions[static_cast<size_t>(indices[0])] - p3,
                           positions[static_cast<size_t>(indices[1])] - p3,
                           positions[static_cast<size_t>(indices[2])] - p3};
    // m[row][column] with columns c[0], c[1], c[2].
    const float m[3][3] = {{c[0].x, c[1].x, c[2].x}, {c[0].y, c[1].y, c[2].y}, {c[0].z, c[1].z, c[2].z}};
    const float det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                      m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                      m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    for (int r = 0; r < 3; ++r)
    {
        for (int col = 0; col < 3; ++col)
        {
            // inverse(r, col) = cofactor(col, r) / det
            const int r0 = (col + 1) % 3, r1 = (col + 2) % 3, c0 = (r + 1) % 3, c1 = (r + 2) % 3;
            cell.matrix[r + 3 * col] = (m[r0][c0] * m[r1][c1] - m[r0][c1] * m[r1][c0]) / det;
        }
    }
    for (int k = 0; k < 4; ++k)
    {
        cell.indices[k] = indices[static_cast<size_t>(k)];
        cell.neighbors[k] = neighbors[static_cast<size_t>(k)];
    }
    return cell;
}

SphericalHarmonicsL2 Constant(float value)
{
    SphericalHarmonicsL2 sh;
    sh.sh[0] = value;
    return sh;
}

// Two tetrahedra sharing the face of probes 0, 1 and 2: cell 0 reaches down
// to the origin, cell 1 up to (1, 1, 1). Probe i's constant term is i + 1.
LightProbes TwoCells()
{
    LightProbes probes;
    probes.m_Positions = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}, {1, 1, 1}};
    for (int i = 0; i < 5; ++i)
        probes.m_BakedCoefficients.push_back(Constant(float(i + 1)));
    probes.m_Tetrahedra = {InnerCell(probes.m_Positions, {0, 1, 2, 3}, {-1, -1, -1, 1}),
                           InnerCell(probes.m_Positions, {0, 1, 2, 4}, {-1, -1, -1, 0})};
    return probes;
}
} // namespace

TEST(LightProbes, TheWalkFindsTheCellAndBlendsItsProbes)
{
    const LightProbes probes = TwoCells();
    struct Case
    {
        Vector3f position;
        int32_t hint;
        int32_t cell;
        float constant; // the blended constant term
    };
    const Case cases[] = {
        {{0.1f, 0.2f, 0.3f}, 1, 0, 0.1f * 1 + 0.2f * 2 + 0.3f * 3 + 0.4f * 4},  // walks from cell 1 into cell 0
        {{0.6f, 0.6f, 0.6f}, 0, 1, 0.2f * (1 + 2 + 3) + 0.4f * 5},             // and back up
        {{0.5f, 0.25f, 0.25f}, 0, 0, 0.5f * 1 + 0.25f * 2 + 0.25f * 3},        // on the shared face: the first cell
        {{0.5f, 0.25f, 0.25f}, 1, 1, 0.5f * 1 + 0.25f * 2 + 0.25f * 3},        // whichever reaches it first
        {{0.1f, 0.2f, 0.3f}, 5, 0, 0.1f * 1 + 0.2f * 2 + 0.3f * 3 + 0.4f * 4}, // a hint past the cells starts at 0
    };
    for (const Case& c : cases)
    {
        int32_t hint = c.hint;
        float weights[4];
        float t = 0;
        SphericalHarmonicsL2 out;
        probes.GetInterpolatedLightProbe(c.position, 1.0f, hint, weights, t, out);
        EXPECT_EQ(hint, c.cell);
        for (float w : weights)
            EXPECT_GE(w, -1e-6f);
        EXPECT_NEAR(out.sh[0], c.constant, 1e-5f);
    }
}

TEST(LightProbes, NoCellsOrProbesGiveNothing)
{
    LightProbes probes;
    int32_t hint = 3;
    float weights[4] = {1, 1, 1, 1};
    float t = 0;
    SphericalHarmonicsL2 out = Constant(9);
    probes.GetInterpolatedLightProbe(Vector3f(1, 2, 3), 1.0f, hint, weights, t, out);
    EXPECT_EQ(hint, -1);
    EXPECT_EQ(weights[0] + weights[1] + weights[2] + weights[3], 0.0f);
    EXPECT_EQ(out, SphericalHarmonicsL2());
}

TEST(LightProbes, OuterCellsBlendThreeHullProbesAlongTheirRays)
{
    // One outer cell over the hull triangle (0,0,0), (1,0,0), (0,1,0), whose
    // rays point down; its polynomial rows give a constant extrusion t.
    struct Case
    {
        int32_t kind;
        float a, b, c;
        float t;
    };
    const Case cases[] = {
        {-2, 0, 1, -4, 4},    // linear: t = -c / b
        {-2, 1, 0, -4, 2},    // quadratic: the positive root
        {-1, 0, 0, -8, 2},    // cubic: t^3 = 8
        {-1, 0, 0, 0, 0},     // a triple root at 0 stays finite
        {-1, -3, 3, -1, 1},   // (t - 1)^3
        {-1, 0, -3, 0, 1.7320508f}, // three real roots: the trigonometric branch takes the largest
    };
    for (const Case& c : cases)
    {
        LightProbes probes;
        probes.m_Positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        probes.m_HullRays = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
        probes.m_BakedCoefficients = {Constant(1), Constant(2), Constant(4)};
        LightProbeCell cell{};
        cell.indices[0] = 0;
        cell.indices[1] = 1;
        cell.indices[2] = 2;
        cell.indices[3] = c.kind;
        for (int k = 0; k < 4; ++k)
            cell.neighbors[k] = -1;
        cell.matrix[0 + 9] = c.a;
        cell.matrix[1 + 9] = c.b;
        cell.matrix[2 + 9] = c.c;
        probes.m_Tetrahedra = {cell};

        int32_t hint = 0;
        float weights[4];
        float t = -1;
        SphericalHarmonicsL2 out;
        probes.GetInterpolatedLightProbe(Vector3f(0.25f, 0.25f, -30.0f), 1.0f, hint, weights, t, out);
        EXPECT_EQ(hint, 0);
        EXPECT_NEAR(t, c.t, 1e-4f) << c.kind << " " << c.a << " " << c.b << " " << c.c;
        EXPECT_FLOAT_EQ(weights[0], 0.5f);
        EXPECT_FLOAT_EQ(weights[1], 0.25f);
        EXPECT_FLOAT_EQ(weights[2], 0.25f);
        EXPECT_EQ(weights[3], 0.0f);
        EXPECT_FLOAT_EQ(out.sh[0], 0.5f * 1 + 0.25f * 2 + 0.25f * 4);
    }
}

TEST(LightProbes, RealtimeTermsNeedOneEntryPerProbe)
{
    LightProbes probes;
    probes.m_Positions.resize(12);
    probes.m_BakedCoefficients.resize(10); // probes 10 and 11 have no baked data
    std::vector<float> realtime(12 * 12, 0.0f);
    for (size_t probe = 0; probe < 12; ++probe)
        realtime[probe * 12] = 1.0f; // red constant term
    RealtimeProbeData tooShort{realtime.data(), 10};
    probes.SetRealtimeProbeData(&tooShort);
    SphericalHarmonicsL2 out;
    probes.GetProbeCoefficients(11, 0.5f, out);
    EXPECT_EQ(out.sh[0], 0.0f);

    RealtimeProbeData full{realtime.data(), 12};
    probes.SetRealtimeProbeData(&full);
    probes.GetProbeCoefficients(11, 0.5f, out);
    EXPECT_EQ(out.sh[0], 0.5f);
    probes.GetProbeCoefficients(-3, 0.5f, out);
    EXPECT_EQ(out.sh[0], 0.0f);

    probes.m_Positions.resize(20); // the owner may free its data whatever the count
    probes.SetRealtimeProbeData(nullptr);
    probes.GetProbeCoefficients(11, 0.5f, out);
    EXPECT_EQ(out.sh[0], 0.0f);
}

TEST(LightProbes, ProbeSetsAreFoundByHash)
{
    const auto hash = [](uint64_t first, uint64_t second) {
        Hash128 h;
        h.u64[0] = first;
        h.u64[1] = second;
        return h;
    };
    LightProbes probes;
    probes.m_ProbeSets = {{hash(5, 1), 10, 2}, {hash(1, 9), 20, 3}, {hash(5, 0), 30, 4}, {hash(0xFFFFFFFFFFFFFFFF, 0), 40, 1}};
    probes.RebuildProbeSetMap();
    EXPECT_EQ(probes.FindProbeSetOffset(hash(5, 1)), 10);
    EXPECT_EQ(probes.FindProbeSetOffset(hash(1, 9)), 20);
    EXPECT_EQ(probes.FindProbeSetOffset(hash(5, 0)), 30);
    EXPECT_EQ(probes.FindProbeSetOffset(hash(0xFFFFFFFFFFFFFFFF, 0)), 40);
    EXPECT_EQ(probes.FindProbeSetOffset(hash(0, 0)), -1); // smaller than every key
    EXPECT_EQ(probes.FindProbeSetOffset(hash(5, 2)), -1);
}
