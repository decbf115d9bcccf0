#pragma once

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Lighting/RendererLightLists.h"
#include "Runtime/Math/SphericalHarmonicsL2.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct VisibleLight;
class VisibleLightList;

// One object's lights for the forward loops: the directional light of the
// base pass, the lights that get an additive pass, the per-vertex lights and
// the spherical harmonics that collect the rest with ambient and probe light.
// The block's light references follow it in the buffer: the pixel lights,
// then the vertex lights.
struct ForwardLightBlock
{
    static constexpr int32_t kMaxForwardVertexLights = 4;
    static constexpr int32_t kMaxVertexLitLights = 8;

    SphericalHarmonicsL2 sh;
    const VisibleLight* mainLight = nullptr;
    int32_t pixelLightCount = 0;
    int32_t vertexLightCount = 0;
    // The fade of the last pixel light at the pixel/vertex boundary (1: none).
    float pixelFade = 1.0f;
    // The fade of the last vertex light at the vertex/harmonics boundary.
    float vertexFade = 1.0f;

    const VisibleLight* const* GetLights() const { return reinterpret_cast<const VisibleLight* const*>(this + 1); }
};

// Bits of ForwardLightSettings::flags.
enum ForwardLightFlags : uint8_t
{
    kForwardLightObjectLightmapped = 1 << 0,
    kForwardLightVertexLitMode = 1 << 1,
    // The object's shader has no additive pass: pixel lights become vertex lights.
    kForwardLightNoAdditivePass = 1 << 2,
    kForwardLightSceneHasProbeCells = 1 << 3,
    kForwardLightSceneHasProbes = 1 << 4,
};

// What the render loop tells the selection, the same for every object.
struct ForwardLightSettings
{
    uint8_t flags = 0;
    // The quality level's pixel light count, or 0 when the loop has none.
    int32_t pixelLightLimit = 0;
    // The scene's current ambient probe.
    SphericalHarmonicsL2 ambient;
};

// The parts of an object's render node the selection reads.
struct ForwardLightObject
{
    AABB bounds;
    int32_t layer = 0;
    // The node's flag: off-screen lights do not light it.
    bool skipOffScreenLights = false;
    // RendererUsesLightProbes for the renderer with the scene's two flags,
    // and then the probe lighting at its position.
    bool usesLightProbes = false;
    SphericalHarmonicsL2 probeSH;
};

// Appends one block for an object whose candidates come sorted by decreasing
// sort value; returns the block's offset in the buffer.
size_t BuildForwardLightBlock(std::vector<uint8_t>& buffer, const LightCandidate* candidates, int32_t count,
                              const VisibleLightList& lights, const ForwardLightObject& object,
                              const ForwardLightSettings& settings);
inline const ForwardLightBlock& GetForwardLightBlock(const std::vector<uint8_t>& buffer, size_t offset)
{
    return *reinterpret_cast<const ForwardLightBlock*>(buffer.data() + offset);
}

// Adds one light, weighted, to an object's harmonics as a directional light:
// directional lights by their colour, others from their position, attenuated
// by the distance to the object's bounds.
void AddLightToSH(SphericalHarmonicsL2& sh, const VisibleLight& light, const AABB& objectBounds, float weight);
