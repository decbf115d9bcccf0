#pragma once
// The process's procedural generation service: the main thread queues
// commands (link this material, generate that one), a worker takes them in
// batches, links snapshots of the materials, runs the kit and sends the
// results back as commands; once a frame the main thread integrates at most
// 40 materials' results into their textures. The player never creates one.

#include "Runtime/Modules/ISubstanceSystem.h"
#include "Runtime/Textures/Procedural/ProceduralCache.h"
#include "Runtime/Textures/Procedural/ProceduralMaterialData.h"
#include "Runtime/Threads/Semaphore.h"
#include "Runtime/Threads/Thread.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace texkit
{
struct EngineContext;
struct EngineHandle;
struct OutputResult;
} // namespace texkit

class Cache;
class SubstanceLinkedData;

struct SubstanceSystemSettings
{
    // 1: one processor, 2: half of them, any other value: all.
    int processorUse = 0;
    // The game's current time, which animated materials receive.
    double (*currentTime)() = nullptr;
    // Where cached materials keep their outputs (the bundle cache when null).
    Cache* cache = nullptr;
};

class SubstanceSystem final : public ISubstanceSystem
{
public:
    static constexpr size_t kMaterialsIntegratedPerFrame = 40;

    // Creates the system, starts its worker, turns generation on and
    // publishes it (GetSubstanceSystem).
    static SubstanceSystem* Create(const SubstanceSystemSettings& settings);
    // Stops the worker, frees what is queued and unpublishes the system.
    static void Destroy(SubstanceSystem* system);

    void QueueSubstance(ProceduralMaterial& material, bool force) override;
    void QueueLink(ProceduralMaterial& material) override;
    void ForgetMaterial(ProceduralMaterial& material) override;
    void AddAnimatedMaterial(int32_t instanceID) override;
    void RemoveAnimatedMaterial(int32_t instanceID) override;
    void Update(bool loadingStep) override;
    bool IsBusy() const override;
    void WaitForCompletion() override;

    // Blocks until the worker has executed what it was handed.
    void WaitForWorker();
    size_t GetReadyMaterialCount() const;

private:
    enum CommandType : uint32_t
    {
        kAddHandleUser = 0,
        kBaseBudget = 1,
        kReportError = 2,
        kLinkPass = 3,
        kEnableGeneration = 5,
        kGenerate = 6,
        kRequeue = 7,
        kAddToLinkList = 8,
        kIntegrateAndGenerate = 9,
        kIntegrate = 11,
        kResult = 12,
        kNothingGenerated = 14,
    };
    struct Command
    {
        Command(CommandType commandType) : type(commandType) {}

        CommandType type;
        ProceduralMaterialData* snapshot = nullptr;
        int32_t materialID = 0;
        int32_t textureID = 0;
        int32_t code = 0;
        texkit::EngineHandle* handle = nullptr;
        GeneratedTexture result;
        std::string message;
    };

    SubstanceSystem(const SubstanceSystemSettings& settings);
    ~SubstanceSystem() override;

    static int32_t WorkerMain(void* system);
    static void* OnMalloc(size_t size, size_t alignment);
    static void OnOutput(texkit::EngineHandle* handle, const texkit::OutputResult& result, void* system);

    ProceduralMaterialData* Snapshot(ProceduralMaterial& material);
    void PushWorker(Command command);
    void PushMain(Command command);
    void ReportError(int32_t materialID, int code, const std::string& message);
    bool WorkerQueueHolds(CommandType type, int32_t materialID) const;

    void ExecuteMain(Command& command);
    void ExecuteWorker(Command& command);
    void IntegrateSnapshot(ProceduralMaterialData* snapshot);
    void IntegrateReadyResults();
    void AnimateMaterials();
    void LinkPass();
    void Generate(ProceduralMaterialData* snapshot);
    bool Compute(ProceduralMaterialData& snapshot, std::set<uint32_t>& loadedFromCache);
    bool PushInputImage(ProceduralMaterialData& snapshot, const SubstanceInput& input,
                        SubstanceInputImage& image);
    void PushInputs(ProceduralMaterialData& snapshot, int pass, std::set<uint32_t>& changed, bool& anyChange);
    void PushOutputs(ProceduralMaterialData& snapshot, int pass, const std::set<uint32_t>& loaded,
                     std::set<uint32_t>& changed, bool& anyChange);
    void SetBudget(SubstanceLinkedData& linked, int level);
    void ActivateBudget(SubstanceLinkedData* linked);

    // On the worker: asks the main thread for the input's texture pixels and
    // waits until they are in its image.
    void RequestTextureInput(int32_t materialID, SubstanceInputImage& input);
    // On the main thread: fills a pending request's image from its texture.
    void ServeTextureInputRequest();

    SubstanceSystemSettings m_Settings;
    texkit::EngineContext* m_EngineContext = nullptr;
    Thread m_Worker;
    Semaphore m_WorkerSemaphore;
    std::mutex m_WorkerDoneMutex;
    std::condition_variable m_WorkerDone;
    std::atomic<int32_t> m_PendingCommands{0};
    std::atomic<int32_t> m_WorkerBusy{0};
    std::vector<Command> m_WorkerQueue;
    std::vector<Command> m_WorkerBatch;
    mutable std::mutex m_MainLock;
    std::vector<Command> m_MainQueue;
    std::atomic<int32_t> m_PendingLinks{0};
    std::vector<ProceduralMaterialData*> m_LinkList;
    // The computation in progress: linked output -> its texture, and the results.
    std::map<uint32_t, int32_t> m_OutputTextures;
    ProceduralResultMap m_Results;
    std::map<int32_t, std::vector<std::pair<int32_t, GeneratedTexture>>> m_ReadyResults;
    std::atomic<int32_t> m_OutputsPending{0};
    std::atomic<int32_t> m_GenerationEnabled{0};
    std::vector<int32_t> m_Animated;
    SubstanceLinkedData* m_ActiveLinkedData = nullptr;
    std::atomic<bool> m_Waiting{false};
    std::map<texkit::EngineHandle*, std::set<int32_t>> m_HandleUsers;
    // The worker's request for a texture input's pixels: raised under the
    // worker-done lock (so a main thread waiting for the worker serves it),
    // answered through the semaphore.
    struct TextureInputRequest
    {
        int32_t materialID = 0;
        int32_t textureID = 0;
        Image* destination = nullptr;
    };
    TextureInputRequest m_Request;
    std::atomic<int32_t> m_RequestFlag{0};
    Semaphore m_RequestServed;
};
