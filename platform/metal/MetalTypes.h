/*
 * Supplies the numbers, coordinates and options that the rest of the kit passes around, as plain
 * data without checks. The numeric values matter: they are cast to integers for reports, and some
 * are combined as bits. Existing values must therefore not be renumbered or reordered into a
 * gapless run.
 */
#pragma once

// The plain value types and enumerations of the Metal kit (platform/metal),
// numbered as Metal numbers them so that values recorded by tests read as the
// platform's.

#include <cstdint>

namespace metalkit
{
using NSUInteger = std::uint64_t;
using NSInteger = std::int64_t;

struct Origin
{
    NSUInteger x = 0, y = 0, z = 0;
};

struct Size
{
    NSUInteger width = 0, height = 0, depth = 0;
};

struct Region
{
    Origin origin;
    Size size;
};

// Covers a single plane: z is 0 and the depth is 1, not 0, which would make the region empty.
inline Region RegionMake2D(NSUInteger x, NSUInteger y, NSUInteger width, NSUInteger height)
{
    return Region{Origin{x, y, 0}, Size{width, height, 1}};
}

// Opaque black unless set, since alpha starts at 1.
struct ClearColor
{
    double red = 0, green = 0, blue = 0, alpha = 1;
};

// The depth range defaults to 0 to 1, but width and height start at 0 and have to be filled in.
struct Viewport
{
    double originX = 0, originY = 0, width = 0, height = 0, znear = 0, zfar = 1;
};

struct ScissorRect
{
    NSUInteger x = 0, y = 0, width = 0, height = 0;
};

enum class TextureType : NSUInteger
{
    Type1D = 0,
    Type1DArray = 1,
    Type2D = 2,
    Type2DArray = 3,
    Type2DMultisample = 4,
    TypeCube = 5,
    TypeCubeArray = 6,
    Type3D = 7,
};

// ApplyLoadActions leaves texels alone for Load, fills them with the clear value for Clear and
// with poison for DontCare.
enum class LoadAction : NSUInteger
{
    DontCare = 0,
    Load = 1,
    Clear = 2,
};

// Of these, only Store keeps the attachment's own texels after ApplyStoreActions;
// MultisampleResolve keeps just the averaged result in the resolve texture.
enum class StoreAction : NSUInteger
{
    DontCare = 0,
    Store = 1,
    MultisampleResolve = 2,
};

enum class PrimitiveType : NSUInteger
{
    Point = 0,
    Line = 1,
    LineStrip = 2,
    Triangle = 3,
    TriangleStrip = 4,
};

// Zero is a real choice here, 16-bit indices, and not a mark for none.
enum class IndexType : NSUInteger
{
    UInt16 = 0,
    UInt32 = 1,
};

enum class CullMode : NSUInteger
{
    None = 0,
    Front = 1,
    Back = 2,
};

enum class Winding : NSUInteger
{
    Clockwise = 0,
    CounterClockwise = 1,
};

enum class TriangleFillMode : NSUInteger
{
    Fill = 0,
    Lines = 1,
};

// The values combine as bits: Less 1, Equal 2 and Greater 4, so LessEqual is 3, NotEqual is 5 and
// Always is 7.
enum class CompareFunction : NSUInteger
{
    Never = 0,
    Less = 1,
    Equal = 2,
    LessEqual = 3,
    Greater = 4,
    NotEqual = 5,
    GreaterEqual = 6,
    Always = 7,
};

enum class StencilOperation : NSUInteger
{
    Keep = 0,
    Zero = 1,
    Replace = 2,
    IncrementClamp = 3,
    DecrementClamp = 4,
    Invert = 5,
    IncrementWrap = 6,
    DecrementWrap = 7,
};

enum class BlendFactor : NSUInteger
{
    Zero = 0,
    One = 1,
    SourceColor = 2,
    OneMinusSourceColor = 3,
    SourceAlpha = 4,
    OneMinusSourceAlpha = 5,
    DestinationColor = 6,
    OneMinusDestinationColor = 7,
    DestinationAlpha = 8,
    OneMinusDestinationAlpha = 9,
    SourceAlphaSaturated = 10,
};

enum class BlendOperation : NSUInteger
{
    Add = 0,
    Subtract = 1,
    ReverseSubtract = 2,
    Min = 3,
    Max = 4,
};

// Red is the highest bit and alpha the lowest: red with alpha is 8 + 1 = 9. Combining masks with |
// yields an integer, which needs a cast back to this type.
enum ColorWriteMask : NSUInteger
{
    ColorWriteMaskNone = 0,
    ColorWriteMaskAlpha = 1,
    ColorWriteMaskBlue = 2,
    ColorWriteMaskGreen = 4,
    ColorWriteMaskRed = 8,
    ColorWriteMaskAll = 15,
};

enum class SamplerMinMagFilter : NSUInteger
{
    Nearest = 0,
    Linear = 1,
};

enum class SamplerMipFilter : NSUInteger
{
    NotMipmapped = 0,
    Nearest = 1,
    Linear = 2,
};

enum class SamplerAddressMode : NSUInteger
{
    ClampToEdge = 0,
    MirrorClampToEdge = 1,
    Repeat = 2,
    MirrorRepeat = 3,
    ClampToZero = 4,
};

enum class VertexStepFunction : NSUInteger
{
    Constant = 0,
    PerVertex = 1,
    PerInstance = 2,
};

// The numbers have gaps, so they cannot index a dense table.
enum class VertexFormat : NSUInteger
{
    Invalid = 0,
    UChar2 = 1,
    UChar3 = 2,
    UChar4 = 3,
    UChar4Normalized = 9,
    Short2 = 16,
    Short4 = 18,
    Short2Normalized = 22,
    Short4Normalized = 24,
    Half2 = 25,
    Half3 = 26,
    Half4 = 27,
    Float = 28,
    Float2 = 29,
    Float3 = 30,
    Float4 = 31,
};

enum class CommandBufferStatus : NSUInteger
{
    NotEnqueued = 0,
    Enqueued = 1,
    Committed = 2,
    Scheduled = 3,
    Completed = 4,
    Error = 5,
};

// Starts at 1, so a zeroed value is none of the three kinds.
enum class FunctionType : NSUInteger
{
    Vertex = 1,
    Fragment = 2,
    Kernel = 3,
};

// Unscoped, so the options convert to the NSUInteger that buffer creation takes. Shared is 0 and
// cannot be tested for with a bit mask.
enum ResourceOptions : NSUInteger
{
    ResourceStorageModeShared = 0,
    ResourceCPUCacheModeWriteCombined = 1,
};
} // namespace metalkit
