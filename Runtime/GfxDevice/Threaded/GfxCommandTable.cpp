/*
 * Describes how each listed command is laid out in the stream: its id, operation name, gate,
 * effect flags and payload groups. Small constexpr helpers turn byte counts into groups and groups
 * into rows, so kTable is built by the compiler and needs no set-up at run time. GfxCommandOut and
 * GfxCommandIn find a row by id through FindGfxCommand and take group kinds, sizes and effects
 * from it, so one edit to a row changes the reservations of writer and reader together. The code
 * that puts and takes the members must then be changed to match.
 */
#include "Runtime/GfxDevice/Threaded/GfxCommandTable.h"

#include "Runtime/GfxDevice/DynamicBatching.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDeviceAsyncCommand.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandStreamLayout.h"

#include <algorithm>
#include <iterator>

namespace
{
using gfx_command_stream::kRefSize;
using gfx_command_stream::RoundToWords;
using G = GfxGroupKind;
using Gate = GfxCommandGate;

// One stream word in bytes. A smaller member such as a bool still counts as W, because
// GfxGroupWriter rounds each member up to 4 bytes.
constexpr size_t W = 4;
// An address takes 8 bytes in a 64-bit build and 4 in a 32-bit one, so a row spells it R instead
// of a number.
constexpr size_t R = kRefSize;
// Four floats, the size of GfxVectorValue.
constexpr size_t kVector = 16;
// Sixteen floats, the size of GfxMatrixValue. If the struct and this size disagreed,
// GfxGroupWriter::IsComplete would turn false for each matrix command.
constexpr size_t kMatrix = 64;
// Four 32-bit integers, the size of GfxRectValue.
constexpr size_t kRect = 16;

// GfxCommandOut::Finish publishes the stream for rows with this bit. Rows without it, such as
// SetWorldMatrix, leave their bytes to be published with a later command.
constexpr uint8_t kPub = kGfxCommandPublishes;
// The rows with this bit also carry kPub and kReply. Keep kPub with it: a reader in a ring gets
// nothing before it is published, so a wait for the answer could not end.
constexpr uint8_t kWait = kGfxCommandWaits;
// The GfxCommandOut constructor passes this on through NoteOneOff right after the id, before any
// group is written. Deletions, texture uploads and object names are among the rows that have it.
constexpr uint8_t kOneOff = kGfxCommandOneOff;
// GfxCommandIn::Finish gives the bytes read back to the writer for rows with this bit. Other rows
// keep them held until something later releases.
constexpr uint8_t kRel = kGfxCommandReleases;
// Goes with kWait in the rows that wait; HandleInvalidState has it alone.
constexpr uint8_t kReply = kGfxCommandReplies;

// One fixed group is one reservation, so how a row splits its members matters. ResolveColorSurface
// has F(R), F(R) and needs two Group calls of 8 bytes each in a 64-bit build;
// ResolveDepthIntoTexture has F(2 * R) and needs one call of 16. Merging or splitting groups means
// changing the callers on both sides.
constexpr GfxPayloadGroup F(size_t bytes)
{
    // The size is kept in 16 bits, so after rounding it has to stay below 65536; a larger one
    // would wrap without an error.
    return {G::kFixed, uint16_t(RoundToWords(bytes))};
}
// For kRecords and kEachRecord `bytes` is the size of one record, which the caller's count or
// repeated calls multiply. It stays 0 for kinds such as kData and kString, whose length travels
// with the command.
constexpr GfxPayloadGroup Of(GfxGroupKind kind, size_t bytes = 0)
{
    // Rounding here makes each record start on a word: records of 10 bytes would be spaced 12
    // apart.
    return {kind, uint16_t(RoundToWords(bytes))};
}

// Builds one row. The group count comes from the number of arguments, so it cannot drift from the
// list when a group is added or removed.
template <typename... Groups>
constexpr GfxCommandSpec C(uint32_t id, const char* operation, Gate gate, uint8_t effects, Groups... groups)
{
    // A row with too many groups stops the build here. ExecuteAsyncMany, with five, needs
    // kMaxGroups to be at least 5.
    static_assert(sizeof...(groups) <= GfxCommandSpec::kMaxGroups);
    // Unused places in the group array are value-initialized, and Advance never reaches them
    // because it stops at groupCount. DisableScissor, for example, has a count of 0 and is only an
    // id in the stream.
    return GfxCommandSpec{id, operation, gate, effects, uint8_t(sizeof...(groups)), {groups...}};
}

// A pose buffer proxy's call carries the source's reference and its value.
constexpr size_t kSkinOnGPUBytes = R + W + R + R + R + 4 * W;
// 24 bytes in a 64-bit build plus the slot set. The other terms are whole words, so rounding the
// sum in F gives the same size as rounding the slot set alone, which is what GfxGroupWriter does.
constexpr size_t kDrawBuffersHead = R + W + W + R + sizeof(BindingSlotSet);

// Keep the rows in rising id order, each id once; gaps are fine. The groups stand in the order
// they are written and read. Clear, for example, reserves 4 + 16 + 4 + 4 = 28 bytes in one group,
// and its members must fill exactly that. SetTextures reserves 8 bytes, then the rounded
// TextureBinding size times the count given to Records. A group that a command may leave out needs
// a kind that MayBeAbsent accepts, or Finish reports a mismatch. The operation text plays no part
// in the lookup.
constexpr GfxCommandSpec kTable[] = {
    // Render state and matrices.
    C(10001, "InvalidateState", Gate::kRecord, 0),
    C(10003, "SetDeviceSetting", Gate::kRecord, 0, F(W)),
    C(10004, "Clear", Gate::kRecord, kPub | kRel, F(W + kVector + W + W)),
    C(10005, "SetUserBackfaceMode", Gate::kRecord, 0, F(W)),
    C(10006, "SetForceCullMode", Gate::kRecord, 0, F(W)),
    C(10007, "SetInvertProjectionMatrix", Gate::kRecord, 0, F(W)),
    C(10008, "BlendBarrier", Gate::kRecord, 0),
    C(10009, "CreateBlendState", Gate::kRecord, kPub | kRel, F(R)),
    C(10010, "CreateDepthState", Gate::kRecord, kPub | kRel, F(R)),
    C(10011, "CreateStencilState", Gate::kRecord, kPub | kRel, F(R)),
    C(10012, "CreateRasterState", Gate::kRecord, kPub | kRel, F(R)),
    C(10013, "SetBlendState", Gate::kRecord, 0, F(R)),
    C(10014, "SetDepthState", Gate::kRecord, 0, F(R)),
    C(10015, "SetStencilState", Gate::kRecord, 0, F(R), F(W)),
    C(10016, "SetRasterState", Gate::kRecord, 0, F(R)),
    C(10017, "SetSRGBWrite", Gate::kRecord, 0, F(W)),
    C(10018, "SetWorldMatrix", Gate::kRecord, 0, F(kMatrix)),
    C(10019, "SetViewMatrix", Gate::kRecord, 0, F(kMatrix)),
    C(10020, "SetProjectionMatrix", Gate::kRecord, 0, F(kMatrix)),
    C(10021, "SetLODFade", Gate::kRecord, 0, F(W)),
    C(10022, "SetBackfaceFromTransform", Gate::kRecord, 0, F(W)),
    C(10023, "SetViewport", Gate::kRecord, 0, F(kRect)),
    C(10024, "SetScissorRect", Gate::kRecord, 0, F(kRect)),
    C(10025, "DisableScissor", Gate::kRecord, 0),
    C(10026, "SetTextures", Gate::kRecord, 0, F(2 * W), Of(G::kRecords, sizeof(TextureBinding))),
    C(10027, "SetTextureParams", Gate::kRecordOrThreaded, kPub | kRel, F(9 * W)),
    // Shaders and property sheets.
    C(10028, "SetShaderPropertiesCopied", Gate::kRecord, 0, F(W), Of(G::kSized)),
    C(10029, "SetShaderPropertiesShared", Gate::kRecord, 0, F(R)),
    C(10030, "CreateGpuProgram", Gate::kMain, kPub | kWait | kRel | kReply, F(W + R + W + R + R)),
    C(10031, "SetShadersMainThread", Gate::kRecord, 0, F(12 * R), Of(G::kVariable)),
    C(10032, "DestroySubProgram", Gate::kRecord, kOneOff, F(R)),
    C(10033, "RegisterConstantBuffer", Gate::kRecord, 0, F(W), F(W)),
    // Asynchronous work of the base device.
    C(10034, "WaitOnAllAsync", Gate::kThreaded, kPub | kRel),
    C(10035, "WaitOnAsyncFence", Gate::kThreaded, 0, F(W)),
    C(10036, "ExecuteAsync", Gate::kThreaded, kPub | kRel, F(R), F(W),
      Of(G::kRecords, sizeof(GfxDeviceAsyncCommand::Arg))),
    C(10037, "ExecuteAsyncMany", Gate::kThreaded, kPub | kRel, F(R), F(W),
      Of(G::kRecords, sizeof(GfxDeviceAsyncCommand::ManyItem)), F(W), F(sizeof(DynamicVBOChunkHandle))),
    // Batching, statistics and skinning.
    C(10038, "BeginDynamicBatching", Gate::kThreaded, 0, F(sizeof(BindingSlotSet) + 2 * W + R + 3 * W)),
    C(10039, "AddBatchStats", Gate::kThreaded, kRel, F(3 * W)),
    C(10040, "DynamicBatchMesh", Gate::kThreaded, kPub | kRel,
      F(kMatrix + RoundToWords(sizeof(DynamicBatchMeshData)) + 2 * W + R + 2 * W)),
    C(10041, "EndDynamicBatching", Gate::kThreaded, kPub | kRel, F(W)),
    C(10042, "AddDynamicBatchStats", Gate::kThreaded, kRel, F(3 * W)),
    C(10043, "AddSetPassStats", Gate::kThreaded, 0),
    C(10044, "ReleaseSharedMeshData", Gate::kThreaded, 0, F(R)),
    C(10045, "ReleaseSharedTextureData", Gate::kThreaded, 0, F(R)),
    C(10046, "ReleaseSharedRenderData", Gate::kThreaded, 0, F(R)),
    C(10047, "CreateGPUSkinPoseBuffer", Gate::kThreaded, kPub, F(R)),
    C(10048, "DeleteGPUSkinPoseBuffer", Gate::kThreaded, kOneOff | kPub, F(R)),
    C(10049, "UpdateSkinPoseBuffer", Gate::kThreaded, kPub, F(R), F(W), Of(G::kData)),
    C(10050, "SkinOnGPU", Gate::kThreaded, kPub | kRel, F(kSkinOnGPUBytes)),
    // Surfaces and targets.
    C(10051, "CreateColorSurfacePlatform", Gate::kRecord, kRel, F(R), F(W)),
    C(10052, "CreateDepthSurfacePlatform", Gate::kRecord, kRel, F(R), F(W)),
    C(10053, "DestroyRenderSurfacePlatform", Gate::kRecord, kOneOff | kRel, F(R)),
    C(10054, "DiscardContents", Gate::kRecord, kRel, F(R)),
    C(10055, "SetRenderTargets", Gate::kRecord, kPub | kRel, F(sizeof(RenderTargetSetup))),
    C(10056, "ResolveColorSurface", Gate::kRecord, kRel, F(R), F(R)),
    C(10057, "ResolveDepthIntoTexture", Gate::kRecord, kRel, F(2 * R)),
    C(10058, "SetSurfaceFlags", Gate::kRecord, kRel, F(R + 2 * W)),
    // Textures.
    C(10059, "RegisterNativeTexture", Gate::kRecord, kPub, F(W + R + W + W)),
    C(10060, "UnregisterNativeTexture", Gate::kRecord, kPub, F(W)),
    C(10061, "UploadTexture2D", Gate::kRecordOrThreaded, kOneOff | kRel, F(10 * W), Of(G::kData)),
    C(10062, "UploadTextureSubData2D", Gate::kRecordOrThreaded, kOneOff | kRel, F(9 * W), Of(G::kData)),
    C(10063, "UploadTextureCube", Gate::kRecordOrThreaded, kOneOff | kRel, F(8 * W), Of(G::kData)),
    C(10064, "UploadTexture3D", Gate::kRecordOrThreaded, kOneOff | kRel, F(8 * W), Of(G::kData)),
    C(10065, "DeleteTexture", Gate::kRecord, kOneOff | kRel, F(W)),
    C(10066, "CreateSparseTexture", Gate::kRecord, kOneOff | kPub | kWait | kRel | kReply, F(6 * W + R)),
    C(10067, "UploadSparseTextureTile", Gate::kRecord, kOneOff | kRel, F(6 * W), Of(G::kDataIfFlag)),
    // Frames, fences, read-back and threads.
    C(10068, "BeginFrame", Gate::kRecord, 0),
    C(10069, "EndFrame", Gate::kRecord, 0),
    C(10070, "PresentFrameEx", Gate::kRecord, kPub | kRel, F(2 * W), Of(G::kFixedIfFlag, W)),
    C(10071, "HandleInvalidState", Gate::kWorkerOnly, kReply, F(R)),
    C(10072, "FinishRendering", Gate::kRecord, kPub | kWait | kReply),
    C(10073, "InsertCPUFence", Gate::kThreaded, kPub | kRel),
    C(10074, "ImmediateVertex", Gate::kRecord, kPub | kRel, F(3 * W)),
    C(10075, "ImmediateNormal", Gate::kRecord, kRel, F(3 * W)),
    C(10076, "ImmediateColor", Gate::kRecord, kRel, F(4 * W)),
    C(10077, "ImmediateTexCoordAll", Gate::kRecord, kRel, F(3 * W)),
    C(10078, "ImmediateTexCoord", Gate::kRecord, kRel, F(4 * W)),
    C(10079, "ImmediateBegin", Gate::kRecord, kPub, F(2 * W), Of(G::kFixedIfFlag, sizeof(BindingSlotSet))),
    C(10080, "ImmediateEnd", Gate::kRecord, kPub | kRel),
    C(10081, "CaptureScreenshot", Gate::kRecord, kPub | kWait | kRel | kReply, F(4 * W + R + R)),
    C(10082, "ReadbackImage", Gate::kRecord, kPub | kWait | kReply, F(R + 6 * W + R)),
    C(10083, "GrabIntoRenderTexture", Gate::kRecord, kPub | kRel, F(2 * R + 4 * W)),
    C(10084, "ApplyContextState", Gate::kRecord, kPub | kWait | kReply, F(W)),
    // Statistics.
    C(10085, "ResetFrameStats", Gate::kRecord, 0),
    C(10086, "BeginFrameStats", Gate::kRecord, 0),
    C(10087, "EndFrameStats", Gate::kRecord, 0),
    C(10088, "SaveStats", Gate::kRecord, 0),
    C(10089, "RestoreStats", Gate::kRecord, 0),
    C(10090, "SyncFrameStats", Gate::kThreaded, 0),
    C(10091, "SetUserDepthBias", Gate::kRecord, 0, F(W), F(W)),
    C(10093, "SetWireframe", Gate::kRecord, 0, F(W)),
    C(10094, "Quit", Gate::kThreaded, kPub | kWait | kReply),
    // Buffers and drawing.
    C(10095, "CreateIndexBuffer", Gate::kRecord, kPub, F(R)),
    C(10096, "CreateVertexBuffer", Gate::kRecord, kPub, F(R)),
    C(10097, "DeleteBuffer", Gate::kRecord, kOneOff | kPub, F(R)),
    C(10098, "UpdateBuffer", Gate::kRecord, 0, F(R + 5 * W), Of(G::kDataIfFlag)),
    C(10099, "EndBufferWrite", Gate::kRecord, kPub, F(R + 2 * W), Of(G::kData)),
    C(10100, "GetVertexDeclaration", Gate::kThreaded, kPub, F(R), F(sizeof(VertexChannelLayout))),
    C(10101, "DrawBuffers", Gate::kThreaded, kPub | kRel, F(kDrawBuffersHead), Of(G::kEachRecord, R + W),
      Of(G::kRecords, sizeof(DrawBuffersRange))),
    C(10102, "DynamicVBOReleaseChunk", Gate::kRecord, kPub | kRel, F(4 * W + sizeof(DynamicVBOChunkHandle)),
      Of(G::kData), Of(G::kDataIfFlag)),
    C(10103, "DynamicVBODrawChunk", Gate::kRecord, kPub | kRel,
      F(sizeof(BindingSlotSet) + W + R + sizeof(DynamicVBOChunkHandle) + W),
      Of(G::kRecords, sizeof(DrawBuffersRange))),
    C(10104, "ResetDynamicVBs", Gate::kThreaded, kPub | kRel, F(W)),
    // Display lists and stream control.
    C(10105, "CallDisplayList", Gate::kRecord, 0, F(R), Of(G::kVariable)),
    C(10106, "EndDisplayList", Gate::kRecordingOnly, 0),
    // Surfaces.
    C(10113, "AllocRenderSurface", Gate::kRecord, kRel, F(R), F(W)),
    C(10114, "CopyRenderSurfaceDesc", Gate::kRecord, kRel, F(R), F(R)),
    C(10115, "DeallocRenderSurface", Gate::kRecord, kOneOff | kRel, F(R)),
    C(10116, "ReleaseThreadOwnership", Gate::kThreaded, kPub | kWait | kReply),
    C(10117, "AcquireThreadOwnership", Gate::kThreaded, kPub | kWait | kReply),
    // Plug-ins.
    C(10127, "IssuePluginEvent", Gate::kRecord, 0, F(W)),
    C(10128, "RunPluginCallback", Gate::kRecord, 0, F(R), F(R)),
    // Compute.
    C(10129, "SetComputeBufferData", Gate::kRecord, kOneOff, F(W), F(W), Of(G::kStream)),
    C(10130, "GetComputeBufferData", Gate::kRecord, kPub | kWait | kRel | kReply, F(W), F(W), F(R)),
    C(10131, "CopyComputeBufferCount", Gate::kRecord, 0, F(W), F(W), F(W)),
    C(10132, "SetRandomWriteTargetTexture", Gate::kRecord, 0, F(W), F(W)),
    C(10133, "SetRandomWriteTargetBuffer", Gate::kRecord, 0, F(W), F(W)),
    C(10134, "ClearRandomWriteTargets", Gate::kRecord, 0),
    C(10135, "CreateComputeProgram", Gate::kRecord, kOneOff, F(R), F(W), Of(G::kStream)),
    C(10136, "DestroyComputeProgram", Gate::kRecord, kOneOff, F(R)),
    C(10137, "ReflectComputeProgram", Gate::kRecord, kPub | kWait | kReply, F(R + 3 * R + W)),
    C(10138, "CreateComputeConstantBuffers", Gate::kRecord, kRel, F(W), Of(G::kEachRecord, R)),
    C(10139, "DestroyComputeConstantBuffers", Gate::kRecord, kOneOff | kRel, F(W), Of(G::kRecords, W)),
    C(10140, "CreateComputeBuffer", Gate::kRecord, 0, F(W), F(W), F(W), F(W)),
    C(10141, "DestroyComputeBuffer", Gate::kRecord, kOneOff, F(W)),
    C(10142, "UpdateComputeConstantBuffers", Gate::kRecord, kRel, F(W), F(W), Of(G::kVariable),
      Of(G::kStream)),
    C(10143, "PrepareComputeProgram", Gate::kRecord, 0, F(R)),
    C(10144, "UpdateComputeResources", Gate::kRecord, kRel, Of(G::kVariable)),
    C(10145, "DispatchComputeProgram", Gate::kRecord, 0, F(R), F(W), F(W), F(W)),
    C(10146, "DrawNullGeometry", Gate::kRecord, 0, F(W), F(W), F(W)),
    C(10147, "DrawNullGeometryIndirect", Gate::kRecord, 0, F(W), F(W), F(W)),
    C(10149, "DestroyGpuProgram", Gate::kOwner, 0, F(R)),
    // Stereo hooks.
    C(10150, "SetStereoTarget", Gate::kRecord, 0, F(W)),
    C(10151, "StereoModuleHook12", Gate::kRecord, 0, F(W)),
    C(10152, "StereoModuleHook14", Gate::kRecord, 0, F(W)),
    C(10153, "StereoModuleHook13", Gate::kRecord, 0, F(W)),
    // Stream control written by the worker's own bookkeeping.
    C(10154, "SwitchInputStream", Gate::kWorkerOnly, 0, F(R)),
    C(10155, "ReturnToMainStream", Gate::kWorkerOnly, 0, F(W)),
    // Names.
    C(10156, "SetTextureName", Gate::kRecord, kOneOff, F(W), Of(G::kString)),
    C(10157, "SetRenderSurfaceName", Gate::kRecord, kOneOff, F(R), Of(G::kString)),
    C(10158, "SetBufferName", Gate::kRecord, kOneOff, F(R), Of(G::kString)),
    C(10159, "SetGpuProgramName", Gate::kRecord, kOneOff, F(R), Of(G::kString)),
    // Displays and asynchronous uploads.
    C(10160, "SetActiveDisplay", Gate::kRecord, kPub, F(W)),
    C(10161, "UpdateAsyncUploads", Gate::kRecord, kPub, F(W), F(W)),
    C(10162, "WaitForAsyncUpload", Gate::kRecord, kPub | kWait | kReply, F(W), F(2 * W), F(W)),
    C(10163, "SetBackBufferColorDepthSurface", Gate::kRecord, kPub, F(R), F(R)),
};

// Comparing neighbours is enough, since rising pairs make the whole table rise. It runs in the
// compiler and costs nothing at run time.
constexpr bool IsSortedById()
{
    for (size_t i = 1; i < std::size(kTable); ++i)
    {
        // Equality fails too, so a row copied without a new id is caught: the lookup would only
        // ever return the first of the two.
        if (kTable[i - 1].id >= kTable[i].id)
            return false;
    }
    return true;
}
// A row added out of order stops the build, where a binary search could otherwise miss ids that
// are present.
static_assert(IsSortedById(), "the table is looked up by binary search");
} // namespace

// Runs for each command written and each command read. The ids lie between 10001 and 10163 without
// repeats, so the search takes at most about eight comparisons. The row returned lives as long as
// the program and is not to be freed.
const GfxCommandSpec* FindGfxCommand(uint32_t id)
{
    const GfxCommandSpec* end = kTable + std::size(kTable);
    // Gives the first row whose id is not below the key, which need not be a match: 10092 has no
    // row and lands on 10093, while 10164 lands on `end`.
    const GfxCommandSpec* found = std::lower_bound(
        kTable, end, id, [](const GfxCommandSpec& spec, uint32_t key) { return spec.id < key; });
    // `end` must be ruled out before found->id is read, as it points past the last row. The
    // equality test then turns a near miss such as 10092 into null.
    return found != end && found->id == id ? found : nullptr;
}

// Gives the whole table for walking through, in id order. The count is passed out beside the
// pointer because the array's size is lost in the conversion.
const GfxCommandSpec* GetGfxCommandTable(size_t& count)
{
    count = std::size(kTable);
    return kTable;
}
