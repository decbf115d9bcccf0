#pragma once

#include "Runtime/GameCode/BehaviourListNode.h"

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

class Behaviour;
class Camera;
class CullResultsPool;
class QueuedRenderable;
class RenderTexture;
template <class T>
class RememberedObject;
struct RenderSurfaceBase;

// Calls a behaviour's "OnRenderObject": the scripting side installs it.
using RenderObjectCallFunction = void (*)(Behaviour& behaviour);
void SetRenderObjectCallFunction(RenderObjectCallFunction function);

// Knows every enabled camera and renders them in order: the cameras that
// render into textures, then each display's cameras, each list by depth
// (equal depths in the order they were last added). Lists hold instance ids;
// a destroyed camera is skipped. While cameras render, additions and
// removals wait until the pass ends.
class RenderManager
{
public:
    RenderManager();
    ~RenderManager();
    RenderManager(const RenderManager&) = delete;
    RenderManager& operator=(const RenderManager&) = delete;

    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    void RenderOffscreenCameras();
    void RenderCameras(int32_t display);

    Camera* GetCurrentCamera() const;
    void SetCurrentCamera(Camera* camera);
    const std::vector<int32_t>& GetOnscreenCameras() const { return m_OnscreenCameras; }
    const std::vector<int32_t>& GetOffscreenCameras() const { return m_OffscreenCameras; }
    bool IsRendering() const { return m_Rendering; }

    // Renderables drawn at a render-queue position (projectors, halos); equal
    // queues keep their insertion order.
    // Adding, removing (every entry of the renderable) and asking cost the
    // renderable's own entries, never a walk over the others.
    using QueuedRenderableMap = std::multimap<int32_t, QueuedRenderable*>;
    void AddQueuedRenderable(QueuedRenderable* renderable, int32_t renderQueue);
    void RemoveQueuedRenderable(QueuedRenderable* renderable);
    bool IsQueuedRenderableAt(const QueuedRenderable* renderable, int32_t renderQueue) const;
    const QueuedRenderableMap& GetQueuedRenderables() const { return m_QueuedRenderables; }

    // Script behaviours whose class has "OnRenderObject" link their node here
    // while they are in the managers, and leave by unlinking it.
    void AddOnRenderObjectBehaviour(BehaviourListNode& node) { m_RenderObjectBehaviours.push_back(node); }
    // Calls each linked behaviour once, after a camera has drawn its scene.
    // One that unlinks during a call drops out; one that links during a call
    // waits for the next round.
    void InvokeRenderObjectCallbacks();

    // Before a render texture's surface is destroyed: every camera (those
    // with explicit surfaces are on-screen) lets go of it.
    void OnRenderTextureReleased(RenderSurfaceBase* surface, RenderTexture& texture);

    // Every on-screen camera with an implicit aspect recomputes it.
    void UpdateAllCameraAspects();
    // After a frame: the scene's pending bounds are applied and every
    // camera's and the scene's one-frame renderers are deleted.
    void ClearIntermediateRenderers();

    // The player settings' rendering path, used by cameras that ask for it.
    void SetPlayerRenderingPath(int32_t path) { m_PlayerRenderingPath = path; }
    int32_t GetPlayerRenderingPath() const { return m_PlayerRenderingPath; }

private:
    void ApplyPendingChanges();
    // `found` remembers the camera of the id, asked again after the cull.
    void RenderCamera(int32_t cameraID, RememberedObject<Camera>& found);
    static void Erase(std::vector<int32_t>& list, int32_t id);

    int32_t m_CurrentCamera = 0;
    std::vector<int32_t> m_OnscreenCameras;
    std::vector<int32_t> m_OffscreenCameras;
    std::vector<int32_t> m_PendingAdditions;
    std::vector<int32_t> m_PendingRemovals;
    bool m_Rendering = false;
    QueuedRenderableMap m_QueuedRenderables;
    std::unordered_multimap<const QueuedRenderable*, QueuedRenderableMap::iterator> m_QueuedRenderableEntries;
    BehaviourList m_RenderObjectBehaviours;
    int32_t m_PlayerRenderingPath = 1;
    // The listed cameras cull into results kept between frames.
    std::unique_ptr<CullResultsPool> m_CullResultsPool;
};

// Created and destroyed by the graphics settings' class callbacks.
void CreateRenderManager();
void DestroyRenderManager();
RenderManager& GetRenderManager();
RenderManager* GetRenderManagerPtr();

// Every renderer queued for an update refreshes its scene node, including
// those queued while rendering: before standalone and cube-map renders.
void FlushRenderingUpdates();

// The first enabled camera (exact class Camera) of the game objects tagged
// "MainCamera", or null.
Camera* FindMainCamera();
