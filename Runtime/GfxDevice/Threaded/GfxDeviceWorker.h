#pragma once

#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Semaphore.h"
#include "Runtime/Threads/Thread.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class BlockingRingStream;
class GfxCommandIn;
class GfxCommandReader;
class GfxDevice;
class ThreadedDisplayList;

// Replays the client's command stream on the real device, on a render
// thread of its own or, for a client without one, not at all (the client
// then calls the real device itself).
class GfxDeviceWorker
{
public:
    static constexpr const char* kThreadName = "OrvexGfxDeviceWorker";

    // `mainStream` is null for a client without a render thread.
    explicit GfxDeviceWorker(BlockingRingStream* mainStream);
    // Asks the render thread to quit, joins it, takes the real device over on
    // the calling thread and destroys it.
    virtual ~GfxDeviceWorker();
    GfxDeviceWorker(const GfxDeviceWorker&) = delete;
    GfxDeviceWorker& operator=(const GfxDeviceWorker&) = delete;

    // Creates and registers the real device and, with `runOnThread`, hands it
    // to a new render thread. Null when no device of the renderer exists.
    GfxDevice* Start(int32_t renderer, bool runOnThread, bool passThroughFlag);

    // Executes commands until the quit command.
    void Run();
    // Reads and executes exactly one command.
    void ExecuteCommand(GfxCommandReader& reader);
    // Executes a display list's commands on this thread, up to its end.
    // Lists called from lists play up to kMaxPlaybackDepth deep.
    void PlayDisplayList(ThreadedDisplayList& list);
    static constexpr int kMaxPlaybackDepth = 4;

    // The client waits here for the answer of a command that replies.
    void WaitForReply() { m_Reply.WaitForSignal(); }
    // Until the worker has presented the frame the client waits for.
    void WaitForPresent() { m_Present.WaitForSignal(); }
    // Until the worker has passed `fence` in the stream.
    void WaitForFence(uint32_t fence);
    // The real device's statistics as of the last synchronisation command.
    void CopyStatsSnapshot(GfxDeviceStats& destination);

    virtual void ReportUnhandledCommand(uint32_t command, uint32_t lastCommand);
    virtual int32_t GetThreadProcessor() const { return -1; }
    virtual ThreadPriority GetThreadPriority() const { return kNormalPriority; }

    const Thread* GetThread() const { return m_Thread.get(); }
    // Memory the worker keeps for chunked blocks between commands.
    size_t GetScratchCapacity() const { return m_Scratch.capacity(); }
    // True while the render thread owns the real device.
    bool IsOwner() const { return m_Owner.load(); }
    uint32_t GetCompletedFences() const { return m_CompletedFences.load(); }
    // The number the client gave the frame presented last.
    uint32_t GetPresentedFrame() const { return m_PresentedFrame.load(); }

private:
    static int32_t ThreadEntry(void* worker);
    // False for a command this worker has no call for.
    bool Dispatch(uint32_t id, GfxCommandIn& command);
    bool DispatchStateCommand(uint32_t id, GfxCommandIn& command);
    bool DispatchFrameCommand(uint32_t id, GfxCommandIn& command);
    bool DispatchShaderCommand(uint32_t id, GfxCommandIn& command);
    bool DispatchDisplayListCommand(uint32_t id, GfxCommandIn& command);
    bool DispatchStreamCommand(uint32_t id, GfxCommandIn& command);
    bool DispatchSkinCommand(uint32_t id, GfxCommandIn& command);
    bool DispatchComputeCommand(uint32_t id, GfxCommandIn& command);
    bool DispatchSyncCommand(uint32_t id);
    bool DispatchBufferCommand(uint32_t id, GfxCommandIn& command);
    bool DispatchSurfaceCommand(uint32_t id, GfxCommandIn& command);
    bool DispatchSettingCommand(uint32_t id, GfxCommandIn& command);
    bool DispatchTextureCommand(uint32_t id, GfxCommandIn& command);
    bool DispatchDynamicVBOCommand(uint32_t id, GfxCommandIn& command);
    void CommitDynamicBlock(GfxCommandIn& command);
    void DrawDynamicBlock(GfxCommandIn& command);
    void Reply();

    BlockingRingStream* m_MainStream;
    // What Run reads from: the main stream, or one handed over in its place.
    BlockingRingStream* m_Input;
    GfxDevice* m_RealDevice = nullptr;
    std::unique_ptr<Thread> m_Thread;
    Semaphore m_Reply;
    Semaphore m_Present;
    Semaphore m_Fence;
    Mutex m_StatsMutex;
    GfxDeviceStats m_StatsSnapshot;
    std::atomic<uint32_t> m_CompletedFences{0};
    std::atomic<uint32_t> m_PresentedFrame{0};
    // The reader's stall seconds when the frame's statistics started.
    double m_ReaderStallAtFrameStart = 0.0;
    std::vector<uint8_t> m_Scratch;
    std::atomic<bool> m_Owner{true};
    bool m_Quit = false;
    // Lists being played, and whether the innermost just reached its end.
    int m_PlaybackDepth = 0;
    bool m_ListEnded = false;
    // The real blocks of this frame, by the number the client's buffer gave.
    std::unordered_map<uint32_t, DynamicVBOChunkHandle> m_DynamicBlocks;
};
