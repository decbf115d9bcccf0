#pragma once
// The game scene of GameScene.h with the OpenGL ES 3 device on Mesa
// (headless) as the player's device, as DemoPlayer.h has it for the first
// scene: the scene's main camera renders into an off-screen target the size
// of the default phone screen, one pass over the cameras on demand, and a
// frame is read back or written as a PNG. One at a time per process.

#include "Classes/Orvex/RenderingAPI.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GfxDeviceRenderer.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Textures/ImageEncode.h"
#include "Runtime/Textures/ImageReference.h"
#include "Runtime/Textures/RenderTexture.h"
#include "platform/gles/EGLLayer.h"
#include "tests/support/GameScene.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

class OffscreenGameScene
{
public:
    // The default device's screen: 375 x 667 points at scale 2, upright.
    static constexpr int kFrameWidth = 750;
    static constexpr int kFrameHeight = 1334;

    // A frame's pixels: RGBA, rows top first as a viewer shows them.
    struct Picture
    {
        std::vector<uint8_t> rgba;
        const uint8_t* At(int x, int y) const
        {
            return &rgba[(static_cast<size_t>(y) * kFrameWidth + x) * 4];
        }
    };

    explicit OffscreenGameScene(const std::string& dataFolder)
        : m_Scene(dataFolder, [this] { return m_Device.Create(); })
    {
        if (m_Scene.Loaded() && !TargetMainCamera())
            m_Failure = "the game scene has no main camera to render";
    }
    ~OffscreenGameScene()
    {
        if (m_Target != nullptr)
            DestroyObjectByInstanceID(m_Target->GetInstanceID());
    }
    OffscreenGameScene(const OffscreenGameScene&) = delete;
    OffscreenGameScene& operator=(const OffscreenGameScene&) = delete;

    GameScene& Scene() { return m_Scene; }
    // Whether the scene came in and renders; else what went wrong.
    bool Ready() const { return m_Scene.Loaded() && m_Target != nullptr; }
    std::string Failure() const { return m_Scene.Loaded() ? m_Failure : m_Scene.Failure(); }

    // One pass over the cameras as a frame's render step makes it, read back.
    Picture Render()
    {
        Picture picture;
        if (!Ready())
            return picture;
        GfxDeviceGLES& device = *m_Device.device;
        device.BeginFrame();
        GetRenderManager().RenderOffscreenCameras();
        GetRenderManager().RenderCameras(0);
        device.EndFrame();
        device.ResetDynamicVBs(++m_FrameCounter & 0xFFFF);
        std::vector<uint8_t> rows(static_cast<size_t>(kFrameWidth) * kFrameHeight * 4);
        RenderTexture::SetActive(m_Target, 0, 0, 0);
        ImageReference image(kFrameWidth, kFrameHeight, kFrameWidth * 4, kTexFormatRGBA32, rows.data());
        if (!device.ReadbackImage(image, 0, 0, kFrameWidth, kFrameHeight, 0, 0))
            return picture;
        picture.rgba.resize(rows.size());
        const size_t rowBytes = static_cast<size_t>(kFrameWidth) * 4;
        for (int y = 0; y < kFrameHeight; ++y)
            std::memcpy(&picture.rgba[y * rowBytes], &rows[(kFrameHeight - 1 - y) * rowBytes], rowBytes);
        return picture;
    }

    static bool WritePng(const std::string& path, const Picture& picture)
    {
        const size_t rowBytes = static_cast<size_t>(kFrameWidth) * 4;
        if (picture.rgba.size() != rowBytes * kFrameHeight)
            return false;
        // The encoder takes rows bottom-up, as a device reads them back.
        std::vector<uint8_t> rows(picture.rgba.size());
        for (int y = 0; y < kFrameHeight; ++y)
            std::memcpy(&rows[y * rowBytes], &picture.rgba[(kFrameHeight - 1 - y) * rowBytes], rowBytes);
        std::vector<uint8_t> png;
        ImageReference image(kFrameWidth, kFrameHeight, kFrameWidth * 4, kTexFormatRGBA32, rows.data());
        if (!EncodeImageToPNG(image, png))
            return false;
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        return static_cast<bool>(file);
    }

private:
    // Made between the start-up halves, given back after the engine's
    // clean-up (the scene member is destroyed first).
    struct Device
    {
        std::unique_ptr<GfxDeviceGLES> device;
        // The shell's choices come before the engine starts, as bilm makes them.
        Device()
        {
            gles::SetHeadless(true);
            SetShellRenderingAPI(kOrvexRenderingAPIOpenGLES3);
        }
        bool Create()
        {
            device.reset(static_cast<GfxDeviceGLES*>(CreateGfxDeviceGLES(kGfxRendererOpenGLES3x)));
            if (device)
                SetGfxDevice(device.get());
            return static_cast<bool>(device);
        }
        ~Device()
        {
            if (device)
                SetGfxDevice(nullptr);
        }
    };

    bool TargetMainCamera()
    {
        Camera* camera = FindMainCamera();
        if (camera == nullptr)
            return false;
        m_Target = static_cast<RenderTexture*>(
            Object::Produce(ClassID::RenderTexture, 0, kMemBaseObject, kCreateObjectDefault));
        m_Target->Reset();
        m_Target->SetWidth(kFrameWidth);
        m_Target->SetHeight(kFrameHeight);
        if (!m_Target->Create())
            return false;
        camera->SetTargetTexture(m_Target->GetInstanceID());
        camera->SetTargetTextureSize(kFrameWidth, kFrameHeight);
        return true;
    }

    Device m_Device;
    GameScene m_Scene;
    std::string m_Failure;
    RenderTexture* m_Target = nullptr;
    uint32_t m_FrameCounter = 0;
};
