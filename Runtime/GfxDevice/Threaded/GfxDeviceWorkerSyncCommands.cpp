/*
 * Runs the render thread's fence and statistics commands against the real device.
 * DispatchSyncCommand returns false for an id it has no case for. A fence command raises
 * m_CompletedFences and signals m_Fence, which releases a thread blocked in WaitForFence.
 * Statistics cross threads through m_StatsSnapshot: kGfxCmdSyncFrameStats fills it and
 * CopyStatsSnapshot reads it, both under m_StatsMutex.
 */
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandIds.h"
#include "Runtime/GfxDevice/Threaded/GfxCounterDistance.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"
#include "Runtime/Jobs/BlockingRingStream.h"

void GfxDeviceWorker::WaitForFence(uint32_t fence)
{
    // One signal per completed fence: a wake for an earlier fence only
    // costs another look at the counter.
    while (CounterDistance(fence, m_CompletedFences.load()) > 0)
        m_Fence.WaitForSignal();
}

void GfxDeviceWorker::CopyStatsSnapshot(GfxDeviceStats& destination)
{
    Mutex::AutoLock lock(m_StatsMutex);
    destination = m_StatsSnapshot;
}

bool GfxDeviceWorker::DispatchSyncCommand(uint32_t id)
{
    GfxDevice& device = *m_RealDevice;
    switch (id)
    {
    case kGfxCmdInsertCPUFence:
        // The count must rise before the signal: a waiter woken first would see the old value and
        // sleep again.
        m_CompletedFences.fetch_add(1);
        m_Fence.Signal();
        return true;
    case kGfxCmdResetFrameStats:
        device.ResetFrameStats();
        return true;
    case kGfxCmdBeginFrameStats:
        device.BeginFrameStats();
        if (m_MainStream != nullptr)
            m_ReaderStallAtFrameStart = m_MainStream->GetReaderStallTime();
        return true;
    case kGfxCmdEndFrameStats:
        device.EndFrameStats();
        // Time spent waiting for the client's commands is not rendering.
        if (m_MainStream != nullptr)
        {
            // Only this frame's share of the running stall time comes off: 2.0 at the start and
            // 2.5 now removes 0.5.
            device.GetFrameStats().frameSeconds -=
                static_cast<float>(m_MainStream->GetReaderStallTime() - m_ReaderStallAtFrameStart);
        }
        return true;
    case kGfxCmdSaveStats:
        device.SaveStats();
        return true;
    case kGfxCmdRestoreStats:
        device.RestoreStats();
        return true;
    case kGfxCmdSyncFrameStats:
    {
        Mutex::AutoLock lock(m_StatsMutex);
        m_StatsSnapshot = device.GetFrameStats();
        return true;
    }
    default:
        return false;
    }
}
