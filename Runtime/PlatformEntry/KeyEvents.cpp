/*
 * Turns a named key change into a record on the input event queue. The held modifiers live in one
 * file-level mask that is updated before the event is built, so pressing shift already reports the
 * shift bit and releasing it no longer does. Names without a key code are dropped before they can
 * touch the mask.
 */
#include "Runtime/PlatformEntry/KeyEvents.h"

#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/Input/KeyNames.h"
#include "Runtime/PlatformEntry/MotionBridge.h"

#include <string_view>

namespace
{
constexpr int32_t kKeyDown = 4;
constexpr int32_t kKeyUp = 5;
constexpr int32_t kShift = 1, kControl = 2, kAlt = 4, kCommand = 8, kFunctionKey = 64;

int32_t g_HeldModifiers = 0;

int32_t ModifierOfKey(std::string_view name)
{
    if (name == "left shift" || name == "right shift")
        return kShift;
    if (name == "left ctrl" || name == "right ctrl")
        return kControl;
    if (name == "left alt" || name == "right alt")
        return kAlt;
    if (name == "left cmd" || name == "right cmd")
        return kCommand;
    return 0;
}

uint16_t CharacterOfKey(std::string_view name, int32_t modifiers)
{
    // Shift affects letters only: "a" gives 'A', while "1" stays '1'. Longer names type nothing
    // unless listed below.
    if (name.size() == 1 && name[0] >= 0x20 && name[0] <= 0x7E)
    {
        const char typed = name[0];
        if ((modifiers & kShift) != 0 && typed >= 'a' && typed <= 'z')
            return static_cast<uint16_t>(typed - 'a' + 'A');
        return static_cast<uint16_t>(typed);
    }
    if (name == "space")
        return ' ';
    if (name == "return" || name == "enter")
        return '\n';
    if (name == "tab")
        return '\t';
    return 0;
}
} // namespace

void PushKeyEvent(const char* name, bool pressed, int displayIndex)
{
    if (name == nullptr)
        return;
    const int keyCode = GetKeyCodeFromName(name);
    if (keyCode == 0)
        return;
    const int32_t modifier = ModifierOfKey(name);
    // This comes before the queue check so that the mask follows the keys even while there is no
    // queue to take events.
    if (modifier != 0)
        g_HeldModifiers = pressed ? (g_HeldModifiers | modifier) : (g_HeldModifiers & ~modifier);
    InputEventQueue* queue = GetInputEventQueue();
    if (queue == nullptr)
        return;
    InputEvent event;
    event.type = pressed ? kKeyDown : kKeyUp;
    event.keycode = keyCode;
    event.modifiers = g_HeldModifiers | (IsFunctionKeyCode(keyCode) ? kFunctionKey : 0);
    event.character = pressed ? CharacterOfKey(name, g_HeldModifiers) : 0;
    event.displayIndex = displayIndex;
    queue->Push(event);
}

void ResetKeyEvents()
{
    g_HeldModifiers = 0;
}
