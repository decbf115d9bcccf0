#pragma once

// Values carried on the parser's stack. The stack is copied bytewise when it
// grows, so everything here is trivially copyable; strings are token strings
// the actions free.
namespace Shaderform
{
struct ParsedValue
{
    float value;
    int property;
};

struct ParsedColor
{
    ParsedValue channels[4];
    int property;
};
} // namespace Shaderform
