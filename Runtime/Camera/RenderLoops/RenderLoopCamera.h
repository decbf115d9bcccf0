#pragma once

#include "Runtime/Camera/RenderingMath.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"

#include <cstdint>

class Camera;
class RenderTexture;
struct GlobalShaderState;

// What the render loops read from and ask of the camera they draw for. The
// camera's own steps (clear, set-up, skybox, command buffers)
// live with the camera; the loops only decide when they run.
class RenderLoopCamera
{
public:
    virtual ~RenderLoopCamera() = default;

    // The camera object, for the services that take it (null without one).
    virtual Camera* GetCamera() = 0;
    virtual Matrix4x4f GetWorldToCameraMatrix() = 0;
    virtual Matrix4x4f GetProjectionMatrix() = 0;
    // The world position of the camera's transform.
    virtual Vector3f GetPosition() = 0;
    // The camera's viewport on its render target, in pixels.
    virtual RectInt GetViewport() = 0;
    virtual bool IsOrthographic() = 0;
    // Whether this render of the camera is HDR.
    virtual bool UsesHDR() = 0;
    virtual uint32_t GetClearFlags() = 0;
    // Bit 0 a depth texture, bit 1 a depth-normals texture.
    virtual uint32_t GetDepthTextureMode() = 0;
    virtual float GetNearPlane() = 0;
    virtual float GetFarPlane() = 0;
    // The camera-space point at the viewport position (z: the distance).
    virtual Vector3f ViewportToCameraPoint(const Vector3f& viewport) = 0;

    // Clears the target with the camera's clear flags.
    virtual void Clear() = 0;
    // Clears only the colour, when the clear flags clear it at all.
    virtual void ClearColor() = 0;
    // Sets the camera up again with fresh matrices.
    virtual void SetupRender(GlobalShaderState& context, uint32_t renderFlags) = 0;
    virtual void RenderSkybox() = 0;
    // Runs the camera's command buffers of one camera event.
    virtual void ExecuteCommandBuffers(int32_t cameraEvent, GlobalShaderState& context) = 0;
    // The camera's target texture (null: the back buffer).
    virtual RenderTexture* GetTargetTexture() = 0;
    // The target the camera draws into now: its image-filter chain's
    // intermediate target while the chain is active (the deferred paths
    // always render through it), else its own target.
    virtual RenderTexture* GetCurrentTargetTexture() = 0;
    // Runs one stage of the camera's image filters (the after-opaque one or
    // the final one), whose image ends in the target.
    virtual void RenderImageFilters(RenderTexture* target, bool opaqueStage) = 0;
};

// The camera events at which the loops run the camera's command buffers
// (the camera's command-buffer event numbers).
enum LoopCameraEvent : int32_t
{
    kLoopEventBeforeGBuffer = 4,
    kLoopEventAfterGBuffer = 5,
    kLoopEventBeforeLighting = 6,
    kLoopEventAfterLighting = 7,
    kLoopEventBeforeFinalPass = 8,
    kLoopEventAfterFinalPass = 9,
    kLoopEventBeforeForwardOpaque = 10,
    kLoopEventAfterForwardOpaque = 11,
    kLoopEventBeforeImageEffectsOpaque = 12,
    kLoopEventAfterImageEffectsOpaque = 13,
    kLoopEventBeforeSkybox = 14,
    kLoopEventAfterSkybox = 15,
    kLoopEventBeforeForwardAlpha = 16,
    kLoopEventAfterForwardAlpha = 17,
    kLoopEventBeforeImageEffects = 18,
    kLoopEventAfterImageEffects = 19,
    kLoopEventBeforeReflections = 21,
    kLoopEventAfterReflections = 22,
};
