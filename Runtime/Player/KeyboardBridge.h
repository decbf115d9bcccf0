#pragma once

#include <cstdint>
#include <string>

// The engine's side of the on-screen keyboard that scripts open. Opening only
// records the parameters with the shell and raises a request; the shell shows
// the keyboard before the next frame (ProcessPendingKeyboardRequest), so any
// number of opens within one frame show it once, with the last parameters.

// One per script keyboard object; the options in the order scripts give them.
struct KeyboardRecord
{
    int32_t keyboardType = 0;
    std::string placeholder;
    bool autocorrection = false;
    bool multiline = false;
    bool secure = false;
    bool alert = false;
};

void OpenKeyboard(KeyboardRecord& record, const char* text, int32_t keyboardType, bool autocorrection,
                  bool multiline, bool secure, bool alert, const char* placeholder);
void DestroyKeyboard(KeyboardRecord& record);
bool IsKeyboardDone();
// UTF-8; empty without a shell keyboard.
std::string GetKeyboardText();
void SetKeyboardText(const char* text);
// 1 shows the keyboard at once; anything else hides it.
void SetKeyboardActive(int flag);
void HideKeyboard();
