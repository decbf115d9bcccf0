/*
 * Reads and writes the matrices, viewport and clip-plane values held by the graphics device. The
 * projection helpers build a matrix, shift it by half a texel where the device's capabilities ask
 * for it, and load it, with an identity view where wanted. They leave the clip planes alone:
 * UpdateDeviceClipPlanes derives those from whatever projection and view the device holds when it
 * is called. The two scope types copy matrices out on construction and load them back on
 * destruction, so the device must outlive them.
 */
#include "Runtime/Camera/DeviceProjection.h"

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <algorithm>

namespace
{
// A target without a colour surface counts as upright.
bool IsActiveColorSurfaceFlipped(const GfxDevice& device)
{
    const RenderSurfaceBase* color = device.GetActiveRenderColorSurface(0);
    return color != nullptr && (color->flags & kSurfaceFlipped) != 0;
}

void SetIdentityView(GfxDevice& device)
{
    const Matrix4x4f identity;
    device.SetViewMatrix(identity.GetPtr());
}
} // namespace

RectInt PrepareViewportRect(const GfxDevice&, const RectInt& rect)
{
    return rect;
}

void SetViewportFromRect(const Rectf& rect)
{
    GfxDevice& device = GetGfxDevice();
    const RectInt pixels = PrepareViewportRect(device, RectfToRectInt(rect));
    const int viewport[4] = {pixels.x, pixels.y, pixels.width, pixels.height};
    device.SetViewport(viewport);
}

void ApplyHalfTexelOffset(int flipSense, Matrix4x4f& matrix, bool flipped)
{
    if (!GetGraphicsCaps().needsHalfTexelOffset)
        return;
    // The vertical shift changes sign with the surface's orientation and with
    // the sense the caller draws in.
    const bool upward = (flipSense == 1) == flipped;
    // For a rectangle 200 pixels wide the x scale matrix[0] is 2 / 200 = 0.01, the width of one
    // pixel after projection, so the shift is half a pixel, 0.005.
    matrix[12] -= 0.5f * matrix[0];
    matrix[13] -= (upward ? 0.5f : -0.5f) * matrix[5];
}

void SetupPixelOrthoProjection(const Rectf& rect, GfxDevice& device, bool setIdentityView, int flipSense)
{
    Matrix4x4f projection = MakeRectOrthoMatrix(rect);
    ApplyHalfTexelOffset(flipSense, projection, IsActiveColorSurfaceFlipped(device));
    device.SetProjectionMatrix(projection.GetPtr());
    if (setIdentityView)
        SetIdentityView(device);
}

void LoadOrthoProjection(float nearPlane, float farPlane, bool noOffset, GfxDevice& device)
{
    float dx = 0.0f;
    float dy = 0.0f;
    if (GetGraphicsCaps().needsHalfTexelOffset && !noOffset)
    {
        const int* viewport = device.GetViewport();
        // The unit square spans the viewport, so half a pixel is 0.5 / size: 0.0025 at 200 pixels
        // wide. A viewport of zero size gets no shift instead of a division by zero.
        dx = viewport[2] != 0 ? 0.5f / static_cast<float>(viewport[2]) : 0.0f;
        dy = viewport[3] != 0 ? 0.5f / static_cast<float>(viewport[3]) : 0.0f;
        if (IsActiveColorSurfaceFlipped(device))
        {
            dx = -dx;
            dy = -dy;
        }
    }
    Matrix4x4f projection;
    projection.SetOrtho(dx, dx + 1.0f, dy, dy + 1.0f, nearPlane, farPlane);
    device.SetProjectionMatrix(projection.GetPtr());
    SetIdentityView(device);
}

void UpdateDeviceClipPlanes(GfxDevice& device)
{
    Matrix4x4f projection;
    Matrix4x4f view;
    std::copy_n(device.GetProjectionMatrix(), 16, projection.GetPtr());
    std::copy_n(device.GetViewMatrix(), 16, view.GetPtr());
    Plane planes[6];
    // Projection times view takes world space to clip space, so the planes come out in world
    // space.
    ExtractProjectionPlanes(projection * view, planes);
    BuiltinShaderParams& params = device.GetBuiltinParamValues();
    for (int i = 0; i < 6; ++i)
    {
        float* value = params.vectors[kShaderVecCameraWorldClipPlanes0 + i];
        value[0] = planes[i].normal.x;
        value[1] = planes[i].normal.y;
        value[2] = planes[i].normal.z;
        value[3] = planes[i].distance;
    }
}

DeviceMVPMatricesState::DeviceMVPMatricesState(GfxDevice& device) : m_Device(device)
{
    std::copy_n(device.GetWorldMatrix(), 16, m_World);
    std::copy_n(device.GetViewMatrix(), 16, m_View);
    std::copy_n(device.GetProjectionMatrix(), 16, m_Projection);
}

DeviceMVPMatricesState::~DeviceMVPMatricesState()
{
    m_Device.SetProjectionMatrix(m_Projection);
    m_Device.SetViewMatrix(m_View);
    m_Device.SetWorldMatrix(m_World);
    // Comes last because it reads back the matrices just restored.
    UpdateDeviceClipPlanes(m_Device);
}

DeviceViewProjMatricesState::DeviceViewProjMatricesState(GfxDevice& device) : m_Device(device)
{
    std::copy_n(device.GetViewMatrix(), 16, m_View);
    std::copy_n(device.GetProjectionMatrix(), 16, m_Projection);
}

DeviceViewProjMatricesState::~DeviceViewProjMatricesState()
{
    m_Device.SetProjectionMatrix(m_Projection);
    m_Device.SetViewMatrix(m_View);
    UpdateDeviceClipPlanes(m_Device);
}
