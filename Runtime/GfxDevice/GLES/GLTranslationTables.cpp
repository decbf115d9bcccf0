/*
 * Turns the engine's small integer codes into OpenGL values. The free functions index constant
 * arrays, while GLTranslationTables also holds values that depend on the device and level, which
 * Init must set before they are read. Init has FormatRowBuilder write one row per texture format;
 * the texture, render texture and depth lookups map a code to a row number, and FormatRow returns
 * that row. Row numbers are shared by the builder, the index arrays, the sRGB list and
 * RowOfInternalFormat, so moving a row means changing all of them together.
 */
#include "Runtime/GfxDevice/GLES/GLTranslationTables.h"

#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <iterator>

namespace
{
// The array length is deduced, so adding an entry widens the accepted range by itself. Negative
// codes are rejected before the cast to size_t, which would turn them into huge indices.
template <typename Value, size_t Count>
Value Lookup(const Value (&table)[Count], int index, Value outside)
{
    return index >= 0 && static_cast<size_t>(index) < Count ? table[index] : outside;
}

// The position in each array below is the engine's code, so entries must not be reordered. Here
// both 0 and 8 mean GL_ALWAYS, and 4 gives GL_LEQUAL.
constexpr GLenum kCompareFunctions[] = {GL_ALWAYS,  GL_NEVER,   GL_LESS,     GL_EQUAL, GL_LEQUAL,
                                        GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
// Codes 3 and 4 stop at the ends of the stencil range, 6 and 7 wrap around.
constexpr GLenum kStencilOperations[] = {GL_KEEP, GL_ZERO,   GL_REPLACE,   GL_INCR,
                                         GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
// Common alpha blending is source code 5 with destination code 10.
constexpr GLenum kBlendFactors[] = {GL_ZERO,      GL_ONE,       GL_DST_COLOR,           GL_SRC_COLOR,
                                    GL_ONE_MINUS_DST_COLOR, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR, GL_DST_ALPHA,
                                    GL_ONE_MINUS_DST_ALPHA, GL_SRC_ALPHA_SATURATE, GL_ONE_MINUS_SRC_ALPHA};
// Marks holes inside the arrays. It is also the result for a code outside most of them, so callers
// have a single value to test for.
constexpr GLenum kM = kGLInvalidEnum;
// Logical operations (5-20) have no OpenGL ES equation.
constexpr GLenum kBlendEquations[] = {
    GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN, GL_MAX, kM, kM, kM, kM, kM, kM, kM,
    kM,          kM,               kM,                       kM,     kM,     kM, kM, kM, kM, 0x9294, 0x9295,
    0x9296,      0x9297,           0x9298,                   0x9299, 0x929A, 0x929B, 0x929C, 0x929E, 0x92A0,
    0x92AD,      0x92AE,           0x92AF,                   0x92B0};
// Searched backwards by ShaderStageOfGLType, so each GL stage may appear only once.
constexpr GLenum kShaderStages[] = {GL_VERTEX_SHADER,   GL_TESS_CONTROL_SHADER, GL_TESS_EVALUATION_SHADER,
                                    GL_GEOMETRY_SHADER, GL_FRAGMENT_SHADER,     GL_COMPUTE_SHADER};
// Same order as kShaderStages; a new stage needs an entry in both.
constexpr const char* kShaderStageNames[] = {"vertex shader",
                                             "tessellation control shader",
                                             "tessellation evaluation shader",
                                             "geometry evaluation shader",
                                             "fragment evaluation shader",
                                             "compute evaluation shader"};
// Code 2 has no topology here; the hole keeps codes 3 to 5 in place.
constexpr GLenum kTopologies[] = {GL_TRIANGLES, GL_TRIANGLE_STRIP, kM, GL_LINES, GL_LINE_STRIP, GL_POINTS};
// Colour attachment n sits at index n + 3: attachment 0 at 3, attachment 7 at 10.
constexpr GLenum kReadDrawBuffers[] = {GL_NONE,
                                       kM,
                                       GL_BACK,
                                       GL_COLOR_ATTACHMENT0,
                                       GL_COLOR_ATTACHMENT1,
                                       GL_COLOR_ATTACHMENT2,
                                       GL_COLOR_ATTACHMENT3,
                                       GL_COLOR_ATTACHMENT4,
                                       GL_COLOR_ATTACHMENT5,
                                       GL_COLOR_ATTACHMENT6,
                                       GL_COLOR_ATTACHMENT7};
// GL has no mipmapped magnification, so codes 1 and 2 both become GL_LINEAR.
constexpr GLenum kMagFilters[] = {GL_NEAREST, GL_LINEAR, GL_LINEAR};
constexpr GLenum kMinFiltersMipmapped[] = {GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_NEAREST,
                                           GL_LINEAR_MIPMAP_LINEAR};
// Code 2 blends between mip levels and has no counterpart without mipmaps, so it gives
// kGLInvalidEnum here.
constexpr GLenum kMinFilters[] = {GL_NEAREST, GL_LINEAR, kM};
constexpr GLenum kWrapModes[] = {GL_REPEAT, GL_CLAMP_TO_EDGE};
// Code 3 combines colour and depth; no code includes stencil together with another buffer.
constexpr GLbitfield kBlitMasks[] = {GL_COLOR_BUFFER_BIT, GL_DEPTH_BUFFER_BIT, GL_STENCIL_BUFFER_BIT,
                                     GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT};
// Desktop capabilities keep their desktop values so the table is one list.
constexpr GLenum kCapabilities[] = {
    GL_BLEND,         0x0BF2 /* colour logic op */, GL_CULL_FACE, GL_DEBUG_OUTPUT, GL_DEBUG_OUTPUT_SYNCHRONOUS,
    0x864F /* depth clamp */, GL_DEPTH_TEST, GL_DITHER, 0x8DB9 /* framebuffer sRGB */, 0x0B20 /* line smooth */,
    0x809D /* multisample */, GL_POLYGON_OFFSET_FILL, 0x2A02 /* polygon offset line */,
    0x2A01 /* polygon offset point */, 0x0B41 /* polygon smooth */, 0x8F9D /* primitive restart */,
    GL_PRIMITIVE_RESTART_FIXED_INDEX, GL_RASTERIZER_DISCARD, GL_SAMPLE_ALPHA_TO_COVERAGE,
    0x809F /* sample alpha to one */, GL_SAMPLE_COVERAGE, GL_SAMPLE_SHADING, GL_SAMPLE_MASK, GL_SCISSOR_TEST,
    GL_STENCIL_TEST, 0x884F /* seamless cube maps */, 0x8642 /* program point size */};
// The bit 0x10 is left out, so from index 4 on the bit number is the index plus one: index 4 gives
// 0x20, index 12 gives 0x2000.
constexpr GLbitfield kMemoryBarriers[] = {0x1,   0x2,   0x4,   0x8,   0x20,   0x40,  0x80,
                                          0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000};
// Several codes share one hint: 0, 4 and 7 are static draw, 2 and 6 stream draw, and 1, 5, 8, 9
// and 10 dynamic draw.
constexpr GLenum kBufferUsages[] = {GL_STATIC_DRAW, GL_DYNAMIC_DRAW, GL_STREAM_DRAW,  GL_STATIC_COPY,
                                    GL_STATIC_DRAW, GL_DYNAMIC_DRAW, GL_STREAM_DRAW,  GL_STATIC_DRAW,
                                    GL_DYNAMIC_DRAW, GL_DYNAMIC_DRAW, GL_DYNAMIC_DRAW};
// Already shifted to start at bit 4, above the fields that PackVertexAttribute fills. Formats 2
// and 3 are swapped in the packed value: 48 is 3 << 4 and 32 is 2 << 4.
constexpr uint32_t kVertexFormatBits[] = {0, 16, 48, 32, 64};
// The EXT debug-label kinds (the KHR kinds need KHR debug, which this
// platform's capabilities never report), then the shared GL object kinds.
constexpr GLenum kObjectLabelKinds[] = {0x9151, 0x8B48, 0x8B40, 0x9154, 0x9153, 0x8A4F, GL_TRANSFORM_FEEDBACK,
                                        GL_SAMPLER, GL_TEXTURE, GL_RENDERBUFFER, GL_FRAMEBUFFER};

// Index is the texture format, value the linear row; 0 means no row. Codes 48 to 53 and 54 to 59
// share the same six ASTC rows.
constexpr int kTextureFormatRows[] = {0,  13, 18, 1,  3,  9,  25, 15, 5,  14, 33, 35, 37, 17, 7,  19,
                                      20, 21, 22, 23, 25, 0,  0,  24, 0,  0,  0,  0,  0,  0,  39, 43,
                                      41, 45, 49, 47, 48, 0,  0,  0,  0,  57, 58, 59, 60, 51, 53, 55,
                                      61, 63, 65, 67, 69, 71, 61, 63, 65, 67, 69, 71, 0,  0};
// A code without a row gives 0, except the last one, 21, which gives -1 just as an unknown code
// does.
constexpr int kRenderTextureFormatRows[] = {3,  0,  21, 0,  15, 17, 16, 0,  11, 0,  0,
                                            25, 23, 20, 22, 19, 12, 28, 27, 26, 7,  -1};
constexpr int kDepthFormatRows[] = {0, 29, 30};
// Rows listed here have their sRGB twin directly after them. Row 47 is absent because row 48 is a
// different format, not its twin.
constexpr int kRowsWithSRGBVariant[] = {1,  3,  5,  7,  9,  33, 35, 37, 39, 41, 43,
                                        45, 49, 51, 53, 55, 61, 63, 65, 67, 69, 71};

// The two ASTC arrays run in parallel: entry i fills rows 61 + 2i (linear) and 62 + 2i (sRGB).
constexpr GLenum kASTCLinear[] = {0x93B0, 0x93B2, 0x93B4, 0x93B7, 0x93BB, 0x93BD};
constexpr GLenum kASTCSRGB[] = {0x93D0, 0x93D2, 0x93D4, 0x93D7, 0x93DB, 0x93DD};

// Made for a single Build call. It writes rows 0 to 72 through a plain pointer without a bounds
// check, so the array behind it needs at least 73 entries.
struct FormatRowBuilder
{
    const GraphicsCaps& caps;
    int level;
    GLFormatRow* rows;

    // Part of the flags of every row except the empty row 0 and the alpha row 13, which decides
    // for itself.
    int Storage() const { return caps.gles.hasTextureStorage ? kGLFormatUsesStorage : 0; }
    // For the plain colour rows `size` is bytes per pixel, such as 8 for GL_RGBA16F; for the DXT
    // rows it is bytes per 4x4 block, 8 for DXT1 and 16 for DXT5.
    void Set(int row, GLenum internalFormat, GLenum format, GLenum type, int flags, int layout, int size)
    {
        rows[row] = {static_cast<int32_t>(internalFormat), static_cast<int32_t>(format), static_cast<int32_t>(type),
                     flags, layout, size};
    }
    // Compressed uploads pass only an internal format to GL, so format and type stay 0.
    void Compressed(int row, GLenum internalFormat, int flags, int layout, int size)
    {
        Set(row, internalFormat, 0, 0, flags, layout, size);
    }

    // A filled row is no sign of support: the ASTC rows, for one, are written whatever the caps
    // say. Support has to be checked in GraphicsCaps.
    void Build()
    {
        const GLESCaps& gles = caps.gles;
        const int S = Storage();
        // ES 2.0 texture uploads want an unsized internal format equal to the format, while
        // glTexStorage accepts only sized ones; from level 2 on, sized formats work for both.
        const bool sized = level > 1 || gles.hasTextureStorage;
        const bool sRGB = gles.hasSRGBTextures;
        const GLenum rgb = sized ? GL_RGB8 : GL_RGB;
        const GLenum rgba = sized ? GL_RGBA8 : GL_RGBA;
        // The OES extension's half-float constant has a different value from the core one, so the
        // two cannot be interchanged.
        const GLenum halfType = level == 1 ? GL_HALF_FLOAT_OES : GL_HALF_FLOAT;
        // Pairs of internal format and format. Without sRGB support they equal the linear row;
        // with sized formats only the internal one is sRGB; unsized ES 2.0 textures need
        // GL_SRGB_EXT in both places.
        const GLenum sRGBRGB[2] = {sRGB ? (sized ? GL_SRGB8 : GL_SRGB_EXT) : rgb, static_cast<GLenum>(sRGB && !sized ? GL_SRGB_EXT : GL_RGB)};
        const GLenum sRGBRGBA[2] = {sRGB ? (sized ? GL_SRGB8_ALPHA8 : GL_SRGB_ALPHA_EXT) : rgba,
                                    static_cast<GLenum>(sRGB && !sized ? GL_SRGB_ALPHA_EXT : GL_RGBA)};
        // Texture format 14 is the code that kTextureFormatRows maps to row 7. Without support for
        // it, rows 7 and 8 fall back to RGBA.
        const bool bgra = caps.supportsTextureFormat[14];
        // Desktop levels store RGBA8 and take BGRA only as the upload format, whereas OpenGL ES
        // wants a BGRA internal format, sized when texture storage is in use.
        const GLenum bgraInternal = !bgra ? rgba : level >= 6 ? GL_RGBA8 : gles.hasTextureStorage ? GL_BGRA8_EXT : GL_BGRA_EXT;
        const GLenum bgraFormat = bgra ? GL_BGRA_EXT : GL_RGBA;

        // The empty row that FormatRow returns for a bad row number; with no flags set, the format
        // tests below answer false for it.
        Set(0, 0, 0, 0, 0, 0, 0);
        Set(1, rgb, GL_RGB, GL_UNSIGNED_BYTE, S, 3, 3);
        Set(2, sRGBRGB[0], sRGBRGB[1], GL_UNSIGNED_BYTE, S, 3, 3);
        Set(3, rgba, GL_RGBA, GL_UNSIGNED_BYTE, S, 4, 4);
        Set(4, sRGBRGBA[0], sRGBRGBA[1], GL_UNSIGNED_BYTE, S, 4, 4);
        // Rows 5 and 6 hold the same GL values as 1 and 2 and differ only in layout, 5 instead of
        // 3. Rows 9 and 10 relate to 3 and 4 in the same way.
        Set(5, rgb, GL_RGB, GL_UNSIGNED_BYTE, S, 5, 3);
        Set(6, sRGBRGB[0], sRGBRGB[1], GL_UNSIGNED_BYTE, S, 5, 3);
        Set(7, bgraInternal, bgraFormat, GL_UNSIGNED_BYTE, S, 6, 4);
        Set(8, sRGBRGBA[0], bgraFormat, GL_UNSIGNED_BYTE, S, 6, 4);
        Set(9, rgba, GL_RGBA, GL_UNSIGNED_BYTE, S, 8, 4);
        Set(10, sRGBRGBA[0], GL_RGBA, GL_UNSIGNED_BYTE, S, 8, 4);
        Set(11, GL_RGB10_A2, GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV, S, 4, 4);
        Set(12, GL_R8, GL_RED, GL_UNSIGNED_BYTE, S, 1, 1);
        // The single channel is then kept in red as GL_R8. Otherwise it is the unsized GL_ALPHA,
        // which glTexStorage does not accept, so only the red variant may carry the storage flag.
        const bool alphaAsRed = gles.hasTextureSwizzleOrBGRA == 2;
        Set(13, alphaAsRed ? GL_R8 : GL_ALPHA, alphaAsRed ? GL_RED : GL_ALPHA, GL_UNSIGNED_BYTE,
            level > 1 && gles.hasTextureStorage && alphaAsRed ? kGLFormatUsesStorage : 0, 7, 1);
        Set(14, GL_R16_EXT, GL_RED, GL_UNSIGNED_SHORT, S, 7, 2);
        Set(15, GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, S, 3, 2);
        Set(16, GL_RGB5_A1, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, S, 4, 2);
        Set(17, GL_RGBA4, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, S, 4, 2);
        Set(18, GL_RGBA4, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, S, 6, 2);
        Set(19, GL_R16F, GL_RED, halfType, S | kGLFormatHalf, 1, 2);
        Set(20, GL_RG16F, GL_RG, halfType, S | kGLFormatHalf, 2, 4);
        Set(21, GL_RGBA16F, GL_RGBA, halfType, S | kGLFormatHalf, 4, 8);
        Set(22, GL_R32F, GL_RED, GL_FLOAT, S | kGLFormatFloat, 1, 4);
        Set(23, GL_RG32F, GL_RG, GL_FLOAT, S | kGLFormatFloat, 2, 8);
        Set(24, GL_RGB32F, GL_RGB, GL_FLOAT, S | kGLFormatFloat, 3, 12);
        Set(25, GL_RGBA32F, GL_RGBA, GL_FLOAT, S | kGLFormatFloat, 4, 16);
        // Integer textures must use the _INTEGER upload formats; GL rejects the plain ones for
        // them.
        Set(26, GL_R32I, GL_RED_INTEGER, GL_INT, S | kGLFormatInteger, 1, 4);
        Set(27, GL_RG32I, GL_RG_INTEGER, GL_INT, S | kGLFormatInteger, 2, 8);
        Set(28, GL_RGBA32I, GL_RGBA_INTEGER, GL_INT, S | kGLFormatInteger, 4, 16);
        // Also serves as the last resort of row 30 when the device has neither packed
        // depth-stencil nor 24-bit depth.
        const GLenum depth16 = gles.hasDepthNonlinear ? GL_DEPTH_COMPONENT16_NONLINEAR_NV : GL_DEPTH_COMPONENT16;
        Set(29, depth16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, S | kGLFormatDepth, 4, 2);
        const int stencil = caps.hasStencil ? kGLFormatStencil : 0;
        // Only the packed format can carry the stencil flag, and only if the caps report stencil;
        // with the depth-only choices FormatHasStencil(30) is false.
        if (gles.hasPackedDepthStencil)
            Set(30, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, S | kGLFormatDepth | stencil, 4, 3);
        else
            Set(30, gles.hasDepth24 ? GL_DEPTH_COMPONENT24 : depth16, GL_DEPTH_COMPONENT,
                gles.hasDepth24 ? GL_UNSIGNED_BYTE : GL_UNSIGNED_SHORT, S | kGLFormatDepth, 4, 3);
        Set(31, GL_STENCIL_INDEX8, 0, 0, S | stencil, 4, 1);
        Set(32, 0x8ED1, 0, 0, S, 4, 0);

        const int dxt = S | kGLFormatCompressed;
        // Without sRGB support the sRGB rows repeat the linear format, so row 34 equals row 33 and
        // an sRGB request still ends at a usable row.
        const bool dxtSRGB = sRGB;
        Compressed(33, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, dxt, 3, 8);
        Compressed(34, dxtSRGB ? GL_COMPRESSED_SRGB_S3TC_DXT1_EXT : GL_COMPRESSED_RGB_S3TC_DXT1_EXT, dxt, 3, 8);
        Compressed(35, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, dxt, 4, 16);
        Compressed(36, dxtSRGB ? GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT3_EXT : GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, dxt, 4, 16);
        Compressed(37, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, dxt, 4, 16);
        Compressed(38, dxtSRGB ? GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_EXT : GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, dxt, 4, 16);
        // PVRTC has its own sRGB flag, separate from the one that decides the DXT rows.
        const bool pvrtcSRGB = gles.hasPVRTCSRGB;
        const GLenum pvrtc[4][2] = {
            {GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG, GL_COMPRESSED_SRGB_PVRTC_2BPPV1_EXT},
            {GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG, GL_COMPRESSED_SRGB_PVRTC_4BPPV1_EXT},
            {GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG, GL_COMPRESSED_SRGB_ALPHA_PVRTC_2BPPV1_EXT},
            {GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG, GL_COMPRESSED_SRGB_ALPHA_PVRTC_4BPPV1_EXT}};
        for (int i = 0; i < 4; ++i)
        {
            const int layout = i < 2 ? 3 : 4;
            // i = 2 writes row 43 and, as its sRGB twin, row 44, both with layout 4.
            Compressed(39 + 2 * i, pvrtc[i][0], dxt, layout, 32);
            Compressed(40 + 2 * i, pvrtcSRGB ? pvrtc[i][1] : pvrtc[i][0], dxt, layout, 32);
        }
        Compressed(47, GL_ATC_RGB_AMD, dxt, 3, 8);
        Compressed(48, GL_ATC_RGBA_INTERPOLATED_ALPHA_AMD, dxt, 4, 16);
        // Only rows 49 to 60 carry kGLFormatDropsSmallBlockMips.
        const int etc = S | kGLFormatCompressed | kGLFormatDropsSmallBlockMips;
        // ES 2.0 has only ETC1, which has no sRGB form, so rows 49 and 50 are equal there. Higher
        // levels use ETC2, whose decoders also read ETC1 data.
        Compressed(49, level == 1 ? GL_ETC1_RGB8_OES : GL_COMPRESSED_RGB8_ETC2, etc, 3, 16);
        Compressed(50, level == 1 ? GL_ETC1_RGB8_OES : GL_COMPRESSED_SRGB8_ETC2, etc, 3, 16);
        Compressed(51, GL_COMPRESSED_RGB8_ETC2, etc, 3, 8);
        Compressed(52, GL_COMPRESSED_SRGB8_ETC2, etc, 3, 8);
        Compressed(53, GL_COMPRESSED_RGB8_PUNCHTHROUGH_ALPHA1_ETC2, etc, 4, 8);
        Compressed(54, GL_COMPRESSED_SRGB8_PUNCHTHROUGH_ALPHA1_ETC2, etc, 4, 8);
        Compressed(55, GL_COMPRESSED_RGBA8_ETC2_EAC, etc, 4, 16);
        Compressed(56, GL_COMPRESSED_SRGB8_ALPHA8_ETC2_EAC, etc, 4, 16);
        Compressed(57, GL_COMPRESSED_R11_EAC, etc, 1, 8);
        Compressed(58, GL_COMPRESSED_SIGNED_R11_EAC, etc, 1, 8);
        Compressed(59, GL_COMPRESSED_RG11_EAC, etc, 2, 16);
        Compressed(60, GL_COMPRESSED_SIGNED_RG11_EAC, etc, 2, 16);
        for (int i = 0; i < 6; ++i)
        {
            Compressed(61 + 2 * i, kASTCLinear[i], dxt, 4, 16);
            Compressed(62 + 2 * i, kASTCSRGB[i], dxt, 4, 16);
        }
    }
};
} // namespace

GLenum TranslateCompareFunction(int function) { return Lookup(kCompareFunctions, function, kM); }
GLenum TranslateStencilOperation(int operation) { return Lookup(kStencilOperations, operation, kM); }
GLenum TranslateBlendFactor(int factor) { return Lookup(kBlendFactors, factor, kM); }
// Codes 5 to 20 give kGLInvalidEnum, just like a code past the end; 21 is the first after the gap
// and gives 0x9294.
GLenum TranslateBlendEquation(int equation) { return Lookup(kBlendEquations, equation, kM); }
GLenum TranslateShaderStage(int stage) { return Lookup(kShaderStages, stage, kM); }

// Inverse of TranslateShaderStage. An unknown type gives kGLInvalidEnum cast to int, so test for
// that value rather than for -1.
int ShaderStageOfGLType(GLenum type)
{
    for (size_t stage = 0; stage < std::size(kShaderStages); ++stage)
        if (kShaderStages[stage] == type)
            return static_cast<int>(stage);
    return static_cast<int>(kGLInvalidEnum);
}

// Returns a string literal, never null, so the result needs no freeing and can go straight into a
// message.
const char* ShaderStageName(int stage) { return Lookup(kShaderStageNames, stage, ""); }
GLenum TranslateTopology(int topology) { return Lookup(kTopologies, topology, kM); }
GLenum TranslateReadDrawBuffer(int buffer) { return Lookup(kReadDrawBuffers, buffer, kM); }
GLenum TranslateMagFilter(int filter) { return Lookup(kMagFilters, filter, kM); }

GLenum TranslateMinFilter(int filter, bool mipmapped)
{
    return mipmapped ? Lookup(kMinFiltersMipmapped, filter, kM) : Lookup(kMinFilters, filter, kM);
}

GLenum TranslateWrapMode(int wrap) { return Lookup(kWrapModes, wrap, kM); }
// An unknown selector gives an empty mask rather than kGLInvalidEnum, whose bits would otherwise
// be read as buffers to copy. TranslateMemoryBarrier does the same.
GLbitfield TranslateBlitMask(int selector) { return Lookup(kBlitMasks, selector, GLbitfield(0)); }
GLenum TranslateCapability(int capability) { return Lookup(kCapabilities, capability, kM); }
GLbitfield TranslateMemoryBarrier(int barrier) { return Lookup(kMemoryBarriers, barrier, GLbitfield(0)); }
GLenum TranslateBufferUsage(int usage) { return Lookup(kBufferUsages, usage, kM); }

// Bits 0-1 hold the kind, bits 2-3 the component count minus one, and the format bits start at 4.
// Kind 1 with 4 components of format 2 gives 1 | 12 | 48 = 61. Counts must be 1 to 4, since 0
// would pack like 4; an unknown format packs like format 0.
uint32_t PackVertexAttribute(int kind, int components, int format)
{
    return (static_cast<uint32_t>(kind) & 3u) | ((static_cast<uint32_t>(components - 1) & 3u) << 2) |
           Lookup(kVertexFormatBits, format, 0u);
}

// Must run before the format rows, framebuffer targets or half-float type are read. A further call
// overwrites all it sets, so it can be repeated for another device or level.
void GLTranslationTables::Init(const GraphicsCaps& caps, int level)
{
    // Without separate targets both entries name the same binding point, so binding a framebuffer
    // for reading also changes the one drawn to.
    const bool separateReadDraw = caps.gles.hasBlit;
    m_FramebufferTargets[0] = separateReadDraw ? GL_DRAW_FRAMEBUFFER : GL_FRAMEBUFFER;
    m_FramebufferTargets[1] = separateReadDraw ? GL_READ_FRAMEBUFFER : GL_FRAMEBUFFER;
    m_TextureTargets[3] = caps.has3DTexture ? GL_TEXTURE_3D : kM;
    m_HalfFloatType = level == 1 ? GL_HALF_FLOAT_OES : GL_HALF_FLOAT;
    // The builder refers to `caps` only during this statement, so the caller need not keep them
    // alive afterwards.
    FormatRowBuilder{caps, level, m_Rows}.Build();
}

GLenum GLTranslationTables::VertexComponentType(int format) const
{
    // Built on each call because the half-float entry depends on the level given to Init. The
    // order must match kVertexFormatBits, which the same format code indexes.
    const GLenum types[] = {GL_FLOAT, m_HalfFloatType, GL_UNSIGNED_BYTE, GL_BYTE, GL_UNSIGNED_INT};
    return Lookup(types, format, kM);
}

GLenum GLTranslationTables::ObjectLabelKind(int kind) const { return Lookup(kObjectLabelKinds, kind, kM); }

// Never fails: a bad number, including the -1 from RenderTextureFormatRow, gives the empty row 0.
// The reference points into the table, so a later Init changes what it shows.
const GLFormatRow& GLTranslationTables::FormatRow(int row) const
{
    return m_Rows[row >= 0 && row < kGLFormatRowCount ? row : 0];
}

namespace
{
// Row 3 becomes 4, while a row without a twin, such as 47, 0 or -1, comes back unchanged. An sRGB
// request can therefore silently yield a linear row.
int WithSRGB(int row, bool sRGB)
{
    if (!sRGB)
        return row;
    for (int linear : kRowsWithSRGBVariant)
        if (linear == row)
            return row + 1;
    return row;
}
} // namespace

// Format 4 gives row 3, or row 4 with sRGB; an unknown format gives the empty row 0.
int GLTranslationTables::TextureFormatRow(int textureFormat, bool sRGB) const
{
    return WithSRGB(Lookup(kTextureFormatRows, textureFormat, 0), sRGB);
}

// Unlike the texture and depth lookups, an unknown format gives -1 here, so check for a negative
// result before using it as an index.
int GLTranslationTables::RenderTextureFormatRow(int renderTextureFormat, bool sRGB) const
{
    return WithSRGB(Lookup(kRenderTextureFormatRows, renderTextureFormat, -1), sRGB);
}

int GLTranslationTables::DepthFormatRow(int depthFormat) const { return Lookup(kDepthFormatRows, depthFormat, 0); }

// Goes from a GL internal format back to a row, without needing Init. Several rows can share one
// internal format, so the result is a representative: GL_RGB8 gives row 1, never row 5 with its
// different layout.
int GLTranslationTables::RowOfInternalFormat(GLenum internalFormat) const
{
    static const struct
    {
        GLenum internalFormat;
        int row;
    } rows[] = {{GL_ALPHA, 13},
                {GL_ALPHA8_EXT, 13},
                {0x803E, 14},
                {GL_RGB8, 1},
                {GL_RGBA4, 17},
                {GL_RGB5_A1, 16},
                {GL_RGB10_A2, 11},
                {GL_DEPTH_COMPONENT16, 29},
                {GL_DEPTH_COMPONENT16_NONLINEAR_NV, 29},
                {GL_DEPTH_COMPONENT24, 30},
                {GL_DEPTH24_STENCIL8, 30},
                {GL_R16_EXT, 19},
                {GL_R16F, 19},
                {GL_R32F, 22},
                {GL_RG16F, 20},
                {GL_RG32F, 23},
                {GL_RGBA16F, 21},
                {GL_RGB32F, 24},
                {GL_RGBA32F, 25},
                {GL_RGB565, 15},
                {GL_SRGB8, 2},
                {GL_SRGB_ALPHA_EXT, 4},
                {GL_SRGB8_ALPHA8, 4},
                {GL_BGRA8_EXT, 7},
                {GL_ETC1_RGB8_OES, 49},
                {GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 33},
                {GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 35},
                {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 37},
                {GL_COMPRESSED_SRGB_S3TC_DXT1_EXT, 34},
                {GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT3_EXT, 36},
                {GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_EXT, 38},
                {GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG, 39},
                {GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG, 41},
                {GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG, 43},
                {GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG, 45},
                {GL_COMPRESSED_SRGB_PVRTC_2BPPV1_EXT, 40},
                {GL_COMPRESSED_SRGB_PVRTC_4BPPV1_EXT, 42},
                {GL_COMPRESSED_SRGB_ALPHA_PVRTC_2BPPV1_EXT, 44},
                {GL_COMPRESSED_SRGB_ALPHA_PVRTC_4BPPV1_EXT, 46},
                {GL_ATC_RGB_AMD, 47},
                {GL_ATC_RGBA_INTERPOLATED_ALPHA_AMD, 48},
                {GL_COMPRESSED_R11_EAC, 57},
                {GL_COMPRESSED_SIGNED_R11_EAC, 58},
                {GL_COMPRESSED_RG11_EAC, 59},
                {GL_COMPRESSED_SIGNED_RG11_EAC, 60},
                {GL_COMPRESSED_RGB8_ETC2, 51},
                {GL_COMPRESSED_RGB8_PUNCHTHROUGH_ALPHA1_ETC2, 53},
                {GL_COMPRESSED_RGBA8_ETC2_EAC, 55}};
    for (const auto& entry : rows)
        if (entry.internalFormat == internalFormat)
            return entry.row;
    // 0x93D4 is found in the sRGB array at i = 2 and gives row 62 + 4 = 66.
    for (int i = 0; i < 6; ++i)
    {
        if (kASTCLinear[i] == internalFormat)
            return 61 + 2 * i;
        if (kASTCSRGB[i] == internalFormat)
            return 62 + 2 * i;
    }
    // GL_RGBA8 is not listed above and reaches its row through this default, so a caller cannot
    // tell it from an unknown format.
    return 3;
}

bool GLTranslationTables::FormatHasStencil(int row) const
{
    // Both flags are required, so the stencil-only row 31 answers false.
    const int flags = FormatRow(row).flags;
    return (flags & kGLFormatDepth) != 0 && (flags & kGLFormatStencil) != 0;
}

bool GLTranslationTables::FormatIsFloat(int row) const
{
    // Half and full floats both count, which makes this true for rows 19 to 25.
    return (FormatRow(row).flags & (kGLFormatFloat | kGLFormatHalf)) != 0;
}

bool GLTranslationTables::FormatIsInteger(int row) const
{
    return (FormatRow(row).flags & kGLFormatInteger) != 0;
}
