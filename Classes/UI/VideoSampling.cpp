/*
 * Wraps each decoded image in a texture from the texture cache and returns it as an integer handle
 * for the selected rendering API. InitializeVideoSampling must supply the cache before
 * SampleVideoBuffer is called; the record then holds the newest image and texture, which
 * LastSampledVideoTexture reads back without new work. Under OpenGL ES a new texture also gets its
 * filter and wrap modes.
 */
#include "Classes/UI/VideoSampling.h"

#include "Classes/Orvex/RenderingAPI.h"
#include "Classes/UI/GlesHelper.h"

#include "platform/metal/PixelBuffer.h"
#include "platform/metal/Texture.h"

#include <GLES3/gl3.h>

// The do-while makes call and check one statement, usable in an unbraced if; the check reports the
// line where the macro is used.
#define SAMPLING_GL_CHK(expression)                                                                          \
    do                                                                                                       \
    {                                                                                                        \
        expression;                                                                                          \
        CheckGLError(__FILE__, __LINE__);                                                                    \
    } while (0)

namespace
{
bool GLESSelected()
{
    const int api = GetShellRenderingAPI();
    return api == kOrvexRenderingAPIOpenGLES2 || api == kOrvexRenderingAPIOpenGLES3;
}

// A frame is drawn scaled and never repeated at its edges.
void SetFrameSampling(GLuint texture)
{
    // The caller's 2D binding is saved here and restored at the end, so sampling a frame leaves
    // the binding as it was.
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    SAMPLING_GL_CHK(glBindTexture(GL_TEXTURE_2D, texture));
    SAMPLING_GL_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
    SAMPLING_GL_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
    SAMPLING_GL_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
    SAMPLING_GL_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
    SAMPLING_GL_CHK(glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous)));
}
} // namespace

void InitializeVideoSampling(CMVideoSampling* sampling)
{
    sampling->cvTextureCache = CreateCVTextureCache();
}

void UninitializeVideoSampling(CMVideoSampling* sampling)
{
    // Image and texture are released ahead of the cache the texture came from.
    sampling->cvImageBuffer = nullptr;
    sampling->cvTextureCacheTexture = nullptr;
    sampling->cvTextureCache = nullptr;
}

intptr_t SampleVideoBuffer(CMVideoSampling* sampling, const CVPixelBufferRef& image, size_t* width, size_t* height)
{
    sampling->cvImageBuffer = image;
    // A null image counts as 0 by 0, and that size is still reported.
    const size_t w = image ? image->width() : 0;
    const size_t h = image ? image->height() : 0;
    if (width != nullptr)
        *width = w;
    if (height != nullptr)
        *height = h;
    if (sampling->cvTextureCacheTexture)
    {
        // The old texture is let go before the flush, since a cache can recycle just what is no
        // longer in use.
        sampling->cvTextureCacheTexture = nullptr;
        FlushCVTextureCache(sampling->cvTextureCache);
    }
    sampling->cvTextureCacheTexture = CreateTextureFromCVTextureCache(
        sampling->cvTextureCache, image, static_cast<uint32_t>(w), static_cast<uint32_t>(h));
    const intptr_t texture = LastSampledVideoTexture(sampling);
    // Filter and wrap modes belong to the GL texture object, so each new texture needs them; a
    // Metal handle must not reach GL calls.
    if (texture != 0 && GLESSelected())
        SetFrameSampling(static_cast<GLuint>(texture));
    return texture;
}

intptr_t LastSampledVideoTexture(const CMVideoSampling* sampling)
{
    if (!sampling->cvTextureCacheTexture)
        return 0;
    // The Metal handle is a plain pointer that adds no ownership here; the record's texture
    // reference stands behind it until the next sample or uninitialize.
    if (GetShellRenderingAPI() == kOrvexRenderingAPIMetal)
        return reinterpret_cast<intptr_t>(GetMetalTextureFromCVTextureCache(sampling->cvTextureCacheTexture).get());
    return static_cast<intptr_t>(GetGLTextureFromCVTextureCache(sampling->cvTextureCacheTexture));
}
