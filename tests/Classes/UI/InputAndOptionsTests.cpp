#include "Classes/UI/InputScript.h"
#include "Classes/UI/ShellCallbacksInstaller.h"
#include "Classes/UI/ShellMain.h"
#include "Classes/UI/ShellPlatform.h"
#include "platform/foundation/EngineHooks.h"
#include "platform/foundation/SystemLog.h"
#include "tests/support/engine/RecordingEngine.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>

namespace
{
TEST(InputScript, LinesBecomeEventsInFrameOrderAndBadLinesAreLeftOut)
{
    // Of the ten lines with text, one is a comment, four become events and five are problems: the
    // frame "x", the rotation 5, the nan, the frame 99999999999 and the unknown word "teleport".
    // The comment and the blank line count as neither.
    std::vector<std::string> problems;
    const std::vector<ScriptedInput> events = ParseInputScript("# replay\n"
                                                               "10 key down joystick button 0\n"
                                                               "3 tilt 0.5 -1 0\n"
                                                               "3 focus off\n"
                                                               "x focus on\n"
                                                               "4 rotate 5\n"
                                                               "5 url bilm://a b\n"
                                                               "6 tilt 1 nan 0\n"
                                                               "99999999999 terminate\n"
                                                               "7 teleport\n"
                                                               "\n",
                                                               &problems);
    ASSERT_EQ(events.size(), 4u);
    // Events are ordered by frame, and lines of the same frame keep their written order: tilt
    // comes before focus off, both at frame 3, and the key press written first moves to the end
    // with frame 10.
    EXPECT_EQ(events[0].kind, ScriptedInput::Kind::Tilt);
    EXPECT_EQ(events[0].values[1], -1);
    EXPECT_EQ(events[1].kind, ScriptedInput::Kind::FocusOff);
    // The address runs to the end of the line, so the blank inside it stays.
    EXPECT_EQ(events[2].text, "bilm://a b");
    EXPECT_EQ(events[3].text, "joystick button 0");
    EXPECT_EQ(events[3].frame, 10u);
    EXPECT_EQ(problems.size(), 5u);
}

// Screenshot lines are marks, not events: the script keeps them apart, and
// a label that could not be part of a file name fails its line.
TEST(InputScript, ScreenshotLinesMarkFramesAndBadLabelsOrFramesAreLeftOut)
{
    // Two limits are tried from both sides: a label may have 32 characters but not 33, and a frame
    // may be 1000000000 but not 1000000001. 4294967296 and 18446744073709551617 are 2^32 and 2^64
    // + 1; cut to 32 or 64 bits they would pass as frames 0 and 1. The literal with \x01 is split
    // before "b" because a hex escape would otherwise take the b as one more digit.
    const struct
    {
        const char* line;
        bool accepted;
    } cases[] = {
        {"3 screenshot", true},
        {"7 screenshot turn", true},
        {"7 screenshot Lap_2-b", true},
        {"7 screenshot 12345678901234567890123456789012", true},
        {"7 screenshot 123456789012345678901234567890123", false},
        {"7 screenshot ../up", false},
        {"7 screenshot a/b", false},
        {"7 screenshot two words", false},
        {"7 screenshot caf\xc3\xa9", false},
        {"x screenshot", false},
        {"-1 screenshot", false},
        {"99999999999 screenshot", false},
        {"1000000000 screenshot", true},
        {"1000000001 screenshot", false},
        {"4294967296 screenshot", false},
        {"18446744073709551617 screenshot", false},
        {"+3 screenshot", false},
        {"7 screenshot .", false},
        {"7 screenshot ..", false},
        {"7 screenshot a\\b", false},
        {"7 screenshot a\tb", false},
        {"7 screenshot a\x01" "b", false},
        {"7 screenshot a\x7f", false},
    };
    for (const auto& c : cases)
    {
        std::vector<std::string> problems;
        const std::vector<ScriptedInput> events = ParseInputScript(c.line, &problems);
        EXPECT_EQ(events.size(), c.accepted ? 1u : 0u) << c.line;
        EXPECT_EQ(problems.empty(), c.accepted) << c.line;
        // EXPECT_EQ does not stop the test, so the emptiness check keeps a failed case from
        // reading events[0] of an empty vector.
        if (c.accepted && !events.empty())
        {
            EXPECT_EQ(events[0].kind, ScriptedInput::Kind::Screenshot) << c.line;
        }
    }

    TemporaryFolder folder;
    const std::string path = folder / "input.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(path) << "7 screenshot turn\n2 key down space\n3 screenshot\n7 screenshot\n";
    InputScript script;
    ASSERT_TRUE(script.Load(path));
    EXPECT_FALSE(script.IsEmpty()) << "the key press stays an event";
    const ScreenshotMarks& marks = script.Screenshots();
    EXPECT_EQ(marks.FileNamesFor(3), std::vector<std::string>{"frame-00003.png"});
    // The plain name comes first although the labelled line stands first in the file. Both lines
    // count: one frame can be saved under several names.
    EXPECT_EQ(marks.FileNamesFor(7), (std::vector<std::string>{"frame-00007.png", "frame-00007-turn.png"}));
    // Frame 2 has an event but no mark. Once a script holds marks, frames without one get no file
    // name.
    EXPECT_TRUE(marks.FileNamesFor(2).empty());
}

// A stand-in line names the stand-in and its verb; what follows is handed
// over whole, blanks included, and the line reaches the stand-in's control.
TEST(InputScript, StandInLinesCarryNameVerbAndTheirWholeRestToTheControl)
{
    // The first two lines are complete. The third lacks a verb and the fourth lacks the name too,
    // which makes the two problems.
    std::vector<std::string> problems;
    const std::vector<ScriptedInput> events =
        ParseInputScript("4 standin sharing close cancel\n"
                         "5 standin gamecentre fill score 7  2.5 a b\n"
                         "6 standin offerwall\n"
                         "7 standin\n",
                         &problems);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, ScriptedInput::Kind::StandIn);
    EXPECT_EQ(events[0].text, "sharing");
    EXPECT_EQ(events[0].verb, "close");
    EXPECT_EQ(events[0].arguments, "cancel");
    // The two blanks between 7 and 2.5 survive, so the rest of the line is not split and joined
    // again.
    EXPECT_EQ(events[1].arguments, "score 7  2.5 a b");
    EXPECT_EQ(problems.size(), 2u);

    std::vector<std::string> taken;
    // The control's return value says whether it took the verb. This one notes what it is given
    // and takes "close" alone.
    foundation::RegisterStandInControl("sharing",
                                       [&](std::string_view verb, std::string_view arguments)
                                       {
                                           taken.push_back(std::string(verb) + "|" + std::string(arguments));
                                           return verb == "close";
                                       });
    testing::internal::CaptureStderr();
    ApplyScriptedInput(events[0]);
    // No control is registered here for "gamecentre", so this event ends as a message on standard
    // error that quotes the verb and the untouched arguments.
    ApplyScriptedInput(events[1]);
    const std::string reported = testing::internal::GetCapturedStderr();
    // The lambda holds a reference to the local vector, so it must be replaced before the test
    // returns; a later "sharing" event would otherwise write to a dead object.
    foundation::RegisterStandInControl("sharing", nullptr);
    EXPECT_EQ(taken, std::vector<std::string>{"close|cancel"});
    EXPECT_NE(reported.find("stand-in 'gamecentre' did not take 'fill score 7  2.5 a b'"), std::string::npos)
        << reported;
}

TEST(ScreenshotMarks, WithoutMarksEveryFrameIsNamedByItsNumber)
{
    // An empty set of marks means no selection, so frames are named by number alone. The number is
    // padded to at least five digits and never cut: 0 gives 00000, 123456 keeps its six digits.
    const ScreenshotMarks none;
    EXPECT_EQ(none.FileNamesFor(0), std::vector<std::string>{"frame-00000.png"});
    EXPECT_EQ(none.FileNamesFor(123456), std::vector<std::string>{"frame-123456.png"});
    ScreenshotMarks marks;
    marks.Add(4, "a");
    // The same label on the same frame is kept once, otherwise the list below would name one file
    // twice.
    marks.Add(4, "a");
    EXPECT_EQ(marks.FileNamesFor(4), std::vector<std::string>{"frame-00004-a.png"});
    EXPECT_TRUE(marks.FileNamesFor(5).empty());
    // A label that could leave the folder marks nothing, whoever passes it.
    for (const char* bad : {"../up", "a/b", "..", "/abs", "a\\b", "caf\xc3\xa9"})
    {
        // Add checks the label itself and reports a refusal, so callers that do not come through
        // the parser meet the same rule.
        EXPECT_FALSE(marks.Add(5, bad)) << bad;
        EXPECT_TRUE(marks.FileNamesFor(5).empty()) << bad;
    }
}

// Touch positions, accelerations, locations and headings are single precision
// where they arrive: a number no float holds is refused like an infinite one.
TEST(InputScript, ANumberBeyondSinglePrecisionIsRefusedLikeAnInfiniteOne)
{
    // The largest float is about 3.4028e38. So 3.4e38 passes in either sign, while 1e39 and
    // -3.5e38 are refused although a double holds them easily.
    const struct
    {
        const char* line;
        bool accepted;
    } cases[] = {
        {"1 touch down 1e39 5", false},
        {"1 touch move 5 -3.5e38", false},
        {"1 touch up inf 5", false},
        {"1 touch up 3.4e38 -3.4e38", true},
        {"1 tilt 1e300 0 0", false},
        {"1 tilt 0.5 -1 3.4e38", true},
        {"1 location 52.5 13.4 -1e39", false},
        {"1 heading 1e300", false},
        {"1 heading 359.5", true},
    };
    for (const auto& c : cases)
    {
        std::vector<std::string> problems;
        EXPECT_EQ(ParseInputScript(c.line, &problems).size(), c.accepted ? 1u : 0u) << c.line;
        EXPECT_EQ(problems.empty(), c.accepted) << c.line;
    }
}

TEST(InputScript, AnEndlessInputFileIsRefused)
{
    InputScript script;
    testing::internal::CaptureStderr();
    // /dev/zero never reaches an end and never yields a line break, so Load has to give up by
    // itself instead of reading until the end of the file.
    EXPECT_FALSE(script.Load("/dev/zero"));
    EXPECT_FALSE(script.Load("/no/such/input"));
    const std::string reported = testing::internal::GetCapturedStderr();
    // One line break per failed load: a refusal is reported in a single line, for the endless file
    // as for the absent one.
    EXPECT_EQ(std::count(reported.begin(), reported.end(), '\n'), 2) << reported;
    EXPECT_TRUE(script.IsEmpty());
}

TEST(InputScript, GarbledInputNeverBreaksTheParser)
{
    const std::string seed =
        "1 key down a\n2 tilt 0 0 -1\n3 focus off\n4 focus on\n5 url x\n6 rotate 3\n7 screenshot a-b\n";
    // The fixed seed makes the run repeatable: std::mt19937 yields the same sequence on every
    // platform, so a failing round can be reached again.
    std::mt19937 random(7);
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < 5000; ++round)
    {
        // Damage starts from the intact script in each round. With at most five bytes changed,
        // much of the text still parses and the errors lie deep inside otherwise good lines.
        std::string text = seed;
        for (int edit = 0; edit < 5; ++edit)
            text[random() % text.size()] = static_cast<char>(random());
        std::vector<std::string> problems;
        // Whatever survives the damage must still respect the frame limit of 1000000000.
        for (const ScriptedInput& event : ParseInputScript(text, &problems))
            EXPECT_LE(event.frame, 1000000000u);
    }
    // The wide bound catches parsing time that explodes on odd input without failing on a slow
    // machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

TEST(ShellOptions, OptionsAreReadAndMistakesRefused)
{
    // Values may follow an option as the next argument or after "=", but a plain switch such as
    // --stepped takes none. --frames wants a whole number above zero, so 0, -3 and 12x fail, and
    // an option whose value is absent fails as well.
    const struct
    {
        std::vector<const char*> arguments;
        bool valid;
    } cases[] = {
        {{"--headless", "--frames", "120", "--stepped"}, true},
        {{"--bundle=/b", "--screenshots", "/s", "--input", "/i", "-batchmode"}, true},
        {{"-stackTraceLogType", "Full"}, true},
        {{"--frames", "0"}, false},
        {{"--frames", "-3"}, false},
        {{"--frames", "12x"}, false},
        {{"--input"}, false},
        {{"--audio-capture", "/m.wav", "--headless"}, true},
        {{"--audio-capture"}, false},
        {{"--stepped=1"}, false},
        {{"--unknown"}, false},
    };
    for (const auto& c : cases)
    {
        // The parser expects the program's name in front, as main receives it.
        std::vector<const char*> argv{"bilm"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        ShellOptions options;
        std::string error;
        EXPECT_EQ(ParseShellOptions(static_cast<int>(argv.size()), argv.data(), options, &error), c.valid)
            << c.arguments.front();
        // The error text and the result must agree: a refusal always explains itself and a success
        // leaves the text empty.
        EXPECT_EQ(error.empty(), c.valid);
    }
    const char* argv[] = {"bilm", "--bundle=/b", "--frames", "120", "--screenshots", "/s", "--headless"};
    ShellOptions options;
    std::string error;
    ASSERT_TRUE(ParseShellOptions(7, argv, options, &error));
    EXPECT_EQ(options.bundle, "/b");
    EXPECT_EQ(options.frames, 120);
    EXPECT_EQ(options.screenshots, "/s");
    EXPECT_TRUE(options.headless);
    EXPECT_FALSE(options.stepped);
    EXPECT_TRUE(options.audioCapture.empty());
    const char* capture[] = {"bilm", "--audio-capture=/tmp/mix.wav"};
    ASSERT_TRUE(ParseShellOptions(2, capture, options, &error));
    EXPECT_EQ(options.audioCapture, "/tmp/mix.wav");
}
} // namespace

namespace
{
void PreviousHandler()
{
    // Status 3 differs from the failure status and from an abort, so seeing it proves that this
    // handler ran. _Exit ends the process at once, as a terminate handler must not return.
    std::_Exit(3);
}

TEST(ShellPlatform, CrashHandlersChainToTheHandlerInstalledBefore)
{
    // The terminate handler belongs to the whole process, so it is saved here and put back at the
    // end for the tests that follow.
    const std::terminate_handler original = std::get_terminate();
    std::set_terminate(PreviousHandler);
    InstallCrashHandlers();
    InstallCrashHandlers(); // installing again keeps the first previous handler
    EXPECT_EQ(std::get_terminate(), ShellUncaughtExceptionHandler);
    // The statement runs in a child process because the handler does not come back. It is called
    // inside a catch block so that there is a current exception to describe, and then has to pass
    // on to PreviousHandler, which exits with 3.
    EXPECT_EXIT(
        {
            try
            {
                throw std::runtime_error("boom");
            }
            catch (...)
            {
                ShellUncaughtExceptionHandler();
            }
        },
        testing::ExitedWithCode(3), "");
    // Only the end of the text is compared; what stands before the colon is left open.
    EXPECT_NE(DescribeUncaughtException(std::make_exception_ptr(std::runtime_error("boom"))).find(": boom"),
              std::string::npos);
    // A thrown int carries no message, so a fixed text takes its place.
    EXPECT_EQ(DescribeUncaughtException(std::make_exception_ptr(7)), "Uncaught exception: unknown");
    std::set_terminate(original);
}

TEST(ShellPlatform, TheShellsFeatureStepTurnsTheStylusSwitchOff)
{
    recording_engine::Reset();
    RegisterShellFeatures();
    EXPECT_EQ(recording_engine::CallsStartingWith("SetStylusTouchSwitch"),
              std::vector<std::string>{"SetStylusTouchSwitch 0"});
}

TEST(ShellPlatform, TheEnginesCrashCallLogsItsLineAndEndsWithAFailureStatus)
{
    InstallShellCallbacks();
    ASSERT_EQ(recording_engine::GetShellCallbacks().shellCrash, &ShellCrash);
    // The child's system log is shown on standard error, where the death
    // test reads.
    EXPECT_EXIT(
        {
            foundation::SetSystemLogSink([](const std::string& line) {
                // The sink is set inside the child, so the parent's stays as it was. The prefix
                // tells this copy from the bare one, and the pattern below wants the bare line
                // first and the prefixed one right after it.
                std::fprintf(stderr, "system log: %s\n", line.c_str());
            });
            recording_engine::GetShellCallbacks().shellCrash();
        },
        testing::ExitedWithCode(EXIT_FAILURE),
        std::string(kShellCrashLine) + "\nsystem log: " + kShellCrashLine);
}
} // namespace
