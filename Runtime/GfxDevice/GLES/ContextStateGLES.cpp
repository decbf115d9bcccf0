/*
 * Keeps a framebuffer cache and a vertex array for each GL context and switches between them as
 * contexts become current. ContextState finds or makes the record, points m_Current at it, resets
 * the GL state and then runs the pending purges. Map nodes do not move on insertion, so m_Current
 * stays valid as records are added.
 */
#include "Runtime/GfxDevice/GLES/ContextStateGLES.h"

#include "Runtime/GfxDevice/GLES/GLApi.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLESHooks.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

ContextStatesGLES::~ContextStatesGLES()
{
    for (auto& [key, state] : m_States)
    {
        if (&state != m_Current)
            state.framebuffers->ForgetFramebuffers();
        else if (state.vertexArray != 0)
        {
            m_Api.BindVertexArray(0);
            m_Api.DeleteVertexArray(state.vertexArray);
        }
    }
}

ContextStateGLES& ContextStatesGLES::ContextState(Key key)
{
    // Once a record exists, kFirstContext is an alias for its key: a context first seen as key 500
    // and later asked for as kFirstContext gets the same record, not a second one.
    if (key == kFirstContext && m_FirstKey != 0)
        key = m_FirstKey;
    auto found = m_States.find(key);
    if (found == m_States.end())
    {
        ContextStateGLES state;
        state.framebuffers = std::make_unique<FramebufferCacheGLES>(m_Api, m_Device);
        state.framebuffers->SetupDefaultFramebuffer(0);
        if (m_Api.GetCaps().gles.useVertexArrayObjects)
            state.vertexArray = m_Api.GenVertexArray();
        found = m_States.emplace(key, std::move(state)).first;
        if (m_FirstKey == 0)
            m_FirstKey = key;
    }
    m_Current = &found->second;
    m_Api.ResetGLState(m_Current->framebuffers->GetDefaultFramebuffer(), m_Current->vertexArray);
    m_Current->framebuffers->ProcessPendingPurges();
    return *m_Current;
}

GLuint ContextStatesGLES::ContextVertexArray()
{
    if (m_Current == nullptr || !m_Api.GetCaps().gles.useVertexArrayObjects)
        return 0;
    if (m_Current->vertexArray == 0 || !m_Api.gl.IsVertexArray(m_Current->vertexArray))
    {
        m_Current->vertexArray = m_Api.GenVertexArray();
        m_Api.BindVertexArray(m_Current->vertexArray);
    }
    return m_Current->vertexArray;
}

void ContextStatesGLES::DestroySurface(RenderSurfaceGLES& surface)
{
    for (auto& [key, state] : m_States)
        if (&state != m_Current)
            state.framebuffers->ForgetSurfaceOfOtherContext(surface);
    // The current context's cache comes last because it destroys the surface, which the calls
    // before it still take as an argument.
    m_Device.ForgetSurface(surface);
    if (m_Current != nullptr)
        m_Current->framebuffers->DestroySurface(surface);
}

void ContextStatesGLES::InvalidateAll()
{
    for (auto& [key, state] : m_States)
    {
        state.framebuffers->ForgetFramebuffers();
        state.vertexArray = 0;
    }
    // GL objects can be made only for the context that is current. Other records keep 0 until
    // ContextVertexArray runs with them current.
    if (m_Current != nullptr)
        ContextVertexArray();
}
