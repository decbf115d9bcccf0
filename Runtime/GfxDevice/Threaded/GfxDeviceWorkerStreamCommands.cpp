#include "Runtime/GfxDevice/Threaded/GfxCommandIds.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandRecord.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevice/Threaded/GfxStreamHandOver.h"
#include "Runtime/Threads/Thread.h"

#include <pthread.h>

bool GfxDeviceWorker::DispatchStreamCommand(uint32_t id, GfxCommandIn& command)
{
    switch (id)
    {
    case kGfxCmdSwitchInputStream:
        if (BlockingRingStream* stream = command.Group().TakeRef<BlockingRingStream>())
            m_Input = stream;
        return true;
    case kGfxCmdReturnToMainStream:
    {
        const uint32_t stream = command.Group().Take<uint32_t>();
        // The writer waits on the lists for a render thread of its own; a
        // worker run on the main thread is its writer's own caller.
        if (!pthread_equal(GetCurrentThreadID(), GetMainThreadID()))
            FinishPendingGfxStream(stream);
        m_Input = m_MainStream;
        return true;
    }
    default:
        return false;
    }
}
