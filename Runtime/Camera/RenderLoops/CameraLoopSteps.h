#pragma once

#include "Runtime/Camera/RenderLoops/RenderLoopCamera.h"

#include <cstdint>

class Camera;
struct GlobalShaderState;

// Runs a camera's command buffers of one event. The command-buffer code
// installs it; until then no camera has command buffers and nothing runs.
using CameraCommandBufferRunner = void (*)(Camera& camera, int32_t cameraEvent, GlobalShaderState& context);
void SetCameraCommandBufferRunner(CameraCommandBufferRunner runner);

// The loops' view of a Camera component.
class CameraLoopSteps : public RenderLoopCamera
{
public:
    explicit CameraLoopSteps(Camera& camera) : m_Camera(camera) {}

    Camera* GetCamera() override { return &m_Camera; }
    Matrix4x4f GetWorldToCameraMatrix() override;
    Matrix4x4f GetProjectionMatrix() override;
    Vector3f GetPosition() override;
    RectInt GetViewport() override;
    bool IsOrthographic() override;
    bool UsesHDR() override;
    uint32_t GetClearFlags() override;
    uint32_t GetDepthTextureMode() override;
    float GetNearPlane() override;
    float GetFarPlane() override;
    Vector3f ViewportToCameraPoint(const Vector3f& viewport) override;
    void Clear() override;
    void ClearColor() override;
    void SetupRender(GlobalShaderState& context, uint32_t renderFlags) override;
    void RenderSkybox() override;
    void ExecuteCommandBuffers(int32_t cameraEvent, GlobalShaderState& context) override;
    RenderTexture* GetTargetTexture() override;
    RenderTexture* GetCurrentTargetTexture() override;
    void RenderImageFilters(RenderTexture* target, bool opaqueStage) override;

private:
    Camera& m_Camera;
};
