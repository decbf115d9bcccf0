// The debug helper's list on screen: the demo scene on Mesa in this process,
// a frame before and a frame after three lines are logged, each the cameras'
// pass followed by the GUI's repaint into the same target. The lines are
// laid out from the screen's top left, one below the other.
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/Textures/ImageReference.h"
#include "Runtime/Textures/RenderTexture.h"
#include "platform/brisol/String.h"
#include "tests/support/ContentBundle.h"
#include "tests/support/DemoPlayer.h"
#include "toolkit/UIDebug.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{

constexpr int kWidth = DemoPlayer::kFrameWidth;
constexpr int kHeight = DemoPlayer::kFrameHeight;

using Picture = std::vector<uint8_t>;

// The cameras, then the GUI over them, read back with rows from the bottom.
Picture RenderFrame(DemoPlayer& player)
{
    player.RenderCameras();
    player.Device().BeginFrame();
    RenderTexture::SetActive(&player.Target(), 0, 0, 0);
    GetGUIManager()->RepaintDisplay(0);
    player.Device().EndFrame();
    Picture rows(static_cast<size_t>(kWidth) * kHeight * 4);
    RenderTexture::SetActive(&player.Target(), 0, 0, 0);
    ImageReference image(kWidth, kHeight, kWidth * 4, kTexFormatRGBA32, rows.data());
    if (!player.Device().ReadbackImage(image, 0, 0, kWidth, kHeight, 0, 0))
        return {};
    return rows;
}

bool Differs(const Picture& a, const Picture& b, int x, int yFromTop)
{
    const size_t at = (static_cast<size_t>(kHeight - 1 - yFromTop) * kWidth + x) * 4;
    for (size_t channel = 0; channel < 3; ++channel)
        if (std::abs(int(a[at + channel]) - int(b[at + channel])) > 8)
            return true;
    return false;
}

bool Near(const Picture& picture, int x, int yFromTop, const std::array<int, 3>& colour)
{
    const size_t at = (static_cast<size_t>(kHeight - 1 - yFromTop) * kWidth + x) * 4;
    for (size_t channel = 0; channel < 3; ++channel)
        if (std::abs(int(picture[at + channel]) - colour[channel]) > 24)
            return false;
    return true;
}

// The rows (from the top) in which some pixel changed between the frames.
std::vector<int> ChangedRows(const Picture& before, const Picture& after)
{
    std::vector<int> rows;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (Differs(before, after, x, y))
            {
                rows.push_back(y);
                break;
            }
    return rows;
}

// Bands of consecutive rows, as [first, last] pairs.
std::vector<std::pair<int, int>> Bands(const std::vector<int>& rows)
{
    std::vector<std::pair<int, int>> bands;
    for (int row : rows)
    {
        if (bands.empty() || row > bands.back().second + 1)
            bands.push_back({row, row});
        else
            bands.back().second = row;
    }
    return bands;
}

TEST(UIDebugList, ThreeLoggedLinesAreDrawnOneBelowTheOtherInTheUpperLeft)
{
    TemporaryFolder bundle;
    const ToolRun build = TestContent(TestContent::Start::kDemo).Build(bundle / "Data");
    ASSERT_EQ(build.status, 0) << build.errors;
    DemoPlayer player(bundle / "Data");
    ASSERT_EQ(player.LoadedScene(), "Assets/Scenes/Main.orvex");
    ASSERT_NE(GetGUIManager(), nullptr);

    const Picture before = RenderFrame(player);
    for (const char* line : {"first debug line", "second debug line", "third debug line"})
        Toolkit::UIDebug::Log(brisol::NewStringFromUTF8(line));
    const Picture after = RenderFrame(player);
    ASSERT_FALSE(before.empty());
    ASSERT_FALSE(after.empty());

    const std::vector<std::pair<int, int>> bands = Bands(ChangedRows(before, after));
    ASSERT_EQ(bands.size(), 3u) << "one band of glyphs per line";
    for (size_t i = 0; i < bands.size(); ++i)
    {
        EXPECT_LT(bands[i].second - bands[i].first, 40) << "line " << i << " is one line of text";
        if (i > 0)
            EXPECT_GT(bands[i].first, bands[i - 1].second) << "line " << i << " lies below the one before";
    }
    EXPECT_LT(bands.back().second, kHeight / 4) << "the list starts at the top";
    // Glyph cores in the built-in skin's text colour.
    int textPixels = 0;
    for (int y = bands.front().first; y <= bands.back().second; ++y)
        for (int x = 0; x < kWidth / 2; ++x)
            textPixels += Differs(before, after, x, y) && Near(after, x, y, {230, 237, 245}) ? 1 : 0;
    EXPECT_GT(textPixels, 30);
    int changedOnTheRight = 0;
    for (int y = bands.front().first; y <= bands.back().second; ++y)
        for (int x = kWidth / 2; x < kWidth; ++x)
            changedOnTheRight += Differs(before, after, x, y) ? 1 : 0;
    EXPECT_EQ(changedOnTheRight, 0) << "short lines stay in the left half";
}

} // namespace
