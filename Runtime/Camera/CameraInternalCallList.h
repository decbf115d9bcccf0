/*
 * Pairs the script-side name of each camera, renderer, GL and gizmo call with the native function
 * that implements it. The list is one macro that applies a caller-supplied X to every pair, so the
 * same table can be expanded for different purposes without being written twice. It pulls in the
 * headers declaring the functions, which means code that includes it depends on all of them.
 * RegisterCameraInternalCalls is the entry point that puts the pairs into the internal-call table.
 */
#pragma once

// The internal calls of the camera library (cameras, renderers, GL and gizmos), which the scripting bridge below
// it cannot name: X(name, native function), as in Runtime/Mono/InternalCallList.h.

#include "Runtime/Camera/CameraInternalCalls.h"
#include "Runtime/Camera/GLInternalCalls.h"
#include "Runtime/Camera/GizmosInternalCalls.h"
#include "Runtime/Camera/GLMatrixInternalCalls.h"
#include "Runtime/Camera/RendererInternalCalls.h"

// X receives a string and a function and must bring its own separator, as the entries are joined
// with nothing between them. With the registering X, the get_depth entry expands to
// RegisterInternalCall("OrvexEngine.Camera::get_depth", CameraInternalCalls::get_depth); and the
// next call follows directly. Each line except the last must end in a backslash, and a line
// comment inside would swallow the entries after it. A function declared in the headers but absent
// here compiles without complaint and is not registered by this list. The class in the string does
// not fix the namespace: GL entries come from two.
#define ORVEX_CAMERA_INTERNAL_CALLS(X)                                                                       \
    X("OrvexEngine.Camera::get_fieldOfView", CameraInternalCalls::get_fieldOfView)                           \
    X("OrvexEngine.Camera::set_fieldOfView", CameraInternalCalls::set_fieldOfView)                           \
    X("OrvexEngine.Camera::get_nearClipPlane", CameraInternalCalls::get_nearClipPlane)                       \
    X("OrvexEngine.Camera::get_farClipPlane", CameraInternalCalls::get_farClipPlane)                         \
    X("OrvexEngine.Camera::get_orthographicSize", CameraInternalCalls::get_orthographicSize)                 \
    X("OrvexEngine.Camera::set_orthographicSize", CameraInternalCalls::set_orthographicSize)                 \
    X("OrvexEngine.Camera::get_orthographic", CameraInternalCalls::get_orthographic)                         \
    X("OrvexEngine.Camera::set_orthographic", CameraInternalCalls::set_orthographic)                         \
    X("OrvexEngine.Camera::get_depth", CameraInternalCalls::get_depth)                                       \
    X("OrvexEngine.Camera::get_cullingMask", CameraInternalCalls::get_cullingMask)                           \
    X("OrvexEngine.Camera::get_eventMask", CameraInternalCalls::get_eventMask)                               \
    X("OrvexEngine.Camera::get_clearFlags", CameraInternalCalls::get_clearFlags)                             \
    X("OrvexEngine.Camera::set_clearFlags", CameraInternalCalls::set_clearFlags)                             \
    X("OrvexEngine.Camera::INTERNAL_set_backgroundColor", CameraInternalCalls::INTERNAL_set_backgroundColor) \
    X("OrvexEngine.Camera::INTERNAL_get_rect", CameraInternalCalls::INTERNAL_get_rect)                       \
    X("OrvexEngine.Camera::INTERNAL_set_rect", CameraInternalCalls::INTERNAL_set_rect)                       \
    X("OrvexEngine.Camera::INTERNAL_get_pixelRect", CameraInternalCalls::INTERNAL_get_pixelRect)             \
    X("OrvexEngine.Camera::get_pixelWidth", CameraInternalCalls::get_pixelWidth)                             \
    X("OrvexEngine.Camera::get_pixelHeight", CameraInternalCalls::get_pixelHeight)                           \
    X("OrvexEngine.Camera::get_targetTexture", CameraInternalCalls::get_targetTexture)                       \
    X("OrvexEngine.Camera::set_targetTexture", CameraInternalCalls::set_targetTexture)                       \
    X("OrvexEngine.Camera::INTERNAL_CALL_WorldToScreenPoint",                                                \
      CameraInternalCalls::INTERNAL_CALL_WorldToScreenPoint)                                                 \
    X("OrvexEngine.Camera::INTERNAL_CALL_WorldToViewportPoint",                                              \
      CameraInternalCalls::INTERNAL_CALL_WorldToViewportPoint)                                               \
    X("OrvexEngine.Camera::INTERNAL_CALL_ViewportToWorldPoint",                                              \
      CameraInternalCalls::INTERNAL_CALL_ViewportToWorldPoint)                                               \
    X("OrvexEngine.Camera::INTERNAL_CALL_ScreenToWorldPoint",                                                \
      CameraInternalCalls::INTERNAL_CALL_ScreenToWorldPoint)                                                 \
    X("OrvexEngine.Camera::INTERNAL_CALL_ScreenToViewportPoint",                                             \
      CameraInternalCalls::INTERNAL_CALL_ScreenToViewportPoint)                                              \
    X("OrvexEngine.Camera::INTERNAL_CALL_ScreenPointToRay", CameraInternalCalls::INTERNAL_CALL_ScreenPointToRay) \
    X("OrvexEngine.Camera::get_main", CameraInternalCalls::get_main)                                         \
    X("OrvexEngine.Camera::get_current", CameraInternalCalls::get_current)                                   \
    X("OrvexEngine.Camera::get_allCamerasCount", CameraInternalCalls::get_allCamerasCount)                   \
    X("OrvexEngine.Camera::GetAllCameras", CameraInternalCalls::GetAllCameras)                               \
    X("OrvexEngine.Camera::Render", CameraInternalCalls::Render)                                             \
    X("OrvexEngine.Camera::INTERNAL_CALL_RaycastTry", CameraInternalCalls::INTERNAL_CALL_RaycastTry)         \
    X("OrvexEngine.Camera::INTERNAL_CALL_RaycastTry2D", CameraInternalCalls::INTERNAL_CALL_RaycastTry2D)     \
    X("OrvexEngine.Renderer::get_enabled", RendererInternalCalls::get_enabled)                               \
    X("OrvexEngine.Renderer::set_enabled", RendererInternalCalls::set_enabled)                               \
    X("OrvexEngine.Renderer::get_material", RendererInternalCalls::get_material)                             \
    X("OrvexEngine.Renderer::get_materials", RendererInternalCalls::get_materials)                           \
    X("OrvexEngine.Renderer::get_sharedMaterial", RendererInternalCalls::get_sharedMaterial)                 \
    X("OrvexEngine.Renderer::get_sharedMaterials", RendererInternalCalls::get_sharedMaterials)               \
    X("OrvexEngine.Renderer::set_material", RendererInternalCalls::set_material)                             \
    X("OrvexEngine.Renderer::set_sharedMaterial", RendererInternalCalls::set_sharedMaterial)                 \
    X("OrvexEngine.Renderer::set_materials", RendererInternalCalls::set_materials)                           \
    X("OrvexEngine.Renderer::set_sharedMaterials", RendererInternalCalls::set_sharedMaterials)               \
    X("OrvexEngine.Renderer::INTERNAL_get_bounds", RendererInternalCalls::INTERNAL_get_bounds)               \
    X("OrvexEngine.Renderer::get_isVisible", RendererInternalCalls::get_isVisible)                           \
    X("OrvexEngine.GL::Begin", GLInternalCalls::Begin)                                                       \
    X("OrvexEngine.GL::Vertex3", GLInternalCalls::Vertex3)                                                   \
    X("OrvexEngine.GL::INTERNAL_CALL_Color", GLInternalCalls::INTERNAL_CALL_Color)                           \
    X("OrvexEngine.GL::End", GLInternalCalls::End)                                                           \
    X("OrvexEngine.GL::LoadOrtho", GLInternalCalls::LoadOrtho)                                               \
    X("OrvexEngine.Gizmos::INTERNAL_CALL_DrawLine", GizmosInternalCalls::INTERNAL_CALL_DrawLine)             \
    X("OrvexEngine.Gizmos::INTERNAL_CALL_DrawWireSphere", GizmosInternalCalls::INTERNAL_CALL_DrawWireSphere) \
    X("OrvexEngine.Gizmos::INTERNAL_CALL_DrawSphere", GizmosInternalCalls::INTERNAL_CALL_DrawSphere)         \
    X("OrvexEngine.Gizmos::INTERNAL_CALL_DrawWireCube", GizmosInternalCalls::INTERNAL_CALL_DrawWireCube)     \
    X("OrvexEngine.Gizmos::INTERNAL_set_color", GizmosInternalCalls::INTERNAL_set_color)             \
    X("OrvexEngine.GL::PushMatrix", GLMatrixInternalCalls::PushMatrix)                                       \
    X("OrvexEngine.GL::PopMatrix", GLMatrixInternalCalls::PopMatrix)

// Adds them to the internal-call table; start-up calls it with the player's.
void RegisterCameraInternalCalls();
