/*
 * Runs the bilm program as a child process and judges it from outside, by its exit status, its
 * output lines and the screenshots it writes. RunShell starts the child and gathers a Result, and
 * Trace reduces the lines to those whose order is fixed, moving the frame times to a list of their
 * own. The windowed test builds its own command, since it needs only the status and the files.
 * Each test has its own temporary home, so no run sees another's files.
 */
#include "Runtime/PlatformEntry/MotionBridge.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace
{
struct Result
{
    // A raw wait status, to be read with WIFEXITED before WEXITSTATUS. It stays -1 when the child
    // could not be started, which WIFEXITED rejects.
    int status = -1;
    std::vector<std::string> lines;
};

// Runs bilm against the recording engine with standard output a pipe, or a
// file when `outputFile` is given.
Result RunShell(const std::string& arguments, const std::string& home, const std::string& outputFile = "")
{
    // The home is quoted here, but the arguments go to the command shell as they are, so callers
    // must quote any path in them. Error output is discarded and never reaches the result.
    const std::string command =
        "ORVEX_HOME='" + home + "' " + BILM_RECORDING + " " + arguments + " 2>/dev/null";
    Result result;
    std::string output;
    if (outputFile.empty())
    {
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr)
            return result;
        char buffer[4096];
        size_t count;
        // The pipe is read to its end before pclose waits for the child. The other way round, a
        // child with much output would block on a full pipe and never exit.
        while ((count = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
            output.append(buffer, count);
        result.status = pclose(pipe);
    }
    else
    {
        // std::system returns a status of the same form as pclose and comes back only when the
        // child has ended, so the file is complete when read.
        result.status = std::system((command + " > '" + outputFile + "'").c_str());
        std::ifstream file(outputFile);
        output.assign(std::istreambuf_iterator<char>(file), {});
    }
    std::istringstream stream(output);
    for (std::string line; std::getline(stream, line);)
        result.lines.push_back(line);
    return result;
}

bool IsInputReport(const std::string& line)
{
    // Names are matched as beginnings, so arguments do not matter and a longer name that starts
    // with one of these is left out too.
    for (const char* name : {"SetGyro", "SetDeviceMotion", "SetUserAcceleration", "SetGravity", "SetAttitude",
                             "SetJoystickButtonState", "SetJoystick", "SetViewTouchProcessing"})
    {
        if (line.rfind(std::string("engine: ") + name, 0) == 0)
            return true;
    }
    return false;
}

// The trace and calls, frame times dropped, input reports left out.
std::vector<std::string> Trace(const Result& result, std::vector<double>* frameTimes)
{
    std::vector<std::string> trace;
    for (const std::string& line : result.lines)
    {
        if (line.empty() || IsInputReport(line))
            continue;
        // The prefix with its closing space is 20 characters long, so the time starts at index 20.
        // The line stays in the trace without it, because the times are checked separately and
        // within a tolerance.
        if (line.rfind("engine: PlayerFrame ", 0) == 0)
        {
            frameTimes->push_back(std::stod(line.substr(20)));
            trace.push_back("engine: PlayerFrame");
            continue;
        }
        trace.push_back(line);
    }
    return trace;
}

// Checks the whole trace line by line, then the pace of the frames, then the files. The 7 given to
// InitPlayerCommandLine is the program name and six arguments.
TEST(ShellExecutable, SteppedHeadlessRunTracesTheStartFramesAndTerminationInOrder)
{
    TemporaryFolder home;
    const std::string shots = home / "shots";
    const Result result =
        RunShell("--headless --frames 120 --stepped --screenshots '" + shots + "'", home.Path());
    ASSERT_TRUE(WIFEXITED(result.status));
    EXPECT_EQ(WEXITSTATUS(result.status), 0);

    std::vector<double> frameTimes;
    const std::vector<std::string> trace = Trace(result, &frameTimes);
    std::vector<std::string> expected = {
        "engine: SetLogCallback 1",
        "engine: InitPlayerCommandLine 7",
        // The shell's feature step, before the application starts.
        "engine: SetStylusTouchSwitch 0",
        "-> applicationDidFinishLaunching()",
        "engine: InitApplicationNoGraphics",
        "engine: GetPreferredRenderingAPIs 4,3,2",
        // The content view reports its size when made and at its first layout.
        "engine: NotifySurfaceSizeChanged 750 1334 0",
        "engine: NotifySurfaceSizeChanged 750 1334 1",
        "-> applicationDidBecomeActive()",
        "engine: InitApplicationGraphics {",
        "engine: NotifyGfxInited",
        "engine: InitApplicationGraphics }",
        "engine: UpdateDisplayList 1",
        "engine: LoadApplicationFirstScene",
        "engine: NotifySurfaceSizeChanged 750 1334 1",
        "engine: PlayerFrame",
        "engine: PlayerFrame",
        "engine: GetTargetFrameRate",
        "engine: SetPlayerFocus 1",
    };
    // These follow the two frames drawn during the start, which makes 122 frame times in all.
    expected.insert(expected.end(), 120, "engine: PlayerFrame");
    expected.push_back("-> applicationWillTerminate()");
    expected.push_back("engine: CleanupApplication");
    EXPECT_EQ(trace, expected);

    // Target 30: 120 callbacks over 240 refreshes after the first presented frame.
    ASSERT_EQ(frameTimes.size(), 122u);
    // From the second time to the last there are 120 steps of 2/60 s, which is 4 s.
    EXPECT_NEAR(frameTimes.back() - frameTimes[1], 4.0, 1e-3);
    // Starts at 3, so the step out of the start-up frames enters only the total above.
    for (size_t i = 3; i < frameTimes.size(); ++i)
        EXPECT_NEAR(frameTimes[i] - frameTimes[i - 1], 2.0 / 60.0, 1e-3);

    // The unpresented first frame is not written; every presented one is.
    size_t screenshots = 0;
    for (const auto& entry : std::filesystem::directory_iterator(shots))
        screenshots += entry.path().extension() == ".png" ? 1 : 0;
    // 122 frames less the unpresented first one. With 00120 as the last name, the numbers fit a
    // count that begins at 00000.
    EXPECT_EQ(screenshots, 121u);
    EXPECT_TRUE(std::filesystem::exists(shots + "/frame-00120.png"));
    EXPECT_FALSE(std::filesystem::exists(shots + "/frame-00121.png"));
}

// Once the input file marks frames, the screenshot folder gets those alone instead of every
// presented frame. The optional label is added to the file name after the number.
TEST(ShellExecutable, MarkedFramesAloneAreWrittenUnderTheirLabels)
{
    TemporaryFolder home;
    const std::string shots = home / "shots";
    std::ofstream(home / "input.txt") << "3 screenshot\n7 screenshot turn\n";
    const Result result = RunShell("--headless --stepped --frames 10 --input '" + (home / "input.txt") +
                                       "' --screenshots '" + shots + "'",
                                   home.Path());
    ASSERT_TRUE(WIFEXITED(result.status));
    EXPECT_EQ(WEXITSTATUS(result.status), 0);
    // A set, because a directory is listed in no fixed order.
    std::set<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(shots))
        written.insert(entry.path().filename().string());
    EXPECT_EQ(written, (std::set<std::string>{"frame-00003.png", "frame-00007-turn.png"}));
}

TEST(ShellExecutable, HelpDescribesTheMarkedScreenshots)
{
    TemporaryFolder home;
    // With error output discarded, text found here proves that the help goes to standard output.
    const Result result = RunShell("--help", home.Path());
    ASSERT_TRUE(WIFEXITED(result.status));
    EXPECT_EQ(WEXITSTATUS(result.status), 0);
    std::string text;
    for (const std::string& line : result.lines)
        text += line + "\n";
    EXPECT_NE(text.find("'FRAME screenshot [LABEL]'"), std::string::npos) << text;
    EXPECT_NE(text.find("frame-NNNNN-LABEL.png"), std::string::npos) << text;
}

TEST(ShellExecutable, AWindowedRunPresentsIntoAnX11Window)
{
    // The virtual X server is an optional tool, so a machine without it skips the test instead of
    // failing.
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    TemporaryFolder home;
    const std::string shots = home / "shots";
    const std::string command = "ORVEX_HOME='" + home.Path() + "' xvfb-run -a " + BILM_RECORDING +
                                " --frames 3 --stepped --screenshots '" + shots + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The numbering is that of a headless run: with 3 frames asked for, the last file is 00003.
    EXPECT_TRUE(std::filesystem::exists(shots + "/frame-00003.png"));
    EXPECT_FALSE(std::filesystem::exists(shots + "/frame-00004.png"));
}

TEST(ShellExecutable, OutputToAFileInstallsNoLogCallback)
{
    TemporaryFolder home;
    const Result result = RunShell("--headless --frames 2 --stepped", home.Path(), home / "out.txt");
    ASSERT_TRUE(WIFEXITED(result.status));
    EXPECT_EQ(WEXITSTATUS(result.status), 0);
    std::vector<double> frameTimes;
    const std::vector<std::string> trace = Trace(result, &frameTimes);
    ASSERT_FALSE(trace.empty());
    // With a pipe the first line is SetLogCallback. Here the command line comes first, so no
    // callback was installed. The 5 is the program name and four arguments.
    EXPECT_EQ(trace.front(), "engine: InitPlayerCommandLine 5");
}

TEST(ShellExecutable, BadOptionsAreRefusedBeforeAnythingStarts)
{
    TemporaryFolder home;
    // In turn: a count of zero, one that is no number, a missing value, an unknown option, and a
    // value given to an option that takes none.
    for (const char* arguments : {"--frames 0", "--frames x", "--frames", "--bogus", "--headless=yes"})
    {
        const Result result = RunShell(arguments, home.Path());
        ASSERT_TRUE(WIFEXITED(result.status)) << arguments;
        EXPECT_EQ(WEXITSTATUS(result.status), 2) << arguments;
        // No output line means that not even the first engine call was made.
        EXPECT_TRUE(result.lines.empty()) << arguments;
    }
}

TEST(ShellExecutable, ReplayedInputReachesTheEngineAndCanEndTheRun)
{
    TemporaryFolder home;
    // No frame count is given, so the terminate line ends this run. The status of 0 shows that a
    // line the reader does not know is no reason to fail.
    std::ofstream(home / "input.txt") << "# a short replay\n"
                                         "2 key down space\n"
                                         "3 focus off\n"
                                         "5 focus on\n"
                                         "6 tilt 1 0 0\n"
                                         "bad line\n"
                                         "8 terminate\n";
    const Result result =
        RunShell("--headless --stepped --input '" + (home / "input.txt") + "'", home.Path());
    ASSERT_TRUE(WIFEXITED(result.status));
    EXPECT_EQ(WEXITSTATUS(result.status), 0);
    std::vector<double> frameTimes;
    const std::vector<std::string> trace = Trace(result, &frameTimes);
    // A line that is absent gives the trace's size, so a position below the size means that the
    // line is there.
    auto position = [&](const std::string& line)
    { return std::find(trace.begin(), trace.end(), line) - trace.begin(); };
    EXPECT_LT(position("-> applicationWillResignActive()"), position("-> applicationWillTerminate()"));
    EXPECT_LT(position("-> applicationWillResignActive()"),
              position("engine: AddAccelerationEvent 1 0 0"));
    EXPECT_LT(position("-> applicationWillTerminate()"), position("engine: CleanupApplication"));
    EXPECT_LT(position("engine: CleanupApplication"), static_cast<long>(trace.size()));
    // The key line queues the GUI's key record.
    const std::string space = std::to_string(GetKeyCodeFromName("space"));
    // The key code is looked up by name, so the test holds no number of its own.
    EXPECT_LT(position("engine: PushKeyEvent " + space + " 1 0"), static_cast<long>(trace.size()));
}
} // namespace
