#pragma once

#include <cstdint>
#include <string>

// Key codes 0 to 569 and their fixed names, used by the stored axes and by
// lookups by name. Mouse button k is key 323 + k; "joystick J button B" is
// 350 + 20 (J - 1) + B.
constexpr int32_t kKeyCodeCount = 570;
constexpr int32_t kMouseButton0 = 323;
constexpr int32_t kJoystickButton0 = 330;

// The arrows, insert, home, end, the page keys, F1 to F15, backspace and
// delete: the keys whose key events carry the function-key modifier.
constexpr bool IsFunctionKeyCode(int32_t code)
{
    return (code >= 273 && code <= 296) || code == 8 || code == 127;
}

// The code of an exactly matching name; 0 for the empty name and unknown names.
int32_t KeyNameToKeyCode(const std::string& name);
// Empty for codes without a name and outside 0..569.
const std::string& KeyCodeToKeyName(int32_t code);
