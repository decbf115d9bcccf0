/*
 * Answers GL queries from a plain struct, so tests of the GL layer need no context or driver.
 * Constructing a FakeGL publishes its script through one static pointer; Lookup then hands out
 * static functions, and those that report scripted values read that pointer on each call. A change
 * to a reported value therefore shows in the next query, even through entry points resolved
 * earlier. Object and upload calls accept their arguments and keep nothing. Keep a single FakeGL
 * alive for as long as the resolved functions are in use.
 */
#pragma once
// A scripted OpenGL ES for the GL layer's tests: the strings, integers and
// extension list a driver would report, served through GLApi's entry-point
// lookup. Core names the fake does not implement resolve to a function that
// fails the test when called; names in `missing` do not resolve at all.

#include "Runtime/GfxDevice/GLES/GLApi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

struct FakeGLScript
{
    std::string vendor = "Fake Vendor";
    std::string renderer = "Fake Renderer";
    std::string version = "OpenGL ES 3.0 Fake 1.0";
    std::vector<std::string> extensions;
    // Keyed by the queried enum; a key that is absent reads as 0. The extension count is not taken
    // from here.
    std::map<GLenum, GLint> integers;
    // Log2 magnitudes, as GL reports them: 127 stands for values up to about 2^127. The same range
    // and precision answer every shader type and precision asked for, not just high float.
    GLint highFloatRange[2] = {127, 127};
    GLint highFloatPrecision = 23;
    // Consulted only during lookup, so adding a name here does not disable a pointer already
    // fetched.
    std::set<std::string> missing;
    // Shader compilation: the status and log every compile reports.
    GLint compileStatus = GL_TRUE;
    GLenum framebufferStatus = GL_FRAMEBUFFER_COMPLETE;
    std::string shaderInfoLog;
};

class FakeGL
{
public:
    FakeGL() { Current() = &m_Script; }
    ~FakeGL() { Current() = nullptr; }
    // A copy would hold its own script while the shared pointer still named the first, and
    // destroying either would clear it for both.
    FakeGL(const FakeGL&) = delete;
    FakeGL& operator=(const FakeGL&) = delete;

    FakeGLScript& Script() { return m_Script; }

    // Needs a live FakeGL. The order matters: `missing` comes first, so it can also hide functions
    // the fake implements.
    static void* Lookup(const char* name, bool)
    {
        FakeGLScript& script = *Current();
        if (script.missing.count(name) != 0)
            return nullptr;
        // Built on the first lookup and shared by later instances, which works because it holds
        // function addresses and no script values.
        static const std::map<std::string, void*> implemented = {
            {"glGetString", reinterpret_cast<void*>(&GetString)},
            {"glGetStringi", reinterpret_cast<void*>(&GetStringi)},
            {"glGetIntegerv", reinterpret_cast<void*>(&GetIntegerv)},
            // Per-format answers come from the scripted integers too.
            {"glGetInternalformativ", reinterpret_cast<void*>(&GetInternalformativ)},
            {"glGetShaderPrecisionFormat", reinterpret_cast<void*>(&GetShaderPrecisionFormat)},
            {"glCreateShader", reinterpret_cast<void*>(&CreateShader)},
            {"glShaderSource", reinterpret_cast<void*>(&ShaderSource)},
            {"glCompileShader", reinterpret_cast<void*>(&CompileShader)},
            {"glGetShaderiv", reinterpret_cast<void*>(&GetShaderiv)},
            {"glGetShaderInfoLog", reinterpret_cast<void*>(&GetShaderInfoLog)},
            {"glDeleteShader", reinterpret_cast<void*>(&DeleteShader)},
            // The render-texture probe of initialisation: objects are accepted
            // and every framebuffer reports the scripted status.
            {"glGenTextures", reinterpret_cast<void*>(&GenNames)},
            {"glGenFramebuffers", reinterpret_cast<void*>(&GenNames)},
            {"glDeleteTextures", reinterpret_cast<void*>(&DeleteNames)},
            {"glDeleteFramebuffers", reinterpret_cast<void*>(&DeleteNames)},
            {"glActiveTexture", reinterpret_cast<void*>(&AcceptEnum)},
            {"glBindTexture", reinterpret_cast<void*>(&AcceptBind)},
            {"glBindFramebuffer", reinterpret_cast<void*>(&AcceptBind)},
            {"glTexStorage2D", reinterpret_cast<void*>(&TexStorage2D)},
            {"glTexImage2D", reinterpret_cast<void*>(&TexImage2D)},
            {"glFramebufferTexture2D", reinterpret_cast<void*>(&FramebufferTexture2D)},
            {"glCheckFramebufferStatus", reinterpret_cast<void*>(&CheckFramebufferStatus)},
        };
        auto found = implemented.find(name);
        if (found != implemented.end())
            return found->second;
        // Each slot of the entry-point list becomes its GL name, so a slot GetString yields
        // "glGetString", and the set follows that list without upkeep here.
        static const std::set<std::string> coreNames = {
#define FAKE_GL_CORE_NAME(slot, type, level) "gl" #slot,
            GL_CORE_ENTRY_POINTS(FAKE_GL_CORE_NAME)
#undef FAKE_GL_CORE_NAME
        };
        // A name in neither table resolves to null, like an entry point the driver lacks.
        return coreNames.count(name) != 0 ? reinterpret_cast<void*>(&Unimplemented) : nullptr;
    }

private:
    static FakeGLScript*& Current()
    {
        static FakeGLScript* script = nullptr;
        return script;
    }

    static const GLubyte* GetString(GLenum name)
    {
        FakeGLScript& script = *Current();
        // Static because the caller receives a raw pointer into it. The next GL_EXTENSIONS query
        // rebuilds the text and may invalidate that pointer. Extensions "A" and "B" give "A B".
        static std::string joined;
        switch (name)
        {
        case GL_VENDOR:
            return reinterpret_cast<const GLubyte*>(script.vendor.c_str());
        case GL_RENDERER:
            return reinterpret_cast<const GLubyte*>(script.renderer.c_str());
        case GL_VERSION:
            return reinterpret_cast<const GLubyte*>(script.version.c_str());
        case GL_EXTENSIONS:
            joined.clear();
            for (const std::string& extension : script.extensions)
                joined += (joined.empty() ? "" : " ") + extension;
            return reinterpret_cast<const GLubyte*>(joined.c_str());
        default:
            return nullptr;
        }
    }
    static const GLubyte* GetStringi(GLenum name, GLuint index)
    {
        FakeGLScript& script = *Current();
        if (name != GL_EXTENSIONS || index >= script.extensions.size())
            return nullptr;
        return reinterpret_cast<const GLubyte*>(script.extensions[index].c_str());
    }
    static void GetInternalformativ(GLenum, GLenum, GLenum name, GLsizei, GLint* value)
    {
        GetIntegerv(name, value);
    }
    static void GetIntegerv(GLenum name, GLint* value)
    {
        FakeGLScript& script = *Current();
        // Derived from the list, so the count always matches the indices GetStringi accepts.
        if (name == GL_NUM_EXTENSIONS)
        {
            *value = static_cast<GLint>(script.extensions.size());
            return;
        }
        auto found = script.integers.find(name);
        *value = found != script.integers.end() ? found->second : 0;
    }
    static void GetShaderPrecisionFormat(GLenum, GLenum, GLint* range, GLint* precision)
    {
        FakeGLScript& script = *Current();
        range[0] = script.highFloatRange[0];
        range[1] = script.highFloatRange[1];
        *precision = script.highFloatPrecision;
    }
    static void GenNames(GLsizei count, GLuint* names)
    {
        // Starts at 1 because GL reserves 0. Each call starts over, so names repeat between calls
        // and between textures and framebuffers.
        for (GLsizei i = 0; i < count; ++i)
            names[i] = static_cast<GLuint>(i + 1);
    }
    static void DeleteNames(GLsizei, const GLuint*) {}
    static void AcceptEnum(GLenum) {}
    static void AcceptBind(GLenum, GLuint) {}
    static void TexStorage2D(GLenum, GLsizei, GLenum, GLsizei, GLsizei) {}
    static void TexImage2D(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*) {}
    static void FramebufferTexture2D(GLenum, GLenum, GLenum, GLuint, GLint) {}
    static GLenum CheckFramebufferStatus(GLenum) { return Current()->framebufferStatus; }
    // Nonzero, since 0 is how GL reports that creation failed; every shader shares this name.
    static GLuint CreateShader(GLenum) { return 7; }
    static void ShaderSource(GLuint, GLsizei, const GLchar* const*, const GLint*) {}
    static void CompileShader(GLuint) {}
    static void DeleteShader(GLuint) {}
    static void GetShaderiv(GLuint, GLenum name, GLint* value)
    {
        // A nonempty log's length counts the terminator, as in GL: "bad" reports 4, an empty log
        // 0.
        FakeGLScript& script = *Current();
        if (name == GL_COMPILE_STATUS)
            *value = script.compileStatus;
        else if (name == GL_INFO_LOG_LENGTH)
            *value = script.shaderInfoLog.empty() ? 0 : static_cast<GLint>(script.shaderInfoLog.size() + 1);
        else
            *value = 0;
    }
    static void GetShaderInfoLog(GLuint, GLsizei size, GLsizei* length, GLchar* log)
    {
        FakeGLScript& script = *Current();
        // Leaves room for the terminator: with size 4, "error" is cut to "err" and the reported
        // length is 3. A size of 0 writes nothing to the log.
        const size_t copied = std::min(script.shaderInfoLog.size(), static_cast<size_t>(size > 0 ? size - 1 : 0));
        std::memcpy(log, script.shaderInfoLog.data(), copied);
        if (size > 0)
            log[copied] = '\0';
        if (length != nullptr)
            *length = static_cast<GLsizei>(copied);
    }
    // Records a non-fatal failure, so the test runs on after the call.
    static void Unimplemented() { ADD_FAILURE() << "the fake GL was called for a function it does not script"; }

    FakeGLScript m_Script;
};
