// Captures whose camera or component goes away while the capture waits for
// the end of the frame.

#include "game/objects/ScreenshotCamera.h"
#include "platform/brisol/Enumerator.h"
#include "scriptapi/Texture2D.h"
#include "tests/game/services/Capture/CaptureSceneFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
using brisol::Ref;
using OrvexEngine::Color;
using OrvexEngine::RenderTexture;

size_t PictureCount()
{
    return OrvexEngine::Object::FindObjectsOfTypeIncludingAssets(brisol::TypeOf<OrvexEngine::Texture2D>())
        ->GetLength();
}

// A capture cut off by its object's end while it waits for the end of the
// frame leaves neither its target nor a picture behind.
TEST_F(CaptureSceneTest, ACaptureCutOffByItsObjectsDestructionLeavesNoPictureEither)
{
    const Ref<Game::ScreenshotCamera> shot = MakeShotCamera(Color(1.0f, 0.0f, 0.0f, 1.0f));
    const size_t picturesBefore = PictureCount();
    const size_t texturesBefore = RenderTextureCount();
    shot->Capture();
    ASSERT_EQ(RenderTextureCount(), texturesBefore + 1);
    OrvexEngine::Object::DestroyImmediate(m_Holder);
    Step(2);
    EXPECT_EQ(PictureCount(), picturesBefore);
    EXPECT_EQ(RenderTextureCount(), texturesBefore);
    m_Log.Take();
}

// Only the camera destroyed between the request and the end of the frame:
// the failure is one warning rather than an exception out of the coroutine
// (which ends the game), nothing is written, nothing is left behind and the
// active texture is as it was.
TEST_F(CaptureSceneTest, ACameraDestroyedBeforeTheEndOfTheFrameWritesNothingAndLeavesNothing)
{
    const Ref<Game::ScreenshotCamera> shot = MakeShotCamera(Color(1.0f, 0.0f, 0.0f, 1.0f));
    const size_t picturesBefore = PictureCount();
    const size_t texturesBefore = RenderTextureCount();
    const Ref<RenderTexture> activeBefore = RenderTexture::get_active();
    shot->Capture();
    OrvexEngine::Object::DestroyImmediate(m_Camera);
    Step(3);
    EXPECT_FALSE(std::filesystem::exists(ShotPath()));
    EXPECT_EQ(PictureCount(), picturesBefore);
    EXPECT_EQ(RenderTextureCount(), texturesBefore);
    EXPECT_EQ(RenderTexture::get_active().Get(), activeBefore.Get());
    const std::vector<std::string> warnings = Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].rfind(Game::ScreenshotCamera::kWriteFailed, 0), 0u) << warnings[0];
}
} // namespace
