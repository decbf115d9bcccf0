// Copies between framebuffers with glBlitFramebuffer.

#include "Runtime/GfxDevice/GLES/GLApi.h"

#include "Runtime/GfxDevice/GraphicsCaps.h"

namespace
{
constexpr int kCapabilityFramebufferSRGB = 8;
constexpr int kKeepReadBuffer = 1;

void Blit(GLFunctions& gl, const GLRect& from, const GLRect& to, GLbitfield mask, GLenum filter)
{
    gl.BlitFramebuffer(from.x, from.y, from.x + from.width, from.y + from.height, to.x, to.y, to.x + to.width,
                       to.y + to.height, mask, filter);
}
} // namespace

void GLApi::BlitFramebuffer(GLuint source, int sourceBuffer, GLuint destination, GLuint intermediate,
                            const GLRect& from, const GLRect& to, int maskSelector)
{
    // OpenGL ES refuses a blit that reads and draws one buffer: a copy onto
    // itself has nothing to move, any other goes through the intermediate.
    const bool withinOne = source == destination;
    if (gl.BlitFramebuffer == nullptr || (withinOne && (from == to || intermediate == 0)))
        return;
    const GLuint previousDraw = m_Framebuffers[0];
    const GLuint previousRead = m_Framebuffers[1];
    BindFramebuffer(0, source);
    GLint sampleBuffers = 0;
    gl.GetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    const bool multisampled = sampleBuffers != 0;
    const bool sameSize = from.width == to.width && from.height == to.height;
    const GLenum filter = sameSize ? GL_NEAREST : multisampled ? GL_SCALED_RESOLVE_FASTEST_EXT : GL_LINEAR;

    const GLbitfield mask = TranslateBlitMask(maskSelector);
    // A blit converts between sRGB and linear when the framebuffer sRGB
    // switch is on; the copy must move the stored values unchanged.
    const bool srgbOff =
        (maskSelector & 1) != 0 && m_Caps->gles.hasSRGBWriteControl && IsEnabled(kCapabilityFramebufferSRGB);
    if (srgbOff)
        Disable(kCapabilityFramebufferSRGB);

    GLint previousReadBuffer = GL_NONE;
    const bool setReadBuffer = sourceBuffer != kKeepReadBuffer && gl.ReadBuffer != nullptr;
    if (setReadBuffer)
        gl.GetIntegerv(GL_READ_BUFFER, &previousReadBuffer);
    BindFramebuffer(1, source);
    if (setReadBuffer)
        gl.ReadBuffer(source == 0 ? GL_BACK : GL_COLOR_ATTACHMENT0);

    if (!withinOne && (sameSize || !multisampled || m_Caps->gles.hasMultisampleBlitScaled))
    {
        BindFramebuffer(0, destination);
        Blit(gl, from, to, mask, filter);
    }
    else
    {
        // Resolve (or set aside) at the source's size first, then scale the
        // copy.
        BindFramebuffer(0, intermediate);
        Blit(gl, from, from, mask, GL_NEAREST);
        BindFramebuffer(1, intermediate);
        BindFramebuffer(0, destination);
        Blit(gl, from, to, mask, withinOne ? filter : GL_LINEAR);
    }

    BindFramebuffer(1, previousRead == kNoName ? 0 : previousRead);
    if (setReadBuffer)
        gl.ReadBuffer(static_cast<GLenum>(previousReadBuffer));
    BindFramebuffer(0, previousDraw == kNoName ? 0 : previousDraw);
    if (srgbOff)
        Enable(kCapabilityFramebufferSRGB);
}

void GLApi::CopyFramebuffer(GLuint source, int sourceBuffer, GLuint destination, int width, int height,
                            int maskSelector)
{
    if (!m_Caps->gles.hasBlit)
        return;
    const GLRect whole{0, 0, width, height};
    BlitFramebuffer(source, sourceBuffer, destination, 0, whole, whole, maskSelector);
}
