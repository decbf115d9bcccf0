// Where a camera renders: its target texture or explicit surfaces, the pixel
// rectangle they give, activating them, and letting go of released ones.

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/DisplayQueries.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/PlatformEntry/ScreenManager.h"
#include "Runtime/Textures/RenderTexture.h"

#include <algorithm>
#include <vector>

namespace
{
// Null for id 0, for an id with no live object and for a live object of another type, so callers
// need only the one null check.
RenderTexture* FindRenderTexture(int32_t instanceID)
{
    return instanceID != 0 ? dynamic_cast<RenderTexture*>(FindLiveObject(instanceID)) : nullptr;
}
} // namespace

void Camera::SetTargetTexture(int32_t renderTextureInstanceID)
{
    // The back buffer is left as none: the device's back-buffer surfaces may
    // be replaced (a display's surfaces are made again), and activation
    // stands the back buffer in for a missing surface anyway.
    RenderSurfaceBase* color = nullptr;
    RenderSurfaceBase* depth = nullptr;
    RenderTexture* texture = FindRenderTexture(renderTextureInstanceID);
    // An id that finds no live texture is still passed on and stored as the target, with null
    // surfaces and one empty colour slot.
    if (texture != nullptr)
    {
        color = texture->GetColorSurface();
        depth = texture->GetDepthSurface();
    }
    SetTargetBuffers(renderTextureInstanceID, 1, &color, depth, &texture);
}

void Camera::SetTargetBuffers(int32_t renderTextureInstanceID, int count, RenderSurfaceBase* const* colors,
                              RenderSurfaceBase* depth, RenderTexture* const* textures)
{
    // Everything below indexes arrays of kMaxTargetBuffers entries with this count, so it is
    // clamped before the first comparison.
    count = std::clamp(count, 0, kMaxTargetBuffers);
    const bool sameTexture = renderTextureInstanceID == m_TargetTexture.instanceID;
    // A null colors argument stands for count empty slots, so it matches only when the stored
    // slots in that range are all null.
    const bool sameSurfaces =
        count == m_TargetColorBufferCount && depth == m_TargetDepthBuffer &&
        (colors == nullptr ? std::all_of(m_TargetColorBuffers, m_TargetColorBuffers + count,
                                         [](RenderSurfaceBase* s) { return s == nullptr; })
                           : std::equal(colors, colors + count, m_TargetColorBuffers));
    // A non-zero id that is already the target returns here whatever surfaces come with it. Id 0
    // is shared by the back buffer and by explicit surfaces, so there the count, colours and depth
    // must match as well.
    if (sameTexture && (renderTextureInstanceID != 0 || sameSurfaces))
        return;

    RenderManager* manager = GetRenderManagerPtr();
    // Read before ReRegister, which can change the current camera; afterwards the answer would be
    // lost.
    const bool wasCurrent = manager != nullptr && manager->GetCurrentCamera() == this;
    const bool hadTarget = m_TargetTexture.instanceID != 0 || m_TargetBufferTextures[0] != 0;

    // Gathered before anything is overwritten: the arguments may be the stored arrays.
    RenderSurfaceBase* newColors[kMaxTargetBuffers] = {};
    int32_t newTextures[kMaxTargetBuffers] = {};
    for (int i = 0; i < count; ++i)
    {
        newColors[i] = colors != nullptr ? colors[i] : nullptr;
        // The textures are kept as ids, not pointers: GetLiveTargetBuffers looks them up again,
        // and one destroyed meanwhile gives null instead of a dangling pointer.
        newTextures[i] = textures != nullptr && textures[i] != nullptr ? textures[i]->GetInstanceID() : 0;
    }
    m_TargetTexture.instanceID = renderTextureInstanceID;
    m_TargetColorBufferCount = count;
    // Whole arrays are copied, not just count entries, so going from two surfaces to one also
    // nulls slot 1. OnRenderTextureReleased searches every slot and would otherwise match a
    // leftover.
    std::copy(newColors, newColors + kMaxTargetBuffers, m_TargetColorBuffers);
    std::copy(newTextures, newTextures + kMaxTargetBuffers, m_TargetBufferTextures);
    m_TargetDepthBuffer = depth;
    ResetAspectIfImplicit();
    ReRegister();

    // Re-registering may have made the first on-screen camera current.
    const bool hasTarget = m_TargetTexture.instanceID != 0 || m_TargetBufferTextures[0] != 0;
    // Only a camera that had a texture target and still has one takes its place back. A switch to
    // or from the back buffer keeps whichever camera re-registering left current.
    if (wasCurrent && hadTarget && hasTarget)
        manager->SetCurrentCamera(this);
}

void Camera::OnRenderTextureReleased(RenderSurfaceBase* surface, RenderTexture& texture)
{
    const bool isTarget = texture.GetInstanceID() == m_TargetTexture.instanceID;
    if (isTarget && texture.IsPersistent())
    {
        // The texture stays the target; its surfaces are found again when it
        // is made again.
        std::fill(m_TargetColorBuffers, m_TargetColorBuffers + kMaxTargetBuffers, nullptr);
        m_TargetDepthBuffer = nullptr;
        m_TargetColorBufferCount = 1;
        return;
    }
    // Empty slots hold null, so a null surface must be ruled out first or it would match them.
    const bool storedSurface =
        surface != nullptr && (surface == m_TargetDepthBuffer ||
                               std::find(m_TargetColorBuffers, m_TargetColorBuffers + kMaxTargetBuffers,
                                         surface) != m_TargetColorBuffers + kMaxTargetBuffers);
    if (!isTarget && !storedSurface)
        return;
    ReportLogMessage("Releasing render texture that is set as Camera.targetTexture!", 0, "", 0, kLogModeError,
                     GetInstanceID());
    // One released surface drops the whole set: the camera goes back to one empty colour slot and
    // no depth, which activation turns into the back buffer.
    SetTargetTexture(0);
}

// Releases the target only when no other registered camera renders into it. If one does, nothing
// changes and this camera keeps the target too.
void Camera::ReleaseTargetTexture()
{
    RenderTexture* texture = FindRenderTexture(m_TargetTexture.instanceID);
    if (texture == nullptr)
        return;
    if (const RenderManager* manager = GetRenderManagerPtr())
    {
        for (const std::vector<int32_t>* list :
             {&manager->GetOffscreenCameras(), &manager->GetOnscreenCameras()})
            for (int32_t id : *list)
            {
                const auto* other = dynamic_cast<const Camera*>(FindLiveObject(id));
                if (other != nullptr && other != this &&
                    other->GetTargetTexture() == m_TargetTexture.instanceID)
                    return;
            }
    }
    // Not ours to be told about any more.
    m_TargetTexture.instanceID = 0;
    std::fill(m_TargetColorBuffers, m_TargetColorBuffers + kMaxTargetBuffers, nullptr);
    m_TargetDepthBuffer = nullptr;
    // Released last, through the pointer found at the start: with the id and surfaces already
    // cleared, OnRenderTextureReleased finds no match for this texture here and logs no error.
    texture->Release();
}

RenderTexture* Camera::FindLiveTargetTexture() const
{
    return m_FoundTargetTexture.Find(m_TargetTexture.instanceID, FindRenderTexture);
}

// Uses the same m_FoundTargetTexture as FindLiveTargetTexture, but resolves the id by
// dereferencing a PPtr instead of searching the live objects.
RenderTexture* Camera::FindTargetTexture() const
{
    return m_FoundTargetTexture.Find(m_TargetTexture.instanceID, [](int32_t id)
                                     { return id != 0 ? PPtr<RenderTexture>(id).Dereference() : nullptr; });
}

// The first source with a size wins: live target texture, recorded texture size, first explicit
// surface, display, then screen. With none of them the viewport is applied to a 0 by 0 target.
Rectf Camera::GetPixelRect() const
{
    float width = 0.0f;
    float height = 0.0f;
    int displayWidth = 0;
    int displayHeight = 0;
    if (const RenderTexture* texture = FindLiveTargetTexture())
    {
        width = static_cast<float>(texture->GetDataWidth());
        height = static_cast<float>(texture->GetDataHeight());
    }
    else if (m_TargetTexture.instanceID != 0 && m_TargetTextureWidth > 0)
    {
        // The target id is set but no live texture answers to it, so the recorded size stands in.
        // A recorded width of 0 falls through to the next sources.
        width = static_cast<float>(m_TargetTextureWidth);
        height = static_cast<float>(m_TargetTextureHeight);
    }
    else if (const RenderSurfaceBase* first = FirstTargetColorBufferToMeasure(); first != nullptr)
    {
        width = static_cast<float>(first->width);
        height = static_cast<float>(first->height);
    }
    else if (GetDisplaySurfaceSize(m_TargetDisplay, displayWidth, displayHeight))
    {
        width = static_cast<float>(displayWidth);
        height = static_cast<float>(displayHeight);
    }
    else if (const ScreenManager* screen = GetScreenManager())
    {
        width = static_cast<float>(screen->GetWidth());
        height = static_cast<float>(screen->GetHeight());
    }
    return ComputeCameraPixelRect(m_NormalizedViewPortRect, width, height);
}

// Writes all kMaxTargetBuffers entries of both arrays whatever the stored count, so callers must
// pass arrays of that size.
void Camera::GetLiveTargetBuffers(RenderSurfaceBase* colors[], RenderSurfaceBase*& depth,
                                  RenderTexture* textures[]) const
{
    bool fromTextures = false;
    bool depthOwned = false;
    for (int i = 0; i < kMaxTargetBuffers; ++i)
    {
        textures[i] = FindRenderTexture(m_TargetBufferTextures[i]);
        fromTextures = fromTextures || m_TargetBufferTextures[i] != 0;
        // A slot without a texture id has no owner to check and is taken as stored. Otherwise the
        // texture must be live and still have this very surface; the pointers are only compared,
        // so a freed surface is never read.
        const bool live =
            m_TargetBufferTextures[i] == 0 ||
            (textures[i] != nullptr && textures[i]->GetColorSurface() == m_TargetColorBuffers[i]);
        colors[i] = live ? m_TargetColorBuffers[i] : nullptr;
        depthOwned =
            depthOwned || (textures[i] != nullptr && textures[i]->GetDepthSurface() == m_TargetDepthBuffer);
    }
    // Depth may belong to any slot's texture. If slot 0 names a destroyed texture and no other
    // slot owns the depth, fromTextures is true, depthOwned is false, and the result is null.
    depth = !fromTextures || depthOwned ? m_TargetDepthBuffer : nullptr;
}

const RenderSurfaceBase* Camera::FirstTargetColorBufferToMeasure() const
{
    if (m_TargetColorBuffers[0] == nullptr)
        return nullptr;
    RenderSurfaceBase* colors[kMaxTargetBuffers];
    RenderSurfaceBase* depth = nullptr;
    RenderTexture* textures[kMaxTargetBuffers];
    GetLiveTargetBuffers(colors, depth, textures);
    // A back-buffer surface is not measured: null sends GetPixelRect on to the display or screen
    // size.
    return colors[0] != nullptr && colors[0]->backBuffer == 0 ? colors[0] : nullptr;
}

// Activates the camera's targets and returns whether rendering now goes to the back buffer.
bool Camera::SetActiveTargets()
{
    GfxDevice& device = GetGfxDevice();
    if (m_CurrentTargetTexture != nullptr)
        RenderTexture::SetActive(m_CurrentTargetTexture, 0, -1, 1);
    else
    {
        // Missing surfaces are the back buffer's.
        RenderSurfaceBase* colors[kMaxTargetBuffers];
        RenderSurfaceBase* depth = nullptr;
        RenderTexture* textures[kMaxTargetBuffers];
        GetLiveTargetBuffers(colors, depth, textures);
        RenderTexture::SetActiveMRT(m_TargetColorBufferCount, colors, depth, textures, 0, -1, 1);
        // Stays null when slot 0 has no live texture, as with the back buffer or bare surfaces.
        m_CurrentTargetTexture = textures[0];
    }
    // The device is asked after activation because a null entry in the arrays may have become a
    // back-buffer surface. No active colour surface counts as the back buffer too.
    const RenderSurfaceBase* first = device.GetActiveRenderColorSurface(0);
    return first == nullptr || first->backBuffer != 0;
}
