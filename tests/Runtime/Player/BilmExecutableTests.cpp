/*
 * Starts the real player executable as a child process and judges it by its exit status and
 * printed text. A test writes a bundle into a temporary folder, RunBilm builds a shell command
 * around it and collects the output, and the checks then look for expected messages and for
 * sanitizer reports. Only writing the bundle needs the file system in the test process.
 */
#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "tests/Runtime/Player/MinimalBundle.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace
{
struct BilmRun
{
    // Stays -1 when the pipe can't be opened, and is -1 again when the child is ended by a signal,
    // so neither case passes for a real exit status.
    int exitStatus = -1;
    std::string output;
};

// The player executable, headless and on virtual time, over the bundle;
// standard error joins the output. `environment` goes before the command
// (an `env` invocation, say).
BilmRun RunBilm(const std::string& bundle, int frames, const std::string& home, const std::string& environment = "")
{
    // The ORVEX_HOME assignment follows `environment`, so it works both as a plain shell prefix
    // and as an argument of `env`. Paths stand in single quotes: spaces are fine, a single quote
    // in a path isn't.
    const std::string command = environment + " ORVEX_HOME='" + home + "' " + BILM_EXECUTABLE +
                                " --headless --stepped --bundle '" + bundle + "' --frames " + std::to_string(frames) +
                                " 2>&1";
    BilmRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[4096];
    size_t count;
    // Reads to the end of the stream before pclose, so a child with much to print doesn't stall on
    // a full pipe.
    while ((count = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        run.output.append(buffer, count);
    const int status = pclose(pipe);
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class BilmExecutable : public ::testing::Test
{
protected:
    // Writing a bundle runs the engine in this process for a moment.
    void SetUp() override
    {
        // Remembers whether the file system was missing, so TearDown doesn't destroy one that
        // belongs to somebody else.
        ownsFileSystem = GetFileSystem() == nullptr;
        if (ownsFileSystem)
            CreateFileSystem();
    }
    void TearDown() override
    {
        if (ownsFileSystem)
            DestroyFileSystem();
    }

    bool ownsFileSystem = false;
    TemporaryFolder home;
};

TEST_F(BilmExecutable, StartsRunsAndQuitsCleanlyOnAMinimalBundleAndEndsWithStatusOneOnABrokenOne)
{
    MinimalBundle buildSettingsOfAnotherClass;
    // Binds by reference, so the entry in the bundle itself changes: the build settings slot now
    // names an object of class TagManager.
    for (auto& [slot, classID] : buildSettingsOfAnotherClass.managers)
    {
        if (slot == kBuildSettings)
            classID = ClassID::TagManager;
    }
    const MinimalBundle working;
    const struct
    {
        const char* what;
        const MinimalBundle* bundle; // null: no global managers
        int exitStatus;
        // Searched for as a part of the output, so other lines around it do no harm.
        const char* printed;
    } cases[] = {
        {"no global managers", nullptr, 1, "No GlobalGameManagers file was found, quitting player!\n"},
        {"local id 11 is no BuildSettings", &buildSettingsOfAnotherClass, 1,
         "PlayerInitEngineNoGraphics settings: Failed to load BuildSettings (internal index #10).\r\nMost likely "
         "data file is corrupted, or built with mismatching\r\neditor and platform support versions.\n"},
        {"a minimal bundle", &working, 0, "Initialize engine version: 5.3.5d1 (960ebf59018a)\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so no data file is left from the case before; `home` is
        // shared by them all.
        TemporaryFolder bundle;
        std::filesystem::create_directories(bundle / "Data");
        if (c.bundle != nullptr)
        {
            ASSERT_TRUE(c.bundle->WriteTo(bundle / "Data"));
        }
        const BilmRun run = RunBilm(bundle.Path(), 300, home.Path());
        EXPECT_EQ(run.exitStatus, c.exitStatus) << run.output;
        EXPECT_NE(run.output.find(c.printed), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("ERROR: AddressSanitizer"), std::string::npos) << run.output;
    }
}

// Run as a user types it, without the leak checker's options the test
// presets set: a sanitized build's bilm carries what it needs.
TEST_F(BilmExecutable, RunsCleanWithoutTheSanitizerEnvironmentOfTheTests)
{
    TemporaryFolder bundle;
    std::filesystem::create_directories(bundle / "Data");
    ASSERT_TRUE(MinimalBundle().WriteTo(bundle / "Data"));
    const BilmRun run = RunBilm(bundle.Path(), 300, home.Path(), "env -u LSAN_OPTIONS -u ASAN_OPTIONS");
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    // Matches any sanitizer's report, the leak checker's included, where the test above looks for
    // AddressSanitizer errors alone.
    EXPECT_EQ(run.output.find("Sanitizer"), std::string::npos) << run.output;
}
} // namespace
