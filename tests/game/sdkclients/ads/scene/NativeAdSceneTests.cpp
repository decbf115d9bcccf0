// The game scene of the built bundle with the developer's ad panel added, as
// a developer puts it in: the panel's native buttons, pressed through the
// immediate-mode GUI, ask the loopback ad server for the library's own native
// ad and read its texts, which the panel's drawn frame then shows. The ad's
// images are precached before the load is reported, and a second load of the
// same ad finds them cached.

#include "Runtime/Camera/Camera.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/Textures/ImageReference.h"
#include "Runtime/Textures/RenderTexture.h"
#include "game/sdkclients/ads/AdTestWindow.h"
#include "platform/foundation/ImageCodec.h"
#include "publisher/AdnexaSDK/Internal/MPAPIEndpoints.h"
#include "publisher/AdnexaSDK/Internal/MPRandom.h"
#include "tests/game/sdkclients/ads/scene/SceneWithAdServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/OffscreenGameScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using brisol::Ref;
using Game::AdTestWindow;

// Compared as a whole line, so a load of another ad unit does not count.
constexpr char kLoadedLine[] = "AdSampleListener heard nativeAdDidLoadAd: native";

// The panel's left column: rows of one button height, 10 apart, from 5 down.
constexpr int kRequestNativeRow = 9;
// The text lines that this button fills are the three rows after it, 11 to 13.
constexpr int kReadNativeRow = 10;

// Gives the middle of a button so that a press lands well inside it. With buttons of 310 x 80, row
// 9 starts at 5 + 9 * 90 = 815 and its centre is 160, 855.
Vector2f RowCentre(int row)
{
    const OrvexEngine::Rect button = AdTestWindow::ButtonSize();
    return Vector2f(5.0f + button.width / 2, 5.0f + row * (button.height + 10.0f) + button.height / 2);
}

// Only queues the event; a later frame of the scene handles it. The input queue has to exist by
// then, as it is used here without a check.
void Push(int type, const Vector2f& at)
{
    InputEvent event;
    event.type = type;
    event.mousePosition = at;
    GetInputEventQueue()->Push(event);
}

// A press and a release on a row's button, each in a frame of its own.
void Click(GameScene& scene, int row)
{
    Push(kGUIMouseDown, RowCentre(row));
    StepWithTransfers(scene, 1);
    Push(kGUIMouseUp, RowCentre(row));
    StepWithTransfers(scene, 1);
}

// A null text becomes an empty one, so a panel field that was not filled yet can be compared like
// any other.
std::string Utf8(const Ref<brisol::String>& text)
{
    return text.IsNull() ? std::string() : brisol::StringToUTF8(text.Get());
}

using Picture = OffscreenGameScene::Picture;

// One repaint of the scene's GUI, the panel's among it, into the main
// camera's cleared target, read back: what a person sees of it.
Picture RepaintGUI()
{
    constexpr int kWidth = OffscreenGameScene::kFrameWidth;
    constexpr int kHeight = OffscreenGameScene::kFrameHeight;
    const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // The cast is unchecked and holds only while the tests run on the GLES device. The main camera
    // must exist and draw into a texture as well.
    auto& device = static_cast<GfxDeviceGLES&>(GetGfxDevice());
    auto* target = PPtr<RenderTexture>(FindMainCamera()->GetTargetTexture()).Dereference();
    device.BeginFrame();
    RenderTexture::SetActive(target, 0, 0, 0);
    device.Clear(7, black, 1.0f, 0);
    GetGUIManager()->RepaintDisplay(0);
    device.EndFrame();
    std::vector<uint8_t> rows(static_cast<size_t>(kWidth) * kHeight * 4);
    // Makes the target active again after EndFrame, so the pixels are read from it whatever was
    // left active.
    RenderTexture::SetActive(target, 0, 0, 0);
    // The image wraps the memory of `rows`, so the readback fills that vector directly and it has
    // to outlive the image.
    ImageReference image(kWidth, kHeight, kWidth * 4, kTexFormatRGBA32, rows.data());
    Picture picture;
    // A failed readback gives a picture without pixels, which the caller has to check before it
    // asks for one.
    if (!device.ReadbackImage(image, 0, 0, kWidth, kHeight, 0, 0))
        return picture;
    picture.rgba.resize(rows.size());
    const size_t rowBytes = static_cast<size_t>(kWidth) * 4;
    // Turns the rows over, since the readback starts at the bottom: row 0 of the picture is the
    // last row read. Afterwards y counts down from the top, as the GUI's positions do.
    for (int y = 0; y < kHeight; ++y)
        std::memcpy(&picture.rgba[y * rowBytes], &rows[(kHeight - 1 - y) * rowBytes], rowBytes);
    return picture;
}

// Bright pixels in a row of the panel's left column, where a line's text is.
int BrightPixelsInRow(const Picture& picture, int row)
{
    const OrvexEngine::Rect button = AdTestWindow::ButtonSize();
    const int top = static_cast<int>(5.0f + row * (button.height + 10.0f));
    int count = 0;
    // Stops at the frame's lower edge, so a row that is partly outside counts just its visible
    // part, and a row wholly outside gives 0.
    for (int y = top; y < top + static_cast<int>(button.height) && y < OffscreenGameScene::kFrameHeight; ++y)
        for (int x = 0; x < OffscreenGameScene::kFrameWidth / 2; ++x)
        {
            const uint8_t* pixel = picture.At(x, y);
            // Adds 1 when red, green and blue are all above 160, which picks out light text and
            // leaves out a strong single colour.
            count += pixel[0] > 160 && pixel[1] > 160 && pixel[2] > 160;
        }
    return count;
}

// Counts exact matches, so the path of one image is not mixed up with that of the other.
size_t Count(const std::vector<std::string>& items, const std::string& item)
{
    return static_cast<size_t>(std::count(items.begin(), items.end(), item));
}

// Sets up a loopback server that answers with one native ad and its two images, and keeps what the
// listener logged. The server is a member and so already exists when the constructor's body writes
// its addresses into the ad.
class NativeAdScene : public ::testing::Test
{
protected:
    NativeAdScene()
    {
        // A real 8 x 8 picture of four bytes a pixel, 256 bytes in all. Both images use it, since
        // the test tells them apart by path and not by content.
        const std::vector<uint8_t> pixels(8 * 8 * 4, 0x80);
        std::vector<uint8_t> png;
        EXPECT_TRUE(foundation::EncodePng(pixels.data(), 8, 8, png));
        for (const char* path : {"/native/main.png", "/native/icon.png"})
            server.Answer(
                path, LoopbackReply{
                          200, "OK", {{"Content-Type", "image/png"}}, std::string(png.begin(), png.end())});
        // The ad's text is put together here because the server's address is known only once it
        // runs. No reply is set for the two tracker paths.
        server.Answer(
            "/m/ad", LoopbackReply{200,
                                   "OK",
                                   {{"X-Adtype", "json"}},
                                   R"({"title": "Orbit Run", "ctatext": "Play now", "mainimage": ")" +
                                       server.Url("/native/main.png") + R"(", "iconimage": ")" +
                                       server.Url("/native/icon.png") + R"(", "imptracker": [")" +
                                       server.Url("/native/imp") + R"("], "clktracker": [")" +
                                       server.Url("/native/clk") + R"("], "clk": "https://bilm.example/"})"});
        // The loopback server is reached over plain HTTP. This setting and the random source below
        // belong to the whole process, so the destructor puts both back.
        adnexa::MPAPIEndpoints::setUsesHTTPS(false);
        adnexa::MPSetRandomSource([] { return 99u; });
    }
    // Runs after a failed assertion as well, so later tests do not inherit the settings.
    ~NativeAdScene() override
    {
        adnexa::MPSetRandomSource(nullptr);
        adnexa::MPAPIEndpoints::setUsesHTTPS(true);
    }

    // Frames until the listener's load line has come `count` times; a bound
    // of real time ends a load that never comes.
    void StepUntilLoaded(GameScene& scene, size_t count)
    {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // `count` is a total over the whole test, so waiting for a second load means passing 2.
        // When time runs out the function returns without failing, and the caller has to check the
        // count.
        while (Count(heard, kLoadedLine) < count && std::chrono::steady_clock::now() < giveUp)
        {
            StepWithTransfers(scene, 1);
            for (std::string& line : log.TakeMessages())
            {
                if (line.rfind("AdSampleListener heard ", 0) == 0)
                {
                    heard.push_back(line);
                    // Notes which paths were asked for by the frame that brought the load line. An
                    // image fetched later would be missing from this entry, and that is how the
                    // test sees that precaching came first.
                    if (line == kLoadedLine)
                        pathsAtLoad.push_back(Paths());
                }
            }
        }
    }

    // Covers the server's requests since it started, so a repeated fetch shows as a count of 2.
    std::vector<std::string> Paths() const
    {
        std::vector<std::string> paths;
        for (const LoopbackRequest& request : server.Requests())
            paths.push_back(request.Path());
        return paths;
    }

    LoopbackHttpServer server;
    LogCapture log;
    std::vector<std::string> heard;
    // The server's request paths when each load line came.
    std::vector<std::vector<std::string>> pathsAtLoad;
};

TEST_F(NativeAdScene, ThePanelsButtonsLoadTheServersNativeAdAndShowItsTextsWithItsImagesPrecachedOnce)
{
    BundleWithAdServer bundle(server.Url("").substr(7));
    GameScene::ForgetEarlierStarts();
    // The hooks and the window are declared before the scene, so they are there when it loads and
    // are destroyed after it.
    ShellHooks hooks;
    KeyWindow window;
    OffscreenGameScene offscreen(bundle.DataFolder());
    ASSERT_TRUE(offscreen.Ready()) << offscreen.Failure();
    GameScene& scene = offscreen.Scene();
    // An earlier test in the same process may have left a queue, so one is created only when none
    // exists.
    if (GetInputEventQueue() == nullptr)
        GetInputEventQueueHolder().Create();
    scene.Step(10);

    const Ref<OrvexEngine::GameObject> holder =
        brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8("AdTest"));
    const Ref<Game::AdSampleListener> listener = holder->AddComponent<Game::AdSampleListener>();
    const Ref<AdTestWindow> panel = holder->AddComponent<AdTestWindow>();
    panel->listener = listener;
    StepWithTransfers(scene, 2);
    // Drops the lines logged during start, so that what is heard later belongs to the clicks.
    log.TakeMessages();
    // Serves as the base for comparison: the request button's caption is already visible, while
    // the three text rows have to be blank.
    const Picture before = RepaintGUI();
    ASSERT_FALSE(before.rgba.empty());
    EXPECT_GT(BrightPixelsInRow(before, kRequestNativeRow), 10) << "the button's caption shows";

    Click(scene, kRequestNativeRow);
    StepUntilLoaded(scene, 1);
    // Also guards the reads of the first entry of `pathsAtLoad` below.
    ASSERT_EQ(Count(heard, kLoadedLine), 1u) << testing::PrintToString(heard);
    EXPECT_EQ(Count(pathsAtLoad[0], "/native/main.png"), 1u) << "precached before the load is told";
    EXPECT_EQ(Count(pathsAtLoad[0], "/native/icon.png"), 1u);
    EXPECT_EQ(Utf8(panel->nativeTitle), "") << "nothing read yet";

    // Loading alone leaves the panel's texts empty; this second button fetches them from the
    // loaded ad.
    Click(scene, kReadNativeRow);
    EXPECT_EQ(Utf8(panel->nativeTitle), "Title: Orbit Run");
    EXPECT_EQ(Utf8(panel->nativeImage), "Image: " + server.Url("/native/main.png"));
    EXPECT_EQ(Utf8(panel->nativeClick), "Click: Play now");
    const Picture after = RepaintGUI();
    for (const int line : {kReadNativeRow + 1, kReadNativeRow + 2, kReadNativeRow + 3})
    {
        EXPECT_EQ(BrightPixelsInRow(before, line), 0) << "empty before the ad, line " << line;
        EXPECT_GT(BrightPixelsInRow(after, line), 10)
            << "the caption line shows the ad's text, line " << line;
    }

    Click(scene, kRequestNativeRow);
    StepUntilLoaded(scene, 2);
    ASSERT_EQ(Count(heard, kLoadedLine), 2u) << testing::PrintToString(heard);
    const std::vector<std::string> paths = Paths();
    // The ad itself is asked for again on the second load, while each image still has its single
    // request from the first.
    EXPECT_EQ(Count(paths, "/m/ad"), 2u);
    EXPECT_EQ(Count(paths, "/native/main.png"), 1u) << "the second load finds the images cached";
    EXPECT_EQ(Count(paths, "/native/icon.png"), 1u);
    EXPECT_EQ(Count(paths, "/native/imp"), 0u) << "shown on no screen, never counted";
    // Switches the panel off and runs two more frames while the scene, the hooks and the server
    // still exist.
    holder->SetActive(false);
    StepWithTransfers(scene, 2);
}
} // namespace
