/*
 * Splits a load between two threads that meet in two queues. On the loading thread, Perform reads
 * the objects and the OnObjectLoaded callback queues ids as they arrive, after which a sweep adds
 * what is still pending. On the main thread, IntegrateTimeSliced drains both queues within a time
 * budget. IntegrateMainThread empties them and must not run until Perform has finished.
 */
#include "Runtime/Loading/LoadOperation.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Threads/PlatformTime.h"

#include <set>

namespace
{
constexpr float kReadProgressScale = 0.9f;
constexpr int32_t kHeavyAssetClasses[] = {ClassID::AnimationClip, ClassID::Texture, ClassID::Mesh};
} // namespace

LoadOperation::LoadOperation()
    : m_InstanceIDs(kMemThread), m_ObjectQueue(kMemSerialization, kObjectQueueRingSize),
      m_UploadQueue(kMemSerialization, kUploadQueueRingSize)
{
}

void LoadOperation::PrepareReadProgress(ReadProgress& progress, float total)
{
    // OnObjectLoaded publishes m_ReadProgress, so it starts from the progress already reported
    // rather than a stale value.
    m_ReadProgress = GetProgress();
    progress.output = &m_ReadProgress;
    progress.scale = kReadProgressScale;
    progress.total = total;
    progress.done = 0.0f;
    progress.callbacks.clear();
    progress.callbacks.emplace_back(&LoadOperation::OnObjectLoaded, this);
}

void LoadOperation::OnObjectLoaded(Object* object, void* userData)
{
    LoadOperation& operation = *static_cast<LoadOperation*>(userData);
    operation.SetProgress(operation.m_ReadProgress);
    const PreloadUploadHooks& uploads = GetPreloadUploadHooks();
    UploadEntry entry{};
    // Tested before the class list: a texture with a pending upload would match there too and be
    // integrated without waiting for it.
    if (uploads.pendingUpload != nullptr && uploads.pendingUpload(*object, entry.upload))
    {
        entry.instanceID = object->GetInstanceID();
        operation.m_UploadQueue.Write(&entry, sizeof(entry));
        operation.m_UploadingIDs.insert(entry.instanceID);
        return;
    }
    for (int32_t classID : kHeavyAssetClasses)
    {
        if (object->IsDerivedFrom(classID))
        {
            const int32_t instanceID = object->GetInstanceID();
            operation.m_ObjectQueue.Write(&instanceID, sizeof(instanceID));
            return;
        }
    }
}

void LoadOperation::QueueAwaitingIntegration()
{
    std::set<int32_t> awaiting;
    GetPersistentManager().CollectPendingInstanceIDs(awaiting);
    // Ids that OnObjectLoaded put in the object queue are not filtered out, so one may be queued
    // twice; IntegrateObjects passes over the second.
    for (int32_t instanceID : awaiting)
    {
        if (m_UploadingIDs.count(instanceID) == 0)
            m_ObjectQueue.Write(&instanceID, sizeof(instanceID));
    }
    m_UploadingIDs.clear();
}

void LoadOperation::Perform()
{
    ReadProgress progress;
    PrepareReadProgress(progress, static_cast<float>(m_InstanceIDs.size()));
    GetPersistentManager().ReadObjectListThreaded(m_InstanceIDs.data(), m_InstanceIDs.size(), progress);
    QueueAwaitingIntegration();
    m_InstanceIDs.clear();
    SetProgress(1.0f);
}

bool LoadOperation::QueuesEmpty()
{
    return m_ObjectQueue.IsEmpty(sizeof(int32_t)) && m_UploadQueue.IsEmpty(sizeof(UploadEntry));
}

// Also returns true when the budget runs out with ids left, which is why IntegrateTimeSliced
// checks the queues again.
bool LoadOperation::IntegrateObjects(uint64_t start, int32_t budgetMilliseconds)
{
    PersistentManager& manager = GetPersistentManager();
    int32_t instanceID = 0;
    // The clock is read before each object, so a slice can overrun by one: with a budget of 10, an
    // object begun at 9 ms that takes 5 ends the slice at 14.
    while (ElapsedMillisecondsSince(start) < budgetMilliseconds && m_ObjectQueue.Peek(&instanceID, sizeof(instanceID)))
    {
        // The loading thread is busy with the table: next frame.
        if (!manager.TryLockPendingObjects())
            return false;
        // An id integrated meanwhile by another load is passed over.
        manager.TakeReadObject(instanceID);
        // Consumed after the take, so an early return above leaves the id at the head for the next
        // call.
        m_ObjectQueue.Consume(sizeof(instanceID));
    }
    return true;
}

bool LoadOperation::IntegrateUploaded(uint64_t start, int32_t budgetMilliseconds)
{
    PersistentManager& manager = GetPersistentManager();
    const PreloadUploadHooks& uploads = GetPreloadUploadHooks();
    UploadEntry entry{};
    while (ElapsedMillisecondsSince(start) < budgetMilliseconds && m_UploadQueue.Peek(&entry, sizeof(entry)))
    {
        // Integrated in the order read: a texture still uploading holds back
        // the ones behind it.
        if (uploads.isDone != nullptr && !uploads.isDone(entry.upload))
            return false;
        if (!manager.TryLockPendingObjects())
            return false;
        manager.TakeReadObject(entry.instanceID);
        m_UploadQueue.Consume(sizeof(entry));
    }
    return true;
}

bool LoadOperation::IntegrateTimeSliced(int32_t budgetMilliseconds)
{
    if (QueuesEmpty())
        return true;
    // One start time serves both queues: if objects use 7 of 10 ms, uploads get the remaining 3.
    const uint64_t start = GetPlatformTicks();
    if (!IntegrateObjects(start, budgetMilliseconds) || !IntegrateUploaded(start, budgetMilliseconds))
        return false;
    return QueuesEmpty();
}

void LoadOperation::IntegrateMainThread()
{
    m_ObjectQueue.Clear();
    m_UploadQueue.Clear();
}
