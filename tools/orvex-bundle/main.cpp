// orvex-bundle: builds the player's data folder from the content folder's
// descriptions ("build"), or only checks them ("check"). Errors name the
// description's file and line.
#include "BuilderEngine.h"
#include "BundleBuilder.h"
#include "BundleOutput.h"
#include "ContentDescription.h"
#include "HierarchyLinks.h"
#include "Importers.h"
#include "SceneGIData.h"

#include "Runtime/Logging/Console.h"

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Exit status 2 marks a wrong command line, apart from the 1 that Run gives for content or writing
// that failed.
int UsageError(const char* message)
{
    std::fprintf(stderr,
                 "orvex-bundle: %s\n"
                 "usage: orvex-bundle build CONTENT_DIR DATA_DIR [--archive]\n"
                 "       orvex-bundle check CONTENT_DIR\n"
                 "       orvex-bundle bundle CONTENT_DIR OUT --name NAME [--dependencies A,B] "
                 "[--compression lz4|none]\n",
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

// What the bundle command adds to the content folder: the target's name and dependencies, the
// output file, and compression, which is on unless "--compression none" is given.
struct BundleCommand
{
    AssetBundleTarget target;
    std::string output;
    bool compress = true;
};

std::vector<std::string> SplitNames(const std::string& list)
{
    std::vector<std::string> names;
    std::string name;
    // The comma added at the end flushes the last name through the same path as the others. Empty
    // names are dropped: "A,,B" gives A and B.
    for (char c : list + ",")
    {
        if (c != ',')
            name.push_back(c);
        else if (!name.empty())
            names.push_back(std::exchange(name, {}));
    }
    return names;
}

// False with a usage message for arguments the bundle command does not take.
bool ParseBundleCommand(const std::vector<std::string>& arguments, BundleCommand& command, std::string& error)
{
    if (arguments.size() < 3)
    {
        error = "bundle takes the content folder and the output file";
        return false;
    }
    command.output = arguments[2];
    // Words 0 to 2 are the command, the content folder and the output; from there on, options come
    // in pairs of name and value. A repeated option replaces the earlier value.
    for (size_t i = 3; i < arguments.size(); i += 2)
    {
        if (i + 1 >= arguments.size())
        {
            error = arguments[i] + " needs a value";
            return false;
        }
        const std::string& value = arguments[i + 1];
        if (arguments[i] == "--name")
            command.target.name = value;
        else if (arguments[i] == "--dependencies")
            command.target.dependencies = SplitNames(value);
        else if (arguments[i] == "--compression" && (value == "lz4" || value == "none"))
            command.compress = value == "lz4";
        else
        {
            // Also reached by a known option with a bad value, such as "--compression zip", which
            // is why the message shows both words.
            error = "unknown option " + arguments[i] + " " + value;
            return false;
        }
    }
    // The name becomes the bundle's mount folder and file name.
    if (command.target.name.empty() ||
        command.target.name.find_first_of("/\\") != std::string::npos || command.target.name == "..")
    {
        error = "bundle needs --name NAME, without slashes";
        return false;
    }
    return true;
}

// One path for all three commands, told apart by the pointers: build passes a data folder, bundle
// passes its command, and check passes neither, so it builds everything but writes nothing.
int Run(const std::string& contentFolder, const std::string* dataFolder, bool archive,
        const BundleCommand* bundle = nullptr)
{
    BuildMessages messages;
    const ContentDescription content = ReadContentFolder(contentFolder, messages);
    CheckHierarchyLinks(content, messages);
    // Faults in the descriptions end the run here, before the engine is started, so there is
    // nothing to stop.
    if (messages.Failed())
        return ReportErrors(messages);
    RegisterBundleImporters();
    StartBuilderEngine();
    bool written = true;
    {
        // The enclosing braces destroy the builder before StopBuilderEngine runs.
        BundleBuilder builder(content, messages);
        if (bundle != nullptr)
            builder.SetAssetBundleTarget(bundle->target);
        std::map<std::string, std::vector<uint8_t>> files;
        // Build runs for every command, as it is the first operand. The steps after it are chained
        // with &&, so the first one to fail keeps the later ones from running.
        if (builder.Build() && bundle != nullptr)
            written = builder.SerializeFiles(files) &&
                      WriteAssetBundle(files, builder.AssetBundleFileName(), bundle->output, bundle->compress);
        else if (!messages.Failed() && dataFolder != nullptr)
            written = builder.SerializeFiles(files) && WriteDataFolder(files, *dataFolder, archive) &&
                      CopySceneGIData(content, *dataFolder);
    }
    StopBuilderEngine();
    const int status = ReportErrors(messages);
    // A failed write gives status 1 even when no message was recorded for it.
    return status != 0 ? status : (written ? 0 : 1);
}
} // namespace

int main(int argc, char** argv)
{
    // Set before any other work, so that the engine's start-up output is already discarded when
    // Run starts it.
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
        // With four words the last must be exactly --archive; anything else there falls into the
        // usage error below.
        const bool archive = arguments.size() == 4 && arguments[3] == "--archive";
        if (arguments.size() != 3 && !archive)
            return UsageError("build takes the content folder, the data folder and optionally --archive");
        // equivalent compares the folders themselves, not their spelling, so "content" and
        // "content/." count as one. Taking an error code keeps it from throwing when the data
        // folder does not exist yet; the result is then false and the build goes on.
        std::error_code error;
        // The data files would land among (and could replace) the descriptions.
        if (std::filesystem::equivalent(arguments[1], arguments[2], error))
            return UsageError("the data folder must not be the content folder");
        return Run(arguments[1], &arguments[2], archive);
    }
    if (arguments[0] == "bundle")
    {
        BundleCommand command;
        std::string error;
        if (!ParseBundleCommand(arguments, command, error))
            return UsageError(error.c_str());
        return Run(arguments[1], nullptr, false, &command);
    }
    return UsageError(("unknown command " + arguments[0]).c_str());
}
