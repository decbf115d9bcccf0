#pragma once

#include <cstdint>

// The ids the client writes and the worker executes by name; the command
// table holds every id.
enum GfxCommandName : uint32_t
{
    kGfxCmdInvalidateState = 10001,
    kGfxCmdClear = 10004,
    kGfxCmdCreateBlendState = 10009,
    kGfxCmdCreateDepthState = 10010,
    kGfxCmdCreateStencilState = 10011,
    kGfxCmdCreateRasterState = 10012,
    kGfxCmdSetBlendState = 10013,
    kGfxCmdSetDepthState = 10014,
    kGfxCmdSetStencilState = 10015,
    kGfxCmdSetRasterState = 10016,
    kGfxCmdSetWorldMatrix = 10018,
    kGfxCmdSetViewMatrix = 10019,
    kGfxCmdSetProjectionMatrix = 10020,
    kGfxCmdSetViewport = 10023,
    kGfxCmdSetScissorRect = 10024,
    kGfxCmdDisableScissor = 10025,
    kGfxCmdSetShadersMainThread = 10031,
    kGfxCmdUploadTexture2D = 10061,
    kGfxCmdBeginFrame = 10068,
    kGfxCmdEndFrame = 10069,
    kGfxCmdPresentFrame = 10070,
    kGfxCmdFinishRendering = 10072,
    kGfxCmdInsertCPUFence = 10073,
    kGfxCmdResetFrameStats = 10085,
    kGfxCmdBeginFrameStats = 10086,
    kGfxCmdEndFrameStats = 10087,
    kGfxCmdSaveStats = 10088,
    kGfxCmdRestoreStats = 10089,
    kGfxCmdSyncFrameStats = 10090,
    kGfxCmdQuit = 10094,
    kGfxCmdCallDisplayList = 10105,
    kGfxCmdEndDisplayList = 10106,
    kGfxCmdReleaseThreadOwnership = 10116,
    kGfxCmdAcquireThreadOwnership = 10117,
    kGfxCmdDrawNullGeometry = 10146,
    kGfxCmdSetTextureName = 10156,
};

// Members of several words that travel as one value.
struct GfxMatrixValue
{
    float m[16];
};
struct GfxVectorValue
{
    float v[4];
};
struct GfxRectValue
{
    int32_t r[4];
};
