#include "Runtime/GfxDevice/Threaded/GfxCommandIds.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandRecord.h"
#include "Runtime/GfxDevice/Threaded/GfxCounterDistance.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"
#include "Runtime/Jobs/BlockingRingStream.h"
#include "Runtime/Logging/LogAssert.h"

// Fences and statistics: what the main thread learns of the render thread's
// progress besides the replies of synchronous commands.

uint32_t GfxDeviceClient::InsertCPUFence()
{
    if (!m_Threaded)
        return 0;
    // A fence in a display list would count once for every playback.
    WriteBareOnMainStream(kGfxCmdInsertCPUFence);
    return ++m_LastFence;
}

uint32_t GfxDeviceClient::GetNextCPUFence()
{
    return m_Threaded ? m_LastFence + 1 : 0;
}

void GfxDeviceClient::WaitOnCPUFence(uint32_t fence)
{
    if (!m_Threaded)
        return;
    // A fence not yet inserted would never complete.
    if (CounterDistance(fence, m_LastFence) > 0)
    {
        ReportLogMessage("CPU fence is invalid or very old!", 0, "", 0, kLogModeError);
        return;
    }
    m_Worker->WaitForFence(fence);
}

void GfxDeviceClient::ResetFrameStats()
{
    GfxDevice::ResetFrameStats();
    if (m_Record)
        return WriteBare(kGfxCmdResetFrameStats);
    Forward([](GfxDevice& device) { device.ResetFrameStats(); });
}

void GfxDeviceClient::BeginFrameStats()
{
    GfxDevice::BeginFrameStats();
    if (!m_Record)
        return Forward([](GfxDevice& device) { device.BeginFrameStats(); });
    if (m_MainStream != nullptr)
        m_WriterStallAtFrameStart = m_MainStream->GetWriterStallTime();
    WriteBare(kGfxCmdBeginFrameStats);
}

void GfxDeviceClient::EndFrameStats()
{
    GfxDevice::EndFrameStats();
    if (!m_Record)
        return Forward([](GfxDevice& device) { device.EndFrameStats(); });
    // Waiting for room in a full ring is the render thread's time.
    if (m_MainStream != nullptr)
    {
        m_Stats.frameSeconds -=
            static_cast<float>(m_MainStream->GetWriterStallTime() - m_WriterStallAtFrameStart);
    }
    WriteBare(kGfxCmdEndFrameStats);
}

void GfxDeviceClient::SaveStats()
{
    GfxDevice::SaveStats();
    if (m_Record)
        return WriteBare(kGfxCmdSaveStats);
    Forward([](GfxDevice& device) { device.SaveStats(); });
}

void GfxDeviceClient::RestoreStats()
{
    GfxDevice::RestoreStats();
    if (m_Record)
        return WriteBare(kGfxCmdRestoreStats);
    Forward([](GfxDevice& device) { device.RestoreStats(); });
}

void GfxDeviceClient::SyncFrameStats()
{
    if (m_RealDevice == nullptr)
        return;
    GfxDeviceStats real;
    if (m_Threaded)
    {
        // The snapshot the worker took at the previous synchronisation; this
        // one asks for the next without waiting for it.
        m_Worker->CopyStatsSnapshot(real);
        WriteBare(kGfxCmdSyncFrameStats);
    }
    else
    {
        real = m_RealDevice->GetFrameStats();
    }
    // The main thread's own timing stays the client's.
    m_Stats.counters = real.counters;
    m_RenderThreadFrameSeconds = real.frameSeconds;
}
