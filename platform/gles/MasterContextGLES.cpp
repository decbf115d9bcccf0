/*
 * Holds, in one process-wide record, the GLES context and surface that callers make current, query
 * and present. Two raw pointers name the pair in use; two owning pointers are filled only when
 * CreateMainGLESContext has to build the pair itself, so clearing the raw ones never destroys what
 * the shell handed in. Replacing or destroying the record goes through ReleaseOwned first.
 */
#include "platform/gles/MasterContextGLES.h"

#include <memory>

namespace
{
// Main thread only, like the EAGL record it stands in for.
struct MasterContextRecord
{
    gles::Context* context = nullptr;
    gles::Surface* surface = nullptr;
    std::unique_ptr<gles::Context> ownedContext;
    std::unique_ptr<gles::Surface> ownedSurface;
    GLESFrameReport lastReport;
    int presentedFrames = 0;
    ShellMainGLESContextSource shellSource = nullptr;
};

MasterContextRecord& Record()
{
    static MasterContextRecord record;
    return record;
}

void ReleaseOwned(MasterContextRecord& record)
{
    // A context that is still current is unbound before it is destroyed, and the surface goes
    // before the context it was created from.
    if (record.ownedContext != nullptr && record.ownedContext->IsCurrent())
        gles::Context::ClearCurrent();
    record.ownedSurface.reset();
    record.ownedContext.reset();
}
} // namespace

void SetShellMasterGLESContext(gles::Context* context, gles::Surface* surface)
{
    MasterContextRecord& record = Record();
    ReleaseOwned(record);
    record.context = context;
    record.surface = surface;
}

void SetShellMainGLESContextSource(ShellMainGLESContextSource source)
{
    Record().shellSource = source;
}

bool CreateMainGLESContext(int apiHint, std::string* error, int width, int height)
{
    MasterContextRecord& record = Record();
    if (record.context == nullptr && record.shellSource != nullptr)
        record.context = record.shellSource();
    // With a context already in the record, apiHint, width and height have no effect.
    if (record.context == nullptr)
    {
        record.ownedContext = gles::Context::Create(apiHint, error);
        if (record.ownedContext != nullptr)
            record.ownedSurface = gles::Surface::Create(*record.ownedContext, width, height, false, error);
        // Null here means either step failed, as the surface is only tried once the context
        // exists; a context left without its surface is dropped again.
        if (record.ownedSurface == nullptr)
        {
            ReleaseOwned(record);
            return false;
        }
        record.context = record.ownedContext.get();
        record.surface = record.ownedSurface.get();
    }
    record.lastReport = GLESFrameReport();
    record.presentedFrames = 0;
    if (!MakeMasterGLESContextCurrent())
    {
        if (error != nullptr)
            *error = "the master context cannot be made current";
        return false;
    }
    return true;
}

void DestroyMasterGLESContext()
{
    MasterContextRecord& record = Record();
    ReleaseOwned(record);
    record.context = nullptr;
    record.surface = nullptr;
}

bool MakeMasterGLESContextCurrent()
{
    const MasterContextRecord& record = Record();
    if (record.context == nullptr)
        return false;
    // A context taken from the shell source arrives without a surface and is bound surfaceless.
    if (record.surface != nullptr)
        return record.surface->MakeCurrent();
    return record.context->MakeCurrentSurfaceless();
}

gles::Context* GetMasterGLESContext()
{
    return Record().context;
}

gles::Surface* GetMasterGLESSurface()
{
    return Record().surface;
}

void PresentGLESFrame(const GLESFrameReport& report)
{
    MasterContextRecord& record = Record();
    record.lastReport = report;
    ++record.presentedFrames;
    // The report and the count are kept even when there is no surface to present.
    if (record.surface != nullptr)
        record.surface->Present();
}

const GLESFrameReport& GetLastGLESFrameReport()
{
    return Record().lastReport;
}

int GetPresentedGLESFrameCount()
{
    return Record().presentedFrames;
}
