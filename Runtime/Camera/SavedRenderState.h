#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/Camera.h"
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
        : m_Target(RenderTexture::GetActive(0)), m_SRGBWrite(GetGfxDevice().GetSRGBWrite()),
          m_CurrentCamera(GetRenderManager().GetCurrentCamera()), m_DepthTexture("_CameraDepthTexture"),
          m_DepthNormalsTexture("_CameraDepthNormalsTexture")
    {
        GfxDevice& device = GetGfxDevice();
        std::copy_n(device.GetViewport(), 4, m_Viewport);
        std::copy_n(device.GetWorldMatrix(), 16, m_World);
        std::copy_n(device.GetViewMatrix(), 16, m_View);
        std::copy_n(device.GetProjectionMatrix(), 16, m_Projection);
    }
    ~SavedRenderState()
    {
        GfxDevice& device = GetGfxDevice();
        Camera* current = m_CurrentCamera.Dereference();
        GetRenderManager().SetCurrentCamera(current);
        RenderTexture::SetActive(m_Target.Dereference(), 0, -1, 0);
        device.SetSRGBWrite(m_SRGBWrite);
        device.SetViewport(m_Viewport);
        device.SetWorldMatrix(m_World);
        device.SetViewMatrix(m_View);
        device.SetProjectionMatrix(m_Projection);
        // The camera rendering around this one sees its own values again.
        if (current != nullptr)
            current->SetShaderConstants(GetGlobalShaderState(), current->GetCameraMatrices());
    }
    SavedRenderState(const SavedRenderState&) = delete;
    SavedRenderState& operator=(const SavedRenderState&) = delete;

private:
    PPtr<RenderTexture> m_Target;
    bool m_SRGBWrite;
    // By id: what renders meanwhile may destroy it.
    PPtr<Camera> m_CurrentCamera;
    int m_Viewport[4];
    float m_World[16];
    float m_View[16];
    float m_Projection[16];
    SavedGlobalTexture m_DepthTexture;
    SavedGlobalTexture m_DepthNormalsTexture;
};
