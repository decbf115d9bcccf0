#include "game/objects/ScreenshotCamera.h"
#include "platform/brisol/Enumerator.h"
#include "tests/game/services/Capture/CaptureSceneFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace
{
using brisol::Ref;
using OrvexEngine::Color;
using OrvexEngine::RenderTexture;
using testing::EndsWith;
using testing::StartsWith;

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};

bool Alive(const Ref<OrvexEngine::Object>& object)
{
    return OrvexEngine::Object::op_Implicit(object);
}

// The camera's whole view, cleared red, reaches the file at the camera's
// size; the texture the capture rendered into is gone afterwards and the
// camera renders to the screen again.
TEST_F(CaptureSceneTest, ACameraWithoutATargetIsSavedAtItsPixelSizeAndLeavesNoTextureBehind)
{
    const Ref<Game::ScreenshotCamera> shot = MakeShotCamera(Color(1.0f, 0.0f, 0.0f, 1.0f));
    const int32_t width = m_Camera->get_pixelWidth();
    const int32_t height = m_Camera->get_pixelHeight();
    ASSERT_GT(width * height, 0);
    const size_t texturesBefore = RenderTextureCount();

    shot->Capture();
    Step(3);

    const DecodedPng picture = DecodePngFile(ShotPath());
    ASSERT_EQ(picture.width, width);
    ASSERT_EQ(picture.height, height);
    for (const auto& [x, y] : {std::pair{0, 0}, {width - 1, height - 1}, {width / 2, height / 2}})
        EXPECT_TRUE(Near(picture.At(x, y), kRed)) << x << ", " << y;
    EXPECT_FALSE(Alive(m_Camera->get_targetTexture()));
    EXPECT_EQ(RenderTextureCount(), texturesBefore);
    EXPECT_TRUE(Warnings().empty());
}

// The capture's read-back works on the engine's one active target: whatever
// was active before is active after, and a target the camera had is the
// one rendered into and is kept.
TEST_F(CaptureSceneTest, TheActiveTextureAndTheCamerasOwnTargetAreAsBeforeTheCapture)
{
    const Ref<Game::ScreenshotCamera> shot = MakeShotCamera(Color(0.0f, 1.0f, 0.0f, 1.0f));
    const Ref<RenderTexture> own = brisol::New<RenderTexture>(
        64, 32, 0, OrvexEngine::RenderTextureFormat::ARGB32, OrvexEngine::RenderTextureReadWrite::Default);
    m_Camera->set_targetTexture(own);
    const Ref<RenderTexture> active = brisol::New<RenderTexture>(
        16, 16, 0, OrvexEngine::RenderTextureFormat::ARGB32, OrvexEngine::RenderTextureReadWrite::Default);

    // Stepped as the scheduler steps it, with another texture active when
    // the end of the frame comes.
    const Ref<brisol::IEnumerator> routine = shot->CaptureRoutine();
    ASSERT_TRUE(routine->MoveNext());
    RenderTexture::set_active(active);
    ASSERT_TRUE(routine->MoveNext());
    EXPECT_EQ(RenderTexture::get_active().Get(), active.Get());
    EXPECT_FALSE(routine->MoveNext());
    Step(1);

    EXPECT_TRUE(Alive(own));
    EXPECT_EQ(m_Camera->get_targetTexture().Get(), own.Get());
    const DecodedPng picture = DecodePngFile(ShotPath());
    ASSERT_EQ(picture.width, 64);
    ASSERT_EQ(picture.height, 32);
    EXPECT_TRUE(Near(picture.At(10, 10), kGreen));
    m_Camera->set_targetTexture(nullptr);
    OrvexEngine::Object::DestroyImmediate(own);
    OrvexEngine::Object::DestroyImmediate(active);
}

// A request is taken once, the frame after it is set; a direct capture
// beside a pending one runs too, both on the one file, and the texture they
// share goes only when the last of them ends.
TEST_F(CaptureSceneTest, ARequestCapturesOnceAndCapturesAtOnceShareTheirTexture)
{
    const Ref<Game::ScreenshotCamera> shot = MakeShotCamera(Color(1.0f, 0.0f, 0.0f, 1.0f));
    const size_t texturesBefore = RenderTextureCount();
    shot->CaptureRequested = true;
    Step(4);
    EXPECT_FALSE(shot->CaptureRequested);
    EXPECT_TRUE(std::filesystem::exists(ShotPath()));
    std::filesystem::remove(ShotPath());
    Step(4);
    EXPECT_FALSE(std::filesystem::exists(ShotPath())) << "one capture per request";

    shot->CaptureRequested = true;
    shot->Capture();
    Step(4);
    const DecodedPng picture = DecodePngFile(ShotPath());
    ASSERT_GT(picture.width, 0);
    EXPECT_TRUE(Near(picture.At(picture.width / 2, picture.height / 2), kRed));
    EXPECT_EQ(RenderTextureCount(), texturesBefore);
    EXPECT_TRUE(Warnings().empty());
}

// A folder where the file should go: the write fails, one warning names the
// failure's reason last, nothing is left in the folder, and the next
// capture, once the way is clear, writes again.
TEST_F(CaptureSceneTest, AFailedWriteLogsOneWarningEndingInItsReasonAndLeavesNoFile)
{
    const Ref<Game::ScreenshotCamera> shot = MakeShotCamera(Color(1.0f, 0.0f, 0.0f, 1.0f));
    std::filesystem::create_directory(ShotPath());
    const size_t texturesBefore = RenderTextureCount();

    shot->Capture();
    Step(3);

    const std::vector<std::string> warnings = Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], StartsWith(Game::ScreenshotCamera::kWriteFailed));
    EXPECT_THAT(warnings[0], EndsWith(std::strerror(EISDIR)));
    EXPECT_TRUE(std::filesystem::is_directory(ShotPath()));
    EXPECT_FALSE(std::filesystem::exists(ShotPath() + ".partial"));
    EXPECT_EQ(RenderTextureCount(), texturesBefore);

    std::filesystem::remove(ShotPath());
    shot->Capture();
    Step(3);
    EXPECT_GT(DecodePngFile(ShotPath()).width, 0);
}

// Without a persistent folder (a file stands where it would be) nothing is
// written anywhere, and the player hears of it once.
TEST_F(CaptureSceneTest, WithoutAPersistentFolderNothingIsWrittenAndOneWarningIsLogged)
{
    const Ref<Game::ScreenshotCamera> shot = MakeShotCamera(Color(1.0f, 0.0f, 0.0f, 1.0f));
    const std::string folder = PersistentFolder();
    const std::string keep = folder + ".kept";
    std::filesystem::rename(folder, keep);
    std::ofstream(folder) << "in the way";

    shot->Capture();
    Step(3);

    const std::vector<std::string> warnings = Warnings();
    std::filesystem::remove(folder);
    std::filesystem::rename(keep, folder);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], StartsWith(Game::ScreenshotCamera::kWriteFailed));
    for (const std::string& path : {std::string("/") + Game::ScreenshotCamera::kDefaultFileName,
                                    std::string(Game::ScreenshotCamera::kDefaultFileName)})
        EXPECT_FALSE(std::filesystem::exists(path)) << path;
}

// The component's object destroyed while its capture waits for the end of
// the frame: the texture the capture made goes with it.
TEST_F(CaptureSceneTest, ACaptureCutOffByItsObjectsDestructionLeavesNoTexture)
{
    const Ref<Game::ScreenshotCamera> shot = MakeShotCamera(Color(1.0f, 0.0f, 0.0f, 1.0f));
    const size_t texturesBefore = RenderTextureCount();
    const Ref<brisol::IEnumerator> routine = shot->CaptureRoutine();
    ASSERT_TRUE(routine->MoveNext());
    EXPECT_EQ(RenderTextureCount(), texturesBefore + 1);
    OrvexEngine::Object::DestroyImmediate(m_Holder);
    Step(1);
    EXPECT_EQ(RenderTextureCount(), texturesBefore);
}
} // namespace

namespace
{
// A camera of no pixels: whatever the capture of it raises, it leaves no
// texture behind, and a capture once the camera has its size again cleans
// up after itself as ever.
TEST_F(CaptureSceneTest, ACaptureOfAnEmptyViewLeavesNothingBehindAndTheNextOneWorks)
{
    const Ref<Game::ScreenshotCamera> shot = MakeShotCamera(Color(1.0f, 0.0f, 0.0f, 1.0f));
    const size_t texturesBefore = RenderTextureCount();
    m_Camera->set_rect(OrvexEngine::Rect(0.0f, 0.0f, 0.0f, 0.0f));
    shot->Capture();
    Step(3);
    EXPECT_EQ(RenderTextureCount(), texturesBefore);
    EXPECT_FALSE(std::filesystem::exists(ShotPath()));

    m_Camera->set_rect(OrvexEngine::Rect(0.0f, 0.0f, 1.0f, 1.0f));
    shot->Capture();
    Step(3);
    EXPECT_GT(DecodePngFile(ShotPath()).width, 0);
    EXPECT_EQ(RenderTextureCount(), texturesBefore);
    EXPECT_FALSE(Alive(m_Camera->get_targetTexture()));
    m_Log.Take();
}
} // namespace
