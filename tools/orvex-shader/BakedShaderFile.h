#pragma once

#include "tools/orvex-shader/ShaderBake.h"

#include <ostream>
#include <string>

// The object tables with the shader classes, for writing and reading shader
// files in this process.
void PrepareShaderObjects();

// A serialized file holding one Shader (local id 1): the baked text, its
// blob compressed with LZ4, marked baked.
bool WriteBakedShaderFile(const BakedShader& baked, const std::string& outPath, std::ostream& messages);

// Lists the shader of such a file: its subshaders, passes and variants.
bool DumpBakedShaderFile(const std::string& path, std::ostream& out);
