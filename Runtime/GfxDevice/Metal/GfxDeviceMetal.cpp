/*
 * Creates the Metal graphics device from the shell's callbacks and handles its construction,
 * teardown and state invalidation. The registered factory calls the creation function, which lets
 * the shell set up its display, fetches the Metal device and fills the global capabilities before
 * constructing the object. Construction points the base's back buffer at two member records, and
 * destruction takes those pointers away again. Plugins are told of the device at the end of
 * construction and at the start of destruction.
 */
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"

#include "Runtime/GfxDevice/GfxDeviceRenderer.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Metal/MetalGraphicsCaps.h"
#include "Runtime/GfxDevice/RenderingPlugins.h"
#include "Runtime/Logging/Console.h"
#include "Runtime/PlatformEntry/DeviceQueries.h"
#include "Runtime/PlatformEntry/ScreenManagerIPhone.h"
#include "Runtime/Player/PlayerEntryPoints.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/metal/Buffer.h"
#include "platform/metal/Device.h"

#include <memory>

namespace
{
// Vertex inputs a mesh lacks read (1, 1, 1, 1) from this buffer.
constexpr float kDefaultAttribute[4] = {1.0f, 1.0f, 1.0f, 1.0f};

// The shell owns the Metal device and outlives this one: the blit shares it
// without owning it.
std::shared_ptr<metalkit::Device> Unowned(metalkit::Device& device)
{
    // Aliasing an empty pointer gives a non-null address with no control block, so dropping the
    // last copy deletes nothing.
    return std::shared_ptr<metalkit::Device>(std::shared_ptr<void>{}, &device);
}

void ResetBackBufferRecord(RenderSurfaceMetal& surface, bool isColor)
{
    surface = RenderSurfaceMetal{};
    surface.samples = 1;
    surface.volumeDepth = 1;
    surface.dim = 2;
    surface.colorSurface = isColor ? 1 : 0;
    surface.backBuffer = 1;
}
} // namespace

// Members are built in declaration order, so the Metal device reference must stay declared ahead
// of the members that take it.
GfxDeviceMetal::GfxDeviceMetal(const ShellCallbacks& shell, metalkit::Device& device, bool facesFollowStencil)
    : m_Shell(shell), m_MetalDevice(device), m_FacesFollowStencil(facesFollowStencil),
      m_Textures(device, GetGraphicsCaps()), m_FinalBlit(Unowned(device)), m_Pipelines(Unowned(device))
{
    m_DefaultAttributeBuffer =
        m_MetalDevice.newBufferWithByteslengthoptions(kDefaultAttribute, sizeof(kDefaultAttribute), 0);
    ResetBackBufferRecord(m_BackBufferColorRecord, true);
    ResetBackBufferRecord(m_BackBufferDepthRecord, false);
    // The back buffer is these records: the base copies the display's
    // surfaces into them.
    m_BackBufferColor = &m_BackBufferColorRecord;
    m_BackBufferDepth = &m_BackBufferDepthRecord;
    InvalidateState();
    ResetFrameStats();
    m_Renderer = kGfxRendererMetal;
    // The qualified call runs the base's version, not this class's override.
    GfxDevice::SetUserDepthBias(0.0f, 0.0f);
    NotifyRenderingPluginsOfDeviceEvent(this, m_Renderer, kGfxDeviceEventInitialize);
}

GfxDeviceMetal::~GfxDeviceMetal()
{
    NotifyRenderingPluginsOfDeviceEvent(this, m_Renderer, kGfxDeviceEventShutdown);
    ReleaseBaseResources();
    // The records are members, not the base's allocations.
    m_BackBufferColor = nullptr;
    // Base destructors run after the member records are gone, so neither address may be left for
    // them.
    m_BackBufferDepth = nullptr;
}

// Sends nothing to Metal itself: it marks state as unknown, so the next draw sends it again even
// if the same values are selected.
void GfxDeviceMetal::InvalidateState()
{
    GfxDevice::InvalidateState();
    m_RasterDirty = true;
    m_DepthStencilDirty = true;
    m_EncoderBindings.Forget();
    m_RebindTextures = true;
    // No real stencil reference is negative, so none can match this one.
    m_StencilRef = -1;
}

void* GfxDeviceMetal::GetNativeGfxDevice()
{
    return &m_MetalDevice;
}

metalkit::CommandQueue* GfxDeviceMetal::CommandQueue() const
{
    return m_Shell.getMetalCommandQueue != nullptr ? m_Shell.getMetalCommandQueue() : nullptr;
}

// --- Factory.

GfxDevice* CreateGfxDeviceMetal(const ShellCallbacks& shell)
{
    if (shell.initMainDisplayRendering != nullptr)
        shell.initMainDisplayRendering();
    const ScreenManagerIPhone* screen = GetScreenManagerIPhone();
    PrintConsole("Init: screen size %ux%u\n", screen != nullptr ? static_cast<unsigned>(screen->GetWidth()) : 0u,
                 screen != nullptr ? static_cast<unsigned>(screen->GetHeight()) : 0u);
    metalkit::Device* device = shell.getMetalDevice != nullptr ? shell.getMetalDevice() : nullptr;
    if (device == nullptr)
        return nullptr;
    // Must come before construction, because the device's texture member is built from these
    // capabilities.
    FillMetalGraphicsCaps(GetGraphicsCaps(), *device, GetPhysicalMemoryMB());
    const bool facesFollowStencil =
        foundation::SystemVersionAtLeast(foundation::GetDeviceProfile().systemVersion, "8.1");
    return new GfxDeviceMetal(shell, *device, facesFollowStencil);
}

namespace
{
const ShellCallbacks* g_FactoryShell = nullptr;
}

void RegisterGfxDeviceMetalFactory(const ShellCallbacks& shell)
{
    // Stored before the factory is installed: the lambda captures nothing and dereferences this
    // pointer when it is called, so a later registration also changes which shell it uses.
    g_FactoryShell = &shell;
    SetRealGfxDeviceFactory(kGfxRendererMetal, [](int32_t, bool) { return CreateGfxDeviceMetal(*g_FactoryShell); });
}
