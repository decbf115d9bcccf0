/*
 * Names the numeric ids that open a command in the stream, and the plain structs that carry a
 * matrix, vector or rectangle as one group member. The writer puts the id first and the reader
 * finds the table row from it, so an id, its row and the groups asked for have to agree.
 */
#pragma once

#include <cstddef>
#include <cstdint>

// The ids the client writes and the worker executes by name; the command
// table holds every id.
enum GfxCommandName : uint32_t
{
    // Values are written out because they must equal the ids of the table rows. Gaps are allowed:
    // 10028 has a row but no name here, and 10002 has neither.
    kGfxCmdInvalidateState = 10001,
    kGfxCmdSetDeviceSetting = 10003,
    kGfxCmdClear = 10004,
    kGfxCmdSetUserBackfaceMode = 10005,
    kGfxCmdSetForceCullMode = 10006,
    kGfxCmdSetInvertProjectionMatrix = 10007,
    kGfxCmdBlendBarrier = 10008,
    kGfxCmdCreateBlendState = 10009,
    kGfxCmdCreateDepthState = 10010,
    kGfxCmdCreateStencilState = 10011,
    kGfxCmdCreateRasterState = 10012,
    kGfxCmdSetBlendState = 10013,
    kGfxCmdSetDepthState = 10014,
    kGfxCmdSetStencilState = 10015,
    kGfxCmdSetRasterState = 10016,
    kGfxCmdSetSRGBWrite = 10017,
    kGfxCmdSetWorldMatrix = 10018,
    kGfxCmdSetViewMatrix = 10019,
    kGfxCmdSetProjectionMatrix = 10020,
    kGfxCmdSetLODFade = 10021,
    kGfxCmdSetBackfaceFromTransform = 10022,
    kGfxCmdSetViewport = 10023,
    kGfxCmdSetScissorRect = 10024,
    kGfxCmdDisableScissor = 10025,
    // Carries two words, then the TextureBinding records in one reservation.
    kGfxCmdSetTextures = 10026,
    kGfxCmdSetTextureParams = 10027,
    kGfxCmdSetShadersMainThread = 10031,
    kGfxCmdCreateGPUSkinPoseBuffer = 10047,
    kGfxCmdDeleteGPUSkinPoseBuffer = 10048,
    kGfxCmdUpdateSkinPoseBuffer = 10049,
    kGfxCmdSkinOnGPU = 10050,
    kGfxCmdCreateColorSurfacePlatform = 10051,
    kGfxCmdCreateDepthSurfacePlatform = 10052,
    kGfxCmdDestroyRenderSurfacePlatform = 10053,
    kGfxCmdDiscardContents = 10054,
    kGfxCmdSetRenderTargets = 10055,
    kGfxCmdResolveColorSurface = 10056,
    kGfxCmdResolveDepthIntoTexture = 10057,
    kGfxCmdSetSurfaceFlags = 10058,
    kGfxCmdUploadTexture2D = 10061,
    kGfxCmdUploadTextureSubData2D = 10062,
    kGfxCmdUploadTextureCube = 10063,
    kGfxCmdUploadTexture3D = 10064,
    kGfxCmdDeleteTexture = 10065,
    kGfxCmdBeginFrame = 10068,
    kGfxCmdEndFrame = 10069,
    // The row reserves two words, and a third only when the command's flag asks for it.
    kGfxCmdPresentFrame = 10070,
    kGfxCmdFinishRendering = 10072,
    kGfxCmdInsertCPUFence = 10073,
    kGfxCmdGrabIntoRenderTexture = 10083,
    kGfxCmdResetFrameStats = 10085,
    kGfxCmdBeginFrameStats = 10086,
    kGfxCmdEndFrameStats = 10087,
    kGfxCmdSaveStats = 10088,
    kGfxCmdRestoreStats = 10089,
    kGfxCmdSyncFrameStats = 10090,
    kGfxCmdSetUserDepthBias = 10091,
    kGfxCmdSetWireframe = 10093,
    kGfxCmdQuit = 10094,
    kGfxCmdCreateIndexBuffer = 10095,
    kGfxCmdCreateVertexBuffer = 10096,
    kGfxCmdDeleteBuffer = 10097,
    kGfxCmdUpdateBuffer = 10098,
    kGfxCmdEndBufferWrite = 10099,
    kGfxCmdGetVertexDeclaration = 10100,
    // Three groups: a fixed head, one reservation per small record, of which there may be none,
    // and the draw ranges in a single reservation.
    kGfxCmdDrawBuffers = 10101,
    // The table lists this id and the next under other operation names; the number alone links
    // them.
    kGfxCmdDynamicVBOCommitBlock = 10102,
    kGfxCmdDynamicVBODrawBlock = 10103,
    kGfxCmdResetDynamicVBs = 10104,
    // One reference, then a sequence the command lays out itself.
    kGfxCmdCallDisplayList = 10105,
    kGfxCmdEndDisplayList = 10106,
    kGfxCmdAllocRenderSurface = 10113,
    kGfxCmdCopyRenderSurfaceDesc = 10114,
    kGfxCmdDeallocRenderSurface = 10115,
    kGfxCmdReleaseThreadOwnership = 10116,
    kGfxCmdAcquireThreadOwnership = 10117,
    kGfxCmdSetComputeBufferData = 10129,
    kGfxCmdCopyComputeBufferCount = 10131,
    kGfxCmdSetRandomWriteTargetTexture = 10132,
    kGfxCmdSetRandomWriteTargetBuffer = 10133,
    kGfxCmdClearRandomWriteTargets = 10134,
    kGfxCmdCreateComputeProgram = 10135,
    kGfxCmdDestroyComputeProgram = 10136,
    kGfxCmdDestroyComputeConstantBuffers = 10139,
    kGfxCmdCreateComputeBuffer = 10140,
    kGfxCmdDestroyComputeBuffer = 10141,
    // Two words, a sequence the command lays out itself, then a data block.
    kGfxCmdUpdateComputeConstantBuffers = 10142,
    kGfxCmdUpdateComputeResources = 10144,
    kGfxCmdDispatchComputeProgram = 10145,
    kGfxCmdDrawNullGeometry = 10146,
    kGfxCmdDrawNullGeometryIndirect = 10147,
    kGfxCmdSetStereoTarget = 10150,
    // This id and the next have the worker-only gate in the table.
    kGfxCmdSwitchInputStream = 10154,
    kGfxCmdReturnToMainStream = 10155,
    kGfxCmdSetTextureName = 10156,
    kGfxCmdSetRenderSurfaceName = 10157,
    kGfxCmdSetBufferName = 10158,
};

// Members of several words that travel as one value.
struct GfxMatrixValue
{
    // 16 floats make 64 bytes, the size of the table's matrix group. An array wrapped in a struct
    // can be returned by value from GfxGroupReader::Take, which a bare array cannot.
    float m[16];
};
struct GfxVectorValue
{
    float v[4];
};
// A compute buffer binding travels as buffer, binding, writes flag, counter
// binding and counter offset.
constexpr size_t kComputeBindingWords = 5;
// A compute constant buffer's update travels as id, size, offset and bind point.
constexpr size_t kConstantBufferUpdateWords = 4;

struct GfxRectValue
{
    // Four words, 16 bytes, as the SetViewport and SetScissorRect rows reserve.
    int32_t r[4];
};
