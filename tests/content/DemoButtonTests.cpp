// The overlay's button through bilm: a tap replayed from an input file at
// the button over the overlay's sprite reaches it through the overlay
// camera's events, and its click shows new text in the overlay's label:
// glyph probes along the label's line find the old text's width in every
// frame before the tap and the new, narrower text's in every frame after it.
#include "tests/content/BilmRun.h"
#include "tests/content/DemoScene.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace
{

// The label's line on the 750 x 1334 frame: its centre 455 pixels below the
// middle, its glyphs yellow (1, 0.9, 0.2) and nothing else on that line is.
constexpr int kLabelTop = 1100;
constexpr int kLabelBottom = 1145;
constexpr int kLabelLeft = 200;
constexpr int kLabelRight = 550;

bool IsGlyphTexel(const Rgba8& pixel)
{
    return pixel[0] >= 200 && pixel[1] >= 170 && pixel[2] <= 120;
}

// The columns from the first to the last holding a glyph texel; 0 without
// any.
int TextWidth(const Picture& picture)
{
    int left = -1;
    int right = -1;
    for (int x = kLabelLeft; x <= kLabelRight; ++x)
        for (int y = kLabelTop; y <= kLabelBottom; ++y)
            if (IsGlyphTexel(picture.At(x, y)))
            {
                if (left < 0)
                    left = x;
                right = x;
                break;
            }
    return left < 0 ? 0 : right - left + 1;
}

std::string FrameFile(const TemporaryFolder& shots, int frame)
{
    char name[32];
    std::snprintf(name, sizeof(name), "frame-%05d.png", frame);
    return shots / name;
}

TEST(DemoButton, ATapOnTheOverlayButtonShowsTheNewTextInEveryFrameAfterIt)
{
    TemporaryFolder bundle;
    TemporaryFolder home;
    TemporaryFolder inputs;
    TemporaryFolder shots;
    const std::string failure = BuildDemoBundle(bundle / "Data");
    ASSERT_EQ(failure, "");
    // The button's centre, 390 pixels below the middle of the 2x screen, in
    // points from the top-left.
    std::ofstream(inputs / "tap.txt") << "10 touch down 187.5 528.5\n10 touch up 187.5 528.5\n";
    const ToolRun run = RunBilm(bundle.Path(), home.Path(),
                                "--frames 20 --input '" + inputs / "tap.txt" + "' --screenshots '" + shots.Path() +
                                    "'");
    ASSERT_EQ(run.status, 0) << run.output;

    const int before = TextWidth(ReadPicture(FrameFile(shots, 9)));
    ASSERT_GT(before, 40) << "the old text, five glyphs";
    for (int frame = 2; frame < 10; ++frame)
        EXPECT_EQ(TextWidth(ReadPicture(FrameFile(shots, frame))), before) << "frame " << frame;
    const int after = TextWidth(ReadPicture(FrameFile(shots, 19)));
    EXPECT_GT(after, 10) << "the new text, two glyphs";
    EXPECT_LT(after, before - 20);
    // Down and up in frame 10 are published as a touch beginning in frame 10
    // and ending in frame 11, whose click changes the text; the label shows
    // it from the next frame's rebuild on.
    for (int frame = 12; frame < 20; ++frame)
        EXPECT_EQ(TextWidth(ReadPicture(FrameFile(shots, frame))), after) << "frame " << frame;
}

} // namespace
