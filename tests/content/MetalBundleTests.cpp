// The Metal test bundle (tests/fixtures/metal): on a device that offers Metal
// bilm renders it through the Metal device over the kit, one command buffer a
// frame, and the presented frame is the camera's clear colour edge to edge; on
// one that does not, it lists Metal first, yet bilm renders it through OpenGL
// ES, and the frame's edges show the same clear colour.
#include "tests/content/BilmRun.h"
#include "tests/content/DemoScene.h"
#include "platform/metal/Device.h"
#include "tests/support/ContentBundle.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
const Rgba8 kClear{51, 102, 153, 255};

std::string FrameName(int frame)
{
    char name[32];
    std::snprintf(name, sizeof(name), "frame-%05d.png", frame);
    return name;
}

// The screenshots are the frames the layer presented; the shell reports the
// kit's record of committed command buffers at exit.
TEST(MetalBundle, WithMetalOfferedBilmPresentsTheClearColourThroughMetal)
{
    const TestContent content(TestContent::Start::kMetal);
    TemporaryFolder bundle;
    const ToolRun build = content.Build(bundle / "Data");
    ASSERT_EQ(build.status, 0) << build.errors;

    TemporaryFolder home;
    std::ifstream fixtureProfile(TestContent::MetalSceneFolder() + "/DeviceProfile.txt");
    // 120 x 160 points at scale 2: a 240 x 320 portrait screen.
    std::ofstream(home / "DeviceProfile.txt") << fixtureProfile.rdbuf()
                                              << "screenWidth = 120\nscreenHeight = 160\nscreenScale = 2\n";
    TemporaryFolder shots;
    const ToolRun run = RunBilm(bundle.Path(), home.Path(), "--frames 3 --screenshots '" + shots.Path() + "'", 0,
                                "ORVEX_REPORT_METAL_COMMITS=1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(std::string("Initializing Metal device caps: ") + metalkit::kDeviceName + "\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Init: screen size 240x320\n"), std::string::npos) << run.output;

    // Each frame commits one command buffer; each after the first (which runs
    // before the application is active) presents its drawable, and each
    // present is a screenshot.
    int presented = 0;
    while (std::filesystem::exists(shots / FrameName(presented)))
        ++presented;
    EXPECT_EQ(presented, 4);
    const std::string report = "Metal command buffers committed: " + std::to_string(presented + 1) +
                               ", presenting a drawable: " + std::to_string(presented) + ", draws recorded: ";
    const size_t reported = run.output.find(report);
    ASSERT_NE(reported, std::string::npos) << run.output;
    // The cube is drawn (recorded, never rasterised) in every frame.
    EXPECT_GE(std::stoi(run.output.substr(reported + report.size())), presented + 1) << run.output;

    const Picture frame = ReadPicture(shots / FrameName(0));
    ASSERT_EQ(frame.width, 240);
    ASSERT_EQ(frame.height, 320);
    int wrong = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            wrong += frame.At(x, y) == kClear ? 0 : 1;
    EXPECT_EQ(wrong, 0) << "pixel (0, 0) is " << int(frame.At(0, 0)[0]) << "," << int(frame.At(0, 0)[1]) << ","
                        << int(frame.At(0, 0)[2]);
}

TEST(MetalBundle, WithoutMetalOfferedBilmRendersItThroughOpenGLES)
{
    const TestContent content(TestContent::Start::kMetal);
    std::ifstream managers(content.Path() + "/globalgamemanagers.objects");
    const std::string text((std::istreambuf_iterator<char>(managers)), std::istreambuf_iterator<char>());
    ASSERT_NE(text.find("m_GraphicsAPIs: [16, 11]\n"), std::string::npos);

    TemporaryFolder bundle;
    const ToolRun build = content.Build(bundle / "Data");
    ASSERT_EQ(build.status, 0) << build.errors;

    TemporaryFolder home;
    TemporaryFolder shots;
    const ToolRun run =
        RunBilm(bundle.Path(), home.Path(), "--frames 3 --screenshots '" + shots.Path() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("rendering API 4"), std::string::npos) << "Metal was tried: " << run.output;

    const Picture frame = ReadPicture(shots / "frame-00000.png");
    ASSERT_GT(frame.width, 0);
    for (const auto& [x, y] :
         {std::pair{0, 0}, {frame.width - 1, 0}, {0, frame.height - 1}, {frame.width - 1, frame.height - 1}})
        EXPECT_EQ(frame.At(x, y), kClear) << x << "," << y;
    // The cube faces the camera square on at the centre, in its material's red
    // (the scene holds the material before the shader it names).
    const Rgba8 red{255, 0, 0, 255};
    EXPECT_EQ(frame.At(frame.width / 2, frame.height / 2), red);
}
} // namespace
