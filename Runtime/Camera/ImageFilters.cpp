/*
 * Runs a camera's image filters as a chain in which each one reads the image the one before it
 * wrote. Prepare takes two full-size temporaries for the frame, GetTargetTexture picks the one to
 * draw into, and DoRender runs the after-opaque stage and then the final one, which gives both
 * back. Within a stage the images alternate: what one filter has read becomes the target of the
 * next. The callbacks may change the lists or destroy the chain itself, so a stage works on a copy
 * of its list and watches a flag that GiveUp sets. The current call's state is shared by all
 * chains and saved around each stage.
 */
#include "Runtime/Camera/ImageFilters.h"

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Blit.h"
#include "Runtime/Camera/TemporaryRenderTexturePool.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Textures/RenderTexture.h"

#include <algorithm>
#include <utility>

namespace
{
ImageFilterCallState g_CallState;

// Prepare and DoRender both ask this, so where it is false no targets are taken and no stage runs.
bool CanFilter()
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    return caps.hasRenderTextures && caps.npotRenderTextureSupport != 0;
}

// The result is -1 for a null component or one without a game object, which sorts it ahead of the
// attached ones.
int ComponentPosition(const Component* component)
{
    const GameObject* gameObject = component != nullptr ? component->GetGameObjectPtr() : nullptr;
    return gameObject != nullptr ? gameObject->GetComponentIndex(component) : -1;
}

bool IsBackBuffer(const RenderSurfaceBase* surface)
{
    return surface != nullptr && surface->backBuffer != 0;
}

// Puts the saved filter call back however the stage ends.
class ScopedCallState
{
public:
    // The member initialiser runs before the body, so m_Saved holds the enclosing stage's state by
    // the time the global is overwritten.
    ScopedCallState(RenderTexture* firstSource, RenderTexture* finalDestination) : m_Saved(g_CallState)
    {
        g_CallState = ImageFilterCallState{false, firstSource, finalDestination};
    }
    ~ScopedCallState() { g_CallState = m_Saved; }
    ScopedCallState(const ScopedCallState&) = delete;
    ScopedCallState& operator=(const ScopedCallState&) = delete;

private:
    ImageFilterCallState m_Saved;
};

// Marks the destination's contents as not needed before a filter writes all
// of it; the back buffer and the depth the scene drew into are kept. False
// when the destination cannot be rendered into.
bool DiscardDestination(RenderTexture* destination, const RenderTexture* firstSource)
{
    GfxDevice& device = GetGfxDevice();
    RenderSurfaceBase* color = device.GetBackBufferColorSurface();
    RenderSurfaceBase* depth = device.GetBackBufferDepthSurface();
    if (destination != nullptr)
    {
        // The surfaces are read only after the texture is known to exist.
        if (RenderTexture::EnsureCreated(destination) == nullptr)
            return false;
        color = destination->GetColorSurface();
        depth = destination->GetDepthSurface();
        // For the stage's last target, when it has the size of the scene's image, the scene's
        // depth stands in for the texture's own. The comparison with sceneDepth below then leaves
        // it alone.
        if (destination == g_CallState.finalDestination && firstSource != nullptr &&
            destination->GetDataWidth() == firstSource->GetDataWidth() &&
            destination->GetDataHeight() == firstSource->GetDataHeight())
            depth = firstSource->GetDepthSurface();
    }
    if (color != nullptr && !IsBackBuffer(color))
        device.DiscardContents(color);
    const RenderSurfaceBase* sceneDepth = firstSource != nullptr ? firstSource->GetDepthSurface() : nullptr;
    if (depth != nullptr && depth != sceneDepth && !IsBackBuffer(depth))
        device.DiscardContents(depth);
    return true;
}

// Later drawing (GUI, gizmos) tests against the scene's depth: when the
// active depth surface is another of the same shape, bind the scene's.
void RebindSceneDepth(RenderTexture& firstSource)
{
    GfxDevice& device = GetGfxDevice();
    RenderSurfaceBase* sceneDepth = firstSource.GetDepthSurface();
    const RenderSurfaceBase* active = device.GetActiveRenderDepthSurface();
    // Depth is swapped only between surfaces of equal size and sample count. With a 4-sample scene
    // depth and a 1-sample active one, the binding stays as it is.
    if (sceneDepth == nullptr || active == nullptr || active == sceneDepth ||
        active->samples != sceneDepth->samples || active->width != sceneDepth->width ||
        active->height != sceneDepth->height)
        return;
    // Colour surface and texture are bound again unchanged; only the depth surface differs.
    RenderSurfaceBase* color = device.GetActiveRenderColorSurface(0);
    RenderTexture* texture = RenderTexture::GetActive(0);
    RenderTexture::SetActiveMRT(1, &color, sceneDepth, &texture, 0, -1, 0);
}
} // namespace

const ImageFilterCallState& GetImageFilterCallState()
{
    return g_CallState;
}

RenderTexture* GetImageEffectTemp(bool depth, bool hdr, int antiAliasing, bool halfWidth, bool halfHeight)
{
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    if (pool == nullptr)
        return nullptr;
    GfxDevice& device = GetGfxDevice();
    // On each axis -1 asks for the camera's full size and -2 for half of it.
    RenderTexture* texture =
        pool->GetTempBuffer(halfWidth ? -2 : -1, halfHeight ? -2 : -1, depth ? 2 : 0,
                            hdr ? device.GetDefaultHDRRTFormat() : device.GetDefaultRTFormat(), 0,
                            kTempReadWriteDefault, antiAliasing);
    if (texture == nullptr)
        return nullptr;
    texture->SetVerticalTexelSizeSign(true);
    texture->SetName("ImageEffects Temp");
    return texture;
}

ImageFilters::~ImageFilters()
{
    GiveUp();
}

void ImageFilters::GiveUp()
{
    // The stage's flag lives on its stack: it is told once and forgotten.
    if (bool* destroyed = std::exchange(m_DestroyedDuringStage, nullptr))
        *destroyed = true;
    ReleaseFrameTargets();
}

// Compares only component and callback, not the flags, so an entry in a stage's copied list can be
// looked up in the live one.
bool ImageFilters::IsRegistered(const ImageFilter& filter, bool afterOpaque) const
{
    const std::vector<ImageFilter>& list = afterOpaque ? m_OpaqueFilters : m_FinalFilters;
    return std::any_of(list.begin(), list.end(),
                       [&](const ImageFilter& entry)
                       { return entry.component == filter.component && entry.callback == filter.callback; });
}

// Searches from the back for the last entry whose component is not after the new one and inserts
// behind it. With components at 1, 3 and 5, a new filter at 3 goes between 3 and 5, so equals keep
// the order they were added in. When none is found, base() is the front of the list. The same
// filter added twice gets two entries.
void ImageFilters::AddImageFilter(const ImageFilter& filter)
{
    std::vector<ImageFilter>& list = filter.opaque ? m_OpaqueFilters : m_FinalFilters;
    const int position = ComponentPosition(filter.component);
    auto after = std::find_if(list.rbegin(), list.rend(),
                              [&](const ImageFilter& entry)
                              { return ComponentPosition(entry.component) <= position; });
    list.insert(after.base(), filter);
}

void ImageFilters::RemoveImageFilter(const Component* component, ImageFilterCallback callback)
{
    const auto matches = [&](const ImageFilter& entry)
    { return entry.component == component && entry.callback == callback; };
    std::erase_if(m_OpaqueFilters, matches);
    std::erase_if(m_FinalFilters, matches);
}

void ImageFilters::Prepare(bool intermediate, bool hdr, int antiAliasing)
{
    if (m_OpaqueFilters.empty() && m_FinalFilters.empty() && !intermediate)
        return;
    if (!CanFilter())
    {
        // One flag for the whole process: the message appears once, not per camera or frame.
        static bool s_Reported = false;
        if (!s_Reported)
            ReportLogMessage(
                "can't use image filters (npot-RT are not supported or RT are disabled completely)", 0, "", 0,
                kLogModeError);
        s_Reported = true;
        return;
    }
    // Targets a frame never gave back (its final stage did not run) go back now.
    ReleaseFrameTargets();
    // The second target receives the after-opaque stage's result, so it need not be HDR once an
    // opaque filter turns the image LDR. With hdr true and one such filter, the first target is
    // HDR and the second LDR.
    const bool opaqueMakesLDR = std::any_of(m_OpaqueFilters.begin(), m_OpaqueFilters.end(),
                                            [](const ImageFilter& filter) { return filter.transformsToLDR; });
    m_FirstTarget = GetImageEffectTemp(true, hdr, antiAliasing, false, false);
    m_SecondTarget = GetImageEffectTemp(false, hdr && !opaqueMakesLDR, antiAliasing, false, false);
}

RenderTexture* ImageFilters::GetResultTarget() const
{
    return m_ResultTarget.Dereference();
}

// The second target is chosen when there are opaque filters and either the camera is intermediate
// or final filters follow and extra is not 1. With one opaque and one final filter and
// intermediate false, extra 0 gives the second target and extra 1 the first. DoRender makes the
// same test with chain in the place of extra == 1, so a change here must be matched there.
RenderTexture* ImageFilters::GetTargetTexture(bool intermediate, int extra) const
{
    const bool opaqueFirst =
        !m_OpaqueFilters.empty() && (!m_FinalFilters.empty() || intermediate) && (intermediate || extra != 1);
    return opaqueFirst ? m_SecondTarget : m_FirstTarget;
}

// Forgets the texture as a frame target before giving it back, so that ReleaseFrameTargets cannot
// return it a second time.
void ImageFilters::ReleaseTemporary(RenderTexture* texture)
{
    if (texture == nullptr)
        return;
    if (texture == m_FirstTarget)
        m_FirstTarget = nullptr;
    if (texture == m_SecondTarget)
        m_SecondTarget = nullptr;
    if (TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool())
        pool->ReleaseTempBuffer(texture);
}

void ImageFilters::ReleaseFrameTargets()
{
    ReleaseTemporary(m_FirstTarget);
    ReleaseTemporary(m_SecondTarget);
}

// Three filters from F to D show the exchange: the first reads F and writes a temporary T, the
// second reads T and writes F, the third reads F and writes D. T then goes back to the pool, while
// F, a frame target, stays until the final stage ends.
void ImageFilters::DoRender(RenderTexture* finalDestination, bool intermediate, int stage, bool chain,
                            bool cameraHDR)
{
    if (!CanFilter())
        return;
    // Stands as the result when the stage neither runs a filter nor copies.
    m_ResultTarget = RenderTexture::GetActive(0);

    const bool afterOpaque = stage == kImageFilterStageAfterOpaque;
    const bool finalFiltersWait = !m_FinalFilters.empty() && !chain;
    RenderTexture* stageSource = m_FirstTarget;
    RenderTexture* stageDestination = finalDestination;
    // When something still follows, the after-opaque stage leaves its image in the second target,
    // and the final stage picks it up there under the same condition. With opaque filters alone
    // and no intermediate target, it writes straight to finalDestination.
    if (afterOpaque && (intermediate || finalFiltersWait))
        stageDestination = m_SecondTarget;
    if (!afterOpaque && !m_OpaqueFilters.empty() && (intermediate || finalFiltersWait))
        stageSource = m_SecondTarget;

    // Must come before the loop: DiscardDestination compares with the finalDestination set here.
    ScopedCallState callState(stageSource, stageDestination);
    // Filters may register or unregister while they run.
    const std::vector<ImageFilter> filters = afterOpaque ? m_OpaqueFilters : m_FinalFilters;
    RenderTexture* source = stageSource;
    RenderTexture* spare = nullptr;
    bool stillHDR = cameraHDR;
    // The frame's targets live to the final stage; the stage's destination
    // belongs to the caller, whatever it is.
    const auto releaseUnlessKept = [&](RenderTexture* texture)
    {
        if (texture != m_FirstTarget && texture != m_SecondTarget && texture != stageDestination)
            ReleaseTemporary(texture);
    };
    bool destroyed = false;
    bool* const outerWatch = m_DestroyedDuringStage;
    // GiveUp writes through this pointer, so the enclosing stage's pointer has to be back before
    // this local goes out of scope.
    m_DestroyedDuringStage = &destroyed;
    for (size_t i = 0; i < filters.size(); ++i)
    {
        const ImageFilter& filter = filters[i];
        // One an earlier filter removed (or destroyed) is not called.
        if (!IsRegistered(filter, afterOpaque))
            continue;
        RenderTexture* destination = stageDestination;
        // Only the last entry by index writes the stage's destination; the others write a spare.
        if (i + 1 < filters.size())
        {
            if (filter.transformsToLDR && stillHDR)
            {
                // An LDR texture replaces the HDR spare. If the spare was a frame target, the
                // member takes the new texture, so the end of the final stage returns that one and
                // not the texture released here.
                RenderTexture* ldr = GetImageEffectTemp(false, false, 1, false, false);
                if (spare == m_FirstTarget)
                    m_FirstTarget = ldr;
                else if (spare == m_SecondTarget)
                    m_SecondTarget = ldr;
                if (TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool())
                    pool->ReleaseTempBuffer(spare);
                spare = ldr;
                stillHDR = false;
            }
            if (spare == nullptr)
                spare = GetImageEffectTemp(false, stillHDR, 1, false, false);
            destination = spare;
        }

        // A skipped filter leaves source as it was, so the next one reads the same image.
        if (!DiscardDestination(destination, stageSource))
            continue;
        // Copies for the destroyed path below: once the callback has destroyed the chain, its
        // members must not be read.
        RenderTexture* const first = m_FirstTarget;
        RenderTexture* const second = m_SecondTarget;
        g_CallState.insideFilterCall = true;
        filter.callback(filter.component, source, destination);
        g_CallState.insideFilterCall = false;
        if (destroyed)
        {
            // The camera went with its chain, whose targets went back to the
            // pool; what this stage holds goes back too.
            TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
            // The two frame targets are left out because GiveUp has already returned them, and the
            // destination because it is the caller's.
            for (RenderTexture* held : {source, spare})
                if (held != nullptr && held != first && held != second && held != stageDestination &&
                    pool != nullptr)
                    pool->ReleaseTempBuffer(held);
            // Leaves without restoring m_DestroyedDuringStage, a member of an object that may be
            // gone. The call state is still put back, by its scope.
            return;
        }

        // A spare the filter did not write into (the last one writes the
        // stage's destination) is not needed any more.
        if (spare != destination)
            releaseUnlessKept(spare);
        // Once the chain has turned LDR, the image just read is not reused as a target. If the
        // first of three filters converts, its HDR source goes back here and the second filter
        // takes a new LDR temporary.
        if (filter.transformsToLDR && cameraHDR && source != nullptr && !stillHDR)
        {
            ReleaseTemporary(source);
            spare = nullptr;
        }
        else
        {
            spare = source;
            // The old source is the next target, so it gets the same sign as a fresh temporary
            // from GetImageEffectTemp.
            if (spare != nullptr)
                spare->SetVerticalTexelSizeSign(true);
        }
        source = destination;
    }

    m_DestroyedDuringStage = outerWatch;

    // A chain whose last filter did not run still ends in the destination.
    if (!filters.empty() && source != stageDestination)
        BlitOrGrab(source, stageDestination);
    // Without final filters nothing has moved the intermediate image to the destination yet, so it
    // is copied.
    const bool copied = !afterOpaque && intermediate && filters.empty();
    if (copied)
        BlitOrGrab(stageSource, stageDestination);
    if (stageSource != nullptr && stageDestination != nullptr)
        RebindSceneDepth(*stageSource);
    if (!filters.empty() || copied)
        m_ResultTarget = stageDestination;

    // After a full run source is the stage's destination and is kept; otherwise it may be a
    // temporary that was blitted above.
    releaseUnlessKept(source);
    releaseUnlessKept(spare);
    if (!afterOpaque)
    {
        // The second target is about to return to the pool, which may hand it out again, so the
        // result must not keep naming it.
        if (m_ResultTarget.Dereference() == m_SecondTarget && m_SecondTarget != nullptr)
            m_ResultTarget = nullptr;
        ReleaseFrameTargets();
    }
}
