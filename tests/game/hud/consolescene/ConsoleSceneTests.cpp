// The developer console over the game scene on Mesa, headless, through
// bilm's shell with the console switched on in bilm-local.cfg beside a copy
// of the built bundle: a tap on the open button, a tap in the text area,
// "echo Hi" typed on the on-screen keyboard the text area opened and its
// done, then a tap on the run button. The console text becomes the echo's
// caption and "hi", and the marked frame shows that text lit in the text
// area over the game scene.

#include "Classes/UI/Keyboard.h"
#include "game/common/DebugCommandNames.h"
#include "game/common/DebugConsoleNames.h"
#include "game/common/GameNames.h"
#include "game/hud/DebugConsole.h"
#include "platform/brisol/String.h"
#include "platform/foundation/TextInput.h"
#include "tests/support/GameScene.h"
#include "tests/support/ShotPicture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace
{
// Display-link frames: the keyboard's text and its done come between the
// replay's taps.
constexpr uint64_t kTypeFrame = 90;
constexpr uint64_t kDoneFrame = 95;
constexpr uint64_t kReadFrame = 131;
constexpr long kFrames = 140;

// The replay, in points on the 320 x 568 point phone at scale 2: the open
// button (10, 10), the text area (100, 30), the run button after close
// (100 pixels) and clear (100 pixels) in the row below the text area (150
// pixels high), and the frame marked after the run.
constexpr const char* kReplay = "60 touch down 10 10\n"
                                "61 touch up 10 10\n"
                                "80 touch down 100 30\n"
                                "81 touch up 100 30\n"
                                "110 touch down 114 89\n"
                                "111 touch up 114 89\n"
                                "130 screenshot console-echo\n";
constexpr const char* kShot = "frame-00130-console-echo.png";

class ConsoleScene : public ::testing::Test
{
protected:
    struct Shared
    {
        TemporaryFolder place; // the bundle's copy and the file beside it
        TemporaryFolder home;
        ScopedEnvironmentVariable homeVariable{"ORVEX_HOME", home.Path().c_str()};
        // The replays' phone.
        ScopedEnvironmentVariable profileVariable{"ORVEX_DEVICE_PROFILE",
                                                  ORVEX_CONTENT_DIR "/replays/DeviceProfile.txt"};
        ShellGameRun run;
        int status = -1;
        bool typed = false;
        bool done = false;
        std::string consoleText;
    };

    static void SetUpTestSuite()
    {
        s_Shared = std::make_unique<Shared>();
        Shared& shared = *s_Shared;
        const std::filesystem::path built(ORVEX_BUILT_BUNDLE);
        const std::filesystem::path bundle = shared.place / "bundle";
        std::filesystem::create_directories(bundle);
        std::filesystem::copy(built / "Data", bundle / "Data", std::filesystem::copy_options::recursive);
        for (const char* file : {"Info.txt", "number_translations.json"})
            if (std::filesystem::exists(built / file))
                std::filesystem::copy(built / file, bundle / file);
        std::ofstream(shared.place.Path() + Game::kLocalConfigFile)
            << Game::DebugConsoleNames::kSwitchKey << " = true\n";
        std::ofstream(shared.place / "input.txt") << kReplay;
        shared.run.bundle = bundle.string();
        shared.run.input = shared.place / "input.txt";
        shared.run.screenshots = shared.place / "shots";
        shared.run.frames = kFrames;
        shared.run.actions[kTypeFrame] = []
        {
            if (foundation::TextInput* input = foundation::SystemKeyboard::GetFirstResponder())
                s_Shared->typed = input->TypeAtEnd("echo Hi");
        };
        shared.run.actions[kDoneFrame] = []
        {
            if (KeyboardDelegate* keyboard = KeyboardDelegate::Existing())
            {
                keyboard->TextInputDone();
                s_Shared->done = keyboard->IsDone();
            }
        };
        shared.run.actions[kReadFrame] = []
        { s_Shared->consoleText = brisol::StringToUTF8(Game::DebugConsole::get_consoleText().Get()); };
        shared.status = shared.run.Run();
    }
    static void TearDownTestSuite() { s_Shared.reset(); }

    static inline std::unique_ptr<Shared> s_Shared;
};

bool Lit(const uint8_t* pixel)
{
    return pixel[0] > 200 && pixel[1] > 200 && pixel[2] > 200;
}

TEST_F(ConsoleScene, EchoTypedOnTheKeyboardAndRunShowsItsWordInTheConsole)
{
    ASSERT_EQ(s_Shared->status, 0);
    EXPECT_TRUE(s_Shared->typed) << "the text area's tap opened the keyboard";
    EXPECT_TRUE(s_Shared->done);
    EXPECT_EQ(s_Shared->consoleText, std::string(Game::DebugText::kEchoCaption) + "hi");
}

TEST_F(ConsoleScene, TheMarkedFrameShowsTheEchoLitInTheTextAreaOverTheGame)
{
    const Picture picture = ReadPicture(s_Shared->place / (std::string("shots/") + kShot));
    ASSERT_EQ(picture.width, 640);
    ASSERT_EQ(picture.height, 1136);
    // The text's first line, at the text area's top left.
    int lit = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 200; ++x)
            lit += Lit(picture.Pixel(x, y)) ? 1 : 0;
    EXPECT_GT(lit, 40);
    // The rest of the text area holds no text.
    int litBelow = 0;
    for (int y = 60; y < 145; ++y)
        for (int x = 0; x < 636; ++x)
            litBelow += Lit(picture.Pixel(x, y)) ? 1 : 0;
    EXPECT_EQ(litBelow, 0);
    // Right of the menu and below the console, the game scene shows: the
    // sky, not the text area's face.
    const uint8_t* area = picture.Pixel(320, 100);
    const uint8_t* game = picture.Pixel(600, 1000);
    EXPECT_NE(std::abs(area[2] - game[2]) + std::abs(area[0] - game[0]), 0);
}
} // namespace
