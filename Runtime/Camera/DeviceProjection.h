#pragma once

#include "Runtime/Camera/RenderingMath.h"

class GfxDevice;

// Device-state helpers shared by the cameras, render loops, image filters,
// GUI and text drawing: viewports from float rectangles, orthographic
// projections for full-target and pixel-space drawing (with the half-texel
// shift some devices need), the camera clip planes shaders read, and saving
// the device's matrices for the length of a scope.

// Adjusts a viewport or scissor rectangle for the device before it is set.
// No device of this player needs a change, so it answers the rectangle.
RectInt PrepareViewportRect(const GfxDevice& device, const RectInt& rect);

// Sets the device viewport to the rectangle rounded to whole pixels.
void SetViewportFromRect(const Rectf& rect);

// Shifts an orthographic matrix by half a texel where the device samples
// texel centres at half-integer coordinates; otherwise leaves it alone.
// `flipSense` 1 is the sense of a projection that draws upright into an
// upright surface; `flipped` tells that the target is stored upside down.
void ApplyHalfTexelOffset(int flipSense, Matrix4x4f& matrix, bool flipped);

// Pixel-space drawing into the active target: the rectangle's orthographic
// projection (shifted as above) as the device projection, and the identity
// view when `setIdentityView` is set.
void SetupPixelOrthoProjection(const Rectf& rect, GfxDevice& device, bool setIdentityView, int flipSense);

// The unit square (0..1 on both axes) over the whole viewport, between the
// given planes, with the identity view; shifted by half a pixel where the
// device needs it unless `noOffset`.
void LoadOrthoProjection(float nearPlane, float farPlane, bool noOffset, GfxDevice& device);

// Stores the six planes of the device's projection times view in the
// built-in values orvex_CameraWorldClipPlanes0..5 (left, right, bottom, top,
// near, far).
void UpdateDeviceClipPlanes(GfxDevice& device);

// Saves the device's world, view and projection matrices; puts them back
// (projection, then view, then world: setting the view may reset the world
// matrix) and refreshes the clip planes when the scope ends.
class DeviceMVPMatricesState
{
public:
    explicit DeviceMVPMatricesState(GfxDevice& device);
    ~DeviceMVPMatricesState();
    DeviceMVPMatricesState(const DeviceMVPMatricesState&) = delete;
    DeviceMVPMatricesState& operator=(const DeviceMVPMatricesState&) = delete;

private:
    GfxDevice& m_Device;
    float m_World[16];
    float m_View[16];
    float m_Projection[16];
};

// The same for the view and projection only.
class DeviceViewProjMatricesState
{
public:
    explicit DeviceViewProjMatricesState(GfxDevice& device);
    ~DeviceViewProjMatricesState();
    DeviceViewProjMatricesState(const DeviceViewProjMatricesState&) = delete;
    DeviceViewProjMatricesState& operator=(const DeviceViewProjMatricesState&) = delete;

private:
    GfxDevice& m_Device;
    float m_View[16];
    float m_Projection[16];
};
