/*
 * Lets the kit be driven without a real host. A ReadSystem turns a description into bytes, reads
 * them back through ByteStream and lends the resulting objects to a PixelManager, which builds a
 * PixelSystem over plain pixel memory. Solving work goes through PoolThreadGroup, while textures,
 * updaters and system hooks report their thread to one shared HostThreads, so a test can tell
 * which side did what. HostThreads and the ReadSystem holders are only referred to, so they have
 * to outlive the manager.
 */
#pragma once

// Doubles for the kit's host side: a stream over bytes, an allocator that
// tracks live and peak bytes, output textures over a pixel buffer that record
// the threads they are used on, a thread group of real threads, and a
// system's albedo as a host renders it.

#include "platform/gikit/GeoStream.h"
#include "platform/gikit/GpuTexture.h"
#include "platform/gikit/KitBuffers.h"
#include "platform/gikit/KitMemory.h"
#include "platform/gikit/KitObjects.h"
#include "platform/gikit/ThreadGroup.h"
#include "platform/gikit/UpdateManager.h"
#include "tests/support/GIChunkWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace gitest
{
class ByteStream final : public gikit::IGeoStream
{
public:
    explicit ByteStream(Bytes bytes) : m_Bytes(std::move(bytes)) {}

    uint32_t Write(const void*, size_t, size_t) override { return 0; }
    // Delivers what is left when a request runs past the end, then marks the stream failed for
    // good. With 10 bytes left, a request for 3 elements of 4 bytes copies 10, moves the position
    // by 10 and returns 2, the whole elements only.
    uint32_t Read(void* buffer, size_t elementSize, size_t count) override
    {
        uint64_t wanted = uint64_t(elementSize) * count;
        // A zero element size or count ends here, which also keeps the division below from
        // dividing by zero.
        if (wanted == 0)
            return 0;
        // SetPosition takes any offset, so a position beyond the end counts as nothing left; a
        // plain subtraction would wrap round to a huge number.
        uint64_t left = m_Position < m_Bytes.size() ? m_Bytes.size() - m_Position : 0;
        uint64_t delivered = std::min(wanted, left);
        std::memcpy(buffer, m_Bytes.data() + m_Position, delivered);
        m_Position += delivered;
        if (delivered < wanted)
        {
            m_Ok = false;
            return uint32_t(delivered / elementSize);
        }
        return uint32_t(count);
    }
    uint64_t GetPosition() const override { return m_Position; }
    bool SetPosition(uint64_t position) override
    {
        m_Position = position;
        return true;
    }
    bool IsAtEnd() const override { return false; }
    bool IsOk() const override { return m_Ok; }

private:
    Bytes m_Bytes;
    uint64_t m_Position = 0;
    bool m_Ok = true;
};

// Installed for its lifetime; counts the kit's live and peak bytes.
class TrackingAllocator final : public gikit::IAllocator
{
public:
    TrackingAllocator() { gikit::SetAllocator(this); }
    ~TrackingAllocator() override { gikit::SetAllocator(nullptr); }

    void* Allocate(size_t size, size_t alignment, const char* file, int line, const char* label) override
    {
        void* memory = m_Heap.Allocate(size, alignment, file, line, label);
        std::lock_guard lock(m_Mutex);
        if (memory)
        {
            m_Sizes[memory] = size;
            m_Live += size;
            m_Peak = std::max(m_Peak, m_Live);
        }
        return memory;
    }
    void Free(void* pointer, const char* file, int line, const char* label) override
    {
        {
            // The entry goes before the memory does. Once the heap has the block back, another
            // thread may be given the same address, and erasing afterwards would drop that
            // thread's entry.
            std::lock_guard lock(m_Mutex);
            // An unrecorded pointer gets a fresh entry of size 0 here, so it leaves the count
            // unchanged.
            m_Live -= m_Sizes[pointer];
            m_Sizes.erase(pointer);
        }
        m_Heap.Free(pointer, file, line, label);
    }

    size_t Live()
    {
        std::lock_guard lock(m_Mutex);
        return m_Live;
    }
    size_t Peak()
    {
        std::lock_guard lock(m_Mutex);
        return m_Peak;
    }

private:
    gikit::PlainHeapAllocator m_Heap;
    std::mutex m_Mutex;
    std::map<void*, size_t> m_Sizes;
    size_t m_Live = 0;
    size_t m_Peak = 0;
};

// The threads that touched the host's output memory, hooks included.
struct HostThreads
{
    std::mutex mutex;
    std::set<std::thread::id> ids;
    int releases = 0;
    void Note()
    {
        std::lock_guard lock(mutex);
        ids.insert(std::this_thread::get_id());
    }
};

// A view of pixel memory owned elsewhere: Release deletes the updater and leaves the pixels alone.
// Of its calls only GetWritePointer notes the thread, as that is the one that gives access to host
// memory.
class PixelUpdater final : public gikit::IGpuTextureUpdater
{
public:
    PixelUpdater(uint8_t* pixels, uint32_t pitch, HostThreads& threads)
        : m_Pixels(pixels), m_Pitch(pitch), m_Threads(threads)
    {
    }
    void Release() override { delete this; }
    void* GetWritePointer() override
    {
        m_Threads.Note();
        return m_Pixels;
    }
    uint32_t GetRowPitch() override { return m_Pitch; }
    int GetFirstLevel() override { return 0; }
    int GetLevelCount() override { return 1; }
    void BeginWrite() override {}
    void EndWrite() override {}
    void DataChanged() override {}
    void Invalidate() override {}
    bool MatchesRequest(uint32_t request) override { return request == gikit::OutputRequest(0); }

private:
    uint8_t* m_Pixels;
    uint32_t m_Pitch;
    HostThreads& m_Threads;
};

class PixelTexture final : public gikit::IGpuTexture
{
public:
    PixelTexture(PixelUpdater* updater, HostThreads& threads) : m_Updater(updater), m_Threads(threads) {}
    void Release() override
    {
        // Note takes and drops the mutex itself, so it has to finish before the lock below; one
        // thread cannot lock a std::mutex twice.
        m_Threads.Note();
        {
            std::lock_guard lock(m_Threads.mutex);
            ++m_Threads.releases;
        }
        m_Updater->Release();
        delete this;
    }
    gikit::IGpuTextureUpdater* GetUpdater() override { return m_Updater; }

private:
    PixelUpdater* m_Updater;
    HostThreads& m_Threads;
};

// A system writing its irradiance output into a pixel buffer of its own
// (RGBA8, one row of padding bytes beyond the texels so row pitch shows).
class PixelSystem final : public gikit::CpuSystem
{
public:
    // A width of 3 gives a pitch of 3 x 4 + 8 = 20 bytes. The buffer starts as 0xEE throughout, so
    // an unwritten texel reads 0xEEEEEEEE and a stray write into the padding shows. m_Pitch must
    // stay declared ahead of m_Pixels, whose size is computed from it.
    PixelSystem(const gikit::SystemDesc& desc, HostThreads& threads)
        : CpuSystem(desc), m_Threads(threads), m_Pitch(uint32_t(GetOutputWidth()) * 4 + 8),
          m_Pixels(size_t(m_Pitch) * GetOutputHeight(), 0xEE)
    {
    }

    // The texel at (x, y), as stored.
    uint32_t Texel(int x, int y) const
    {
        uint32_t texel;
        std::memcpy(&texel, m_Pixels.data() + size_t(y) * m_Pitch + size_t(x) * 4, 4);
        return texel;
    }
    const std::vector<uint8_t>& Pixels() const { return m_Pixels; }
    // Hook counts in plain ints: they rely on the hooks and the reading test sharing one thread,
    // which HostThreads lets a test check.
    int updates = 0;
    int afterUpdates = 0;

protected:
    gikit::IGpuTexture* CreateOutputTexture(int outputIndex, uint32_t request) override
    {
        if (outputIndex != 0 || request != gikit::OutputRequest(0))
            return nullptr;
        // The updater points straight into m_Pixels, which keeps its size after construction, so
        // the pointer holds while the system lives.
        return new PixelTexture(new PixelUpdater(m_Pixels.data(), m_Pitch, m_Threads), m_Threads);
    }
    void MarkOutputUpdated(int) override
    {
        m_Threads.Note();
        ++updates;
    }
    void AfterUpdate() override
    {
        m_Threads.Note();
        ++afterUpdates;
    }

private:
    HostThreads& m_Threads;
    uint32_t m_Pitch;
    std::vector<uint8_t> m_Pixels;
};

// Makes each allocated system a PixelSystem, which is what lets the tests static_cast the result
// of AllocateSystem.
class PixelManager final : public gikit::MultithreadCpuUpdateManager
{
public:
    PixelManager(const gikit::UpdateManagerProperties& properties, HostThreads& threads)
        : MultithreadCpuUpdateManager(properties), m_Threads(threads)
    {
    }

protected:
    gikit::CpuSystem* CreateSystem(const gikit::SystemDesc& desc) override
    {
        return gikit::NewObject<PixelSystem>("PixelSystem", desc, m_Threads);
    }

private:
    HostThreads& m_Threads;
};

// Real pool threads woken per Execute; records what the manager asked of it.
class PoolThreadGroup final : public gikit::IThreadGroup
{
public:
    explicit PoolThreadGroup(int threads, std::atomic<int>* released = nullptr)
        : m_Count(threads), m_Released(released)
    {
    }

    void Release() override
    {
        if (m_Released)
            ++*m_Released;
        Stop();
        delete this;
    }
    // Stopping first makes a repeated Start replace the threads instead of adding to them.
    void Start() override
    {
        Stop();
        ++starts;
        uint64_t round;
        {
            std::lock_guard lock(m_Mutex);
            m_Quit = false;
            // The round is taken here and handed to the threads instead of being read by them. If
            // Execute moves the round from 0 to 1 before a slow thread first waits, that thread
            // still holds 0, sees the difference and serves its record. Had it read 1 itself, it
            // would sleep on and Execute would not finish.
            round = m_Round;
        }
        for (int index = 0; index < m_Count; ++index)
            m_Threads.emplace_back([this, index, round] { Serve(index, round); });
    }
    // Must come between Executes: a thread that sees m_Quit leaves without lowering m_Pending, and
    // a waiting Execute would not return. The lock is dropped before joining because the threads
    // need it to see the flag.
    void Stop() override
    {
        {
            std::lock_guard lock(m_Mutex);
            m_Quit = true;
        }
        m_Wake.notify_all();
        for (std::thread& thread : m_Threads)
            thread.join();
        m_Threads.clear();
    }
    int GetNumThreads() override { return m_Count; }
    // Blocks until each pool thread has served its own record, so records needs one entry per
    // thread and has to last for this call. The threads must have been started, or nothing lowers
    // m_Pending.
    void Execute(const gikit::TaskRecord* records, const char*) override
    {
        std::unique_lock lock(m_Mutex);
        ++executes;
        m_Records = records;
        m_Pending = m_Count;
        // A counter rather than a flag, so a thread that is done with its record cannot take it
        // again while the others still work.
        ++m_Round;
        m_Wake.notify_all();
        m_Finished.wait(lock, [&] { return m_Pending == 0; });
        m_Records = nullptr;
    }

    std::atomic<int> starts{0};
    std::atomic<int> executes{0};
    std::mutex poolMutex;
    std::set<std::thread::id> poolIds;

private:
    // Body of one pool thread; seen is the last round it has served. It notes its id before the
    // first wait, so once an Execute has completed, poolIds holds every thread of the group.
    void Serve(int index, uint64_t seen)
    {
        {
            std::lock_guard lock(poolMutex);
            poolIds.insert(std::this_thread::get_id());
        }
        std::unique_lock lock(m_Mutex);
        for (;;)
        {
            m_Wake.wait(lock, [&] { return m_Quit || m_Round != seen; });
            if (m_Quit)
                return;
            seen = m_Round;
            // Copied under the lock, because Execute clears m_Records when the round is over.
            gikit::TaskRecord record = m_Records[index];
            lock.unlock();
            // The lock is off here so the threads work side by side. The stop object is asked only
            // after a unit call that returned true, so each thread makes at least one such call
            // per round.
            while (gikit::ExecuteTaskUnit(record.processor, record.threadIndex) &&
                   !(record.stop && record.stop->ShouldStop()))
            {
            }
            lock.lock();
            if (--m_Pending == 0)
                m_Finished.notify_all();
        }
    }

    int m_Count;
    std::atomic<int>* m_Released;
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Finished;
    std::vector<std::thread> m_Threads;
    const gikit::TaskRecord* m_Records = nullptr;
    int m_Pending = 0;
    uint64_t m_Round = 0;
    bool m_Quit = false;
};

// The read kit objects of one system description, released with the holder.
struct ReadSystem
{
    explicit ReadSystem(const SystemDescription& description)
    {
        ByteStream iws(InputWorkspaceChunk(description).Write());
        ByteStream rsc(SystemCoreChunk(description).Write());
        ByteStream caw(MaterialDataChunk(description).Write());
        workspace = gikit::ReadInputWorkspace(iws, gikit::kAllSections);
        core = gikit::ReadRadSystemCore(rsc, 4);
        materialData = gikit::ReadClusterAlbedoWorkspaceMaterialData(caw, 1);
    }
    ~ReadSystem()
    {
        gikit::ReleaseObject(workspace);
        gikit::ReleaseObject(core);
        gikit::ReleaseObject(materialData);
    }
    gikit::SystemDesc Desc() const { return {workspace, core, materialData}; }

    gikit::InputWorkspace* workspace = nullptr;
    gikit::RadSystemCore* core = nullptr;
    gikit::ClusterAlbedoWorkspaceMaterialData* materialData = nullptr;
};

inline gikit::GeoGuid GuidOf(const Id& id)
{
    return gikit::GeoGuid::FromBytes(id.data());
}

// Gives every texel of the system's albedo texture the colour (bytes of
// colour x 255, as a host renders it) and black emission; the kit copies the
// buffers when the command is issued, so they live here only.
inline void SetUniformAlbedo(gikit::MultithreadCpuUpdateManager& manager, const ReadSystem& objects, float r,
                             float g, float b)
{
    const gikit::ClusterAlbedoWorkspaceMaterialData* md = objects.materialData;
    int width = 0, height = 0;
    // The assertions return from this function only, so a failed step is reported while the caller
    // carries on.
    ASSERT_TRUE(gikit::GetTextureSize(objects.core, 1, width, height));
    std::vector<uint8_t> workspaceMemory(size_t(gikit::CalcDynamicMaterialWorkspaceSize(md)));
    std::vector<uint8_t> albedoMemory(size_t(gikit::CalcAlbedoBufferSize(objects.workspace)));
    std::vector<uint8_t> emissiveMemory(size_t(gikit::CalcEmissiveBufferSize(objects.workspace)));
    auto* workspace = gikit::CreateDynamicMaterialWorkspace(md, workspaceMemory.data());
    auto* albedo = gikit::CreateAlbedoBuffer(objects.workspace, albedoMemory.data());
    auto* emissive = gikit::CreateEmissiveBuffer(objects.workspace, emissiveMemory.data());
    // Rounds to the nearest byte: 0.5 becomes 127.5 and then 128, 0.8 becomes 204. Channels have
    // to lie in 0 to 1, as a larger value would not fit the byte.
    const auto byte = [](float value) { return uint8_t(std::lround(value * 255)); };
    std::vector<uint8_t> albedoTexture;
    for (int texel = 0; texel < width * height; ++texel)
        albedoTexture.insert(albedoTexture.end(), {byte(r), byte(g), byte(b), 255});
    const std::vector<uint8_t> emissionTexture(albedoTexture.size(), 0);
    ASSERT_EQ(gikit::InitialiseAlbedoBufferFromTexture(
                  workspace, md, {albedoTexture.data(), width, height, width * 4}, 1, albedo),
              1);
    ASSERT_EQ(gikit::InitialiseEmissiveBufferFromTexture(
                  workspace, md, {emissionTexture.data(), width, height, width * 4}, 97.0f, 1, emissive),
              1);
    gikit::SystemAlbedoData data;
    data.albedo = albedo;
    data.emissive = emissive;
    manager.SetSystemAlbedo(objects.core->Id(), data);
}

// A uniform cube of the colour.
inline std::vector<float> UniformCube(int resolution, float r, float g, float b)
{
    // Six faces of resolution x resolution texels with four floats each; resolution 2 gives 24
    // texels and 96 floats.
    std::vector<float> texels;
    for (int i = 0; i < resolution * resolution * 6; ++i)
        texels.insert(texels.end(), {r, g, b, 1.0f});
    return texels;
}
} // namespace gitest
