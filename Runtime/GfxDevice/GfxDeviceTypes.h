#pragma once

#include <cstdint>
#include <cstring>

// The records and enumerations that cross the graphics device interface.
//
// The devices cache state objects, declarations and channel maps keyed by
// whole records compared as bytes. Value-initialisation does not keep padding
// zero, so these records have none: every field has its fixed width and the
// sizes are checked below.

enum CompareFunction : uint8_t
{
    kFuncDisabled = 0,
    kFuncNever = 1,
    kFuncLess = 2,
    kFuncEqual = 3,
    kFuncLEqual = 4,
    kFuncGreater = 5,
    kFuncNotEqual = 6,
    kFuncGEqual = 7,
    kFuncAlways = 8,
};

enum StencilOp : uint8_t
{
    kStencilOpKeep = 0,
    kStencilOpZero = 1,
    kStencilOpReplace = 2,
    kStencilOpIncrSat = 3,
    kStencilOpDecrSat = 4,
    kStencilOpInvert = 5,
    kStencilOpIncrWrap = 6,
    kStencilOpDecrWrap = 7,
};

enum BlendMode : uint8_t
{
    kBlendZero = 0,
    kBlendOne = 1,
    kBlendDstColor = 2,
    kBlendSrcColor = 3,
    kBlendOneMinusDstColor = 4,
    kBlendSrcAlpha = 5,
    kBlendOneMinusSrcColor = 6,
    kBlendDstAlpha = 7,
    kBlendOneMinusDstAlpha = 8,
    kBlendSrcAlphaSaturate = 9,
    kBlendOneMinusSrcAlpha = 10,
};

enum BlendOp : uint8_t
{
    kBlendOpAdd = 0,
    kBlendOpSub = 1,
    kBlendOpRevSub = 2,
    kBlendOpMin = 3,
    kBlendOpMax = 4,
    kBlendOpLogicalFirst = 5, // 5 to 20: logical operations
    kBlendOpLogicalLast = 20,
    kBlendOpMultiply = 21, // 21 to 35: advanced blend operations
    kBlendOpHSLLuminosity = 35,
};

enum CullMode : int32_t
{
    kCullOff = 0,
    kCullFront = 1,
    kCullBack = 2,
};

enum GfxPrimitiveType : int32_t
{
    kPrimitiveTriangles = 0,
    kPrimitiveTriangleStrip = 1,
    kPrimitiveQuads = 2,
    kPrimitiveLines = 3,
    kPrimitiveLineStrip = 4,
    kPrimitivePoints = 5,
};

// The primitives a draw of `count` vertices or indices makes, for statistics.
int32_t GetPrimitiveCount(int32_t count, GfxPrimitiveType topology);

// Fields are typed by width, not by the enumerations above, so that no enum
// ever changes a record's layout.
struct GfxBlendState
{
    uint8_t renderTargetWriteMask; // bit 3 red, 2 green, 1 blue, 0 alpha
    uint8_t srcBlend;              // BlendMode
    uint8_t dstBlend;
    uint8_t srcBlendAlpha;
    uint8_t dstBlendAlpha;
    uint8_t blendOp; // BlendOp
    uint8_t blendOpAlpha;
    uint8_t alphaToMask;
};
static_assert(sizeof(GfxBlendState) == 8);

struct GfxDepthState
{
    uint8_t depthWrite;
    uint8_t depthFunc; // CompareFunction; 0 turns the depth test off
};
static_assert(sizeof(GfxDepthState) == 2);

struct GfxStencilState
{
    uint8_t stencilEnable;
    uint8_t readMask;
    uint8_t writeMask;
    uint8_t stencilFuncFront;   // CompareFunction
    uint8_t stencilPassOpFront; // StencilOp
    uint8_t stencilFailOpFront;
    uint8_t stencilZFailOpFront;
    uint8_t stencilFuncBack;
    uint8_t stencilPassOpBack;
    uint8_t stencilFailOpBack;
    uint8_t stencilZFailOpBack;
};
static_assert(sizeof(GfxStencilState) == 11);

struct GfxRasterState
{
    int32_t cullMode; // CullMode
    int32_t depthBias;
    float slopeScaledDepthBias;
};
static_assert(sizeof(GfxRasterState) == 12);

// Byte-wise equality and order of a padding-free record, as the caches key them.
template <typename Record>
bool RecordsEqual(const Record& a, const Record& b)
{
    return memcmp(&a, &b, sizeof(Record)) == 0;
}
template <typename Record>
struct RecordLess
{
    bool operator()(const Record& a, const Record& b) const { return memcmp(&a, &b, sizeof(Record)) < 0; }
};

// Opaque handles of the devices' cached state objects.
struct DeviceBlendState;
struct DeviceDepthState;
struct DeviceStencilState;
struct DeviceRasterState;

// The four state objects a pass draws with, set together.
struct DeviceStateObjects
{
    DeviceBlendState* blend;
    DeviceDepthState* depth;
    DeviceRasterState* raster;
    DeviceStencilState* stencil;
};

using TextureID = int32_t;

// Which source channel each vertex input slot reads. Slot -1 is a channel the
// shader uses without a slot of its own.
struct BindingSlotSet
{
    static constexpr int kSlotCount = 28;

    uint32_t slotMask;
    uint32_t channelMask;
    int8_t channelOfSlot[kSlotCount];

    // Both masks empty and every slot unbound.
    BindingSlotSet();
    void Bind(int channel, int inputSlot);
};
static_assert(sizeof(BindingSlotSet) == 36);

// One channel of a vertex layout: stream, offset in the stream, component
// format (0 float, 4 32-bit integer, others as vertex formats define them)
// and component count (0 when absent).
struct ChannelInfo
{
    uint8_t stream;
    uint8_t offset;
    uint8_t format;
    uint8_t dimension;
};
static_assert(sizeof(ChannelInfo) == 4);

// The 8 bytes every vertex of the device's default vertex stream of each
// kind holds: 0 white then zero, 1 the default normal then tangent.
inline constexpr uint8_t kDefaultVertexStreamBytes[2][8] = {{0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00},
                                                            {0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00}};

enum ShaderChannel : int32_t
{
    kShaderChannelNone = -1,
    kShaderChannelVertex = 0,
    kShaderChannelNormal = 1,
    kShaderChannelColor = 2,
    kShaderChannelTexCoord0 = 3,
    kShaderChannelTexCoord1 = 4,
    kShaderChannelTexCoord2 = 5,
    kShaderChannelTexCoord3 = 6,
    kShaderChannelTangent = 7,
    kShaderChannelCount = 8,
};

struct VertexChannelLayout
{
    ChannelInfo channels[kShaderChannelCount];
};
static_assert(sizeof(VertexChannelLayout) == 32);

// A device's vertex layout object; each device derives its own.
class VertexDeclaration
{
public:
    virtual ~VertexDeclaration() = default;
};

// A GPU index or vertex buffer; each device derives its own.
class GfxBuffer
{
public:
    enum Kind : int32_t
    {
        kIndexBuffer = 0,
        kVertexBuffer = 1,
    };
    explicit GfxBuffer(Kind kind) : m_Kind(kind) {}
    virtual ~GfxBuffer() = default;
    Kind GetKind() const { return m_Kind; }

private:
    Kind m_Kind;
};

struct TextureBinding
{
    int32_t textureUnit;
    int32_t samplerUnit;
    TextureID texture;
};

struct DrawBuffersRange
{
    int32_t topology; // GfxPrimitiveType
    int32_t firstIndexByte;
    int32_t indexCount;
    int32_t baseVertex;
    int32_t firstVertex;
    int32_t vertexCount;
    int32_t instanceCount; // below 2: not instanced
};
static_assert(sizeof(DrawBuffersRange) == 28);

// A compute buffer a dispatch uses: its id, storage binding and whether the
// dispatch writes it; for a buffer made with a hidden counter, the binding
// and byte offset at which the program reads that counter as an atomic
// counter (binding -1: the counter is not used). A binding with bit 31 set
// names a texture instead (its id in `buffer`), which the dispatch reads and
// writes as a shader image at the unit in the low 31 bits.
struct ComputeBufferBinding
{
    int32_t buffer;
    int32_t binding;
    bool writes;
    int32_t counterBinding = -1;
    int32_t counterOffset = 0;
};

constexpr uint32_t kComputeImageBindingBit = 0x80000000u;

inline ComputeBufferBinding MakeComputeImageBinding(TextureID texture, int unit)
{
    return {texture, static_cast<int32_t>(static_cast<uint32_t>(unit) | kComputeImageBindingBit), true};
}

inline bool IsComputeImageBinding(const ComputeBufferBinding& binding)
{
    return (static_cast<uint32_t>(binding.binding) & kComputeImageBindingBit) != 0;
}

inline int ComputeImageUnit(const ComputeBufferBinding& binding)
{
    return static_cast<int>(static_cast<uint32_t>(binding.binding) & ~kComputeImageBindingBit);
}

// A uniform of a compute program: base type (0 float, 1 signed, 2 unsigned
// integer), columns and rows (a vector has one row; a float matrix of 2 to
// 4 of each is stored by columns), array size and where the program has it.
struct ComputeUniform
{
    int32_t location;
    int32_t baseType;
    int32_t columns;
    int32_t rows;
    int32_t arraySize;
};

// A device's compiled compute program; each device derives its own.
class ComputeProgram
{
public:
    virtual ~ComputeProgram() = default;
};

struct VertexStreamSource
{
    GfxBuffer* buffer;
    int32_t stride;
};

enum RenderSurfaceFlags : uint32_t
{
    kSurfaceMipmapped = 1u << 1,
    kSurfaceSRGB = 1u << 2,
    kSurfacePlatformFailed = 0x40,
    kSurfaceAutoGenerateMips = 1u << 7,
    // The surface is stored upside down (no surface of the GLES device is).
    kSurfaceFlipped = 1u << 12,
};

// The device-independent head of a render surface; the devices' own fields
// follow it (GetRenderSurfaceSize gives the whole record).
struct RenderSurfaceBase
{
    TextureID textureID;
    int32_t width;
    int32_t height;
    int32_t volumeDepth; // 1 for depth surfaces
    int32_t samples;
    uint32_t flags;
    int32_t dim;
    uint8_t loadAction;  // pending, moved into the next target setup
    uint8_t storeAction; // pending, moved into the next target setup
    uint8_t colorSurface;
    uint8_t backBuffer; // never destroyed through DestroyRenderSurface nor grabbed into
};

// What a surface the platform made itself is like: size, depth slices,
// samples and mip levels.
struct RenderSurfaceDescription
{
    int32_t width;
    int32_t height;
    int32_t depth;
    int32_t samples;
    int32_t mipCount;
};

constexpr uint8_t kLoadActionDontCare = 2;
constexpr uint8_t kStoreActionDontCare = 1;

struct RenderTargetSetup
{
    static constexpr int kMaxColorSurfaces = 8;

    RenderSurfaceBase* color[kMaxColorSurfaces];
    RenderSurfaceBase* depth;
    int32_t colorCount;
    int32_t mipLevel;
    int32_t cubeFace; // -1 none
    int32_t flags;    // bit 4: apply even when unchanged
    uint8_t colorLoadAction[kMaxColorSurfaces];
    uint8_t colorStoreAction[kMaxColorSurfaces];
    uint8_t depthLoadAction;
    uint8_t depthStoreAction;
};

// A setup of the given surfaces that takes their pending load and store
// actions, leaving them 0 on the surfaces.
RenderTargetSetup MakeRenderTargetSetup(int colorCount, RenderSurfaceBase* const* colors,
                                        RenderSurfaceBase* depth, int mipLevel, int cubeFace, int flags);
