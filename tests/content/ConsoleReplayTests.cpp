// The developer console through bilm on a copy of the built game bundle:
// the replay tests/content/console.input played with bilm-local.cfg beside
// the bundle switching the console on, and again without the file. Switched
// on, the closed frame shows the open button's face in the top-left corner
// and the open frame the text area across the screen, the button row with
// its lit captions and the menu's first page, and the console stays open
// over the scene after its reload entry is tapped; switched off, the same frames
// show the game alone there, and away from the console both plays agree.
#include "tests/content/DemoScene.h"
#include "tests/content/RoadRun.h"

#include "game/common/DebugConsoleNames.h"
#include "game/common/GameNames.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>

namespace
{
struct Box
{
    int left, top, right, bottom; // pixels, inclusive
};

// The console's parts in the phone's pixels (GUI pixels are screen pixels):
// the open button's face (its caption inside it is narrower), the text area
// (150 high), the close button of the row below it and the first menu entry
// (160 wide, 35 thousandths of the screen's height) under the title.
constexpr Box kOpenButton{2, 2, 48, 47};
constexpr Box kTextArea{2, 2, 637, 147};
constexpr Box kCloseButton{2, 156, 97, 201};
constexpr Box kFirstEntry{2, 250, 40, 275};
constexpr Box kConsoleColumn{0, 0, 160, 760};

struct ConsolePlay
{
    TemporaryFolder place; // the bundle's copy and, switched on, the file beside it
    std::unique_ptr<RoadRun> road;
};

std::unique_ptr<ConsolePlay> PlayConsole(bool switchedOn)
{
    auto play = std::make_unique<ConsolePlay>();
    const std::filesystem::path built(ORVEX_BUILT_BUNDLE);
    const std::filesystem::path bundle = play->place / "bundle";
    std::filesystem::create_directories(bundle);
    std::filesystem::copy(built / "Data", bundle / "Data", std::filesystem::copy_options::recursive);
    for (const char* file : {"Info.txt", "number_translations.json"})
        if (std::filesystem::exists(built / file))
            std::filesystem::copy(built / file, bundle / file);
    if (switchedOn)
        std::ofstream(play->place.Path() + Game::kLocalConfigFile)
            << Game::DebugConsoleNames::kSwitchKey << " = true\n";
    play->road = std::make_unique<RoadRun>();
    const std::string environment = "HOME='" + play->road->home.Path() + "' ORVEX_DEVICE_PROFILE='" + kReplays +
                                    "/DeviceProfile.txt'";
    play->road->run = RunBilm(bundle.string(), play->road->home.Path(),
                              "--input '" CONSOLE_REPLAY "' --screenshots '" + play->road->shots.Path() + "'", 600,
                              environment);
    return play;
}

bool Same(const Rgba8& a, const Rgba8& b, int tolerance = 2)
{
    for (int channel = 0; channel < 3; ++channel)
        if (std::abs(a[channel] - b[channel]) > tolerance)
            return false;
    return true;
}

// How many pixels of the box have the colour.
int CountOf(const Picture& picture, const Box& box, const Rgba8& colour)
{
    int count = 0;
    for (int y = box.top; y <= box.bottom; ++y)
        for (int x = box.left; x <= box.right; ++x)
            count += Same(picture.At(x, y), colour) ? 1 : 0;
    return count;
}

int Area(const Box& box)
{
    return (box.right - box.left + 1) * (box.bottom - box.top + 1);
}

// Pixels near white: captions over the console's faces.
int LitCount(const Picture& picture, const Box& box)
{
    int count = 0;
    for (int y = box.top; y <= box.bottom; ++y)
        for (int x = box.left; x <= box.right; ++x)
        {
            const Rgba8 pixel = picture.At(x, y);
            count += pixel[0] > 200 && pixel[1] > 200 && pixel[2] > 200 ? 1 : 0;
        }
    return count;
}

class ConsoleReplay : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        std::future<std::unique_ptr<ConsolePlay>> off = std::async(std::launch::async, PlayConsole, false);
        s_On = PlayConsole(true);
        s_Off = off.get();
    }
    static void TearDownTestSuite()
    {
        s_On.reset();
        s_Off.reset();
    }

    static Picture Shot(const ConsolePlay& play, const char* name)
    {
        return ReadPicture(play.road->shots / name);
    }

    static inline std::unique_ptr<ConsolePlay> s_On;
    static inline std::unique_ptr<ConsolePlay> s_Off;
};

constexpr const char* kClosed = "frame-00060-console-closed.png";
constexpr const char* kOpen = "frame-00090-console-open.png";
constexpr const char* kReloaded = "frame-00160-console-reloaded.png";

TEST_F(ConsoleReplay, BothPlaysEndAtTheirTerminateWithTheirMarkedFrames)
{
    for (const ConsolePlay* play : {s_On.get(), s_Off.get()})
    {
        const std::string& output = play->road->run.output;
        ASSERT_EQ(play->road->run.status, 0) << output.substr(output.size() > 4000 ? output.size() - 4000 : 0);
        EXPECT_EQ(output.find("xception"), std::string::npos) << output;
        for (const char* shot : {kClosed, kOpen, kReloaded})
        {
            const Picture picture = Shot(*play, shot);
            EXPECT_EQ(picture.width, 640) << shot;
            EXPECT_EQ(picture.height, 1136) << shot;
        }
    }
}

TEST_F(ConsoleReplay, SwitchedOnTheClosedConsoleIsItsOpenButtonsFace)
{
    const Picture on = Shot(*s_On, kClosed);
    const Picture off = Shot(*s_Off, kClosed);
    ASSERT_GT(on.width, 0);
    ASSERT_GT(off.width, 0);
    const Rgba8 face = on.At(kOpenButton.left, kOpenButton.bottom);
    EXPECT_GT(CountOf(on, kOpenButton, face), Area(kOpenButton) * 2 / 3);
    EXPECT_GT(LitCount(on, kOpenButton), 20) << "the caption";
    EXPECT_LT(CountOf(off, kOpenButton, face), Area(kOpenButton) / 20);
    // Below the button the game shows in both plays.
    EXPECT_TRUE(Same(on.At(20, 120), off.At(20, 120)));
}

TEST_F(ConsoleReplay, SwitchedOnTheOpenConsoleShowsItsTextAreaButtonRowAndMenu)
{
    const Picture on = Shot(*s_On, kOpen);
    const Picture off = Shot(*s_Off, kOpen);
    ASSERT_GT(on.width, 0);
    ASSERT_GT(off.width, 0);
    const Rgba8 textArea = on.At(320, 75);
    EXPECT_GT(CountOf(on, kTextArea, textArea), Area(kTextArea) * 9 / 10);
    EXPECT_LT(CountOf(off, kTextArea, textArea), Area(kTextArea) / 20);

    const Rgba8 face = on.At(kCloseButton.left, kCloseButton.bottom);
    EXPECT_FALSE(Same(face, textArea));
    EXPECT_GT(CountOf(on, kCloseButton, face), Area(kCloseButton) / 2);
    EXPECT_GT(LitCount(on, kCloseButton), 20) << "the close caption";
    EXPECT_GT(CountOf(on, kFirstEntry, face), Area(kFirstEntry) * 2 / 3) << "the menu's first entry";
    EXPECT_LT(CountOf(off, kConsoleColumn, face), Area(kConsoleColumn) / 100);
    // Right of the menu, below the row, the game shows in both plays.
    EXPECT_TRUE(Same(on.At(600, 1000), off.At(600, 1000)));
}
// The reload starts inside the host's GUI pass; the scene changes at the
// loader's point in the frame and the console goes on drawing.
TEST_F(ConsoleReplay, TheConsoleStaysOpenOverTheSceneAfterItsReloadEntry)
{
    const Picture open = Shot(*s_On, kOpen);
    const Picture reloaded = Shot(*s_On, kReloaded);
    const Picture off = Shot(*s_Off, kReloaded);
    ASSERT_GT(open.width, 0);
    ASSERT_GT(reloaded.width, 0);
    ASSERT_GT(off.width, 0);
    const Rgba8 textArea = open.At(320, 75);
    EXPECT_GT(CountOf(reloaded, kTextArea, textArea), Area(kTextArea) * 2 / 3);
    EXPECT_GT(LitCount(reloaded, kTextArea), 100) << "the reload's text";
    EXPECT_EQ(LitCount(open, kTextArea), 0) << "the empty text before it";
    const Rgba8 face = open.At(kCloseButton.left, kCloseButton.bottom);
    EXPECT_GT(CountOf(reloaded, kFirstEntry, face), Area(kFirstEntry) * 2 / 3);
    EXPECT_LT(CountOf(off, kConsoleColumn, face), Area(kConsoleColumn) / 100);
    // The reload's scene name is one the build settings know.
    EXPECT_EQ(s_On->road->run.output.find("couldn't be loaded"), std::string::npos) << s_On->road->run.output;
}
} // namespace
