#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// A shader source baked for the device: the text with every variant's code
// replaced by "GpuProgramIndex n", and the blob of the variants' records, n
// in text order ("gles3 " variants of type 4, "gles " variants of type 5,
// "metal " variants of type 23 in a vertex program and 24 in a fragment
// program).
struct BakedShader
{
    std::string name;
    std::string text;
    std::vector<uint8_t> blob;
};

// False, with "file:line: text" messages, when the source does not parse or
// a variant's code cannot be found where the parse saw it.
bool BakeShaderSource(const std::string& path, const std::string& source, BakedShader& baked,
                      std::ostream& messages);
