// orvex-shader: checks shader source files as an OpenGL ES 3 device loads them.
//   orvex-shader check FILE...
#include "tools/orvex-shader/ShaderCheck.h"

#include <cstdio>
#include <cstring>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc < 3 || std::strcmp(argv[1], "check") != 0)
    {
        std::fprintf(stderr, "usage: orvex-shader check FILE...\n");
        return 2;
    }
    PrepareShaderParsing();
    bool ok = true;
    for (int i = 2; i < argc; ++i)
        ok = CheckShaderFile(argv[i], std::cerr) && ok;
    return ok ? 0 : 1;
}
