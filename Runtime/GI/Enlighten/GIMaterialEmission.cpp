/*
 * Changes the emission of one material instance without rendering again. SetMaterialEmission makes
 * the instance's emission dynamic in the kit's workspace, sets its linear colour, then rebuilds
 * the emissive buffer from the emission image already held. The rebuild has to come last to take
 * in the new colour.
 */
#include "Runtime/GI/Enlighten/GIMaterialEmission.h"

#include "Runtime/GI/Enlighten/RadiosityData.h"
#include "Runtime/Math/ColorSpace.h"
#include "platform/gikit/KitBuffers.h"
#include "platform/gikit/KitMemory.h"

namespace
{
// What the kit multiplies rendered emission by; a dynamic colour is used as given.
constexpr float kEmissionScale = 97.0f;

// Both material calls pass this value for the two GUIDs after the instance, so that they address
// the same entries.
gikit::GeoGuid AllOnes()
{
    gikit::GeoGuid guid;
    for (uint32_t& word : guid.words)
        word = 0xFFFFFFFFu;
    return guid;
}
} // namespace

bool SetMaterialEmission(const Hash128& instanceHash, RadiosityData* data, const ColorRGBAf& colour)
{
    if (!data)
        return false;
    gikit::DynamicMaterialWorkspace* workspace = data->GetDynamicMaterialWorkspace();
    uint8_t* emissiveTexture = data->GetEmissiveTextureData();
    gikit::EmissiveBuffer* emissive = data->GetEmissiveBuffer();
    if (!workspace || !emissiveTexture || !emissive || !data->materialData)
        return false;

    const float linear[4] = {GammaToLinearSpace(colour.r), GammaToLinearSpace(colour.g),
                             GammaToLinearSpace(colour.b), colour.a};
    const int32_t lookupSize = gikit::CalcMaterialGuidsLookupWorkspaceSize(data->materialData);
    // A negative size would turn into a huge one in the cast to size_t below.
    if (lookupSize < 0)
        return false;
    void* lookup = gikit::Allocate(static_cast<size_t>(lookupSize), 16, "MaterialGuidsLookup");
    if (!lookup)
        return false;
    const gikit::GeoGuid instance = gikit::GeoGuid::FromBytes(&instanceHash);
    // The emission is made dynamic before its colour is set. Both results are checked only after
    // the lookup memory is freed, so a failure of either call doesn't leak it.
    const int made = gikit::InitialiseMaterialEmissiveAsDynamic(workspace, data->materialData, instance,
                                                                AllOnes(), AllOnes(), lookup);
    const int set = gikit::SetMaterialEmissiveColour(workspace, data->materialData, instance, AllOnes(),
                                                     AllOnes(), linear, lookup);
    gikit::Free(lookup, "MaterialGuidsLookup");

    int width = 0, height = 0;
    if (made != 1 || set != 1 || !data->GetAlbedoTextureSize(width, height))
        return false;
    gikit::TextureParams texture;
    texture.pixels = emissiveTexture;
    texture.width = width;
    texture.height = height;
    texture.rowPitch = width * 4;
    return gikit::InitialiseEmissiveBufferFromTexture(workspace, data->materialData, texture, kEmissionScale,
                                                      1, emissive) == 1;
}
