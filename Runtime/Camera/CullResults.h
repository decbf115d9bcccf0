#pragma once

#include "Runtime/Camera/CullingParameters.h"
#include "Runtime/Camera/LODGroupManager.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Jobs/BlockRanges.h"
#include "Runtime/Jobs/JobFenceCollection.h"
#include "Runtime/Jobs/JobTypes.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class BaseRenderer;
class Shader;
struct CullResultsLighting;

// One visible renderer of a cull, in visibility order: a copy of the
// renderer's transform information taken after the cull, so the render loops
// never ask the renderer for it again.
struct VisibleNode
{
    Matrix4x4f worldMatrix;
    AABB worldAABB;
    AABB localAABB;
    Vector4f lightmapST = Vector4f(1, 1, 0, 0);
    Vector4f lightmapSTDynamic = Vector4f(1, 1, 0, 0);
    // The static lightmap index in the low 16 bits, the dynamic one above.
    uint32_t lightmapIndices = 0xFFFFFFFFu;
    // Bit 2: the transform mirrors (odd negative scale).
    int32_t transformType = 0;
    BaseRenderer* renderer = nullptr;
    // 0 for renderers outside any LOD group.
    float lodFade = 0.0f;
    // Scratch byte of the per-object light selection.
    uint8_t lightSetFlag = 0;
};

// The scene-cull parameters of one camera view.
struct CameraCullingParameters
{
    SceneCullingParameters scene;
    bool orthographic = false;
    Vector3f position = Vector3f(0.0f, 0.0f, 0.0f);
    float fieldOfView = 60.0f;
    float orthographicSize = 5.0f;
    int32_t viewportPixelHeight = 0;
    Matrix4x4f worldToClip;
};

// The renderer-type slots with cull callbacks (one global callback list each).
constexpr int kCullCallbackTypeCount = 11;

// One block of one input's visible indices in the visible-node build: it
// fills its own range of the visible-node array and remembers, in order, the
// renderers that want a callback.
struct VisibleNodeBlock
{
    int32_t list = 0;
    uint32_t first = 0; // into the input's visible indices
    uint32_t count = 0;
    uint32_t nodeStart = 0; // into the visible-node array
    // Renderers with a cull callback or asking for "OnWillRenderObject" (second).
    std::vector<std::pair<BaseRenderer*, bool>> remembered;
};

// Working arrays of one scene cull. They only matter during the cull; kept
// with the results, a reused result culls without allocating.
struct SceneCullScratch
{
    // The first blockCount entries are this cull's blocks.
    std::vector<VisibleNodeBlock> blocks;
    uint32_t blockCount = 0;
    std::vector<BlockRange> ranges;
    // Per visible node, the scene node it came from.
    std::vector<const SceneNode*> sources;
    std::vector<LODGroupManager*> lodManagers;
};

// One camera's culling output, made by the caller of a cull for one cull and
// one render (or borrowed from a CullResultsPool). Every job a cull starts is
// joined before the results are read (WaitForJobs) and destruction frees
// everything the cull allocated.
struct CullResults
{
    CullResults();
    ~CullResults();
    CullResults(const CullResults&) = delete;
    CullResults& operator=(const CullResults&) = delete;

    // Completes the scene-cull, light-culling and shadow-culling work.
    void WaitForJobs();
    // Sizes the five visible-index lists to their inputs.
    void AllocateVisibleLists();
    // Empties the per-render arrays (after the render; the results stay
    // valid). Their storage stays for a later cull into the same results.
    void ReleaseTemporaryArrays();
    // Makes the results what a newly made one is, joining their jobs first,
    // but keeps the storage of every array and of the light half. The lights
    // they referenced are let go here, not at the next cull.
    void Reset();
    // Whether the arrays keep far more storage than this cull used (a much
    // larger frame grew them). Asked before Reset.
    bool HoldsFarMoreThanItUsed() const;
    // From now until the temporary arrays are released (or the results
    // destroyed), a renderer destroyed (by a
    // script or command buffer the render calls) leaves its visible node
    // with no renderer, so what draws the nodes after the cull never reaches
    // it. The cull calls it once its callbacks are over; the nodes keep their
    // order from then on.
    void WatchVisibleRenderers();

    JobFenceCollection sceneCullJobs;
    JobFence visibleNodeFence;

    // Inputs: the renderer lists the cull walks and, per LOD manager (the
    // main one first, whose groups the scene nodes name), its selection.
    RendererCullList inputs[kRendererListCount];
    std::vector<LODSelection> lodData;
    CameraCullingParameters parameters;

    // Per input, the indices of its visible renderers.
    std::vector<int32_t> visibleIndexStorage[kRendererListCount];
    CullingOutput visible[kRendererListCount];

    dynamic_array<VisibleNode> visibleNodes;
    // Instance ids of the renderers that get "OnWillRenderObject" before the
    // camera renders (a renderer destroyed meanwhile is skipped).
    std::vector<int32_t> willRenderList;
    // Per renderer type with cull callbacks, its visible renderers.
    std::vector<BaseRenderer*> callbackLists[kCullCallbackTypeCount];

    int32_t renderingPath = 1;
    bool isForward = true;
    bool cullLights = false;
    bool useOcclusionCulling = false;
    // The light half of the cull (lighting library), made through the
    // culling hooks when lights are culled; null otherwise.
    CullResultsLighting* lighting = nullptr;

    Shader* replacementShader = nullptr;
    int32_t replacementTag = -1;

    bool isValid = false;

    SceneCullScratch sceneCullScratch;
    // A light half emptied by Reset, for the next cull with lights to fill
    // (TakeKeptLighting); null when there is none.
    CullResultsLighting* TakeKeptLighting();

private:
    friend void ForgetDestroyedRenderer(const BaseRenderer& renderer);
    void UnwatchVisibleRenderers();
    void ForgetRenderer(const BaseRenderer& renderer);

    CullResults* m_PreviousWatched = nullptr;
    CullResults* m_NextWatched = nullptr;
    bool m_Watched = false;
    // Visible nodes by renderer, sorted; built at the first destruction.
    std::vector<std::pair<const BaseRenderer*, uint32_t>> m_NodesByRenderer;
    bool m_NodesByRendererBuilt = false;
    // The light half Reset emptied, with the hook that destroys it: the
    // lighting library's hooks may be gone when kept results are destroyed
    // at shutdown.
    CullResultsLighting* m_KeptLighting = nullptr;
    void (*m_DestroyKeptLighting)(CullResultsLighting*) = nullptr;
};

// Cull results kept across frames and lent for one cull and one render, so
// that a frame's culls reuse the storage of the last frame's. Each loan gets
// results of its own: a camera rendering inside another camera's render
// borrows another one. Results that kept far more storage than their culls
// used, loan after loan, are let go: one huge frame (a scene since unloaded)
// does not hold its peak for good, while cameras of different sizes sharing
// the results in one frame keep them. Main thread only.
class CullResultsPool
{
public:
    CullResultsPool() = default;
    CullResultsPool(const CullResultsPool&) = delete;
    CullResultsPool& operator=(const CullResultsPool&) = delete;

    // Fresh results, kept ones when there are; Loan gives them back reset.
    class Loan
    {
    public:
        explicit Loan(CullResultsPool& pool);
        ~Loan();
        Loan(const Loan&) = delete;
        Loan& operator=(const Loan&) = delete;
        CullResults& Get() { return *m_Results; }

    private:
        CullResultsPool& m_Pool;
        std::unique_ptr<CullResults> m_Results;
        uint32_t m_OversizedLoans = 0;
    };

    size_t GetKeptCount() const { return m_Kept.size(); }

private:
    struct Kept
    {
        std::unique_ptr<CullResults> results;
        // The loans in a row, up to the last, that used far less than was held.
        uint32_t oversizedLoans = 0;
    };
    std::vector<Kept> m_Kept;
};

// Every watching cull result forgets the renderer (its destructor calls it).
void ForgetDestroyedRenderer(const BaseRenderer& renderer);
