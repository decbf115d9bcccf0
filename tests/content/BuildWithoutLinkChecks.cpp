// `orvex-bundle build` without its checks of the hierarchy's links: it writes
// data files that say what the builder refuses to say, so tests can show what
// the player makes of them. A test tool; it ships with nothing.
#include "tools/orvex-bundle/BuilderEngine.h"
#include "tools/orvex-bundle/BundleBuilder.h"
#include "tools/orvex-bundle/BundleOutput.h"
#include "tools/orvex-bundle/ContentDescription.h"
#include "tools/orvex-bundle/Importers.h"

#include "Runtime/Logging/Console.h"

#include <cstdarg>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{
int DiscardConsole(int, const char*, va_list)
{
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s CONTENT_DIR DATA_DIR\n", argv[0]);
        return 2;
    }
    SetConsoleCallback(&DiscardConsole);
    BuildMessages messages;
    const ContentDescription content = ReadContentFolder(argv[1], messages);
    bool written = false;
    if (!messages.Failed())
    {
        RegisterBundleImporters();
        StartBuilderEngine();
        {
            BundleBuilder builder(content, messages);
            std::map<std::string, std::vector<uint8_t>> files;
            written =
                builder.Build() && builder.SerializeFiles(files) && WriteDataFolder(files, argv[2], false);
        }
        StopBuilderEngine();
    }
    for (const std::string& error : messages.errors)
        std::fprintf(stderr, "%s\n", error.c_str());
    return written && !messages.Failed() ? 0 : 1;
}
