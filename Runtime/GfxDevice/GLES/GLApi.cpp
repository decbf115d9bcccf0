/*
 * Brings up the GL access object and answers queries about the driver. The constructor marks
 * cached bindings as unknown; Init then publishes the object through CurrentGLApi, loads the entry
 * points and derives capabilities, translation tables and render texture formats, in that order.
 * The string and extension queries read the loaded table and give empty, zero or false results
 * while a function they need is null.
 */
#include "Runtime/GfxDevice/GLES/GLApi.h"

#include "Runtime/GfxDevice/GLES/GLESCapsDetection.h"
#include "Runtime/GfxDevice/GfxDeviceRenderer.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Utilities/CommandLine.h"
#include "platform/gles/GLEntryPoints.h"

#include <EGL/egl.h>

#include <algorithm>
#include <cstring>
#include <iterator>

GLApi* CurrentGLApi = nullptr;

GLApi::GLApi()
{
    RecordCreatingContext();
    // kNoName means unknown, as 0 is a real binding state: nothing bound.
    std::fill(std::begin(m_Buffers), std::end(m_Buffers), kNoName);
    for (int kind = 0; kind < kIndexedBufferKindCount; ++kind)
        for (int index = 0; index < kIndexedBindingCounts[kind]; ++index)
            *IndexedSlot(IndexedBufferKind(kind), index) = kNoName;
    std::fill(std::begin(m_Textures), std::end(m_Textures), 0);
    std::fill(std::begin(m_TextureDimensions), std::end(m_TextureDimensions), 2);
    std::fill(std::begin(m_Samplers), std::end(m_Samplers), kNoName);
}

GLApi::~GLApi()
{
    // Another object may have been published since; its pointer must survive this destructor.
    if (CurrentGLApi == this)
        CurrentGLApi = nullptr;
}

void GLApi::RecordCreatingContext()
{
    m_CreatingContext = eglGetCurrentContext();
    m_CreatingThread = std::this_thread::get_id();
}

bool GLApi::Init(GraphicsCaps& caps, int level, GLEntryPointLookup lookup)
{
    // Replaces what the constructor recorded, since a different context or thread may be current
    // by now.
    RecordCreatingContext();
    CurrentGLApi = this;
    m_Caps = &caps;
    // Set before loading, because QueryExtension picks its method by level and the loader may ask
    // it to confirm extensions.
    m_Level = level;
    caps.gles.apiLevel = level;
    if (!LoadGLEntryPoints(*this, gl, level, lookup != nullptr ? lookup : &gles::LookupGLEntryPoint))
        return false;
    DetectCapsGLES(*this, caps, m_Level);
    // Built from the detected capabilities, so detection has to run first.
    m_Tables.Init(caps, m_Level);
    DetectRenderTextureFormatsGLES(*this, caps);
    return true;
}

bool GLApi::QueryExtension(const char* name) const
{
    if (HasArgument("no-extensions") || gl.GetString == nullptr)
        return false;
    if (m_Level == 1)
    {
        const char* extensions = reinterpret_cast<const char*>(gl.GetString(GL_EXTENSIONS));
        if (extensions == nullptr)
            return false;
        // Only the first occurrence counts, as the driver lists each name once.
        const char* found = std::strstr(extensions, name);
        if (found == nullptr)
            return false;
        // The name must end here, so a longer name that merely starts with it does not match.
        const char after = found[std::strlen(name)];
        return after == '\0' || after == ' ';
    }
    if (gl.GetStringi == nullptr)
        return false;
    const int count = GetIntegerv(GL_NUM_EXTENSIONS);
    for (int i = 0; i < count; ++i)
    {
        const char* extension = reinterpret_cast<const char*>(gl.GetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (extension != nullptr && std::strcmp(extension, name) == 0)
            return true;
    }
    return false;
}

std::string GLApi::GetExtensionString() const
{
    if (m_Level == 1)
        return GetString(3);
    std::string all;
    if (gl.GetStringi == nullptr)
        return all;
    const int count = GetIntegerv(GL_NUM_EXTENSIONS);
    for (int i = 0; i < count; ++i)
    {
        const char* extension = reinterpret_cast<const char*>(gl.GetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        // Every name gets a leading space, so the result starts with one; a null name adds only
        // the space.
        all += ' ';
        all += extension != nullptr ? extension : "";
    }
    return all;
}

std::string GLApi::GetString(int which) const
{
    if (gl.GetString == nullptr)
        return std::string();
    // The four enums are consecutive: which 2 gives GL_VENDOR + 2, GL_VERSION.
    const GLubyte* text = gl.GetString(static_cast<GLenum>(GL_VENDOR + which));
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

int GLApi::GetIntegerv(GLenum name) const
{
    // Stays 0 when the function is missing or GL rejects the name, so loops over a count simply do
    // not run.
    GLint value = 0;
    if (gl.GetIntegerv != nullptr)
        gl.GetIntegerv(name, &value);
    return value;
}

int GLApiLevelForRenderer(int32_t rendererType, int selectedRenderingAPI)
{
    switch (rendererType)
    {
    case kGfxRendererOpenGLES20:
        return 1;
    case kGfxRendererOpenGLES3x:
        // Selections 2 to 5 map to levels 1 to 4, so 3 gives 2; any other value, such as 0, gives
        // 4.
        return selectedRenderingAPI >= 2 && selectedRenderingAPI <= 5 ? selectedRenderingAPI - 1 : 4;
    case kGfxRendererOpenGLCore:
        return 13;
    default:
        return 0;
    }
}
