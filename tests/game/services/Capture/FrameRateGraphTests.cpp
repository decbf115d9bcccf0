#include "game/gameplay/FrameRateGraph.h"
#include "tests/game/services/Capture/CaptureSceneFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <vector>

namespace
{
using brisol::Ref;
using OrvexEngine::Color;

constexpr Rgb kBlue{0, 0, 255};
// Half-transparent black and magenta over the blue the camera clears to.
constexpr Rgb kStrip{0, 0, 128};
constexpr Rgb kBorder{128, 0, 255};

bool White(const std::array<uint8_t, 4>& pixel)
{
    return pixel[0] > 230 && pixel[1] > 230 && pixel[2] > 230;
}

// White pixels in the rows [top, bottom) of the picture.
int WhiteIn(const DecodedPng& picture, int top, int bottom)
{
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < picture.width; ++x)
            count += White(picture.At(x, y));
    return count;
}

class FrameRateGraphScene : public CaptureSceneTest
{
protected:
    // The graph on the shot camera, drawn into its picture with these
    // samples.
    DecodedPng DrawnWith(std::initializer_list<float> samples)
    {
        if (OrvexEngine::Object::op_Implicit(m_Holder))
            OrvexEngine::Object::DestroyImmediate(m_Holder);
        std::filesystem::remove(ShotPath());
        const Ref<Game::ScreenshotCamera> shot = MakeShotCamera(Color(0.0f, 0.0f, 1.0f, 1.0f));
        m_Graph = m_Holder->AddComponent<Game::FrameRateGraph>();
        Step(1);
        for (float sample : samples)
            m_Graph->AddSample(sample);
        shot->Capture();
        Step(3);
        return DecodePngFile(ShotPath());
    }

    Ref<Game::FrameRateGraph> m_Graph;
};

// The strip and its border are there whatever the samples; the line is not
// without them.
TEST_F(FrameRateGraphScene, WithoutSamplesOnlyTheStripAndItsBorderAreDrawn)
{
    const DecodedPng picture = DrawnWith({});
    ASSERT_GT(picture.width, 0);
    const int strip = static_cast<int>(m_Graph->graphHeight);
    EXPECT_TRUE(Near(picture.At(picture.width / 2, picture.height - strip / 2), kStrip));
    EXPECT_TRUE(Near(picture.At(picture.width / 2, picture.height - strip - 20), kBlue));
    int borderRows = 0;
    for (int y = picture.height - strip - 6; y < picture.height - strip + 2; ++y)
        borderRows += Near(picture.At(picture.width / 2, y), kBorder);
    EXPECT_GE(borderRows, 1);
    EXPECT_EQ(WhiteIn(picture, 0, picture.height), 0);
}

// The newest samples end at the right edge; the largest reaches the top of
// the strip, and with no sample above 0 the line lies along the bottom.
TEST_F(FrameRateGraphScene, TheLargestSampleReachesTheTopAndNoPositiveSampleLiesAlongTheBottom)
{
    const DecodedPng scaled = DrawnWith({30.0f, 30.0f, 30.0f, 30.0f, 30.0f, 30.0f});
    ASSERT_GT(scaled.width, 0);
    const int strip = static_cast<int>(m_Graph->graphHeight);
    const int top = scaled.height - strip;
    EXPECT_GT(WhiteIn(scaled, top - 3, top + 3), 0);
    EXPECT_EQ(WhiteIn(scaled, top + 3, scaled.height), 0);
    int whiteLeft = 0;
    for (int y = 0; y < scaled.height; ++y)
        for (int x = 0; x < scaled.width - 10; ++x)
            whiteLeft += White(scaled.At(x, y));
    EXPECT_EQ(whiteLeft, 0) << "six samples take the right-most six pixels";

    const DecodedPng flat = DrawnWith({0.0f, -5.0f, 0.0f, -1.0f});
    ASSERT_GT(flat.width, 0);
    EXPECT_EQ(WhiteIn(flat, 0, flat.height - 2), 0);
}

// A list longer than the strip is wide loses one oldest sample per drawn
// frame, never more, and never one that fits.
TEST_F(FrameRateGraphScene, EachDrawnFrameDropsOneOldestSampleOnlyWhileTheyOverflowTheWidth)
{
    DrawnWith({});
    const int width = static_cast<int>(m_Graph->graphWidth);
    for (int i = 0; i < width + 3; ++i)
        m_Graph->AddSample(static_cast<float>(i));
    m_Graph->OnPostRender();
    EXPECT_EQ(m_Graph->samples->get_Count(), width + 2);
    EXPECT_EQ(m_Graph->samples->get_Item(0), 1.0f);
    m_Graph->OnPostRender();
    m_Graph->OnPostRender();
    EXPECT_EQ(m_Graph->samples->get_Count(), width + 1);
    EXPECT_EQ(m_Graph->samples->get_Item(0), 2.0f);
}
} // namespace
