#pragma once
// What the native video player's tests share: a stepped main loop on the
// virtual clock, movie files of our container written on the spot (a few
// frames spread over the length asked for), a loopback server that feeds a
// movie's frames when the test says, and the network switched through the
// device profile; the library's log events sampled out.
#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Screen.h"
#include "platform/foundation/ViewTree.h"
#include "publisher/AdnexaSDK/Internal/MPRandom.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/MovieFileWriter.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// `frames` frames over `seconds` seconds, 16 x 9 pixels.
inline MovieFileShape MovieOf(int seconds, int frames = 6)
{
    MovieFileShape shape;
    shape.width = 16;
    shape.height = 9;
    shape.timescale = 10;
    shape.durationTicks = int64_t(seconds) * 10;
    shape.frameTimes.clear();
    for (int i = 0; i < frames; ++i)
        shape.frameTimes.push_back(int64_t(seconds) * 10 * i / frames);
    return shape;
}

class SteppedVideoTest : public ::testing::Test
{
protected:
    SteppedVideoTest() : m_SavedProfile(foundation::GetDeviceProfile())
    {
        SetNetwork(foundation::NetworkConnection::LocalArea);
        foundation::RunLoop::Main().SetStepped(true);
        // Every player's log event is sampled out: nothing is uploaded.
        adnexa::MPSetRandomSource([] { return 99u; });
    }
    ~SteppedVideoTest() override
    {
        Turns(4);
        foundation::RunLoop::Main().SetStepped(false);
        adnexa::MPSetRandomSource(nullptr);
        foundation::SetDeviceProfile(m_SavedProfile);
        // A test may have changed the screen's size through the profile, or
        // the status bar through a full-screen player.
        foundation::ResetScreens();
        foundation::SetStatusBarOrientation(1);
        foundation::SetStatusBarHidden(false);
    }

    static void Turns(int count)
    {
        for (int i = 0; i < count; ++i)
            foundation::RunLoop::Main().RunTurn();
    }
    // Turns (a sixtieth of a virtual second each) until `done`, for at most
    // ten real seconds: transfers run on their own workers.
    static bool TurnUntil(const std::function<bool()>& done)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < limit)
            foundation::RunLoop::Main().RunTurn();
        return done();
    }
    // Virtual seconds of turns.
    static void Play(double seconds) { Turns(int(seconds * 60 + 0.5)); }

    void SetNetwork(foundation::NetworkConnection network)
    {
        foundation::DeviceProfile profile = foundation::GetDeviceProfile();
        profile.network = network;
        foundation::SetDeviceProfile(profile);
    }

    std::string WriteMovie(const MovieFileShape& shape, const std::string& name = "clip.oxmv")
    {
        const std::string path = folder / name;
        EXPECT_TRUE(WriteMovieFile(path, MovieBytes(shape)));
        return "file://" + path;
    }

    // Serves `shape` at "/fed.oxmv": the header and the first `framesAtOnce`
    // frames at once, the rest when FeedRest is called.
    std::string ServeFed(const MovieFileShape& shape, size_t framesAtOnce)
    {
        const std::vector<uint8_t> whole = MovieBytes(shape);
        const size_t split = MovieHeaderBytes(shape).size() + framesAtOnce * size_t(shape.width) * shape.height * 4;
        LoopbackReply reply;
        reply.fed = true;
        reply.body.assign(whole.begin(), whole.begin() + long(split));
        m_Rest.assign(whole.begin() + long(split), whole.end());
        server.Answer("/fed.oxmv", reply);
        return server.Url("/fed.oxmv");
    }
    void FeedRest() { server.Feed(m_Rest); }

    TemporaryFolder folder;
    LoopbackHttpServer server;

private:
    foundation::DeviceProfile m_SavedProfile;
    std::string m_Rest;
};
