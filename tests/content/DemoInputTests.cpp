// The demo's moving quad through bilm: a held arrow key from a replayed input
// file moves the "Corners" quad right, and so does a finger swiped right,
// also one lifted in the frame of its last move; the
// run counter it keeps in the preferences grows by one per run in the same
// home; with no input nothing moves.
#include "tests/content/BilmRun.h"
#include "tests/content/DemoScene.h"
#include "tests/support/TemporaryHome.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>

namespace
{
using ::testing::HasSubstr;
using ::testing::Not;

// The quad's red, green and blue texels are the only pure primaries: the
// cubes are lit, the background is black and the title text is white (so
// white pixels are left out; every quad column holds a primary).
bool IsQuadTexel(const Rgba8& pixel)
{
    const bool pure = (pixel[0] == 0 || pixel[0] == 255) && (pixel[1] == 0 || pixel[1] == 255) &&
                      (pixel[2] == 0 || pixel[2] == 255);
    const int lit = (pixel[0] == 255) + (pixel[1] == 255) + (pixel[2] == 255);
    return pure && lit == 1;
}

struct Columns
{
    int left = -1;
    int right = -1;
};
Columns QuadColumns(const Picture& picture)
{
    Columns columns;
    for (int x = 0; x < picture.width; ++x)
        for (int y = 0; y < picture.height; ++y)
            if (IsQuadTexel(picture.At(x, y)))
            {
                if (columns.left < 0)
                    columns.left = x;
                columns.right = x;
                break;
            }
    return columns;
}

class DemoInput : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Shared = std::make_unique<Shared>();
        Shared& shared = *s_Shared;
        shared.failure = BuildDemoBundle(shared.bundle / "Data");
        if (!shared.failure.empty())
            return;
        std::ofstream(shared.inputs / "right.txt") << "10 key down right\n";
        const ToolRun moved = RunBilm(shared.bundle.Path(), shared.home.Path(),
                                      "--frames 60 --input '" + shared.inputs / "right.txt" +
                                          "' --screenshots '" + shared.shots.Path() + "'");
        const ToolRun still = RunBilm(shared.bundle.Path(), shared.home.Path(), "--frames 30");
        // 50 points right on the 2x screen: 100 pixels.
        std::ofstream(shared.inputs / "swipe.txt")
            << "10 touch down 100 300\n11 touch move 125 300\n12 touch move 150 300\n13 touch up 150 300\n";
        const ToolRun swiped = RunBilm(shared.bundle.Path(), shared.home.Path(),
                                       "--frames 20 --input '" + shared.inputs / "swipe.txt" + "'");
        // The same 100 pixels, the finger lifted in the frame of its last move.
        std::ofstream(shared.inputs / "flick.txt")
            << "10 touch down 100 300\n11 touch move 125 300\n12 touch move 150 300\n12 touch up 150 300\n";
        const ToolRun flicked = RunBilm(shared.bundle.Path(), shared.home.Path(),
                                        "--frames 20 --input '" + shared.inputs / "flick.txt" + "'");
        if (moved.status != 0 || still.status != 0 || swiped.status != 0 || flicked.status != 0)
        {
            shared.failure = "bilm failed: " + moved.output + still.output + swiped.output + flicked.output;
            return;
        }
        shared.flickedLog = flicked.output;
        shared.movedLog = moved.output;
        shared.stillLog = still.output;
        shared.swipedLog = swiped.output;
        shared.before = ReadPicture(shared.shots / "frame-00005.png");
        shared.after = ReadPicture(shared.shots / "frame-00059.png");
    }
    static void TearDownTestSuite() { s_Shared.reset(); }

    void SetUp() override { ASSERT_EQ(s_Shared->failure, ""); }

    struct Shared
    {
        TemporaryFolder bundle;
        TemporaryFolder home;
        TemporaryFolder inputs;
        TemporaryFolder shots;
        std::string failure;
        std::string movedLog;
        std::string stillLog;
        std::string swipedLog;
        std::string flickedLog;
        Picture before;
        Picture after;
    };
    static inline std::unique_ptr<Shared> s_Shared;
};

TEST_F(DemoInput, AHeldRightArrowMovesTheQuadRightOfTheCentre)
{
    const Picture& before = s_Shared->before;
    const Picture& after = s_Shared->after;
    ASSERT_GT(before.width, 0);
    ASSERT_GT(after.width, 0);
    const int centre = after.width / 2;

    const Columns resting = QuadColumns(before);
    ASSERT_GE(resting.left, 0);
    EXPECT_LT(resting.left, centre);
    EXPECT_GT(resting.right, centre);

    const Columns moved = QuadColumns(after);
    ASSERT_GE(moved.left, 0);
    EXPECT_GT(moved.left, centre);
    EXPECT_THAT(s_Shared->movedLog, HasSubstr("QuadMover moved to x"));
}

TEST_F(DemoInput, ASwipeRightDragsTheQuadByTheFingersTravel)
{
    for (const std::string* log : {&s_Shared->swipedLog, &s_Shared->flickedLog})
    {
        const std::string marker = "QuadMover moved to x ";
        const size_t last = log->rfind(marker);
        ASSERT_NE(last, std::string::npos) << *log;
        // 100 pixels at the scene's 0.01 units per pixel.
        EXPECT_NEAR(std::strtod(log->c_str() + last + marker.size(), nullptr), 1.0, 1e-4);
    }
}

TEST_F(DemoInput, EachRunCountsOneMoreAndWithoutInputNothingMoves)
{
    EXPECT_THAT(s_Shared->movedLog, HasSubstr("QuadMover run 1\n"));
    EXPECT_THAT(s_Shared->stillLog, HasSubstr("QuadMover run 2\n"));
    EXPECT_THAT(s_Shared->swipedLog, HasSubstr("QuadMover run 3\n"));
    EXPECT_THAT(s_Shared->flickedLog, HasSubstr("QuadMover run 4\n"));
    EXPECT_THAT(s_Shared->stillLog, Not(HasSubstr("QuadMover moved")));
}

} // namespace
