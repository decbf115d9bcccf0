/*
 * Computes irradiance per cluster, and the light arriving at probes. ReceiveLight fills an array
 * with DirectLight plus HemisphereAverage; SolveClusters then reads such arrays through
 * BounceSource, so they must be filled for each source before a solve uses it. For probes,
 * SphereMoments has to run before AddProbeLights, since the first overwrites the coefficients and
 * the second adds to them. EncodeRgbm and DecodeRgbm convert colours to and from packed texels.
 * The functions share no state; results travel through their arguments.
 */
#include "platform/gikit/KitSolve.h"

#include "platform/gikit/GpuTexture.h"

#include <algorithm>
#include <cmath>

namespace gikit
{
namespace
{
constexpr float kPi = 3.14159265f;

float Dot(const float a[3], const float b[3])
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Unit vector from `from` to `to`; its length in `distance`.
void Towards(const float from[3], const float to[3], float out[3], float& distance)
{
    float d[3] = {to[0] - from[0], to[1] - from[1], to[2] - from[2]};
    distance = std::sqrt(Dot(d, d));
    // Coincident points give a zero vector, so cosines taken with it are 0 and not NaN.
    float inverse = distance > 0 ? 1.0f / distance : 0.0f;
    for (int i = 0; i < 3; ++i)
        out[i] = d[i] * inverse;
}

void AddScaled(Rgb& sum, const float colour[4], float factor)
{
    sum.r += colour[0] * factor;
    sum.g += colour[1] * factor;
    sum.b += colour[2] * factor;
}

float ConeFactor(const Spotlight& spot, const float towardsPoint[3])
{
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives NaN.
    float cosine = std::clamp(Dot(spot.direction, towardsPoint), -1.0f, 1.0f);
    float angle = std::acos(cosine);
    float inner = spot.innerAngle * 0.5f, outer = spot.outerAngle * 0.5f;
    if (angle >= outer)
        return 0.0f;
    if (angle <= inner || outer <= inner)
        return 1.0f;
    // Here the angle lies strictly between the two limits, so the divisor is positive. With inner
    // 0.8 and outer 1.2 the halves are 0.4 and 0.6, and an angle of 0.5 gives 0.1 / 0.2 = 0.5.
    return (outer - angle) / (outer - inner);
}

// A light without a table or with no positive range contributes nothing; the range test also
// guards the division. Distances beyond the range go to EvaluateFalloff as ratios above 1.
template <class Light>
float Attenuation(const Light& light, float distance)
{
    if (!light.falloff || light.range <= 0)
        return 0.0f;
    return EvaluateFalloff(*light.falloff, distance / light.range);
}
} // namespace

void EnvironmentCube::TexelDirection(int resolution, int face, int x, int y, float direction[3],
                                     float& weight)
{
    // Texel centres map into -1 to 1: at resolution 2, x = 0 gives -0.5 and x = 1 gives 0.5.
    float a = 2.0f * (x + 0.5f) / resolution - 1.0f;
    float b = 2.0f * (y + 0.5f) / resolution - 1.0f;
    float d[3];
    // The face's own axis is fixed at 1 or -1, and a and b fill the other two. Rows run downwards,
    // so on the four side faces y is -b: face 0 with a = b = -0.5 gives (1, 0.5, 0.5) before
    // normalising.
    switch (face)
    {
    case 0:
        d[0] = 1;
        d[1] = -b;
        d[2] = -a;
        break;
    case 1:
        d[0] = -1;
        d[1] = -b;
        d[2] = a;
        break;
    case 2:
        d[0] = a;
        d[1] = 1;
        d[2] = b;
        break;
    case 3:
        d[0] = a;
        d[1] = -1;
        d[2] = -b;
        break;
    case 4:
        d[0] = a;
        d[1] = -b;
        d[2] = 1;
        break;
    default:
        d[0] = -a;
        d[1] = -b;
        d[2] = -1;
        break;
    }
    float lengthSquared = Dot(d, d);
    float inverse = 1.0f / std::sqrt(lengthSquared);
    for (int i = 0; i < 3; ++i)
        direction[i] = d[i] * inverse;
    // The solid angle of an equal-sized texel falls with the cube of its distance from the cube's
    // centre: 1 in the middle of a face, about 0.19 towards a corner. The constant texel area is
    // left out because HemisphereAverage and SphereMoments divide by the summed weight.
    weight = inverse * inverse * inverse;
}

Rgb DirectLight(const SceneLights& lights, const float position[3], const float normal[3])
{
    Rgb sum;
    for (const DirectionalLight& light : lights.directional)
    {
        // The stored direction is the way the light travels, so it is negated to point at the
        // light.
        float towardsLight[3] = {-light.direction[0], -light.direction[1], -light.direction[2]};
        AddScaled(sum, light.colour, std::max(0.0f, Dot(normal, towardsLight)));
    }
    for (const PointLight& light : lights.points)
    {
        float towardsLight[3], distance;
        Towards(position, light.position, towardsLight, distance);
        AddScaled(sum, light.colour,
                  Attenuation(light, distance) * std::max(0.0f, Dot(normal, towardsLight)));
    }
    for (const Spotlight& light : lights.spots)
    {
        float towardsLight[3], distance;
        Towards(position, light.position, towardsLight, distance);
        // The cone is measured outwards from the light, the surface cosine towards it, so both
        // senses of the vector are needed.
        float towardsPoint[3] = {-towardsLight[0], -towardsLight[1], -towardsLight[2]};
        float factor = Attenuation(light, distance) * ConeFactor(light, towardsPoint) *
                       std::max(0.0f, Dot(normal, towardsLight));
        AddScaled(sum, light.colour, factor);
    }
    return sum;
}

void AddProbeLights(const SceneLights& lights, const float position[3], float coefficients[3][4])
{
    // A probe has no surface, so no cosine is applied. When a light sits exactly on the probe, the
    // direction is zero and only the mean receives its colour.
    auto add = [&](const float colour[4], float factor, const float towards[3])
    {
        for (int c = 0; c < 3; ++c)
        {
            coefficients[c][0] += colour[c] * factor;
            for (int k = 0; k < 3; ++k)
                coefficients[c][k + 1] += colour[c] * factor * towards[k];
        }
    };
    for (const DirectionalLight& light : lights.directional)
    {
        float towardsLight[3] = {-light.direction[0], -light.direction[1], -light.direction[2]};
        add(light.colour, 1.0f, towardsLight);
    }
    for (const PointLight& light : lights.points)
    {
        float towardsLight[3], distance;
        Towards(position, light.position, towardsLight, distance);
        add(light.colour, Attenuation(light, distance), towardsLight);
    }
    for (const Spotlight& light : lights.spots)
    {
        float towardsLight[3], distance;
        Towards(position, light.position, towardsLight, distance);
        float towardsPoint[3] = {-towardsLight[0], -towardsLight[1], -towardsLight[2]};
        add(light.colour, Attenuation(light, distance) * ConeFactor(light, towardsPoint), towardsLight);
    }
}

Rgb HemisphereAverage(const EnvironmentCube& cube, const float normal[3])
{
    Rgb sum;
    if (cube.IsEmpty())
        return sum;
    // Sums are kept in double because a large cube adds very many small terms.
    double total = 0, r = 0, g = 0, b = 0;
    int n = cube.resolution;
    for (int face = 0; face < 6; ++face)
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
            {
                float direction[3], weight;
                EnvironmentCube::TexelDirection(n, face, x, y, direction, weight);
                float w = weight * std::max(0.0f, Dot(normal, direction));
                if (w <= 0)
                    continue;
                // The cast makes the whole index size_t arithmetic. With n = 4, face 1, row 2 and
                // column 3 start at ((4 + 2) * 4 + 3) * 4 = 108. The cube must hold 6 x n x n x 4
                // floats.
                const float* texel = &cube.texels[((static_cast<size_t>(face) * n + y) * n + x) * 4];
                r += texel[0] * w;
                g += texel[1] * w;
                b += texel[2] * w;
                total += w;
            }
    // Dividing by the summed weight makes a uniform cube return its own colour at any resolution.
    // A zero normal collects no weight and leaves black.
    if (total > 0)
        sum = {static_cast<float>(r / total), static_cast<float>(g / total), static_cast<float>(b / total)};
    return sum;
}

void SphereMoments(const EnvironmentCube& cube, float coefficients[3][4])
{
    // Cleared before the empty test, so an empty cube yields zeros and not the caller's old
    // values.
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 4; ++k)
            coefficients[c][k] = 0;
    if (cube.IsEmpty())
        return;
    double sums[3][4] = {}, total = 0;
    int n = cube.resolution;
    for (int face = 0; face < 6; ++face)
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
            {
                float direction[3], weight;
                EnvironmentCube::TexelDirection(n, face, x, y, direction, weight);
                const float* texel = &cube.texels[((static_cast<size_t>(face) * n + y) * n + x) * 4];
                for (int c = 0; c < 3; ++c)
                {
                    sums[c][0] += texel[c] * weight;
                    for (int k = 0; k < 3; ++k)
                        sums[c][k + 1] += texel[c] * weight * direction[k];
                }
                total += weight;
            }
    for (int c = 0; c < 3; ++c)
    {
        // A non-empty cube has at least six texels of positive weight, so total cannot be 0.
        coefficients[c][0] = static_cast<float>(sums[c][0] / total);
        // Over the sphere the mean of x squared is 1/3, so light of the form a + b.d has a first
        // moment of b / 3; the factor 3 recovers b.
        for (int k = 1; k < 4; ++k)
            coefficients[c][k] = static_cast<float>(3.0 * sums[c][k] / total);
    }
}

void ReceiveLight(const Cluster* clusters, int clusterCount, const EnvironmentCube* environment,
                  const SceneLights* lights, std::vector<float>& received)
{
    // A BounceSource points straight into this storage. Refilling the vector may reallocate it and
    // leave that pointer dangling.
    received.assign(static_cast<size_t>(clusterCount) * 3, 0.0f);
    for (int i = 0; i < clusterCount; ++i)
    {
        const Cluster& cluster = clusters[i];
        Rgb direct = lights ? DirectLight(*lights, cluster.position, cluster.normal) : Rgb{};
        Rgb sky = environment ? HemisphereAverage(*environment, cluster.normal) : Rgb{};
        received[i * 3 + 0] = direct.r + sky.r;
        received[i * 3 + 1] = direct.g + sky.g;
        received[i * 3 + 2] = direct.b + sky.b;
    }
}

namespace
{
// Adds what the source's clusters send towards `receiver`; `skip` is the
// receiver's own index when the source is its system, else -1.
void GatherBounce(const Cluster& receiver, const BounceSource& source, int skip, float bounce[3])
{
    if (!source.albedo || !source.received)
        return;
    for (int j = 0; j < source.clusterCount; ++j)
    {
        if (j == skip)
            continue;
        const Cluster& sender = source.clusters[j];
        float w[3], distance;
        Towards(receiver.position, sender.position, w, distance);
        float back[3] = {-w[0], -w[1], -w[2]};
        // The sender's area in the divisor keeps the factor at 1 or less as the distance shrinks.
        // Two facing clusters of area 1 give 1 / (pi + 1) = 0.24 at distance 1 and 0.97 at
        // distance 0.1.
        float form = std::max(0.0f, Dot(receiver.normal, w)) * std::max(0.0f, Dot(sender.normal, back)) *
                     sender.area / (kPi * distance * distance + sender.area);
        // Written as a negation so that NaN is skipped too: a sender of zero area at the
        // receiver's position gives 0 / 0.
        if (!(form > 0))
            continue;
        for (int c = 0; c < 3; ++c)
            bounce[c] += form * source.albedo[j * 4 + c] * source.received[j * 3 + c];
    }
}
} // namespace

void SolveClusters(const SolveInputs& in, std::vector<float>& irradiance)
{
    const BounceSource& system = in.system;
    int n = system.clusterCount;
    // This must not be a vector that a source's received pointer refers to, because it is cleared
    // before those values are read.
    irradiance.assign(static_cast<size_t>(n) * 3, 0.0f);
    for (int i = 0; i < n; ++i)
    {
        float bounce[3] = {0, 0, 0};
        // A zero scale avoids the costly part, which visits every sender for each receiver.
        if (in.bounceScale != 0)
        {
            GatherBounce(system.clusters[i], system, i, bounce);
            // Indices of another system have no relation to i, so -1 is passed, which matches no
            // sender.
            for (int other = 0; other < in.otherCount; ++other)
                GatherBounce(system.clusters[i], in.others[other], -1, bounce);
        }
        for (int c = 0; c < 3; ++c)
        {
            float received = system.received ? system.received[i * 3 + c] : 0.0f;
            float emission = in.emission ? in.emission[i * 4 + c] : 0.0f;
            // The bounce scale touches only the bounce, the indirect scale the whole sum, emission
            // included. Received 0.5, bounce 0.2, emission 0.1 with scales 0.9 and 2 give 2 * (0.5
            // + 0.18 + 0.1) = 1.56.
            irradiance[i * 3 + c] = in.indirectScale * (received + in.bounceScale * bounce[c] + emission);
        }
    }
}

uint32_t EncodeRgbm(Rgb value)
{
    float r = std::max(value.r, 0.0f), g = std::max(value.g, 0.0f), b = std::max(value.b, 0.0f);
    float largest = std::max({r, g, b}) / kRgbmRange;
    // Black is stored as 0, alpha included, which also avoids dividing by a zero unit below.
    if (!(largest > 0))
        return 0;
    // Rounding up keeps unit at or above the largest channel, so channels within the range fit in
    // 255. Half the range gives 127.5, hence alpha 128, and the brightest channel becomes 254.
    int alpha = std::clamp(static_cast<int>(std::ceil(std::min(largest, 1.0f) * 255.0f)), 1, 255);
    float unit = alpha / 255.0f * kRgbmRange;
    // Above the range each channel clamps separately, so the hue can shift: twice the range in red
    // and once in green both store 255.
    auto channel = [&](float v)
    { return static_cast<uint32_t>(std::clamp(static_cast<int>(std::lround(v / unit * 255.0f)), 0, 255)); };
    return channel(r) | channel(g) << 8 | channel(b) << 16 | static_cast<uint32_t>(alpha) << 24;
}

Rgb DecodeRgbm(uint32_t texel)
{
    // One division by 255 undoes the alpha scaling, the other that of the channels. The byte order
    // must match EncodeRgbm, with red lowest.
    float scale = ((texel >> 24) & 0xFF) / 255.0f * kRgbmRange / 255.0f;
    return {(texel & 0xFF) * scale, ((texel >> 8) & 0xFF) * scale, ((texel >> 16) & 0xFF) * scale};
}
} // namespace gikit
