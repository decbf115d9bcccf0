/*
 * Drives the building and drawing of strips through the function pointers of a renderer kind. The
 * cull callback builds missing strips for a list of renderers, and drawing a single renderer sends
 * a list of one through the same callbacks. Drawing a run builds nothing, so it relies on the
 * callback having run before.
 */
#include "Runtime/Lines/StripRendering.h"

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/BatchDrawItem.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"

#include <vector>

void PrepareStripBatch(const StripRendererKind& kind, void* renderers, void* count, void* camera)
{
    BaseRenderer** list = static_cast<BaseRenderer**>(renderers);
    const uint32_t total = *static_cast<uint32_t*>(count);
    Camera& view = *static_cast<Camera*>(camera);
    const Matrix4x4f worldToClip = view.GetWorldToClipMatrix();
    std::vector<StripBatchEntry> entries;
    entries.reserve(total);
    for (uint32_t i = 0; i < total; ++i)
    {
        // Renderers are skipped before makeEntry, since each entry brings an allocated record that
        // its job has to free.
        const StripGeometryCache* cache = kind.drawnStrip(*list[i]);
        if (cache == nullptr || cache->IsCurrentFor(worldToClip))
            continue;
        entries.push_back(kind.makeEntry(*list[i], view));
    }
    BuildStripBatch(entries.data(), static_cast<int>(entries.size()), worldToClip);
}

void RenderStrip(const StripRendererKind& kind, BaseRenderer& renderer, const BindingSlotSet& channels)
{
    const StripGeometryCache* cache = kind.drawnStrip(renderer);
    if (cache == nullptr || !IsGfxDevice())
        return;
    // Without a current camera nothing is built and the strip is drawn from what the cache holds.
    // The cache is filled in place, so the pointer taken above sees a new build.
    if (Camera* camera = GetRenderManager().GetCurrentCamera())
    {
        BaseRenderer* self = &renderer;
        uint32_t one = 1;
        (GetGlobalCallbacks().*kind.prepareList).Invoke(&self, &one, camera);
    }
    const StripDraw strip{cache, renderer.GetCustomProperties()};
    DrawStrips(&strip, 1, channels);
}

const BatchDrawItem* RenderStripRun(const StripRendererKind& kind, const BatchDrawList& list,
                                    const BindingSlotSet& channels)
{
    std::vector<StripDraw> strips;
    strips.reserve(list.count);
    for (size_t i = 0; i < list.count; ++i)
    {
        BaseRenderer& renderer = *list.items[i].renderer;
        if (const StripGeometryCache* cache = kind.drawnStrip(renderer))
            strips.push_back({cache, renderer.GetCustomProperties()});
    }
    DrawStrips(strips.data(), strips.size(), channels);
    // The whole run counts as handled, including renderers that had no strip.
    return list.items + list.count;
}
