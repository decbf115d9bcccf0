#include "Runtime/Input/KeyNames.h"

#include <array>
#include <unordered_map>

namespace
{
using KeyNameTable = std::array<std::string, kKeyCodeCount>;

void NameRange(KeyNameTable& names, int32_t first, const char* const* list, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        names[static_cast<size_t>(first + i)] = list[i];
}

KeyNameTable BuildKeyNames()
{
    KeyNameTable names;
    names[8] = "backspace";
    names[9] = "tab";
    names[12] = "clear";
    names[13] = "return";
    names[19] = "pause";
    names[27] = "escape";
    names[32] = "space";
    names[127] = "delete";
    for (int32_t code = 33; code <= 64; ++code)
        if (code != 37)
            names[static_cast<size_t>(code)] = std::string(1, static_cast<char>(code));
    for (int32_t code = 91; code <= 122; ++code)
        names[static_cast<size_t>(code)] = std::string(1, static_cast<char>(code));
    for (int32_t i = 0; i < 96; ++i)
        names[static_cast<size_t>(160 + i)] = "world " + std::to_string(i);
    for (int32_t i = 0; i < 10; ++i)
        names[static_cast<size_t>(256 + i)] = "[" + std::to_string(i) + "]";
    static const char* const kKeypadAndNavigation[] = {
        "[.]",  "[/]",   "[*]",  "[-]",    "[+]",  "enter", "equals",  "up",
        "down", "right", "left", "insert", "home", "end",   "page up", "page down"};
    NameRange(names, 266, kKeypadAndNavigation, 16);
    for (int32_t i = 1; i <= 15; ++i)
        names[static_cast<size_t>(281 + i)] = "f" + std::to_string(i);
    static const char* const kModifiersAndSystem[] = {
        "numlock",     "caps lock", "scroll lock", "right shift", "left shift",   "right ctrl",
        "left ctrl",   "right alt", "left alt",    "right cmd",   "left cmd",     "left super",
        "right super", "alt gr",    "compose",     "help",        "print screen", "sys req",
        "break",       "menu",      "power",       "euro",        "undo"};
    NameRange(names, 300, kModifiersAndSystem, 23);
    for (int32_t i = 0; i < 7; ++i)
        names[static_cast<size_t>(kMouseButton0 + i)] = "mouse " + std::to_string(i);
    for (int32_t button = 0; button < 20; ++button)
    {
        names[static_cast<size_t>(kJoystickButton0 + button)] = "joystick button " + std::to_string(button);
        for (int32_t joystick = 1; joystick <= 11; ++joystick)
            names[static_cast<size_t>(350 + 20 * (joystick - 1) + button)] =
                "joystick " + std::to_string(joystick) + " button " + std::to_string(button);
    }
    return names;
}

const KeyNameTable& KeyNames()
{
    static const KeyNameTable names = BuildKeyNames();
    return names;
}

const std::unordered_map<std::string, int32_t>& KeyCodesByName()
{
    static const std::unordered_map<std::string, int32_t> codes = []
    {
        std::unordered_map<std::string, int32_t> map;
        for (int32_t code = 0; code < kKeyCodeCount; ++code)
            map[KeyNames()[static_cast<size_t>(code)]] = code;
        return map;
    }();
    return codes;
}
} // namespace

int32_t KeyNameToKeyCode(const std::string& name)
{
    if (name.empty())
        return 0;
    const auto& codes = KeyCodesByName();
    const auto found = codes.find(name);
    return found != codes.end() ? found->second : 0;
}

const std::string& KeyCodeToKeyName(int32_t code)
{
    static const std::string kNone;
    if (code < 0 || code >= kKeyCodeCount)
        return kNone;
    return KeyNames()[static_cast<size_t>(code)];
}
