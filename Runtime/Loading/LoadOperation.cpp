#include "Runtime/Loading/LoadOperation.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Threads/PlatformTime.h"

#include <set>

namespace
{
constexpr float kReadProgressScale = 0.9f;
constexpr int32_t kHeavyAssetClasses[] = {ClassID::AnimationClip, ClassID::Texture, ClassID::Mesh};
} // namespace

LoadOperation::LoadOperation() : m_InstanceIDs(kMemThread), m_ObjectQueue(kMemSerialization, kObjectQueueRingSize) {}

void LoadOperation::PrepareReadProgress(ReadProgress& progress, float total)
{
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
    for (int32_t instanceID : awaiting)
        m_ObjectQueue.Write(&instanceID, sizeof(instanceID));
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

bool LoadOperation::IntegrateTimeSliced(int32_t budgetMilliseconds)
{
    const uint64_t start = GetPlatformTicks();
    PersistentManager& manager = GetPersistentManager();
    int32_t instanceID = 0;
    while (ElapsedMillisecondsSince(start) < budgetMilliseconds && m_ObjectQueue.Peek(&instanceID, sizeof(instanceID)))
    {
        // The loading thread is busy with the table: next frame.
        if (!manager.TryLockPendingObjects())
            return false;
        // An id integrated meanwhile by another load is passed over.
        manager.TakeReadObject(instanceID);
        m_ObjectQueue.Consume(sizeof(instanceID));
    }
    return m_ObjectQueue.IsEmpty(sizeof(instanceID));
}

void LoadOperation::IntegrateMainThread()
{
    m_ObjectQueue.Clear();
}
