/*
 * Plays back texture uploads, frame boundaries, presents and the hand-over of the device between
 * threads. State shared with the client is updated after the device call it reports on: the
 * presented frame number, the present signal and m_Owner. Quit only sets a flag and leaves
 * stopping to whoever reads it.
 */
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandIds.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandRecord.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"

#include <string>

bool GfxDeviceWorker::DispatchFrameCommand(uint32_t id, GfxCommandIn& command)
{
    GfxDevice& device = *m_RealDevice;
    switch (id)
    {
    case kGfxCmdUploadTexture2D:
    {
        GfxGroupReader group = command.Group();
        const TextureID texture = group.Take<int32_t>();
        const int dimension = group.Take<int32_t>();
        const uint32_t length = group.Take<uint32_t>();
        const int width = group.Take<int32_t>();
        const int height = group.Take<int32_t>();
        const int format = group.Take<int32_t>();
        const int mipCount = group.Take<int32_t>();
        const uint32_t flags = group.Take<uint32_t>();
        const int usage = group.Take<int32_t>();
        const int colorSpace = group.Take<int32_t>();
        // Bit 0 of the flags sets the second argument of Data: flags 5 gives true, flags 4 gives
        // false. The device still receives the flags whole.
        const void* data = command.Data(length, (flags & 1) != 0);
        device.UploadTexture2D(texture, dimension, data, length, width, height, format, mipCount, flags,
                               usage, colorSpace);
        // A large upload must not keep its memory for the rest of the run.
        std::vector<uint8_t>().swap(m_Scratch);
        return true;
    }
    case kGfxCmdSetTextureName:
    {
        const TextureID texture = command.Group().Take<int32_t>();
        // The copy gives the device a zero-terminated text that lives until the call returns.
        const std::string name(command.String());
        device.SetTextureName(texture, name.c_str());
        return true;
    }
    case kGfxCmdBeginFrame:
        device.BeginFrame();
        return true;
    case kGfxCmdEndFrame:
        device.EndFrame();
        return true;
    case kGfxCmdPresentFrame:
    {
        GfxGroupReader group = command.Group();
        const uint32_t flags = group.Take<uint32_t>();
        const uint32_t frame = group.Take<uint32_t>();
        // Bits 8 to 15 tell that one more int follows and goes to PresentFrameEx; it must be read
        // only then. The low byte is separate and signals only when it is exactly 1: 0x0101 takes
        // the extra int and signals, 0x0100 takes it without a signal.
        if ((flags & 0xFF00) != 0)
            device.PresentFrameEx(command.Group().Take<int32_t>());
        else
            device.PresentFrame();
        // Stored first, so the client the signal wakes sees it. Only the
        // first present after a BeginFrame is waited for.
        m_PresentedFrame.store(frame);
        if ((flags & 0xFF) == 1)
            m_Present.Signal();
        return true;
    }
    case kGfxCmdFinishRendering:
        device.FinishRendering();
        return true;
    case kGfxCmdQuit:
        m_Quit = true;
        return true;
    case kGfxCmdReleaseThreadOwnership:
        // The client gives the device back to this thread.
        device.AcquireThreadOwnership();
        SetRealGfxDeviceThreadOwnership();
        m_Owner.store(true);
        return true;
    case kGfxCmdAcquireThreadOwnership:
        // The command is named from the client's side: when the client acquires the device, this
        // thread lets go of it. m_Owner turns false only after that is done.
        device.ReleaseThreadOwnership();
        m_Owner.store(false);
        return true;
    default:
        return false;
    }
}
