/*
 * Plays back clears, render state, matrices, viewport and scissor on the real device. State
 * objects are client objects holding a descriptor and a real pointer: a create command builds the
 * device's object from the descriptor, and a set command passes on the stored pointer. A state
 * must therefore be created earlier in the stream than it is set. Matrices and rectangles are
 * carried by value in the command itself.
 */
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandIds.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandRecord.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevice/Threaded/ThreadedStateObjects.h"

namespace
{
// Shared by the four kinds of state; the callback picks the device call. The descriptor is read
// when the command runs, not when it was recorded, so the client's object must still exist then
// with the descriptor unchanged.
template <typename Client, typename Create>
void CreateState(GfxCommandIn& command, Create create)
{
    Client* state = command.Group().TakeRef<Client>();
    state->real = create(state->descriptor);
}

// Reads real at playback, after earlier create commands have run. The reference must not be null.
template <typename Client>
auto RealState(GfxCommandIn& command)
{
    return command.Group().TakeRef<Client>()->real;
}

} // namespace

bool GfxDeviceWorker::DispatchStateCommand(uint32_t id, GfxCommandIn& command)
{
    GfxDevice& device = *m_RealDevice;
    switch (id)
    {
    case kGfxCmdInvalidateState:
        device.InvalidateState();
        return true;
    case kGfxCmdClear:
    {
        // One reader serves the whole group, and the four values come off in the order flags,
        // color, depth, stencil.
        GfxGroupReader group = command.Group();
        const uint32_t flags = group.Take<uint32_t>();
        const GfxVectorValue color = group.Take<GfxVectorValue>();
        const float depth = group.Take<float>();
        const int32_t stencil = group.Take<int32_t>();
        device.Clear(flags, color.v, depth, stencil);
        return true;
    }
    case kGfxCmdCreateBlendState:
        // The lambda captures the device by reference, which is fine because CreateState calls it
        // before returning and does not keep it.
        CreateState<ThreadedBlendState>(command,
                                        [&](const GfxBlendState& d) { return device.CreateBlendState(d); });
        return true;
    case kGfxCmdCreateDepthState:
        CreateState<ThreadedDepthState>(command,
                                        [&](const GfxDepthState& d) { return device.CreateDepthState(d); });
        return true;
    case kGfxCmdCreateStencilState:
        CreateState<ThreadedStencilState>(command, [&](const GfxStencilState& d)
                                          { return device.CreateStencilState(d); });
        return true;
    case kGfxCmdCreateRasterState:
        CreateState<ThreadedRasterState>(command, [&](const GfxRasterState& d)
                                         { return device.CreateRasterState(d); });
        return true;
    case kGfxCmdSetBlendState:
        device.SetBlendState(RealState<ThreadedBlendState>(command));
        return true;
    case kGfxCmdSetDepthState:
        device.SetDepthState(RealState<ThreadedDepthState>(command));
        return true;
    case kGfxCmdSetStencilState:
    {
        // Taken before the reference value, in its own statement, because the evaluation order of
        // call arguments is not fixed.
        DeviceStencilState* state = RealState<ThreadedStencilState>(command);
        device.SetStencilState(state, command.Group().Take<int32_t>());
        return true;
    }
    case kGfxCmdSetRasterState:
        device.SetRasterState(RealState<ThreadedRasterState>(command));
        return true;
    case kGfxCmdSetWorldMatrix:
        // The matrix is taken as one wrapped value, and the device is given its m member.
        device.SetWorldMatrix(command.Group().Take<GfxMatrixValue>().m);
        return true;
    case kGfxCmdSetViewMatrix:
        device.SetViewMatrix(command.Group().Take<GfxMatrixValue>().m);
        return true;
    case kGfxCmdSetProjectionMatrix:
        device.SetProjectionMatrix(command.Group().Take<GfxMatrixValue>().m);
        return true;
    case kGfxCmdSetViewport:
        device.SetViewport(command.Group().Take<GfxRectValue>().r);
        return true;
    case kGfxCmdSetScissorRect:
        device.SetScissorRect(command.Group().Take<GfxRectValue>().r);
        return true;
    case kGfxCmdDisableScissor:
        device.DisableScissor();
        return true;
    default:
        return false;
    }
}
