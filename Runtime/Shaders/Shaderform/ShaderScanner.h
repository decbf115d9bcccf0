#pragma once

#include <cstddef>

// The tokenizer of shader text. One scan at a time in the process: the parse
// drives it on the main thread.
namespace Shaderform
{
// Copies the text, starts at line 1 in the initial condition.
void StartShaderScanner(const char* text, size_t length);
// The next token kind, 0 at the end of the text; its value is in the parser's
// token value.
int ShaderTextLex();
// Frees the copy and every buffer, so the next scan starts fresh.
void StopShaderScanner();
// The line the scanner is on; every parse message carries it.
int GetShaderScannerLine();
} // namespace Shaderform
