#pragma once
// A stepped main loop on the virtual clock, a folder for movie files and the
// turns a test needs until asynchronous media work has settled.
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/MovieFileWriter.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

class SteppedMedia : public ::testing::Test
{
protected:
    SteppedMedia() { foundation::RunLoop::Main().SetStepped(true); }
    ~SteppedMedia() override
    {
        Turns(4);
        foundation::RunLoop::Main().SetStepped(false);
    }

    static void Turns(int count)
    {
        for (int i = 0; i < count; ++i)
            foundation::RunLoop::Main().RunTurn();
    }
    // Every step of loading is a turn or two: twenty is plenty.
    static bool TurnUntil(const std::function<bool()>& done)
    {
        for (int i = 0; i < 20 && !done(); ++i)
            foundation::RunLoop::Main().RunTurn();
        return done();
    }

    std::string WriteMovie(const MovieFileShape& shape, const std::string& name = "clip.oxmv")
    {
        const std::string path = folder / name;
        EXPECT_TRUE(WriteMovieFile(path, MovieBytes(shape)));
        return "file://" + path;
    }

    TemporaryFolder folder;
};
