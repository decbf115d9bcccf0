#pragma once

#include <cstddef>
#include <stdexcept>

// The scanner's hand-written pieces: directive and comment readers that pull
// characters past the current token, and the value of a few token kinds.
namespace Shaderform
{
// A failure of the scanner's buffer machinery; the parse reports it.
class ShaderScannerFailure : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The next character after the current token; 0 or a negative value at the end.
int ReadScannerChar();
void SetShaderScannerLine(int line);

// After "#line": the new line number (0 when none follows).
int ReadLineDirective();
// After "#warning" or "#error": adds the message as a warning or an error.
// False when the directive is not terminated (reported; the scan ends).
bool ReadMessageDirective(const char* directive, bool warning);
// After "/*": skips to the matching "*/", counting lines; false at the end of
// the text.
bool SkipBlockComment(int& line);

// Moves the line counter on; it stays at the largest int once there (a
// "#line" directive can put it anywhere).
void AddLines(int& line, int count);

int ColorMaskValue(const char* letters);
int CountLineFeeds(const char* text, size_t length);
// Decimal digits with an optional sign and fraction, accumulated in double
// precision.
float ParseDecimalFloat(const char* text);
} // namespace Shaderform
