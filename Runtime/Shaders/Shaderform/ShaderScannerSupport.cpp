/*
 * Reads directives and nested comments beyond the current token, and turns the text of some tokens
 * into values. The readers pull their input from ReadScannerChar and put nothing back, so the
 * character that stops them is consumed too. An unterminated message directive is reported here
 * through ReportParseError, while an unterminated comment is left to the caller as a false result.
 */
#include "Runtime/Shaders/Shaderform/ShaderScannerSupport.h"

#include "Runtime/Shaders/Shaderform/ShaderParseContext.h"
#include "Runtime/Shaders/Shaderform/ShaderScanner.h"

#include <algorithm>
#include <climits>
#include <string>

namespace Shaderform
{
namespace
{
bool IsEnd(int c)
{
    return c <= 0;
}

int SkipBlanks()
{
    int c = ReadScannerChar();
    while (c == ' ' || c == '\t')
        c = ReadScannerChar();
    return c;
}
} // namespace

int ReadLineDirective()
{
    int c = SkipBlanks();
    long long number = 0;
    // The clamp runs after each digit, so the next multiplication by ten stays far inside a long
    // long: "99999999999" gives 2147483647.
    for (int digits = 0; digits < 255 && c >= '0' && c <= '9'; ++digits)
    {
        // More digits than an int holds: the line stays at the largest one.
        number = std::min<long long>(number * 10 + (c - '0'), INT_MAX);
        c = ReadScannerChar();
    }
    return static_cast<int>(number);
}

bool ReadMessageDirective(const char* directive, bool warning)
{
    const std::string notTerminated = std::string(directive) + " not terminated";
    int c = SkipBlanks();
    // A directive with nothing but blanks before the line end also counts as not terminated.
    if (IsEnd(c) || c == '\n' || c == '\r')
    {
        ReportParseError(notTerminated.c_str());
        return false;
    }
    std::string message;
    while (c != '\n' && c != '\r')
    {
        if (IsEnd(c))
        {
            ReportParseError(notTerminated.c_str());
            return false;
        }
        message.push_back(static_cast<char>(c));
        c = ReadScannerChar();
    }
    if (warning)
        AddParseWarning(message);
    else
        AddParseError(message, GetShaderScannerLine());
    return true;
}

bool SkipBlockComment(int& line)
{
    int depth = 1;
    int previous = 0;
    bool afterCR = false;
    for (;;)
    {
        int c = ReadScannerChar();
        if (IsEnd(c))
            return false;
        if (c == '\n')
        {
            // CR LF is one line end.
            if (!afterCR)
                AddLines(line, 1);
            afterCR = false;
            previous = 0;
            continue;
        }
        afterCR = c == '\r';
        if (afterCR)
        {
            AddLines(line, 1);
            previous = 0;
            continue;
        }
        if (previous == '/' && c == '*')
        {
            ++depth;
            previous = 0;
            continue;
        }
        if (previous == '*' && c == '/')
        {
            if (--depth == 0)
                return true;
            previous = 0;
            continue;
        }
        previous = c;
    }
}

void AddLines(int& line, int count)
{
    // Subtracting first avoids the overflow that line + count could cause; the line must not be
    // negative.
    line = count > INT_MAX - line ? INT_MAX : line + count;
}

int ColorMaskValue(const char* letters)
{
    int mask = 0;
    for (const char* p = letters; *p != '\0'; ++p)
    {
        // Setting bit 0x20 folds upper case to lower, so "RGB" and "rgb" both give 8 + 4 + 2 = 14.
        // Other characters add nothing, so "0" gives 0.
        switch (*p | 0x20)
        {
        case 'a':
            mask |= 1;
            break;
        case 'b':
            mask |= 2;
            break;
        case 'g':
            mask |= 4;
            break;
        case 'r':
            mask |= 8;
            break;
        default:
            break;
        }
    }
    return mask;
}

int CountLineFeeds(const char* text, size_t length)
{
    int count = 0;
    for (size_t i = 0; i < length; ++i)
        count += text[i] == '\n';
    return count;
}

// Stops at the first character that fits neither part, so an exponent is ignored. "-1.25" builds
// 1, 1.2 and 1.25, and is negated at the end.
float ParseDecimalFloat(const char* text)
{
    bool negative = *text == '-';
    if (negative)
        ++text;
    double value = 0.0;
    for (; *text >= '0' && *text <= '9'; ++text)
        value = value * 10.0 + (*text - '0');
    if (*text == '.')
    {
        double scale = 0.1;
        for (++text; *text >= '0' && *text <= '9'; ++text, scale *= 0.1)
            value += (*text - '0') * scale;
    }
    return static_cast<float>(negative ? -value : value);
}
} // namespace Shaderform
