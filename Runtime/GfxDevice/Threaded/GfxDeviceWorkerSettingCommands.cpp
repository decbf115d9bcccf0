/*
 * Plays back single device settings, texture bindings and draws without vertex buffers. Most cases
 * take one value and pass it straight to the device call of the same name; the helpers fix how
 * that value is read. A command with an unknown id is left unread and false is returned.
 */
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandIds.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandRecord.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"

#include <vector>

namespace
{
// Reads a single value of type T. T must match the type the command was written with, since a
// wrong size would shift the reads after it.
template <typename T>
T TakeOne(GfxCommandIn& command)
{
    return command.Group().Take<T>();
}

// Flags travel as a full uint32_t, and any nonzero value counts as true.
bool TakeFlag(GfxCommandIn& command)
{
    return TakeOne<uint32_t>(command) != 0;
}
} // namespace

bool GfxDeviceWorker::DispatchSettingCommand(uint32_t id, GfxCommandIn& command)
{
    GfxDevice& device = *m_RealDevice;
    switch (id)
    {
    case kGfxCmdSetDeviceSetting:
        device.SetDeviceSetting(TakeOne<int32_t>(command));
        return true;
    case kGfxCmdSetUserBackfaceMode:
        device.SetUserBackfaceMode(TakeFlag(command));
        return true;
    case kGfxCmdSetForceCullMode:
        device.SetForceCullMode(TakeOne<int32_t>(command));
        return true;
    case kGfxCmdSetInvertProjectionMatrix:
        device.SetInvertProjectionMatrix(TakeFlag(command));
        return true;
    case kGfxCmdBlendBarrier:
        device.BlendBarrier();
        return true;
    case kGfxCmdSetSRGBWrite:
        device.SetSRGBWrite(TakeFlag(command));
        return true;
    case kGfxCmdSetLODFade:
        device.SetLODFade(TakeOne<float>(command));
        return true;
    case kGfxCmdSetBackfaceFromTransform:
        device.SetBackfaceFromTransform(TakeFlag(command));
        return true;
    case kGfxCmdSetTextures:
    {
        GfxGroupReader head = command.Group();
        const int stage = head.Take<int32_t>();
        const int count = head.Take<int32_t>();
        // A negative count becomes an empty list, so the device is called with 0 bindings and no
        // records are read.
        std::vector<TextureBinding> bindings(size_t(count > 0 ? count : 0));
        GfxGroupReader records = command.Records(bindings.size());
        for (TextureBinding& binding : bindings)
            binding = records.Take<TextureBinding>();
        device.SetTextures(stage, int(bindings.size()), bindings.data());
        return true;
    }
    case kGfxCmdDeleteTexture:
        device.DeleteTexture(TakeOne<int32_t>(command));
        return true;
    case kGfxCmdSetUserDepthBias:
    {
        // Read in its own statement: with both reads in the argument list, C++ would not say which
        // runs first, and the two values could be swapped.
        const float bias = TakeOne<float>(command);
        device.SetUserDepthBias(bias, TakeOne<float>(command));
        return true;
    }
    case kGfxCmdSetStereoTarget:
        device.SetStereoTarget(TakeOne<int32_t>(command));
        return true;
    case kGfxCmdDrawNullGeometry:
    case kGfxCmdDrawNullGeometryIndirect:
    {
        // Both commands have the same layout, a topology and two ints, so they share the reads.
        // Only the id decides which device call the two ints go to.
        const auto topology = GfxPrimitiveType(TakeOne<int32_t>(command));
        const int first = TakeOne<int32_t>(command);
        const int second = TakeOne<int32_t>(command);
        if (id == kGfxCmdDrawNullGeometry)
            device.DrawNullGeometry(topology, first, second);
        else
            device.DrawNullGeometryIndirect(topology, first, second);
        return true;
    }
    case kGfxCmdSetWireframe:
        device.SetWireframe(TakeFlag(command));
        return true;
    default:
        return false;
    }
}
