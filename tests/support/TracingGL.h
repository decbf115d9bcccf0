#pragma once
// Counts the GL calls made through a GLApi's table while it lives: every
// resolved slot is replaced by a forwarder that counts and calls the real
// function (Mesa in the tests). Restores the table when destroyed.

#include "Runtime/GfxDevice/GLES/GLApi.h"

#include <array>
#include <cstring>
#include <string>

class TracingGL
{
public:
    explicit TracingGL(GLApi& api) : m_Api(api)
    {
        Real() = api.gl;
        Counts().fill(0);
#define TRACING_GL_WRAP(slot, type, level)                                                                      \
    if (api.gl.slot != nullptr)                                                                                 \
        api.gl.slot = &Forwarder<&GLFunctions::slot, kSlot_##slot, type>::Call;
        GL_ALL_ENTRY_POINTS(TRACING_GL_WRAP)
#undef TRACING_GL_WRAP
    }
    ~TracingGL() { m_Api.gl = Real(); }
    TracingGL(const TracingGL&) = delete;
    TracingGL& operator=(const TracingGL&) = delete;

    // Calls of the GL function `glName` ("glBindTexture") since the last Reset.
    int Count(const char* glName) const
    {
#define TRACING_GL_COUNT(slot, type, level)                                                                     \
    if (std::strcmp(glName, "gl" #slot) == 0)                                                                   \
        return Counts()[kSlot_##slot];
        GL_ALL_ENTRY_POINTS(TRACING_GL_COUNT)
#undef TRACING_GL_COUNT
        return -1;
    }
    void Reset() { Counts().fill(0); }

private:
    enum Slot
    {
#define TRACING_GL_SLOT(slot, type, level) kSlot_##slot,
        GL_ALL_ENTRY_POINTS(TRACING_GL_SLOT) kSlotCount
#undef TRACING_GL_SLOT
    };

    static GLFunctions& Real()
    {
        static GLFunctions real;
        return real;
    }
    static std::array<int, kSlotCount>& Counts()
    {
        static std::array<int, kSlotCount> counts;
        return counts;
    }

    template <auto Member, int Index, typename Function>
    struct Forwarder;
    template <auto Member, int Index, typename Result, typename... Arguments>
    struct Forwarder<Member, Index, Result (*)(Arguments...)>
    {
        static Result Call(Arguments... arguments)
        {
            ++Counts()[Index];
            return (Real().*Member)(arguments...);
        }
    };

    GLApi& m_Api;
};
