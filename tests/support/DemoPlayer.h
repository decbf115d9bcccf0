#pragma once
// The demo bundle's first scene loaded in this process, with the OpenGL ES 3
// device on Mesa (headless) as the player's device: the engine started as the
// player starts it, level0 loaded, then camera passes on demand. The main
// camera renders into an off-screen target the size of the default phone
// screen (no display here). For the tests that read the device's counters of
// a frame and for bench_render. One at a time per process; the data folder is
// a built demo bundle's.

#include "Classes/Orvex/RenderingAPI.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GfxDeviceRenderer.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Player/EngineInternalCalls.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "game/common/GameClasses.h"
#include "game/demo/MessageLogger.h"
#include "platform/foundation/PhysicalMemory.h"
#include "platform/gles/EGLLayer.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptlibs/SysFont/SysFontText.h"
#include "scriptlibs/compression/StringCompressor.h"
#include "scriptlibs/pkrestkit/PKRestKit.h"
#include "scriptlibs/pluginjson/PluginJsonValue.h"
#include "scriptlibs/pool/SpawnPool.h"
#include "tween/TweenLibrary.h"
#include "toolkit/ToolkitClasses.h"

#include <filesystem>
#include <memory>
#include <string>

class DemoPlayer
{
public:
    // The device the player draws with: the OpenGL ES device itself unless
    // a maker gives another (a client in front of it, say).
    using DeviceMaker = GfxDevice* (*)();
    static GfxDevice* MakeGLESDevice() { return CreateGfxDeviceGLES(kGfxRendererOpenGLES3x); }

    explicit DemoPlayer(const std::string& dataFolder, DeviceMaker makeDevice = &MakeGLESDevice)
    {
        gles::SetHeadless(true);
        SetShellRenderingAPI(kOrvexRenderingAPIOpenGLES3);
        if (GetFileSystem() == nullptr)
            CreateFileSystem();
        // The scripts as bilm's entry registers them: the engine's API, the
        // system-font texts, the demo's components and the tween library.
        OrvexEngine::RegisterScriptAPIClasses();
        SysFont::RegisterSysFontClasses();
        Toolkit::RegisterToolkitClasses();
        Game::RegisterDemoClasses();
        Game::RegisterGameClasses();
        Tween::RegisterTweenClasses();
        ScriptLibs::RegisterPoolClasses();
        ScriptLibs::RegisterPKRestKitClasses();
        ScriptLibs::RegisterPluginJsonClasses();
        ScriptLibs::RegisterCompressionClasses();
        const std::string managed = dataFolder + "/Managed";
        const char* arguments[] = {"demo"};
        if (!InitializeScriptingRuntime(managed.c_str(), managed.c_str(), 1, arguments))
            return;
        m_ScriptingStarted = true;
        // Every library's internal calls, as bilm registers them.
        RegisterEngineInternalCalls();
        // The bundle holds the data folder, as bilm's does.
        if (!PlayerInitEngineNoGraphics(dataFolder, std::filesystem::path(dataFolder).parent_path().string()))
            return;
        m_EngineStarted = true;
        m_Device.reset(makeDevice());
        if (!m_Device)
            return;
        SetGfxDevice(m_Device.get());
        // What the player's device creation derives from the caps, such as
        // which deferred paths cameras may take.
        GetGraphicsCaps().FinalizeAfterDeviceInit(foundation::GetPhysicalMemoryMB());
        m_Scene = PlayerInitEngineGraphics() ? LoadFirstScene() : std::string();
        Camera* camera = FindMainCamera();
        if (m_Scene.empty() || camera == nullptr)
            return;
        m_Target = static_cast<RenderTexture*>(
            Object::Produce(ClassID::RenderTexture, 0, kMemBaseObject, kCreateObjectDefault));
        m_Target->Reset();
        m_Target->SetWidth(kFrameWidth);
        m_Target->SetHeight(kFrameHeight);
        if (!m_Target->Create())
        {
            m_Scene.clear();
            return;
        }
        camera->SetTargetTexture(m_Target->GetInstanceID());
        camera->SetTargetTextureSize(kFrameWidth, kFrameHeight);
    }
    ~DemoPlayer()
    {
        if (m_Target != nullptr)
            DestroyObjectByInstanceID(m_Target->GetInstanceID());
        if (m_EngineStarted)
            PlayerCleanup(true);
        SetGfxDevice(nullptr);
        m_Device.reset();
        if (m_ScriptingStarted)
            CleanupScriptingRuntime();
    }
    DemoPlayer(const DemoPlayer&) = delete;
    DemoPlayer& operator=(const DemoPlayer&) = delete;

    // The default device's screen: 375 x 667 points at scale 2, upright.
    static constexpr int kFrameWidth = 750;
    static constexpr int kFrameHeight = 1334;

    // The first scene's path once it is loaded and its camera has its
    // target, else empty.
    const std::string& LoadedScene() const { return m_Scene; }
    // The OpenGL ES device when the player draws with it directly.
    GfxDeviceGLES& Device() { return static_cast<GfxDeviceGLES&>(*m_Device); }
    GfxDevice& PlayerDevice() { return *m_Device; }
    RenderTexture& Target() { return *m_Target; }

    // One pass over the cameras into the back buffer, as a frame's render
    // step makes it (the off-screen cameras, then the display's), with the
    // device's counters of that pass. The frame ends as the player loop ends
    // one: the next frame's dynamic geometry reuses this one's buffers.
    GfxDeviceStats::Counters RenderCameras()
    {
        m_Device->ResetFrameStats();
        m_Device->BeginFrame();
        GetRenderManager().RenderOffscreenCameras();
        GetRenderManager().RenderCameras(0);
        m_Device->EndFrame();
        const GfxDeviceStats::Counters counters = m_Device->GetFrameStats().counters;
        m_Device->ResetDynamicVBs(++m_FrameCounter & 0xFFFF);
        return counters;
    }

private:
    bool m_ScriptingStarted = false;
    bool m_EngineStarted = false;
    std::unique_ptr<GfxDevice> m_Device;
    std::string m_Scene;
    RenderTexture* m_Target = nullptr;
    uint32_t m_FrameCounter = 0;
};
