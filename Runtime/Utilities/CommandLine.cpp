/*
 * Keeps a pointer to the process arguments and scans them afresh for each lookup, while three
 * flags are worked out once in ParseCommandLine. Until that call the argument count is 0, so
 * lookups find nothing and IsInteractive returns true.
 */
#include "Runtime/Utilities/CommandLine.h"

#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Utilities/WordUtility.h"

namespace
{
int s_ArgumentCount = 0;
const char* const* s_Arguments = nullptr;

bool s_Batchmode = false;
bool s_Automated = false;
bool s_RunNativeTests = false;

bool IsOption(const char* argument, const std::string& name)
{
    return argument != nullptr && argument[0] == '-' && StrICmp(argument + 1, name.c_str()) == 0;
}

void ApplyStackTraceLogType()
{
    const std::string value = GetFirstValueForArgument("stackTraceLogType");
    // The value is compared case-sensitively, unlike the option name; "none", or no value at all,
    // leaves the current setting alone.
    if (value == "None")
        SetStackTraceLogType(kStackTraceLogNone);
    else if (value == "ScriptOnly")
        SetStackTraceLogType(kStackTraceLogScriptOnly);
    else if (value == "Full")
        SetStackTraceLogType(kStackTraceLogFull);
}
} // namespace

void ParseCommandLine(int argc, const char* const* argv)
{
    // A null argv forces the count to 0, so no loop dereferences it. Both statics must be set
    // before the HasArgument calls below, which read them.
    s_ArgumentCount = argv != nullptr ? argc : 0;
    s_Arguments = argv;

    s_Batchmode = HasArgument("batchmode");
    s_Automated = HasArgument("automated");
    s_RunNativeTests = HasArgument("runNativeTests");
    ApplyStackTraceLogType();
}

bool HasArgument(const std::string& name)
{
    for (int i = 0; i < s_ArgumentCount; ++i)
    {
        if (IsOption(s_Arguments[i], name))
            return true;
    }
    return false;
}

std::vector<std::string> GetValuesForArgument(const std::string& name)
{
    std::vector<std::string> values;
    int i = 0;
    while (i < s_ArgumentCount && !IsOption(s_Arguments[i], name))
        ++i;
    // The first ++i steps past the option itself. If the option was not found, i is already at the
    // count and the loop ends at once.
    for (++i; i < s_ArgumentCount; ++i)
    {
        const char* argument = s_Arguments[i];
        // A negative number such as "-5" also ends the list.
        if (argument == nullptr || argument[0] == '-')
            break;
        values.emplace_back(argument);
    }
    return values;
}

std::string GetFirstValueForArgument(const std::string& name)
{
    std::vector<std::string> values = GetValuesForArgument(name);
    return values.empty() ? std::string() : std::move(values.front());
}

bool IsBatchmode()
{
    return s_Batchmode;
}

bool IsAutomated()
{
    return s_Automated;
}

bool IsRunNativeTests()
{
    return s_RunNativeTests;
}

bool IsInteractive()
{
    return !s_Batchmode && !s_Automated;
}
