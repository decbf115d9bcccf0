#pragma once

#include "Runtime/Camera/RenderLoops/ForwardLoopScratch.h"
#include "Runtime/Camera/RenderLoops/ForwardPassEntry.h"
#include "Runtime/Camera/RenderLoops/ForwardShadowServices.h"
#include "Runtime/Camera/RenderLoops/QueuedRenderableWalk.h"
#include "Runtime/Camera/RenderLoops/RenderObjectData.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Jobs/JobTypes.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>
#include <vector>

class RenderLoop;
class Texture;
class VisibleLightList;
struct GlobalShaderState;
struct VisibleLight;

// How the dispatch runs the forward loop over one queue.
struct ForwardLoopRun
{
    bool opaque = false;
    // Never batch objects with several passes (objects left by other loops).
    bool batchBreak = false;
    // The first loop of the camera clears its target.
    bool firstLoop = false;
    // Render flags added when the camera is set up again.
    uint32_t loopFlags = 0;
    // The vertex-lit rendering path: vertex-lit sub-shaders, no pixel lights.
    bool vertexLit = false;
};

// A shadow-casting light of the forward loop with the receivers it shadows.
struct ShadowedLightEntry
{
    const VisibleLight* light = nullptr;
    Texture* shadowTexture = nullptr;
    Matrix4x4f worldToShadow;
    MinMaxAABB receiverBounds;
    ShadowMapRecord* cachedRecord = nullptr;
    ForwardShadowServices::JobData* jobData = nullptr;
    // The texture holds the shadow collected in the camera's view, not the
    // light's map: receivers sample it at their pixel.
    bool screenSpace = false;
};

// Adds the bounds to the light's entry (made when missing). A local light
// whose nearest view depth lies beyond the shadow distance gets none.
void AddShadowReceiver(float shadowDistance, const MinMaxAABB& bounds, const VisibleLight& light,
                       const Matrix4x4f& worldToCamera, std::vector<ShadowedLightEntry>& entries);

// Whether a pass of that light mode draws in forward rendering of an object.
// requiredOptions and qualityOptions: bit 0 soft vegetation.
bool UseForwardPass(uint32_t qualityOptions, uint32_t requiredOptions, int lightMode, bool lightmapped,
                    bool rgbmLightmaps, bool vertexLit, bool hasAdditionalLights);

// The light casts shadows this frame with a shadow type other than none.
bool LightCastsShadows(const VisibleLight& light);
int32_t LightShadowType(const VisibleLight& light);

// All shadow keywords off, "SHADOWS_OFF" on.
void ResetShadowKeywords(GlobalShaderState& context);

// The forward loop over one render queue: per object its lights, sub-shader
// and passes, the shadow receivers of each shadow-casting light, then all
// passes sorted on the job system and drawn with as few state changes as the
// order allows, batching consecutive draws.
class ForwardShaderRenderLoop
{
public:
    static void Prepare(RenderLoop& context, dynamic_array<RenderObjectData>& queue,
                        const ForwardLoopRun& run, GlobalShaderState& passContext);

private:
    ForwardShaderRenderLoop(RenderLoop& context, dynamic_array<RenderObjectData>& queue,
                            const ForwardLoopRun& run, GlobalShaderState& passContext);
    ForwardShaderRenderLoop(const ForwardShaderRenderLoop&) = delete;
    ForwardShaderRenderLoop& operator=(const ForwardShaderRenderLoop&) = delete;

    void PrepareObjects(bool shadowsPossible, float shadowDistance, int32_t pixelLightCount);
    void Execute(JobFence& sortFence, const VisibleLight* mainShadowedLight);
    void DrawEntries(bool shadowWork, bool softShadows);
    // Calls the render manager's queued renderables from the walk's place
    // up to (not including) the queue; those below the loop's first queue are
    // passed over.
    void CallQueuedRenderables(int32_t endQueue);
    // Whether the record's renderer, material and shader still exist: what the
    // loop called since the queues were built (command buffers, queued
    // renderables, image filters) may have destroyed either. A record found
    // live keeps the object table's stamp: until an object leaves, asking
    // again needs no lookup.
    static bool IsRecordLive(RenderObjectData& object);

    // Shadows.
    const VisibleLight* RenderShadowMaps(const VisibleLight* mainShadowedLight);
    void RenderLightShadowMap(ShadowedLightEntry& entry, bool softShadows);
    Texture* CollectScreenSpaceShadows(const ShadowMapRecord& record, const VisibleLight& light);
    void SetLightShadowParameters(const VisibleLight& light, Texture* shadowTexture,
                                  const Matrix4x4f& worldToShadow);
    const ShadowedLightEntry* FindShadowedEntry(const VisibleLight& light) const;
    void ReleaseShadowJobs();

    RenderLoop& m_Context;
    dynamic_array<RenderObjectData>& m_Queue;
    ForwardLoopRun m_Run;
    GlobalShaderState& m_PassContext;
    ForwardShadowServices* m_Shadows;
    const VisibleLightList* m_Lights = nullptr;
    // The context's, refilled by each run.
    ForwardLoopScratch& m_Scratch;
    ShadowedLightEntry m_MainShadowedLight;
    std::vector<ShadowedLightEntry> m_OtherShadowedLights;
    Vector4f m_CameraShadowValues;
    int32_t m_CurrentQueue = 0;
    // The walk over the render manager's queued renderables.
    QueuedRenderableWalk m_QueuedRenderables;
};
