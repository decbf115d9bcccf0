// --- Fetching a movie's frame as a texture: the video player's
// curFrameTexture over a 1280 x 720 movie of our container, a new frame on
// every call, against the same frame read from the file and uploaded by one
// plain glTexImage2D of its BGRA bytes. Both finish the GL work they queue.
#include "Classes/Orvex/RenderingAPI.h"
#include "Classes/UI/GlesHelper.h"
#include "Classes/UI/OrvexAppController.h"
#include "Classes/UI/ShellCallbacksInstaller.h"
#include "Classes/UI/ShellPlatform.h"
#include "Classes/UI/VideoPlayer.h"
#include "tests/support/MovieFileWriter.h"
#include "tests/support/engine/RecordingEngine.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/gles/EGLLayer.h"

#include <GLES3/gl3.h>
// After gl3.h, which defines what it builds on.
#include <GLES2/gl2ext.h>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t kWidth = 1280;
constexpr uint32_t kHeight = 720;
constexpr size_t kFrames = 8;

// The shell on OpenGL ES 3 with a context of its sharegroup current, and
// the movie written once for both cases.
class VideoScene
{
public:
    VideoScene()
    {
        gles::SetHeadless(true);
        InstallShellCallbacks();
        InitShellPlatformFlags();
        recording_engine::GetKnobs().preferredAPIs = {3};
        OrvexAppController controller;
        controller.SelectRenderingAPI();
        context = CreateEAGLContext(GetEAGLContext());
        SetCurrentEAGLContext(context.get());
        foundation::RunLoop::Main().SetStepped(true);

        MovieFileShape shape;
        shape.width = kWidth;
        shape.height = kHeight;
        shape.durationTicks = kFrames;
        shape.timescale = 1;
        shape.frameTimes.clear();
        for (size_t i = 0; i < kFrames; ++i)
            shape.frameTimes.push_back(static_cast<int64_t>(i));
        path = (std::filesystem::temp_directory_path() / ("bench-video-" + std::to_string(::getpid()) + ".oxmv")).string();
        WriteMovieFile(path, MovieBytes(shape));
        header = media::MovieHeader{};
        header.width = kWidth;
        header.height = kHeight;
        header.frameTimes = shape.frameTimes;
    }
    ~VideoScene()
    {
        std::filesystem::remove(path);
        foundation::RunLoop::Main().SetStepped(false);
        gles::Context::ClearCurrent();
    }

    std::unique_ptr<gles::Context> context;
    std::string path;
    // For the frame offsets of the baseline's reads.
    media::MovieHeader header;
};

VideoScene& Scene()
{
    static VideoScene scene;
    return scene;
}

struct ReadyDelegate : VideoPlayerDelegate
{
    void onPlayerReady() override {}
    void onPlayerDidFinishPlayingVideo() override {}
    void onPlayerError(const media::MediaError*) override {}
};

// Playing into textures from the first frame on.
bool StartTexturePlayback(VideoPlayer& player)
{
    player.seekToTimestamp(media::MediaTime::Zero());
    return player.playToTexture();
}

void FrameFetchOurs(benchmark::State& state)
{
    VideoScene& scene = Scene();
    auto player = std::make_shared<VideoPlayer>();
    player->delegate = std::make_shared<ReadyDelegate>();
    player->loadVideo("file://" + scene.path);
    for (int turn = 0; turn < 20 && !player->readyToPlay(); ++turn)
        foundation::RunLoop::Main().RunTurn();
    if (!player->readyToPlay() || !StartTexturePlayback(*player))
    {
        state.SkipWithError("the movie does not play into textures");
        return;
    }
    // One frame's time a call: every fetch decodes and uploads a new frame.
    const double frameSeconds = 1.0;
    for (auto _ : state)
    {
        intptr_t texture = player->curFrameTexture();
        if (texture == 0)
        {
            state.PauseTiming();
            StartTexturePlayback(*player);
            state.ResumeTiming();
            texture = player->curFrameTexture();
        }
        glFinish();
        benchmark::DoNotOptimize(texture);
        foundation::AdvanceVirtualClock(frameSeconds);
    }
    player->unloadPlayer();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kWidth * kHeight * 4);
}

void FrameFetchBaseline(benchmark::State& state)
{
    VideoScene& scene = Scene();
    const int file = ::open(scene.path.c_str(), O_RDONLY | O_CLOEXEC);
    std::vector<unsigned char> bytes(scene.header.FrameBytes());
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    size_t frame = 0;
    for (auto _ : state)
    {
        if (::pread(file, bytes.data(), bytes.size(), static_cast<off_t>(scene.header.FrameOffset(frame))) !=
            static_cast<ssize_t>(bytes.size()))
        {
            state.SkipWithError("the movie cannot be read");
            break;
        }
        frame = (frame + 1) % kFrames;
        // Mesa takes BGRA bytes only into a BGRA texture.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, kWidth, kHeight, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE, bytes.data());
        glFinish();
        benchmark::DoNotOptimize(texture);
    }
    glDeleteTextures(1, &texture);
    ::close(file);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kWidth * kHeight * 4);
}
} // namespace

BENCHMARK(FrameFetchOurs)->Name("FrameFetch/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameFetchBaseline)->Name("FrameFetch/baseline")->Unit(benchmark::kMicrosecond);
