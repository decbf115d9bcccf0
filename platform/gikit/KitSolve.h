#pragma once

// The kit's solve model, per cluster i of a system:
//   irradiance  = indirect scale x (received + bounce + emission)
//   received    direct + environment, what the cluster gets before any bounce
//   direct      sum over lights: colour x attenuation x max(0, n.l); point and
//               spot lights attenuate by their falloff table at distance /
//               range, spot lights also by their cone (1 inside half the inner
//               angle, 0 outside half the outer, linear between)
//   environment the system's environment cube averaged over the hemisphere
//               around the normal, cosine- and solid-angle-weighted
//   bounce      bounce scale x sum over every other cluster j of every system
//               of the same update (its own system's and the other systems')
//               of F(i, j) x albedo(j) x received(j), received(j) taken with
//               j's own system's environment, and
//               F = max(0, n_i.w) max(0, -n_j.w) A_j / (pi r^2 + A_j)
//               (w the unit vector from i to j, r their distance)
//   emission    the cluster's emissive value
// One bounce only: what a cluster sends is albedo x received, never its own
// bounce, so the result does not depend on the order systems are solved in
// nor on how a scene's clusters are split into systems. A uniform environment
// c with zero albedo, no emission and no lights gives c on every cluster. A
// texel takes its cluster's irradiance as RGBM (kRgbmRange). A probe gets four
// coefficients per colour channel: the mean of its incoming light and three
// times its first moment along x, y and z (a light field a + b.d gives a, bx,
// by, bz); a uniform environment c gives (c, 0, 0, 0). Besides the environment
// and the lights a probe receives, per weight of its core, weight x albedo x
// irradiance of that system's cluster.

#include "platform/gikit/KitLights.h"
#include "platform/gikit/KitObjects.h"

#include <cstdint>
#include <vector>

namespace gikit
{
struct Rgb
{
    float r = 0, g = 0, b = 0;
};

// An environment cube: six faces (+X, -X, +Y, -Y, +Z, -Z) of resolution^2
// texels of four floats, rows of each face from its top.
struct EnvironmentCube
{
    int resolution = 0;
    std::vector<float> texels;

    bool IsEmpty() const { return resolution <= 0; }
    // The direction of a texel's centre and its solid-angle weight.
    static void TexelDirection(int resolution, int face, int x, int y, float direction[3], float& weight);
};

struct SceneLights
{
    std::vector<DirectionalLight> directional;
    std::vector<PointLight> points;
    std::vector<Spotlight> spots;
};

Rgb DirectLight(const SceneLights& lights, const float position[3], const float normal[3]);
Rgb HemisphereAverage(const EnvironmentCube& cube, const float normal[3]);
// Adds what the lights deliver at a probe's position: each light's colour x
// attenuation (and cone) to the means, that times the direction towards the
// light to the moments.
void AddProbeLights(const SceneLights& lights, const float position[3], float coefficients[3][4]);
// Mean and first moments (x3) of the cube: coefficients[channel][4].
void SphereMoments(const EnvironmentCube& cube, float coefficients[3][4]);

// What each cluster receives before the bounce (direct light plus the
// environment; either may be null: none), clusterCount x 3 floats.
void ReceiveLight(const Cluster* clusters, int clusterCount, const EnvironmentCube* environment,
                  const SceneLights* lights, std::vector<float>& received);

// One system's clusters as the bounce sees them.
struct BounceSource
{
    const Cluster* clusters = nullptr;
    int clusterCount = 0;
    const float* albedo = nullptr;   // clusterCount x 4, or null: sends nothing
    const float* received = nullptr; // clusterCount x 3 (ReceiveLight)
};

struct SolveInputs
{
    // The system solved: its clusters skip themselves in the bounce.
    BounceSource system;
    const float* emission = nullptr; // clusterCount x 4, or null: zero
    // The other systems of the same update.
    const BounceSource* others = nullptr;
    int otherCount = 0;
    float bounceScale = 0;
    float indirectScale = 1;
};

// Irradiance per cluster of the system, clusterCount x 3 floats.
void SolveClusters(const SolveInputs& inputs, std::vector<float>& irradiance);

// RGBA8 RGBM of a linear colour; values above the range saturate.
uint32_t EncodeRgbm(Rgb value);
Rgb DecodeRgbm(uint32_t texel);
} // namespace gikit
