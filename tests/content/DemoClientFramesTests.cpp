// Three demo frames rendered into the main camera's off-screen target on the
// OpenGL ES device itself and through a device client in front of it, with
// and without a render thread (demo-client-frames, one process each): the
// client's frames equal the device's, every pixel. The frames hold the
// skinned bar, the line and the sparks, whose geometry jobs write through
// pointers the client hands over; a second bundle skins the bar on the
// device, so its pose buffer and skins cross the client instead.
#include "tests/content/DemoProbes.h"
#include "tests/content/DemoScene.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/ToolRun.h"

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

// One bundle's frames and bilm-like output by each way of drawing.
struct BundleFrames
{
    TemporaryFolder bundle;
    struct Way
    {
        const char* name; // demo-client-frames' WAY
        std::vector<uint8_t> frames;
        std::string output;
    };
    Way ways[3] = {{"direct", {}, {}}, {"0", {}, {}}, {"1", {}, {}}};

    std::string Render(std::string (*build)(const std::string&))
    {
        std::string failure = build(bundle / "Data");
        for (Way& way : ways)
            if (failure.empty())
                failure = Render(way);
        return failure;
    }

private:
    std::string Render(Way& way)
    {
        TemporaryFolder out;
        TemporaryFolder errors;
        const ToolRun run = RunToolProgram(
            DEMO_CLIENT_FRAMES, {bundle / "Data", way.name, out / "frames.rgba"}, errors / "errors.txt");
        if (run.status != 0)
            return std::string("demo-client-frames ") + way.name + " failed: " + run.output + run.errors;
        way.output = run.output;
        std::ifstream in(out / "frames.rgba", std::ios::binary);
        way.frames.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return way.frames.size() == 3 * kFrameBytes ? "" : std::string("no three frames by ") + way.name;
    }
};

class DemoClientFrames : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Shared = std::make_unique<Shared>();
        s_Shared->failure = s_Shared->onTheCPU.Render(&BuildDemoBundle);
        if (s_Shared->failure.empty())
            s_Shared->failure = s_Shared->onTheDevice.Render(&BuildDemoBundleSkinningOnTheDevice);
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
        BundleFrames onTheCPU;
        BundleFrames onTheDevice;
        std::string failure;
    };
    static inline std::unique_ptr<Shared> s_Shared;
};

TEST_F(DemoClientFrames, TheDevicesFramesShowTheBentBarTheLineAndTheSparks)
{
    DemoScene scene;
    std::string error;
    ASSERT_TRUE(ReadDemoScene(scene, error)) << error;
    for (const BundleFrames* bundle : {&s_Shared->onTheCPU, &s_Shared->onTheDevice})
    {
        SCOPED_TRACE(bundle == &s_Shared->onTheCPU ? "skinned on the CPU" : "skinned on the device");
        const Picture frame = FrameOf(bundle->ways[0].frames, 2);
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
}

TEST_F(DemoClientFrames, TheClientsFramesEqualTheDevicesEveryPixelWithAndWithoutARenderThread)
{
    for (const BundleFrames* bundle : {&s_Shared->onTheCPU, &s_Shared->onTheDevice})
    {
        SCOPED_TRACE(bundle == &s_Shared->onTheCPU ? "skinned on the CPU" : "skinned on the device");
        // The last way drew through the render thread.
        EXPECT_NE(bundle->ways[2].output.find("GfxDevice: creating device client; threaded=1"),
                  std::string::npos)
            << bundle->ways[2].output;
        const std::vector<uint8_t>& direct = bundle->ways[0].frames;
        for (const BundleFrames::Way* way : {&bundle->ways[1], &bundle->ways[2]})
        {
            for (int index = 0; index < 3; ++index)
            {
                const size_t begin = static_cast<size_t>(index) * kFrameBytes;
                size_t differing = 0, first = 0;
                for (size_t byte = begin; byte < begin + kFrameBytes; ++byte)
                    if (direct[byte] != way->frames[byte] && differing++ == 0)
                        first = byte - begin;
                EXPECT_EQ(differing, 0u) << "flags " << way->name << ", frame " << index
                                         << ": first at pixel " << (first / 4) % kFrameWidth << ", row "
                                         << (first / 4) / kFrameWidth << " from the bottom";
            }
        }
    }
}

// The device skinned the bar in every way: through the client too, its skins
// are not quietly the CPU's.
TEST_F(DemoClientFrames, TheSecondBundleSkinsOnTheDeviceInEveryWay)
{
    for (const BundleFrames::Way& way : s_Shared->onTheDevice.ways)
        EXPECT_NE(way.output.find("GPU skinning: transform feedback ("), std::string::npos) << way.name;
    for (const BundleFrames::Way& way : s_Shared->onTheCPU.ways)
        EXPECT_EQ(way.output.find("GPU skinning: transform feedback ("), std::string::npos) << way.name;
}
} // namespace
