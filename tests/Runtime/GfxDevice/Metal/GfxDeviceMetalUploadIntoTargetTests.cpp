// Uploads into the texture of a render target the frame has already drawn
// into: the pixels land after that work, as the calls were made.
#include "Runtime/GfxDevice/Metal/MetalPassDescriptor.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "platform/metal/Texture.h"
#include "tests/Runtime/GfxDevice/Metal/MetalDeviceDrawsFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
const float kColor[4] = {0.0f, 1.0f, 0.0f, 1.0f};
const float kRed[4] = {1.0f, 0.0f, 0.0f, 1.0f};
constexpr int kRenderTextureARGB32 = 0;

class MetalDeviceUploadIntoTarget : public MetalDeviceDraws
{
};

// The target is cleared to red, drawn into, overwritten with blue by an upload and drawn into
// again. The blue must still be there at the end, so the clear may not be repeated once the upload
// is done.
TEST_F(MetalDeviceUploadIntoTarget, AnUploadAfterAClearedPassIsWhatTheTextureHolds)
{
    StartFrame();
    const TextureID id = device->CreateTextureID();
    RenderSurfaceBase* target = device->CreateRenderColorSurface(id, 2, 2, 1, 1, 2, kRenderTextureARGB32, 0);
    ASSERT_NE(target, nullptr);
    device->SetRenderTargets(MakeRenderTargetSetup(1, &target, nullptr, 0, -1, 0));
    device->Clear(kMetalClearColor, kRed, 1.0f, 0);
    BindMaterial(kColor);
    DrawMesh();
    // Blue in BGRA memory order, opaque.
    const std::vector<uint8_t> pixels = {0xFF, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF,
                                         0xFF, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF};
    device->UploadTexture2D(id, 2, pixels.data(), pixels.size(), 2, 2, kTexFormatBGRA32, 1, 0, 0, 0);
    DrawMesh();
    const std::shared_ptr<metalkit::Texture> texture = static_cast<RenderSurfaceMetal*>(target)->texture;
    const auto draws = Draws(FinishFrame());
    // The upload splits the frame: the work before it is committed in a buffer of its own, and the
    // draw after it goes into a second one. The last buffer therefore holds one draw, not two.
    EXPECT_EQ(Committed().size(), 2u);
    EXPECT_EQ(draws.size(), 1u);

    // The upload writes into the surface's own texture and does not put a new one under the id.
    ASSERT_EQ(reinterpret_cast<metalkit::Texture*>(device->GetNativeTexturePointer(id)), texture.get());
    std::vector<uint8_t> read(pixels.size());
    // A row is 8 bytes, two pixels of four bytes.
    texture->getBytesbytesPerRowfromRegionmipmapLevel(read.data(), 8, metalkit::RegionMake2D(0, 0, 2, 2), 0);
    EXPECT_EQ(read, pixels);
    device->DestroyRenderSurface(target);
}
} // namespace
