// Three demo frames rendered into the main camera's off-screen target on the
// OpenGL ES device itself and through a device client in front of it, with
// and without a render thread (demo-client-frames, one process each): the
// client's frames equal the device's, every pixel. The frames hold the
// skinned bar, the line and the sparks, whose geometry jobs write through
// pointers the client hands over.
#include "tests/content/DemoProbes.h"
#include "tests/content/DemoScene.h"
#include "tests/support/ContentBundle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr size_t kFrameBytes = size_t{kFrameWidth} * kFrameHeight * 4;

class DemoClientFrames : public ::testing::Test
{
protected:
    static std::string Render(const std::string& way, std::vector<uint8_t>& frames,
                              std::string* output = nullptr)
    {
        TemporaryFolder out;
        TemporaryFolder errors;
        const ToolRun run = RunToolProgram(
            DEMO_CLIENT_FRAMES, {s_Shared->bundle / "Data", way, out / "frames.rgba"}, errors / "errors.txt");
        if (run.status != 0)
            return "demo-client-frames " + way + " failed: " + run.output + run.errors;
        if (output != nullptr)
            *output = run.output;
        std::ifstream in(out / "frames.rgba", std::ios::binary);
        frames.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return frames.size() == 3 * kFrameBytes ? "" : "demo-client-frames " + way + " wrote no three frames";
    }
    static void SetUpTestSuite()
    {
        s_Shared = std::make_unique<Shared>();
        std::string& failure = s_Shared->failure;
        failure = BuildDemoBundle(s_Shared->bundle / "Data");
        if (failure.empty())
            failure = Render("direct", s_Shared->direct);
        if (failure.empty())
            failure = Render("0", s_Shared->withoutThread);
        if (failure.empty())
            failure = Render("1", s_Shared->threaded, &s_Shared->threadedOutput);
    }
    static void TearDownTestSuite() { s_Shared.reset(); }
    void SetUp() override { ASSERT_EQ(s_Shared->failure, ""); }

    // Frame `index` as a viewer shows it, rows top first.
    static Picture FrameOf(const std::vector<uint8_t>& frames, int index)
    {
        Picture picture;
        picture.width = kFrameWidth;
        picture.height = kFrameHeight;
        picture.rgba.resize(kFrameBytes);
        const size_t rowBytes = size_t{kFrameWidth} * 4;
        const uint8_t* first = frames.data() + static_cast<size_t>(index) * kFrameBytes;
        for (int y = 0; y < kFrameHeight; ++y)
            memcpy(&picture.rgba[y * rowBytes], first + (kFrameHeight - 1 - y) * rowBytes, rowBytes);
        return picture;
    }

    struct Shared
    {
        TemporaryFolder bundle;
        std::string failure;
        std::vector<uint8_t> direct;
        std::vector<uint8_t> withoutThread;
        std::vector<uint8_t> threaded;
        std::string threadedOutput;
    };
    static inline std::unique_ptr<Shared> s_Shared;
};

TEST_F(DemoClientFrames, TheDevicesFramesShowTheBentBarTheLineAndTheSparks)
{
    DemoScene scene;
    std::string error;
    ASSERT_TRUE(ReadDemoScene(scene, error)) << error;
    const Picture frame = FrameOf(s_Shared->direct, 2);
    ASSERT_EQ(scene.skinnedBars.size(), 1u);
    for (const DemoScene::Box& segment : scene.skinnedBars[0].segments)
        ExpectProbes(scene, frame, segment.name + " face", 1);
    for (const DemoScene::Line& line : scene.lines)
        ExpectProbes(scene, frame, line.name + " line", 1);
    ASSERT_EQ(scene.emitters.size(), 1u);
    const FramePoint centre =
        ProjectToFrame(scene.camera, scene.emitters[0].placement.position, kFrameWidth, kFrameHeight);
    const Rgba8 spark = frame.At(static_cast<int>(centre.x), static_cast<int>(centre.y));
    const int clear = static_cast<int>(
        255 * (scene.camera.clearColor[0] + scene.camera.clearColor[1] + scene.camera.clearColor[2]));
    EXPECT_GT(spark[0] + spark[1] + spark[2], clear + 30) << "no spark glows at the emitter";
}

TEST_F(DemoClientFrames, TheClientsFramesEqualTheDevicesEveryPixelWithAndWithoutARenderThread)
{
    const struct
    {
        const char* way;
        const std::vector<uint8_t>& frames;
    } ways[] = {{"flags 0", s_Shared->withoutThread}, {"flags 1", s_Shared->threaded}};
    // The third run drew through the render thread.
    EXPECT_NE(s_Shared->threadedOutput.find("GfxDevice: creating device client; threaded=1"),
              std::string::npos)
        << s_Shared->threadedOutput;
    for (const auto& way : ways)
    {
        for (int index = 0; index < 3; ++index)
        {
            const uint8_t* direct = s_Shared->direct.data() + static_cast<size_t>(index) * kFrameBytes;
            const uint8_t* client = way.frames.data() + static_cast<size_t>(index) * kFrameBytes;
            size_t differing = 0, first = kFrameBytes;
            for (size_t byte = 0; byte < kFrameBytes; ++byte)
                if (direct[byte] != client[byte])
                {
                    first = differing++ == 0 ? byte : first;
                }
            EXPECT_EQ(differing, 0u) << way.way << ", frame " << index << ": first at pixel "
                                     << (first / 4) % kFrameWidth << ", row " << (first / 4) / kFrameWidth
                                     << " from the bottom";
        }
    }
}
} // namespace
