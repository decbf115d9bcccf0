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

struct Result
{
    int status;
    std::string output;
    std::string errors;
};

// Runs the tool with the arguments (each quoted for the shell), collecting
// its standard output and its standard error.
Result RunTool(const std::vector<std::string>& arguments)
{
    // One file per test process: ctest runs this program's tests side by side.
    const std::string errorsPath =
        ::testing::TempDir() + "orvex-scripts-errors-" + std::to_string(getpid()) + ".txt";
    std::string command = std::string("'") + ORVEX_SCRIPTS_TOOL + "'";
    for (const std::string& argument : arguments)
        command += " '" + argument + "'";
    command += " 2>'" + errorsPath + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return {-1, "", ""};
    std::string output;
    char buffer[65536];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        output.append(buffer, got);
    const int status = pclose(pipe);
    std::string errors;
    if (FILE* file = std::fopen(errorsPath.c_str(), "r"))
    {
        while ((got = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
            errors.append(buffer, got);
        std::fclose(file);
    }
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output, errors};
}

TEST(OrvexScriptsTool, TreePrintsTheTreeAClassPlanGenerates)
{
    const Result result = RunTool({"tree", "OrvexEngine.SerializedEvent"});
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_THAT(result.output, StartsWith("Base (SerializedEvent) size -1 version 1 flags 0x8000\n"));
    EXPECT_THAT(result.output,
                HasSubstr("\n  m_StoredCalls (StoredCallGroup) size -1 version 1 flags 0x8800\n"
                          "    m_Calls (StoredCall) size -1 version 1 flags 0x8800\n"
                          "      Array (Array) size -1 version 1 flags 0x8800 array\n"));
    EXPECT_THAT(result.output,
                HasSubstr("\n            m_BoolArgument (UInt8) size 1 version 1 flags 0x4900\n"));
}

TEST(OrvexScriptsTool, ListAndEmitNameTheScriptClassesTheProgramCarries)
{
    // The engine's assembly alone has no script classes of its own yet.
    const Result list = RunTool({"list"});
    EXPECT_EQ(list.status, 0) << list.errors;
    EXPECT_EQ(list.output, "");

    const std::string path = ::testing::TempDir() + "orvex-scripts-emitted.assets";
    std::filesystem::remove(path);
    const Result emit = RunTool({"emit", path});
    ASSERT_EQ(emit.status, 0) << emit.errors;
    // A serialized file of the current version holding the MonoManager.
    EXPECT_GT(std::filesystem::file_size(path), 512u);

    const Result unwritable = RunTool({"emit", ::testing::TempDir() + "no/such/folder/out.assets"});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_THAT(unwritable.errors, HasSubstr("orvex-scripts: could not write"));
}

TEST(OrvexScriptsTool, UnknownClassesAndBadUsageFailWithAMessage)
{
    const Result unknown = RunTool({"tree", "Game.Nowhere"});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_THAT(unknown.errors, HasSubstr("orvex-scripts: no script class named 'Game.Nowhere'"));
    EXPECT_EQ(unknown.output, "");
    const Result abstract = RunTool({"tree", "OrvexEngine.SerializedEventBase"});
    EXPECT_EQ(abstract.status, 1);
    EXPECT_EQ(RunTool({}).status, 2);
    EXPECT_EQ(RunTool({"tree"}).status, 2);
    EXPECT_EQ(RunTool({"frobnicate"}).status, 2);
    EXPECT_EQ(RunTool({"list", "extra"}).status, 2);
    EXPECT_EQ(RunTool({"emit"}).status, 2);
}
} // namespace
