#include "Runtime/Camera/RenderLoops/CommandBufferTargets.h"

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/Camera.h"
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

RenderTexture* ResolveBuiltinTarget(Camera& camera, int32_t type)
{
    if (type == kBuiltinTargetCurrentActive)
        return RenderTexture::GetActive(0);
    if (type == kBuiltinTargetCameraTarget)
        return PPtr<RenderTexture>(camera.GetTargetTexture()).Dereference();
    // Slots 3 to 14 hold the deferred paths' buffers, which this camera's
    // forward rendering never fills.
    return nullptr;
}
} // namespace

Texture* FindCommandBufferTexture(int32_t instanceID)
{
    return PPtr<Texture>(instanceID).Dereference();
}

CommandBufferTarget ResolveCommandBufferTarget(const RenderingCommandBuffer& buffer, const RenderTargetRef& ref,
                                               const char* label, Texture* preset)
{
    const int32_t type = ref.builtinType;
    if (type >= kBuiltinTargetCurrentActive && type <= kBuiltinTargetLastLoopSlot)
    {
        Camera* camera = CurrentCamera();
        RenderTexture* texture = camera != nullptr ? ResolveBuiltinTarget(*camera, type) : nullptr;
        if (type <= kBuiltinTargetCameraTarget || texture != nullptr)
            return {texture, true};
        ReportLogMessageOnce(FormatString("CommandBuffer: built-in render texture type %i not found while "
                                          "executing %s (%s)",
                                          type, buffer.GetName(), label),
                             kLogModeWarning);
        return {nullptr, false};
    }
    if (ref.nameID == -1)
        return {preset, true};
    const int index = buffer.FindTemporary(ref.nameID);
    if (index >= 0 && buffer.GetTemporaries()[static_cast<size_t>(index)].texture != nullptr)
        return {buffer.GetTemporaries()[static_cast<size_t>(index)].texture, true};
    FastPropertyName name;
    name.index = ref.nameID;
    ReportLogMessageOnce(FormatString("CommandBuffer: temporary render texture %s not found while executing %s (%s)",
                                      name.GetName(), buffer.GetName(), label),
                         kLogModeWarning);
    return {nullptr, false};
}

SavedCommandBufferTargets::SavedCommandBufferTargets()
{
    GfxDevice& device = GetGfxDevice();
    m_ColorCount = std::clamp(device.GetActiveRenderTargetCount(), 0, kMaxCommandColorTargets);
    for (int i = 0; i < kMaxCommandColorTargets; ++i)
    {
        const bool active = i < m_ColorCount;
        m_Colors[i] = active ? device.GetActiveRenderColorSurface(i) : nullptr;
        m_Textures[i] = active ? RenderTexture::GetActive(i) : nullptr;
    }
    m_Depth = device.GetActiveRenderDepthSurface();
}

void SavedCommandBufferTargets::Restore() const
{
    RenderTexture::SetActiveMRT(m_ColorCount, m_Colors, m_Depth, m_Textures, 0, -1, 0);
}
