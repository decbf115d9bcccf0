#include "scriptapi/KeyCode.h"

#include <algorithm>

namespace OrvexEngine
{

namespace
{
constexpr int32_t kWorldKeyCount = 96;
constexpr int32_t kJoystickCount = 11;
constexpr int32_t kButtonsPerJoystick = 20;

KeyCode CodeAfter(KeyCode first, int32_t offset)
{
    return static_cast<KeyCode>(static_cast<int32_t>(first) + offset);
}

std::vector<std::pair<std::string, KeyCode>> BuildMembers()
{
    std::vector<std::pair<std::string, KeyCode>> members = {
#define ORVEX_KEY_CODE_MEMBER(name, value) {#name, KeyCode::name},
        ORVEX_KEY_CODES(ORVEX_KEY_CODE_MEMBER)
#undef ORVEX_KEY_CODE_MEMBER
    };
    for (int32_t key = 0; key < kWorldKeyCount; ++key)
        members.emplace_back("World" + std::to_string(key), CodeAfter(KeyCode::World0, key));
    for (int32_t button = 0; button < kButtonsPerJoystick; ++button)
        members.emplace_back("AnyStickButton" + std::to_string(button),
                             CodeAfter(KeyCode::AnyStickButton0, button));
    for (int32_t stick = 1; stick <= kJoystickCount; ++stick)
        for (int32_t button = 0; button < kButtonsPerJoystick; ++button)
            members.emplace_back(
                "Stick" + std::to_string(stick) + "Button" + std::to_string(button),
                CodeAfter(KeyCode::Stick1Button0, kButtonsPerJoystick * (stick - 1) + button));
    std::stable_sort(members.begin(), members.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    return members;
}
} // namespace

const std::vector<std::pair<std::string, KeyCode>>& KeyCodeMembers()
{
    // Built once and never changed: the script enumeration keeps pointers
    // into these names.
    static const std::vector<std::pair<std::string, KeyCode>> members = BuildMembers();
    return members;
}

} // namespace OrvexEngine

BRISOL_REGISTER_ENUM(OrvexEngine::KeyCode, "OrvexEngine", "OrvexEngine", "KeyCode")
{
    for (const auto& [name, code] : OrvexEngine::KeyCodeMembers())
        c.Value(name.c_str(), code);
}
