/*
 * Gives render surfaces their GL storage and copies pixels out of them: multisample resolves,
 * grabs into textures and read-backs into memory. The framebuffers come from the cache passed to
 * each call, and grabs and read-backs take the target that BindCurrentTarget makes current. A
 * source that cannot be read directly is first copied into a temporary single-sampled
 * renderbuffer. Each operation moves the framebuffer bindings and puts them back, through a scope
 * object or by having the cache bind the current setup again.
 */
#include "Runtime/GfxDevice/GLES/RenderSurfacesGLES.h"

#include "Runtime/GfxDevice/GLES/GLApi.h"
#include "Runtime/GfxDevice/GLES/GLTextureBindingScope.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLESHooks.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Textures/ImageReference.h"
#include "Runtime/Textures/TextureFormatInfo.h"
#include "Runtime/Utilities/FormatString.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace
{
// The texture unit borrowed for uploads and parameter changes; TextureBindingScope covers its use.
constexpr int kUpdateUnit = 0;
// Stands in for a surface without a format row, and is the one destination row a grab can fill
// through memory.
constexpr int kRGBA8Row = 3;
constexpr int kColorMask = 0;
constexpr int kDepthMask = 1;
constexpr int kFilterBilinear = 1;
constexpr int kWrapClamp = 1;
constexpr uint32_t kSurfaceShadowCompare = 1u << 3;
// FramebufferCacheGLES::BindCurrent: bind again what is current.
constexpr int kRebindCurrent = 2;

// 0 normalised, 1 float, 2 integer.
int NonNormalisedClass(const GLTranslationTables& tables, int row)
{
    // Copies between different classes need care: GL does not blit integer colours to or from the
    // other two.
    return tables.FormatIsInteger(row) ? 2 : tables.FormatIsFloat(row) ? 1 : 0;
}

bool IsDepthRow(const GLTranslationTables& tables, int row)
{
    return (tables.FormatRow(row).flags & kGLFormatDepth) != 0;
}

int ColorRowOf(const RenderSurfaceGLES& surface)
{
    // A row of 0 or less means that no format was recorded.
    return surface.formatRow > 0 ? surface.formatRow : kRGBA8Row;
}

// True when a copy into the destination row keeps what the source row holds.
bool CopiesWithoutLoss(const GLApi& api, int sourceRow, int destinationRow)
{
    // Equal rows pass whatever their class. This test must stay ahead of the ones below, which
    // turn down float and integer rows.
    if (sourceRow == destinationRow)
        return true;
    int sourceColor = 0, sourceAlpha = 0, destinationColor = 0, destinationAlpha = 0;
    // The destination may not have channels the source lacks: RGBA (3 and 1) to RGB (3 and 0)
    // passes, RG (2 and 0) to RGB fails. A depth destination has no channels at all and fails too.
    return ChannelCounts(api, sourceRow, sourceColor, sourceAlpha) &&
           ChannelCounts(api, destinationRow, destinationColor, destinationAlpha) &&
           NonNormalisedClass(api.GetTables(), sourceRow) == 0 &&
           NonNormalisedClass(api.GetTables(), destinationRow) == 0 && destinationColor + destinationAlpha > 0 &&
           destinationColor <= sourceColor && destinationAlpha <= sourceAlpha;
}

// A single-sampled copy of a multisampled source for one grab or read-back:
// a renderbuffer, its framebuffer deleted with it.
class IntermediateTarget
{
public:
    IntermediateTarget(GLApi& api, FramebufferCacheGLES& framebuffers, int formatRow, int width, int height)
        : m_Framebuffers(framebuffers)
    {
        m_Surface.width = width;
        m_Surface.height = height;
        m_Surface.volumeDepth = 1;
        m_Surface.samples = 1;
        m_Surface.dim = 2;
        m_Surface.colorSurface = 1;
        m_Surface.formatRow = formatRow;
        m_Surface.renderbuffer = api.CreateRenderbuffer(1, formatRow, width, height);
        // The framebuffer is made from the address of the member, so the surface must stay where
        // it is until the destructor hands it back to the cache.
        m_Framebuffer = framebuffers.GetOrCreateFramebuffer(MakeRenderTargetSetup(&m_Surface, nullptr));
    }
    ~IntermediateTarget() { m_Framebuffers.DestroySurface(m_Surface); }
    // A copy would destroy the same surface twice.
    IntermediateTarget(const IntermediateTarget&) = delete;
    IntermediateTarget& operator=(const IntermediateTarget&) = delete;

    GLuint Framebuffer() const { return m_Framebuffer; }

private:
    FramebufferCacheGLES& m_Framebuffers;
    RenderSurfaceGLES m_Surface;
    GLuint m_Framebuffer = 0;
};

// Gives both framebuffer bindings back when it goes out of scope.
class FramebufferBindingsScope
{
public:
    explicit FramebufferBindingsScope(GLApi& api)
        : m_Api(api), m_Draw(api.GetBoundFramebuffer(0)), m_Read(api.GetBoundFramebuffer(1))
    {
    }
    ~FramebufferBindingsScope()
    {
        // kNoName marks a binding that is not known and is no framebuffer that could be bound, so
        // 0 is bound in its place.
        m_Api.BindFramebuffer(1, m_Read == GLApi::kNoName ? 0 : m_Read);
        m_Api.BindFramebuffer(0, m_Draw == GLApi::kNoName ? 0 : m_Draw);
    }
    FramebufferBindingsScope(const FramebufferBindingsScope&) = delete;
    FramebufferBindingsScope& operator=(const FramebufferBindingsScope&) = delete;

private:
    GLApi& m_Api;
    GLuint m_Draw;
    GLuint m_Read;
};

// Clips a read of (x, y, width, height) placed at (destX, destY) to the
// image; false when nothing of it lands inside.
bool ClipToImage(int imageWidth, int imageHeight, int& x, int& y, int& width, int& height, int& destX, int& destY)
{
    // 64-bit sums, because a position plus a size can exceed the int range.
    int64_t left = destX, bottom = destY;
    int64_t sourceX = x, sourceY = y;
    int64_t right = left + std::max(width, 0), top = bottom + std::max(height, 0);
    if (left < 0)
    {
        // The source moves along with the clipped edge: x = 10, destX = -3 and width 8 become x =
        // 13, destX = 0 and width 5.
        sourceX -= left;
        left = 0;
    }
    if (bottom < 0)
    {
        sourceY -= bottom;
        bottom = 0;
    }
    right = std::min<int64_t>(right, imageWidth);
    top = std::min<int64_t>(top, imageHeight);
    // The caller's values are written after this test, so a false return leaves them as they were.
    if (right <= left || top <= bottom || sourceX > INT32_MAX || sourceY > INT32_MAX)
        return false;
    x = static_cast<int>(sourceX);
    y = static_cast<int>(sourceY);
    destX = static_cast<int>(left);
    destY = static_cast<int>(bottom);
    width = static_cast<int>(right - left);
    height = static_cast<int>(top - bottom);
    return true;
}

bool IsReadableImageFormat(int32_t format)
{
    // The image formats ReadbackImage accepts; it turns down any other before touching GL.
    switch (format)
    {
    case kTexFormatAlpha8:
    case kTexFormatRGB24:
    case kTexFormatRGBA32:
    case kTexFormatARGB32:
    case kTexFormatARGBFloat:
    case kTexFormatRGB565:
    case kTexFormatRGBAHalf:
    case kTexFormatRGBAFloat:
        return true;
    default:
        return false;
    }
}

bool IsFloatReadImage(int32_t format)
{
    // The formats worth reading as floats. The other readable ones hold too little and go through
    // 8-bit RGBA.
    return format == kTexFormatARGBFloat || format == kTexFormatRGBAHalf || format == kTexFormatRGBAFloat;
}
} // namespace

// Counts by the row's GL pixel format, with alpha kept apart from colour. Depth formats succeed
// with 0 and 0; an unlisted format returns false and leaves both outputs unset.
bool ChannelCounts(const GLApi& api, int formatRow, int& colorChannels, int& alphaChannels)
{
    const int format = api.GetTables().FormatRow(formatRow).format;
    switch (format)
    {
    case GL_DEPTH_COMPONENT:
    case GL_DEPTH_STENCIL:
        colorChannels = 0, alphaChannels = 0;
        return true;
    case GL_RED:
    case GL_RED_INTEGER:
        colorChannels = 1, alphaChannels = 0;
        return true;
    case GL_RG:
    case GL_RG_INTEGER:
        colorChannels = 2, alphaChannels = 0;
        return true;
    case GL_ALPHA:
        colorChannels = 0, alphaChannels = 1;
        return true;
    case GL_RGB:
    case GL_RGB_INTEGER:
        colorChannels = 3, alphaChannels = 0;
        return true;
    case GL_RGBA:
    case GL_RGBA_INTEGER:
        colorChannels = 3, alphaChannels = 1;
        return true;
    default:
        return false;
    }
}

// A surface with a texture ID and no renderbuffer becomes a texture; otherwise it is a
// renderbuffer, and one that exists already is kept.
void RenderSurfacesGLES::CreateStorage(RenderSurfaceGLES& surface, int formatRow)
{
    const GraphicsCaps& caps = m_Api.GetCaps();
    surface.formatRow = formatRow;
    // The inner max keeps the upper bound at 1 or more, since std::clamp is undefined when its
    // bounds are reversed.
    surface.samples = std::clamp(surface.samples, 1, std::max(caps.gles.maxSamples, 1));
    GLuint texture = 0;
    if (surface.textureID != 0 && surface.renderbuffer == 0)
    {
        texture = m_Device.GetGLTexture(surface.textureID);
        if (texture == 0)
        {
            m_Api.gl.GenTextures(1, &texture);
            // Registered so that later GetGLTexture calls for this ID find the new name.
            m_Device.GetDevice().RegisterNativeTexture(surface.textureID, texture, surface.dim);
        }
    }
    // Tested after the name is made, so a surface without storage still has its texture name,
    // format row and sample count.
    if ((surface.flags & kSurfaceNoStorage) != 0)
        return;
    if (texture == 0)
    {
        if (surface.renderbuffer == 0)
            surface.renderbuffer = m_Api.CreateRenderbuffer(surface.samples, formatRow, surface.width, surface.height);
        return;
    }
    // The volume depth counts for 3D surfaces (dim 3) and is ignored for the rest.
    const int depth = surface.dim == 3 ? std::max(surface.volumeDepth, 1) : 1;
    const bool mipmapped = (surface.flags & kSurfaceMipmapped) != 0;
    const int levels = mipmapped ? CalculateMipCount(surface.width, surface.height, depth) : 1;
    m_Api.AllocateTextureStorage(texture, surface.dim, formatRow, levels, surface.width, surface.height, depth);
    // Texture parameters apply to the bound texture, so this scope has to last until the compare
    // mode is set.
    TextureBindingScope bound(m_Api, kUpdateUnit, texture, surface.dim);
    if (surface.dim == 2)
        m_Api.SetTextureParams(2, kFilterBilinear, kWrapClamp, 1, 0.0f, mipmapped, -1, -1);
    // Applies to depth surfaces that ask for it. A multisampled one also needs multisample texture
    // support.
    const bool shadowCompare = surface.colorSurface == 0 && (surface.flags & kSurfaceShadowCompare) != 0 &&
                               (surface.samples < 2 || caps.gles.hasTextureMultisample);
    if (shadowCompare)
    {
        const GLenum target = m_Api.GetTables().TextureTarget(surface.dim);
        // A sampler then returns the result of "reference <= stored depth" instead of the depth
        // itself.
        m_Api.gl.TexParameteri(target, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        m_Api.gl.TexParameteri(target, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    }
}

const RenderTargetSetup& RenderSurfacesGLES::BindCurrentTarget(FramebufferCacheGLES& framebuffers)
{
    // Without a valid active setup the default one is bound, so callers always have a target to
    // read from.
    framebuffers.BindCurrent(framebuffers.IsActiveValid() ? FramebufferCacheGLES::kActiveSetup
                                                          : FramebufferCacheGLES::kDefaultSetup);
    return framebuffers.GetCurrentSetup();
}

GLuint RenderSurfacesGLES::FramebufferOf(FramebufferCacheGLES& framebuffers, RenderSurfaceGLES& surface)
{
    // The framebuffer has this surface as its sole attachment, as colour or as depth.
    return surface.colorSurface != 0 ? framebuffers.GetOrCreateFramebuffer(MakeRenderTargetSetup(&surface, nullptr))
                                     : framebuffers.GetOrCreateFramebuffer(MakeRenderTargetSetup(nullptr, &surface));
}

// Tells whether a source must go through a single-sampled copy before it is read. The destination
// may be null, as for a read-back, and then formats are not compared.
bool RenderSurfacesGLES::IsResolveNeeded(const RenderSurfaceGLES& source, const RenderSurfaceGLES* destination) const
{
    const GraphicsCaps& caps = m_Api.GetCaps();
    if (!caps.hasMultiSample || caps.hasMultiSampleAutoResolve)
        return false;
    const GLTranslationTables& tables = m_Api.GetTables();
    // A change of class needs the extra copy even from a single-sampled source, for example from a
    // float surface to RGBA8.
    if (destination != nullptr && caps.gles.hasBlit &&
        NonNormalisedClass(tables, ColorRowOf(source)) != NonNormalisedClass(tables, destination->formatRow))
        return true;
    // GL_SAMPLES describes the framebuffer bound at the moment, so the back buffer must be bound
    // before this is asked.
    if (source.backBuffer != 0)
        return m_Api.GetIntegerv(GL_SAMPLES) > 0;
    return source.samples > 1;
}

void RenderSurfacesGLES::ResolveColorSurface(FramebufferCacheGLES& framebuffers, RenderSurfaceGLES* source,
                                             RenderSurfaceGLES* destination)
{
    if (source == nullptr || destination == nullptr || source->colorSurface == 0 || destination->colorSurface == 0)
    {
        ReportLogMessage("RenderTexture: Resolving non-color surfaces.", 0, "", 0, kLogModeError);
        return;
    }
    // The source must be a renderbuffer and the destination must already have its GL texture; this
    // function creates neither.
    if (destination->textureID == 0 || m_Device.GetGLTexture(destination->textureID) == 0 ||
        source->renderbuffer == 0)
    {
        ReportLogMessage("RenderTexture: Resolving NULL buffers.", 0, "", 0, kLogModeError);
        return;
    }
    const GraphicsCaps& caps = m_Api.GetCaps();
    if (!caps.hasMultiSample || caps.hasMultiSampleAutoResolve)
        return;
    BindCurrentTarget(framebuffers);
    const GLuint from = FramebufferOf(framebuffers, *source);
    const GLuint to = FramebufferOf(framebuffers, *destination);
    // OpenGL ES 2 resolves only through the Apple extension, and only where
    // the driver reports it.
    if (m_Api.GetLevel() == 1 && source->samples > 1)
    {
        if (m_Api.gl.ResolveMultisampleFramebufferAPPLE != nullptr &&
            m_Api.QueryExtension("GL_APPLE_framebuffer_multisample"))
        {
            FramebufferBindingsScope restore(m_Api);
            // The Apple call takes no arguments: it resolves from the read binding (1) into the
            // draw binding (0).
            m_Api.BindFramebuffer(1, from);
            m_Api.BindFramebuffer(0, to);
            m_Api.gl.ResolveMultisampleFramebufferAPPLE();
        }
    }
    else
        m_Api.CopyFramebuffer(from, 0, to, destination->width, destination->height, kColorMask);
    // The copy may leave other framebuffers bound, so the cache binds its current setup again.
    framebuffers.BindCurrent(kRebindCurrent);
}

void RenderSurfacesGLES::ResolveDepthIntoTexture(FramebufferCacheGLES& framebuffers, RenderSurfaceGLES& depth)
{
    if (!m_Api.GetCaps().gles.hasBlit)
        return;
    // The pass is ended before its framebuffer serves as the source of the copy.
    framebuffers.EndPass();
    const GLuint from = framebuffers.GetCurrentFramebuffer();
    m_Api.CopyFramebuffer(from, 0, FramebufferOf(framebuffers, depth), depth.width, depth.height, kDepthMask);
    framebuffers.BindCurrent(kRebindCurrent);
}

// Copies part of the current colour target to the destination's lower left corner. It tries a
// direct texture copy, then a blit, then a trip through memory for RGBA8, and reports an error if
// none fits.
void RenderSurfacesGLES::GrabIntoRenderTexture(FramebufferCacheGLES& framebuffers, RenderSurfaceGLES* destination,
                                               int x, int y, int width, int height)
{
    if (destination == nullptr || destination->backBuffer != 0)
        return;
    // Level 0 of the destination holds no more than its size.
    width = std::min(width, destination->width);
    height = std::min(height, destination->height);
    if (width <= 0 || height <= 0)
        return;
    const GLuint texture = m_Device.GetGLTexture(destination->textureID);
    const RenderTargetSetup& setup = BindCurrentTarget(framebuffers);
    RenderSurfaceGLES* source = setup.colorCount > 0 ? static_cast<RenderSurfaceGLES*>(setup.color[0]) : nullptr;
    if (texture == 0 || source == nullptr)
        return;
    // Declared before the intermediate target and so destroyed after it: the temporary framebuffer
    // is deleted first, then the old bindings return.
    FramebufferBindingsScope restore(m_Api);
    const GLTranslationTables& tables = m_Api.GetTables();
    const int sourceRow = ColorRowOf(*source);
    const int destinationRow = destination->formatRow;
    GLuint readFrom = framebuffers.GetCurrentFramebuffer();
    std::unique_ptr<IntermediateTarget> intermediate;
    if (IsResolveNeeded(*source, destination))
    {
        // A direct resolve takes a size but no offset, so it serves when the whole surface is
        // grabbed. OpenGL ES also wants equal rectangles when it blits from a multisampled source.
        const bool whole = x == 0 && y == 0 && width == source->width && height == source->height;
        if (whole && CopiesWithoutLoss(m_Api, sourceRow, destinationRow))
        {
            m_Api.CopyFramebuffer(readFrom, 0, FramebufferOf(framebuffers, *destination), width, height, kColorMask);
            return;
        }
        intermediate =
            std::make_unique<IntermediateTarget>(m_Api, framebuffers, sourceRow, source->width, source->height);
        // The whole source is copied, not just the wanted part, so x and y mean the same in the
        // copy.
        m_Api.CopyFramebuffer(readFrom, 0, intermediate->Framebuffer(), source->width, source->height, kColorMask);
        readFrom = intermediate->Framebuffer();
    }

    m_Api.BindFramebuffer(1, readFrom);
    const bool sameDepthClass = IsDepthRow(tables, sourceRow) == IsDepthRow(tables, destinationRow);
    // CopyTexSubImage2D cannot create channels the read framebuffer lacks, hence the lossless
    // test.
    if (sameDepthClass && CopiesWithoutLoss(m_Api, sourceRow, destinationRow))
    {
        TextureBindingScope bound(m_Api, kUpdateUnit, texture, 2);
        m_Api.gl.CopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
    }
    else if (sameDepthClass && m_Api.GetCaps().gles.hasBlit)
        m_Api.BlitFramebuffer(readFrom, 0, FramebufferOf(framebuffers, *destination), 0, GLRect{x, y, width, height},
                              GLRect{0, 0, width, height}, kColorMask);
    else if (destinationRow == kRGBA8Row)
    {
        dynamic_array<uint8_t> pixels(kMemTempAlloc);
        // The casts keep the byte count from overflowing int, and the zeros make sure that a
        // failed read uploads no stray memory.
        pixels.resize_with_value(size_t(width) * size_t(height) * 4, 0);
        m_Api.gl.ReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        m_Api.UploadTextureSubImage(texture, 2, kRGBA8Row, 0, 0, 0, 0, width, height, 1,
                                    static_cast<int>(pixels.size()), pixels.data());
    }
    else
        ReportLogMessage(FormatString("Unsupported render texture format :%d", destinationRow).c_str(), 0, "", 0,
                         kLogModeError);
}

// Returns false when the image has no data or an unsupported format. A rectangle wholly outside
// the image is a success that reads nothing.
bool RenderSurfacesGLES::ReadbackImage(FramebufferCacheGLES& framebuffers, const ImageReference& image, int x,
                                       int y, int width, int height, int destX, int destY)
{
    const int32_t format = image.GetFormat();
    if (image.GetImageData() == nullptr || !IsReadableImageFormat(format))
        return false;
    if (!ClipToImage(image.GetWidth(), image.GetHeight(), x, y, width, height, destX, destY))
        return true;
    const RenderTargetSetup& setup = BindCurrentTarget(framebuffers);
    RenderSurfaceGLES* source = setup.colorCount > 0 ? static_cast<RenderSurfaceGLES*>(setup.color[0]) : nullptr;
    FramebufferBindingsScope restore(m_Api);
    GLuint readFrom = framebuffers.GetCurrentFramebuffer();
    std::unique_ptr<IntermediateTarget> intermediate;
    if (source != nullptr && IsResolveNeeded(*source, nullptr))
    {
        intermediate = std::make_unique<IntermediateTarget>(m_Api, framebuffers, ColorRowOf(*source), source->width,
                                                            source->height);
        m_Api.CopyFramebuffer(readFrom, 0, intermediate->Framebuffer(), source->width, source->height, kColorMask);
        readFrom = intermediate->Framebuffer();
    }
    m_Api.BindFramebuffer(1, readFrom);

    // A float target reads as floats (OpenGL ES 3 onwards); everything else
    // as 8-bit RGBA.
    const bool floatTarget = source != nullptr && m_Api.GetLevel() >= 2 &&
                             m_Api.GetTables().FormatIsFloat(ColorRowOf(*source));
    // Floats are read when both sides hold them; a float target read into an RGB24 image comes
    // back as 8-bit RGBA.
    const bool readFloats = floatTarget && IsFloatReadImage(format);
    const int32_t readFormat = readFloats ? kTexFormatRGBAFloat : kTexFormatRGBA32;
    const GLenum readType = readFloats ? GL_FLOAT : GL_UNSIGNED_BYTE;
    // ReadPixels packs rows tightly, so it can write into the image when the row sizes agree. An
    // RGBA32 image 64 wide has 256-byte rows: a read 64 wide goes straight in, while one 32 wide
    // (128 bytes) takes the temporary buffer.
    if (format == readFormat && image.GetRowBytes() == CalculateRowBytes(width, format))
    {
        uint8_t* at = image.GetRowPtr(destY) + static_cast<intptr_t>(destX) * GetBytesPerPixel(format);
        m_Api.gl.ReadPixels(x, y, width, height, GL_RGBA, readType, at);
        return true;
    }
    dynamic_array<uint8_t> pixels(kMemTempAlloc);
    const int rowBytes = CalculateRowBytes(width, readFormat);
    pixels.resize_with_value(size_t(rowBytes) * size_t(height), 0);
    m_Api.gl.ReadPixels(x, y, width, height, GL_RGBA, readType, pixels.data());
    // Places the rows at the destination and brings them into the image's own format.
    ImageReference::BlitImageAt(image, destX, destY, ImageReference(width, height, rowBytes, readFormat, pixels.data()));
    return true;
}

// `rgba32` must have room for width * height * 4 bytes, as no size is passed to check against.
void RenderSurfacesGLES::CaptureScreenshot(FramebufferCacheGLES& framebuffers, int x, int y, int width, int height,
                                           uint8_t* rgba32)
{
    // The platform binds the finished frame for reading before it asks (a
    // multisampled back buffer cannot be read); otherwise the back buffer.
    GLuint source = m_Api.GetBoundFramebuffer(1);
    BindCurrentTarget(framebuffers);
    // Saved after the current target is bound, so that is what stays bound on return, not the
    // platform's read framebuffer.
    FramebufferBindingsScope restore(m_Api);
    if (source == GLApi::kNoName || source == 0)
        source = framebuffers.GetDefaultFramebuffer();
    m_Api.BindFramebuffer(1, source);
    m_Api.gl.ReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba32);
}
