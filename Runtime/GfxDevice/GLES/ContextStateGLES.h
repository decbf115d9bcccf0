#pragma once

#include "Runtime/GfxDevice/GLES/FramebufferCacheGLES.h"

#include <cstdint>
#include <map>
#include <memory>

// What OpenGL ES does not share between contexts: framebuffer objects and
// vertex array objects. One record per context, made when the context first
// becomes current.
struct ContextStateGLES
{
    std::unique_ptr<FramebufferCacheGLES> framebuffers;
    GLuint vertexArray = 0;
};

// The records of every context the device has made current, keyed by the
// platform's context (kFirstContext stands for whichever came first).
class ContextStatesGLES
{
public:
    using Key = uintptr_t;
    static constexpr Key kFirstContext = 1;

    ContextStatesGLES(GLApi& api, GfxDeviceGLESHooks& device) : m_Api(api), m_Device(device) {}
    // Deletes only the current context's objects: the others' names mean
    // nothing here and die with their contexts.
    ~ContextStatesGLES();
    ContextStatesGLES(const ContextStatesGLES&) = delete;
    ContextStatesGLES& operator=(const ContextStatesGLES&) = delete;

    // Called when the context becomes current: its record (made on first
    // use), the GL state reset to it and the purges other contexts left for
    // it done.
    ContextStateGLES& ContextState(Key key);
    ContextStateGLES* Current() { return m_Current; }
    FramebufferCacheGLES& CurrentFramebuffers() { return *m_Current->framebuffers; }
    GLuint DefaultFramebuffer() { return m_Current->framebuffers->GetDefaultFramebuffer(); }
    // The current context's vertex array, made again when GL no longer
    // knows it.
    GLuint ContextVertexArray();

    // Destroys the surface in the current context; the other contexts drop
    // it from their setups and delete their framebuffers using it when they
    // are next current.
    void DestroySurface(RenderSurfaceGLES& surface);
    // Every context was lost: their objects are gone, so names are forgotten
    // rather than deleted.
    void InvalidateAll();

    size_t GetContextCount() const { return m_States.size(); }

private:
    GLApi& m_Api;
    GfxDeviceGLESHooks& m_Device;
    std::map<Key, ContextStateGLES> m_States;
    Key m_FirstKey = 0;
    ContextStateGLES* m_Current = nullptr;
};
