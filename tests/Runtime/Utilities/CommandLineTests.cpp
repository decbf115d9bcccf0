/*
 * Drives the command line parser with made-up argument vectors and checks the global state it
 * leaves: the flags, the stack trace setting and the values found for a named option. The tests
 * share a fixture whose Parse keeps the strings alive while the queries run, and whose TearDown
 * parses an empty line, because the parsed state outlasts a single test. Two suites run one test
 * body over a table of cases.
 */
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Utilities/CommandLine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// Owns an argument vector for as long as the command line refers to it.
class CommandLineTest : public ::testing::Test
{
protected:
    // Takes the strings over before collecting pointers to them, because a c_str() pointer is
    // valid only while its string stays unchanged and in place. Pointers from an earlier call are
    // dropped first, so a test may parse repeatedly.
    void Parse(std::vector<std::string> arguments)
    {
        m_Storage = std::move(arguments);
        m_Arguments.clear();
        for (const std::string& argument : m_Storage)
            m_Arguments.push_back(argument.c_str());
        ParseCommandLine(int(m_Arguments.size()), m_Arguments.data());
    }

    void TearDown() override
    {
        // Members are destroyed only after TearDown, so the old arguments are replaced while their
        // strings still exist. The stack trace type is then set back, since a case may have left
        // it at None or Full and others expect ScriptOnly.
        ParseCommandLine(0, nullptr);
        SetStackTraceLogType(kStackTraceLogScriptOnly);
    }

private:
    std::vector<std::string> m_Storage;
    std::vector<const char*> m_Arguments;
};
} // namespace

TEST_F(CommandLineTest, OnlyTheProgramPathLeavesEveryFlagOff)
{
    Parse({"/opt/bilm/bilm"});
    EXPECT_FALSE(IsBatchmode());
    EXPECT_FALSE(IsAutomated());
    EXPECT_FALSE(IsRunNativeTests());
    EXPECT_TRUE(IsInteractive());
    EXPECT_EQ(GetStackTraceLogType(), kStackTraceLogScriptOnly);
}

struct FlagCase
{
    const char* argument;
    bool batchmode;
    bool automated;
    bool runNativeTests;
};

class CommandLineFlagTest : public CommandLineTest, public ::testing::WithParamInterface<FlagCase>
{
};

TEST_P(CommandLineFlagTest, SetsFlagsFromOptionsMatchedWithoutCase)
{
    const FlagCase& c = GetParam();
    Parse({"bilm", c.argument});
    EXPECT_EQ(IsBatchmode(), c.batchmode);
    EXPECT_EQ(IsAutomated(), c.automated);
    EXPECT_EQ(IsRunNativeTests(), c.runNativeTests);
    // The native test flag plays no part here: with -runnativetests alone, IsInteractive() stays
    // true.
    EXPECT_EQ(IsInteractive(), !c.batchmode && !c.automated);
}

// An option needs one leading dash and its whole name, in any letter case. With --batchmode a dash
// is left over in front of the name, and -batchmode2 is a different name.
INSTANTIATE_TEST_SUITE_P(Cases, CommandLineFlagTest,
                         ::testing::Values(FlagCase{"-batchmode", true, false, false},
                                           FlagCase{"-batchMode", true, false, false},
                                           FlagCase{"-BATCHMODE", true, false, false},
                                           FlagCase{"batchmode", false, false, false},
                                           FlagCase{"--batchmode", false, false, false},
                                           FlagCase{"-batchmode2", false, false, false},
                                           FlagCase{"-automated", false, true, false},
                                           FlagCase{"-runnativetests", false, false, true}));

TEST_F(CommandLineTest, ParsingAgainReplacesTheFlags)
{
    Parse({"bilm", "-batchmode"});
    Parse({"bilm"});
    EXPECT_FALSE(IsBatchmode());
    EXPECT_TRUE(IsInteractive());
}

struct StackTraceCase
{
    std::vector<std::string> arguments;
    int32_t expected;
};

class CommandLineStackTraceTest : public CommandLineTest, public ::testing::WithParamInterface<StackTraceCase>
{
};

TEST_P(CommandLineStackTraceTest, TakesOnlyTheExactValueNames)
{
    Parse(GetParam().arguments);
    EXPECT_EQ(GetStackTraceLogType(), GetParam().expected);
}

// The option's name ignores case but its value does not, so full and NONE leave ScriptOnly in
// place. In the seventh case -batchmode ends the option's values before None is reached. In the
// last, the None ahead of the option is ignored and the first value, Full, wins over the second.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineStackTraceTest,
    ::testing::Values(
        StackTraceCase{{"bilm", "-stackTraceLogType", "None"}, kStackTraceLogNone},
        StackTraceCase{{"bilm", "-stacktracelogtype", "Full"}, kStackTraceLogFull},
        StackTraceCase{{"bilm", "-stackTraceLogType", "ScriptOnly"}, kStackTraceLogScriptOnly},
        StackTraceCase{{"bilm", "-stackTraceLogType", "full"}, kStackTraceLogScriptOnly},
        StackTraceCase{{"bilm", "-stackTraceLogType", "NONE"}, kStackTraceLogScriptOnly},
        StackTraceCase{{"bilm", "-stackTraceLogType"}, kStackTraceLogScriptOnly},
        StackTraceCase{{"bilm", "-stackTraceLogType", "-batchmode", "None"}, kStackTraceLogScriptOnly},
        StackTraceCase{{"bilm", "None", "-stackTraceLogType", "Full", "None"}, kStackTraceLogFull}));

TEST_F(CommandLineTest, ValuesRunFromTheFirstOccurrenceToTheNextOption)
{
    // The list for the first option stops at -no-extensions, and the 9 after its second occurrence
    // is not added, although that name matches too. Only a leading dash starts an option, so the
    // one inside no-extensions has no effect.
    Parse({"bilm", "-fmoddebuglevel", "3", "4", "-no-extensions", "5", "-FMODDEBUGLEVEL", "9"});
    EXPECT_THAT(GetValuesForArgument("fmoddebuglevel"), ElementsAre("3", "4"));
    EXPECT_EQ(GetFirstValueForArgument("fmoddebuglevel"), "3");
    EXPECT_THAT(GetValuesForArgument("no-extensions"), ElementsAre("5"));
    EXPECT_TRUE(HasArgument("NO-EXTENSIONS"));
    EXPECT_FALSE(HasArgument("force-clamped"));
}

TEST_F(CommandLineTest, OptionWithoutValues)
{
    Parse({"bilm", "-force-clamped", "-fmodprofiler"});
    EXPECT_THAT(GetValuesForArgument("force-clamped"), IsEmpty()) << "followed directly by another option";
    EXPECT_THAT(GetValuesForArgument("fmodprofiler"), IsEmpty()) << "last argument";
    // An option without values and an absent one both give an empty list and an empty string, so
    // these two functions cannot tell them apart.
    EXPECT_EQ(GetFirstValueForArgument("fmodprofiler"), "");
    EXPECT_THAT(GetValuesForArgument("absent"), IsEmpty());
    EXPECT_EQ(GetFirstValueForArgument("absent"), "");
}

TEST_F(CommandLineTest, TheProgramPathIsSearchedLikeAnyArgument)
{
    // The option stands at index 0, where the program path normally is, and is still found along
    // with its value.
    Parse({"-automated", "value"});
    EXPECT_TRUE(IsAutomated());
    EXPECT_THAT(GetValuesForArgument("automated"), ElementsAre("value"));
}
