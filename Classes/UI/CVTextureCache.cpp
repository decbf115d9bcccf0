#include "Classes/UI/CVTextureCache.h"

#include "Classes/Orvex/RenderingAPI.h"
#include "Classes/UI/GlesHelper.h"
#include "Classes/UI/OrvexAppController.h"
#include "Classes/UI/ShellPlatform.h"

#include "platform/gles/EGLLayer.h"
#include "platform/metal/Device.h"
#include "platform/metal/PixelBuffer.h"
#include "platform/metal/Texture.h"

#include <EGL/egl.h>
#include <GLES3/gl3.h>
// After gl3.h, which defines what it builds on.
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

// A GL texture the cache made, given back when its user let go of it: the
// next texture of the same size is filled into it, so a stream of frames
// does not allocate and free megabytes of texture storage each time.
struct RecycledGLTexture
{
    GLuint name;
    uint32_t width;
    uint32_t height;
};

class CVTextureCache : public std::enable_shared_from_this<CVTextureCache>
{
public:
    CVTextureCache() = default;
    ~CVTextureCache() { DeleteRecycled(); }
    CVTextureCache(const CVTextureCache&) = delete;
    CVTextureCache& operator=(const CVTextureCache&) = delete;

    // In the context current then, which shares the cache context's objects;
    // with none current the names cannot be reached and stay.
    void DeleteRecycled()
    {
        if (eglGetCurrentContext() != EGL_NO_CONTEXT)
            for (const RecycledGLTexture& texture : recycled)
                glDeleteTextures(1, &texture.name);
        recycled.clear();
    }

    // OpenGL ES: the shell's master context; its textures are of that sharegroup.
    const gles::Context* context = nullptr;
    std::shared_ptr<metalkit::MetalTextureCache> metal;
    std::vector<RecycledGLTexture> recycled;
};

namespace
{
// Frames in flight are one or two: a few spare textures are enough.
constexpr size_t kMaxRecycledGLTextures = 4;
} // namespace

class CVTextureCacheTexture
{
public:
    CVTextureCacheTexture() = default;
    ~CVTextureCacheTexture()
    {
        if (glTexture == 0)
            return;
        const std::shared_ptr<CVTextureCache> owner = cache.lock();
        if (owner != nullptr && owner->recycled.size() < kMaxRecycledGLTextures)
            owner->recycled.push_back({glTexture, width, height});
        else if (eglGetCurrentContext() != EGL_NO_CONTEXT)
            glDeleteTextures(1, &glTexture);
    }
    CVTextureCacheTexture(const CVTextureCacheTexture&) = delete;
    CVTextureCacheTexture& operator=(const CVTextureCacheTexture&) = delete;

    GLuint glTexture = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    std::weak_ptr<CVTextureCache> cache;
    std::shared_ptr<metalkit::MetalTexture> metal;
};

namespace
{
bool MetalSelected()
{
    return GetShellRenderingAPI() == apiMetal;
}

// The process's device lives as long as the process: a reference that owns nothing.
std::shared_ptr<metalkit::Device> ShellMetalDevice()
{
    return std::shared_ptr<metalkit::Device>(std::shared_ptr<metalkit::Device>(), GetMetalDevice());
}

void ReportCacheCreateError(metalkit::CVReturn status)
{
    std::printf("Error at CVOpenGLESTextureCacheCreate: %d\n", status);
}

void ReportTextureCreateError(metalkit::CVReturn status)
{
    std::printf("Error at CVOpenGLESTextureCacheCreateTextureFromImage: %d\n", status);
}

// The GL half's own creation: a GL texture of the image's bytes at the time,
// made in the current context (a spare one of the size refilled when there
// is one). The master context cannot be made current without its drawable,
// so the caller has a context of its sharegroup current.
metalkit::CVReturn CreateGLTextureFromImage(CVTextureCache& cache, metalkit::PixelBuffer& image, uint32_t width,
                                            uint32_t height, CVTextureCacheTexture& out)
{
    if (cache.context == nullptr || eglGetCurrentContext() == EGL_NO_CONTEXT || width == 0 || height == 0 ||
        width > image.width() || height > image.height())
        return metalkit::kCVReturnInvalidArgument;
    // An error left by earlier calls would be taken for this upload's.
    for (int drained = 0; drained < 16 && glGetError() != GL_NO_ERROR; ++drained)
        continue;
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    const auto spare = std::find_if(cache.recycled.begin(), cache.recycled.end(), [&](const RecycledGLTexture& t) {
        return t.width == width && t.height == height;
    });
    const bool refill = spare != cache.recycled.end();
    if (refill)
    {
        out.glTexture = spare->name;
        cache.recycled.erase(spare);
    }
    else
        glGenTextures(1, &out.glTexture);
    out.width = width;
    out.height = height;
    out.cache = cache.weak_from_this();
    glBindTexture(GL_TEXTURE_2D, out.glTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Only a texture narrower than its image needs the image's row length;
    // left at 0, the driver copies whole rows at once.
    const bool narrower = width != image.width();
    if (narrower)
        glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(image.width()));
    image.Lock();
    // Mesa takes BGRA data only into a BGRA texture: the internal format is BGRA too.
    if (refill)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height),
                        GL_BGRA_EXT, GL_UNSIGNED_BYTE, image.baseAddress());
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0,
                     GL_BGRA_EXT, GL_UNSIGNED_BYTE, image.baseAddress());
    image.Unlock();
    if (narrower)
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    const GLenum error = glGetError();
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    // A texture the upload failed on is deleted, never handed out again.
    if (error != GL_NO_ERROR)
        out.cache.reset();
    return error == GL_NO_ERROR ? metalkit::kCVReturnSuccess : metalkit::kCVReturnInvalidPixelFormat;
}
} // namespace

CVTextureCacheRef CreateCVTextureCache()
{
    auto cache = std::make_shared<CVTextureCache>();
    metalkit::CVReturn status = metalkit::kCVReturnSuccess;
    if (MetalSelected())
    {
        status = GetMetalDevice() != nullptr ? metalkit::CVMetalTextureCacheCreate(ShellMetalDevice(), &cache->metal)
                                             : metalkit::kCVReturnInvalidArgument;
    }
    else
    {
        cache->context = GetEAGLContext();
        if (cache->context == nullptr)
            status = metalkit::kCVReturnInvalidArgument;
    }
    if (status != metalkit::kCVReturnSuccess)
    {
        ReportCacheCreateError(status);
        return nullptr;
    }
    return cache;
}

void FlushCVTextureCache(const CVTextureCacheRef& cache)
{
    if (cache != nullptr && cache->metal != nullptr)
        metalkit::CVMetalTextureCacheFlush(*cache->metal, 0);
}

CVTextureCacheTextureRef CreateTextureFromCVTextureCache(const CVTextureCacheRef& cache,
                                                         const CVPixelBufferRef& image, uint32_t width,
                                                         uint32_t height)
{
    auto texture = std::make_shared<CVTextureCacheTexture>();
    metalkit::CVReturn status = metalkit::kCVReturnInvalidArgument;
    if (cache != nullptr && image != nullptr)
    {
        if (MetalSelected())
            status = cache->metal != nullptr
                         ? metalkit::CVMetalTextureCacheCreateTextureFromImage(
                               *cache->metal, image, metalkit::PixelFormat::BGRA8Unorm, width, height, 0,
                               &texture->metal)
                         : metalkit::kCVReturnInvalidArgument;
        else
            status = CreateGLTextureFromImage(*cache, *image, width, height, *texture);
    }
    if (status != metalkit::kCVReturnSuccess)
    {
        ReportTextureCreateError(status);
        return nullptr;
    }
    return texture;
}

uint32_t GetGLTextureFromCVTextureCache(const CVTextureCacheTextureRef& texture)
{
    if (MetalSelected())
    {
        ReportShellAssertionFailure("OrvexSelectedRenderingAPI() != apiMetal");
        return 0;
    }
    return texture != nullptr ? texture->glTexture : 0;
}

std::shared_ptr<metalkit::Texture> GetMetalTextureFromCVTextureCache(const CVTextureCacheTextureRef& texture)
{
    if (!MetalSelected())
    {
        ReportShellAssertionFailure("OrvexSelectedRenderingAPI() == apiMetal");
        return nullptr;
    }
    return texture != nullptr && texture->metal != nullptr ? texture->metal->texture() : nullptr;
}

CVPixelBufferRef CreatePixelBufferForTextureCache(uint32_t width, uint32_t height)
{
    CVPixelBufferRef buffer;
    if (metalkit::CVPixelBufferCreate(width, height, metalkit::kCVPixelFormatType_32BGRA, MetalSelected(),
                                      &buffer) != metalkit::kCVReturnSuccess)
        return nullptr;
    return buffer;
}

CVTextureCacheTextureRef CreateCVTextureCacheTexture(const CVTextureCacheRef& cache, uint32_t width, uint32_t height,
                                                     CVPixelBufferRef* outPixelBuffer)
{
    CVPixelBufferRef buffer = CreatePixelBufferForTextureCache(width, height);
    if (outPixelBuffer != nullptr)
        *outPixelBuffer = buffer;
    return CreateTextureFromCVTextureCache(cache, buffer, width, height);
}
