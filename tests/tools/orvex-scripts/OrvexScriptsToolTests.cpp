/*
 * Runs the built orvex-scripts program as a child process and checks its exit status, output and
 * error text. The tests go through RunTool, which gives the run a file for its error text and
 * removes it afterwards. They cover the tree, list and emit commands, then the failures: status 1
 * for a request that cannot be met and status 2 for a wrong command line.
 */
#include "tests/support/ToolRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
using ::testing::HasSubstr;
using ::testing::StartsWith;

using Result = ToolRun;

// Runs the tool once and waits for its result. The errors file can go before returning because the
// tests read the error text from the result, and removing it lets the next run in this process
// reuse the same name.
Result RunTool(const std::vector<std::string>& arguments)
{
    // One file per test process: ctest runs this program's tests side by side.
    const std::string errorsPath =
        ::testing::TempDir() + "orvex-scripts-errors-" + std::to_string(getpid()) + ".txt";
    Result result = RunToolProgram(ORVEX_SCRIPTS_TOOL, arguments, errorsPath);
    std::remove(errorsPath.c_str());
    return result;
}

TEST(OrvexScriptsTool, TreePrintsTheTreeAClassPlanGenerates)
{
    const Result result = RunTool({"tree", "OrvexEngine.SerializedEvent"});
    ASSERT_EQ(result.status, 0) << result.errors;
    // The root line has no indent, and each level below it adds two spaces.
    EXPECT_THAT(result.output, StartsWith("Base (SerializedEvent) size -1 version 1 flags 0x8000\n"));
    EXPECT_THAT(result.output,
                HasSubstr("\n  m_StoredCalls (StoredCallGroup) size -1 version 1 flags 0x8800\n"
                          "    m_Calls (StoredCall) size -1 version 1 flags 0x8800\n"
                          "      Array (Array) size -1 version 1 flags 0x8800 array\n"));
    // Twelve spaces put this field six levels below the root, so the generated tree must go
    // through the array into the fields of its elements. The leading newline makes the match start
    // at the beginning of a line, so the indent is checked exactly.
    EXPECT_THAT(result.output,
                HasSubstr("\n            m_BoolArgument (UInt8) size 1 version 1 flags 0x4900\n"));
}

TEST(OrvexScriptsTool, ListAndEmitNameTheScriptClassesTheProgramCarries)
{
    // The program carries every script library the game registers; the demo's
    // components, the game's services, the system-font plugin, the pools and the
    // compressor stand for them.
    const Result list = RunTool({"list"});
    EXPECT_EQ(list.status, 0) << list.errors;
    // Each entry ends in a newline, so the order value must be exactly 0. Neither the sequence of
    // the lines nor further lines in the list are checked.
    for (const char* line : {"Bilm Game MessageLogger kind 0 order 0\n", "Bilm Game QuadMover kind 0 order 0\n",
                             "Bilm Game TintCycler kind 0 order 0\n", "Bilm Game GameService kind 0 order 0\n",
                             "Bilm Game ConfigOverrides kind 0 order 0\n", "Bilm Game ServiceRegistry kind 0 order 0\n",
                             "Bilm Game WebRequestQueue kind 0 order 0\n",
                             "BilmPlugins SysFont SysFontText kind 0 order 0\n",
                             "Bilm PoolManagement SpawnPool kind 0 order 0\n",
                             "Bilm PoolManagement PreRuntimePoolItem kind 0 order 0\n",
                             "Bilm - StringCompressor kind 0 order 0\n", "Bilm Game NoticeBanner kind 0 order 0\n"})
        EXPECT_THAT(list.output, HasSubstr(line));

    const std::string path = ::testing::TempDir() + "orvex-scripts-emitted.assets";
    // Clears what an earlier run may have left, so that the size check below measures the file
    // this run wrote.
    std::filesystem::remove(path);
    const Result emit = RunTool({"emit", path});
    ASSERT_EQ(emit.status, 0) << emit.errors;
    // A serialized file of the current version holding the MonoManager.
    EXPECT_GT(std::filesystem::file_size(path), 512u);

    // The folder does not exist, so the file cannot be created. The command line itself is well
    // formed, hence status 1 and not 2.
    const Result unwritable = RunTool({"emit", ::testing::TempDir() + "no/such/folder/out.assets"});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_THAT(unwritable.errors, HasSubstr("orvex-scripts: could not write"));
}

TEST(OrvexScriptsTool, UnknownClassesAndBadUsageFailWithAMessage)
{
    const Result unknown = RunTool({"tree", "Game.Nowhere"});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_THAT(unknown.errors, HasSubstr("orvex-scripts: no script class named 'Game.Nowhere'"));
    // A failed lookup must leave the output empty, so a caller that captures it never gets half a
    // tree.
    EXPECT_EQ(unknown.output, "");
    // The abstract base class fails in the same way as an unknown name.
    const Result abstract = RunTool({"tree", "OrvexEngine.SerializedEventBase"});
    EXPECT_EQ(abstract.status, 1);
    // The five calls cover no command, a missing argument for tree, an unknown command, an
    // argument too many for list and a missing path for emit.
    EXPECT_EQ(RunTool({}).status, 2);
    EXPECT_EQ(RunTool({"tree"}).status, 2);
    EXPECT_EQ(RunTool({"frobnicate"}).status, 2);
    EXPECT_EQ(RunTool({"list", "extra"}).status, 2);
    EXPECT_EQ(RunTool({"emit"}).status, 2);
}
} // namespace
