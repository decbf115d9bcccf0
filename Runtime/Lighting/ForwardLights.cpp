/*
 * Splits one object's candidate lights into a main light, pixel lights, vertex lights and
 * spherical harmonics, and appends the result to a byte buffer. BuildForwardLightBlock walks the
 * candidates once in their given order, which decides who gets the limited places, then blends the
 * light at the pixel limit between two roles before AppendBlock writes the header and light
 * pointers. Those pointers lead into the VisibleLightList, so its lights must stay alive and
 * unmoved for as long as the blocks are read.
 */
#include "Runtime/Lighting/ForwardLights.h"

#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/LightImportance.h"
#include "Runtime/Lighting/VisibleLights.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr float kNoFadeGap = 1000.0f;

// The fade of candidate k between its neighbours' sort values, or 1 when k
// has no neighbour on one side or a forced light sits on either side.
float BoundaryFade(const LightCandidate* candidates, int32_t count, int32_t k)
{
    if (k < 1 || k >= count - 1)
        return 1.0f;
    const float before = candidates[k - 1].importance;
    const float after = candidates[k + 1].importance;
    if (before - after >= kNoFadeGap)
        return 1.0f;
    // The fade is k's place between its neighbours: values 6, 4 and 2 give 2 / 4.001, about 0.5.
    // It nears 0 as the next light catches up, and the added 0.001 keeps three equal values from
    // dividing by zero.
    const float fade = (candidates[k].importance - after) / (before - after + 0.001f);
    return std::clamp(fade, 0.0f, 1.0f);
}

void AppendBlock(std::vector<uint8_t>& buffer, const ForwardLightBlock& header,
                 const std::vector<const VisibleLight*>& pixel, const std::vector<const VisibleLight*>& vertex)
{
    // The block is known by its offset because the resize may move the buffer, which leaves
    // earlier pointers and references into it dangling.
    const size_t offset = buffer.size();
    const size_t lights = pixel.size() + vertex.size();
    buffer.resize(offset + sizeof(ForwardLightBlock) + lights * sizeof(const VisibleLight*));
    uint8_t* at = buffer.data() + offset;
    std::memcpy(at, &header, sizeof(header));
    at += sizeof(header);
    // An empty vector may hand out a null data pointer, which memcpy must not get even for zero
    // bytes.
    if (!pixel.empty())
        std::memcpy(at, pixel.data(), pixel.size() * sizeof(const VisibleLight*));
    if (!vertex.empty())
        std::memcpy(at + pixel.size() * sizeof(const VisibleLight*), vertex.data(),
                    vertex.size() * sizeof(const VisibleLight*));
}
} // namespace

// A block is a header plus whole pointers, so this also keeps the next block's offset a multiple
// of the pointer alignment.
static_assert(sizeof(ForwardLightBlock) % alignof(const VisibleLight*) == 0,
              "light references follow the header aligned");

void AddLightToSH(SphericalHarmonicsL2& sh, const VisibleLight& light, const AABB& objectBounds, float weight)
{
    const SharedLightData& data = *light.lightData;
    const ColorRGBAf& color = data.m_LinearColor;
    if (data.m_Type == kLightDirectional)
    {
        sh.AddDirectionalLight(-data.m_LightToWorld.GetAxisZ(),
                               Vector3f(color.r * weight, color.g * weight, color.b * weight));
        return;
    }
    const Vector3f toLight = data.m_LightToWorld.GetPosition() - objectBounds.m_Center;
    const float length = Magnitude(toLight);
    // A light at the centre of the bounds has no direction, and the zero vector avoids dividing by
    // a length near zero.
    const Vector3f direction = length > 0.00001f ? toLight / length : Vector3f(0.0f, 0.0f, 0.0f);
    const float extentSq = SqrMagnitude(objectBounds.m_Extent);
    const float rangeSq = data.m_Range * data.m_Range;
    // The distance counts as at least the length of the extent: a light 1 away from the centre of
    // an object with extent length 3 is attenuated for a squared distance of 9.
    float attenuation = LightQuadraticAttenuation(std::max(length * length, extentSq), data.m_Range);
    // An object that outgrows the light's range gets a smaller share: range 2 and extent length 4
    // scale by 4 / 16 = 0.25.
    if (extentSq > rangeSq)
        attenuation *= rangeSq / extentSq;
    const float scale = attenuation * weight;
    sh.AddDirectionalLight(direction, Vector3f(color.r * scale, color.g * scale, color.b * scale));
}

size_t BuildForwardLightBlock(std::vector<uint8_t>& buffer, const LightCandidate* candidates, int32_t count,
                              const VisibleLightList& lights, const ForwardLightObject& object,
                              const ForwardLightSettings& settings)
{
    const bool lightmapped = (settings.flags & kForwardLightObjectLightmapped) != 0;
    const bool vertexLit = (settings.flags & kForwardLightVertexLitMode) != 0;
    const bool noAdditivePass = (settings.flags & kForwardLightNoAdditivePass) != 0;
    const bool useProbes = object.usesLightProbes;
    const size_t offset = buffer.size();

    // Lives outside the branch because candidates may point into it until the function returns.
    // Later indices, boundary included, then refer to the filtered list.
    std::vector<LightCandidate> onScreenOnly;
    if (!vertexLit && object.skipOffScreenLights)
    {
        std::copy_if(candidates, candidates + count, std::back_inserter(onScreenOnly),
                     [&](const LightCandidate& c) { return !lights.lights[c.lightIndex].offScreen; });
        candidates = onScreenOnly.data();
        count = static_cast<int32_t>(onScreenOnly.size());
    }

    ForwardLightBlock block;
    std::vector<const VisibleLight*> pixel;
    std::vector<const VisibleLight*> vertex;
    if (vertexLit)
    {
        for (int32_t j = 0; j < std::min(count, ForwardLightBlock::kMaxVertexLitLights); ++j)
            vertex.push_back(&lights.lights[candidates[j].lightIndex]);
        block.vertexLightCount = static_cast<int32_t>(vertex.size());
        AppendBlock(buffer, block, pixel, vertex);
        return offset;
    }

    const uint32_t layerBit = 1u << (object.layer & 31);
    if (lights.hasMainLight)
    {
        const VisibleLight& main = lights.lights[0];
        if ((main.cullingMask & layerBit) != 0 && !main.hasCookie && !(useProbes && main.lightmapState == kLightMixed))
            block.mainLight = &main;
    }
    // Probe light replaces the ambient light instead of adding to it; it joins the harmonics after
    // the loop.
    if (!useProbes)
        block.sh = settings.ambient;

    int32_t boundary = -1;
    for (int32_t j = 0; j < count; ++j)
    {
        const VisibleLight& light = lights.lights[candidates[j].lightIndex];
        const bool realtimeOnLightmapped = lightmapped && light.lightmapState == kLightRealtime;
        if (candidates[j].lightIndex == 0 && block.mainLight != nullptr && !realtimeOnLightmapped)
            continue;
        if (block.mainLight == nullptr)
        {
            // The first directional candidate that qualifies fills an empty main slot, and
            // skipping the rest of the loop body means it uses up no pixel place.
            if (light.type == kLightDirectional && light.renderMode != 2 && !light.hasCookie &&
                !realtimeOnLightmapped)
            {
                block.mainLight = &light;
                continue;
            }
        }
        // Mode 1 ignores the pixel limit but still counts towards it, and mode 2 never becomes a
        // pixel light. With a limit of 2 and a mode 1 light first in order, one mode 0 light still
        // fits.
        bool toPixel;
        if (light.renderMode == 1)
            toPixel = !noAdditivePass;
        else if (light.renderMode == 2)
            toPixel = false;
        else
            toPixel = static_cast<int32_t>(pixel.size()) < settings.pixelLightLimit && !noAdditivePass;

        if (toPixel)
        {
            pixel.push_back(&light);
            // Remembers the candidate that took the last free place. It stays -1 when the limit is
            // not reached or a mode 1 light reaches it, and then nothing is faded.
            if (static_cast<int32_t>(pixel.size()) == settings.pixelLightLimit && light.renderMode == 0)
                boundary = j;
        }
        else if (lightmapped)
            continue;
        else if (light.type == kLightDirectional ||
                 static_cast<int32_t>(vertex.size()) >= ForwardLightBlock::kMaxForwardVertexLights)
            AddLightToSH(block.sh, light, object.bounds, 1.0f);
        else
            vertex.push_back(&light);
    }

    // Fade the last pixel light out as the next candidate nears it, and let it
    // fade in again as a vertex (or harmonics) light.
    const int32_t pixelBefore = static_cast<int32_t>(pixel.size());
    const int32_t vertexBefore = static_cast<int32_t>(vertex.size());
    bool insertionMetLimit = false;
    if (boundary >= 1 && boundary < count - 1 &&
        candidates[boundary - 1].importance - candidates[boundary + 1].importance < kNoFadeGap)
    {
        const float fade = BoundaryFade(candidates, count, boundary);
        block.pixelFade = fade;
        // A lightmapped object gets no vertex or harmonics lights from the loop either, so there
        // the pixel light just fades.
        if (!lightmapped)
        {
            const VisibleLight& light = *pixel.back();
            if (light.type == kLightDirectional)
                AddLightToSH(block.sh, light, object.bounds, 1.0f - fade);
            else
            {
                // It goes in front because it comes before the vertex lights in candidate order,
                // so the light pushed out at the limit of four is the last one.
                vertex.insert(vertex.begin(), &light);
                if (static_cast<int32_t>(vertex.size()) > ForwardLightBlock::kMaxForwardVertexLights)
                {
                    vertex.pop_back();
                    insertionMetLimit = true;
                }
            }
        }
    }
    // The index is that of the last vertex light kept. If two pixel and four vertex lights fill
    // candidates 0 to 5, the insertion pushes out candidate 5 and the index is 2 + 4 - 1 - 1 = 4.
    if (!vertex.empty())
        block.vertexFade = BoundaryFade(candidates, count, pixelBefore + vertexBefore - 1 - (insertionMetLimit ? 1 : 0));

    if (useProbes)
        block.sh.Add(object.probeSH);
    block.pixelLightCount = pixelBefore;
    block.vertexLightCount = static_cast<int32_t>(vertex.size());
    AppendBlock(buffer, block, pixel, vertex);
    return offset;
}
