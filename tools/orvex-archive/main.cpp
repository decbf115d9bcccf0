// orvex-archive: packs a folder into an archive of the engine's container
// format and lists, extracts and checks archives, through the engine's own
// writer and reader.
#include "ArchiveTool.h"

#include "Runtime/VirtualFileSystem/FileSystem.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// The stream is a parameter because requested help goes to standard output, while usage after a
// mistake goes to standard error.
void PrintUsage(FILE* out)
{
    std::fprintf(out, "usage: orvex-archive pack DIR OUT [--compression none|lz4] [--blocks-info-at-end] "
                      "[--web-signature]\n"
                      "       orvex-archive list ARCHIVE\n"
                      "       orvex-archive cat ARCHIVE PATH\n"
                      "       orvex-archive verify ARCHIVE\n");
}

// Misuse of the command line answers 2, which scripts can tell from the 1 of a command that ran
// and failed.
int UsageError(const char* message)
{
    std::fprintf(stderr, "orvex-archive: %s\n", message);
    PrintUsage(stderr);
    return 2;
}

int RunPack(const std::vector<std::string>& arguments)
{
    PackOptions options;
    std::vector<std::string> positional;
    // Options and paths may come in any order, so "DIR --web-signature OUT" works. If
    // --compression is repeated, the last value wins.
    for (size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string& argument = arguments[i];
        if (argument == "--compression")
        {
            // Checked before the index moves on to the value; that step also keeps the loop from
            // reading the value as a path.
            if (i + 1 == arguments.size())
                return UsageError("--compression needs a value: none or lz4");
            options.compression = arguments[++i];
            if (options.compression != "none" && options.compression != "lz4")
                return UsageError("unknown compression: use none or lz4");
        }
        else if (argument == "--blocks-info-at-end")
            options.blocksInfoAtEnd = true;
        else if (argument == "--web-signature")
            options.webSignature = true;
        else if (argument.starts_with("--"))
            return UsageError(("unknown option " + argument).c_str());
        else
            positional.push_back(argument);
    }
    // A path that begins with "--" is taken for an option above; "./--name" gets it through.
    if (positional.size() != 2)
        return UsageError("pack needs a folder and an output path");
    options.directory = positional[0];
    options.output = positional[1];
    return PackArchive(options);
}

int Run(const std::vector<std::string>& arguments)
{
    // Must come first, since the next lines read the first argument and copy those after it.
    if (arguments.empty())
        return UsageError("no command given");
    const std::string& command = arguments[0];
    const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
    if (command == "pack")
        return RunPack(rest);
    // The argument count is part of the condition. A known command with a wrong count falls
    // through to the message further down, while pack checks its own arguments.
    if (command == "list" && rest.size() == 1)
        return ListArchive(rest[0]);
    if (command == "cat" && rest.size() == 2)
        return CatArchiveNode(rest[0], rest[1]);
    if (command == "verify" && rest.size() == 1)
        return VerifyArchive(rest[0]);
    if (command == "--help" || command == "-h")
    {
        PrintUsage(stdout);
        return 0;
    }
    if (command == "list" || command == "cat" || command == "verify")
        return UsageError(("wrong arguments for " + command).c_str());
    return UsageError(("unknown command " + command).c_str());
}
} // namespace

int main(int argc, char** argv)
{
    CreateFileSystem();
    // The commands return their status instead of exiting, so their readers and writers are gone
    // before the file system they ran on is destroyed.
    const int status = Run(std::vector<std::string>(argv + 1, argv + argc));
    DestroyFileSystem();
    return status;
}
