/*
 * Splits procedural texture generation between the main thread, which owns the materials and
 * textures, and one worker, which works on heap snapshots of them. The main thread collects
 * commands in m_WorkerQueue, and Update hands the whole queue over as m_WorkerBatch when the
 * worker is idle. The worker answers through m_MainQueue under m_MainLock, and a later Update
 * executes those answers. A command owns its snapshot until a handler takes it and nulls the
 * pointer. m_PendingCommands counts a command from its push until it has run, and m_OutputsPending
 * takes over for finished outputs that wait for integration.
 */
#include "Runtime/Textures/Procedural/SubstanceSystem.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Caching/Cache.h"
#include "Runtime/Textures/Procedural/ProceduralLog.h"
#include "Runtime/Textures/Procedural/ProceduralMaterial.h"
#include "Runtime/Textures/Procedural/SubstanceLinkedData.h"
#include "Runtime/Textures/Procedural/SubstanceLinking.h"
#include "platform/texkit/KitEngine.h"

#include <algorithm>
#include <chrono>
#include <thread>

SubstanceSystem* SubstanceSystem::Create(const SubstanceSystemSettings& settings)
{
    auto* system = new SubstanceSystem(settings);
    // Goes through the ordinary queue, so generation is enabled only once an Update has handed
    // this command over, and IsBusy is true until then.
    system->PushWorker({kEnableGeneration});
    SetSubstanceSystem(system);
    return system;
}

void SubstanceSystem::Destroy(SubstanceSystem* system)
{
    // Another system may have been published since, and that one must stay. Unpublishing comes
    // before the delete so that nobody can look up a system that is being torn down.
    if (GetSubstanceSystem() == system)
        SetSubstanceSystem(nullptr);
    delete system;
}

SubstanceSystem::SubstanceSystem(const SubstanceSystemSettings& settings) : m_Settings(settings)
{
    texkit::EngineCallbacks callbacks;
    callbacks.allocate = &OnMalloc;
    callbacks.outputCompleted = &OnOutput;
    callbacks.user = this;
    texkit::EngineContextCreate(callbacks, &m_EngineContext);
    m_Worker.SetName("SubstanceWorker");
    // Started last, because the worker uses the engine context created above.
    m_Worker.Run(&WorkerMain, this);
}

SubstanceSystem::~SubstanceSystem()
{
    // Lets the running batch finish and serves its texture requests meanwhile. Without this a
    // worker blocked in RequestTextureInput would never reach its quit check, and WaitForExit
    // would hang.
    WaitForWorker();
    // The quit flag has to be set before the semaphore wakes the worker, which tests the flag
    // right after waking.
    m_Worker.SignalQuit();
    m_WorkerSemaphore.Signal();
    m_Worker.WaitForExit(true);
    // With the worker gone the queues need no lock. Commands that never ran still own their
    // snapshots, and a kResult also owns its pixel buffer.
    for (std::vector<Command>* queue : {&m_WorkerQueue, &m_WorkerBatch, &m_MainQueue})
        for (Command& command : *queue)
        {
            delete command.snapshot;
            if (command.type == kResult)
                FreeWithLabel(command.result.buffer, kMemSubstance);
        }
    // Snapshots that kAddToLinkList moved here and no link pass has taken yet.
    for (ProceduralMaterialData* snapshot : m_LinkList)
        delete snapshot;
    for (auto& [material, results] : m_ReadyResults)
        for (auto& [texture, result] : results)
            FreeWithLabel(result.buffer, kMemSubstance);
    m_ActiveLinkedData = nullptr;
    texkit::EngineContextRelease(m_EngineContext);
}

int32_t SubstanceSystem::WorkerMain(void* data)
{
    auto& system = *static_cast<SubstanceSystem*>(data);
    while (true)
    {
        system.m_WorkerSemaphore.WaitForSignal();
        // Checked before the batch is touched, so a wake-up for quitting runs no commands.
        if (system.m_Worker.IsQuitSignaled())
            return 0;
        for (Command& command : system.m_WorkerBatch)
            system.ExecuteWorker(command);
        // Must be empty before m_WorkerBusy drops to 0: the next Update swaps this vector with
        // m_WorkerQueue, and leftovers would be queued a second time.
        system.m_WorkerBatch.clear();
        {
            // The store happens under the mutex so that WaitForWorker cannot test its condition,
            // miss the notification and then sleep for good.
            std::lock_guard<std::mutex> lock(system.m_WorkerDoneMutex);
            system.m_WorkerBusy.store(0);
        }
        system.m_WorkerDone.notify_all();
    }
}

void* SubstanceSystem::OnMalloc(size_t size, size_t alignment)
{
    // Output buffers come back through OnOutput and are released with FreeWithLabel, so the label
    // here has to match the one used there.
    void* memory = NewWithLabel(size, kMemSubstance, alignment, "", __LINE__);
    if (memory == nullptr)
        ReportProceduralError(0, "Could not allocate %d bytes in OnMalloc (SubstanceSystem)",
                              static_cast<int>(size));
    return memory;
}

// On the worker, inside EngineHandleStart.
void SubstanceSystem::OnOutput(texkit::EngineHandle*, const texkit::OutputResult& output, void* data)
{
    auto& system = *static_cast<SubstanceSystem*>(data);
    const auto texture = system.m_OutputTextures.find(output.output);
    // No texture wants this output, but its buffer has been handed over all the same and has to be
    // freed here.
    if (texture == system.m_OutputTextures.end())
    {
        FreeWithLabel(output.buffer, kMemSubstance);
        return;
    }
    // Creates an empty entry for the texture's first output. If a second one arrives for the same
    // texture, the earlier buffer is freed and the later one wins.
    GeneratedTexture& result = system.m_Results[texture->second];
    if (result.buffer != nullptr)
        FreeWithLabel(result.buffer, kMemSubstance);
    result.description = {output.width,        output.height,   output.format,
                          output.channelOrder, output.mipCount, 0};
    result.buffer = output.buffer;
}

// Copies the material's generation data so that the worker need not touch the object itself. The
// caller owns the copy, normally by putting it in a command.
ProceduralMaterialData* SubstanceSystem::Snapshot(ProceduralMaterial& material)
{
    auto* snapshot = new ProceduralMaterialData(material.GetData());
    const std::vector<PPtr<ProceduralTexture>>& textures = material.GetTextures();
    // An output counts as holding data only while its texture is alive. With three outputs and two
    // textures, the third output is marked as holding none.
    for (size_t i = 0; i < snapshot->outputs.size(); ++i)
        snapshot->outputs[i].holdsData = i < textures.size() &&
                                         FindLiveObject(textures[i].GetInstanceID()) != nullptr &&
                                         snapshot->outputs[i].holdsData;
    return snapshot;
}

// Main thread only: m_WorkerQueue has no lock, and the worker sees its contents only after Update
// has swapped them into m_WorkerBatch.
void SubstanceSystem::PushWorker(Command command)
{
    m_PendingCommands.fetch_add(1);
    m_WorkerQueue.push_back(std::move(command));
}

// Callable from the worker. A command it pushes is counted before the command that caused it is
// counted off, so IsBusy sees no gap: a running kGenerate counts 1, its pushed result makes 2, and
// its end leaves 1.
void SubstanceSystem::PushMain(Command command)
{
    std::lock_guard<std::mutex> lock(m_MainLock);
    m_PendingCommands.fetch_add(1);
    m_MainQueue.push_back(std::move(command));
}

// Reporting is deferred to the main thread, where ExecuteMain can look up the material's name.
void SubstanceSystem::ReportError(int32_t materialID, int code, const std::string& message)
{
    Command command{kReportError};
    command.materialID = materialID;
    command.code = code;
    command.message = message;
    PushMain(std::move(command));
}

// Sees only commands not yet handed over. One already in m_WorkerBatch is not found, so a request
// made while it runs is queued again.
bool SubstanceSystem::WorkerQueueHolds(CommandType type, int32_t materialID) const
{
    return std::any_of(m_WorkerQueue.begin(), m_WorkerQueue.end(),
                       [&](const Command& command) {
                           return command.type == type && command.snapshot != nullptr &&
                                  command.snapshot->owner == materialID;
                       });
}

// A material with a linked engine is queued for generation, or with force only for a return to its
// base budget. One without an engine is queued for linking, and LinkPass decides whether
// generation follows.
void SubstanceSystem::QueueSubstance(ProceduralMaterial& material, bool force)
{
    if (material.IsBroken())
        return;
    material.CheckNotFrozen("QueueSubstance");
    ProceduralMaterialData& data = material.GetData();
    if (data.linkedData != nullptr && data.linkedData->engine != nullptr)
    {
        if (force)
        {
            // Compared by linkedData rather than by owner, because the budget belongs to the
            // linked data: one command serves all materials that share it.
            const bool queued = std::any_of(m_WorkerQueue.begin(), m_WorkerQueue.end(),
                                            [&](const Command& command) {
                                                return command.type == kBaseBudget &&
                                                       command.snapshot->linkedData == data.linkedData;
                                            });
            if (!queued)
            {
                Command command{kBaseBudget};
                command.snapshot = Snapshot(material);
                PushWorker(std::move(command));
            }
            return;
        }
        if (WorkerQueueHolds(kGenerate, material.GetInstanceID()))
            return;
        Command command{kGenerate};
        command.snapshot = Snapshot(material);
        PushWorker(std::move(command));
        return;
    }
    // Set before QueueLink takes its snapshot, since LinkPass reads the flag from there. In play
    // mode these two loading behaviours are otherwise linked without being generated.
    if (IsWorldPlaying() && (data.loadingBehavior == kProceduralLoadNothing ||
                             data.loadingBehavior == kProceduralLoadNothingCached))
        data.flags |= kProceduralGenerateAsked;
    QueueLink(material);
}

void SubstanceSystem::QueueLink(ProceduralMaterial& material)
{
    if (material.IsBroken() || material.GetData().Has(kProceduralLinked) ||
        WorkerQueueHolds(kAddToLinkList, material.GetInstanceID()))
        return;
    Command command{kAddToLinkList};
    command.snapshot = Snapshot(material);
    PushWorker(std::move(command));
    // Only counted here. Update turns any number of pending links into one kLinkPass, queued
    // behind their kAddToLinkList commands, so three materials queued in a frame are linked
    // together.
    m_PendingLinks.fetch_add(1);
}

void SubstanceSystem::ForgetMaterial(ProceduralMaterial& material)
{
    const SubstanceLinkedData* linked = material.GetData().linkedData;
    if (linked == nullptr)
        return;
    const auto users = m_HandleUsers.find(linked->engine);
    if (users == m_HandleUsers.end())
        return;
    users->second.erase(material.GetInstanceID());
    // Dropping empty sets keeps the rule that a handle is listed only while some material uses it.
    if (users->second.empty())
        m_HandleUsers.erase(users);
}

void SubstanceSystem::AddAnimatedMaterial(int32_t instanceID)
{
    if (std::find(m_Animated.begin(), m_Animated.end(), instanceID) == m_Animated.end())
        m_Animated.push_back(instanceID);
}

void SubstanceSystem::RemoveAnimatedMaterial(int32_t instanceID)
{
    m_Animated.erase(std::remove(m_Animated.begin(), m_Animated.end(), instanceID), m_Animated.end());
}

// Covers commands queued or running and outputs waiting in m_ReadyResults. ExecuteMain raises the
// second counter before it lowers the first, so a result is always covered by one of them.
bool SubstanceSystem::IsBusy() const
{
    return m_PendingCommands.load() > 0 || m_OutputsPending.load() > 0;
}

// Main thread only, as its own Update calls move the work along. With 100 materials ready,
// integration alone takes three rounds: 40, 40 and 20. m_Waiting keeps animations from advancing
// meanwhile.
void SubstanceSystem::WaitForCompletion()
{
    m_Waiting.store(true);
    while (IsBusy())
    {
        Update(false);
        if (IsBusy())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    m_Waiting.store(false);
}

// Waits only for the batch already handed over; commands still in m_WorkerQueue stay there.
void SubstanceSystem::WaitForWorker()
{
    std::unique_lock<std::mutex> lock(m_WorkerDoneMutex);
    while (true)
    {
        // Wakes for two reasons, an idle worker or a raised texture request. Waiting for idleness
        // alone would deadlock with a worker that waits for pixels.
        m_WorkerDone.wait(lock, [this] { return m_WorkerBusy.load() == 0 || m_RequestFlag.load() == 1; });
        if (m_RequestFlag.load() != 1)
            return;
        // The worker waits for pixels only the main thread may read.
        lock.unlock();
        ServeTextureInputRequest();
        lock.lock();
    }
}

size_t SubstanceSystem::GetReadyMaterialCount() const
{
    return m_ReadyResults.size();
}

void SubstanceSystem::Update(bool loadingStep)
{
    // Reads and resets the count in one step.
    if (m_PendingLinks.exchange(0) >= 1)
        PushWorker({kLinkPass});
    std::vector<Command> main;
    // Does not block the frame: if the worker is pushing right now, its commands wait for the next
    // Update. The swap lets them run without the lock held.
    if (m_MainLock.try_lock())
    {
        main.swap(m_MainQueue);
        m_MainLock.unlock();
    }
    for (Command& command : main)
        ExecuteMain(command);
    if (!m_WorkerQueue.empty())
    {
        int32_t idle = 0;
        // Claims the idle worker by moving 0 to 1. If it is still busy, the queue keeps growing
        // until a later Update. The batch is empty at this point, so the swap also empties the
        // queue.
        if (m_WorkerBusy.compare_exchange_strong(idle, 1))
        {
            m_WorkerBatch.swap(m_WorkerQueue);
            m_WorkerSemaphore.Signal();
        }
    }
    ServeTextureInputRequest();
    if (!m_Waiting.load() && !loadingStep && IsWorldPlaying())
        AnimateMaterials();
    IntegrateReadyResults();
}

void SubstanceSystem::AnimateMaterials()
{
    if (m_Settings.currentTime == nullptr)
        return;
    const float time = static_cast<float>(m_Settings.currentTime());
    for (size_t i = 0; i < m_Animated.size();)
    {
        auto* material = dynamic_cast<ProceduralMaterial*>(FindLiveObject(m_Animated[i]));
        if (material == nullptr)
        {
            // The next ID slides into this slot, so the index stays. With 5, 9, 7 and a dead 9,
            // index 1 is looked at again and finds 7.
            m_Animated.erase(m_Animated.begin() + static_cast<long>(i));
            continue;
        }
        material->UpdateAnimation(time);
        ++i;
    }
}

// Uploads finished outputs, whole materials at a time. A material that has died still uses up one
// of the 40 places, because its buffers and counts must be released too.
void SubstanceSystem::IntegrateReadyResults()
{
    size_t integrated = 0;
    for (auto entry = m_ReadyResults.begin();
         entry != m_ReadyResults.end() && integrated < kMaterialsIntegratedPerFrame; ++integrated)
    {
        auto* material = dynamic_cast<ProceduralMaterial*>(FindLiveObject(entry->first));
        for (auto& [textureID, result] : entry->second)
        {
            if (material != nullptr)
                if (auto* texture = dynamic_cast<ProceduralTexture*>(FindLiveObject(textureID)))
                    texture->IntegrateResult(result);
            // Counted off even when the material or texture is gone, or IsBusy would stay true
            // forever.
            m_OutputsPending.fetch_sub(1);
        }
        // The pixels stay until every output of the material is uploaded.
        for (auto& [textureID, result] : entry->second)
            FreeWithLabel(result.buffer, kMemSubstance);
        // Clearing the flag makes sure the user is removed once per link, however many result sets
        // follow, and allows QueueLink to accept the material again.
        if (material != nullptr && material->GetData().Has(kProceduralLinked))
        {
            material->GetData().flags &= ~kProceduralLinked;
            if (material->GetData().linkedData != nullptr)
                material->GetData().linkedData->RemoveUser();
        }
        entry = m_ReadyResults.erase(entry);
    }
}

void SubstanceSystem::ExecuteMain(Command& command)
{
    switch (command.type)
    {
    case kAddHandleUser:
        m_HandleUsers[command.handle].insert(command.materialID);
        break;
    case kReportError:
    {
        const Object* material = FindLiveObject(command.materialID);
        ReportProceduralError(command.materialID, "%s Material(%s) Error Code (%u)", command.message.c_str(),
                              material != nullptr ? material->GetName() : "INVALID",
                              static_cast<unsigned>(command.code));
        break;
    }
    case kRequeue:
        if (auto* material = dynamic_cast<ProceduralMaterial*>(FindLiveObject(command.materialID)))
            QueueSubstance(*material, true);
        break;
    case kIntegrateAndGenerate:
    {
        // Read first, because IntegrateSnapshot deletes the snapshot.
        const int32_t owner = command.snapshot->owner;
        // Has to precede QueueSubstance, which finds the new engine in the material's own data and
        // would otherwise queue another link.
        IntegrateSnapshot(command.snapshot);
        command.snapshot = nullptr;
        if (auto* material = dynamic_cast<ProceduralMaterial*>(FindLiveObject(owner)))
            QueueSubstance(*material, false);
        break;
    }
    case kIntegrate:
        IntegrateSnapshot(command.snapshot);
        command.snapshot = nullptr;
        break;
    case kResult:
        m_ReadyResults[command.materialID].push_back({command.textureID, command.result});
        m_OutputsPending.fetch_add(1);
        break;
    default:
        break;
    }
    // Frees a snapshot that no case took; those that did have nulled the pointer.
    delete command.snapshot;
    m_PendingCommands.fetch_sub(1);
}

void SubstanceSystem::IntegrateSnapshot(ProceduralMaterialData* snapshot)
{
    auto* material = dynamic_cast<ProceduralMaterial*>(FindLiveObject(snapshot->owner));
    if (material != nullptr)
    {
        ProceduralMaterialData& data = material->GetData();
        // Inputs may have changed while the worker held the snapshot, so the material's current
        // values survive the copy. An input that was 2 in the snapshot and is 5 now stays 5.
        // Matching is by index.
        std::vector<SubstanceValue> values;
        for (const SubstanceInput& input : data.inputs)
            values.push_back(input.value);
        data = *snapshot;
        for (size_t i = 0; i < values.size() && i < data.inputs.size(); ++i)
            data.inputs[i].value = values[i];
        const std::vector<PPtr<ProceduralTexture>>& textures = material->GetTextures();
        for (size_t i = 0; i < data.outputs.size() && i < textures.size(); ++i)
            if (auto* texture = dynamic_cast<ProceduralTexture*>(FindLiveObject(textures[i].GetInstanceID())))
            {
                texture->TakeOutputRecord(data.outputs[i]);
                // Read back from the texture, so that the material's mirror agrees with the
                // texture's own record.
                data.outputs[i].holdsData = texture->GetOutputRecord().holdsData;
            }
    }
    delete snapshot;
}

void SubstanceSystem::ExecuteWorker(Command& command)
{
    switch (command.type)
    {
    case kBaseBudget:
        if (command.snapshot->linkedData != nullptr)
            SetBudget(*command.snapshot->linkedData, command.snapshot->linkedData->baseBudgetLevel);
        break;
    case kLinkPass:
        LinkPass();
        break;
    case kEnableGeneration:
        m_GenerationEnabled.store(1);
        break;
    case kGenerate:
        Generate(command.snapshot);
        command.snapshot = nullptr;
        break;
    case kAddToLinkList:
        // The list owns the snapshot until the next kLinkPass.
        m_LinkList.push_back(command.snapshot);
        command.snapshot = nullptr;
        break;
    default:
        break;
    }
    delete command.snapshot;
    command.snapshot = nullptr;
    m_PendingCommands.fetch_sub(1);
}

// Links the gathered snapshots in one go and sends each back to the main thread for integration,
// with or without generation to follow.
void SubstanceSystem::LinkPass()
{
    if (m_LinkList.empty())
        return;
    PackSubstances(m_LinkList, m_EngineContext);
    bool generates = false;
    // Read before the loop: once pushed, a snapshot belongs to the main thread, which may already
    // have deleted it.
    const int32_t last = m_LinkList.back()->owner;
    for (ProceduralMaterialData* snapshot : m_LinkList)
    {
        const bool onRequest = snapshot->loadingBehavior == kProceduralLoadNothing ||
                               snapshot->loadingBehavior == kProceduralLoadNothingCached;
        if (snapshot->Has(kProceduralLinked) && snapshot->linkedData != nullptr)
        {
            // Pushed ahead of the snapshot's own command, so the handle's user is registered
            // before the material is integrated.
            Command user{kAddHandleUser};
            user.handle = snapshot->linkedData->engine;
            user.materialID = snapshot->owner;
            PushMain(std::move(user));
        }
        Command command{kIntegrate};
        // Broken materials are integrated but not generated. In play mode the same holds for
        // load-nothing materials, unless generation was asked for.
        if (!snapshot->Has(kProceduralBroken) &&
            !(IsWorldPlaying() && !snapshot->Has(kProceduralGenerateAsked) && onRequest))
        {
            command.type = kIntegrateAndGenerate;
            generates = generates || !onRequest;
        }
        command.snapshot = snapshot;
        PushMain(std::move(command));
    }
    // Runs after the integrations above, so the kBaseBudget it leads to is queued behind the
    // generations they start.
    if (generates)
    {
        Command requeue{kRequeue};
        requeue.materialID = last;
        PushMain(std::move(requeue));
    }
    m_LinkList.clear();
}
