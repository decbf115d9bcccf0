// orvex-bundle: builds the player's data folder from the content folder's
// descriptions ("build"), or only checks them ("check"). Errors name the
// description's file and line.
#include "BuilderEngine.h"
#include "BundleBuilder.h"
#include "BundleOutput.h"
#include "ContentDescription.h"
#include "HierarchyLinks.h"
#include "Importers.h"

#include "Runtime/Logging/Console.h"

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace
{
int UsageError(const char* message)
{
    std::fprintf(stderr,
                 "orvex-bundle: %s\n"
                 "usage: orvex-bundle build CONTENT_DIR DATA_DIR [--archive]\n"
                 "       orvex-bundle check CONTENT_DIR\n",
                 message);
    return 2;
}

// The engine's own start-up chatter (script classes a player would carry,
// and so on) says nothing about the content; the builder's checks do.
int DiscardConsole(int, const char*, va_list)
{
    return 0;
}

int ReportErrors(const BuildMessages& messages)
{
    for (const std::string& error : messages.errors)
        std::fprintf(stderr, "%s\n", error.c_str());
    return messages.Failed() ? 1 : 0;
}

int Run(const std::string& contentFolder, const std::string* dataFolder, bool archive)
{
    BuildMessages messages;
    const ContentDescription content = ReadContentFolder(contentFolder, messages);
    CheckHierarchyLinks(content, messages);
    if (messages.Failed())
        return ReportErrors(messages);
    RegisterBundleImporters();
    StartBuilderEngine();
    bool written = true;
    {
        BundleBuilder builder(content, messages);
        std::map<std::string, std::vector<uint8_t>> files;
        if (builder.Build() && dataFolder != nullptr)
            written = builder.SerializeFiles(files) && WriteDataFolder(files, *dataFolder, archive);
    }
    StopBuilderEngine();
    const int status = ReportErrors(messages);
    return status != 0 ? status : (written ? 0 : 1);
}
} // namespace

int main(int argc, char** argv)
{
    SetConsoleCallback(&DiscardConsole);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.empty())
        return UsageError("give a command");
    if (arguments[0] == "check")
    {
        if (arguments.size() != 2)
            return UsageError("check takes the content folder");
        return Run(arguments[1], nullptr, false);
    }
    if (arguments[0] == "build")
    {
        const bool archive = arguments.size() == 4 && arguments[3] == "--archive";
        if (arguments.size() != 3 && !archive)
            return UsageError("build takes the content folder, the data folder and optionally --archive");
        std::error_code error;
        // The data files would land among (and could replace) the descriptions.
        if (std::filesystem::equivalent(arguments[1], arguments[2], error))
            return UsageError("the data folder must not be the content folder");
        return Run(arguments[1], &arguments[2], archive);
    }
    return UsageError(("unknown command " + arguments[0]).c_str());
}
