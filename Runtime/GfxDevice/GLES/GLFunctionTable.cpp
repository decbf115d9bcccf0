/*
 * Fills a GL function table for one context level by looking entry points up by name.
 * LoadGLEntryPoints empties the table, loads each slot of GL_CORE_ENTRY_POINTS under its plain
 * name, lets LoadFallbacks try extension names, and last reports required slots that are still
 * null. The order matters: most fallbacks act only on a null slot, and the final check must see
 * what they found. The GLApi passed in is asked for extensions while the table is still being
 * filled.
 */
#include "Runtime/GfxDevice/GLES/GLApi.h"

#include "Runtime/Logging/LogAssert.h"

#include <algorithm>
#include <string>

namespace
{
// Lives for one load only. Its three ways to write a slot differ in what a failed or repeated
// lookup does: Load overwrites, Fallback keeps the first hit, Replace keeps the last hit.
class EntryPointLoader
{
public:
    EntryPointLoader(GLApi& api, GLEntryPointLookup lookup) : m_Api(api), m_Lookup(lookup) {}

    // Overwrites the slot even when the lookup finds nothing; the null left behind is what
    // Fallback and the final check test for. `extensionConfirmed` is handed on to the lookup to
    // say that the extension string was seen.
    template <typename Function>
    void Load(Function& slot, const char* name, bool extensionConfirmed = false)
    {
        // The target type is deduced from the slot, so the cast follows the slot's declared
        // signature; nothing checks that the named function really has it.
        slot = reinterpret_cast<Function>(m_Lookup(name, extensionConfirmed));
    }

    // Looked up only while the slot is empty; stored only when found.
    template <typename Function>
    void Fallback(Function& slot, const char* name, bool extensionConfirmed = false)
    {
        // The first name found wins, so successive calls on one slot form a priority list.
        if (slot == nullptr)
            Load(slot, name, extensionConfirmed);
    }

    // The reverse of Fallback: a name that is found takes over a slot already filled, and a failed
    // lookup leaves the slot as it was.
    template <typename Function>
    void Replace(Function& slot, const char* name)
    {
        if (void* found = m_Lookup(name, false))
            slot = reinterpret_cast<Function>(found);
    }

    bool Has(const char* extension) const { return m_Api.QueryExtension(extension); }

private:
    GLApi& m_Api;
    GLEntryPointLookup m_Lookup;
};

// Runs after the core names are loaded. For PatchParameteri, a core hit skips both names below;
// otherwise OES is tried, and EXT only if OES is not found.
void LoadFallbacks(EntryPointLoader& load, GLFunctions& gl, int level)
{
    load.Fallback(gl.PatchParameteri, "glPatchParameteriOES");
    load.Fallback(gl.PatchParameteri, "glPatchParameteriEXT");
    load.Fallback(gl.PatchParameterfv, "glPatchParameterfvOES");
    load.Fallback(gl.PatchParameterfv, "glPatchParameterfvEXT");
    load.Fallback(gl.BufferStorage, "glBufferStorage");
    load.Fallback(gl.BufferStorage, "glBufferStorageEXT");
    // Replaces even a core entry point, because renderbuffers used with EXT multisampled
    // render-to-texture must be allocated by the EXT function. The IMG, APPLE and NV names count
    // only when neither core nor EXT was found.
    load.Replace(gl.RenderbufferStorageMultisample, "glRenderbufferStorageMultisampleEXT");
    load.Fallback(gl.RenderbufferStorageMultisample, "glRenderbufferStorageMultisampleIMG");
    load.Fallback(gl.RenderbufferStorageMultisample, "glRenderbufferStorageMultisampleAPPLE");
    load.Fallback(gl.RenderbufferStorageMultisample, "glRenderbufferStorageMultisampleNV");
    load.Fallback(gl.FramebufferTexture2DMultisample, "glFramebufferTexture2DMultisampleEXT");
    load.Fallback(gl.FramebufferTexture2DMultisample, "glFramebufferTexture2DMultisampleIMG");
    load.Fallback(gl.ResolveMultisampleFramebufferAPPLE, "glResolveMultisampleFramebufferAPPLE");

    // Level 5 falls in neither range and skips the block of debug names below.
    const bool esLevel = level >= 1 && level <= 4;
    const bool desktopLevel = level >= 6 && level <= 13;
    // KHR debug functions carry the suffix on OpenGL ES but not on desktop: level 2 looks up
    // "glObjectLabelKHR", level 8 "glObjectLabel".
    const char* const suffix = esLevel ? "KHR" : "";
    if (esLevel || desktopLevel)
    {
        // Returns a temporary string, so the pointer from c_str() is valid only until the end of
        // the Fallback call it is passed to.
        auto named = [suffix](const char* base) { return std::string(base) + suffix; };
        load.Fallback(gl.DebugMessageControl, named("glDebugMessageControl").c_str());
        load.Fallback(gl.DebugMessageCallback, named("glDebugMessageCallback").c_str());
        load.Fallback(gl.DebugMessageInsert, named("glDebugMessageInsert").c_str());
        load.Fallback(gl.ObjectLabel, named("glObjectLabel").c_str());
        load.Fallback(gl.GetObjectLabel, named("glGetObjectLabel").c_str());
        load.Fallback(gl.PushDebugGroup, named("glPushDebugGroup").c_str());
        load.Fallback(gl.PopDebugGroup, named("glPopDebugGroup").c_str());
    }
    // Tried on every level, for debug slots that are still null.
    load.Fallback(gl.DebugMessageControl, "glDebugMessageControlARB");
    load.Fallback(gl.DebugMessageCallback, "glDebugMessageCallbackARB");
    load.Fallback(gl.DebugMessageInsert, "glDebugMessageInsertARB");
    load.Fallback(gl.PushGroupMarkerEXT, "glPushGroupMarkerEXT");
    load.Fallback(gl.PopGroupMarkerEXT, "glPopGroupMarkerEXT");
    // Passed on as the confirmation instead of guarding the calls, so both label names are looked
    // up even when the extension is not reported.
    const bool debugLabels = load.Has("GL_EXT_debug_label");
    load.Fallback(gl.LabelObjectEXT, "glLabelObjectEXT", debugLabels);
    load.Fallback(gl.GetObjectLabelEXT, "glGetObjectLabelEXT", debugLabels);
    load.Fallback(gl.GenQueries, "glGenQueriesEXT");
    load.Fallback(gl.DeleteQueries, "glDeleteQueriesEXT");
    load.Fallback(gl.BeginQuery, "glBeginQueryEXT");
    load.Fallback(gl.EndQuery, "glEndQueryEXT");
    load.Fallback(gl.QueryCounter, "glQueryCounterEXT");
    load.Fallback(gl.GetQueryObjectui64v, "glGetQueryObjectui64vEXT");
    load.Fallback(gl.QueryCounter, "glQueryCounterNV");
    load.Fallback(gl.GetQueryObjectui64v, "glGetQueryObjectui64vNV");
    load.Fallback(gl.GetQueryObjectuiv, "glGetQueryObjectuivEXT");

    // From here on a name is tried only if its extension is reported: a driver's lookup can return
    // a pointer for a function it does not support, so a non-null result alone proves little.
    if (load.Has("GL_OES_texture_3D"))
    {
        load.Fallback(gl.TexImage3D, "glTexImage3DOES", true);
        load.Fallback(gl.TexSubImage3D, "glTexSubImage3DOES", true);
    }
    if (load.Has("GL_OES_vertex_array_object"))
    {
        load.Fallback(gl.BindVertexArray, "glBindVertexArrayOES", true);
        load.Fallback(gl.DeleteVertexArrays, "glDeleteVertexArraysOES", true);
        load.Fallback(gl.GenVertexArrays, "glGenVertexArraysOES", true);
    }
    // Tries the name used further up once more, now as confirmed; it matters only if that first
    // lookup gave null.
    if (load.Has("GL_EXT_disjoint_timer_query"))
        load.Fallback(gl.GenQueries, "glGenQueriesEXT", true);
    // In these either-or pairs the second extension is consulted only when the first is not
    // reported, not when the first one's function is missing.
    if (load.Has("GL_EXT_draw_buffers"))
        load.Fallback(gl.DrawBuffers, "glDrawBuffersEXT", true);
    else if (load.Has("GL_NV_draw_buffers"))
        load.Fallback(gl.DrawBuffers, "glDrawBuffersNV", true);
    if (load.Has("GL_NV_read_buffer"))
        load.Fallback(gl.ReadBuffer, "glReadBufferNV", true);
    if (load.Has("GL_NV_framebuffer_blit"))
        load.Fallback(gl.BlitFramebuffer, "glBlitFramebufferNV", true);
    // glDiscardFramebufferEXT takes the same target, count and attachment list as
    // glInvalidateFramebuffer, so it can share the slot.
    if (load.Has("GL_EXT_discard_framebuffer"))
        load.Fallback(gl.InvalidateFramebuffer, "glDiscardFramebufferEXT", true);
    if (load.Has("GL_EXT_map_buffer_range"))
    {
        // GL_EXT_map_buffer_range relies on the OES name for unmapping, hence that name comes
        // before the EXT one.
        load.Fallback(gl.MapBufferRange, "glMapBufferRangeEXT", true);
        load.Fallback(gl.UnmapBuffer, "glUnmapBufferOES", true);
        load.Fallback(gl.UnmapBuffer, "glUnmapBufferEXT", true);
    }
    if (load.Has("GL_OES_mapbuffer"))
    {
        load.Fallback(gl.MapBuffer, "glMapBufferOES", true);
        load.Fallback(gl.UnmapBuffer, "glUnmapBufferOES", true);
    }
    if (load.Has("GL_OES_get_program_binary"))
    {
        load.Fallback(gl.GetProgramBinary, "glGetProgramBinaryOES", true);
        load.Fallback(gl.ProgramBinary, "glProgramBinaryOES", true);
    }
    if (load.Has("GL_OES_draw_elements_base_vertex"))
    {
        load.Fallback(gl.DrawElementsBaseVertex, "glDrawElementsBaseVertexOES", true);
        load.Fallback(gl.DrawElementsInstancedBaseVertex, "glDrawElementsInstancedBaseVertexOES", true);
    }
    else if (load.Has("GL_EXT_draw_elements_base_vertex"))
    {
        load.Fallback(gl.DrawElementsBaseVertex, "glDrawElementsBaseVertexEXT", true);
        load.Fallback(gl.DrawElementsInstancedBaseVertex, "glDrawElementsInstancedBaseVertexEXT", true);
    }
    if (load.Has("GL_ARB_sparse_texture"))
        load.Fallback(gl.TexPageCommitment, "glTexPageCommitmentARB", true);
    else if (load.Has("GL_EXT_sparse_texture"))
        load.Fallback(gl.TexPageCommitment, "glTexPageCommitmentEXT", true);
    if (load.Has("GL_EXT_texture_storage"))
    {
        load.Fallback(gl.TexStorage2D, "glTexStorage2DEXT", true);
        load.Fallback(gl.TexStorage3D, "glTexStorage3DEXT", true);
    }
    if (load.Has("GL_KHR_blend_equation_advanced"))
        load.Fallback(gl.BlendBarrier, "glBlendBarrierKHR", true);
    else if (load.Has("GL_NV_blend_equation_advanced"))
        load.Fallback(gl.BlendBarrier, "glBlendBarrierNV", true);
}

// The core set a level requires: 1 ES 2.0, 2 ES 3.0, 3 ES 3.1 (levels 3 and
// 4); desktop levels are never created here and require nothing.
int RequiredCoreSet(int level)
{
    // Level 4 gives min(4, 3) = 3; level 8 gives 0, which turns the check in LoadGLEntryPoints
    // off.
    return level >= 1 && level <= 4 ? std::min(level, 3) : 0;
}
} // namespace

// Returns false when a required slot is still null. The table keeps everything that was found, so
// the caller decides whether to go on with it.
bool LoadGLEntryPoints(GLApi& api, GLFunctions& gl, int level, GLEntryPointLookup lookup)
{
    // Without the reset, a slot outside the core list could keep a pointer from an earlier load,
    // and Fallback would then skip it.
    gl = GLFunctions();
    EntryPointLoader load(api, lookup);
// The slot's name is also the GL name without its "gl" prefix, so renaming a slot changes what is
// looked up.
#define GL_LOAD_CORE(slot, type, required) load.Load(gl.slot, "gl" #slot);
    GL_CORE_ENTRY_POINTS(GL_LOAD_CORE)
#undef GL_LOAD_CORE
    LoadFallbacks(load, gl, level);

    // At level 2 the entries marked 1 and 2 are checked and those marked 3 may stay null; an entry
    // marked 0 is optional on every level.
    const int coreSet = RequiredCoreSet(level);
    bool complete = true;
#define GL_CHECK_REQUIRED(slot, type, required)                                                              \
    if (required != 0 && required <= coreSet && gl.slot == nullptr)                                          \
    {                                                                                                        \
        const std::string message = "OpenGL ES entry point missing: gl" #slot;                               \
        ReportLogMessage(message.c_str(), 0, "", 0, kLogModeError);                                          \
        complete = false;                                                                                    \
    }
    // There is no early exit, so one failed load logs every missing entry point.
    GL_CORE_ENTRY_POINTS(GL_CHECK_REQUIRED)
#undef GL_CHECK_REQUIRED
    return complete;
}
