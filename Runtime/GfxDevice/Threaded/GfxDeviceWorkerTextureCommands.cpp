/*
 * Replays recorded texture commands on the real device. Each case reads its fixed-size fields from
 * the command's group; the uploads then fetch the pixel bytes, whose length is one of those
 * fields. Uploads leave the switch by break to reach the shared release of m_Scratch, while the
 * parameter command, which has no data block, returns directly.
 */
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandIds.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandRecord.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"

bool GfxDeviceWorker::DispatchTextureCommand(uint32_t id, GfxCommandIn& command)
{
    GfxDevice& device = *m_RealDevice;
    switch (id)
    {
    case kGfxCmdSetTextureParams:
    {
        // Each Take reads the next field, so order and types must match what the writer put.
        // Swapping two fields of equal size, such as filter and wrap, would go unnoticed and
        // exchange their values.
        GfxGroupReader group = command.Group();
        const TextureID texture = group.Take<int32_t>();
        const int dimension = group.Take<int32_t>();
        const int filter = group.Take<int32_t>();
        const int wrap = group.Take<int32_t>();
        const int anisotropy = group.Take<int32_t>();
        const float mipBias = group.Take<float>();
        // The flag travels as a 32-bit word; every non-zero value counts as true.
        const bool hasMipMap = group.Take<uint32_t>() != 0;
        const int colorSpace = group.Take<int32_t>();
        const int shadowCompare = group.Take<int32_t>();
        device.SetTextureParams(texture, dimension, filter, wrap, anisotropy, mipBias, hasMipMap, colorSpace,
                                shadowCompare);
        return true;
    }
    case kGfxCmdUploadTextureSubData2D:
    {
        GfxGroupReader group = command.Group();
        const TextureID texture = group.Take<int32_t>();
        const uint32_t length = group.Take<uint32_t>();
        const int mipLevel = group.Take<int32_t>();
        const int x = group.Take<int32_t>();
        const int y = group.Take<int32_t>();
        const int width = group.Take<int32_t>();
        const int height = group.Take<int32_t>();
        const int format = group.Take<int32_t>();
        const int colorSpace = group.Take<int32_t>();
        // The length has to come out of the group first, since it says how many bytes to fetch.
        // This command carries no flags word, so the second argument is a constant here.
        const void* data = command.Data(length, false);
        device.UploadTextureSubData2D(texture, data, length, mipLevel, x, y, width, height, format,
                                      colorSpace);
        break;
    }
    case kGfxCmdUploadTextureCube:
    {
        GfxGroupReader group = command.Group();
        const TextureID texture = group.Take<int32_t>();
        const uint32_t length = group.Take<uint32_t>();
        const uint32_t faceLength = group.Take<uint32_t>();
        const int size = group.Take<int32_t>();
        const int format = group.Take<int32_t>();
        const int mipCount = group.Take<int32_t>();
        const uint32_t flags = group.Take<uint32_t>();
        const int colorSpace = group.Take<int32_t>();
        // Only bit 0 of the flags matters for fetching: 5 gives true, 4 gives false. The device
        // still receives the whole word.
        const void* data = command.Data(length, (flags & 1) != 0);
        device.UploadTextureCube(texture, data, length, faceLength, size, format, mipCount, flags,
                                 colorSpace);
        break;
    }
    case kGfxCmdUploadTexture3D:
    {
        GfxGroupReader group = command.Group();
        const TextureID texture = group.Take<int32_t>();
        const uint32_t length = group.Take<uint32_t>();
        const int width = group.Take<int32_t>();
        const int height = group.Take<int32_t>();
        const int depth = group.Take<int32_t>();
        const int format = group.Take<int32_t>();
        const int mipCount = group.Take<int32_t>();
        const uint32_t flags = group.Take<uint32_t>();
        const void* data = command.Data(length, (flags & 1) != 0);
        device.UploadTexture3D(texture, data, length, width, height, depth, format, mipCount, flags);
        break;
    }
    default:
        // Nothing has been taken from the command at this point, and m_Scratch is left as it was.
        return false;
    }
    // A large upload must not keep its memory for the rest of the run.
    std::vector<uint8_t>().swap(m_Scratch);
    return true;
}
