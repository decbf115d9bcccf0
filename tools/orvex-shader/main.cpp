// orvex-shader: checks and bakes shader source files for OpenGL ES and Metal devices.
//   orvex-shader check FILE...
//   orvex-shader bake FILE -o OUT
//   orvex-shader dump OUT
#include "tools/orvex-shader/BakedShaderFile.h"
#include "tools/orvex-shader/ShaderCheck.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

namespace
{
int Usage()
{
    std::fprintf(stderr, "usage: orvex-shader check FILE...\n"
                         "       orvex-shader bake FILE -o OUT\n"
                         "       orvex-shader dump OUT\n");
    // Exit status 2 marks a wrong command line, while a failed check, bake or dump ends with 1.
    return 2;
}

int Bake(const std::string& path, const std::string& outPath)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        std::cerr << path << ":0: cannot read the file\n";
        return 1;
    }
    std::ostringstream text;
    text << file.rdbuf();
    BakedShader baked;
    if (!BakeShaderSource(path, text.str(), baked, std::cerr))
        return 1;
    return WriteBakedShaderFile(baked, outPath, std::cerr) ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return Usage();
    PrepareShaderParsing();
    const std::string command = argv[1];
    if (command == "check")
    {
        bool ok = true;
        // CheckShaderFile stands left of && so that it runs for each file even after an earlier
        // one failed; swapped, the first failure would keep the later files from being checked.
        for (int i = 2; i < argc; ++i)
            ok = CheckShaderFile(argv[i], std::cerr) && ok;
        return ok ? 0 : 1;
    }
    PrepareShaderObjects();
    // Counting the program name, "bake FILE -o OUT" makes argc 5 with "-o" at argv[3]; another
    // order or count falls through to the usage text.
    if (command == "bake" && argc == 5 && std::strcmp(argv[3], "-o") == 0)
        return Bake(argv[2], argv[4]);
    if (command == "dump" && argc == 3)
        return DumpBakedShaderFile(argv[2], std::cout) ? 0 : 1;
    return Usage();
}
