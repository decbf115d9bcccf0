#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GLES/ComputeBuffersGLES.h"
#include "Runtime/GfxDevice/GLES/ComputeConstantBuffersGLES.h"
#include "Runtime/GfxDevice/GLES/MemoryBarriersGLES.h"
#include "Runtime/GfxDevice/GLES/SkinningProgramsGLES.h"
#include "Runtime/GfxDevice/RenderingPlugins.h"

#include "Classes/Orvex/RenderingAPI.h"
#include "Runtime/GfxDevice/GLES/ConstantBufferSetGLES.h"
#include "Runtime/GfxDevice/GLES/DataBufferGLES.h"
#include "Runtime/GfxDevice/GLES/DrawBufferGLES.h"
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GfxDeviceRenderer.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Logging/Console.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Meshes/GenericDynamicVBO.h"
#include "Runtime/Threads/Thread.h"
#include "platform/gles/MasterContextGLES.h"

#include <EGL/egl.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

namespace
{
// Debug-label kinds of the GL layer's label table.
constexpr int kLabelBuffer = 0;
constexpr int kLabelTexture = 8;
constexpr int kLabelRenderbuffer = 9;

int32_t RendererForLevel(int level)
{
    if (level == 1)
        return kGfxRendererOpenGLES20;
    if (level >= 2 && level <= 4)
        return kGfxRendererOpenGLES3x;
    return kGfxRendererOpenGLCore;
}

void Label(GLApi& api, int kind, GLuint name, const char* text)
{
    if (name != 0 && name != GLApi::kNoName && text != nullptr)
        api.SetObjectLabel(kind, name, static_cast<GLsizei>(std::strlen(text)), text);
}
} // namespace

GfxDeviceGLES::GfxDeviceGLES() : m_Caps(GetGraphicsCaps()) {}

GfxDeviceGLES::~GfxDeviceGLES()
{
    if (m_Initialised)
    {
        NotifyRenderingPluginsOfDeviceEvent(this, m_Renderer, kGfxDeviceEventShutdown);
        ReleaseBaseResources();
        ReleaseSkinningShaders();
        m_ComputeBuffers.reset();
        m_ComputeConstantBuffers.reset();
        m_VertexDeclarations.Clear();
        ReleaseTextures();
        m_ConstantBuffers.reset();
        m_TextureUnits.reset();
        m_Contexts.reset();
        DataBufferPoolGLES::DestroyInstance();
        SetGlslGpuProgramMaker(nullptr);
    }
    DestroyMasterGLESContext();
}

bool GfxDeviceGLES::Init(int apiLevel)
{
    std::string error;
    if (!CreateMainGLESContext(apiLevel != 1 ? 3 : 2, &error))
    {
        ReportLogMessage(("OPENGL LOG: Could not create the master OpenGL ES context: " + error).c_str(), 0,
                         "", 0, kLogModeError);
        return false;
    }
    m_Level = apiLevel;
    m_Renderer = RendererForLevel(apiLevel);
    if (!m_Api.Init(m_Caps, apiLevel))
    {
        ReportLogMessage("OPENGL LOG: The OpenGL ES context lacks entry points the device needs", 0, "", 0,
                         kLogModeError);
        return false;
    }
    // The render-texture format probes leave the driver's refusals queued;
    // they must not be read as errors of the first operations.
    for (int drained = 0; drained < 64 && m_Api.gl.GetError() != GL_NO_ERROR; ++drained)
    {
    }
    m_Level = m_Api.GetLevel();
    m_Renderer = RendererForLevel(m_Level);
    // Linear rendering (the active colour space) needs surfaces that convert
    // on read and write: sRGB textures, renderable wherever they exist.
    m_Caps.hasSRGBReadWrite = m_Caps.gles.hasSRGBTextures;
    // Mobile GPUs remove hidden surfaces before shading: ordering opaque
    // draws near to far buys nothing and would split batches.
    m_Caps.defaultDistanceSortOff = true;
    m_Contexts = std::make_unique<ContextStatesGLES>(m_Api, *this);
    m_TextureUnits = std::make_unique<DeviceTextureUnitsGLES>(m_Api);
    m_ConstantBuffers = std::make_unique<ConstantBufferSetGLES>(DataBufferPoolGLES::Instance());
    SetGlslGpuProgramMaker(&CreateGlslGpuProgramGLES);
    m_Initialised = true;
    ApplyContextState(1);

    PrintConsole("OPENGL LOG: GfxDeviceGLES::Init - CreateMasterGraphicsContext\n");
    PrintConsole("OPENGL LOG: Creating OpenGL%s%d.%d graphics device\n",
                 m_Level >= 1 && m_Level <= 4 ? " ES " : " ", m_Caps.gles.majorVersion,
                 m_Caps.gles.minorVersion);

    m_DefaultDepth = AsGLES(CreateDepthState(GfxDepthState{0, kFuncDisabled}));
    m_ColorWritesOff = FindOrCreateBlend(
        GfxBlendState{0, kBlendOne, kBlendZero, kBlendOne, kBlendZero, kBlendOpAdd, kBlendOpAdd, 0});
    m_ScissorEnabled = false;
    InvalidateState();
    NotifyRenderingPluginsOfDeviceEvent(this, m_Renderer, kGfxDeviceEventInitialize);
    return true;
}

int GfxDeviceGLES::GetDeviceLevel() const
{
    return m_Caps.gles.apiLevel;
}

void GfxDeviceGLES::InvalidateState()
{
    GfxDevice::InvalidateState();
    if (!m_Initialised)
        return;
    // Nothing is known to be applied: the defaults go out whole.
    m_CurrentBlend = nullptr;
    m_CurrentDepth = nullptr;
    m_CurrentStencil = nullptr;
    m_CurrentRaster = nullptr;
    SetBlendState(reinterpret_cast<const DeviceBlendState*>(FindOrCreateBlend(
        GfxBlendState{15, kBlendOne, kBlendZero, kBlendOne, kBlendZero, kBlendOpAdd, kBlendOpAdd, 0})));
    SetDepthState(reinterpret_cast<const DeviceDepthState*>(m_DefaultDepth));
    SetStencilState(CreateStencilState(GfxStencilState{0, 255, 255, kFuncAlways, kStencilOpKeep,
                                                       kStencilOpKeep, kStencilOpKeep, kFuncAlways,
                                                       kStencilOpKeep, kStencilOpKeep, kStencilOpKeep}),
                    0);
    SetRasterState(CreateRasterState(GfxRasterState{kCullBack, 0, 0.0f}));
    ApplyFrontFace();
    // Outside GL calls may have bound other buffers and vertex arrays; a
    // buffer that keeps its GL buffer would otherwise be drawn through, or
    // mapped as, whatever they left bound.
    m_Api.ForgetBufferBindings(m_Contexts->ContextVertexArray());
    m_TransformDirty = 7;
    ApplyPendingTargets();
}

void GfxDeviceGLES::BeforePluginEvent()
{
    ApplyPendingTargets();
}

void GfxDeviceGLES::AfterPluginEvent()
{
    InvalidateState();
}

void GfxDeviceGLES::ApplyPendingTargets()
{
    if (m_Contexts == nullptr || m_Contexts->Current() == nullptr)
        return;
    Framebuffers().EndPass();
    // The passes that ended asked for their surfaces' mip chains; taken out
    // first, as regenerating binds textures and nothing may add meanwhile.
    std::vector<RenderSurfaceBase*> pending;
    pending.swap(m_PendingMipmaps);
    for (RenderSurfaceBase* surface : pending)
        if (const TextureGLES* record = FindTexture(surface->textureID))
            m_Api.GenerateMipmaps(record->texture, record->dimension);
}

void GfxDeviceGLES::BlendBarrier()
{
    if (m_Caps.hasBlendAdvanced && !m_Caps.hasBlendAdvancedCoherent && m_Api.gl.BlendBarrier != nullptr)
        m_Api.gl.BlendBarrier();
}

void GfxDeviceGLES::ApplyContextState(int)
{
    if (!m_Initialised)
        return;
    m_Contexts->ContextState(reinterpret_cast<ContextStatesGLES::Key>(eglGetCurrentContext()));
    m_TextureUnits->ResetDeviceTextures();
    // The back buffer is the master drawable until the shell installs the
    // display's surfaces.
    FramebufferCacheGLES& framebuffers = Framebuffers();
    const gles::Surface* drawable = GetMasterGLESSurface();
    for (RenderSurfaceGLES* surface :
         {&framebuffers.BackBufferColorSurface(), &framebuffers.BackBufferDepthSurface()})
        if (surface->width == 0 && drawable != nullptr)
        {
            surface->width = drawable->GetWidth();
            surface->height = drawable->GetHeight();
        }
}

RenderSurfaceBase* GfxDeviceGLES::GetBackBufferColorSurface()
{
    return m_Initialised ? &Framebuffers().BackBufferColorSurface() : nullptr;
}

RenderSurfaceBase* GfxDeviceGLES::GetBackBufferDepthSurface()
{
    return m_Initialised ? &Framebuffers().BackBufferDepthSurface() : nullptr;
}

void GfxDeviceGLES::BeginFrame()
{
    m_InsideFrame = true;
    RenderSurfaceBase* color = GetBackBufferColorSurface();
    RenderSurfaceBase* depth = GetBackBufferDepthSurface();
    if (color == nullptr)
        return;
    color->loadAction = kLoadActionDontCare;
    depth->loadAction = kLoadActionDontCare;
    SetRenderTargets(MakeRenderTargetSetup(1, &color, depth, 0, -1, 0));
}

void GfxDeviceGLES::EndFrame()
{
    if (m_Initialised)
    {
        if (m_Caps.gles.hasInvalidateFramebuffer &&
            GetActiveRenderColorSurface(0) == GetBackBufferColorSurface())
            Framebuffers().DiscardDefaultDepth();
        DataBufferPoolGLES::Instance().AdvanceFrame();
    }
    m_InsideFrame = false;
}

void GfxDeviceGLES::PresentFrame()
{
    const GfxDeviceStats::Counters& counters = m_Stats.counters;
    GLESFrameReport report;
    report.drawCalls = counters.drawCalls;
    report.batches = counters.batches;
    report.primitives = counters.primitives;
    report.vertices = counters.vertices;
    report.dynamicBatches = counters.dynamicBatches;
    report.dynamicBatchedDraws = counters.dynamicBatchedDraws;
    report.dynamicBatchedPrimitives = counters.dynamicBatchedPrimitives;
    report.dynamicBatchedVertices = counters.dynamicBatchedVertices;
    report.dynamicBatchingTicks = counters.dynamicBatchingTicks;
    report.frameSeconds = m_Stats.frameSeconds;
    report.screenWidth = m_Stats.screen.width;
    report.screenHeight = m_Stats.screen.height;
    report.antiAliasing = m_Stats.screen.antiAliasing;
    PresentGLESFrame(report);
}

bool GfxDeviceGLES::HandleInvalidState()
{
    // This platform never loses its context, so there is nothing to reload.
    InvalidateState();
    return true;
}

void GfxDeviceGLES::FinishRendering()
{
    m_Api.Submit(1);
}

void GfxDeviceGLES::AcquireThreadOwnership()
{
    MakeMasterGLESContextCurrent();
}

void GfxDeviceGLES::ReleaseThreadOwnership()
{
    m_Api.Submit(0);
    gles::Context::ClearCurrent();
    // A render thread gives the context up before it ends: its EGL state
    // goes with it (EGL sets it up again should the thread take it back).
    if (!pthread_equal(GetCurrentThreadID(), GetMainThreadID()))
        eglReleaseThread();
}

void GfxDeviceGLES::ReloadResources()
{
    delete m_DynamicVBO;
    m_DynamicVBO = nullptr;
    ReportLogMessage("Cannot reload shaders on this platform", 0, "", 0, kLogModeError);
    if (m_Initialised)
        m_Contexts->InvalidateAll();
    InvalidateState();
}

DynamicVBO* GfxDeviceGLES::CreateDynamicVBO()
{
    return GenericDynamicVBO::CreateForCurrentCaps(*this);
}

int GfxDeviceGLES::GetDefaultRTFormat() const
{
    return m_Caps.gles.defaultRenderTextureFormat;
}

int GfxDeviceGLES::GetDefaultHDRRTFormat() const
{
    constexpr int kHalfFloatRGBA = 2;
    return m_Caps.supportsRenderTextureFormat[kHalfFloatRGBA] ? kHalfFloatRGBA : GetDefaultRTFormat();
}

void GfxDeviceGLES::SetTextureName(TextureID texture, const char* name)
{
    if (const TextureGLES* record = FindTexture(texture))
        Label(m_Api, kLabelTexture, record->texture, name);
}

void GfxDeviceGLES::SetRenderSurfaceName(RenderSurfaceBase* surface, const char* name)
{
    if (surface == nullptr)
        return;
    if (const TextureGLES* record = FindTexture(surface->textureID))
        Label(m_Api, kLabelTexture, record->texture, name);
    else
        Label(m_Api, kLabelRenderbuffer, static_cast<RenderSurfaceGLES*>(surface)->renderbuffer, name);
}

void GfxDeviceGLES::SetBufferName(GfxBuffer* buffer, const char* name)
{
    if (buffer == nullptr)
        return;
    if (const DataBufferGLES* data = static_cast<DrawBufferGLES*>(buffer)->GetDataBuffer())
        Label(m_Api, kLabelBuffer, data->GetBuffer(), name);
}

// --- What the GL layer asks of the device.

GLuint GfxDeviceGLES::GetGLTexture(TextureID texture)
{
    const TextureGLES* record = FindTexture(texture);
    return record != nullptr ? record->texture : 0;
}

void GfxDeviceGLES::BindProgram(GLuint program)
{
    m_Api.UseProgram(program);
}

void GfxDeviceGLES::AddPendingMipmapSurface(RenderSurfaceBase& surface)
{
    if (std::find(m_PendingMipmaps.begin(), m_PendingMipmaps.end(), &surface) == m_PendingMipmaps.end())
        m_PendingMipmaps.push_back(&surface);
}

void GfxDeviceGLES::ForgetSurface(RenderSurfaceBase& surface)
{
    m_PendingMipmaps.erase(std::remove(m_PendingMipmaps.begin(), m_PendingMipmaps.end(), &surface),
                           m_PendingMipmaps.end());
    // A surface made later in the same memory would compare equal to the
    // record and never be bound; the framebuffers have fallen back to the
    // back buffer, and the next selection is applied whatever it names.
    const auto& colours = m_CurrentTargets.color;
    const bool named = m_CurrentTargets.depth == &surface ||
                       std::find(std::begin(colours), std::end(colours), &surface) != std::end(colours);
    if (named)
        m_CurrentTargets = RenderTargetSetup{};
}

void GfxDeviceGLES::ClearWithMasks(bool clearColor, bool clearDepth, bool clearStencil, const float color[4],
                                   float depth, int stencil)
{
    // A clear obeys the write masks: open the ones it needs, then restore
    // what the current states say.
    const BlendStateGLES* blend = m_CurrentBlend;
    const DepthStateGLES* depthState = m_CurrentDepth;
    const bool colorMasked = blend != nullptr && blend->source.renderTargetWriteMask != 15;
    const bool depthMasked = depthState != nullptr && depthState->source.depthWrite == 0;
    if (clearColor && colorMasked)
        m_Api.gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (clearDepth && depthMasked)
        m_Api.gl.DepthMask(GL_TRUE);
    if (clearStencil)
        m_Api.gl.StencilMask(0xFF);
    const GLbitfield flags = (clearColor ? GL_COLOR_BUFFER_BIT : 0u) |
                             (clearDepth ? GL_DEPTH_BUFFER_BIT : 0u) |
                             (clearStencil ? GL_STENCIL_BUFFER_BIT : 0u);
    m_Api.Clear(flags, color, depth, stencil);
    if (clearColor && colorMasked)
    {
        const uint8_t mask = blend->source.renderTargetWriteMask;
        m_Api.gl.ColorMask((mask & 8) != 0, (mask & 4) != 0, (mask & 2) != 0, (mask & 1) != 0);
    }
    if (clearDepth && depthMasked)
        m_Api.gl.DepthMask(GL_FALSE);
    if (clearStencil && m_CurrentStencil != nullptr)
        m_Api.gl.StencilMask(m_CurrentStencil->source.writeMask);
}

// --- Factory.

GfxDevice* CreateGfxDeviceGLES(int32_t rendererType)
{
    const int level = GLApiLevelForRenderer(rendererType, GetShellRenderingAPI());
    if (level == 0)
        return nullptr;
    auto device = std::make_unique<GfxDeviceGLES>();
    if (!device->Init(level))
        return nullptr;
    return device.release();
}

void RegisterGfxDeviceGLESFactory()
{
    for (int32_t renderer : {kGfxRendererOpenGLES20, kGfxRendererOpenGLES3x})
        SetRealGfxDeviceFactory(renderer,
                                [](int32_t rendererType, bool) { return CreateGfxDeviceGLES(rendererType); });
}
