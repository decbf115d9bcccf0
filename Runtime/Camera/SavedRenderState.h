#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/DeviceProjection.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Textures/RenderTexture.h"

#include <algorithm>
#include <optional>

// A global texture as it was, put back when the saver goes: the camera's
// depth textures of an outer render stay visible to what it draws next.
class SavedGlobalTexture
{
public:
    explicit SavedGlobalTexture(const char* name) : m_Name(name)
    {
        const ShaderPropertySheet* sheet = GetGlobalShaderState().properties;
        const int offset =
            sheet != nullptr ? sheet->FindPropertyOffset(m_Name, ShaderPropertySheet::kTexture) : -1;
        if (offset >= 0)
            m_Value = sheet->GetTextureValue(offset).texture;
    }
    ~SavedGlobalTexture()
    {
        ShaderPropertySheet* sheet = GetGlobalShaderState().properties;
        if (sheet != nullptr &&
            (m_Value.has_value() || sheet->FindPropertyOffset(m_Name, ShaderPropertySheet::kTexture) >= 0))
            sheet->SetTextureById(m_Name, m_Value ? m_Value->textureID : 0, m_Value ? m_Value->dimension : 0);
    }
    SavedGlobalTexture(const SavedGlobalTexture&) = delete;
    SavedGlobalTexture& operator=(const SavedGlobalTexture&) = delete;

private:
    FastPropertyName m_Name;
    std::optional<TextureValue> m_Value;
};

// What a standalone render changes of the device and the render manager,
// put back when it ends.
class SavedRenderState
{
public:
    SavedRenderState()
        : m_Matrices(GetGfxDevice()), m_Target(RenderTexture::GetActive(0)),
          m_SRGBWrite(GetGfxDevice().GetSRGBWrite()),
          m_CurrentCamera(GetRenderManager().GetCurrentCamera()), m_DepthTexture("_CameraDepthTexture"),
          m_DepthNormalsTexture("_CameraDepthNormalsTexture")
    {
        std::copy_n(GetGfxDevice().GetViewport(), 4, m_Viewport);
    }
    ~SavedRenderState()
    {
        GfxDevice& device = GetGfxDevice();
        Camera* current = m_CurrentCamera.Dereference();
        GetRenderManager().SetCurrentCamera(current);
        RenderTexture::SetActive(m_Target.Dereference(), 0, -1, 0);
        device.SetSRGBWrite(m_SRGBWrite);
        device.SetViewport(m_Viewport);
        // The camera rendering around this one sees its own values again;
        // the device matrices come back after this, as their member goes.
        if (current != nullptr)
            current->SetShaderConstants(GetGlobalShaderState(), current->GetCameraMatrices());
    }
    SavedRenderState(const SavedRenderState&) = delete;
    SavedRenderState& operator=(const SavedRenderState&) = delete;

private:
    DeviceMVPMatricesState m_Matrices;
    PPtr<RenderTexture> m_Target;
    bool m_SRGBWrite;
    // By id: what renders meanwhile may destroy it.
    PPtr<Camera> m_CurrentCamera;
    int m_Viewport[4];
    SavedGlobalTexture m_DepthTexture;
    SavedGlobalTexture m_DepthNormalsTexture;
};
