/*
 * Lets a render loop query and drive its camera through one object, which passes nearly every call
 * straight to the camera and caches none of the answers. Command buffers are the exception: they
 * go through a runner function that is installed separately and shared by all instances.
 */
#include "Runtime/Camera/RenderLoops/CameraLoopSteps.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Transform/Transform.h"

namespace
{
CameraCommandBufferRunner g_CommandBufferRunner = nullptr;
}

// Replaces the runner for every camera at once; null turns command buffers off.
void SetCameraCommandBufferRunner(CameraCommandBufferRunner runner)
{
    g_CommandBufferRunner = runner;
}

Matrix4x4f CameraLoopSteps::GetWorldToCameraMatrix()
{
    return m_Camera.GetWorldToCameraMatrix();
}

Matrix4x4f CameraLoopSteps::GetProjectionMatrix()
{
    return m_Camera.GetProjectionMatrix();
}

// The position comes from the Transform on the camera's game object. If either is absent, the
// result is the origin.
Vector3f CameraLoopSteps::GetPosition()
{
    const GameObject* gameObject = m_Camera.GetGameObjectPtr();
    const Transform* transform = gameObject != nullptr ? gameObject->QueryComponent<Transform>() : nullptr;
    return transform != nullptr ? transform->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
}

// The camera keeps its viewport in floats, while the loop gets whole numbers.
RectInt CameraLoopSteps::GetViewport()
{
    return RectfToRectInt(m_Camera.GetRenderTargetViewport());
}

bool CameraLoopSteps::IsOrthographic()
{
    return m_Camera.GetOrthographic();
}

bool CameraLoopSteps::UsesHDR()
{
    return m_Camera.GetUsesHDR();
}

uint32_t CameraLoopSteps::GetClearFlags()
{
    return m_Camera.GetClearFlags();
}

uint32_t CameraLoopSteps::GetDepthTextureMode()
{
    return m_Camera.GetDepthTextureMode();
}

float CameraLoopSteps::GetNearPlane()
{
    return m_Camera.GetProjectionNear();
}

float CameraLoopSteps::GetFarPlane()
{
    return m_Camera.GetProjectionFar();
}

Vector3f CameraLoopSteps::ViewportToCameraPoint(const Vector3f& viewport)
{
    return m_Camera.ViewportToCameraPoint(viewport);
}

void CameraLoopSteps::Clear()
{
    m_Camera.Clear(false);
}

void CameraLoopSteps::ClearColor()
{
    // The flag is the sole difference from Clear above.
    m_Camera.Clear(true);
}

void CameraLoopSteps::SetupRender(GlobalShaderState& context, uint32_t renderFlags)
{
    // The matrices are fetched at this call, so the setup uses those the camera holds now.
    m_Camera.SetupRender(context, m_Camera.GetCameraMatrices(), renderFlags);
}

void CameraLoopSteps::RenderSkybox()
{
    m_Camera.RenderSkybox();
}

// Until a runner is installed, the event passes without effect and the loop carries on.
void CameraLoopSteps::ExecuteCommandBuffers(int32_t cameraEvent, GlobalShaderState& context)
{
    if (g_CommandBufferRunner != nullptr)
        g_CommandBufferRunner(m_Camera, cameraEvent, context);
}

RenderTexture* CameraLoopSteps::GetTargetTexture()
{
    return m_Camera.FindTargetTexture();
}

RenderTexture* CameraLoopSteps::GetCurrentTargetTexture()
{
    return m_Camera.GetCurrentTargetTexture();
}

void CameraLoopSteps::RenderImageFilters(RenderTexture* target, bool opaqueStage)
{
    m_Camera.RenderImageFilters(target, opaqueStage);
}
