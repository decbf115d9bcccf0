/*
 * Refreshes one system's albedo and emission by drawing its renderers with the meta pass and
 * handing the images to the kit. UpdateSystemAlbedo gathers the system's buffers, builds the id
 * map and the renderer list, and fills one request that serves both renders. A render lands in a
 * scratch image and is copied to the system's own image when it succeeds. The kit builds its
 * buffers from those images, so the copies have to come before the kit calls.
 */
#include "Runtime/GI/Enlighten/GIFastAlbedo.h"

#include "Runtime/GI/Enlighten/FloatGrid.h"
#include "Runtime/GI/Enlighten/GIMetaRender.h"
#include "Runtime/GI/Enlighten/RadiosityData.h"
#include "Runtime/Lighting/EnlightenSceneMapping.h"
#include "platform/gikit/KitBuffers.h"

#include <cstring>
#include <vector>

namespace
{
// What the kit multiplies rendered emission by.
constexpr float kEmissionScale = 97.0f;
// The meta pass renders at twice the albedo size and halves the image once.
constexpr int kRenderScale = 2;

// A hash the mapping doesn't know gives an empty list, not a failure, so the caller goes on with
// no renderers.
std::vector<GIMetaRenderer> RenderersOfSystem(const Hash128& inputSystemHash, const EnlightenSceneMapping& mapping)
{
    std::vector<GIMetaRenderer> renderers;
    const int32_t systemIndex = mapping.FindSystemIndex(inputSystemHash);
    if (systemIndex < 0)
        return renderers;
    const EnlightenSystemInformation& system = mapping.m_Systems[static_cast<size_t>(systemIndex)];
    for (uint32_t i = 0; i < system.rendererSize; ++i)
    {
        // The system names a run of the shared renderer array: index 10 and size 3 mean entries
        // 10, 11 and 12. A run that reaches past the end of the array is cut short.
        const size_t index = size_t(system.rendererIndex) + i;
        if (index >= mapping.m_Renderers.size())
            break;
        const EnlightenRendererInformation& entry = mapping.m_Renderers[index];
        renderers.push_back({entry.renderer.GetInstanceID(), EnlightenSceneMapping::GetDynamicLightmapST(entry),
                             Vector4f(1, 1, 0, 0)});
    }
    return renderers;
}

// The grid's ids at the render size: a grid of the albedo size covers a
// 2 x 2 block of the render per id. Empty (no id map) for any other size.
std::vector<int32_t> RenderIdMap(const FloatGrid* grid, int width, int height)
{
    std::vector<int32_t> ids;
    if (grid == nullptr || grid->values == nullptr)
        return ids;
    const int renderWidth = width * kRenderScale, renderHeight = height * kRenderScale;
    // Render pixels per grid cell along one axis. With a 64 x 64 albedo the render is 128 x 128,
    // so a grid of 128 x 128 gives 1 and one of 64 x 64 gives 2, where render columns 4 and 5 both
    // read grid column 2.
    int step = 0;
    if (grid->width == renderWidth && grid->height == renderHeight)
        step = 1;
    else if (grid->width == width && grid->height == height)
        step = kRenderScale;
    else
        return ids;
    ids.resize(size_t(renderWidth) * renderHeight);
    // The grid's values carry the ids as raw bits, so they are copied byte for byte; a numeric
    // conversion would change them.
    for (int y = 0; y < renderHeight; ++y)
        for (int x = 0; x < renderWidth; ++x)
            std::memcpy(&ids[size_t(y) * renderWidth + x], &grid->values[size_t(y / step) * grid->width + x / step],
                        sizeof(int32_t));
    return ids;
}

gikit::TextureParams TextureOf(const uint8_t* pixels, int width, int height)
{
    gikit::TextureParams texture;
    texture.pixels = pixels;
    texture.width = width;
    texture.height = height;
    texture.rowPitch = width * 4;
    return texture;
}
} // namespace

bool UpdateSystemAlbedo(const Hash128& inputSystemHash, RadiosityData* data, const EnlightenSceneMapping& mapping,
                        const GIAlbedoUpdateOptions& options)
{
    if (data == nullptr)
        return false;
    uint8_t* albedoTexture = data->GetAlbedoTextureData();
    uint8_t* emissiveTexture = data->GetEmissiveTextureData();
    gikit::AlbedoBuffer* albedo = data->GetAlbedoBuffer();
    gikit::EmissiveBuffer* emissive = data->GetEmissiveBuffer();
    gikit::DynamicMaterialWorkspace* workspace = data->GetDynamicMaterialWorkspace();
    int width = 0, height = 0;
    if (!albedoTexture || !emissiveTexture || !albedo || !emissive || !workspace || !data->materialData ||
        !data->GetAlbedoTextureSize(width, height))
        return false;
    const size_t bytes = size_t(width) * height * 4;

    // The request only points at these ids, so the vector has to outlive both renders.
    const std::vector<int32_t> ids = RenderIdMap(data->ecmGrid, width, height);
    GIMetaRequest request;
    request.width = width * kRenderScale;
    request.height = height * kRenderScale;
    request.renderers = RenderersOfSystem(inputSystemHash, mapping);
    request.downsamples = 1;
    request.dilations = 1;
    request.postProcess = true;
    request.idMap = ids.empty() ? nullptr : ids.data();
    request.albedoBoost = options.albedoBoost;

    std::vector<uint8_t> scratch(bytes);
    request.flags = kGIMetaAlbedo;
    if (!RenderAlbedo(request, scratch.data()))
        return false;
    std::memcpy(albedoTexture, scratch.data(), bytes);

    if (options.renderEmission)
    {
        // The rest of the request is reused, so the emission is rendered at the same size, with
        // the same renderers and id map as the albedo.
        request.flags = kGIMetaRealtimeEmissive | (options.includeBakedEmission ? kGIMetaBakedEmissive : 0);
        if (!RenderEmission(request, scratch.data()))
            return false;
        std::memcpy(emissiveTexture, scratch.data(), bytes);
    }
    else
        std::memset(emissiveTexture, 0, bytes);

    if (gikit::InitialiseAlbedoBufferFromTexture(workspace, data->materialData,
                                                 TextureOf(albedoTexture, width, height), 1, albedo) != 1)
        return false;
    return gikit::InitialiseEmissiveBufferFromTexture(workspace, data->materialData,
                                                      TextureOf(emissiveTexture, width, height), kEmissionScale, 1,
                                                      emissive) == 1;
}
