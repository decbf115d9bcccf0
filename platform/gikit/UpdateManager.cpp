/*
 * Lets a host edit a lighting scene and collect results on its own thread while a worker solves
 * it. Each edit becomes a queued command, run in issue order, so a solve sees the edits issued
 * before it. The calling thread and the worker keep separate maps of the same objects; m_Mutex
 * guards the queue, the counters, the flags and the retired lists. Solved objects are stamped with
 * a pass number, which Deliver compares on the calling thread to find new results. A removed
 * object leaves the caller's map, then the worker's, and is released through a retired list.
 */
#include "platform/gikit/UpdateManager.h"

#include "platform/gikit/KitMemory.h"
#include "platform/gikit/TaskProcessor.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace gikit
{
namespace
{
constexpr const char* kLabel = "UpdateManager";

class FunctionCommand final : public Command
{
public:
    explicit FunctionCommand(std::function<void(MultithreadCpuUpdateManager&)> body) : m_Body(std::move(body))
    {
    }
    void Execute(MultithreadCpuUpdateManager& manager) override { m_Body(manager); }

private:
    std::function<void(MultithreadCpuUpdateManager&)> m_Body;
};

// Copies four floats per cluster, so 3 clusters give 12 floats. Null values give an empty vector,
// which SetSystemAlbedo treats as a size mismatch.
std::vector<float> CopyValues(const float* values, int clusters)
{
    return values ? std::vector<float>(values, values + static_cast<size_t>(clusters) * 4)
                  : std::vector<float>();
}
} // namespace

MultithreadCpuUpdateManager::MultithreadCpuUpdateManager(const UpdateManagerProperties& properties)
    : m_Properties(properties)
{
    // Started in the body, when the queue, mutex and condition variables that WorkerLoop uses are
    // already constructed.
    m_Worker = std::thread([this] { WorkerLoop(); });
}

MultithreadCpuUpdateManager::~MultithreadCpuUpdateManager()
{
    // The worker must be joined first: it holds pointers to the same systems and probe sets and
    // uses the thread group until its loop ends.
    Stop();
    DestroyRetired();
    // Removed systems were erased from this map when they were removed, so nothing is released
    // both here and through the retired list.
    for (auto& [id, system] : m_Systems)
        system->Release();
    for (auto& [id, probeSet] : m_ProbeSets)
        probeSet->Release();
    if (m_Properties.threadGroup)
        m_Properties.threadGroup->Release();
}

MultithreadCpuUpdateManager* MultithreadCpuUpdateManager::Create(const UpdateManagerProperties& properties)
{
    return NewObject<MultithreadCpuUpdateManager>(kLabel, properties);
}

void MultithreadCpuUpdateManager::Release()
{
    // Yields the address of the most derived object, which can differ from this in a subclass. It
    // has to be taken before the destructor runs, because the dynamic type is gone afterwards.
    void* memory = dynamic_cast<void*>(this);
    this->~MultithreadCpuUpdateManager();
    Free(memory, kLabel);
}

void MultithreadCpuUpdateManager::WorkerLoop()
{
    // The group is started and stopped on the worker thread, around the loop, so queued solves
    // find it running.
    if (m_Properties.threadGroup)
        m_Properties.threadGroup->Start();
    std::unique_lock lock(m_Mutex);
    for (;;)
    {
        // The predicate covers spurious wakeups and commands queued before the wait began.
        m_Wake.wait(lock, [&] { return m_Quit || !m_Queue.empty(); });
        // An empty queue here means m_Quit is set. Commands still queued at that point are
        // executed before the loop ends.
        if (m_Queue.empty())
            break;
        std::unique_ptr<Command> command = std::move(m_Queue.front());
        m_Queue.pop_front();
        // Commands run unlocked so that callers can keep queueing, and because some commands lock
        // m_Mutex themselves; the mutex is not recursive, so holding it here would deadlock.
        lock.unlock();
        command->Execute(*this);
        // Destroys the command and its captures before it is counted, so they are gone when Flush
        // returns.
        command.reset();
        lock.lock();
        ++m_Executed;
        m_Done.notify_all();
    }
    lock.unlock();
    if (m_Properties.threadGroup)
        m_Properties.threadGroup->Stop();
}

void MultithreadCpuUpdateManager::IssueCommand(std::unique_ptr<Command> command)
{
    // Without a worker the command runs on the calling thread, and whatever it retired is released
    // before returning.
    if (!IsThreadRunning())
    {
        command->Execute(*this);
        DestroyRetired();
        return;
    }
    {
        std::lock_guard lock(m_Mutex);
        m_Queue.push_back(std::move(command));
        // Counted under the same lock as the push, so a Flush that reads m_Issued also covers this
        // command.
        ++m_Issued;
    }
    m_Wake.notify_one();
}

void MultithreadCpuUpdateManager::Flush()
{
    if (IsThreadRunning())
    {
        std::unique_lock lock(m_Mutex);
        // The target is fixed on entry: with 5 issued and 3 executed, the wait ends at 5, even if
        // another thread queues more meanwhile.
        uint64_t target = m_Issued;
        m_Done.wait(lock, [&] { return m_Executed >= target; });
    }
    Deliver();
}

bool MultithreadCpuUpdateManager::IsUpdateBusy()
{
    std::lock_guard lock(m_Mutex);
    return m_SolveInFlight;
}

uint64_t MultithreadCpuUpdateManager::GetCompletedSolveCount()
{
    std::lock_guard lock(m_Mutex);
    return m_CompletedPass;
}

void MultithreadCpuUpdateManager::Stop()
{
    if (!IsThreadRunning())
        return;
    // Flushing before m_Quit is set hands over the last results. After the join the thread is no
    // longer joinable, which makes a second Stop return at once and switches IssueCommand to
    // running inline.
    Flush();
    {
        std::lock_guard lock(m_Mutex);
        m_Quit = true;
    }
    m_Wake.notify_all();
    m_Worker.join();
}

// Does nothing while a solve is in flight, not even a delivery. Otherwise the first call queues
// pass 1, and the next call after pass 1 has completed delivers it and queues pass 2.
void MultithreadCpuUpdateManager::Update()
{
    if (IsUpdateBusy())
        return;
    Deliver();
    uint64_t pass = ++m_IssuedPasses;
    if (!IsThreadRunning())
    {
        // The worker stopped the thread group when it ended, so this pass runs its units on the
        // calling thread and is delivered in the same call.
        RunSolvePass(pass, false);
        CompletePass(pass);
        Deliver();
        return;
    }
    {
        std::lock_guard lock(m_Mutex);
        // Has to be set before the command is queued. Set afterwards, it could overwrite the reset
        // of a worker that had already finished, and every later Update would return early.
        m_SolveInFlight = true;
    }
    IssueCommand(std::make_unique<FunctionCommand>(
        [pass](MultithreadCpuUpdateManager& manager)
        {
            manager.RunSolvePass(pass, true);
            manager.CompletePass(pass);
        }));
}

// Runs after RunSolvePass has written its results; taking the mutex here and in Deliver makes
// those writes visible to the calling thread. A pass counts as completed even if the limiter
// skipped some of its units.
void MultithreadCpuUpdateManager::CompletePass(uint64_t pass)
{
    std::lock_guard lock(m_Mutex);
    m_CompletedPass = pass;
    m_SolveInFlight = false;
}

// Called only when no solve is running: Update returns earlier if one is, and Flush has waited for
// it. That is why the result buffers can be read here without the lock.
void MultithreadCpuUpdateManager::Deliver()
{
    uint64_t completed;
    {
        std::lock_guard lock(m_Mutex);
        completed = m_CompletedPass;
    }
    DestroyRetired();
    if (completed == m_DeliveredPass)
        return;
    for (auto& [id, system] : m_Systems)
    {
        // With pass 4 delivered and pass 5 completed, a system stamped 5 is handed over and one
        // still stamped 4 is skipped.
        if (system->m_SolvedPass <= m_DeliveredPass)
            continue;
        IGpuTexture* texture = system->m_OutputTextures[kIrradianceOutput];
        IGpuTextureUpdater* updater = texture ? texture->GetUpdater() : nullptr;
        // A missing texture, updater or write pointer skips the copy and the updated flag, but
        // AfterUpdate is still called.
        auto* destination = updater ? static_cast<uint8_t*>(updater->GetWritePointer()) : nullptr;
        if (destination)
        {
            uint32_t pitch = updater->GetRowPitch();
            size_t rowBytes = static_cast<size_t>(system->m_Width) * 4;
            // Copied row by row because the texture's pitch may exceed the row: a width of 3
            // copies 12 bytes, while the destination advances by the pitch. The source rows are
            // packed.
            for (int y = 0; y < system->m_Height; ++y)
                std::memcpy(destination + static_cast<size_t>(y) * pitch,
                            system->m_ResultTexels.data() + static_cast<size_t>(y) * system->m_Width,
                            rowBytes);
            system->MarkOutputUpdated(kIrradianceOutput);
        }
        system->AfterUpdate();
    }
    for (auto& [id, probeSet] : m_ProbeSets)
        if (probeSet->m_SolvedPass > m_DeliveredPass && probeSet->m_Count > 0)
            std::memcpy(probeSet->m_Output, probeSet->m_Results.data(),
                        probeSet->m_Results.size() * sizeof(float));
    // Advanced last, since both loops above compare against the previously delivered pass.
    m_DeliveredPass = completed;
}

// The worker drops an object from its own map before retiring it, so nothing there points to it
// any more when it is released here.
void MultithreadCpuUpdateManager::DestroyRetired()
{
    std::vector<CpuSystem*> systems;
    std::vector<ProbeSet*> probeSets;
    {
        std::lock_guard lock(m_Mutex);
        // Swapping the lists out keeps the lock short and lets Release run without holding it.
        systems.swap(m_RetiredSystems);
        probeSets.swap(m_RetiredProbeSets);
    }
    for (CpuSystem* system : systems)
        system->Release();
    for (ProbeSet* probeSet : probeSets)
        probeSet->Release();
}

CpuSystem* MultithreadCpuUpdateManager::CreateSystem(const SystemDesc& desc)
{
    return NewObject<CpuSystem>("CpuSystem", desc);
}

// Creates through the virtual CreateSystem, so a subclass can supply its own type. The manager
// does not hold the result until AddSystem accepts it.
CpuSystem* MultithreadCpuUpdateManager::AllocateSystem(const SystemDesc& desc)
{
    return CpuSystem::IsValid(desc) ? CreateSystem(desc) : nullptr;
}

bool MultithreadCpuUpdateManager::AddSystem(CpuSystem* system)
{
    if (!system || m_Systems.count(system->GetId()))
        return false;
    // A texture already set is kept. Otherwise it is created here, on the calling thread, before
    // the worker learns of the system.
    if (!system->m_OutputTextures[kIrradianceOutput])
        system->m_OutputTextures[kIrradianceOutput] =
            system->CreateOutputTexture(kIrradianceOutput, OutputRequest(kIrradianceOutput));
    m_Systems[system->GetId()] = system;
    IssueCommand(std::make_unique<FunctionCommand>(
        [system](MultithreadCpuUpdateManager& manager)
        {
            manager.m_WorkerSystems[system->GetId()] = system;
            // One dirty system is enough to have every system solved in the next pass.
            system->m_Dirty = true;
        }));
    return true;
}

void MultithreadCpuUpdateManager::RemoveSystem(GeoGuid id)
{
    // Erasing first means that Deliver no longer visits the system, while the worker may use it
    // until the command below runs. An unknown identifier queues nothing.
    if (!m_Systems.erase(id))
        return;
    IssueCommand(std::make_unique<FunctionCommand>(
        [id](MultithreadCpuUpdateManager& manager)
        {
            auto found = manager.m_WorkerSystems.find(id);
            if (found == manager.m_WorkerSystems.end())
                return;
            CpuSystem* system = found->second;
            manager.m_WorkerSystems.erase(found);
            // Its clusters no longer bounce light onto the other systems.
            manager.MarkAllDirty();
            std::lock_guard lock(manager.m_Mutex);
            // Only handed over here; the release happens in DestroyRetired.
            manager.m_RetiredSystems.push_back(system);
        }));
}

bool MultithreadCpuUpdateManager::AddProbeSet(ProbeSet* probeSet)
{
    if (!probeSet || m_ProbeSets.count(probeSet->GetId()))
        return false;
    m_ProbeSets[probeSet->GetId()] = probeSet;
    IssueCommand(std::make_unique<FunctionCommand>(
        [probeSet](MultithreadCpuUpdateManager& manager)
        {
            manager.m_WorkerProbeSets[probeSet->GetId()] = probeSet;
            probeSet->m_Dirty = true;
        }));
    return true;
}

void MultithreadCpuUpdateManager::RemoveProbeSet(GeoGuid id)
{
    if (!m_ProbeSets.erase(id))
        return;
    // Unlike removing a system, this marks nothing dirty, because no other result depends on a
    // probe set.
    IssueCommand(std::make_unique<FunctionCommand>(
        [id](MultithreadCpuUpdateManager& manager)
        {
            auto found = manager.m_WorkerProbeSets.find(id);
            if (found == manager.m_WorkerProbeSets.end())
                return;
            ProbeSet* probeSet = found->second;
            manager.m_WorkerProbeSets.erase(found);
            std::lock_guard lock(manager.m_Mutex);
            manager.m_RetiredProbeSets.push_back(probeSet);
        }));
}

void MultithreadCpuUpdateManager::Refresh(int which)
{
    if (which != -1)
        return;
    IssueCommand(std::make_unique<FunctionCommand>([](MultithreadCpuUpdateManager& manager)
                                                   { manager.MarkAllDirty(); }));
}

// Walks the worker's maps, so while the worker runs it may only be called from within a command.
void MultithreadCpuUpdateManager::MarkAllDirty()
{
    for (auto& [id, system] : m_WorkerSystems)
        system->m_Dirty = true;
    for (auto& [id, probeSet] : m_WorkerProbeSets)
        probeSet->m_Dirty = true;
}

bool MultithreadCpuUpdateManager::SetSolverSettings(const SolverSettings& settings)
{
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(settings.validityScale > 0))
        return false;
    float bounce = settings.bounceScale, indirect = settings.indirectOutputScale;
    IssueCommand(std::make_unique<FunctionCommand>(
        [bounce, indirect](MultithreadCpuUpdateManager& manager)
        {
            manager.m_BounceScale = bounce;
            manager.m_IndirectScale = indirect;
            manager.MarkAllDirty();
        }));
    return true;
}

void MultithreadCpuUpdateManager::SetEnvironment(GeoGuid environment, int resolution, const float* texels)
{
    // Unusable input is staged as a removal, so an earlier cube under this identifier is dropped
    // at the next commit.
    if (resolution <= 0 || !texels)
    {
        ClearEnvironment(environment);
        return;
    }
    EnvironmentCube cube;
    cube.resolution = resolution;
    // A resolution of 2 copies 2 x 2 x 6 x 4 = 96 floats. The cast comes first so that the product
    // is computed in size_t rather than int.
    cube.texels.assign(texels, texels + static_cast<size_t>(resolution) * resolution * 6 * 4);
    m_StagedEnvironments[environment] = std::move(cube);
}

void MultithreadCpuUpdateManager::ClearEnvironment(GeoGuid environment)
{
    // Stores an empty entry instead of erasing the key, so that the commit can tell a removal from
    // an environment that was not touched.
    m_StagedEnvironments[environment] = std::nullopt;
}

void MultithreadCpuUpdateManager::CommitEnvironment()
{
    // The shared pointer keeps the texels from being copied along with the std::function, and lets
    // the command move the cubes out although its captures are const. The swap leaves the staging
    // map empty for the next round.
    auto staged = std::make_shared<std::map<GeoGuid, std::optional<EnvironmentCube>>>();
    staged->swap(m_StagedEnvironments);
    IssueCommand(std::make_unique<FunctionCommand>(
        [staged](MultithreadCpuUpdateManager& manager)
        {
            for (auto& [id, cube] : *staged)
            {
                if (cube)
                    manager.m_Environments[id] = std::move(*cube);
                else
                    manager.m_Environments.erase(id);
            }
            manager.MarkAllDirty();
        }));
}

// An entry adds or replaces the light, and nullopt removes it. Either way all systems and probe
// sets become dirty.
void MultithreadCpuUpdateManager::IssueLight(GeoGuid id, std::optional<LightEntry> entry)
{
    IssueCommand(std::make_unique<FunctionCommand>(
        [id, entry](MultithreadCpuUpdateManager& manager)
        {
            if (entry)
                manager.m_Lights[id] = *entry;
            else
                manager.m_Lights.erase(id);
            manager.MarkAllDirty();
        }));
}

void MultithreadCpuUpdateManager::UpdateLight(const LightIdentification& id, const DirectionalLight& light)
{
    LightEntry entry;
    entry.kind = kDirectionalLight;
    entry.directional = light;
    IssueLight(id.guid, entry);
}

void MultithreadCpuUpdateManager::UpdateLight(const LightIdentification& id, const PointLight& light)
{
    LightEntry entry;
    entry.kind = kPointLight;
    entry.point = light;
    // The table is copied because the light only points to the caller's memory. The old pointer
    // stays in the entry, but from then on it is only tested for null.
    if (light.falloff)
        entry.falloff = *light.falloff;
    IssueLight(id.guid, entry);
}

void MultithreadCpuUpdateManager::UpdateLight(const LightIdentification& id, const Spotlight& light)
{
    LightEntry entry;
    entry.kind = kSpotLight;
    entry.spot = light;
    if (light.falloff)
        entry.falloff = *light.falloff;
    IssueLight(id.guid, entry);
}

void MultithreadCpuUpdateManager::RemoveLight(GeoGuid light)
{
    IssueLight(light, std::nullopt);
}

void MultithreadCpuUpdateManager::SetSystemEnvironment(GeoGuid system, GeoGuid environment)
{
    IssueCommand(std::make_unique<FunctionCommand>(
        [system, environment](MultithreadCpuUpdateManager& manager)
        {
            auto found = manager.m_WorkerSystems.find(system);
            if (found == manager.m_WorkerSystems.end())
                return;
            // The identifier is stored unchecked. If no such environment is committed when the
            // solve runs, EnvironmentOf returns null.
            found->second->m_Environment = environment;
            found->second->m_Dirty = true;
        }));
}

void MultithreadCpuUpdateManager::SetProbeSetEnvironment(GeoGuid probeSet, GeoGuid environment)
{
    IssueCommand(std::make_unique<FunctionCommand>(
        [probeSet, environment](MultithreadCpuUpdateManager& manager)
        {
            auto found = manager.m_WorkerProbeSets.find(probeSet);
            if (found == manager.m_WorkerProbeSets.end())
                return;
            found->second->m_Environment = environment;
            found->second->m_Dirty = true;
        }));
}

void MultithreadCpuUpdateManager::SetSystemAlbedo(GeoGuid system, const SystemAlbedoData& data)
{
    std::vector<float> albedo = CopyValues(BufferValues(data.albedo), BufferClusterCount(data.albedo));
    std::vector<float> emission = CopyValues(BufferValues(data.emissive), BufferClusterCount(data.emissive));
    IssueCommand(std::make_unique<FunctionCommand>(
        [system, albedo = std::move(albedo),
         emission = std::move(emission)](MultithreadCpuUpdateManager& manager)
        {
            auto found = manager.m_WorkerSystems.find(system);
            if (found == manager.m_WorkerSystems.end())
                return;
            CpuSystem& target = *found->second;
            // Each buffer is taken only if its size matches the present one, so a null or
            // differently sized buffer leaves the former values in place.
            if (albedo.size() == target.m_Albedo.size())
                target.m_Albedo = albedo;
            if (emission.size() == target.m_Emission.size())
                target.m_Emission = emission;
            target.m_Dirty = true;
        }));
}

void MultithreadCpuUpdateManager::CopyInputLighting(GeoGuid system, InputLightingCopy& copy)
{
    // Cleared at the call, so an unknown system or a failed allocation leaves the copy empty.
    copy = {};
    IssueCommand(std::make_unique<FunctionCommand>(
        [system, &copy](MultithreadCpuUpdateManager& manager)
        {
            auto found = manager.m_WorkerSystems.find(system);
            if (found == manager.m_WorkerSystems.end())
                return;
            const InputWorkspace& workspace = *found->second->m_Desc.inputWorkspace;
            int clusters = ClusterCount(workspace);
            auto* values = static_cast<float*>(
                Allocate(static_cast<size_t>(clusters) * 4 * sizeof(float), 16, "inputBuffer"));
            if (!values)
                return;
            // Light is gathered afresh from the current lights and environment, so the copy does
            // not depend on an earlier solve.
            SceneLights lights = manager.BuildLights();
            std::vector<float> received;
            ReceiveLight(Clusters(workspace), clusters, manager.EnvironmentOf(*found->second), &lights,
                         received);
            for (int i = 0; i < clusters; ++i)
            {
                float* value = values + static_cast<size_t>(i) * 4;
                // Widens three floats to four: cluster 2 reads received[6..8], writes
                // values[8..10] and puts 1 in values[11].
                std::copy_n(&received[static_cast<size_t>(i) * 3], 3, value);
                value[3] = 1.0f;
            }
            copy.values = values;
            copy.clusterCount = clusters;
        }));
}

// The falloff pointers in the result point into m_Lights, so it must not outlive a change to that
// map. Within one command this holds, since light edits are commands too.
SceneLights MultithreadCpuUpdateManager::BuildLights() const
{
    SceneLights lights;
    for (const auto& [id, entry] : m_Lights)
    {
        switch (entry.kind)
        {
        case kDirectionalLight:
            lights.directional.push_back(entry.directional);
            break;
        case kPointLight:
            lights.points.push_back(entry.point);
            // Redirects the copied light from the caller's table to the one kept in the entry.
            if (entry.point.falloff)
                lights.points.back().falloff = &entry.falloff;
            break;
        case kSpotLight:
            lights.spots.push_back(entry.spot);
            if (entry.spot.falloff)
                lights.spots.back().falloff = &entry.falloff;
            break;
        }
    }
    return lights;
}

void MultithreadCpuUpdateManager::RunUnits(TaskProcessor& processor, bool useThreadGroup, const char* name)
{
    IThreadGroup* group = useThreadGroup ? m_Properties.threadGroup : nullptr;
    int threads = group ? group->GetNumThreads() : 0;
    // Without a group, or with one that reports no threads, the units run one after another on
    // this thread, and the limiter is not handed on.
    if (threads <= 0)
    {
        while (ExecuteTaskUnit(&processor, 0))
        {
        }
        return;
    }
    std::vector<TaskRecord> records(static_cast<size_t>(threads));
    for (int index = 0; index < threads; ++index)
        records[index] = {&processor, m_Properties.limiter, index};
    // The records and the locals captured by the units live on the stack, so this relies on
    // Execute returning only when the group is done with them.
    group->Execute(records.data(), name);
}

const EnvironmentCube* MultithreadCpuUpdateManager::EnvironmentOf(const CpuSystem& system) const
{
    auto environment = m_Environments.find(system.m_Environment);
    return environment == m_Environments.end() ? nullptr : &environment->second;
}

// Runs three stages in order: received light, then the bounce between systems, then the probe
// sets, which read the irradiance of the second stage. Units within a stage write only to their
// own target and can therefore run in parallel.
void MultithreadCpuUpdateManager::RunSolvePass(uint64_t pass, bool useThreadGroup)
{
    SceneLights lights = BuildLights();
    // The bounce joins every system to every other: one changed system
    // changes what the others receive, so all are solved again.
    bool anyDirty = std::any_of(m_WorkerSystems.begin(), m_WorkerSystems.end(),
                                [](const auto& entry) { return entry.second->m_Dirty; });
    std::vector<CpuSystem*> solved;
    if (anyDirty)
        for (auto& [id, system] : m_WorkerSystems)
            solved.push_back(system);
    TaskProcessor receive;
    for (CpuSystem* target : solved)
        receive.Add(
            [this, target, &lights, pass]
            {
                const InputWorkspace& workspace = *target->m_Desc.inputWorkspace;
                ReceiveLight(Clusters(workspace), ClusterCount(workspace), EnvironmentOf(*target), &lights,
                             target->m_ClusterReceived);
                // Stamped once the light is complete; the later stages use it to tell whether this
                // unit ran.
                target->m_ReceivedPass = pass;
            });
    RunUnits(receive, useThreadGroup, "Receive light");
    // Every system's received light is complete before any system gathers it.
    // A system the limiter left unreceived sends nothing this pass; it stays
    // dirty, so the next pass solves every system again.
    std::vector<BounceSource> sources;
    // Built in the order of solved, so sources[i] belongs to solved[i]. SolveSystem relies on this
    // shared index.
    for (CpuSystem* target : solved)
    {
        const InputWorkspace& workspace = *target->m_Desc.inputWorkspace;
        const bool received = target->m_ReceivedPass == pass;
        sources.push_back({Clusters(workspace), ClusterCount(workspace), target->m_Albedo.data(),
                           received ? target->m_ClusterReceived.data() : nullptr});
    }
    TaskProcessor systems;
    for (size_t index = 0; index < solved.size(); ++index)
        systems.Add([this, &solved, &sources, index, pass]
                    { SolveSystem(*solved[index], sources, index, pass); });
    RunUnits(systems, useThreadGroup, "Solve systems");
    // Probe sets read the systems' irradiance, so once systems are solved, clean probe sets are
    // solved again too.
    bool systemsSolved = !solved.empty();
    TaskProcessor probeSets;
    for (auto& [id, probeSet] : m_WorkerProbeSets)
        if (probeSet->m_Dirty || systemsSolved)
        {
            ProbeSet* target = probeSet;
            probeSets.Add([this, target, &lights, pass] { SolveProbeSet(*target, lights, pass); });
        }
    RunUnits(probeSets, useThreadGroup, "Solve probe sets");
}

void MultithreadCpuUpdateManager::SolveSystem(CpuSystem& system, const std::vector<BounceSource>& sources,
                                              size_t index, uint64_t pass)
{
    // Leaves m_SolvedPass and m_Dirty as they are, so Deliver skips the system and the next pass
    // tries again.
    if (system.m_ReceivedPass != pass)
        return;
    std::vector<BounceSource> others;
    others.reserve(sources.size());
    // A system is not its own bounce source: of three systems, the one at index 1 gathers from 0
    // and 2.
    for (size_t other = 0; other < sources.size(); ++other)
        if (other != index)
            others.push_back(sources[other]);
    SolveInputs inputs;
    inputs.system = sources[index];
    inputs.emission = system.m_Emission.data();
    inputs.others = others.data();
    inputs.otherCount = static_cast<int>(others.size());
    inputs.bounceScale = m_BounceScale;
    inputs.indirectScale = m_IndirectScale;
    SolveClusters(inputs, system.m_ClusterIrradiance);

    const uint32_t* map = TexelClusterMap(*system.m_Desc.core);
    size_t texels = static_cast<size_t>(system.m_Width) * system.m_Height;
    system.m_ResultTexels.resize(texels);
    for (size_t texel = 0; texel < texels; ++texel)
    {
        uint32_t cluster = map[texel];
        if (cluster == kNoCluster)
        {
            system.m_ResultTexels[texel] = 0;
            continue;
        }
        // Three floats per cluster: cluster 5 starts at index 15. Texels of the same cluster get
        // the same colour.
        const float* irradiance = &system.m_ClusterIrradiance[static_cast<size_t>(cluster) * 3];
        system.m_ResultTexels[texel] = EncodeRgbm({irradiance[0], irradiance[1], irradiance[2]});
    }
    system.m_SolvedPass = pass;
    system.m_Dirty = false;
}

void MultithreadCpuUpdateManager::SolveProbeSet(ProbeSet& probeSet, const SceneLights& lights, uint64_t pass)
{
    // The environment's share is the same for every probe, so it is computed once and copied as
    // each probe's starting value. Without an environment it stays zero.
    float environment[3][4] = {};
    auto cube = m_Environments.find(probeSet.m_Environment);
    if (cube != m_Environments.end())
        SphereMoments(cube->second, environment);
    std::vector<float>& results = probeSet.m_Results;
    for (int probe = 0; probe < probeSet.m_Count; ++probe)
    {
        float coefficients[3][4];
        std::memcpy(coefficients, environment, sizeof(coefficients));
        AddProbeLights(lights, &probeSet.m_Positions[static_cast<size_t>(probe) * 4], coefficients);
        std::memcpy(&results[static_cast<size_t>(probe) * kProbeOutputFloats], coefficients,
                    sizeof(coefficients));
    }
    const RadProbeSetCore& core = *probeSet.m_Core;
    const auto* weights = static_cast<const ProbeWeight*>(core.blocks[0].data);
    const auto* systemIds = static_cast<const GeoGuid*>(core.blocks[2].data);
    // The block length is in bytes at 16 per weight, so 160 bytes hold 10 weights. A null block
    // gives none.
    for (int i = 0, n = weights ? core.blocks[0].length / 16 : 0; i < n; ++i)
    {
        const ProbeWeight& weight = weights[i];
        auto system = m_WorkerSystems.find(systemIds[weight.system]);
        if (system == m_WorkerSystems.end())
            continue;
        const std::vector<float>& irradiance = system->second->m_ClusterIrradiance;
        const std::vector<float>& albedo = system->second->m_Albedo;
        size_t cluster = weight.cluster;
        // Cluster 4 needs at least 15 floats. A system that has no irradiance yet has an empty
        // vector, so its weights are skipped.
        if (cluster * 3 + 3 > irradiance.size())
            continue;
        // Adds to the first of the four coefficients of each colour: for c = 2 that is offset 8,
        // or coefficients[2][0].
        for (int c = 0; c < 3; ++c)
            results[static_cast<size_t>(weight.probe) * kProbeOutputFloats + c * 4] +=
                weight.weight * albedo[cluster * 4 + c] * irradiance[cluster * 3 + c];
    }
    probeSet.m_SolvedPass = pass;
    probeSet.m_Dirty = false;
}
} // namespace gikit
