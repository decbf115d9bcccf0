#pragma once

#include "tools/orvex-shader/ShaderBake.h"

#include <ostream>
#include <string>

// The object tables with the shader classes, for writing and reading shader
// files in this process.
void PrepareShaderObjects();

class Shader;

// Gives the shader the baked text and its blob compressed with LZ4, marked
// baked, so the shader's writer stores both; `where` names the source in
// messages.
bool FillBakedShader(const BakedShader& baked, Shader& shader, const std::string& where, std::ostream& messages);

// A serialized file holding one Shader (local id 1): the baked text, its
// blob compressed with LZ4, marked baked.
bool WriteBakedShaderFile(const BakedShader& baked, const std::string& outPath, std::ostream& messages);

// Lists the shader of such a file: its subshaders, passes and variants.
bool DumpBakedShaderFile(const std::string& path, std::ostream& out);
