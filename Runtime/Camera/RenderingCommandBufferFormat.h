#pragma once

#include <cstddef>
#include <cstdint>

// The byte layout of a command buffer's records. A record starts at the first
// multiple of 4 at or after the end of the previous one: a little-endian
// 32-bit command id, then a fixed payload; the three draw kinds that carry a
// property block end with its size, and the block (a property sheet's flat
// form) follows at the next multiple of 4, padded to a multiple of 4. Object
// references are instance ids (0 = none). The structs below mirror the
// records byte for byte; records are copied out of the stream, never aliased.

enum RenderingCommandId : int32_t
{
    kRenderCommandDrawRenderer = 0,
    kRenderCommandDrawMesh = 1,
    kRenderCommandDrawProcedural = 2,
    kRenderCommandDrawProceduralIndirect = 3,
    kRenderCommandSetRenderTarget = 4,
    kRenderCommandSetMultipleRenderTargets = 5,
    kRenderCommandBlit = 6,
    kRenderCommandClearTarget = 7,
    kRenderCommandAcquireTemporaryTexture = 8,
    kRenderCommandReleaseTemporaryTexture = 9,
    kRenderCommandSetGlobalFloat = 10,
    kRenderCommandSetGlobalVector = 11,
    kRenderCommandSetGlobalMatrix = 12,
    kRenderCommandSetGlobalTexture = 13,
    kRenderCommandSetShadowmapSampling = 14,
    kRenderCommandInvokeDeviceCallback = 15,
    // Not a command: the "previous command" before the first record.
    kRenderCommandCount = 16,
};

// Values of a target reference's built-in type; 0 and values above 14 name
// no built-in target. 3 to 14 are the render-loop slots of the same number.
enum BuiltinTargetType : int32_t
{
    kBuiltinTargetNone = 0,
    kBuiltinTargetCurrentActive = 1,
    kBuiltinTargetCameraTarget = 2,
    kBuiltinTargetFirstLoopSlot = 3,
    kBuiltinTargetLastLoopSlot = 14,
};

// A render target inside a command: a built-in type in 1..14 wins, then a
// temporary of the executing buffer by name id, then the texture id as it is
// (0 being the back buffer for the target commands).
struct RenderTargetRef
{
    int32_t textureID;
    int32_t builtinType;
    int32_t nameID; // -1 none
};
static_assert(sizeof(RenderTargetRef) == 12);

// The most colour targets one record may name (the device's limit too).
constexpr int32_t kMaxCommandColorTargets = 8;

struct DrawRendererRecord
{
    int32_t id;
    int32_t renderer;
    int32_t material;
    int16_t subMesh;
    int16_t pass; // -1 every pass
};
static_assert(sizeof(DrawRendererRecord) == 16);

struct DrawMeshRecord
{
    int32_t id;
    float matrix[16];
    int32_t mesh;
    int32_t material;
    int16_t subMesh;
    int16_t pass;
    int32_t blockSize;
};
static_assert(sizeof(DrawMeshRecord) == 84);

struct DrawProceduralRecord
{
    int32_t id;
    float matrix[16];
    int32_t material;
    int32_t pass;
    int32_t topology;
    int32_t vertexCount;
    int32_t instanceCount;
    int32_t blockSize;
};
static_assert(sizeof(DrawProceduralRecord) == 92);

struct DrawProceduralIndirectRecord
{
    int32_t id;
    float matrix[16];
    int32_t material;
    int32_t pass;
    int32_t topology;
    int32_t argumentBuffer;
    int32_t argumentOffset;
    int32_t blockSize;
};
static_assert(sizeof(DrawProceduralIndirectRecord) == 92);

struct SetRenderTargetRecord
{
    int32_t id;
    RenderTargetRef target;
    int32_t mipLevel;
    int32_t cubeFace; // -1 none
};
static_assert(sizeof(SetRenderTargetRecord) == 24);

struct SetMultipleRenderTargetsRecord
{
    int32_t id;
    int32_t colorCount;
    int32_t textureIDs[kMaxCommandColorTargets];
    int32_t builtinTypes[kMaxCommandColorTargets];
    int32_t nameIDs[kMaxCommandColorTargets];
    RenderTargetRef depth;
    int32_t mipLevel;
    int32_t cubeFace;
};
static_assert(sizeof(SetMultipleRenderTargetsRecord) == 124);

struct BlitRecord
{
    int32_t id;
    RenderTargetRef source;
    RenderTargetRef destination;
    int32_t material; // 0 plain copy
    int16_t pass;
    uint8_t filler[2];
};
static_assert(sizeof(BlitRecord) == 36);

struct ClearTargetRecord
{
    int32_t id;
    float color[4];
    uint32_t clearFlags;
    float depth;
    int32_t stencil;
};
static_assert(sizeof(ClearTargetRecord) == 32);

struct AcquireTemporaryTextureRecord
{
    int32_t id;
    int32_t nameID;
    int32_t width;
    int32_t height;
    int32_t colorFormat;
    int32_t depthBits;
    int32_t filterMode;
    int32_t readWrite;
    int32_t antiAliasing;
};
static_assert(sizeof(AcquireTemporaryTextureRecord) == 36);

struct ReleaseTemporaryTextureRecord
{
    int32_t id;
    int32_t nameID;
};
static_assert(sizeof(ReleaseTemporaryTextureRecord) == 8);

struct SetGlobalFloatRecord
{
    int32_t id;
    int32_t nameID;
    float value;
};
static_assert(sizeof(SetGlobalFloatRecord) == 12);

struct SetGlobalVectorRecord
{
    int32_t id;
    int32_t nameID;
    float value[4];
};
static_assert(sizeof(SetGlobalVectorRecord) == 24);

struct SetGlobalMatrixRecord
{
    int32_t id;
    int32_t nameID;
    float value[16];
};
static_assert(sizeof(SetGlobalMatrixRecord) == 72);

struct SetGlobalTextureRecord
{
    int32_t id;
    int32_t nameID;
    RenderTargetRef texture;
};
static_assert(sizeof(SetGlobalTextureRecord) == 20);

struct SetShadowmapSamplingRecord
{
    int32_t id;
    RenderTargetRef shadowMap;
    int32_t mode; // 0 normal, 1 raw depth (point filtered)
};
static_assert(sizeof(SetShadowmapSamplingRecord) == 20);

// The callback is an index into the registered device callbacks, never an
// address: four bytes cannot hold one, and a stream must not choose code.
struct InvokeDeviceCallbackRecord
{
    int32_t id;
    int32_t callbackIndex;
    int32_t eventID;
};
static_assert(sizeof(InvokeDeviceCallbackRecord) == 12);

// The fixed size of a command's record (0 for an id that is no command).
constexpr size_t GetRenderingCommandRecordSize(int32_t id)
{
    constexpr size_t kSizes[kRenderCommandCount] = {
        sizeof(DrawRendererRecord),
        sizeof(DrawMeshRecord),
        sizeof(DrawProceduralRecord),
        sizeof(DrawProceduralIndirectRecord),
        sizeof(SetRenderTargetRecord),
        sizeof(SetMultipleRenderTargetsRecord),
        sizeof(BlitRecord),
        sizeof(ClearTargetRecord),
        sizeof(AcquireTemporaryTextureRecord),
        sizeof(ReleaseTemporaryTextureRecord),
        sizeof(SetGlobalFloatRecord),
        sizeof(SetGlobalVectorRecord),
        sizeof(SetGlobalMatrixRecord),
        sizeof(SetGlobalTextureRecord),
        sizeof(SetShadowmapSamplingRecord),
        sizeof(InvokeDeviceCallbackRecord),
    };
    return id >= 0 && id < kRenderCommandCount ? kSizes[id] : 0;
}

// Whether the command's record ends with a property-block size.
constexpr bool RenderingCommandHasPropertyBlock(int32_t id)
{
    return id == kRenderCommandDrawMesh || id == kRenderCommandDrawProcedural ||
           id == kRenderCommandDrawProceduralIndirect;
}

constexpr size_t AlignRenderingCommandOffset(size_t offset)
{
    return (offset + 3) & ~static_cast<size_t>(3);
}
