#pragma once

#include "Runtime/GfxDevice/GLES/GLFunctions.h"

#include <cstdint>
#include <string>
#include <thread>

struct GraphicsCaps;

// Resolves one GL name; `extensionConfirmed` tells that QueryExtension
// answered yes for the extension the name belongs to.
using GLEntryPointLookup = void* (*)(const char* name, bool extensionConfirmed);

// Every GL call of the engine goes through this object: its table of entry
// points (looked up by name, so the engine runs on whatever the driver
// exports, and replaceable by tests), the extension queries and the cached
// GL state. Owned by the GLES device; CurrentGLApi reaches it without one.
class GLApi
{
public:
    GLApi();
    GLApi(const GLApi&) = delete;
    GLApi& operator=(const GLApi&) = delete;

    // Needs the context current. Fills the table through `lookup` (the
    // platform's lookup when null), detects the capabilities into `caps` and
    // builds the per-device tables. False, with every missing name reported,
    // when the context lacks an entry point the level's core set requires.
    bool Init(GraphicsCaps& caps, int level, GLEntryPointLookup lookup = nullptr);

    // False for every name under "-no-extensions".
    bool QueryExtension(const char* name) const;
    std::string GetExtensionString() const;
    // 0 vendor, 1 renderer, 2 version, 3 extensions; "" when GL has none.
    std::string GetString(int which) const;
    int GetIntegerv(GLenum name) const;

    int GetLevel() const { return m_Level; }
    GraphicsCaps& GetCaps() const { return *m_Caps; }
    void* GetCreatingContext() const { return m_CreatingContext; }
    std::thread::id GetCreatingThread() const { return m_CreatingThread; }

    GLFunctions gl;

private:
    // Records the context current now and the calling thread.
    void RecordCreatingContext();

    int m_Level = 0;
    GraphicsCaps* m_Caps = nullptr;
    void* m_CreatingContext = nullptr;
    std::thread::id m_CreatingThread;
};

// The initialised GLApi of the device, or null.
extern GLApi* CurrentGLApi;

// Fills `gl` in the documented order: every core name, then the fallback
// names (some only when `api` confirms their extension). False, reporting
// each by name, when a name the level's core set requires is missing.
bool LoadGLEntryPoints(GLApi& api, GLFunctions& gl, int level, GLEntryPointLookup lookup);

// The GLApiLevel a GLES device of `rendererType` (GfxDeviceRenderer) runs
// at, narrowed by the rendering API the shell selected.
int GLApiLevelForRenderer(int32_t rendererType, int selectedRenderingAPI);
