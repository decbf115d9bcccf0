/*
 * Turns a system's GI data into a standalone texture for the debug views, and computes a key that
 * tells when such a texture is out of date. CreateDebugTexture finds the system's data and
 * mapping, asks GetDebugTextureSize for the dimensions, fills a texel array from the matching
 * source and uploads it. Kinds without a known size are turned away at the size step, so the later
 * steps deal only with valid ones.
 */
#include "Runtime/GI/Enlighten/GIDebugTextures.h"

#include "Runtime/GI/Enlighten/GIDebugSource.h"
#include "Runtime/GI/Enlighten/GITextures.h"
#include "Runtime/GI/Enlighten/RadiosityData.h"
#include "Runtime/Lighting/EnlightenSceneMapping.h"
#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Textures/Texture2D.h"
#include "platform/gikit/KitBuffers.h"
#include "platform/gikit/KitObjects.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
// Takes the truncated square root as width and always adds a row, so there is room for every
// cluster. 10 clusters give 3 x 4 texels; 9 also give 3 x 4, with the last row unused.
bool InputLightingSize(const RadiosityData& data, int& width, int& height)
{
    const int clusters = data.inputWorkspace ? gikit::ClusterCount(*data.inputWorkspace) : 0;
    if (clusters <= 0)
        return false;
    width = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(clusters))));
    height = clusters / width + 1;
    return true;
}

void CopyImage(const uint8_t* image, std::vector<ColorRGBA32>& texels)
{
    // The byte count comes from the texel array, so the image must hold at least that many 4-byte
    // texels. A null image leaves the texels as they were constructed.
    if (image)
        std::memcpy(texels.data(), image, texels.size() * sizeof(ColorRGBA32));
}

void CopyInputLighting(const std::vector<uint32_t>& colours, std::vector<ColorRGBA32>& texels)
{
    // The two lengths normally differ, as the layout has more texels than clusters; the surplus
    // texels keep their initial value.
    const size_t count = std::min(colours.size(), texels.size());
    for (size_t i = 0; i < count; ++i)
        texels[i] = ColorRGBA32(colours[i]);
}
} // namespace

bool GetDebugTextureSize(const RadiosityData& data, int textype, int& width, int& height)
{
    switch (textype)
    {
    case kGIDebugAlbedo:
        return data.PeekAlbedoTextureData() && data.GetAlbedoTextureSize(width, height);
    case kGIDebugEmission:
        return data.PeekEmissiveTextureData() && data.GetAlbedoTextureSize(width, height);
    case kGIDebugIrradiance:
    case kGIDebugDirectionality:
        return data.radSystemCore && gikit::OutputSize(*data.radSystemCore, width, height);
    case kGIDebugInputLighting:
        return InputLightingSize(data, width, height);
    default:
        return false;
    }
}

Hash128 GetDebugTextureKey(const IGIDebugSource& source, const Hash128& inputSystemHash, int textype)
{
    Hash128 key = inputSystemHash;
    const int32_t kind = textype;
    // The hash is passed in and updated in place, so the key chains system, kind and counter, and
    // changing that order changes every key.
    ComputeHash128(&kind, sizeof(kind), key);
    int32_t counter = 0;
    if (textype == kGIDebugAlbedo || textype == kGIDebugEmission)
        counter = source.GetAlbedoIssueCount();
    else if (textype == kGIDebugIrradiance || textype == kGIDebugDirectionality ||
             textype == kGIDebugInputLighting)
        counter = source.GetTextureUpdateCount();
    else
        return key;
    ComputeHash128(&counter, sizeof(counter), key);
    return key;
}

Texture2D* CreateDebugTexture(IGIDebugSource& source, const Hash128& inputSystemHash, int textype)
{
    const RadiosityData* data = source.FindSystemData(inputSystemHash);
    const EnlightenSystemInformation* system = source.GetSceneMapping().FindSystem(inputSystemHash);
    int width = 0;
    int height = 0;
    // Width and height mean something only once GetDebugTextureSize has answered true, so this
    // test has to come before the array is sized.
    if (!data || !system || !GetDebugTextureSize(*data, textype, width, height))
        return nullptr;
    std::vector<ColorRGBA32> texels(static_cast<size_t>(width) * height);
    if (textype == kGIDebugIrradiance || textype == kGIDebugDirectionality)
    {
        const Texture2D* atlas =
            source.GetAtlasTexture(inputSystemHash, textype == kGIDebugIrradiance ? 0 : 1);
        // An atlas is shared by several systems, so only the rectangle at this system's offset is
        // read. Failing here leaves nothing to clean up, because the new texture is not created
        // until later.
        if (!atlas ||
            !atlas->GetPixels(system->atlasOffsetX, system->atlasOffsetY, width, height, 0, 0, texels.data()))
            return nullptr;
    }
    else if (textype == kGIDebugAlbedo)
        CopyImage(data->PeekAlbedoTextureData(), texels);
    else if (textype == kGIDebugEmission)
        CopyImage(data->PeekEmissiveTextureData(), texels);
    else
        CopyInputLighting(source.CaptureInputLightingColours(inputSystemHash), texels);

    char name[64];
    std::snprintf(name, sizeof(name), "Orvex GI textype:%d (%dx%d)", textype, width, height);
    Texture2D* texture = CreateGITexture(width, height, textype, name);
    if (!texture)
        return nullptr;
    texture->SetPixels32ForMip(0, texels.data(), static_cast<int>(texels.size()));
    // SetPixels32ForMip has to come first, so that the upload carries the new texels.
    texture->Reupload();
    return texture;
}
