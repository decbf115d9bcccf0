// The Metal test bundle (tests/fixtures/metal) on a device that does not
// offer Metal: it lists Metal first, yet bilm renders it through OpenGL ES,
// and the frame's edges show the camera's clear colour.
#include "tests/content/BilmRun.h"
#include "tests/content/DemoScene.h"
#include "tests/support/ContentBundle.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace
{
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
    const Rgba8 clear{51, 102, 153, 255};
    for (const auto& [x, y] :
         {std::pair{0, 0}, {frame.width - 1, 0}, {0, frame.height - 1}, {frame.width - 1, frame.height - 1}})
        EXPECT_EQ(frame.At(x, y), clear) << x << "," << y;
}
} // namespace
