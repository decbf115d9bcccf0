#include "Runtime/Player/KeyboardBridge.h"

#include "Runtime/Player/PlayerState.h"

void OpenKeyboard(KeyboardRecord& record, const char* text, int32_t keyboardType, bool autocorrection,
                  bool multiline, bool secure, bool alert, const char* placeholder)
{
    record.keyboardType = keyboardType;
    record.placeholder = placeholder != nullptr ? placeholder : "";
    record.autocorrection = autocorrection;
    record.multiline = multiline;
    record.secure = secure;
    record.alert = alert;
    PlayerState& state = GetPlayerState();
    if (state.shell.setKeyboardParams != nullptr)
        state.shell.setKeyboardParams(keyboardType, autocorrection ? 1 : 0, multiline, secure, alert ? 1 : 0,
                                  text != nullptr ? text : "", record.placeholder.c_str());
    state.keyboardRequested = true;
}

void DestroyKeyboard(KeyboardRecord& record)
{
    record.placeholder.clear();
    record.placeholder.shrink_to_fit();
}

bool IsKeyboardDone()
{
    const ShellCallbacks& shell = GetPlayerState().shell;
    return shell.isKeyboardDoneShell != nullptr && shell.isKeyboardDoneShell();
}

std::string GetKeyboardText()
{
    const ShellCallbacks& shell = GetPlayerState().shell;
    const char* text = shell.getKeyboardTextShell != nullptr ? shell.getKeyboardTextShell() : nullptr;
    return text != nullptr ? text : "";
}

void SetKeyboardText(const char* text)
{
    const ShellCallbacks& shell = GetPlayerState().shell;
    if (shell.setKeyboardTextShell != nullptr)
        shell.setKeyboardTextShell(text != nullptr ? text : "");
}

void SetKeyboardActive(int flag)
{
    if (flag == 1)
    {
        const ShellCallbacks& shell = GetPlayerState().shell;
        if (shell.showKeyboard != nullptr)
            shell.showKeyboard();
        return;
    }
    HideKeyboard();
}

void HideKeyboard()
{
    const ShellCallbacks& shell = GetPlayerState().shell;
    if (shell.hideKeyboardShell != nullptr)
        shell.hideKeyboardShell();
}
