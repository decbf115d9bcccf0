#pragma once

#include "Runtime/Math/Vector2.h"

#include <cstdint>

// One input event of the immediate-mode GUI: a mouse, touch or key event, or a
// command. The event owns its command name; a copy owns a copy.
struct InputEvent
{
    // Only the blank type is named here; the GUI numbers the others.
    static constexpr int32_t kBlank = 11;

    InputEvent() = default;
    InputEvent(const InputEvent& other);
    InputEvent& operator=(const InputEvent& other);
    InputEvent(InputEvent&& other) noexcept;
    InputEvent& operator=(InputEvent&& other) noexcept;
    ~InputEvent();

    // Null clears it.
    void SetCommandName(const char* name);
    // Null when the event carries no command.
    const char* GetCommandName() const { return m_CommandName; }

    int32_t type = kBlank;
    Vector2f mousePosition = Vector2f(0.0f, 0.0f);
    Vector2f delta = Vector2f(0.0f, 0.0f);
    int32_t button = 0;
    int32_t modifiers = 0;
    uint16_t character = 0;
    int32_t keycode = 0;
    int32_t displayIndex = 0;
    float pressure = 0.0f;
    int32_t clickCount = 0;

private:
    char* m_CommandName = nullptr;
};
