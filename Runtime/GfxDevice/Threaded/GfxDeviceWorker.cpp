#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxThreadableDevice.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandRecord.h"
#include "Runtime/Jobs/BlockingRingStream.h"
#include "Runtime/Logging/LogAssert.h"

#include <cstdio>
#include <cstdlib>

namespace
{
// The id of the command executed last, for reports of a broken stream.
std::atomic<uint32_t> g_LastCommand{0};
} // namespace

GfxDeviceWorker::GfxDeviceWorker(BlockingRingStream* mainStream)
    : m_MainStream(mainStream), m_Input(mainStream)
{
}

GfxDeviceWorker::~GfxDeviceWorker()
{
    if (m_Thread != nullptr)
    {
        m_Thread->WaitForExit(true);
        m_Thread.reset();
    }
    if (m_RealDevice == nullptr)
        return;
    // The render thread gave the device up before it returned.
    m_RealDevice->AcquireThreadOwnership();
    SetRealGfxDeviceThreadOwnership();
    m_RealDevice = nullptr;
    DestroyRealGfxDevice();
}

GfxDevice* GfxDeviceWorker::Start(int32_t renderer, bool runOnThread, bool passThroughFlag)
{
    m_RealDevice = CreateRealGfxDevice(renderer, passThroughFlag);
    if (m_RealDevice == nullptr)
        return nullptr;
    SetRealGfxDevice(m_RealDevice);
    if (runOnThread && m_MainStream != nullptr)
    {
        m_Thread = std::make_unique<Thread>();
        m_Thread->SetName(kThreadName);
        m_RealDevice->ReleaseThreadOwnership();
        m_Thread->Run(&GfxDeviceWorker::ThreadEntry, this, 0, GetThreadProcessor());
        m_Thread->SetPriority(GetThreadPriority());
    }
    return m_RealDevice;
}

int32_t GfxDeviceWorker::ThreadEntry(void* userData)
{
    GfxDeviceWorker& worker = *static_cast<GfxDeviceWorker*>(userData);
    worker.m_RealDevice->AcquireThreadOwnership();
    SetRealGfxDeviceThreadOwnership();
    if (GfxThreadableDevice* threadable = worker.m_RealDevice->AsThreadable())
        threadable->BeginRecordingThreadable(true);
    worker.Run();
    // A context current here could not be made current on the destroying
    // thread: give it up before the thread ends.
    worker.m_RealDevice->ReleaseThreadOwnership();
    return 0;
}

void GfxDeviceWorker::Run()
{
    while (!m_Quit)
    {
        // A reader keeps nothing but its stream: one per switch of input.
        BlockingRingStream* input = m_Input;
        GfxCommandReader reader(*input);
        while (!m_Quit && m_Input == input)
            ExecuteCommand(reader);
    }
}

void GfxDeviceWorker::ReportUnhandledCommand(uint32_t command, uint32_t lastCommand)
{
    char message[96];
    snprintf(message, sizeof(message), "Gfx command not handled: %d (Last command: %d)", int(command),
             int(lastCommand));
    ReportLogMessage(message, 0, "", 0, kLogModeError);
}

void GfxDeviceWorker::ExecuteCommand(GfxCommandReader& reader)
{
    GfxCommandIn command(reader, m_Scratch);
    const GfxCommandSpec* spec = command.Begin();
    const uint32_t id = command.Id();
    if (spec == nullptr || !Dispatch(id, command))
    {
        ReportUnhandledCommand(id, g_LastCommand.load());
        // Nothing says how long the unknown record is: the stream cannot be
        // read any further.
        abort();
    }
    command.Finish();
    // Nobody waits for a command of a display list.
    if (spec->Has(kGfxCommandReplies) && m_PlaybackDepth == 0)
        Reply();
    g_LastCommand.store(id);
}

void GfxDeviceWorker::Reply()
{
    std::atomic_thread_fence(std::memory_order_seq_cst);
    m_Reply.Signal();
}

bool GfxDeviceWorker::Dispatch(uint32_t id, GfxCommandIn& command)
{
    return DispatchStateCommand(id, command) || DispatchFrameCommand(id, command) ||
           DispatchShaderCommand(id, command) || DispatchDisplayListCommand(id, command) ||
           DispatchStreamCommand(id, command) || DispatchSyncCommand(id) ||
           DispatchBufferCommand(id, command) || DispatchDynamicVBOCommand(id, command) ||
           DispatchSurfaceCommand(id, command) || DispatchSettingCommand(id, command) ||
           DispatchTextureCommand(id, command) || DispatchSkinCommand(id, command) ||
           DispatchComputeCommand(id, command);
}
