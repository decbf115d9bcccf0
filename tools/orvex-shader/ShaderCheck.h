#pragma once

#include <ostream>
#include <string>

// Checks a shader source file as an OpenGL ES 3 device would load it: the
// text must parse, and every kept variant's vertex and fragment texts must
// start with "#version 300 es" and compile with glslangValidator; its
// "metal " variants are checked as CheckMetalVariants says. Messages are
// "file:line: text". True when nothing failed.
bool CheckShaderFile(const std::string& path, std::ostream& messages);

// Sets the process up as an OpenGL ES 3 device for parsing (renderer 11,
// API level 2, platform tag "gles3 ").
void PrepareShaderParsing();
