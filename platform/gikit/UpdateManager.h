#pragma once

// Stands in for the realtime-GI kit the engine drives (its solver is the small
// model of KitSolve.h, not the real kit's). The kit's update manager: holds the
// systems and probe sets, the lights, the environments and the solver settings,
// and solves them on a worker thread of its own, spreading each solve over the
// host's thread group.
//
// Commands (everything that changes the solver's inputs) run on the worker in
// the order they were issued; once the worker has stopped they run at once on
// the calling thread. Command parameters are copied when the command is issued,
// so the caller may reuse its memory at once.
//
// Update allows one solve in flight: it first hands the results of the last
// finished solve to the host (output texels through the systems' textures,
// probe values to the probe sets' outputs, the updated flags and hooks), then
// queues the next solve. The worker only ever writes the kit's own buffers;
// everything the host owns is written on the thread that calls Update or Flush,
// so the host may read its textures and probe outputs between calls without
// locking.

#include "platform/gikit/CpuSystem.h"
#include "platform/gikit/GeoGuid.h"
#include "platform/gikit/GpuTexture.h"
#include "platform/gikit/KitBuffers.h"
#include "platform/gikit/KitLights.h"
#include "platform/gikit/KitSolve.h"
#include "platform/gikit/ProbeSet.h"
#include "platform/gikit/SolverSettings.h"
#include "platform/gikit/ThreadGroup.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace gikit
{
// The manager reads the thread group and the limiter; the other fields are
// kept as the host fills them (the kit asks the texture allocator for nothing).
struct UpdateManagerProperties
{
    IGpuTextureAllocator* textureAllocator = nullptr;
    int32_t reserved1 = 0;
    int32_t irradianceOutputFormat = static_cast<int32_t>(kOutputFormatRgbm);
    int32_t cubemapOutputFormat = static_cast<int32_t>(kOutputFormatRgbm);
    int32_t outputFormatByteOrder = 1;
    int32_t solveType = 1;
    int32_t reserved6 = 4;
    int32_t reserved7 = 0;
    int32_t statsProfile = 0;
    // Owned by the manager from construction on; null: solves run on the worker alone.
    IThreadGroup* threadGroup = nullptr;
    // Asked between units of a solve; null: never stop.
    IStopObject* limiter = nullptr;
    void* threadCreationCommand = nullptr;
    int32_t workerThreadAffinity = -1;
    int32_t reserved13 = -1;
    int32_t inputLightingPrecisionHint = 0;
    uint8_t useEntireProbeSetSolver = 0;
};

class MultithreadCpuUpdateManager;

// A unit of work for the worker; the manager's own commands are of this kind.
class Command
{
public:
    virtual ~Command() = default;
    virtual void Execute(MultithreadCpuUpdateManager& manager) = 0;
};

class MultithreadCpuUpdateManager
{
public:
    // Starts the worker, which starts the thread group.
    explicit MultithreadCpuUpdateManager(const UpdateManagerProperties& properties);
    // Stops the worker, destroys every system and probe set still held and
    // releases the thread group.
    virtual ~MultithreadCpuUpdateManager();
    MultithreadCpuUpdateManager(const MultithreadCpuUpdateManager&) = delete;
    MultithreadCpuUpdateManager& operator=(const MultithreadCpuUpdateManager&) = delete;

    static MultithreadCpuUpdateManager* Create(const UpdateManagerProperties& properties);
    virtual void Release();

    virtual void Update();
    // Returns once the worker executed every command issued so far, then
    // hands over finished results and destroys removed systems and probe sets.
    void Flush();
    bool IsUpdateBusy();
    // Flushes and ends the worker (the thread group is stopped with it).
    void Stop();
    bool IsThreadRunning() const { return m_Worker.joinable(); }
    // Solves finished so far.
    uint64_t GetCompletedSolveCount();

    // Null when the description is not valid (CpuSystem::IsValid).
    CpuSystem* AllocateSystem(const SystemDesc& desc);
    // False (nothing kept) for a system whose identifier the manager already
    // holds; the caller then releases the system itself.
    bool AddSystem(CpuSystem* system);
    void RemoveSystem(GeoGuid system);
    bool AddProbeSet(ProbeSet* probeSet);
    void RemoveProbeSet(GeoGuid probeSet);
    // -1: every system and probe set is solved again at the next update.
    void Refresh(int which);

    // False, nothing changed, when the validity scale is not positive.
    bool SetSolverSettings(const SolverSettings& settings);
    // Staged until CommitEnvironment. texels: resolution^2 x 6 x 4 floats.
    void SetEnvironment(GeoGuid environment, int resolution, const float* texels);
    void ClearEnvironment(GeoGuid environment);
    void CommitEnvironment();

    void UpdateLight(const LightIdentification& id, const DirectionalLight& light);
    void UpdateLight(const LightIdentification& id, const PointLight& light);
    void UpdateLight(const LightIdentification& id, const Spotlight& light);
    void RemoveLight(GeoGuid light);

    // Unknown systems and probe sets are ignored when the command runs.
    void SetSystemEnvironment(GeoGuid system, GeoGuid environment);
    void SetProbeSetEnvironment(GeoGuid probeSet, GeoGuid environment);
    // The buffers' values are copied now.
    void SetSystemAlbedo(GeoGuid system, const SystemAlbedoData& data);

    // What a system's clusters receive before the bounce (direct light plus
    // environment): four floats per cluster (r, g, b, 1) in kit memory
    // labelled "inputBuffer", which the caller frees. Filled when the command
    // has run: after the next Flush (at once once the worker stopped).
    struct InputLightingCopy
    {
        float* values = nullptr;
        int clusterCount = 0;
    };
    // An unknown system leaves the copy empty. The copy must outlive the command.
    void CopyInputLighting(GeoGuid system, InputLightingCopy& copy);

    void IssueCommand(std::unique_ptr<Command> command);

protected:
    // The base allocates a plain CpuSystem.
    virtual CpuSystem* CreateSystem(const SystemDesc& desc);

private:
    struct LightEntry
    {
        LightKind kind = kPointLight;
        DirectionalLight directional;
        PointLight point;
        Spotlight spot;
        LightFalloffTable falloff;
    };

    void WorkerLoop();
    void Deliver();
    void DestroyRetired();
    void RunSolvePass(uint64_t pass, bool useThreadGroup);
    void MarkAllDirty();
    void IssueLight(GeoGuid id, std::optional<LightEntry> entry);
    SceneLights BuildLights() const;
    void CompletePass(uint64_t pass);
    const EnvironmentCube* EnvironmentOf(const CpuSystem& system) const;
    // sources: every system solved in the pass, the system's own at `index`.
    void SolveSystem(CpuSystem& system, const std::vector<BounceSource>& sources, size_t index,
                     uint64_t pass);
    void SolveProbeSet(ProbeSet& probeSet, const SceneLights& lights, uint64_t pass);
    void RunUnits(TaskProcessor& processor, bool useThreadGroup, const char* name);

    UpdateManagerProperties m_Properties;

    // Calling thread.
    std::map<GeoGuid, CpuSystem*> m_Systems;
    std::map<GeoGuid, ProbeSet*> m_ProbeSets;
    std::map<GeoGuid, std::optional<EnvironmentCube>> m_StagedEnvironments;
    uint64_t m_IssuedPasses = 0;
    uint64_t m_DeliveredPass = 0;

    // Worker.
    std::map<GeoGuid, CpuSystem*> m_WorkerSystems;
    std::map<GeoGuid, ProbeSet*> m_WorkerProbeSets;
    std::map<GeoGuid, EnvironmentCube> m_Environments;
    std::map<GeoGuid, LightEntry> m_Lights;
    float m_BounceScale = 0.9f;
    float m_IndirectScale = 1.0f;

    // Shared, under m_Mutex.
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Done;
    std::deque<std::unique_ptr<Command>> m_Queue;
    uint64_t m_Issued = 0;
    uint64_t m_Executed = 0;
    bool m_Quit = false;
    bool m_SolveInFlight = false;
    uint64_t m_CompletedPass = 0;
    std::vector<CpuSystem*> m_RetiredSystems;
    std::vector<ProbeSet*> m_RetiredProbeSets;

    std::thread m_Worker;
};
} // namespace gikit
