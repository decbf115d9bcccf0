#include "Runtime/Input/InputEvent.h"

#include "Runtime/Allocator/Memory.h"

#include <cstring>
#include <utility>

namespace
{
char* CopyText(const char* text)
{
    if (text == nullptr)
        return nullptr;
    const size_t size = std::strlen(text) + 1;
    char* copy = static_cast<char*>(AllocateWithLabel(size, 1, kMemInput, 0, "", __LINE__));
    std::memcpy(copy, text, size);
    return copy;
}

void FreeText(char* text)
{
    if (text != nullptr)
        FreeWithLabel(text, kMemInput);
}
} // namespace

InputEvent::InputEvent(const InputEvent& other)
    : type(other.type), mousePosition(other.mousePosition), delta(other.delta), button(other.button),
      modifiers(other.modifiers), character(other.character), keycode(other.keycode),
      displayIndex(other.displayIndex), pressure(other.pressure), clickCount(other.clickCount),
      m_CommandName(CopyText(other.m_CommandName))
{
}

InputEvent& InputEvent::operator=(const InputEvent& other)
{
    if (this != &other)
    {
        InputEvent copy(other);
        *this = std::move(copy);
    }
    return *this;
}

InputEvent::InputEvent(InputEvent&& other) noexcept
    : type(other.type), mousePosition(other.mousePosition), delta(other.delta), button(other.button),
      modifiers(other.modifiers), character(other.character), keycode(other.keycode),
      displayIndex(other.displayIndex), pressure(other.pressure), clickCount(other.clickCount),
      m_CommandName(std::exchange(other.m_CommandName, nullptr))
{
}

InputEvent& InputEvent::operator=(InputEvent&& other) noexcept
{
    if (this != &other)
    {
        type = other.type;
        mousePosition = other.mousePosition;
        delta = other.delta;
        button = other.button;
        modifiers = other.modifiers;
        character = other.character;
        keycode = other.keycode;
        displayIndex = other.displayIndex;
        pressure = other.pressure;
        clickCount = other.clickCount;
        FreeText(m_CommandName);
        m_CommandName = std::exchange(other.m_CommandName, nullptr);
    }
    return *this;
}

InputEvent::~InputEvent()
{
    FreeText(m_CommandName);
}

void InputEvent::SetCommandName(const char* name)
{
    char* copy = CopyText(name);
    FreeText(m_CommandName);
    m_CommandName = copy;
}
