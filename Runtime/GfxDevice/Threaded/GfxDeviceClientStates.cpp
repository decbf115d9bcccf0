/*
 * Gives out client-side objects that stand for the device's blend, depth, stencil and raster
 * states, and sets them. A request is looked up among the predefined states, then in a map by
 * descriptor, and only a miss makes a new object, so equal descriptors share one. The object
 * exists at once, while its real handle comes from a direct device call or through a recorded
 * command. CreatePredefinedStates needs a real device and must run before any lookup that finds
 * one, because the lookups take its presence to mean that the tables are filled.
 */
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"

#include "Runtime/GfxDevice/Threaded/GfxCommandIds.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandRecord.h"

namespace
{
// Source one, destination zero for colour and alpha: blending that leaves
// the source as it is.
constexpr GfxBlendState kPlainBlend = {15, 1, 0, 1, 0, 0, 0, 0};
} // namespace

void GfxDeviceClient::CreatePredefinedStates()
{
    // Made by the main thread while the worker waits, so every later command
    // finds their handles.
    AcquireThreadOwnership();
    // The mask doubles as the index, which FindPredefined relies on. The 15 in kPlainBlend is
    // replaced each time, so entry 0 writes no channel at all.
    for (int mask = 0; mask < kPredefinedBlendStates; ++mask)
    {
        ThreadedBlendState& state = m_PredefinedBlend[mask];
        state.descriptor = kPlainBlend;
        state.descriptor.renderTargetWriteMask = uint8_t(mask);
        state.real = m_RealDevice->CreateBlendState(state.descriptor);
    }
    for (int index = 0; index < kPredefinedDepthStates; ++index)
    {
        ThreadedDepthState& state = m_PredefinedDepth[index];
        // The index splits into write flag and function: index kDepthFunctionCount gives 1 and 0,
        // and FindPredefined joins them again as 1 * kDepthFunctionCount + 0. The two formulas
        // must change together.
        state.descriptor =
            GfxDepthState{uint8_t(index / kDepthFunctionCount), uint8_t(index % kDepthFunctionCount)};
        state.real = m_RealDevice->CreateDepthState(state.descriptor);
    }
    for (int cull = 0; cull < kPredefinedRasterStates; ++cull)
    {
        ThreadedRasterState& state = m_PredefinedRaster[cull];
        state.descriptor = GfxRasterState{cull, 0, 0.0f};
        state.real = m_RealDevice->CreateRasterState(state.descriptor);
    }
    ReleaseThreadOwnership();
}

ThreadedBlendState* GfxDeviceClient::FindPredefined(const GfxBlendState& state)
{
    if (m_RealDevice == nullptr || state.renderTargetWriteMask >= kPredefinedBlendStates)
        return nullptr;
    GfxBlendState plain = kPlainBlend;
    // The mask is taken over from the request, so that the comparison can fail only on the other
    // fields. A plain state with mask 0 matches and gets entry 0.
    plain.renderTargetWriteMask = state.renderTargetWriteMask;
    return RecordsEqual(plain, state) ? &m_PredefinedBlend[state.renderTargetWriteMask] : nullptr;
}

ThreadedDepthState* GfxDeviceClient::FindPredefined(const GfxDepthState& state)
{
    // Values outside the table must not reach the index: depthWrite 0 with a depthFunc equal to
    // kDepthFunctionCount would land on the entry for depthWrite 1 and function 0.
    if (m_RealDevice == nullptr || state.depthWrite > 1 || state.depthFunc >= kDepthFunctionCount)
        return nullptr;
    return &m_PredefinedDepth[state.depthWrite * kDepthFunctionCount + state.depthFunc];
}

ThreadedRasterState* GfxDeviceClient::FindPredefined(const GfxRasterState& state)
{
    // The table holds only states without bias. cullMode is an index too, so a negative value has
    // to be turned away as well as one that is too large.
    if (m_RealDevice == nullptr || state.cullMode < 0 || state.cullMode >= kPredefinedRasterStates ||
        state.depthBias != 0 || state.slopeScaledDepthBias != 0.0f)
        return nullptr;
    return &m_PredefinedRaster[state.cullMode];
}

template <typename Client, typename Descriptor, typename Create>
Client* GfxDeviceClient::FindOrCreateState(StateMap<Client, Descriptor>& map, const Descriptor& descriptor,
                                           uint32_t command, Create create)
{
    if (Client* predefined = FindPredefined(descriptor))
        return predefined;
    // On a miss the map adds an empty entry, which is filled below. The object is held through a
    // unique_ptr, so its address stays the same when the map grows, and pointers given to callers
    // or written to the stream keep working while the entry exists.
    std::unique_ptr<Client>& entry = map[descriptor];
    if (entry != nullptr)
        return entry.get();
    entry = std::make_unique<Client>();
    // Filled in before the command goes out, since the worker may follow the reference as soon as
    // the command is finished.
    entry->descriptor = descriptor;
    if (m_Record)
    {
        GfxCommandOut out(*m_Writer, command);
        out.Group().PutRef(entry.get());
        out.Finish();
    }
    else if (m_RealDevice != nullptr)
    {
        entry->real = create(*m_RealDevice, descriptor);
    }
    return entry.get();
}

DeviceBlendState* GfxDeviceClient::CreateBlendState(const GfxBlendState& state)
{
    return AsDeviceState<DeviceBlendState>(FindOrCreateState(m_BlendStates, state, kGfxCmdCreateBlendState,
                                                             [](GfxDevice& device, const GfxBlendState& d)
                                                             { return device.CreateBlendState(d); }));
}

DeviceDepthState* GfxDeviceClient::CreateDepthState(const GfxDepthState& state)
{
    return AsDeviceState<DeviceDepthState>(FindOrCreateState(m_DepthStates, state, kGfxCmdCreateDepthState,
                                                             [](GfxDevice& device, const GfxDepthState& d)
                                                             { return device.CreateDepthState(d); }));
}

DeviceStencilState* GfxDeviceClient::CreateStencilState(const GfxStencilState& state)
{
    return AsDeviceState<DeviceStencilState>(FindOrCreateState(
        m_StencilStates, state, kGfxCmdCreateStencilState,
        [](GfxDevice& device, const GfxStencilState& d) { return device.CreateStencilState(d); }));
}

DeviceRasterState* GfxDeviceClient::CreateRasterState(const GfxRasterState& state)
{
    return AsDeviceState<DeviceRasterState>(FindOrCreateState(m_RasterStates, state, kGfxCmdCreateRasterState,
                                                              [](GfxDevice& device, const GfxRasterState& d)
                                                              { return device.CreateRasterState(d); }));
}

void GfxDeviceClient::SetBlendState(const DeviceBlendState* state)
{
    const ThreadedBlendState* client = AsClientState<ThreadedBlendState>(state);
    // client->real is read inside the lambda, so only after Forward has let the worker execute
    // earlier commands, among them the one that may have created the state. The other setters
    // follow the same rule.
    if (!m_Record)
        return Forward([&](GfxDevice& device) { device.SetBlendState(client->real); });
    GfxCommandOut out(*m_Writer, kGfxCmdSetBlendState);
    // The client object is written rather than its real handle, which may not exist yet if the
    // command that creates it is still in the stream.
    out.Group().PutRef(client);
    out.Finish();
}

void GfxDeviceClient::SetDepthState(const DeviceDepthState* state)
{
    const ThreadedDepthState* client = AsClientState<ThreadedDepthState>(state);
    if (!m_Record)
        return Forward([&](GfxDevice& device) { device.SetDepthState(client->real); });
    GfxCommandOut out(*m_Writer, kGfxCmdSetDepthState);
    out.Group().PutRef(client);
    out.Finish();
}

void GfxDeviceClient::SetRasterState(const DeviceRasterState* state)
{
    const ThreadedRasterState* client = AsClientState<ThreadedRasterState>(state);
    if (!m_Record)
        return Forward([&](GfxDevice& device) { device.SetRasterState(client->real); });
    GfxCommandOut out(*m_Writer, kGfxCmdSetRasterState);
    out.Group().PutRef(client);
    out.Finish();
}

void GfxDeviceClient::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
    // Stored on both paths before anything is sent, so m_StencilRef is the last value asked for,
    // not the last one executed.
    m_StencilRef = stencilRef;
    const ThreadedStencilState* client = AsClientState<ThreadedStencilState>(state);
    if (!m_Record)
        return Forward([&](GfxDevice& device) { device.SetStencilState(client->real, stencilRef); });
    GfxCommandOut out(*m_Writer, kGfxCmdSetStencilState);
    out.Group().PutRef(client);
    out.Group().Put(int32_t(stencilRef));
    out.Finish();
}
