/*
 * Keeps the lists of enabled cameras and runs the passes that cull and render them, along with
 * queued renderables and script render callbacks. Cameras are stored as instance ids and looked up
 * at each use, so a destroyed one shows up as null. While a pass runs, the rendering flag sends
 * list changes to the pending lists, and the outermost pass applies them after it has cleared the
 * flag. The single manager has to be created before its reference accessor is used, and its hooks
 * are removed before it is deleted.
 */
#include "Runtime/Camera/RenderManager.h"

#include "Runtime/BaseClasses/FindGameObjects.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/RememberedObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraRenderTextureHooks.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/CullingHooks.h"
#include "Runtime/Camera/DisplayQueries.h"
#include "Runtime/Camera/GrabPassCameraServices.h"
#include "Runtime/Camera/HaloManager.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/ScriptRenderHooks.h"
#include "Runtime/Shaders/GlobalShaderState.h"

#include <algorithm>

namespace
{
RenderManager* s_RenderManager = nullptr;
// Null until the scripting side installs a function; the callback round tests for that.
RenderObjectCallFunction s_CallOnRenderObject = nullptr;
// The built-in tag "MainCamera".
constexpr uint16_t kMainCameraTag = 5;

Camera* FindCamera(int32_t id)
{
    return PPtr<Camera>(id).Dereference();
}

// Marks a pass, which may run inside another (a camera rendered from a
// camera's callback): only the outermost pass ends the rendering state, also
// when a camera's rendering throws out of it.
class RenderingScope
{
public:
    // The initializer reads the flag before the body sets it, so only the scope that found it
    // false counts as outermost. A nested scope sees true and leaves the flag set when it ends.
    explicit RenderingScope(bool& flag) : m_Flag(flag), m_Outermost(!flag) { m_Flag = true; }
    ~RenderingScope()
    {
        if (m_Outermost)
            m_Flag = false;
    }
    // A copy would carry the outermost mark too and clear the flag a second time, possibly while a
    // pass is still running.
    RenderingScope(const RenderingScope&) = delete;
    RenderingScope& operator=(const RenderingScope&) = delete;
    bool IsOutermost() const { return m_Outermost; }

private:
    bool& m_Flag;
    bool m_Outermost;
};
} // namespace

// Removes every occurrence of the id and keeps the order of the rest; an id that is not listed
// changes nothing.
void RenderManager::Erase(std::vector<int32_t>& list, int32_t id)
{
    list.erase(std::remove(list.begin(), list.end(), id), list.end());
}

// Defined here, like the destructor, because the header only forward-declares the pool and the
// unique pointer needs its full type.
RenderManager::RenderManager() : m_CullResultsPool(std::make_unique<CullResultsPool>()) {}

RenderManager::~RenderManager() = default;

// Also serves to re-sort a listed camera whose depth or target changed: it is taken out of both
// lists and inserted anew.
void RenderManager::AddCamera(Camera& camera)
{
    const int32_t id = camera.GetInstanceID();
    if (m_Rendering)
    {
        // The latest request wins: adding cancels a waiting removal, as removing cancels a waiting
        // addition, so an id never waits in both lists.
        Erase(m_PendingRemovals, id);
        m_PendingAdditions.push_back(id);
        return;
    }
    Erase(m_PendingAdditions, id);
    Erase(m_PendingRemovals, id);
    Erase(m_OnscreenCameras, id);
    Erase(m_OffscreenCameras, id);
    std::vector<int32_t>& list = camera.GetTargetTexture() != 0 ? m_OffscreenCameras : m_OnscreenCameras;
    // Inserts before the first camera of greater depth, so equal depths keep the order of adding.
    // With depths 0, 1, 1, 2 listed, a new camera of depth 1 goes in before the 2. Ids that no
    // longer resolve are passed over.
    auto position = std::find_if(list.begin(), list.end(),
                                 [&](int32_t listed)
                                 {
                                     const Camera* other = FindCamera(listed);
                                     return other != nullptr && other->GetDepth() > camera.GetDepth();
                                 });
    list.insert(position, id);
}

void RenderManager::RemoveCamera(Camera& camera)
{
    const int32_t id = camera.GetInstanceID();
    Erase(m_PendingAdditions, id);
    Erase(m_PendingRemovals, id);
    if (m_Rendering)
    {
        // The camera stays listed for now, because the passes walk the lists by index and an
        // erased element would shift the next camera out of the walk.
        m_PendingRemovals.push_back(id);
    }
    else
    {
        Erase(m_OnscreenCameras, id);
        Erase(m_OffscreenCameras, id);
    }
    // The current camera must not stay on a removed one: the first on-screen camera takes over, or
    // 0 when there is none.
    if (m_CurrentCamera == id)
        m_CurrentCamera = m_OnscreenCameras.empty() ? 0 : m_OnscreenCameras.front();
}

// Must run with the rendering flag clear, otherwise the calls below would queue the same changes
// again.
void RenderManager::ApplyPendingChanges()
{
    std::vector<int32_t> removals;
    // The ids are swapped into a local list because RemoveCamera erases from the pending list,
    // which would break a loop over it. The additions below are swapped out for the same reason.
    removals.swap(m_PendingRemovals);
    for (int32_t id : removals)
        if (Camera* camera = FindCamera(id))
            RemoveCamera(*camera);
        else
        {
            // A destroyed camera cannot be passed to RemoveCamera, so its id is erased directly.
            Erase(m_OnscreenCameras, id);
            Erase(m_OffscreenCameras, id);
        }
    std::vector<int32_t> additions;
    additions.swap(m_PendingAdditions);
    for (int32_t id : additions)
        if (Camera* camera = FindCamera(id))
            AddCamera(*camera);
}

// Makes the camera current, culls and then renders it. An id that does not resolve sets the
// current camera to 0, while a disabled camera becomes current but is not drawn.
void RenderManager::RenderCamera(int32_t cameraID, RememberedObject<Camera>& found)
{
    Camera* camera = found.Find(cameraID, FindCamera);
    m_CurrentCamera = camera != nullptr ? cameraID : 0;
    if (camera == nullptr || !camera->GetEnabled())
        return;
    // Held to the end of the method, since the render reads the results that the cull filled.
    CullResultsPool::Loan loan(*m_CullResultsPool);
    CullResults& results = loan.Get();
    camera->Cull(results);
    // A callback of the cull may have disabled or destroyed the camera.
    camera = found.Find(cameraID, FindCamera);
    if (camera != nullptr && camera->GetEnabled())
        camera->Render(results, GetGlobalShaderState(), nullptr, kRenderSetTargetAndViewport);
}

void RenderManager::RenderOffscreenCameras()
{
    bool outermost = false;
    {
        RenderingScope rendering(m_Rendering);
        // Copied out because the scope object is gone after the brace, and the flag must be
        // cleared before the pending changes are applied.
        outermost = rendering.IsOutermost();
        // The list cannot change during the pass: changes wait in the pending lists.
        for (size_t i = 0; i < m_OffscreenCameras.size(); ++i)
        {
            RememberedObject<Camera> found;
            RenderCamera(m_OffscreenCameras[i], found);
        }
    }
    // A nested pass stops here: the pass around it is still walking the lists and will apply the
    // changes itself.
    if (!outermost)
        return;
    ApplyPendingChanges();
    if (GetCullingHooks().updateReflectionProbes != nullptr)
        GetCullingHooks().updateReflectionProbes();
}

void RenderManager::RenderCameras(int32_t display)
{
    bool outermost = false;
    {
        RenderingScope rendering(m_Rendering);
        outermost = rendering.IsOutermost();
        for (size_t i = 0; i < m_OnscreenCameras.size(); ++i)
        {
            const int32_t id = m_OnscreenCameras[i];
            RememberedObject<Camera> found;
            const Camera* camera = found.Find(id, FindCamera);
            // Skips cameras of other displays, and all of them when the display is inactive. The
            // remembered lookup is then handed on to RenderCamera.
            if (camera == nullptr || camera->GetTargetDisplay() != display || !IsDisplayActive(display))
                continue;
            if (RendererScene* scene = GetRendererScenePtr())
                scene->RebuildIfNeeded();
            RenderCamera(id, found);
            // The scene is asked for again instead of reusing the earlier pointer, so one that
            // went away during the render is caught by the null test.
            if (RendererScene* scene = GetRendererScenePtr())
                scene->ApplyPendingRemovals();
        }
    }
    if (outermost)
        ApplyPendingChanges();
}

Camera* RenderManager::GetCurrentCamera() const
{
    return FindCamera(m_CurrentCamera);
}

void RenderManager::SetCurrentCamera(Camera* camera)
{
    m_CurrentCamera = camera != nullptr ? camera->GetInstanceID() : 0;
}

// The inner call inserts into the ordered map and returns an iterator, which is stored under the
// renderable. Multimap iterators stay valid while other entries come and go, so it can be kept. A
// renderable added at queues 3000 and 3100 has two entries.
void RenderManager::AddQueuedRenderable(QueuedRenderable* renderable, int32_t renderQueue)
{
    m_QueuedRenderableEntries.emplace(renderable, m_QueuedRenderables.emplace(renderQueue, renderable));
}

void RenderManager::RemoveQueuedRenderable(QueuedRenderable* renderable)
{
    const auto [first, last] = m_QueuedRenderableEntries.equal_range(renderable);
    // The ordered entries go first, because the iterators needed to find them are stored in the
    // entries erased afterwards.
    for (auto entry = first; entry != last; ++entry)
        m_QueuedRenderables.erase(entry->second);
    m_QueuedRenderableEntries.erase(first, last);
}

bool RenderManager::IsQueuedRenderableAt(const QueuedRenderable* renderable, int32_t renderQueue) const
{
    const auto [first, last] = m_QueuedRenderableEntries.equal_range(renderable);
    // The iterator's key is the queue position, so the answer comes from the renderable's own
    // entries. One that was never added gives an empty range and false.
    return std::any_of(first, last,
                       [renderQueue](const auto& entry) { return entry.second->first == renderQueue; });
}

void SetRenderObjectCallFunction(RenderObjectCallFunction function)
{
    s_CallOnRenderObject = function;
}

void RenderManager::InvokeRenderObjectCallbacks()
{
    // Compacts before the round starts, so no slot moves while the loop below counts through them.
    if (m_RenderObjectBehaviours.IsMostlyEmpty())
        m_RenderObjectBehaviours.Compact();
    // Each is moved back before its call: the round walks the members it
    // started with, and a call that unlinks one empties its slot here.
    BehaviourList round;
    // Empties the member list. A behaviour linked during a call lands there and not in the round,
    // so it is not called until next time.
    round.splice_back(m_RenderObjectBehaviours);
    for (size_t slot = 0; slot < round.GetSlotCount(); ++slot)
    {
        BehaviourListNode* node = round.GetNodeAt(slot);
        if (node == nullptr)
            continue;
        m_RenderObjectBehaviours.push_back(*node);
        // Tested only after the node was moved back, so the behaviours stay linked even when no
        // function is installed.
        if (s_CallOnRenderObject != nullptr)
            s_CallOnRenderObject(*node->GetBehaviour());
    }
}

void RenderManager::OnRenderTextureReleased(RenderSurfaceBase* surface, RenderTexture& texture)
{
    // A camera letting go of its target moves between the lists: walk copies.
    std::vector<int32_t> cameras = m_OffscreenCameras;
    cameras.insert(cameras.end(), m_OnscreenCameras.begin(), m_OnscreenCameras.end());
    // Each copied id is looked up when its turn comes, so a camera destroyed by an earlier step is
    // skipped.
    for (int32_t id : cameras)
        if (Camera* camera = FindCamera(id))
            camera->OnRenderTextureReleased(surface, texture);
}

// Walks the live list, so the aspect reset must not add or remove cameras.
void RenderManager::UpdateAllCameraAspects()
{
    for (int32_t id : m_OnscreenCameras)
        if (Camera* camera = FindCamera(id))
            camera->ResetAspectIfImplicit();
}

void RenderManager::ClearIntermediateRenderers()
{
    if (RendererScene* scene = GetRendererScenePtr())
    {
        scene->ApplyPendingBoundsUpdates();
        scene->GetIntermediateRenderers().Truncate(0);
    }
    for (const std::vector<int32_t>* list : {&m_OffscreenCameras, &m_OnscreenCameras})
        for (int32_t id : *list)
            if (Camera* camera = FindCamera(id))
                camera->GetIntermediateRenderers().Truncate(0);
}

void CreateRenderManager()
{
    // A repeated call keeps the existing manager and its cameras, but still runs the set-up steps
    // below.
    if (s_RenderManager == nullptr)
        s_RenderManager = new RenderManager();
    CreateHaloManager(*s_RenderManager);
    InstallRenderTextureCameraHooks();
    InstallScriptRenderHooks();
    InstallGrabPassCameraServices();
}

void DestroyRenderManager()
{
    RemoveScriptRenderHooks();
    RemoveRenderTextureCameraHooks();
    RemoveGrabPassCameraServices();
    // The halo manager was created with a reference to the render manager, so it goes first.
    DestroyHaloManager();
    delete s_RenderManager;
    s_RenderManager = nullptr;
}

RenderManager& GetRenderManager()
{
    // Dereferences without a test: callable only between creation and destruction. Code that may
    // run outside that time uses the pointer version and checks for null.
    return *s_RenderManager;
}

RenderManager* GetRenderManagerPtr()
{
    return s_RenderManager;
}

void FlushRenderingUpdates()
{
    Renderer::UpdateAllRenderers(true);
}

Camera* FindMainCamera()
{
    dynamic_array<GameObject*> candidates(kMemTempAlloc);
    FindGameObjectsWithTag(kMainCameraTag, candidates);
    for (GameObject* gameObject : candidates)
    {
        Component* camera = gameObject->QueryComponentByExactClassID(ClassID::Camera);
        // Disabled cameras are passed over and the search goes on with the next tagged object. The
        // cast is valid because the query matched the exact class.
        if (camera != nullptr && static_cast<Camera*>(camera)->GetEnabled())
            return static_cast<Camera*>(camera);
    }
    return nullptr;
}
