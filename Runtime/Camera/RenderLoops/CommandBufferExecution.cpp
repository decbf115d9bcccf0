/*
 * Plays back a recorded command stream: each record is measured against the stream's end, copied
 * out, and turned into a device, texture or global-property call. ExecuteRenderingCommandBuffer
 * makes one CommandBufferRun per call; constructing it captures the render targets, Run walks the
 * records, and RestoreTargetsAndSampling follows even when Run stopped early. The handlers leave
 * notes for that last step in m_TargetsChanged and m_ShadowMaps. Global shader properties and
 * temporaries written by the commands are not rolled back. InstallCommandBufferExecution hooks
 * this path into the buffer class and the render loops.
 */
#include "Runtime/Camera/RenderLoops/CommandBufferExecution.h"

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/Blit.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLoops/CameraLoopSteps.h"
#include "Runtime/Camera/RenderLoops/CommandBufferDraws.h"
#include "Runtime/Camera/RenderLoops/CommandBufferTargets.h"
#include "Runtime/Camera/RenderingCommandBuffer.h"
#include "Runtime/Camera/RenderingCommandBufferCallbacks.h"
#include "Runtime/Camera/SavedDeviceDrawState.h"
#include "Runtime/Camera/TemporaryRenderTexturePool.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/RenderTextureFormat.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/SavedProperties.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Shaders/ShaderTextureProperty.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Utilities/FormatString.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
// Records carry the property's index, so it is stored directly instead of going through a name
// string.
FastPropertyName PropertyName(int32_t nameID)
{
    FastPropertyName name;
    name.index = nameID;
    return name;
}

// The pool's depth formats from a record's depth-buffer bits.
int DepthFormatFromBits(int32_t bits)
{
    // Zero or negative bits give 0, 1 to 16 give 1 and anything more gives 2: a request for 16
    // bits becomes 1, one for 24 becomes 2.
    if (bits <= 0)
        return 0;
    return bits <= 16 ? 1 : 2;
}

// One run of one buffer: what the commands change that the end puts back.
class CommandBufferRun
{
public:
    CommandBufferRun(RenderingCommandBuffer& buffer, GlobalShaderState& context)
        : m_Buffer(buffer), m_Context(context)
    {
    }

    void Run();
    void RestoreTargetsAndSampling() const;

private:
    // The record at the offset, or false (after the report) when the id is no
    // command or the record or its block runs past the stream's end.
    bool ReadRecordExtent(size_t position, int32_t id, size_t& recordEnd, CommandPropertyBlock& block) const;
    void Dispatch(int32_t id, const uint8_t* record, CommandPropertyBlock block);

    void SetRenderTarget(const SetRenderTargetRecord& record);
    void SetMultipleRenderTargets(const SetMultipleRenderTargetsRecord& record);
    void Blit(const BlitRecord& record);
    void AcquireTemporary(const AcquireTemporaryTextureRecord& record);
    void SetGlobalTexture(const SetGlobalTextureRecord& record);
    void SetShadowmapSampling(const SetShadowmapSamplingRecord& record);
    void InvokeDeviceCallback(const InvokeDeviceCallbackRecord& record) const;

    RenderingCommandBuffer& m_Buffer;
    GlobalShaderState& m_Context;
    // Used only in error messages. Until a first record has been dispatched it holds
    // kRenderCommandCount, which is the id of no command.
    int32_t m_PreviousCommand = kRenderCommandCount;
    // Set by the commands that bind targets. While it stays false the restore step leaves the
    // device's targets alone and avoids a needless rebind.
    bool m_TargetsChanged = false;
    // Captured by its default constructor, so the run object has to exist before the first command
    // executes.
    SavedCommandBufferTargets m_SavedTargets;
    // Each shadow map the buffer switched, with the filter it had before the
    // buffer first touched it. By instance id: a device callback may destroy
    // the texture meanwhile.
    struct TouchedShadowMap
    {
        int32_t instanceID;
        int filterMode;
    };
    std::vector<TouchedShadowMap> m_ShadowMaps;
};

// Copies the record out of the byte stream rather than casting the pointer, since the bytes need
// not be suitably aligned for Record. The copy also stays valid if the stream's storage moves
// while the command runs. ReadRecordExtent must have accepted the record first.
template <class Record>
Record ReadRecord(const uint8_t* bytes)
{
    Record record;
    memcpy(&record, bytes, sizeof(record));
    return record;
}

// Walks the stream by offset, not by pointer, so the position survives a callback's append that
// moves the storage. The size is also read again on each turn, so records appended during the run
// are executed by the same run.
void CommandBufferRun::Run()
{
    // The stream is read afresh for every record: a device callback may
    // append to the buffer that runs it.
    const RenderingCommandStream& stream = m_Buffer.GetStream();
    size_t position = 0;
    while (position < stream.size())
    {
        // Padding after the last record can carry the aligned offset to the end or past it. That
        // is the normal finish and is not reported.
        position = AlignRenderingCommandOffset(position);
        if (position >= stream.size())
            break;
        // A tail too short for an id reads as the bytes there are; the record
        // it starts cannot fit, which ends the run.
        int32_t id = 0;
        memcpy(&id, stream.data() + position, std::min(sizeof(id), stream.size() - position));
        size_t recordEnd = 0;
        CommandPropertyBlock block{nullptr, 0};
        if (!ReadRecordExtent(position, id, recordEnd, block))
            return;
        // The record pointer holds only until the stream changes; Dispatch copies the record
        // before its handler runs.
        Dispatch(id, stream.data() + position, block);
        m_PreviousCommand = id;
        position = recordEnd;
    }
}

// Expects a position below the stream's size, which Run has checked; otherwise the unsigned
// subtraction for the available bytes would wrap. On success recordEnd is where the next record
// may start, before Run's own alignment.
bool CommandBufferRun::ReadRecordExtent(size_t position, int32_t id, size_t& recordEnd,
                                        CommandPropertyBlock& block) const
{
    const RenderingCommandStream& stream = m_Buffer.GetStream();
    const size_t fixedSize = GetRenderingCommandRecordSize(id);
    // Size 0 marks an id that is no command. Without a length the next record cannot be located,
    // so the run has to stop rather than skip.
    if (fixedSize == 0)
    {
        ReportLogMessageOnce(
            FormatString("Unknown RenderingCommandBuffer command: %d (previous command: %d) in %s", id,
                         m_PreviousCommand, m_Buffer.GetName()),
            kLogModeError);
        return false;
    }
    const size_t available = stream.size() - position;
    // With 100 bytes in the stream and a record at 40, 60 are available: a fixed part of 48 fits,
    // one of 64 does not.
    bool fits = fixedSize <= available;
    recordEnd = position + fixedSize;
    // The block size lies inside the fixed part, so it may be read only once that part is known to
    // fit.
    if (fits && RenderingCommandHasPropertyBlock(id))
    {
        // Every block-carrying record ends with the block's size.
        int32_t blockSize;
        memcpy(&blockSize, stream.data() + recordEnd - sizeof(blockSize), sizeof(blockSize));
        // A size of zero or less means no block: the caller's empty block stays as it is and the
        // record ends with its fixed part.
        if (blockSize > 0)
        {
            // The block begins at the next aligned offset. Its start is compared first because the
            // subtraction after it is unsigned, and subtracting avoids an addition that could
            // overflow. With 200 bytes and a start of 180, a block of 20 fits and one of 30 does
            // not.
            const size_t blockStart = AlignRenderingCommandOffset(recordEnd);
            fits =
                blockStart <= stream.size() && static_cast<size_t>(blockSize) <= stream.size() - blockStart;
            // Filled in even when the block does not fit; the caller must not use it unless the
            // result is true.
            block = {stream.data() + blockStart, static_cast<size_t>(blockSize)};
            recordEnd = AlignRenderingCommandOffset(blockStart + static_cast<size_t>(blockSize));
        }
    }
    if (!fits)
    {
        ReportLogMessageOnce(
            FormatString("RenderingCommandBuffer command %d (previous command: %d) runs past the end "
                         "of %s",
                         id, m_PreviousCommand, m_Buffer.GetName()),
            kLogModeError);
    }
    return fits;
}

void CommandBufferRun::Dispatch(int32_t id, const uint8_t* record, CommandPropertyBlock block)
{
    // May be null. The commands that set global properties then do nothing, and the run goes on.
    ShaderPropertySheet* globals = m_Context.properties;
    switch (id)
    {
    case kRenderCommandDrawRenderer:
        ExecuteDrawRenderer(ReadRecord<DrawRendererRecord>(record), m_Context);
        break;
    case kRenderCommandDrawMesh:
        ExecuteDrawMesh(ReadRecord<DrawMeshRecord>(record), block, m_Context);
        break;
    case kRenderCommandDrawProcedural:
        ExecuteDrawProcedural(ReadRecord<DrawProceduralRecord>(record), block, m_Context);
        break;
    case kRenderCommandDrawProceduralIndirect:
        ExecuteDrawProceduralIndirect(ReadRecord<DrawProceduralIndirectRecord>(record), block, m_Context);
        break;
    case kRenderCommandSetRenderTarget:
        SetRenderTarget(ReadRecord<SetRenderTargetRecord>(record));
        break;
    case kRenderCommandSetMultipleRenderTargets:
        SetMultipleRenderTargets(ReadRecord<SetMultipleRenderTargetsRecord>(record));
        break;
    case kRenderCommandBlit:
        Blit(ReadRecord<BlitRecord>(record));
        break;
    case kRenderCommandClearTarget:
    {
        const auto clear = ReadRecord<ClearTargetRecord>(record);
        GetGfxDevice().Clear(clear.clearFlags, clear.color, clear.depth, clear.stencil);
        break;
    }
    case kRenderCommandAcquireTemporaryTexture:
        AcquireTemporary(ReadRecord<AcquireTemporaryTextureRecord>(record));
        break;
    case kRenderCommandReleaseTemporaryTexture:
    {
        // Releasing a name the buffer does not hold is silently ignored.
        const int index = m_Buffer.FindTemporary(ReadRecord<ReleaseTemporaryTextureRecord>(record).nameID);
        if (index >= 0)
            m_Buffer.ReleaseTemporaryAt(index);
        break;
    }
    case kRenderCommandSetGlobalFloat:
    {
        const auto value = ReadRecord<SetGlobalFloatRecord>(record);
        if (globals != nullptr)
            globals->SetFloat(PropertyName(value.nameID), value.value);
        break;
    }
    case kRenderCommandSetGlobalVector:
    {
        const auto value = ReadRecord<SetGlobalVectorRecord>(record);
        if (globals != nullptr)
            globals->SetVector(PropertyName(value.nameID),
                               {value.value[0], value.value[1], value.value[2], value.value[3]});
        break;
    }
    case kRenderCommandSetGlobalMatrix:
    {
        const auto value = ReadRecord<SetGlobalMatrixRecord>(record);
        if (globals != nullptr)
            globals->SetMatrix(PropertyName(value.nameID), value.value);
        break;
    }
    case kRenderCommandSetGlobalTexture:
        SetGlobalTexture(ReadRecord<SetGlobalTextureRecord>(record));
        break;
    case kRenderCommandSetShadowmapSampling:
        SetShadowmapSampling(ReadRecord<SetShadowmapSamplingRecord>(record));
        break;
    case kRenderCommandInvokeDeviceCallback:
        InvokeDeviceCallback(ReadRecord<InvokeDeviceCallbackRecord>(record));
        break;
    // An id that has a record size but no case here is stepped over without effect.
    default:
        break;
    }
}

void CommandBufferRun::SetRenderTarget(const SetRenderTargetRecord& record)
{
    // The texture lookup happens up front, but its result counts only when the reference has
    // neither a built-in type nor a temporary's name.
    const CommandBufferTarget target = ResolveCommandBufferTarget(
        m_Buffer, record.target, "SetRenderTarget", FindCommandBufferTexture(record.target.textureID));
    // A target that was not found leaves the current ones bound, and later commands still run
    // against those.
    if (!target.found)
        return;
    RenderTexture::SetActive(dynamic_cast<RenderTexture*>(target.texture), record.mipLevel, record.cubeFace,
                             0);
    m_TargetsChanged = true;
}

void CommandBufferRun::SetMultipleRenderTargets(const SetMultipleRenderTargetsRecord& record)
{
    // The saved and scratch tables hold eight targets; a record asking for
    // more is not one the format allows.
    if (record.colorCount > kMaxCommandColorTargets)
    {
        ReportLogMessageOnce(
            FormatString("RenderingCommandBuffer: SetRenderTarget with %d color buffers in %s (at "
                         "most %d)",
                         record.colorCount, m_Buffer.GetName(), kMaxCommandColorTargets),
            kLogModeError);
        return;
    }
    GfxDevice& device = GetGfxDevice();
    // A negative count is taken as 0, which binds the depth surface with no color surfaces.
    const int count = record.colorCount > 0 ? record.colorCount : 0;
    RenderSurfaceBase* colors[kMaxCommandColorTargets] = {};
    RenderTexture* textures[kMaxCommandColorTargets] = {};
    bool found = true;
    for (int i = 0; i < count; ++i)
    {
        const RenderTargetRef ref{record.textureIDs[i], record.builtinTypes[i], record.nameIDs[i]};
        const CommandBufferTarget target = ResolveCommandBufferTarget(
            m_Buffer, ref, "SetRenderTarget color buffer", FindCommandBufferTexture(ref.textureID));
        // The reference is resolved before this test, so every missing color buffer gets its own
        // warning instead of only the first.
        found = found && target.found;
        // The texture is created before its surface is asked for. A reference that resolves to no
        // texture stands for the back buffer, whose surface is used instead.
        textures[i] = RenderTexture::EnsureCreated(dynamic_cast<RenderTexture*>(target.texture));
        colors[i] =
            textures[i] != nullptr ? textures[i]->GetColorSurface() : device.GetBackBufferColorSurface();
    }
    const CommandBufferTarget depthTarget =
        ResolveCommandBufferTarget(m_Buffer, record.depth, "SetRenderTarget depth buffer",
                                   FindCommandBufferTexture(record.depth.textureID));
    RenderTexture* depthTexture =
        RenderTexture::EnsureCreated(dynamic_cast<RenderTexture*>(depthTarget.texture));
    RenderSurfaceBase* depth =
        depthTexture != nullptr ? depthTexture->GetDepthSurface() : device.GetBackBufferDepthSurface();
    // Checked only after all references are resolved: either the whole set is bound or nothing
    // changes.
    if (!found || !depthTarget.found)
        return;
    RenderTexture::SetActiveMRT(count, colors, depth, textures, record.mipLevel, record.cubeFace, 0);
    m_TargetsChanged = true;
}

void CommandBufferRun::Blit(const BlitRecord& record)
{
    // Resolved without a preset, unlike the other commands, so that a null texture can be told
    // apart below. The record's own texture then fills in both for a reference without a name and
    // for a built-in target that has no texture.
    CommandBufferTarget source = ResolveCommandBufferTarget(m_Buffer, record.source, "Blit source", nullptr);
    if (source.found && source.texture == nullptr)
        source.texture = FindCommandBufferTexture(record.source.textureID);
    const CommandBufferTarget destination =
        ResolveCommandBufferTarget(m_Buffer, record.destination, "Blit destination",
                                   FindCommandBufferTexture(record.destination.textureID));
    if (!source.found || !destination.found)
        return;
    auto* target = dynamic_cast<RenderTexture*>(destination.texture);
    // Instance id 0 means the record names no material, and the copy goes through BlitOrGrab. A
    // nonzero id whose material is gone skips the command before the targets are marked as
    // changed.
    if (record.material != 0)
    {
        Material* material = PPtr<Material>(record.material).Dereference();
        if (material == nullptr)
            return;
        ::Blit(source.texture, target, *material, record.pass, true, -1, Vector2f(1.0f, 1.0f),
               Vector2f(0.0f, 0.0f));
    }
    else
        BlitOrGrab(source.texture, target);
    m_TargetsChanged = true;
}

// Publishes the new texture as a global property under the same name id by which later commands
// refer to it. With no pool or no texture, the global is cleared, so shaders do not keep an
// earlier texture under that name.
void CommandBufferRun::AcquireTemporary(const AcquireTemporaryTextureRecord& record)
{
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    RenderTexture* texture =
        pool != nullptr
            ? pool->GetTempBuffer(record.width, record.height, DepthFormatFromBits(record.depthBits),
                                  record.colorFormat, 0, record.readWrite, record.antiAliasing)
            : nullptr;
    if (texture != nullptr)
        texture->SetFilterMode(record.filterMode);
    if (ShaderPropertySheet* globals = m_Context.properties)
    {
        if (texture != nullptr)
        {
            const TexturePropertySource source = MakeTexturePropertySource(*texture);
            globals->SetTexture(PropertyName(record.nameID), &source);
        }
        else
            globals->SetTexture(PropertyName(record.nameID), nullptr);
    }
    // Registered even when the texture is null; a later reference to the name is then reported as
    // not found.
    m_Buffer.AddTemporary(record.nameID, texture);
}

void CommandBufferRun::SetGlobalTexture(const SetGlobalTextureRecord& record)
{
    const CommandBufferTarget target = ResolveCommandBufferTarget(
        m_Buffer, record.texture, "SetGlobalTexture", FindCommandBufferTexture(record.texture.textureID));
    ShaderPropertySheet* globals = m_Context.properties;
    if (!target.found || globals == nullptr)
        return;
    // A reference that was found but has no texture clears the global; one that was not found
    // leaves its old value.
    if (target.texture != nullptr)
    {
        const TexturePropertySource source = MakeTexturePropertySource(*target.texture);
        globals->SetTexture(PropertyName(record.nameID), &source);
    }
    else
        globals->SetTexture(PropertyName(record.nameID), nullptr);
}

void CommandBufferRun::SetShadowmapSampling(const SetShadowmapSamplingRecord& record)
{
    const CommandBufferTarget target = ResolveCommandBufferTarget(
        m_Buffer, record.shadowMap, "Shadowmap", FindCommandBufferTexture(record.shadowMap.textureID));
    auto* shadowMap = dynamic_cast<RenderTexture*>(target.texture);
    // Only render textures in the shadow map format are touched; anything else is ignored without
    // a message.
    if (!target.found || shadowMap == nullptr || shadowMap->GetColorFormat() != kRTFormatShadowMap)
        return;
    shadowMap->SetShadowSamplingMode(record.mode);
    // A map seen again keeps the filter it had before the buffer touched it.
    const int32_t id = shadowMap->GetInstanceID();
    // Must come before the filter changes below. If a map starts with filter 1 and is switched
    // twice with mode 1, the first command stores 1 and sets 0, the second adds no entry, and the
    // restore brings back 1.
    if (std::none_of(m_ShadowMaps.begin(), m_ShadowMaps.end(),
                     [id](const TouchedShadowMap& touched) { return touched.instanceID == id; }))
        m_ShadowMaps.push_back(TouchedShadowMap{id, shadowMap->GetSettings().m_FilterMode});
    if (record.mode == 1)
        shadowMap->SetFilterMode(0);
}

void CommandBufferRun::InvokeDeviceCallback(const InvokeDeviceCallbackRecord& record) const
{
    const RenderingDeviceCallback callback = FindRenderingDeviceCallback(record.callbackIndex);
    // Unlike a malformed record, an unknown callback only skips this command: its length is known,
    // so the stream can still be followed.
    if (callback == nullptr)
    {
        ReportLogMessageOnce(FormatString("RenderingCommandBuffer: unknown device callback %d in %s",
                                          record.callbackIndex, m_Buffer.GetName()),
                             kLogModeError);
        return;
    }
    struct Call
    {
        RenderingDeviceCallback callback;
        int32_t eventID;
    } call{callback, record.eventID};
    // The lambda captures nothing so that it can be passed as a plain function pointer; its
    // arguments travel through the data pointer. They live in this stack frame, so the callback
    // has to run before RunPluginCallback returns.
    GetGfxDevice().RunPluginCallback(
        [](void* data)
        {
            const Call& pending = *static_cast<const Call*>(data);
            pending.callback(pending.eventID);
        },
        &call);
}

void CommandBufferRun::RestoreTargetsAndSampling() const
{
    for (const TouchedShadowMap& touched : m_ShadowMaps)
    {
        // The id is looked up again here, and a shadow map destroyed during the run is skipped.
        if (RenderTexture* shadowMap = PPtr<RenderTexture>(touched.instanceID).Dereference())
        {
            shadowMap->SetShadowSamplingMode(0);
            shadowMap->SetFilterMode(touched.filterMode);
        }
    }
    if (m_TargetsChanged)
        m_SavedTargets.Restore();
}
} // namespace

void ExecuteRenderingCommandBuffer(RenderingCommandBuffer& buffer, GlobalShaderState& context)
{
    // An empty buffer returns before any device state is captured.
    if (buffer.GetStream().empty())
        return;
    GfxDevice& device = GetGfxDevice();
    // Held for its lifetime: it captures the state here and outlives the run, so it is released
    // after the targets have been restored.
    const SavedDeviceDrawState matrices(device);
    const bool fullStencil = context.stencilStateEnabled;
    context.stencilStateEnabled = true;
    CommandBufferRun run(buffer, context);
    run.Run();
    // Run reports bad records by itself and simply returns, so the restore is reached whether or
    // not the stream was read to its end.
    run.RestoreTargetsAndSampling();
    context.stencilStateEnabled = fullStencil;
}

void InstallCommandBufferExecution()
{
    SetCommandBufferExecuteFunction(&ExecuteRenderingCommandBuffer);
    // Connects a camera's event to its own buffers; each of them then comes back through the
    // execute function installed above.
    SetCameraCommandBufferRunner([](Camera& camera, int32_t cameraEvent, GlobalShaderState& context)
                                 { camera.GetCommandBuffers().ExecuteEvent(cameraEvent, context); });
}
