// orvex-dump: prints a serialized file (header, metadata, types, externals,
// script types and every object's fields) as text or as one JSON document,
// through the engine's own reader.
#include "DumpTool.h"

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Files/AsyncReadManager.h"
#include "Runtime/Logging/Console.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
void PrintUsage(FILE* out)
{
    std::fprintf(out, "usage: orvex-dump FILE [--offset N] [--trees] [--object ID] [--json]\n");
}

// The 2 becomes the exit status, handed on by Run and main.
int UsageError(const std::string& message)
{
    std::fprintf(stderr, "orvex-dump: %s\n", message.c_str());
    PrintUsage(stderr);
    return 2;
}

// The engine's messages (a file made for another build target, say) go to
// standard error, so standard output holds only the dump.
int ConsoleToStandardError(int, const char* format, va_list arguments)
{
    std::vfprintf(stderr, format, arguments);
    return 0;
}

// Base 0 reads 0x10 as 16 and 010 as 8. The whole text has to be the number, so 12x is refused.
// Empty text is refused first, since strtoll would stop at its terminator and look finished.
bool ParseInteger(const std::string& text, int64_t& value)
{
    if (text.empty())
        return false;
    // strtoll sets errno on overflow but does not clear it on success, so an old value would be
    // taken for a failure.
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(text.c_str(), &end, 0);
    if (errno != 0 || *end != 0)
        return false;
    value = parsed;
    return true;
}

int Run(const std::vector<std::string>& arguments)
{
    DumpOptions options;
    std::vector<std::string> positional;
    for (size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string& argument = arguments[i];
        int64_t number = 0;
        if (argument == "--help" || argument == "-h")
        {
            PrintUsage(stdout);
            return 0;
        }
        if (argument == "--offset" || argument == "--object")
        {
            if (i + 1 == arguments.size() || !ParseInteger(arguments[i + 1], number))
                return UsageError(argument + " needs an integer");
            // The reference still names the option, not its value, so the test below is not
            // affected by this step.
            ++i;
            if (argument == "--offset")
            {
                if (number < 0)
                    return UsageError("--offset cannot be negative");
                options.offset = static_cast<uint64_t>(number);
            }
            else
            {
                // Any 64-bit number is accepted as an ID, zero and negatives included, so a
                // separate flag says that one was given.
                options.oneObject = true;
                options.object = number;
            }
        }
        else if (argument == "--trees")
            options.trees = true;
        else if (argument == "--json")
            options.json = true;
        else if (argument.starts_with("--"))
            return UsageError("unknown option " + argument);
        else
            positional.push_back(argument);
    }
    // Words with a single dash, -h apart, count as file names.
    if (positional.size() != 1)
        return UsageError("give exactly one file");
    options.file = positional[0];
    return DumpSerializedFile(options, stdout);
}
} // namespace

int main(int argc, char** argv)
{
    // Set first, so that messages from the steps after it already go to standard error.
    SetConsoleCallback(&ConsoleToStandardError);
    CreateFileSystem();
    CreateAsyncReadManager();
    InitializeObjectTables();
    RegisterEngineClasses();
    BuildClassDerivationMatrix();

    // Run hands back a status and does not exit, so the teardown below follows help and usage
    // errors as well. It goes in the reverse order of the setup.
    const int status = Run(std::vector<std::string>(argv + 1, argv + argc));

    RunClassCleanupCallbacks();
    CleanupObjectTables();
    DestroyAsyncReadManager();
    DestroyFileSystem();
    return status;
}
