#pragma once

#include "Runtime/Camera/RenderLoops/ForwardLoopScratch.h"
#include "Runtime/Camera/RenderLoops/RenderObjectData.h"
#include "Runtime/Camera/RenderingMath.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>
#include <memory>

class RenderLoopCamera;
class RenderTexture;
class ShadowMapCache;
struct CullResults;
struct DeferredLoopOutput;
struct GlobalShaderState;
struct ShadowCullData;

// Render queues up to this one are opaque; the rest draw after the skybox.
constexpr int32_t kLastOpaqueRenderQueue = 2500;

// One camera's render-loop context: the camera's view copied at the start of
// each render, the two render queues built from the cull results, and the
// temporary textures the loops keep until the camera releases them.
class RenderLoop
{
public:
    static constexpr int kSlotCount = 15;
    // Slot 1 always answers the device's active colour target.
    static constexpr int kActiveColorSlot = 1;

    explicit RenderLoop(std::unique_ptr<RenderLoopCamera> camera);
    ~RenderLoop();
    // The camera's destructor gives its loop up: deleted now, or, when the
    // camera was destroyed by something the loop called (a queued
    // renderable, a command buffer, an image filter), told to stop asking
    // the camera anything and deleted as its run unwinds.
    static void GiveUp(RenderLoop* loop);
    RenderLoop(const RenderLoop&) = delete;
    RenderLoop& operator=(const RenderLoop&) = delete;

    // Draws the cull results: opaque queue (through the deferred shading or
    // light pre-pass loop on those paths, then the objects it left through
    // the forward loop),
    // skybox, the opaque image-filter stage, transparent queue.
    void Render(int32_t renderingPath, CullResults& results, ShadowMapCache* shadowMaps,
                bool queuedRenderablesOff, GlobalShaderState& context);
    // Copies the camera's view and empties the queues and slots.
    void Begin(bool queuedRenderablesOff, bool hasReplacement);
    // Whether the camera is gone: every step after a call-out asks.
    bool IsCameraGone() const { return m_CameraGone; }
    const bool& IsCameraGoneFlag() const { return m_CameraGone; }
    // Turns the visible nodes into the two queues.
    void BuildQueues(const CullResults& results);
    // One stage of the camera's image filters (the opaque one, or the final
    // one after the camera has drawn) between its two command-buffer events;
    // the stage's image ends in the target (null: the back buffer).
    void RenderImageFilterStage(RenderTexture* target, bool opaqueStage, GlobalShaderState& context);
    // Returns the slot textures to the temporary pool.
    void ReleaseTemporaries();
    void SetSlotTexture(int slot, RenderTexture* texture);
    RenderTexture* GetSlotTexture(int slot) const;

    RenderLoopCamera& GetCamera() { return *m_Camera; }
    CullResults* GetCullResults() const { return m_CullResults; }
    const ShadowCullData* GetShadowCullData() const { return m_ShadowCullData; }
    ShadowMapCache* GetShadowMapCache() const { return m_ShadowMapCache; }
    const Matrix4x4f& GetWorldToCamera() const { return m_WorldToCamera; }
    const RectInt& GetViewport() const { return m_Viewport; }
    const Vector3f& GetCameraPosition() const { return m_CameraPosition; }
    bool IsOrthographic() const { return m_Orthographic; }
    bool AreQueuedRenderablesOff() const { return m_QueuedRenderablesOff; }
    bool HasReplacementShader() const { return m_HasReplacementShader; }
    int32_t GetFirstRenderQueue() const { return m_FirstRenderQueue; }
    int32_t GetEndRenderQueue() const { return m_EndRenderQueue; }
    dynamic_array<RenderObjectData>& GetOpaqueQueue() { return m_OpaqueQueue; }
    dynamic_array<RenderObjectData>& GetTransparentQueue() { return m_TransparentQueue; }
    ForwardLoopScratch& GetForwardScratch() { return m_ForwardScratch; }

private:
    // Counts a run in progress; the outermost one to end deletes a loop
    // given up meanwhile (nothing may touch the loop after it).
    class RunScope;
    void DrawQueues(int32_t renderingPath, CullResults& results, ShadowMapCache* shadowMaps,
                    bool queuedRenderablesOff, GlobalShaderState& context);
    void RunImageFilterStage(RenderTexture* target, bool opaqueStage, GlobalShaderState& context);
    // The objects a deferred loop could not draw, through the forward loop.
    void RenderLeftoverForward(int32_t renderingPath, DeferredLoopOutput& deferred,
                               GlobalShaderState& context);
    // Objects drawn after a deferred loop into the camera depth textures it
    // made: their depth (not for its leftovers, already in its depth
    // buffer) and their depth and normals, for a camera that asked.
    void RenderDepthTexturesAfterLoop(const DeferredLoopOutput& deferred,
                                      const dynamic_array<RenderObjectData>& objects, bool leftover,
                                      bool keepTarget, GlobalShaderState& context);
    void AddObjects(const CullResults& results, uint32_t nodeIndex);

    std::unique_ptr<RenderLoopCamera> m_Camera;
    CullResults* m_CullResults = nullptr;
    const ShadowCullData* m_ShadowCullData = nullptr;
    ShadowMapCache* m_ShadowMapCache = nullptr;
    Matrix4x4f m_WorldToCamera;
    RectInt m_Viewport{};
    Vector3f m_CameraPosition;
    bool m_Orthographic = false;
    bool m_QueuedRenderablesOff = false;
    bool m_HasReplacementShader = false;
    bool m_CameraGone = false;
    int32_t m_RunDepth = 0;
    int32_t m_FirstRenderQueue = 0;
    int32_t m_EndRenderQueue = kLastOpaqueRenderQueue + 1;
    dynamic_array<RenderObjectData> m_OpaqueQueue;
    dynamic_array<RenderObjectData> m_TransparentQueue;
    ForwardLoopScratch m_ForwardScratch;
    RenderTexture* m_Slots[kSlotCount] = {};
};
