#pragma once

#include "Runtime/Loading/ChunkedRingQueue.h"
#include "Runtime/Loading/PreloadManagerOperation.h"
#include "Runtime/Loading/PreloadUploads.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>
#include <set>

class Object;

// Reads a list of objects on the loading thread and integrates the heavy
// assets among them (textures, meshes, animation clips) on the main thread a
// few per frame, while the rest are still being read. A texture whose pixels
// are still being uploaded waits, and holds back the uploads behind it.
class LoadOperation : public PreloadManagerOperation
{
public:
    static constexpr size_t kObjectQueueRingSize = 4096;
    static constexpr size_t kUploadQueueRingSize = 0x4000;

    LoadOperation();

    // Filled by the creator before the operation is queued.
    dynamic_array<int32_t>& GetInstanceIDs() { return m_InstanceIDs; }

    void Perform() override;
    // True once every queued asset is integrated.
    bool IntegrateTimeSliced(int32_t budgetMilliseconds) override;
    void IntegrateMainThread() override;

protected:
    // Progress of the reading on the loading thread: up to 0.9 of the whole,
    // each object read queued for integration when it is a heavy asset.
    void PrepareReadProgress(ReadProgress& progress, float total);
    // Queues every object read and not integrated yet, of this load or any
    // other.
    void QueueAwaitingIntegration();

private:
    // An object whose streamed upload must finish before it is integrated.
    struct UploadEntry
    {
        PendingUpload upload;
        int32_t instanceID;
    };

    static void OnObjectLoaded(Object* object, void* operation);
    // Integrates queued ids within the budget; false when it must stop
    // before the queue is empty (the budget or the loading thread).
    bool IntegrateObjects(uint64_t start, int32_t budgetMilliseconds);
    bool IntegrateUploaded(uint64_t start, int32_t budgetMilliseconds);
    bool QueuesEmpty();

    dynamic_array<int32_t> m_InstanceIDs;
    ChunkedRingQueue m_ObjectQueue;
    ChunkedRingQueue m_UploadQueue;
    // The ids in the upload queue (loading thread only): the final sweep of
    // objects awaiting integration must not queue them a second time, ahead
    // of their uploads.
    std::set<int32_t> m_UploadingIDs;
    // Written by the persistent manager on the loading thread only; each
    // object read publishes it as the operation's progress.
    float m_ReadProgress = 0.0f;
};
