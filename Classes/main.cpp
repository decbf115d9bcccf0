// bilm: the process entry. The game and the engine's start-up are not wired in
// yet; today the program answers --help and --version only.
#include "OrvexVersion.h"

#include <cstdio>
#include <cstring>

namespace
{
void PrintUsage(FILE* out)
{
    std::fprintf(out, "usage: bilm [--help] [--version]\n"
                      "\n"
                      "  --help     show this text\n"
                      "  --version  show the game and engine version\n"
                      "\n"
                      "The game itself does not run yet: only these two options are answered.\n");
}
} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--version") == 0)
        {
            std::printf("bilm %s (Orvex %s)\n", ORVEX_VERSION_TEXT, ORVEX_VERSION_TEXT);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
        {
            PrintUsage(stdout);
            return 0;
        }
        std::fprintf(stderr, "bilm: unknown option '%s'\n", argv[i]);
        PrintUsage(stderr);
        return 2;
    }
    PrintUsage(stdout);
    return 0;
}
