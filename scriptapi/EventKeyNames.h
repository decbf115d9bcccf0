#pragma once

// The key names Event.KeyboardEvent understands beside single characters and
// key-code names: keypad keys, arrows, the editing block, function keys.

#include <cstdint>
#include <string>

namespace OrvexEngine
{

struct EventKeyRow
{
    // Function keys (IsFunctionKeyCode) always set the modifier; the
    // others keep what the text's prefixes gave, or clear it.
    enum FunctionKeyChange : uint8_t
    {
        kKeepFunctionKey,
        kClearFunctionKey,
    };

    const char16_t* name;
    char16_t character;
    int32_t keyCode;
    FunctionKeyChange functionKey;
};

// Null for a text that names no row; the text is lower case.
const EventKeyRow* FindEventKeyRow(const std::u16string& name);
// A-Z become a-z; every other unit stays.
std::u16string LowerCaseKeyText(std::u16string text);

} // namespace OrvexEngine
