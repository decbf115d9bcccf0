// demo-client-frames DATA WAY OUT: loads the built demo bundle in DATA in
// this process (tests/support/DemoPlayer.h), renders three frames into the
// main camera's off-screen target and appends each frame's pixels (RGBA,
// bottom row first, as read back) to OUT. WAY is "direct" for the OpenGL ES
// device itself, or the creation flags of a device client in front of it
// ("0": no render thread, "1": a render thread). Each way runs in a process
// of its own: the engine starts once per process.

#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClientFactory.h"
#include "Runtime/Meshes/Skinning/SkinnedMeshRenderer.h"
#include "Runtime/Textures/ImageReference.h"
#include "tests/support/DemoPlayer.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace
{
uint32_t g_ClientFlags = 0;

GfxDevice* MakeClient()
{
    return CreateGfxDeviceClientOrDirect(kGfxRendererOpenGLES3x, g_ClientFlags);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: demo-client-frames DATA direct|0|1 OUT\n");
        return 2;
    }
    const std::string way = argv[2];
    DemoPlayer::DeviceMaker maker = &DemoPlayer::MakeGLESDevice;
    if (way != "direct")
    {
        g_ClientFlags = static_cast<uint32_t>(std::strtoul(way.c_str(), nullptr, 10));
        RegisterGfxDeviceGLESFactory();
        maker = &MakeClient;
    }
    DemoPlayer player(argv[1], maker);
    if (player.LoadedScene().empty())
    {
        std::fprintf(stderr, "the demo scene did not load\n");
        return 1;
    }
    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    const int width = DemoPlayer::kFrameWidth, height = DemoPlayer::kFrameHeight;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (int frame = 0; frame < 3; ++frame)
    {
        // As the player loop makes a frame: the skins first, then the cameras.
        SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
        player.RenderCameras();
        RenderTexture::SetActive(&player.Target(), 0, 0, 0);
        ImageReference image(width, height, width * 4, kTexFormatRGBA32, pixels.data());
        if (!player.PlayerDevice().ReadbackImage(image, 0, 0, width, height, 0, 0))
        {
            std::fprintf(stderr, "frame %d could not be read back\n", frame);
            return 1;
        }
        out.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    }
    return out.good() ? 0 : 1;
}
