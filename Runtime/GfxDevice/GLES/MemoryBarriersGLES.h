#pragma once

#include "Runtime/GfxDevice/GLES/GLHeaders.h"

#include <cstdint>

class GLApi;

// Which GPU writes must be made visible before later reads. Every resource
// a shader writes remembers the operation count of its write; a read asks
// for the barrier of its kind only when the write is newer than that
// barrier's last issue, so one write is fenced once however often it is read.
class MemoryBarriersGLES
{
public:
    enum Type
    {
        kVertexAttribArray = 0,
        kElementArray = 1,
        kUniform = 2,
        kTextureFetch = 3,
        kShaderImageAccess = 4,
        kCommand = 5,
        kPixelBuffer = 6,
        kTextureUpdate = 7,
        kBufferUpdate = 8,
        kFramebuffer = 9,
        kTransformFeedback = 10,
        kAtomicCounter = 11,
        kShaderStorage = 12,
        kTypeCount = 13,
    };
    // The barriers a draw, a dispatch or an indirect draw may wait on.
    static constexpr GLbitfield kDrawMask = 0x3C2F;
    static constexpr GLbitfield kDispatchMask = 0x382C;
    static constexpr GLbitfield kIndirectDrawMask = 0x3C6F;

    explicit MemoryBarriersGLES(GLApi& api) : m_Api(api) {}

    // The count a write made now records.
    uint64_t NextWrite() const { return m_Counter + 1; }
    // At once, for a read happening now.
    void Request(Type type, uint64_t lastWrite);
    // Before the next draw or dispatch.
    void Defer(Type type, uint64_t lastWrite);
    void UseMask(GLbitfield mask) { m_Mask = mask; }
    void IssuePending();

private:
    bool WrittenSinceIssue(Type type, uint64_t lastWrite) const { return lastWrite > m_LastIssue[type]; }

    GLApi& m_Api;
    uint64_t m_Counter = 1;
    uint64_t m_LastIssue[kTypeCount] = {};
    GLbitfield m_Pending = 0;
    GLbitfield m_Mask = kDrawMask;
};
