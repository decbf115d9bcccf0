/*
 * Issues glMemoryBarrier for reads of data that shaders wrote. Request fences at once, while Defer
 * gathers bits that IssuePending sends before the next draw or dispatch. Both compare the write's
 * count with the last issue of that kind.
 */
#include "Runtime/GfxDevice/GLES/MemoryBarriersGLES.h"

#include "Runtime/GfxDevice/GLES/GLApi.h"
#include "Runtime/GfxDevice/GLES/GLTranslationTables.h"

void MemoryBarriersGLES::Request(Type type, uint64_t lastWrite)
{
    if (!WrittenSinceIssue(type, lastWrite) || m_Api.gl.MemoryBarrier == nullptr)
        return;
    m_Api.gl.MemoryBarrier(TranslateMemoryBarrier(type));
    // The issue covers every write recorded so far, NextWrite included.
    m_LastIssue[type] = ++m_Counter;
}

void MemoryBarriersGLES::Defer(Type type, uint64_t lastWrite)
{
    if (WrittenSinceIssue(type, lastWrite))
        m_Pending |= TranslateMemoryBarrier(type);
}

void MemoryBarriersGLES::IssuePending()
{
    if (m_Pending != 0)
    {
        const GLbitfield issued = m_Pending & m_Mask;
        if (issued != 0 && m_Api.gl.MemoryBarrier != nullptr)
        {
            m_Api.gl.MemoryBarrier(issued);
            ++m_Counter;
            for (int type = 0; type < kTypeCount; ++type)
                if ((issued & TranslateMemoryBarrier(type)) != 0)
                    m_LastIssue[type] = m_Counter;
            // Bits outside the mask stay pending for a later call whose mask includes them.
            m_Pending &= ~issued;
        }
    }
    m_Mask = kDrawMask;
}
