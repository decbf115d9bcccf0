/*
 * Turns the target references in command records into textures, and remembers the device's render
 * targets so a run can put them back. Resolution tries built-in types first, then the buffer's
 * temporaries, then the caller's preset. It reports success apart from the texture, because a null
 * texture can be a valid answer. The saved targets pair surface pointers with texture instance
 * ids, so that Restore can tell whether a surface still belongs to its texture.
 */
#include "Runtime/Camera/RenderLoops/CommandBufferTargets.h"

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderingCommandBuffer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Utilities/FormatString.h"

#include <algorithm>

namespace
{
Camera* CurrentCamera()
{
    RenderManager* manager = GetRenderManagerPtr();
    return manager != nullptr ? manager->GetCurrentCamera() : nullptr;
}

// Expects a type already checked to be in the built-in range: whatever is not one of the first two
// is passed to the loop as a slot. A camera without a render loop yields null.
RenderTexture* ResolveBuiltinTarget(Camera& camera, int32_t type)
{
    if (type == kBuiltinTargetCurrentActive)
        return RenderTexture::GetActive(0);
    if (type == kBuiltinTargetCameraTarget)
        return PPtr<RenderTexture>(camera.GetTargetTexture()).Dereference();
    const RenderLoop* loop = camera.GetRenderLoop();
    return loop != nullptr ? loop->GetSlotTexture(type) : nullptr;
}
} // namespace

Texture* FindCommandBufferTexture(int32_t instanceID)
{
    return PPtr<Texture>(instanceID).Dereference();
}

CommandBufferTarget ResolveCommandBufferTarget(const RenderingCommandBuffer& buffer,
                                               const RenderTargetRef& ref, const char* label, Texture* preset)
{
    const int32_t type = ref.builtinType;
    if (type >= kBuiltinTargetCurrentActive && type <= kBuiltinTargetLastLoopSlot)
    {
        Camera* camera = CurrentCamera();
        RenderTexture* texture = camera != nullptr ? ResolveBuiltinTarget(*camera, type) : nullptr;
        // For the active target and the camera's target, null is a valid answer meaning no render
        // texture. For a loop slot it means the slot is empty, so type 2 with null counts as
        // found, while type 5 with null warns and fails.
        if (type <= kBuiltinTargetCameraTarget || texture != nullptr)
            return {texture, true};
        ReportLogMessageOnce(FormatString("CommandBuffer: built-in render texture type %i not found while "
                                          "executing %s (%s)",
                                          type, buffer.GetName(), label),
                             kLogModeWarning);
        return {nullptr, false};
    }
    // A name id of -1 marks a reference that names no temporary. The preset counts as found even
    // when it is null.
    if (ref.nameID == -1)
        return {preset, true};
    const int index = buffer.FindTemporary(ref.nameID);
    // A name that is registered but has no texture is treated like an unknown name.
    RenderTexture* texture = index >= 0 ? buffer.GetTemporaries()[static_cast<size_t>(index)].Texture() : nullptr;
    if (texture != nullptr)
        return {texture, true};
    FastPropertyName name;
    name.index = ref.nameID;
    ReportLogMessageOnce(
        FormatString("CommandBuffer: temporary render texture %s not found while executing %s (%s)",
                     name.GetName(), buffer.GetName(), label),
        kLogModeWarning);
    return {nullptr, false};
}

namespace
{
int32_t InstanceIDOf(const RenderTexture* texture)
{
    return texture != nullptr ? texture->GetInstanceID() : 0;
}

// The saved surface while the texture that had it still has it, else the
// back buffer's (null: the back buffer's own surface, kept).
RenderSurfaceBase* SurfaceStillOwned(RenderSurfaceBase* surface, int32_t textureID,
                                     RenderSurfaceBase* backBuffer)
{
    // Id 0 means no texture was recorded as the owner, so there is nothing to check and the
    // surface is returned as saved.
    if (textureID == 0)
        return surface;
    const RenderTexture* texture = PPtr<RenderTexture>(textureID).Dereference();
    // The saved pointer is only compared, never followed, since its surface may have been freed
    // with the texture.
    const bool owned = texture != nullptr && surface != nullptr &&
                       (surface == texture->GetColorSurface() || surface == texture->GetResolveSurface() ||
                        surface == texture->GetDepthSurface());
    return owned ? surface : backBuffer;
}
} // namespace

SavedCommandBufferTargets::SavedCommandBufferTargets()
{
    GfxDevice& device = GetGfxDevice();
    // Clamped to the size of the tables. Entries past the count get null and 0, so Restore can
    // walk the full tables.
    m_ColorCount = std::clamp(device.GetActiveRenderTargetCount(), 0, kMaxCommandColorTargets);
    for (int i = 0; i < kMaxCommandColorTargets; ++i)
    {
        const bool active = i < m_ColorCount;
        m_Colors[i] = active ? device.GetActiveRenderColorSurface(i) : nullptr;
        m_TextureIDs[i] = active ? InstanceIDOf(RenderTexture::GetActive(i)) : 0;
    }
    m_Depth = device.GetActiveRenderDepthSurface();
    const RenderTexture* first = m_ColorCount > 0 ? RenderTexture::GetActive(0) : nullptr;
    // The depth surface gets an owner id only when it belongs to the first color target's texture.
    m_DepthTextureID = first != nullptr && first->GetDepthSurface() == m_Depth ? first->GetInstanceID() : 0;
}

void SavedCommandBufferTargets::Restore() const
{
    GfxDevice& device = GetGfxDevice();
    RenderSurfaceBase* colors[kMaxCommandColorTargets];
    RenderTexture* textures[kMaxCommandColorTargets];
    for (int i = 0; i < kMaxCommandColorTargets; ++i)
    {
        colors[i] = SurfaceStillOwned(m_Colors[i], m_TextureIDs[i], device.GetBackBufferColorSurface());
        // The texture is passed along only if its surface survived the check; a slot that fell
        // back to the back buffer gets null, keeping both arrays in step.
        textures[i] = colors[i] == m_Colors[i] ? PPtr<RenderTexture>(m_TextureIDs[i]).Dereference() : nullptr;
    }
    RenderSurfaceBase* depth =
        SurfaceStillOwned(m_Depth, m_DepthTextureID, device.GetBackBufferDepthSurface());
    RenderTexture::SetActiveMRT(m_ColorCount, colors, depth, textures, 0, -1, 0);
}
