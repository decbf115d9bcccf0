#include "Runtime/Meshes/AsyncUploadManager.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Logging/Console.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Meshes/StreamedTextureDeviceUpload.h"
#include "Runtime/Textures/TextureFormatInfo.h"
#include "Runtime/Threads/AtomicQueue.h"
#include "Runtime/Threads/PlatformTime.h"
#include "Runtime/VirtualFileSystem/FileEntryData.h"

#include <algorithm>
#include <bit>

namespace
{
constexpr int kPreparedNodes = 32;
constexpr int kRequestWord = 0;
constexpr uint64_t kBytesPerMB = 1048576;

AsyncUploadManager* g_Manager = nullptr;

void Prepare(AtomicNodePool& pool)
{
    AtomicNode* prepared[kPreparedNodes] = {};
    for (AtomicNode*& node : prepared)
        node = pool.Allocate();
    for (AtomicNode* node : prepared)
    {
        if (node != nullptr)
            pool.Release(node);
    }
}

// The ring bytes a request takes: its data, with one pixel of slack after
// uncompressed data, rounded to whole words so the next request stays aligned.
uint64_t ReservedSize(const StreamedTextureUpload& upload)
{
    uint64_t size = upload.DataSize();
    if (!IsCompressedTextureFormat(upload.format))
        size += static_cast<uint64_t>(GetBytesPerPixel(upload.format));
    return (size + 3) & ~uint64_t{3};
}

// The bytes a request reads lie inside its file: one that would run past the
// end can never be read, so it must not grow the ring for nothing.
bool FitsInFile(const StreamedTextureUpload& upload)
{
    FileEntryData entry(upload.path.c_str());
    const uint64_t length = entry.Size();
    return upload.offset <= length && upload.DataSize() <= length - upload.offset;
}

void Enqueue(AtomicQueue& queue, AsyncUploadRequest* request)
{
    auto* node = static_cast<AtomicQueueNode*>(queue.GetPool().Allocate());
    node->SetPayload(kRequestWord, request);
    queue.Enqueue(node);
}

AsyncUploadRequest* Dequeue(AtomicQueue& queue)
{
    AtomicQueueNode* node = queue.Dequeue();
    if (node == nullptr)
        return nullptr;
    auto* request = static_cast<AsyncUploadRequest*>(node->GetPayload(kRequestWord));
    queue.GetPool().Release(node);
    return request;
}

void UploadToDevice(GfxDevice& device, const AsyncUploadRequest& request)
{
    if (!UploadStreamedTexture(device, request.upload, request.data))
        ReportLogMessage("AsyncResourceUpload failed.", 0, "", 0, kLogModeError);
    if (!request.upload.name.empty())
        device.SetTextureName(request.upload.texture, request.upload.name.c_str());
}

double SecondsSince(uint64_t startTicks)
{
    return static_cast<double>(MachTimeToNanoseconds(GetPlatformTicks() - startTicks)) * 1e-9;
}
} // namespace

AsyncUploadManager::AsyncUploadManager()
    : m_RequestPool(AtomicNodePool::Of<AsyncUploadRequest>()),
      m_PendingNodes(AtomicNodePool::Of<AtomicQueueNode>()),
      m_UploadNodes(AtomicNodePool::Of<AtomicQueueNode>())
{
    Prepare(m_RequestPool);
    Prepare(m_PendingNodes);
    Prepare(m_UploadNodes);
    m_Pending = CreateAtomicQueue(m_PendingNodes);
    m_Uploads = CreateAtomicQueue(m_UploadNodes);
}

AsyncUploadManager::~AsyncUploadManager()
{
    // Reads still in flight write into the ring: they end before it goes.
    if (AsyncReadManager* reads = GetAsyncReadManager())
    {
        for (ReadSlot& slot : m_Slots)
            reads->WaitForRequest(slot.read);
    }
    while (Dequeue(*m_Pending) != nullptr)
    {
    }
    while (Dequeue(*m_Uploads) != nullptr)
    {
    }
    DestroyAtomicQueue(m_Pending);
    DestroyAtomicQueue(m_Uploads);
}

StreamedUploadHandle AsyncUploadManager::Queue(const StreamedTextureUpload& upload)
{
    auto* request = static_cast<AsyncUploadRequest*>(m_RequestPool.Allocate());
    if (request->generation.load() == 0)
        request->generation.store(1);
    request->upload = upload;
    request->reservedSize = 0;
    request->data = nullptr;
    request->cancelled.store(false);
    const StreamedUploadHandle handle{request, request->generation.load()};
    Enqueue(*m_Pending, request);
    m_Queued.fetch_add(1);
    return handle;
}

bool AsyncUploadManager::IsDone(StreamedUploadHandle handle) const
{
    if (handle.request == nullptr)
        return true;
    return static_cast<const AsyncUploadRequest*>(handle.request)->generation.load() != handle.generation;
}

void AsyncUploadManager::Wait(StreamedUploadHandle handle)
{
    GfxDevice* device = IsGfxDevice() ? &GetGfxDevice() : nullptr;
    while (!IsDone(handle))
    {
        if (device == nullptr)
            return;
        Update(*device, kWaitSliceMs, m_LastBufferMB);
    }
}

void AsyncUploadManager::Cancel(StreamedUploadHandle handle)
{
    // Requests are pooled and finished on this thread only: one whose
    // generation still matches is the texture's own.
    if (!IsDone(handle))
        static_cast<AsyncUploadRequest*>(const_cast<void*>(handle.request))->cancelled.store(true);
}

void AsyncUploadManager::Update(GfxDevice& device, float timeSliceMs, int bufferMB)
{
    m_LastBufferMB = bufferMB;
    const uint64_t start = GetPlatformTicks();
    ProcessReadSlots();
    // One upload goes whatever the slice: a slice of 0, or one used up before
    // the first upload, must not hold the uploads (and loads waiting for
    // them) for ever.
    for (bool first = true; first || SecondsSince(start) < timeSliceMs / 1000.0f; first = false)
    {
        AsyncUploadRequest* request = Dequeue(*m_Uploads);
        if (request == nullptr)
            break;
        if (!request->cancelled.load())
            UploadToDevice(device, *request);
        Finish(*request);
    }
    ResizeRing(bufferMB);
    IssueReads();
}

void AsyncUploadManager::Finish(AsyncUploadRequest& request)
{
    ++m_Completed;
    if (m_Ring != nullptr)
        m_Ring->Release(request.reservedSize);
    request.data = nullptr;
    request.generation.fetch_add(1);
    m_RequestPool.Release(&request);
}

void AsyncUploadManager::FailRead(AsyncUploadRequest& request)
{
    PrintConsole("async texture load: failed to load %s from %s\n", request.upload.name.c_str(),
                 request.upload.path.c_str());
    Finish(request);
}

void AsyncUploadManager::ProcessReadSlots()
{
    for (int visited = 0; visited < kReadSlots; ++visited)
    {
        ReadSlot& slot = m_Slots[m_ReadCursor];
        const AsyncReadState state = slot.read.GetState();
        if (state == kAsyncReadQueued || state == kAsyncReadNotSubmitted)
            break;
        // Ring space is given back in the order it was taken: a failed read
        // waits until the reads before it have been uploaded and released.
        if (state == kAsyncReadFailed && !m_Uploads->IsEmpty())
            break;
        AsyncUploadRequest& request = *slot.request;
        slot.request = nullptr;
        slot.read.state.store(kAsyncReadNotSubmitted);
        if (state == kAsyncReadDone)
            Enqueue(*m_Uploads, &request);
        else
            FailRead(request);
        m_ReadCursor = (m_ReadCursor + 1) % kReadSlots;
    }
}

AsyncUploadRequest* AsyncUploadManager::TakePending()
{
    AsyncUploadRequest* request = m_Held != nullptr ? m_Held : Dequeue(*m_Pending);
    m_Held = nullptr;
    return request;
}

void AsyncUploadManager::IssueReads()
{
    if (m_Ring == nullptr)
        return;
    while (AsyncUploadRequest* request = TakePending())
    {
        if (!Issue(*request))
        {
            m_Held = request;
            return;
        }
    }
}

bool AsyncUploadManager::Issue(AsyncUploadRequest& request)
{
    ReadSlot& slot = m_Slots[m_IssueCursor];
    if (slot.read.GetState() != kAsyncReadNotSubmitted)
        return false;
    if (request.cancelled.load())
    {
        // Nothing left to fill: finished without a read.
        ++m_Scheduled;
        Finish(request);
        return true;
    }
    AsyncReadManager* reads = GetAsyncReadManager();
    if (reads == nullptr || !FitsInFile(request.upload))
    {
        // Counted as scheduled so the counts still meet when it finishes.
        ++m_Scheduled;
        FailRead(request);
        return true;
    }
    const uint64_t reserved = ReservedSize(request.upload);
    if (reserved >= m_RingSize)
        m_LargestRequest = std::max(m_LargestRequest, reserved);
    uint8_t* data = m_Ring->Allocate(reserved);
    if (data == nullptr)
        return false;
    request.reservedSize = reserved;
    request.data = data;
    slot.request = &request;
    slot.read.kind = kAsyncReadKindRead;
    slot.read.path = request.upload.path;
    slot.read.offset = request.upload.offset;
    slot.read.size = request.upload.DataSize();
    slot.read.buffer = data;
    reads->Request(slot.read);
    ++m_Scheduled;
    m_IssueCursor = (m_IssueCursor + 1) % kReadSlots;
    return true;
}

void AsyncUploadManager::ResizeRing(int bufferMB)
{
    if (m_Scheduled != m_Completed)
        return;
    int32_t scheduled = m_Scheduled;
    if (m_Queued.compare_exchange_strong(scheduled, 0))
    {
        m_Ring.reset();
        m_RingSize = 0;
        m_LargestRequest = 0;
        m_Scheduled = 0;
        m_Completed = 0;
        return;
    }
    // The setting is a stored field: a ring beyond what a device can spare
    // would end the process, while requests above it still grow the ring.
    const uint64_t settingMB = static_cast<uint64_t>(std::clamp(bufferMB, 0, kMaxBufferMB));
    m_LargestRequest = std::max(m_LargestRequest, settingMB * kBytesPerMB);
    // Without a setting the ring starts at one byte: the first request that
    // cannot fit records its size, and the next idle update grows the ring.
    if (m_Ring != nullptr && m_RingSize >= m_LargestRequest)
        return;
    m_Ring.reset();
    m_RingSize = std::bit_ceil(m_LargestRequest);
    m_Ring = std::make_unique<UploadRingBuffer>(m_RingSize);
    m_LargestRingSize = std::max(m_LargestRingSize, m_RingSize);
}

void CreateAsyncUploadManager()
{
    if (g_Manager != nullptr)
        return;
    g_Manager = new AsyncUploadManager();
    SetStreamedTextureUploader(g_Manager);
}

void DestroyAsyncUploadManager()
{
    if (g_Manager == nullptr)
        return;
    SetStreamedTextureUploader(nullptr);
    delete g_Manager;
    g_Manager = nullptr;
}

AsyncUploadManager* GetAsyncUploadManager()
{
    return g_Manager;
}
