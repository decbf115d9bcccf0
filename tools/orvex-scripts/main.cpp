// orvex-scripts: the script classes this program carries, as the engine sees
// them: their list with kinds and execution orders, the type tree a class's
// field plan generates, and a serialized file of their scripts.
#include "ScriptsTool.h"

#include "Runtime/Logging/Console.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
void PrintUsage(FILE* out)
{
    std::fprintf(out, "usage: orvex-scripts list\n"
                      "       orvex-scripts tree CLASS\n"
                      "       orvex-scripts emit OUT\n");
}

int UsageError(const char* message)
{
    std::fprintf(stderr, "orvex-scripts: %s\n", message);
    PrintUsage(stderr);
    return 2;
}

// The engine's messages go to standard error; standard output holds only
// what the command prints.
int ConsoleToStandardError(int, const char* format, va_list arguments)
{
    std::vfprintf(stderr, format, arguments);
    return 0;
}

int Run(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        return UsageError("give a command");
    const std::string& command = arguments[0];
    if (command == "list")
    {
        if (arguments.size() != 1)
            return UsageError("list takes no arguments");
        return ListScriptClasses(stdout);
    }
    if (command == "emit")
    {
        if (arguments.size() != 2)
            return UsageError("emit needs one output path");
        return EmitScriptsFile(arguments[1]);
    }
    if (command == "tree")
    {
        if (arguments.size() != 2)
            return UsageError("tree needs one class name");
        return PrintScriptTree(arguments[1], stdout);
    }
    return UsageError(("unknown command " + command).c_str());
}
} // namespace

int main(int argc, char** argv)
{
    SetConsoleCallback(&ConsoleToStandardError);
    StartScriptsTool();
    const int status = Run(std::vector<std::string>(argv + 1, argv + argc));
    StopScriptsTool();
    return status;
}
